// VEXOR_VEN.PKG_PROFORMA.COPIAR_PROFORMA as the copy dialog's block calls it.
#include "HostDbTestSupport.h"

#include "platform/db/Error.h"

#include <QDateTime>

using namespace vexor;
using namespace vexor::hostdb::test;

namespace {

// Runs the copy procedure against the test database and judges it by the rows it leaves behind.
// copy() binds the source id and the new number to this block, refusal() calls copy() and turns a
// db::Error into its text, and the counters give table sizes. The tests compare sizes from before
// and after a call, so the first count has to be taken before copying. The block commits for
// itself, which makes a successful copy lasting without any further call from the test.
const QString kCopyBlock = QStringLiteral(" begin \r\n   vexor_ven.pkg_proforma.copiar_proforma(:p_id_proforma, :p_numero_proforma); \r\n"
                                          "   COMMIT;  \r\n end;");

} // namespace

class ProformaPackage : public HostDbTest {
protected:
    void copy(double id, const QString &number)
    {
        exec(kCopyBlock, {{QStringLiteral("p_id_proforma"), id}, {QStringLiteral("p_numero_proforma"), number}});
    }
    int proformas() { return value(QStringLiteral("SELECT COUNT(*) FROM VEXOR_VEN.PROFORMA")).toInt(); }
    int items() { return value(QStringLiteral("SELECT COUNT(*) FROM VEXOR_VEN.PROFORMA_ITEM")).toInt(); }
    int plants() { return value(QStringLiteral("SELECT COUNT(*) FROM VEXOR_VEN.PROFORMA_LINHA_PRODUCAO")).toInt(); }
    // An empty result means the copy went through, so a check that the result contains some
    // message also fails when nothing was refused. An exception of another type passes straight
    // through to the test.
    QString refusal(double id, const QString &number)
    {
        try {
            copy(id, number);
        } catch (const db::Error &e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
};

TEST_F(ProformaPackage, CopyIsANewOpenProformaWithTheItemsAndPlants)
{
    // 1003: closed, approved, with plants; company 1 runs the approval workflow.
    const int sourceItems = count(QStringLiteral("SELECT 1 FROM VEXOR_VEN.PROFORMA_ITEM WHERE ID_PROFORMA = 1003"));
    const int sourcePlants = count(QStringLiteral("SELECT 1 FROM VEXOR_VEN.PROFORMA_LINHA_PRODUCAO WHERE ID_PROFORMA = 1003"));
    // With no source items or plants the later comparisons would hold as 0 == 0 and prove nothing.
    ASSERT_GT(sourceItems, 0);
    ASSERT_GT(sourcePlants, 0);
    const int before = proformas();
    copy(1003, QStringLiteral("PEL/900"));
    ASSERT_EQ(proformas(), before + 1);

    auto q = open(QStringLiteral("SELECT * FROM VEXOR_VEN.PROFORMA WHERE NUMERO_PROFORMA = 'PEL/900'"));
    const int id = q->FieldByName(QStringLiteral("ID_PROFORMA"))->AsInteger();
    // CURRVAL is the last number this session drew, so equality shows the id came from
    // SQ_PROFORMA. It has to be read before the second copy below draws another one.
    EXPECT_EQ(id, value(QStringLiteral("SELECT VEXOR_VEN.SQ_PROFORMA.CURRVAL FROM DUAL")).toInt());
    EXPECT_EQ(q->FieldByName(QStringLiteral("SITUACAO"))->AsString(), QStringLiteral("A"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("SITUACAO_APROVACAO"))->AsString(), QStringLiteral("P"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("REGULARIZADO"))->AsString(), QStringLiteral("N"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("USUARIO_CRIACAO"))->AsString(), QStringLiteral("DEMO"));
    // secsTo is signed; abs accepts a creation time up to 5 seconds on either side of the test's
    // clock.
    EXPECT_LE(std::abs(q->FieldByName(QStringLiteral("DATA_CRIACAO"))->AsDateTime().secsTo(QDateTime::currentDateTime())), 5);
    for (const char *cleared : {"USUARIO_FECHAMENTO", "DATA_FECHAMENTO", "USUARIO_APROVACAO", "DATA_APROVACAO",
                                "ID_ORDEM_VENDA", "ANEXO", "ANEXO_SALES_CONFIRMATION", "JUSTIFICATIVA_NAO_VENDA"})
        EXPECT_TRUE(q->FieldByName(QString::fromLatin1(cleared))->IsNull()) << cleared;
    q->Close();

    // Everything the proforma says is taken over.
    const QString same = QStringLiteral(
        "SELECT COUNT(*) FROM VEXOR_VEN.PROFORMA S, VEXOR_VEN.PROFORMA C WHERE S.ID_PROFORMA = 1003 AND C.ID_PROFORMA = :ID "
        "AND S.CODIGO_EMPRESA = C.CODIGO_EMPRESA AND S.IMPORTADOR = C.IMPORTADOR AND S.CODIGO_IMPORTADOR = C.CODIGO_IMPORTADOR "
        "AND S.PORTO_DESTINO = C.PORTO_DESTINO AND S.ID_FORMA_PAGAMENTO_EXPORTACAO = C.ID_FORMA_PAGAMENTO_EXPORTACAO "
        "AND S.CODIGO_MOEDA = C.CODIGO_MOEDA AND S.SIF_PRODUCAO = C.SIF_PRODUCAO");
    // The join gives 1 only if all seven columns agree. In SQL NULL = NULL is not true, so a
    // column left empty on both sides would give 0: the source row needs a value in each of them.
    EXPECT_EQ(value(same, {{QStringLiteral("ID"), id}}).toInt(), 1);
    const QString sameItems = QStringLiteral(
        "SELECT COUNT(*) FROM VEXOR_VEN.PROFORMA_ITEM S, VEXOR_VEN.PROFORMA_ITEM C WHERE S.ID_PROFORMA = 1003 "
        "AND C.ID_PROFORMA = :ID AND NVL(S.SEQUENCIAL_PRODUTO, 0) = NVL(C.SEQUENCIAL_PRODUTO, 0) "
        "AND S.PESO_LIQUIDO = C.PESO_LIQUIDO AND S.VALOR = C.VALOR AND S.ID_PROFORMA_ITEM <> C.ID_PROFORMA_ITEM");
    // Counts pairs of source and copied item, each under its own id. NVL lets items without a
    // sequence number pair up. Two source items alike in sequence, weight and value would give 2 x
    // 2 = 4 pairs instead of 2, so the source items have to differ in one of these.
    EXPECT_EQ(value(sameItems, {{QStringLiteral("ID"), id}}).toInt(), sourceItems);
    EXPECT_EQ(count(QStringLiteral("SELECT 1 FROM VEXOR_VEN.PROFORMA_LINHA_PRODUCAO WHERE ID_PROFORMA = :ID"), {{QStringLiteral("ID"), id}}),
              sourcePlants);

    // Company 2 has no workflow: the copy is approved at once.
    copy(1010, QStringLiteral("DRV/900"));
    EXPECT_EQ(value(QStringLiteral("SELECT SITUACAO_APROVACAO FROM VEXOR_VEN.PROFORMA WHERE NUMERO_PROFORMA = 'DRV/900'")).toString(),
              QStringLiteral("A"));
}

TEST_F(ProformaPackage, RefusedCopyLeavesNothing)
{
    // Both taken numbers are tried with the same source, so a number is refused whatever its
    // prefix. A number made only of spaces counts as not given.
    const struct {
        double id;
        QString number, message;
    } cases[] = {
        {1003, QStringLiteral("PEL/35"), QStringLiteral("ORA-20002: Já existe uma proforma com o número PEL/35.")},
        {1003, QStringLiteral("DRV/7"), QStringLiteral("ORA-20002: Já existe uma proforma com o número DRV/7.")},
        {99999, QStringLiteral("PEL/901"), QStringLiteral("ORA-20001: Proforma 99999 não encontrada.")},
        {1003, QStringLiteral("   "), QStringLiteral("ORA-20003: Número da proforma de destino não informado.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number.toStdString());
        const int p = proformas(), i = items(), l = plants();
        // The streamed refusal() is evaluated only when the check fails, so a passing case tries
        // the copy once.
        EXPECT_TRUE(refusal(c.id, c.number).contains(c.message)) << refusal(c.id, c.number).toStdString();
        EXPECT_EQ(proformas(), p);
        EXPECT_EQ(items(), i);
        EXPECT_EQ(plants(), l);
    }
}

TEST_F(ProformaPackage, FailureHalfwayUndoesTheCopy)
{
    // The plant rows are written last; a trigger refuses them.
    exec(QStringLiteral("CREATE TRIGGER VEXOR_VEN.NO_PLANTS BEFORE INSERT ON PROFORMA_LINHA_PRODUCAO "
                        "BEGIN SELECT RAISE(ABORT, 'ORA-20999: linha recusada'); END"));
    const int p = proformas(), i = items();
    EXPECT_TRUE(refusal(1003, QStringLiteral("PEL/902")).contains(QStringLiteral("linha recusada")));
    EXPECT_EQ(proformas(), p);
    EXPECT_EQ(items(), i);
    EXPECT_EQ(count(QStringLiteral("SELECT 1 FROM VEXOR_VEN.PROFORMA WHERE NUMERO_PROFORMA = 'PEL/902'")), 0);
}
