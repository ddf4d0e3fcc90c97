// A screen command without a runtime folder in the environment: the host
// makes its own, private one, and neither Qt's note about the missing folder
// nor the off-screen platform's size-hint note reaches the user. A folder the
// host must not trust is left alone, and Qt's note then shows.
#include "../common/HostRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using vexor::test::host;
using vexor::test::HostRun;

// Both variables belong to the whole test process, so each test saves them, runs without
// XDG_RUNTIME_DIR and puts them back for the tests that follow.
class QuietRun : public vexor::test::DemoDbTest {
protected:
    void SetUp() override
    {
        DemoDbTest::SetUp();
        m_runtime = qgetenv("XDG_RUNTIME_DIR");
        m_tmp = qgetenv("TMPDIR");
        qunsetenv("XDG_RUNTIME_DIR");
    }
    void TearDown() override
    {
        restore("XDG_RUNTIME_DIR", m_runtime);
        restore("TMPDIR", m_tmp);
    }
    // A null value means the variable was not set before, so it is removed again. Setting it to an
    // empty text would leave a variable that was not there.
    static void restore(const char *name, const QByteArray &value)
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    // Runs the filter5 screen with a script of one click. Truncate lets each case write the same
    // script file afresh.
    HostRun filterScreen()
    {
        const QString script = file("script.txt");
        QFile f(script);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write("click SpeedButton2\n");
        f.close();
        return host({QStringLiteral("screen"), QStringLiteral("filter5"), QStringLiteral("--db"), db(),
                     QStringLiteral("--script"), script});
    }

    QByteArray m_runtime, m_tmp;
};

TEST_F(QuietRun, TheHostMakesAPrivateRuntimeFolderAndHidesOnlyThePlatformsNote)
{
    enum class Before { Nothing, OpenFolder, Link };
    struct Case {
        const char *what;
        Before before;
        bool trusted;
    };
    const Case cases[] = {
        {"no folder yet", Before::Nothing, true},
        {"our folder, open to others", Before::OpenFolder, true},
        {"a link to a folder", Before::Link, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so nothing the host made in an earlier case is found by the
        // next.
        QTemporaryDir tmp;
        ASSERT_TRUE(tmp.isValid());
        qputenv("TMPDIR", QFile::encodeName(tmp.path()));
        // The name must match the one the host builds: user id 1000 gives vexor-runtime-1000.
        const QString runtime = tmp.filePath(QStringLiteral("vexor-runtime-%1").arg(getuid()));
        const QString elsewhere = tmp.filePath(QStringLiteral("elsewhere"));
        if (c.before == Before::OpenFolder) {
            ASSERT_TRUE(QDir().mkdir(runtime));
            // chmod sets the mode exactly, whatever the umask did to mkdir's.
            ASSERT_EQ(chmod(QFile::encodeName(runtime).constData(), 0755), 0);
        } else if (c.before == Before::Link) {
            ASSERT_TRUE(QDir().mkdir(elsewhere));
            ASSERT_TRUE(QFile::link(elsewhere, runtime));
        }

        const HostRun r = filterScreen();
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(QStringLiteral("result: OK"))) << r.out.toStdString();
        EXPECT_FALSE(r.err.contains(QStringLiteral("This plugin does not support"))) << r.err.toStdString();
        EXPECT_EQ(r.err.contains(QStringLiteral("XDG_RUNTIME_DIR not set")), !c.trusted) << r.err.toStdString();
        struct stat st {};
        // lstat looks at the link itself. stat would follow it and report a folder.
        ASSERT_EQ(lstat(QFile::encodeName(runtime).constData(), &st), 0);
        if (c.trusted) {
            EXPECT_TRUE(S_ISDIR(st.st_mode));
            // The mask drops the file type bits. The folder that began as 0755 must end as 0700,
            // so the host has to tighten it.
            EXPECT_EQ(st.st_mode & 0777, 0700u);
        } else {
            EXPECT_TRUE(S_ISLNK(st.st_mode));
        }
    }
}

} // namespace
