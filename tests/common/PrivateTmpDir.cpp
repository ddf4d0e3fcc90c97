// Every test process works in a temporary folder of its own, made before
// main and removed at exit: the module keeps files under fixed names in the
// temporary folder (proforma PDFs), the suite runs many processes at once and
// over again, and the vexor-host processes a test starts inherit TMPDIR.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class PrivateTmpDir {
public:
    PrivateTmpDir()
    {
        const char *inherited = std::getenv("TMPDIR");
        std::string base = inherited && inherited[0] == '/' ? inherited : "/tmp";
        struct stat st {};
        if (::stat(base.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            base = "/tmp";
        std::string name = base + "/vexor-test-XXXXXX";
        if (!::mkdtemp(name.data())) {
            std::perror("vexor tests: no private temporary folder");
            std::exit(1);
        }
        m_path = name;
        m_owner = ::getpid();
        ::setenv("TMPDIR", m_path.c_str(), 1);
    }
    ~PrivateTmpDir()
    {
        if (::getpid() != m_owner) // a forked child leaving
            return;
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

private:
    std::string m_path;
    pid_t m_owner = 0;
};

const PrivateTmpDir s_tmp;

} // namespace
