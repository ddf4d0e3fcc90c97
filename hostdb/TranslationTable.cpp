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

// The proforma-closed e-mail: the proforma, its company's e-mail settings and
// the database user's staff entity (the first of its addresses).
constexpr const char *kDadosEmailProformaOracle = R"sql(SELECT PF.ID_PROFORMA,
       PF.NUMERO_PROFORMA,
       PF.IMPORTADOR,
       SYSDATE DATA_FECHAMENTO,
       PF.CUSTOMERS_NUMBER NUMERO_REFERENCIA,
       ATXT.ID_AUTO_TEXTO,
       ATXT.ASSUNTO,
       ATXT.MENSAGEM,
       USUARIO.EMAIL_REMETENTE,
       USUARIO.NOME USUARIO,
       PE.EMAIL_PROFORMA EMAIL_DESTINATARIO,
       PN.ID_PROCESSO_NOTIFICACAO,
       PF.CODIGO_EMPRESA
  FROM VEXOR_VEN.PROFORMA PF,
       VEXOR_VEN.PARAMETRO_EXPORTACAO PE,
       VEXOR.AUTO_TEXTO ATXT,
       VEXOR.PROCESSO_NOTIFICACAO PN,
       (SELECT NVL(E.E_MAIL, EM.EMAIL) EMAIL_REMETENTE,
               E.NOME
          FROM VEXOR_RH.FUNCIONARIO F,
               VEXOR_VEN.ENTIDADE E,
               VEXOR_VEN.ENTIDADE_EMAIL EM
         WHERE F.USERNAME    = USER
           AND E.ID_ENTIDADE = F.ID_ENTIDADE
           AND EM.ID_ENTIDADE (+) = E.ID_ENTIDADE
           AND ROWNUM        = 1) USUARIO
 WHERE PF.ID_PROFORMA = :ID_PROFORMA
   AND PE.CODIGO_EMPRESA = PF.CODIGO_EMPRESA
   AND PE.ID_AUTO_TEXTO  = ATXT.ID_AUTO_TEXTO
   AND ATXT.ID_PROCESSO_NOTIFICACAO = PN.ID_PROCESSO_NOTIFICACAO)sql";

constexpr const char *kDadosEmailProformaSqlite = R"sql(SELECT PF.ID_PROFORMA,
       PF.NUMERO_PROFORMA,
       PF.IMPORTADOR,
       ORA_SYSDATE() DATA_FECHAMENTO,
       PF.CUSTOMERS_NUMBER NUMERO_REFERENCIA,
       ATXT.ID_AUTO_TEXTO,
       ATXT.ASSUNTO,
       ATXT.MENSAGEM,
       USUARIO.EMAIL_REMETENTE,
       USUARIO.NOME USUARIO,
       PE.EMAIL_PROFORMA EMAIL_DESTINATARIO,
       PN.ID_PROCESSO_NOTIFICACAO,
       PF.CODIGO_EMPRESA
  FROM VEXOR_VEN.PROFORMA PF,
       VEXOR_VEN.PARAMETRO_EXPORTACAO PE,
       VEXOR.AUTO_TEXTO ATXT,
       VEXOR.PROCESSO_NOTIFICACAO PN,
       (SELECT NVL(E.E_MAIL, EM.EMAIL) EMAIL_REMETENTE,
               E.NOME
          FROM VEXOR_RH.FUNCIONARIO F
          JOIN VEXOR_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE
          LEFT JOIN VEXOR_VEN.ENTIDADE_EMAIL EM ON EM.ID_ENTIDADE = E.ID_ENTIDADE
         WHERE F.USERNAME = ORA_USER()
         LIMIT 1) USUARIO
 WHERE PF.ID_PROFORMA = :ID_PROFORMA
   AND PE.CODIGO_EMPRESA = PF.CODIGO_EMPRESA
   AND PE.ID_AUTO_TEXTO  = ATXT.ID_AUTO_TEXTO
   AND ATXT.ID_PROCESSO_NOTIFICACAO = PN.ID_PROCESSO_NOTIFICACAO)sql";

constexpr Entry kEntries[] = {
    {kStampItemOracle, {kStampItemSqlite}, false},
    {kStampLoadOracle, {kStampLoadSqlite}, false},
    {kDadosEmailProformaOracle, {kDadosEmailProformaSqlite}, false},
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
