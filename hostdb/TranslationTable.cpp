/*
 * Swaps whole Oracle statements that cannot be rewritten token by token for SQLite texts written
 * by hand. Each pair sits in a constant array, and a hash built on first use leads from the Oracle
 * text to its position there. A lookup normalizes the incoming statement in the same way as the
 * stored keys, finds the position and builds a translation from that entry. Matching is on the
 * whole statement, so an Oracle text here has to follow what the module sends token for token,
 * apart from the letter case of unquoted words.
 */
#include "hostdb/TranslationTable.h"

#include "hostdb/SqlLexer.h"

#include <QHash>

#include <array>

namespace vexor::hostdb {

namespace {

// One pair of the table. The pointers refer to string literals that live as long as the program,
// so an entry owns nothing and the whole array can be a compile-time constant.
struct Entry {
    // Used to build the lookup key and returned by oracleText, but not placed in a translation. If
    // the module's statement changes by a single token, this text has to change with it or the
    // lookup misses.
    const char *oracle;                  // as the module sends it
    // An initializer with one text leaves the other three slots null, and translation() skips
    // those. A translation that needs more than four statements needs a larger array here.
    std::array<const char *, 4> sqlite;  // run in order; unused slots are null
    // Copied as it is into the translation. Nothing derives it from the SQL, so an entry whose
    // Oracle block commits has to set it by hand.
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

// The cursor loop becomes one UPDATE whose subquery collects the lot ids. The subquery reads
// neither of the two columns being set, so updating cannot change which lots it selects. A lot
// that the joins return twice is simply updated once, and an item without matching lots updates
// nothing, as a loop without rows would. The placeholders come in another order than in the Oracle
// block: TIPO_DOCUMENTO is first here but third there. SQLite numbers named parameters by first
// appearance, so values have to be paired by name and not by the Oracle position.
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

// Same shape as the single-item stamping, but without a product condition, so the lots of all
// items of the listed orders are stamped with one document type and number. The orders are not
// parameters: they are read from VEXOR.CLAUSULA_IN, which has to hold them under CHAVE 0 before
// this runs. With no rows under that key the IN list is empty and no lot changes. Only the
// document type and number remain as placeholders. TO_CHAR stays because the company's SIF is
// compared with a text column.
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

// Proforma list: twelve "(+)" joins and the approval comments of the latest
// answer of each kind joined by WM_CONCAT in a correlated subquery.
constexpr const char *kProformaListOracle = R"sql(SELECT TMP. *
  FROM (SELECT PF.ID_PROFORMA,
               PF.NUMERO_PROFORMA,
               PF.DATA_EMISSAO,
               PF.CODIGO_EMPRESA,
               NVL(ET.NOME, TRIM(PF.IMPORTADOR)) IMPORTADOR,
               PF.ENDERECO,
               PF.CIDADE,
               PF.CONSIGNATARIO_DIFERENTE,
               PF.CODIGO_CONSIGNATARIO,
               NVL(ETC.NOME, TRIM(PF.NOME_CONSIGNATARIO)) NOME_CONSIGNATARIO,
               PF.ENDERECO_CONSIGNATARIO,
               PF.PAIS_CONSIGNATARIO,
               PF.PAIS_IMPORTADOR,
               PF.ESTADO,
               PF.CEP,
               PF.ID_INCOTERMS,
               PF.PORTO_ORIGEM,
               PF.PORTO_DESTINO,
               PF.PAIS_DESTINO,
               PF.SIF_PRODUCAO,
               PF.SIF_EXPORTACAO,
               PF.EMBARQUE,
               PF.OBSERVACAO,
               PF.INSTRUCOES_BANCARIAS,
               PF.USUARIO_CRIACAO,
               PF.DATA_CRIACAO,
               PF.ID_ORDEM_VENDA,
               PF.VALOR_ADIANTAMENTO_PROFORMA,
               PF.ID_FORMA_PAGAMENTO_EXPORTACAO,
               PF.CUSTOMERS_NUMBER,
               PF.SITUACAO,
               PF.USUARIO_FECHAMENTO,
               PF.DATA_FECHAMENTO,
               PF.JUSTIFICATIVA_NAO_VENDA,
               PF.CODIGO_MOEDA,
               PF.DATA_EMBARQUE,
               PF.CODIGO_IMPORTADOR,
               NVL(PF.PRE_PAGAMENTO, 'P') PRE_PAGAMENTO,
               DECODE(PF.SITUACAO, 'F', 'Fechada', 'A', 'Aberta', 'V', 'Venda Efetivada', 'P', 'Aguardando Aceite Cliente', 'O', 'Proforma Aceita', 'Venda não Realizada') SITUACAO_GRID,
               DECODE(NVL(PF.PRE_PAGAMENTO, 'P'), 'P', 'Produção', 'F', 'Faturamento') DESCRICAO_PRE_PAGAMENTO,
               DECODE(PF.SITUACAO_APROVACAO, 'P', 'Pendente', 'A', 'Aprovada', 'R', 'Reprovada') SITUACAO_APROVACAO_GRID,
               PF.SITUACAO_APROVACAO,
               PF.USUARIO_APROVACAO,
               PF.DATA_APROVACAO,
               PF.REGULARIZADO,
               E.RAZAO_SOCIAL RAZAO_SOCIAL,
               PI.CODIGO_PAIS CODIGO_PAIS_IMPORTADOR,
               PI.DESCRICAO DESCRICAO_PAIS_IMPORTADOR,
               PC.CODIGO_PAIS CODIGO_PAIS_CONSIGNATARIO,
               PC.DESCRICAO DESCRICAO_PAIS_CONSIGNATARIO,
               I.CODIGO_INCOTERMS CODIGO_INCOTERMS,
               I.DESCRICAO DESCRICAO_INCOTERMS,
               PTO.DESCRICAO DESCRICAO_PORTO_ORIGEM,
               PTD.DESCRICAO DESCRICAO_PORTO_DESTINO,
               PD.CODIGO_PAIS CODIGO_PAIS_DESTINO,
               PD.DESCRICAO DESCRICAO_PAIS_DESTINO,
               FPE.CODIGO_FORMA_PAGAMENTO,
               FPE.DESCRICAO DESCRICAO_FORMA_PAGAMENTO,
               NVL(OP.ID_ORDEM_VENDA, OV.ID_ORDEM_VENDA) ORDEM_VENDA,
               INDICE.DESCRICAO DESCRICAO_MOEDA,
               ET.NOME DESCRICAO_IMPORTADOR,
               (SELECT CAST(WM_CONCAT(H.COMENTARIOS) AS VARCHAR2(512))
                  FROM VEXOR_GER.HISTORICO_WORKFLOW H
                 WHERE H.ID_TABELA_BASE IN (23)
                   AND PF.ID_PROFORMA = H.CHAVE
                   AND H.RESPOSTA <> 'F'
                   AND H.DATA_RESPOSTA = (SELECT MAX(H2.DATA_RESPOSTA)
                                            FROM VEXOR_GER.HISTORICO_WORKFLOW H2
                                           WHERE H2.ID_TABELA_BASE = H.ID_TABELA_BASE
                                             AND H2.CHAVE = H.CHAVE
                                             AND H2.RESPOSTA = H.RESPOSTA)) DESCRICAO_OPS
          FROM VEXOR_VEN.PROFORMA PF,
               VEXOR_FIS.EMPRESA E,
               VEXOR_FIS.PAIS PC,
               VEXOR_FIS.PAIS PI,
               VEXOR_VEN.PORTO PTO,
               VEXOR_VEN.INCOTERMS I,
               VEXOR_FIS.PAIS PD,
               VEXOR_VEN.PORTO PTD,
               VEXOR_VEN.FORMA_PAGAMENTO_EXPORTACAO FPE,
               VEXOR_VEN.ORDEM_VENDA_PROFORMA OP,
               VEXOR_VEN.ORDEM_VENDA OV,
               VEXOR_FIN.INDICE INDICE,
               VEXOR_VEN.ENTIDADE ET,
               VEXOR_VEN.ENTIDADE ETC
         WHERE PF.CODIGO_CONSIGNATARIO = ETC.CODIGO_ENTIDADE(+)
           AND PF.CODIGO_IMPORTADOR = ET.CODIGO_ENTIDADE(+)
           AND PI.ID_PAIS(+) = PF.PAIS_IMPORTADOR
           AND PC.ID_PAIS(+) = PF.PAIS_CONSIGNATARIO
           AND E.CODIGO_EMPRESA = PF.CODIGO_EMPRESA
           AND PTO.SEQUENCIAL_PORTO(+) = PF.PORTO_ORIGEM
           AND I.ID_INCOTERMS(+) = PF.ID_INCOTERMS
           AND PD.ID_PAIS(+) = PF.PAIS_DESTINO
           AND PTD.SEQUENCIAL_PORTO(+) = PF.PORTO_DESTINO
           AND OP.ID_PROFORMA(+) = PF.ID_PROFORMA
           AND PF.ID_PROFORMA = OV.ID_PROFORMA(+)
           AND INDICE.CODIGO_INDICE(+) = PF.CODIGO_MOEDA
           AND FPE.ID_FORMA_PAGAMENTO_EXPORTACAO(+) = PF.ID_FORMA_PAGAMENTO_EXPORTACAO
           AND PF.CODIGO_EMPRESA = :CODIGO_EMPRESA
           AND PF.ID_PROFORMA = DECODE(:ID_PROFORMA, 0, PF.ID_PROFORMA, :ID_PROFORMA)
           AND PF.SITUACAO IN (SELECT CARACTER FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 1)
           AND NVL(PF.SITUACAO_APROVACAO, 'X') =
               DECODE(:SITUACAO_APROVACAO, 'T', NVL(PF.SITUACAO_APROVACAO, 'X'), :SITUACAO_APROVACAO)
         ORDER BY PF.DATA_EMISSAO DESC,
                  PF.ID_PROFORMA  DESC) TMP)sql";

// Each table marked (+) becomes a LEFT JOIN, so a proforma without, say, a destination port still
// appears with NULL in those columns; EMPRESA had no (+) and stays an inner join. The sort moves
// from the subquery to the outer SELECT, because only the outermost ORDER BY fixes the order of
// the result. An ID_PROFORMA of 0 makes DECODE compare the column with itself and lists every
// proforma, while 15 lists only number 15. Approval 'T' works likewise, with NVL turning a missing
// status into 'X', since NULL = NULL would drop the row.
constexpr const char *kProformaListSqlite = R"sql(SELECT TMP.*
  FROM (SELECT PF.ID_PROFORMA,
               PF.NUMERO_PROFORMA,
               PF.DATA_EMISSAO,
               PF.CODIGO_EMPRESA,
               NVL(ET.NOME, TRIM(PF.IMPORTADOR)) IMPORTADOR,
               PF.ENDERECO,
               PF.CIDADE,
               PF.CONSIGNATARIO_DIFERENTE,
               PF.CODIGO_CONSIGNATARIO,
               NVL(ETC.NOME, TRIM(PF.NOME_CONSIGNATARIO)) NOME_CONSIGNATARIO,
               PF.ENDERECO_CONSIGNATARIO,
               PF.PAIS_CONSIGNATARIO,
               PF.PAIS_IMPORTADOR,
               PF.ESTADO,
               PF.CEP,
               PF.ID_INCOTERMS,
               PF.PORTO_ORIGEM,
               PF.PORTO_DESTINO,
               PF.PAIS_DESTINO,
               PF.SIF_PRODUCAO,
               PF.SIF_EXPORTACAO,
               PF.EMBARQUE,
               PF.OBSERVACAO,
               PF.INSTRUCOES_BANCARIAS,
               PF.USUARIO_CRIACAO,
               PF.DATA_CRIACAO,
               PF.ID_ORDEM_VENDA,
               PF.VALOR_ADIANTAMENTO_PROFORMA,
               PF.ID_FORMA_PAGAMENTO_EXPORTACAO,
               PF.CUSTOMERS_NUMBER,
               PF.SITUACAO,
               PF.USUARIO_FECHAMENTO,
               PF.DATA_FECHAMENTO,
               PF.JUSTIFICATIVA_NAO_VENDA,
               PF.CODIGO_MOEDA,
               PF.DATA_EMBARQUE,
               PF.CODIGO_IMPORTADOR,
               NVL(PF.PRE_PAGAMENTO, 'P') PRE_PAGAMENTO,
               DECODE(PF.SITUACAO, 'F', 'Fechada', 'A', 'Aberta', 'V', 'Venda Efetivada', 'P', 'Aguardando Aceite Cliente', 'O', 'Proforma Aceita', 'Venda não Realizada') SITUACAO_GRID,
               DECODE(NVL(PF.PRE_PAGAMENTO, 'P'), 'P', 'Produção', 'F', 'Faturamento') DESCRICAO_PRE_PAGAMENTO,
               DECODE(PF.SITUACAO_APROVACAO, 'P', 'Pendente', 'A', 'Aprovada', 'R', 'Reprovada') SITUACAO_APROVACAO_GRID,
               PF.SITUACAO_APROVACAO,
               PF.USUARIO_APROVACAO,
               PF.DATA_APROVACAO,
               PF.REGULARIZADO,
               E.RAZAO_SOCIAL RAZAO_SOCIAL,
               PI.CODIGO_PAIS CODIGO_PAIS_IMPORTADOR,
               PI.DESCRICAO DESCRICAO_PAIS_IMPORTADOR,
               PC.CODIGO_PAIS CODIGO_PAIS_CONSIGNATARIO,
               PC.DESCRICAO DESCRICAO_PAIS_CONSIGNATARIO,
               I.CODIGO_INCOTERMS CODIGO_INCOTERMS,
               I.DESCRICAO DESCRICAO_INCOTERMS,
               PTO.DESCRICAO DESCRICAO_PORTO_ORIGEM,
               PTD.DESCRICAO DESCRICAO_PORTO_DESTINO,
               PD.CODIGO_PAIS CODIGO_PAIS_DESTINO,
               PD.DESCRICAO DESCRICAO_PAIS_DESTINO,
               FPE.CODIGO_FORMA_PAGAMENTO,
               FPE.DESCRICAO DESCRICAO_FORMA_PAGAMENTO,
               NVL(OP.ID_ORDEM_VENDA, OV.ID_ORDEM_VENDA) ORDEM_VENDA,
               INDICE.DESCRICAO DESCRICAO_MOEDA,
               ET.NOME DESCRICAO_IMPORTADOR,
               (SELECT CAST(WM_CONCAT(H.COMENTARIOS) AS VARCHAR2(512))
                  FROM VEXOR_GER.HISTORICO_WORKFLOW H
                 WHERE H.ID_TABELA_BASE IN (23)
                   AND PF.ID_PROFORMA = H.CHAVE
                   AND H.RESPOSTA <> 'F'
                   AND H.DATA_RESPOSTA = (SELECT MAX(H2.DATA_RESPOSTA)
                                            FROM VEXOR_GER.HISTORICO_WORKFLOW H2
                                           WHERE H2.ID_TABELA_BASE = H.ID_TABELA_BASE
                                             AND H2.CHAVE = H.CHAVE
                                             AND H2.RESPOSTA = H.RESPOSTA)) DESCRICAO_OPS
          FROM VEXOR_VEN.PROFORMA PF
          JOIN VEXOR_FIS.EMPRESA E ON E.CODIGO_EMPRESA = PF.CODIGO_EMPRESA
          LEFT JOIN VEXOR_FIS.PAIS PC ON PC.ID_PAIS = PF.PAIS_CONSIGNATARIO
          LEFT JOIN VEXOR_FIS.PAIS PI ON PI.ID_PAIS = PF.PAIS_IMPORTADOR
          LEFT JOIN VEXOR_VEN.PORTO PTO ON PTO.SEQUENCIAL_PORTO = PF.PORTO_ORIGEM
          LEFT JOIN VEXOR_VEN.INCOTERMS I ON I.ID_INCOTERMS = PF.ID_INCOTERMS
          LEFT JOIN VEXOR_FIS.PAIS PD ON PD.ID_PAIS = PF.PAIS_DESTINO
          LEFT JOIN VEXOR_VEN.PORTO PTD ON PTD.SEQUENCIAL_PORTO = PF.PORTO_DESTINO
          LEFT JOIN VEXOR_VEN.FORMA_PAGAMENTO_EXPORTACAO FPE ON FPE.ID_FORMA_PAGAMENTO_EXPORTACAO = PF.ID_FORMA_PAGAMENTO_EXPORTACAO
          LEFT JOIN VEXOR_VEN.ORDEM_VENDA_PROFORMA OP ON OP.ID_PROFORMA = PF.ID_PROFORMA
          LEFT JOIN VEXOR_VEN.ORDEM_VENDA OV ON OV.ID_PROFORMA = PF.ID_PROFORMA
          LEFT JOIN VEXOR_FIN.INDICE INDICE ON INDICE.CODIGO_INDICE = PF.CODIGO_MOEDA
          LEFT JOIN VEXOR_VEN.ENTIDADE ET ON ET.CODIGO_ENTIDADE = PF.CODIGO_IMPORTADOR
          LEFT JOIN VEXOR_VEN.ENTIDADE ETC ON ETC.CODIGO_ENTIDADE = PF.CODIGO_CONSIGNATARIO
         WHERE PF.CODIGO_EMPRESA = :CODIGO_EMPRESA
           AND PF.ID_PROFORMA = DECODE(:ID_PROFORMA, 0, PF.ID_PROFORMA, :ID_PROFORMA)
           AND PF.SITUACAO IN (SELECT CARACTER FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 1)
           AND NVL(PF.SITUACAO_APROVACAO, 'X') =
               DECODE(:SITUACAO_APROVACAO, 'T', NVL(PF.SITUACAO_APROVACAO, 'X'), :SITUACAO_APROVACAO)) TMP
 ORDER BY TMP.DATA_EMISSAO DESC, TMP.ID_PROFORMA DESC)sql";

// Producing plants of a proforma: every company with an active line, ticked
// when the proforma has a plant row for it.
constexpr const char *kProformaPlantsOracle = R"sql(SELECT PROFORMA.*,
       E.CODIGO_EMPRESA Empresa,
       E.SIF SIF,
       E.RAZAO_SOCIAL,
       DECODE(PROFORMA.CODIGO_EMPRESA,NULL,0,1) LIBERADO
  FROM VEXOR_FIS.EMPRESA E,
       (SELECT P.*
          FROM VEXOR_VEN.PROFORMA_LINHA_PRODUCAO P
         WHERE P.ID_PROFORMA = :ID_PROFORMA) PROFORMA
 WHERE E.CODIGO_EMPRESA = PROFORMA.CODIGO_EMPRESA (+)
   AND EXISTS (SELECT 1 FROM VEXOR_PCP.LINHA_PRODUCAO L
               WHERE L.CODIGO_EMPRESA = E.CODIGO_EMPRESA
                 AND L.ATIVA = 1)
 ORDER BY E.CODIGO_EMPRESA)sql";

