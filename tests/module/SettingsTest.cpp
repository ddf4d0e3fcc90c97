// The deployment settings: environment first, then a file only its owner may
// read; secrets never in an error text; Oracle's quoting of a password.
#include "ModuleTestSupport.h"

#include "frame/Settings.h"
#include "platform/db/Error.h"
#include "tests/common/ErrorOf.h"

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

using vexor::test::errorOf;
using namespace vexor;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running without a directory.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString writeFile(const QByteArray &content, mode_t mode) const
    {
        const QString path = dir.filePath(QStringLiteral("module.conf"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        f.close();
        // Sets the exact mode whatever the umask made of it at creation; the permission cases
        // depend on these bits.
        EXPECT_EQ(chmod(QFile::encodeName(path).constData(), mode), 0);
        return path;
    }

    QTemporaryDir dir;
};

TEST_F(SettingsTest, TheEnvironmentComesBeforeTheFile)
{
    // One key has spaces around the equals sign and one has none, and a comment line comes first.
    // The values expected below carry no spaces.
    const QString path = writeFile("# credentials\nVEXOR_DB_USER = ARQUIVO\nVEXOR_DB_SERVER=ORCL\n", 0600);
    moduletest::ScopedEnv file(frame::kSettingsFileVariable, path);
    {
        // With the variable removed, the file answers. The inner scope ends before AMBIENTE is
        // set, so the last check has both sources present and the environment must win.
        moduletest::ScopedEnv user(frame::kSettingUser, std::nullopt);
        EXPECT_EQ(frame::Settings::value(frame::kSettingUser), QStringLiteral("ARQUIVO"));
        EXPECT_EQ(frame::Settings::required(frame::kSettingServer), QStringLiteral("ORCL"));
        EXPECT_EQ(frame::Settings::value(frame::kSettingPassword), std::nullopt);
    }
    moduletest::ScopedEnv user(frame::kSettingUser, QStringLiteral("AMBIENTE"));
    EXPECT_EQ(frame::Settings::value(frame::kSettingUser), QStringLiteral("AMBIENTE"));
}

TEST_F(SettingsTest, AFileOthersCanReadIsRefusedWithoutShowingItsContents)
{
    // A mode is accepted when its last two octal digits are zero: 0700 passes although it is not
    // 0600, while 0601 is refused for a single execute bit given to others.
    const struct {
        mode_t mode;
        bool accepted;
    } cases[] = {{0600, true}, {0400, true}, {0640, false}, {0604, false}, {0660, false}, {0700, true}, {0601, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::number(c.mode, 8).toStdString());
        const QString path = writeFile("VEXOR_DB_PASSWORD=Confidencial9\n", c.mode);
        moduletest::ScopedEnv file(frame::kSettingsFileVariable, path);
        moduletest::ScopedEnv password(frame::kSettingPassword, std::nullopt);
        if (c.accepted) {
            EXPECT_EQ(frame::Settings::value(frame::kSettingPassword), QStringLiteral("Confidencial9"));
            continue;
        }
        const db::Error e = errorOf([&] {
            frame::Settings::value(frame::kSettingPassword);
        }, "read a file others can read");
        const QString text = QString::fromUtf8(e.what());
        // The message has to name the file and the remedy but never the value read from it.
        EXPECT_NE(text.indexOf(path), -1) << e.what();
        EXPECT_NE(text.indexOf(QStringLiteral("chmod 600")), -1) << e.what();
        EXPECT_EQ(text.indexOf(QStringLiteral("Confidencial9")), -1) << e.what();
        // The same refused file raises no error through valueOrEmpty; the caller just gets an
        // empty text.
        EXPECT_EQ(frame::Settings::valueOrEmpty(frame::kSettingPassword), QString());
    }
}

TEST_F(SettingsTest, AMissingSettingNamesItselfAndTheFile)
{
    moduletest::ScopedEnv file(frame::kSettingsFileVariable, dir.filePath(QStringLiteral("absent.conf")));
    moduletest::ScopedEnv role(frame::kSettingRolePassword, std::nullopt);
    // An absent file is not an error for value, which reports no setting. Only required turns that
    // into an exception.
    EXPECT_EQ(frame::Settings::value(frame::kSettingRolePassword), std::nullopt);
    const db::Error e = errorOf([&] {
        frame::Settings::required(frame::kSettingRolePassword);
    }, "a missing setting was accepted");
    EXPECT_NE(QString::fromUtf8(e.what()).indexOf(QStringLiteral("VEXOR_ROLE_PASSWORD")), -1);
    EXPECT_NE(QString::fromUtf8(e.what()).indexOf(QStringLiteral("absent.conf")), -1);
    // Set but empty counts as missing for required. This guard is destroyed before role, so the
    // variable returns step by step to its first state.
    moduletest::ScopedEnv empty(frame::kSettingRolePassword, QString());
    EXPECT_THROW(frame::Settings::required(frame::kSettingRolePassword), db::Error);
}

TEST(SettingsPassword, QuotedForOracleWhenNotAPlainIdentifier)
{
    // Unquoted passes an ASCII letter followed by letters, digits, _, $ or #. A leading digit or
    // underscore, a space, a single quote or an accented letter needs double quotes. A double
    // quote would end the quoted text early, so it is refused, as are line breaks and the empty
    // password. The case with the line break at the very end catches a pattern whose end anchor
    // also matches before a final newline.
    const struct {
        const char *password;
        const char *quoted; // nullptr: refused
    } cases[] = {
        {"Segredo", "Segredo"},
        {"Segredo_1$#", "Segredo_1$#"},
        {"1segredo", "\"1segredo\""},
        {"_segredo", "\"_segredo\""},
        {"s3cr et!", "\"s3cr et!\""},
        {"x' OR '1'='1", "\"x' OR '1'='1\""},
        {"senhá", "\"senhá\""},
        {"com\"aspas", nullptr},
        {"linha\nnova", nullptr},
        {"Segredo\n", nullptr},
        {"", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.password);
        const QString password = QString::fromUtf8(c.password);
        if (c.quoted) {
            EXPECT_EQ(frame::Settings::quotedPassword(password), QString::fromUtf8(c.quoted));
            continue;
        }
        const db::Error e = errorOf([&] { frame::Settings::quotedPassword(password); }, "accepted");
        // An empty text is found at position 0 of every message, so the check that the password
        // does not appear would fail for it without meaning anything.
        if (!password.isEmpty()) {
            EXPECT_EQ(QString::fromUtf8(e.what()).indexOf(password), -1) << e.what();
        }
    }
}

} // namespace
