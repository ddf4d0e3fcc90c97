/*
 * Builds the module's database alias, language dispatcher and grid localizer, and prepares any
 * connection the alias has to open for itself. The constructor fills Database1's parameters from
 * DefaultParams and hooks OpenFromSettings and Database1AfterConnect to it. On such an opening,
 * OpenFromSettings joins those parameters with the settings and the password, and
 * Database1AfterConnect then sets the role, the NLS values and the company, in that order. Both
 * take the password they used out of database errors before passing them on.
 */
#include "frame/DataModule_Library.h"

#include "frame/Settings.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/ui/SysUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace vexor::frame {

TDataModule_Library *DataModule_Library = nullptr;

namespace {

QString executableDir()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Without an application object Qt cannot tell the folder, so the link to the running
    // executable is resolved instead.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

// The same error with every trace of a secret replaced, so that it can reach
// the host, a dialog or a log.
db::Error withoutSecret(const db::Error &e, const QString &secret, const QString &sql)
{
    const auto scrub = [&](QString text) {
        // Replacing an empty text would put "***" between all the characters, and the password may
        // be empty when none is configured.
        if (!secret.isEmpty())
            text.replace(secret, QStringLiteral("***"));
        return text;
    };
    // The statement goes in as given, so a caller whose SQL holds the secret must pass a masked
    // text, as Database1AfterConnect does.
    return db::Error(scrub(e.message()), scrub(e.serverMessage()), e.nativeCode(), sql);
}

} // namespace

std::function<QString()> TDataModule_Library::HostExecutableDir = executableDir;

// Reads the settings with valueOrEmpty, so a missing or unreadable setting leaves a blank entry
// and does not stop the constructor; OpenFromSettings reports it when a connection is really
// needed.
QStringList TDataModule_Library::DefaultParams()
{
    // The password is not listed: the alias takes it from the settings when it
    // opens, so the list can be shown without giving it away.
    return {
        QStringLiteral("SERVER NAME=") + Settings::valueOrEmpty(kSettingServer),
        QStringLiteral("NET PROTOCOL=TNS"),
        QStringLiteral("OPEN MODE=READ/WRITE"),
        QStringLiteral("SCHEMA CACHE SIZE=8"),
        QStringLiteral("LANGDRIVER=BLLT1PT0"),
        QStringLiteral("SQLQRYMODE=SERVER"),
        QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("SCHEMA CACHE TIME=-1"),
        QStringLiteral("MAX ROWS=-1"),
        QStringLiteral("BATCH COUNT=200"),
        QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
        QStringLiteral("SCHEMA CACHE DIR="),
        QStringLiteral("ENABLE BCD=FALSE"),
        QStringLiteral("ENABLE INTEGERS=FALSE"),
        QStringLiteral("LIST SYNONYMS=NONE"),
        QStringLiteral("ROWSET SIZE=20"),
        QStringLiteral("BLOBS TO CACHE=6144"),
        QStringLiteral("BLOB SIZE=8192"),
        QStringLiteral("USER NAME=") + Settings::valueOrEmpty(kSettingUser),
        QStringLiteral("DEFAULT COMPANY=1"),
    };
}

db::Connection &TDataModule_Library::OpenFromSettings(db::Database &database)
{
    db::ConnectionOptions options;
    options.driver = Settings::value(kSettingDriver).value_or(QString());
    if (options.driver.isEmpty())
        options.driver = QStringLiteral("QODBC");
    // The alias's parameters win over the settings, which are asked again only when the entry is
    // blank. The user name follows the same rule.
    options.databaseName = database.Params.Values(QStringLiteral("SERVER NAME"));
    if (options.databaseName.isEmpty())
        options.databaseName = Settings::required(kSettingServer);
    options.userName = database.Params.Values(QStringLiteral("USER NAME"));
    if (options.userName.isEmpty())
        options.userName = Settings::required(kSettingUser);
    // Unlike server and user, the password may be missing: an empty one is passed on and the
    // driver decides.
    options.password = Settings::value(kSettingPassword).value_or(QString());
    try {
        return db::Session::instance().open(options);
    } catch (const db::Error &e) {
        throw withoutSecret(e, options.password, e.sql());
    }
}