// The proforma condition has to stay inside the joined subquery. In the outer WHERE it would
// reject the rows that the LEFT JOIN fills with NULL, and the companies not chosen would
// disappear. For example, with companies 1 and 2 both having an active line and a plant row only
// for 1, the result is LIBERADO 1 for company 1 and 0 for company 2. That relies on DECODE
// treating NULL as equal to NULL. For company 2 the CODIGO_EMPRESA from PROFORMA.* is NULL, so the
// company's code has to be read from EMPRESA.
constexpr const char *kProformaPlantsSqlite = R"sql(SELECT PROFORMA.*,
       E.CODIGO_EMPRESA EMPRESA,
       E.SIF SIF,
       E.RAZAO_SOCIAL,
       DECODE(PROFORMA.CODIGO_EMPRESA, NULL, 0, 1) LIBERADO
  FROM VEXOR_FIS.EMPRESA E
  LEFT JOIN (SELECT P.*
               FROM VEXOR_VEN.PROFORMA_LINHA_PRODUCAO P
              WHERE P.ID_PROFORMA = :ID_PROFORMA) PROFORMA ON E.CODIGO_EMPRESA = PROFORMA.CODIGO_EMPRESA
 WHERE EXISTS (SELECT 1 FROM VEXOR_PCP.LINHA_PRODUCAO L
                WHERE L.CODIGO_EMPRESA = E.CODIGO_EMPRESA
                  AND L.ATIVA = 1)
 ORDER BY E.CODIGO_EMPRESA)sql";

