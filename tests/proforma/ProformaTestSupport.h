#pragma once
// A proforma list shown on a fresh demo database, as the ERP opens it, with
// the database user and company of the session; a second connection to the
// same database that sees only what was committed.
#include "ModuleTestSupport.h"

#include "frame/DataModule_Library.h"
#include "frame/Exports.h"
#include "hostdb/OracleDialect.h"
#include "hostdb/Session.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Component.h"
#include "platform/ui/ScriptedDialogs.h"
#include "proforma/TF_Proforma.h"
#include "proforma/TF_ProformaDetalhe.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace vexor::proforma {

class ProformaFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_unique<moduletest::HostDb>(hostdb::HostDatabase::Content::DemoData);
        frame::ensureModuleLoaded();
        frame::DataModule_Library->Database1->setHandle(host->handle());
        other = host->database().openQtConnection(QStringLiteral("proforma_second"));
    }
    void TearDown() override
    {
        if (list)
            ui::FreeAndNil(list);
        frame::releaseModule();
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("proforma_second"));
        host.reset();
    }
    void as(const QString &user) { hostdb::OracleDialect::session(host->connection().database())->user = user; }
    TF_Proforma *open()
    {
        list = ui::Create<TF_Proforma>(nullptr);
        list->Show();
        return list;
    }
    // The ids of the list in order.
    QStringList ids() const
    {
        QStringList out;
        db::Query *t = list->MainTable;
        const db::Bookmark here = t->GetBookmark();
        for (t->First(); !t->Eof(); t->Next())
            out << t->FieldByName(QStringLiteral("ID_PROFORMA"))->AsString();
        t->GotoBookmark(here);
        return out;
    }
    // What a second connection sees (committed work only).
    QVariant seen(const QString &sql)
    {
        QSqlQuery q(other);
        if (!q.exec(sql) || !q.next())
            return {};
        return q.value(0);
    }
    void locate(int id) { ASSERT_TRUE(list->MainTable->Locate(QStringLiteral("ID_PROFORMA"), db::Variant(double(id)))); }

    std::unique_ptr<moduletest::HostDb> host;
    QSqlDatabase other;
    TF_Proforma *list = nullptr;
    ui::ScriptedDialogs dialogs;
};

} // namespace vexor::proforma
