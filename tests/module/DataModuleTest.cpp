// The data module: the grid-text translation file read at creation, the
// connect handler of a connection the alias opens by itself, SetEmpresa.
#include "ModuleTestSupport.h"

#include "frame/DataModule_Library.h"
#include "frame/Exports.h"
#include "module/ModuleApi.h"
#include "frame/Settings.h"
#include "frame/U_Vexor.h"
#include "hostdb/Session.h"
#include "platform/db/Database.h"
#include "platform/db/Session.h"
#include "platform/ui/LangDispatcher.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/common/ErrorOf.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <optional>

using vexor::test::errorOf;
using namespace vexor;

namespace {

// --- the translation file ----------------------------------------------------------------

class TranslationFileTest : public ::testing::Test {
protected:
    // The module reads the translation file only while it is being created, so one left loaded by
    // an earlier test must go before the folder is redirected to the temporary one.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        frame::releaseModule();
        saved = frame::TDataModule_Library::HostExecutableDir;
        // This is a static member that outlives the test, and the lambda holds this fixture's
        // address; TearDown has to put the saved function back before the fixture is destroyed.
        frame::TDataModule_Library::HostExecutableDir = [this] { return dir.path(); };
    }
    void TearDown() override
    {
        frame::releaseModule();
        frame::TDataModule_Library::HostExecutableDir = saved;
    }
    QString fileName() const { return dir.filePath(QStringLiteral("traducaodevexpress.ini")); }
    // Replaces the whole file. The QFile closes at the end of the function, so the content is on
    // disk before a test loads the module.
    void write(const QByteArray &content) const
    {
        QFile f(fileName());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }

    QTemporaryDir dir;
    std::function<QString()> saved;
};

TEST_F(TranslationFileTest, SelectsTheSecondLanguageOfTheFileBesideTheHost)
{
    struct Case {
        const char *what;
        // No file and an empty file are different inputs: without a file the localizer stays
        // inactive, while a file with no language in it still makes it active.
        std::optional<QByteArray> content;   // nullopt: no file
        bool active;
        // Counted from 0 in file order: 1 with two or more languages, 0 when there is just one,
        // and -1 when there is none.
        int index;
        const char *caption;                 // cxSFilterBoxCaption as translated
    };
    // The one-language case also covers the line format: CR LF ends, blanks around the equals
    // sign, and a backslash followed by n in the file, which has to come out as a real line break.
    // A text missing from the chosen language falls back to the caller's default, not to the first
    // language: "Filtro" under [pt] is not used.
    const Case cases[] = {
        {"no file", std::nullopt, false, -1, "default"},
        {"three languages",
         "; grid texts\n[Português (Brasil)]\ncxSFilterBoxCaption=Filtro\n\n[Español]\ncxSFilterBoxCaption=Filtro ES\n"
         "[English]\ncxSFilterBoxCaption=Filter\n",
         true, 1, "Filtro ES"},
        {"one language", "[Español]\r\ncxSFilterBoxCaption = Filtro\\nES\r\n", true, 0, "Filtro\nES"},
        {"no language", "# nothing yet\n", true, -1, "default"},
        {"the second language lacks the text", "[pt]\ncxSFilterBoxCaption=Filtro\n[es]\nOther=x\n", true, 1,
         "default"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(fileName());
        if (c.content)
            write(*c.content);
        // Set up before the load, so that a message shown during creation is recorded; a missing
        // file must not cause one.
        ui::ScriptedDialogs dialogs;

        frame::ensureModuleLoaded();
        const frame::TcxLocalizer &loc = *frame::DataModule_Library->cxLocalizer;
        EXPECT_EQ(loc.Active(), c.active);
        EXPECT_EQ(loc.LanguageIndex(), c.index);
        EXPECT_EQ(loc.Translate(QStringLiteral("cxSFilterBoxCaption"), QStringLiteral("default")),
                  QString::fromUtf8(c.caption));
        EXPECT_TRUE(dialogs.calls().empty());
        // Without a release the next pass would meet the module already created and its own file
        // would not be read.
        frame::releaseModule();
    }
}

TEST_F(TranslationFileTest, AnUnreadableFileIsReportedAndTheLoadGoesOn)
{
    struct Case {
        const char *what;
        // Puts the bad input in place. It is a function because one case needs a folder, not a
        // file with some content.
        std::function<void()> make;
        const char *message;
    };
    const Case cases[] = {
        {"a line that is not a text", [this] { write("[pt]\nsem igual\n"); }, "Linha 2 inválida"},
        {"a text before any language", [this] { write("a=b\n[pt]\n"); }, "Linha 1 inválida"},
        {"not UTF-8", [this] { write("[pt]\na=\xff\xfe\n"); }, "UTF-8"},
        {"a folder of that name", [this] { ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("traducaodevexpress.ini"))); },
         "traducaodevexpress.ini"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(fileName());
        // QFile::remove does not delete a folder, so both calls are needed to clear the name; the
        // one that finds nothing just returns false.
        QDir(dir.path()).rmdir(QStringLiteral("traducaodevexpress.ini"));
        c.make();
        ui::ScriptedDialogs dialogs;

        frame::ensureModuleLoaded();
        ASSERT_NE(frame::DataModule_Library, nullptr);
        EXPECT_FALSE(frame::DataModule_Library->cxLocalizer->Active());
        // Exactly one message for each bad file. The assertion also guards the index access below.
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].type, ui::mtError);
        EXPECT_NE(dialogs.messages()[0].text.indexOf(QString::fromUtf8(c.message)), -1)
            << dialogs.messages()[0].text.toStdString();
        frame::releaseModule();
    }
}