// Proforma items with their registered product, if any.
constexpr const char *kProformaItemsOracle = R"sql(SELECT *
  FROM (SELECT PI.ID_PROFORMA_ITEM,
               PI.ID_PROFORMA,
               NVL(PI.DESCRICAO_PRODUTO, NVL(PR.DESCRICAO_EXPORTACAO, PR.DESCRICAO)) DESCRICAO_PRODUTO,
               PI.PESO_LIQUIDO,
               PI.VALOR,
               PI.SEQUENCIAL_PRODUTO,
               PI.VALOR * PI.PESO_LIQUIDO VALOR_ITEM,
               PR.CODIGO_PRODUTO,
               PR.DESCRICAO,
               PR.DESCRICAO_EXPORTACAO,
               DECODE(PI.SEQUENCIAL_PRODUTO, NULL, 'N', 'S') REGULARIZADO
          FROM VEXOR_VEN.PROFORMA_ITEM PI,
               VEXOR_VEN.PRODUTO PR
         WHERE PR.SEQUENCIAL_PRODUTO(+) = PI.SEQUENCIAL_PRODUTO
           AND PI.ID_PROFORMA = :ID_PROFORMA
         ORDER BY PI.ID_PROFORMA_ITEM))sql";

// The LEFT JOIN keeps items typed in without a registered product; their product columns come back
// NULL. The description falls back in three steps: the item's own text, then the product's export
// description, then its ordinary one. REGULARIZADO looks at the item's product key and not at the
// joined row, so an item whose key matches no product is still 'S'. VALOR_ITEM is NULL when either
// the price or the weight is NULL.
constexpr const char *kProformaItemsSqlite = R"sql(SELECT *
  FROM (SELECT PI.ID_PROFORMA_ITEM,
               PI.ID_PROFORMA,
               NVL(PI.DESCRICAO_PRODUTO, NVL(PR.DESCRICAO_EXPORTACAO, PR.DESCRICAO)) DESCRICAO_PRODUTO,
               PI.PESO_LIQUIDO,
               PI.VALOR,
               PI.SEQUENCIAL_PRODUTO,
               PI.VALOR * PI.PESO_LIQUIDO VALOR_ITEM,
               PR.CODIGO_PRODUTO,
               PR.DESCRICAO,
               PR.DESCRICAO_EXPORTACAO,
               DECODE(PI.SEQUENCIAL_PRODUTO, NULL, 'N', 'S') REGULARIZADO
          FROM VEXOR_VEN.PROFORMA_ITEM PI
          LEFT JOIN VEXOR_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = PI.SEQUENCIAL_PRODUTO
         WHERE PI.ID_PROFORMA = :ID_PROFORMA
         ORDER BY PI.ID_PROFORMA_ITEM))sql";

