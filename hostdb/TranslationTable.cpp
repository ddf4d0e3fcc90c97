#include "hostdb/TranslationTable.h"

#include "hostdb/SqlLexer.h"

#include <QHash>

#include <array>

namespace vexor::hostdb {

namespace {

struct Entry {
    const char *oracle;                  // as the module sends it
    std::array<const char *, 4> sqlite;  // run in order; unused slots are null
    bool endsTransaction;
};

// Lot stamping of one printed order item: a cursor loop that updates each
// lot of the item whose SIF is the SIF of the order's company.
constexpr const char *kStampItemOracle = R"sql(BEGIN
FOR REG IN (SELECT LE.ID_LOTE_ENTRADA
              FROM VEXOR_FIS.EMPRESA E,
                   VEXOR_VEN.PEDIDO P,
                   VEXOR_VEN.ITEM_PEDIDO IP,
                   VEXOR_VEN.ITEM_PEDIDO_LOTE IPL,
                   VEXOR_PCP.LOTE_ENTRADA LE
             WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA
               AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO
               AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO
               AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE
               AND TO_CHAR(E.SIF) = LE.CODIGO_SIF
               AND IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
               AND IP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO)
 LOOP
   UPDATE VEXOR_PCP.LOTE_ENTRADA
      SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO,
          NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO
    WHERE ID_LOTE_ENTRADA = REG.ID_LOTE_ENTRADA;
 END LOOP;
END;)sql";

constexpr const char *kStampItemSqlite = R"sql(UPDATE VEXOR_PCP.LOTE_ENTRADA
   SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO,
       NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO
 WHERE ID_LOTE_ENTRADA IN (SELECT LE.ID_LOTE_ENTRADA
                             FROM VEXOR_FIS.EMPRESA E,
                                  VEXOR_VEN.PEDIDO P,
                                  VEXOR_VEN.ITEM_PEDIDO IP,
                                  VEXOR_VEN.ITEM_PEDIDO_LOTE IPL,
                                  VEXOR_PCP.LOTE_ENTRADA LE
                            WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA
                              AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO
                              AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO
                              AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE
                              AND TO_CHAR(E.SIF) = LE.CODIGO_SIF
                              AND IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
                              AND IP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO))sql";

// Lot stamping of every order of a load (the orders under key 0 of the key list).
constexpr const char *kStampLoadOracle = R"sql(BEGIN
FOR REG IN (SELECT LE.ID_LOTE_ENTRADA
              FROM VEXOR_FIS.EMPRESA E,
                   VEXOR_VEN.PEDIDO P,
                   VEXOR_VEN.ITEM_PEDIDO IP,
                   VEXOR_VEN.ITEM_PEDIDO_LOTE IPL,
                   VEXOR_PCP.LOTE_ENTRADA LE
             WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA
               AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO
               AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO
               AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE
               AND TO_CHAR(E.SIF) = LE.CODIGO_SIF
               AND IP.SEQUENCIAL_PEDIDO IN (select numero from vexor.clausula_in where chave = 0))
 LOOP
   UPDATE VEXOR_PCP.LOTE_ENTRADA
      SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO,
          NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO
    WHERE ID_LOTE_ENTRADA = REG.ID_LOTE_ENTRADA;
 END LOOP;
END;)sql";

constexpr const char *kStampLoadSqlite = R"sql(UPDATE VEXOR_PCP.LOTE_ENTRADA
   SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO,
       NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO
 WHERE ID_LOTE_ENTRADA IN (SELECT LE.ID_LOTE_ENTRADA
                             FROM VEXOR_FIS.EMPRESA E,
                                  VEXOR_VEN.PEDIDO P,
                                  VEXOR_VEN.ITEM_PEDIDO IP,
                                  VEXOR_VEN.ITEM_PEDIDO_LOTE IPL,
                                  VEXOR_PCP.LOTE_ENTRADA LE
                            WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA
                              AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO
                              AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO
                              AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE
                              AND TO_CHAR(E.SIF) = LE.CODIGO_SIF
                              AND IP.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 0)))sql";

constexpr Entry kEntries[] = {
    {kStampItemOracle, {kStampItemSqlite}, false},
    {kStampLoadOracle, {kStampLoadSqlite}, false},
};

const QHash<QString, int> &index()
{
    static const QHash<QString, int> map = [] {
        QHash<QString, int> m;
        for (int i = 0; i < static_cast<int>(std::size(kEntries)); ++i)
            m.insert(TranslationTable::normalize(QString::fromUtf8(kEntries[i].oracle)), i);
        return m;
    }();
    return map;
}

} // namespace

QString TranslationTable::normalize(const QString &sql)
{
    const SqlTokens tokens = tokenizeSql(sql);
    QStringList parts;
    for (const SqlToken &t : tokens) {
        if (t.kind == SqlToken::End)
            break;
        if (t.kind == SqlToken::String || t.kind == SqlToken::QuotedName)
            parts << t.text;
        else
            parts << t.text.toUpper();
    }
    return parts.join(QLatin1Char(' '));
}

std::optional<db::Dialect::Translation> TranslationTable::find(const QString &sql)
{
    const auto it = index().constFind(normalize(sql));
    if (it == index().constEnd())
        return std::nullopt;
    return translation(*it);
}

int TranslationTable::size() { return static_cast<int>(std::size(kEntries)); }

QString TranslationTable::oracleText(int i) { return QString::fromUtf8(kEntries[i].oracle); }

db::Dialect::Translation TranslationTable::translation(int i)
{
    db::Dialect::Translation t;
    for (const char *s : kEntries[i].sqlite)
        if (s)
            t.statements << QString::fromUtf8(s);
    t.endsTransaction = kEntries[i].endsTransaction;
    return t;
}

} // namespace vexor::hostdb
