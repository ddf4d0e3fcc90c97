#pragma once
// The module's data module: the connection alias every statement of the
// module names ("Data_Base"), the language dispatcher of the translated base
// screens and the grid components' localizer.
//
// Made at load by InicializaModulo (owned by the application object, global
// DataModule_Library), freed by LibExit.
//
// Database1 holds no handle until DBSync attaches the host's connection to
// it; from then on the module's statements, transactions and commits act on
// the host's connection. Only when a statement runs before DBSync does the
// alias open a connection of its own, from the deployment settings
// (Settings.h), and then Database1AfterConnect enables the role, sets the NLS
// parameters and the current company. Attaching a handle never runs it.
//
// Creating the data module (DataModuleCreate) loads "traducaodevexpress.ini"
// from the host executable's folder into cxLocalizer when the file exists
// and selects its second language (index 1, clamped); the connection's
// LANGUAGE never changes that choice. A file that exists but cannot be read
// is reported through the application object and the load goes on.
#include "frame/TcxLocalizer.h"
#include "platform/ui/DataModule.h"
#include "platform/ui/LangDispatcher.h"

#include <QString>

#include <functional>

namespace vexor::db {
class Connection;
class Database;
} // namespace vexor::db

namespace vexor::frame {

// Name of the grid-text translation file beside the host's executable.
inline constexpr const char kTraducaoDevExpress[] = "traducaodevexpress.ini";

class TDataModule_Library : public ui::DataModule {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject *owner = nullptr);
    ~TDataModule_Library() override;

    db::Database *Database1;
    ui::LangDispatcher *siLangDispatcher_Main;
    TcxLocalizer *cxLocalizer;

    void DataModuleCreate(QObject *Sender);
    void Database1AfterConnect(db::Database &Sender);
    // Sets the connection's current company (VEXOR.PKG_VEXOR.SET_EMPRESA).
    void SetEmpresa(double codigo_empresa);

    // The folder of the host's executable; tests point it elsewhere.
    static std::function<QString()> HostExecutableDir;

    // Database1's parameters before the first DBSync.
    static QStringList DefaultParams();
    // Opens the alias's own connection from the settings (OnOpenConnection).
    static db::Connection &OpenFromSettings(db::Database &database);
};

extern TDataModule_Library *DataModule_Library;

} // namespace vexor::frame