// Proforma total and advance by the stored payment form's percentage.
constexpr const char *kProformaTotalsOracle = R"sql(SELECT SUM(VALOR_ITEM) VALOR_ITEM,
       CASE WHEN PERCENTUAL_ADIANTAMENTO > 0
            THEN ROUND( (SUM(VALOR_ITEM) * PERCENTUAL_ADIANTAMENTO / 100 ) ,2)
            ELSE 0 END TOTAL_ADIANTAMENTO
  FROM (SELECT PI.VALOR * PI.PESO_LIQUIDO VALOR_ITEM,
               NVL(fE.PERCENTUAL_ADIANTAMENTO,0)  PERCENTUAL_ADIANTAMENTO
          FROM vexor_ven.proforma_item PI,
               VEXOR_VEN.PROFORMA P,
               VEXOR_VEN.FORMA_PAGAMENTO_EXPORTACAO FE
         WHERE FE.ID_FORMA_PAGAMENTO_EXPORTACAO(+)   = P.ID_FORMA_PAGAMENTO_EXPORTACAO
           AND PI.ID_PROFORMA   =  P.ID_PROFORMA
           AND PI.id_proforma = :id_proforma)
 GROUP BY PERCENTUAL_ADIANTAMENTO)sql";

// Grouping by the percentage lets the CASE use it beside the sum. Items of 10 x 100 and 5 x 40 add
// up to 1200, and an advance of 30 percent gives 1200 * 30 / 100 = 360. A proforma without a
// payment form keeps its total through the LEFT JOIN, and NVL makes its percentage 0, so the
// advance is 0. Without items there is no group and therefore no row at all, not a row of zeros.
// The placeholder stays in lower case as in the Oracle text, because SQLite tells parameter names
// apart by case.
constexpr const char *kProformaTotalsSqlite = R"sql(SELECT SUM(VALOR_ITEM) VALOR_ITEM,
       CASE WHEN PERCENTUAL_ADIANTAMENTO > 0
            THEN ROUND( (SUM(VALOR_ITEM) * PERCENTUAL_ADIANTAMENTO / 100 ) ,2)
            ELSE 0 END TOTAL_ADIANTAMENTO
  FROM (SELECT PI.VALOR * PI.PESO_LIQUIDO VALOR_ITEM,
               NVL(fE.PERCENTUAL_ADIANTAMENTO,0)  PERCENTUAL_ADIANTAMENTO
          FROM VEXOR_VEN.PROFORMA_ITEM PI
          JOIN VEXOR_VEN.PROFORMA P ON PI.ID_PROFORMA = P.ID_PROFORMA
          LEFT JOIN VEXOR_VEN.FORMA_PAGAMENTO_EXPORTACAO FE ON FE.ID_FORMA_PAGAMENTO_EXPORTACAO = P.ID_FORMA_PAGAMENTO_EXPORTACAO
         WHERE PI.ID_PROFORMA = :id_proforma)
 GROUP BY PERCENTUAL_ADIANTAMENTO)sql";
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