TDataModule_Library::TDataModule_Library(QObject *owner) : ui::DataModule(owner)
{
    setObjectName(QStringLiteral("DataModule_Library"));

    Database1 = new db::Database(this);
    Database1->setObjectName(QStringLiteral("Database1"));
    Database1->setDatabaseName(QStringLiteral("Data_Base"));
    Database1->DriverName = QStringLiteral("ORACLE");
    Database1->SessionName = QStringLiteral("Default");
    Database1->LoginPrompt = false;
    Database1->Params.setItems(DefaultParams());
    Database1->OnOpenConnection = &TDataModule_Library::OpenFromSettings;
    Database1->AfterConnect = [this](db::Database &Sender) { Database1AfterConnect(Sender); };

    siLangDispatcher_Main = new ui::LangDispatcher(this);
    siLangDispatcher_Main->setObjectName(QStringLiteral("siLangDispatcher_Main"));
    // Starting language only: syncDatabase replaces it with the one named by the LANGUAGE
    // parameter.
    siLangDispatcher_Main->setActiveLanguage(1);

    cxLocalizer = new TcxLocalizer(this);

    OnCreate = [this](QObject *Sender) { DataModuleCreate(Sender); };
}

TDataModule_Library::~TDataModule_Library() = default;

void TDataModule_Library::DataModuleCreate(QObject *)
{
    const QString fileName = QDir(HostExecutableDir()).filePath(QString::fromLatin1(kTraducaoDevExpress));
    if (!QFileInfo::exists(fileName))
        return;
    // The localizer stays off while its texts and language change. If LoadFromFile throws, the
    // lines after it do not run.
    cxLocalizer->setActive(false);
    cxLocalizer->LoadFromFile(fileName);
    cxLocalizer->setLanguageIndex(1);
    cxLocalizer->setActive(true);
}

void TDataModule_Library::Database1AfterConnect(db::Database &Sender)
{
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));

    const QString senha = Settings::required(kSettingRolePassword);
    // The prefix is kept apart from the password so that the error below can show the statement
    // with "***" in its place.
    const QString setRole = QStringLiteral("SET ROLE VEXOR_USER IDENTIFIED BY ");
    q.SQL.Add(setRole + Settings::quotedPassword(senha));
    try {
        q.ExecSQL();
    } catch (const db::Error &e) {
        throw withoutSecret(e, senha, setRole + QStringLiteral("***"));
    }
    q.SQL.Clear(); // the statement with the password goes at once

    q.SQL.Add(QStringLiteral("BEGIN VEXOR.SET_NLS_PARAMETERS; END;"));
    q.ExecSQL();

    q.SQL.Clear();
    q.SQL.Add(QStringLiteral("BEGIN VEXOR.PKG_VEXOR.SET_EMPRESA(:empresa); END;"));
    // A DEFAULT COMPANY that is missing or not a number gives company 1.
    long double empresa = 1;
    if (!ui::TryStrToFloat(Sender.Params.Values(QStringLiteral("DEFAULT COMPANY")), empresa))
        empresa = 1;
    q.ParamByName(QStringLiteral("empresa"))->setAsFloat(double(empresa));
    q.ExecSQL();
}

// Acts on whatever connection the alias holds, the host's after DBSync. Params is not updated, so
// if the alias later opens its own connection, the company comes from DEFAULT COMPANY again.
void TDataModule_Library::SetEmpresa(double codigo_empresa)
{
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.SQL.Add(QStringLiteral("BEGIN VEXOR.PKG_VEXOR.SET_EMPRESA(:empresa); END;"));
    q.ParamByName(QStringLiteral("empresa"))->setAsFloat(codigo_empresa);
    q.ExecSQL();
}

} // namespace vexor::frame