TEST_F(TranslationFileTest, TheConnectionsLanguageLeavesTheLocalizerAlone)
{
    // Each language gives the same text a different value, so the result tells which one is in
    // use: the session row sets the dispatcher to 3, while the localizer stays at index 1 and
    // answers "2".
    write("[pt]\na=1\n[es]\na=2\n[en]\na=3\n");
    moduletest::HostDb host;
    host.addSessionRow(QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("3"), 1);
    ASSERT_EQ(DBSync(nullptr, host.handle(), nullptr), VEXOR_OK) << VexorLastError();
    EXPECT_EQ(frame::DataModule_Library->siLangDispatcher_Main->ActiveLanguage(), 3);
    EXPECT_EQ(frame::DataModule_Library->cxLocalizer->LanguageIndex(), 1);
    EXPECT_EQ(frame::DataModule_Library->cxLocalizer->Translate(QStringLiteral("a"), {}), QStringLiteral("2"));
}

// --- a connection of its own ---------------------------------------------------------------

class SelfOpenTest : public ::testing::Test {
protected:
    // Puts a counting opener in place of the module's own, so that a statement run without an
    // attached handle opens an SQLite connection with the host's dialect. TearDown releases the
    // module, and with it this lambda, while the fixture and its host still exist.
    void SetUp() override
    {
        frame::ensureModuleLoaded();
        banco().OnOpenConnection = [this](db::Database &) -> db::Connection & {
            ++opened;
            return db::Session::instance().open(QStringLiteral("QSQLITE"), QStringLiteral(":memory:"),
                                                host.database().dialect());
        };
        // Company 1 is the one expected when no usable default is given, 2 is the configured
        // default, and 7 is kept for SetEmpresa.
        for (int codigo : {1, 2, 7})
            host.exec(QStringLiteral("INSERT INTO VEXOR_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (:C, 'Empresa')"),
                      {{QStringLiteral("C"), codigo}});
    }
    void TearDown() override { frame::releaseModule(); }

    db::Database &banco() const { return *frame::DataModule_Library->Database1; }
    // The session state of the alias's own connection, or null when it has none. It asks for the
    // connection without causing one to be opened, so a check cannot change what it checks.
    hostdb::SessionState *ownSession() const
    {
        db::Connection *c = banco().connectionIfAny();
        return c ? hostdb::OracleDialect::session(c->database()) : nullptr;
    }

    moduletest::HostDb host;
    int opened = 0;
};