// This text is handed out as it stands, so SYSDATE and USER are already written as the functions
// the generic rewriter would put in their place. LIMIT 1 replaces ROWNUM = 1 and keeps a user with
// several addresses from multiplying the result. USUARIO is joined without a condition: its single
// row is added to the proforma's, and if the user has no staff entity the whole query returns
// nothing. The same happens when the company has no export settings or their text is not found.
// The entity's own E_MAIL takes precedence over the address table.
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

// The printed proforma: one row per item with "(+)" joins, the plants'
// SIF joined by WM_CONCAT and the zeros written '0,00' for a comma-decimal
// session (plain 0 here, which is what the server makes of them).
constexpr const char *kProformaReportOracle = R"sql(SELECT /*PROG# 8566*/ *
  FROM (SELECT E.RAZAO_SOCIAL,
               E.ENDERECO || ' - ' || E.CIDADE ENDERECO,
               ES.DESCRICAO || ' - ' || PE.DESCRICAO || ' - CEP ' || E.CEP ESTADO_PAIS,
               vexor.formata_cnpj(E.CNPJ) CNPJ,
               E.CIDADE cidade,
               PF.NUMERO_PROFORMA,
               PF.CUSTOMERS_NUMBER,
               to_char(PF.data_emissao,'DD/MM/YYYY') DATA_EMISSAO,
               NVL(ET.NOME, PF.IMPORTADOR) || CHR(13) || PF.ENDERECO DADOS_IMPORTADOR,
               NVL(ET.NOME, PF.IMPORTADOR) importer,
               PF.ENDERECO address,
               PI.DESCRICAO country,
               CASE WHEN PF.CONSIGNATARIO_DIFERENTE = 1
                    THEN PF.NOME_CONSIGNATARIO || CHR(13) || PF.ENDERECO_CONSIGNATARIO
                    ELSE 'TBI - TO BE INFORMED.' END DADOS_CONSIGNATARIO,
               NVL(EC.ENDERECO, PF.ENDERECO_CONSIGNATARIO) Endereco_Consignatario,
               INC.DESCRICAO INCOTERM,
               PO.DESCRICAO PORT_OF_ORIGIN,
               PD.DESCRICAO PORT_OF_DESTINATION,
               PDE.DESCRICAO DESTINATION,
               PF.sif_producao PRODUCER_SIF,
               PF.sif_exportacao EXPORTER_SIF,
               (SELECT WM_CONCAT(EL.SIF)
                  FROM VEXOR_VEN.PROFORMA_LINHA_PRODUCAO PLP, VEXOR_FIS.EMPRESA EL
                 WHERE PLP.ID_PROFORMA = PF.ID_PROFORMA
                   AND EL.CODIGO_EMPRESA = PLP.CODIGO_EMPRESA) AUTHORIZED_SIF,
               PF.embarque SHIPMENT,
               PF.observacao OBS,
               PF.instrucoes_bancarias BANK_INSTRUCTIONS,
               FP.DESCRICAO FORMA_PAGAMENTO,
               NVL(PFI.DESCRICAO_PRODUTO, NVL(PR.DESCRICAO_EXPORTACAO, PR.DESCRICAO)) DESCRIPTION_OF_GOODS,
               round(NVL(PFI.peso_liquido,'0,00'),2) weight,
               round(PFI.valor,2) unit_price,
               round(DECODE(PFI.valor, 0, '0,00', PFI.valor * DECODE(PFI.peso_liquido, 0, 1, PFI.peso_liquido)),2) amount,
               (SELECT SUM(round(DECODE(I.valor, 0, '0,00', I.valor * DECODE(I.peso_liquido, 0, 1, I.peso_liquido)),2))
                  FROM VEXOR_VEN.PROFORMA_ITEM I
                 WHERE I.ID_PROFORMA = PF.ID_PROFORMA) - NVL(PF.VALOR_ADIANTAMENTO_PROFORMA,'0,00') BALANCE,
               PF.VALOR_ADIANTAMENTO_PROFORMA ADVANCED,
               DECODE(IND.codigo_moeda, NULL, NULL, '(' || IND.codigo_moeda || ')') descricao_codigo_moeda
          FROM VEXOR_VEN.PROFORMA PF,
               VEXOR_VEN.PROFORMA_ITEM PFI,
               VEXOR_FIS.EMPRESA E,
               VEXOR_MAT.ESTADO ES,
               VEXOR_FIS.PAIS PE,
               VEXOR_VEN.ENTIDADE ET,
               VEXOR_FIS.PAIS PI,
               VEXOR_VEN.PORTO PO,
               VEXOR_VEN.PORTO PD,
               VEXOR_VEN.INCOTERMS INC,
               VEXOR_FIS.PAIS PDE,
               VEXOR_VEN.PRODUTO PR,
               VEXOR_VEN.FORMA_PAGAMENTO_EXPORTACAO FP,
               VEXOR_VEN.ENTIDADE EC,
               VEXOR_FIN.INDICE IND
         WHERE PFI.ID_PROFORMA                     = PF.ID_PROFORMA
           AND E.CODIGO_EMPRESA                    = PF.CODIGO_EMPRESA
           AND ES.UF                               = E.UF
           AND PE.ID_PAIS                          = E.ID_PAIS
           AND PF.CODIGO_IMPORTADOR                = ET.CODIGO_ENTIDADE (+)
           AND PF.PAIS_IMPORTADOR                  = PI.ID_PAIS (+)
           AND PF.PORTO_ORIGEM                     = PO.SEQUENCIAL_PORTO (+)
           AND PF.PORTO_DESTINO                    = PD.SEQUENCIAL_PORTO (+)
           AND PF.ID_INCOTERMS                     = INC.ID_INCOTERMS (+)
           AND PF.PAIS_DESTINO                     = PDE.ID_PAIS (+)
           AND PFI.SEQUENCIAL_PRODUTO              = PR.SEQUENCIAL_PRODUTO (+)
           AND PF.ID_FORMA_PAGAMENTO_EXPORTACAO    = FP.ID_FORMA_PAGAMENTO_EXPORTACAO (+)
           AND PF.CODIGO_CONSIGNATARIO             = EC.CODIGO_ENTIDADE (+)
           AND PF.codigo_moeda                  = IND.codigo_indice (+)
           AND PF.CODIGO_EMPRESA                   = :CODIGO_EMPRESA
           AND PF.ID_PROFORMA                      = :ID_PROFORMA
         ORDER BY PF.data_emissao DESC, PFI.ID_PROFORMA_ITEM))sql";

