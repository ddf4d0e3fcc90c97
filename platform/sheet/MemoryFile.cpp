/*
 * Wraps an anonymous in-memory file whose descriptor lives as long as the object. A writer opens
 * path() on its own, and readAll() then fetches the bytes through the descriptor kept here.
 */
#include "platform/sheet/MemoryFile.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>

namespace vexor::sheet {

MemoryFile::MemoryFile(const char *name) : m_fd(::memfd_create(name, MFD_CLOEXEC))
{
    // errno is saved at once, before another call can overwrite it.
    if (m_fd < 0)
        m_error = errno;
}

MemoryFile::~MemoryFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

// "self" is the process that opens the path, so it works within this process and while this object
// lives.
QByteArray MemoryFile::path() const { return "/proc/self/fd/" + QByteArray::number(m_fd); }

bool MemoryFile::readAll(QByteArray *out, int *error) const
{
    const off_t size = m_fd < 0 ? -1 : ::lseek(m_fd, 0, SEEK_END);
    if (size < 0) {
        *error = m_fd < 0 ? m_error : errno;
        return false;
    }
    out->resize(qsizetype(size));
    // pread() may return less than asked, so the loop continues from done; an interrupted call is
    // repeated, and 0 bytes before the known size counts as EIO. On failure out may be partly
    // filled.
    for (off_t done = 0; done < size;) {
        const ssize_t n = ::pread(m_fd, out->data() + done, size_t(size - done), done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            *error = n < 0 ? errno : EIO;
            return false;
        }
        done += n;
    }
    return true;
}

} // namespace vexor::sheet