TEST_F(SelfOpenTest, AStatementBeforeDBSyncOpensAndPreparesTheConnection)
{
    // Two passwords meet here: rolePassword is the one the dialect demands, setting the one the
    // module finds in its environment. The company counts only when the opening succeeds, the
    // error only when it fails.
    struct Case {
        const char *what;
        const char *rolePassword;       // the server's
        std::optional<const char *> setting;
        std::optional<const char *> defaultCompany;
        bool opens;
        qint64 company;
        const char *error;              // part of the error text when it fails
    };
    // In the last case both passwords are equal, so the failure comes from the double quote itself
    // and not from a mismatch. A default company of "abc" is no error: the connection opens and
    // the company is 1.
    const Case cases[] = {
        {"plain password", "Segredo1", "Segredo1", "2", true, 2, ""},
        {"password that needs quoting", "s3cr et!", "s3cr et!", std::nullopt, true, 1, ""},
        {"company that is not a number", "x", "x", "abc", true, 1, ""},
        {"wrong password", "Segredo1", "Errado99", "2", false, 0, "ORA-01979"},
        {"no role password set", "Segredo1", std::nullopt, "2", false, 0, "VEXOR_ROLE_PASSWORD"},
        {"password Oracle cannot take", "a\"b", "a\"b", "2", false, 0, "aspas duplas"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        host.database().dialect()->setRolePassword(QString::fromUtf8(c.rolePassword));
        moduletest::ScopedEnv role(frame::kSettingRolePassword,
                                c.setting ? std::optional<QString>(QString::fromUtf8(*c.setting)) : std::nullopt);
        // A pass that succeeded leaves its connection open; unless it is closed, the next
        // statement would use it and neither the opener nor the connect handler would run.
        banco().Close();
        banco().Params.setValues(QStringLiteral("DEFAULT COMPANY"),
                                 c.defaultCompany ? QString::fromUtf8(*c.defaultCompany) : QString());
        opened = 0;

        if (c.opens) {
            // This is the statement that makes the alias open: nothing before it in the pass asks
            // for a connection.
            EXPECT_EQ(frame::EmpresaAtual().toInt(), c.company);
            EXPECT_EQ(opened, 1);
            ASSERT_NE(ownSession(), nullptr);
            EXPECT_TRUE(ownSession()->enabledRoles.contains(QStringLiteral("VEXOR_USER")));
        } else {
            const db::Error e = errorOf([&] {
                frame::EmpresaAtual();
            }, "the connect handler's error must reach the statement's caller");
            const QString text = QString::fromUtf8(e.what());
            EXPECT_NE(text.indexOf(QString::fromUtf8(c.error)), -1) << e.what();
            // With no setting there is no password to look for. Otherwise the one that was tried,
            // such as "Errado99", must not appear in the error text.
            if (c.setting) {
                EXPECT_EQ(text.indexOf(QString::fromUtf8(*c.setting)), -1) << "the password leaked: " << e.what();
            }
            EXPECT_EQ(banco().connectionIfAny(), nullptr) << "a failed connect handler leaves the alias closed";
        }
    }
}

TEST_F(SelfOpenTest, AttachingTheHostsHandleNeverRunsTheConnectHandler)
{
    // The handler would enable VEXOR_USER, so a role still missing from the host's session
    // afterwards shows that it did not run, just as the opener's count of 0 shows that no second
    // connection was made.
    host.database().dialect()->setRolePassword(QStringLiteral("Segredo1"));
    ASSERT_EQ(DBSync(nullptr, host.handle(), nullptr), VEXOR_OK) << VexorLastError();
    EXPECT_EQ(frame::EmpresaAtual().toInt(), 1);
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(hostdb::OracleDialect::session(host.connection().database())->enabledRoles.contains(
        QStringLiteral("VEXOR_USER")));
}

TEST_F(SelfOpenTest, SetEmpresaChangesTheCurrentCompany)
{
    ASSERT_EQ(DBSync(nullptr, host.handle(), nullptr), VEXOR_OK) << VexorLastError();
    // DBSync has attached the host's connection, so the company is set in the session that the
    // host uses as well; both reads below must give 7.
    frame::DataModule_Library->SetEmpresa(7);
    EXPECT_EQ(frame::EmpresaAtual().toInt(), 7);
    EXPECT_EQ(host.scalar(QStringLiteral("SELECT VEXOR.PKG_VEXOR.GET_EMPRESA FROM DUAL")).toInt(), 7)
        << "the host's own session sees it";
}

TEST(SelfOpenSettings, TheDefaultOpenerNeedsTheServerSetting)
{
    // A plain test without the fixture, so Database1 keeps the opener that the module gave it.
    frame::ensureModuleLoaded();
    db::Database &banco = *frame::DataModule_Library->Database1;
    moduletest::ScopedEnv server(frame::kSettingServer, std::nullopt);
    // The password is set only so that there is a text which could leak into the error.
    moduletest::ScopedEnv password(frame::kSettingPassword, QStringLiteral("NaoMostrar"));
    // The server is now missing from the parameters as well as from the environment, so the first
    // statement that needs a connection has to fail and name the setting.
    banco.Params.setValues(QStringLiteral("SERVER NAME"), QString());
    const db::Error e = errorOf([&] { frame::UsuarioBanco(); }, "opened without a server");
    EXPECT_NE(QString::fromUtf8(e.what()).indexOf(QStringLiteral("VEXOR_DB_SERVER")), -1) << e.what();
    EXPECT_EQ(QString::fromUtf8(e.what()).indexOf(QStringLiteral("NaoMostrar")), -1) << e.what();
    // There is no TearDown here to do this.
    frame::releaseModule();
}

} // namespace