// In SQLite a NULL operand makes the whole || result NULL, where Oracle treats it as empty text;
// hence the IFNULL around columns that may be missing. A street 'Rua A' without a city gives 'Rua
// A - '. A weight of 0 counts as 1, so a price of 10 gives an amount of 10, while a price of 0
// gives 0. BALANCE sums the rounded amounts: 100.00 and 50.50 less an advance of 50 leave 100.50,
// repeated on each item row. VEXOR__FORMATA_CNPJ is one name because SQLite function calls take no
// schema prefix.
constexpr const char *kProformaReportSqlite = R"sql(SELECT *
  FROM (SELECT E.RAZAO_SOCIAL,
               IFNULL(E.ENDERECO, '') || ' - ' || IFNULL(E.CIDADE, '') ENDERECO,
               IFNULL(ES.DESCRICAO, '') || ' - ' || IFNULL(PE.DESCRICAO, '') || ' - CEP ' || IFNULL(E.CEP, '') ESTADO_PAIS,
               VEXOR__FORMATA_CNPJ(E.CNPJ) CNPJ,
               E.CIDADE cidade,
               PF.NUMERO_PROFORMA,
               PF.CUSTOMERS_NUMBER,
               TO_CHAR(PF.DATA_EMISSAO, 'DD/MM/YYYY') DATA_EMISSAO,
               IFNULL(NVL(ET.NOME, PF.IMPORTADOR), '') || CHAR(13) || IFNULL(PF.ENDERECO, '') DADOS_IMPORTADOR,
               NVL(ET.NOME, PF.IMPORTADOR) importer,
               PF.ENDERECO address,
               PI.DESCRICAO country,
               CASE WHEN PF.CONSIGNATARIO_DIFERENTE = 1
                    THEN IFNULL(PF.NOME_CONSIGNATARIO, '') || CHAR(13) || IFNULL(PF.ENDERECO_CONSIGNATARIO, '')
                    ELSE 'TBI - TO BE INFORMED.' END DADOS_CONSIGNATARIO,
               NVL(EC.ENDERECO, PF.ENDERECO_CONSIGNATARIO) Endereco_Consignatario,
               INC.DESCRICAO INCOTERM,
               PO.DESCRICAO PORT_OF_ORIGIN,
               PD.DESCRICAO PORT_OF_DESTINATION,
               PDE.DESCRICAO DESTINATION,
               PF.SIF_PRODUCAO PRODUCER_SIF,
               PF.SIF_EXPORTACAO EXPORTER_SIF,
               (SELECT WM_CONCAT(EL.SIF)
                  FROM VEXOR_VEN.PROFORMA_LINHA_PRODUCAO PLP, VEXOR_FIS.EMPRESA EL
                 WHERE PLP.ID_PROFORMA = PF.ID_PROFORMA
                   AND EL.CODIGO_EMPRESA = PLP.CODIGO_EMPRESA) AUTHORIZED_SIF,
               PF.EMBARQUE SHIPMENT,
               PF.OBSERVACAO OBS,
               PF.INSTRUCOES_BANCARIAS BANK_INSTRUCTIONS,
               FP.DESCRICAO FORMA_PAGAMENTO,
               NVL(PFI.DESCRICAO_PRODUTO, NVL(PR.DESCRICAO_EXPORTACAO, PR.DESCRICAO)) DESCRIPTION_OF_GOODS,
               ROUND(NVL(PFI.PESO_LIQUIDO, 0), 2) WEIGHT,
               ROUND(PFI.VALOR, 2) UNIT_PRICE,
               ROUND(CASE WHEN PFI.VALOR = 0 THEN 0
                          ELSE PFI.VALOR * CASE WHEN PFI.PESO_LIQUIDO = 0 THEN 1 ELSE PFI.PESO_LIQUIDO END END, 2) AMOUNT,
               (SELECT SUM(ROUND(CASE WHEN I.VALOR = 0 THEN 0
                                      ELSE I.VALOR * CASE WHEN I.PESO_LIQUIDO = 0 THEN 1 ELSE I.PESO_LIQUIDO END END, 2))
                  FROM VEXOR_VEN.PROFORMA_ITEM I
                 WHERE I.ID_PROFORMA = PF.ID_PROFORMA) - NVL(PF.VALOR_ADIANTAMENTO_PROFORMA, 0) BALANCE,
               PF.VALOR_ADIANTAMENTO_PROFORMA ADVANCED,
               CASE WHEN IND.CODIGO_MOEDA IS NULL THEN NULL ELSE '(' || IND.CODIGO_MOEDA || ')' END descricao_codigo_moeda
          FROM VEXOR_VEN.PROFORMA PF
          JOIN VEXOR_VEN.PROFORMA_ITEM PFI ON PFI.ID_PROFORMA = PF.ID_PROFORMA
          JOIN VEXOR_FIS.EMPRESA E ON E.CODIGO_EMPRESA = PF.CODIGO_EMPRESA
          JOIN VEXOR_MAT.ESTADO ES ON ES.UF = E.UF
          JOIN VEXOR_FIS.PAIS PE ON PE.ID_PAIS = E.ID_PAIS
          LEFT JOIN VEXOR_VEN.ENTIDADE ET ON ET.CODIGO_ENTIDADE = PF.CODIGO_IMPORTADOR
          LEFT JOIN VEXOR_FIS.PAIS PI ON PI.ID_PAIS = PF.PAIS_IMPORTADOR
          LEFT JOIN VEXOR_VEN.PORTO PO ON PO.SEQUENCIAL_PORTO = PF.PORTO_ORIGEM
          LEFT JOIN VEXOR_VEN.PORTO PD ON PD.SEQUENCIAL_PORTO = PF.PORTO_DESTINO
          LEFT JOIN VEXOR_VEN.INCOTERMS INC ON INC.ID_INCOTERMS = PF.ID_INCOTERMS
          LEFT JOIN VEXOR_FIS.PAIS PDE ON PDE.ID_PAIS = PF.PAIS_DESTINO
          LEFT JOIN VEXOR_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = PFI.SEQUENCIAL_PRODUTO
          LEFT JOIN VEXOR_VEN.FORMA_PAGAMENTO_EXPORTACAO FP ON FP.ID_FORMA_PAGAMENTO_EXPORTACAO = PF.ID_FORMA_PAGAMENTO_EXPORTACAO
          LEFT JOIN VEXOR_VEN.ENTIDADE EC ON EC.CODIGO_ENTIDADE = PF.CODIGO_CONSIGNATARIO
          LEFT JOIN VEXOR_FIN.INDICE IND ON IND.CODIGO_INDICE = PF.CODIGO_MOEDA
         WHERE PF.CODIGO_EMPRESA = :CODIGO_EMPRESA
           AND PF.ID_PROFORMA = :ID_PROFORMA
         ORDER BY PF.DATA_EMISSAO DESC, PFI.ID_PROFORMA_ITEM))sql";

