// A proforma list open in this process on a database folder, its reads
// pending, while other hosts (vexor-host runs) update, insert and print on
// the same folder; the list then saves, and nobody waited in vain.
#include "../common/HostRun.h"
#include "ProformaTestSupport.h"

#include "platform/db/Session.h"
#include "platform/ui/TPageControl.h"

#include <QTemporaryDir>

namespace vexor::proforma {
namespace {

using test::HostRun;

TEST(ProformaSharedFolder, AnOpenListLetsOtherHostsWriteAndPrintAndStillSavesItself)
{
    QTemporaryDir tmp;
    const QString folder = tmp.filePath(QStringLiteral("db"));
    (void)hostdb::HostDatabase::createInFolder(folder);
    const hostdb::HostDatabase database = hostdb::HostDatabase::openFolder(folder);
    db::Connection &connection = database.open();
    frame::ensureModuleLoaded();
    frame::DataModule_Library->Database1->setHandle(connection.Handle());
    ui::ScriptedDialogs dialogs;
    TF_Proforma *list = ui::Create<TF_Proforma>(nullptr);
    list->Show();
    list->TabControl->selectTab(1);

    const auto sql = [&](const QString &statement) {
        return QStringList{QStringLiteral("sql"), QStringLiteral("--db"), folder, statement};
    };
    const std::vector<HostRun> others = test::hostsAtOnce({
        sql(QStringLiteral("UPDATE VEXOR_VEN.PROFORMA SET EMBARQUE = 'OUTRO' WHERE ID_PROFORMA = 1001")),
        sql(QStringLiteral("INSERT INTO VEXOR.CLAUSULA_IN (CHAVE, NUMERO) VALUES (77, 1)")),
        {QStringLiteral("print"), QStringLiteral("ex_impressao_certificado_sanitario_ressaly"), QStringLiteral("--db"), folder,
         QStringLiteral("--orders"), QStringLiteral("7030,7031"), QStringLiteral("--kind"), QStringLiteral("1"),
         QStringLiteral("--today"), QStringLiteral("20/01/2025"), QStringLiteral("--txt"), tmp.filePath(QStringLiteral("c.txt")),
         QStringLiteral("--pdf"), tmp.filePath(QStringLiteral("c.pdf"))},
    });
    for (const HostRun &r : others)
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();

    // This list's own save, through the detail's base save, after the others committed.
    ASSERT_TRUE(list->MainTable->Locate(QStringLiteral("ID_PROFORMA"), db::Variant(1000.0)));
    list->F_ProformaDetalhe->MainTable = list->MainTable;
    list->MainTable->Edit();
    list->MainTable->FieldByName(QStringLiteral("EMBARQUE"))->setAsString(QStringLiteral("LISTA"));
    EXPECT_NO_THROW(list->F_ProformaDetalhe->Grava());
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().front().text.toStdString();
    const HostRun seen = test::runHost(sql(QStringLiteral(
        "SELECT ID_PROFORMA, EMBARQUE FROM VEXOR_VEN.PROFORMA WHERE ID_PROFORMA IN (1000, 1001) ORDER BY 1")));
    EXPECT_EQ(seen.out.toStdString(), "ID_PROFORMA\tEMBARQUE\n1000\tLISTA\n1001\tOUTRO\n");

    ui::FreeAndNil(list);
    frame::releaseModule();
    db::Session::instance().close(connection);
}

} // namespace
} // namespace vexor::proforma