// The position of an entry is the number that oracleText() and translation() take and that the
// index stores. Reordering does not affect find(), but it changes which statement a given number
// means. Every flag is false because none of these Oracle texts contains a COMMIT: the stamping
// blocks leave the transaction open for the caller, and the others are queries. A new entry needs
// its Oracle text exactly as the module sends it, and SQLite texts that use the same placeholder
// names.
constexpr Entry kEntries[] = {
    {kStampItemOracle, {kStampItemSqlite}, false},
    {kStampLoadOracle, {kStampLoadSqlite}, false},
    {kProformaListOracle, {kProformaListSqlite}, false},
    {kProformaPlantsOracle, {kProformaPlantsSqlite}, false},
    {kProformaItemsOracle, {kProformaItemsSqlite}, false},
    {kProformaTotalsOracle, {kProformaTotalsSqlite}, false},
    {kDadosEmailProformaOracle, {kDadosEmailProformaSqlite}, false},
    {kProformaReportOracle, {kProformaReportSqlite}, false},
};

// Maps each entry's normalized Oracle text to its position, so a lookup costs one normalization
// and one hash probe however long the table grows. The map is not changed after it is built, and
// the returned reference stays valid for the rest of the run.
const QHash<QString, int> &index()
{
    // A static local is initialized once, on the first call, even when several threads arrive
    // together. Tokenizing all the Oracle texts is therefore put off until the first lookup and
    // not repeated.
    static const QHash<QString, int> map = [] {
        QHash<QString, int> m;
        // The bound comes from the array itself, so a new entry is indexed without further change.
        // Two entries with the same normalized text would share one key, and insert() would keep
        // the later position.
        for (int i = 0; i < static_cast<int>(std::size(kEntries)); ++i)
            m.insert(TranslationTable::normalize(QString::fromUtf8(kEntries[i].oracle)), i);
        return m;
    }();
    return map;
}

} // namespace

// Reduces a statement to a key that ignores layout: the token texts in order, one blank between
// them, with unquoted words in upper case. The tokens select, a, from and t give SELECT A FROM T.
// Placeholders are raised too, so :id_proforma and :ID_PROFORMA lead to the same key. The result
// is for comparison only and is not run.
QString TranslationTable::normalize(const QString &sql)
{
    const SqlTokens tokens = tokenizeSql(sql);
    QStringList parts;
    for (const SqlToken &t : tokens) {
        // The end marker is no part of the statement, so it must not add a piece, or a trailing
        // blank, to the key.
        if (t.kind == SqlToken::End)
            break;
        // The case of a literal or a quoted name carries meaning: 'F' and 'f' select different
        // rows. Raising them would let a statement match an entry that compares with another
        // value, and the wrong SQL would run.
        if (t.kind == SqlToken::String || t.kind == SqlToken::QuotedName)
            parts << t.text;
        else
            parts << t.text.toUpper();
    }
    // The separator keeps neighbouring tokens apart: A followed by B gives A B, which cannot be
    // mistaken for the single name AB.
    return parts.join(QLatin1Char(' '));
}

// Answers with the stored translation, or nullopt when no entry has the same key. There is no
// partial match: an extra column or a different literal is enough to miss. A miss is an ordinary
// result and not an error, so the caller can go on with another way of translating the statement.
std::optional<db::Dialect::Translation> TranslationTable::find(const QString &sql)
{
    // The statement has to pass through the same normalize() that built the keys. A change to that
    // function affects both sides at once, and the two cannot drift apart.
    const auto it = index().constFind(normalize(sql));
    if (it == index().constEnd())
        return std::nullopt;
    // The value stored in the map is the entry's position, not the translation, which is built
    // only for the statement that was found.
    return translation(*it);
}

// Together with oracleText() and translation() this lets a caller walk the whole table: valid
// numbers run from 0 to size() - 1.
int TranslationTable::size() { return static_cast<int>(std::size(kEntries)); }

// The number has to be below size() and not negative, as it indexes the array directly. The
// conversion is from UTF-8 because the literals hold accented text such as 'Produção', which has
// to match the module's statement character for character.
QString TranslationTable::oracleText(int i) { return QString::fromUtf8(kEntries[i].oracle); }

// Builds a new Translation from entry i on each call, so the caller may change its copy without
// touching the table. It has the same range condition as oracleText(), which find() meets by
// passing only positions taken from the index.
db::Dialect::Translation TranslationTable::translation(int i)
{
    db::Dialect::Translation t;
    // Slots are visited in array order, which is the order the statements have to run in. Null
    // slots are skipped, so an entry with one text gives a list of one statement and not four.
    for (const char *s : kEntries[i].sqlite)
        if (s)
            t.statements << QString::fromUtf8(s);
    // Carried over separately because the SQLite texts need not show it: a COMMIT in the Oracle
    // block may have no statement of its own among them.
    t.endsTransaction = kEntries[i].endsTransaction;
    return t;
}

} // namespace vexor::hostdb
