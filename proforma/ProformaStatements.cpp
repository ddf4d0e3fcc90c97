/*
 * Builds the four Oracle SELECT statements behind the proforma list and its detail screen, each
 * returned as text lines in sending order. Nothing is run here: the caller loads the lines into a
 * query, fills the bind parameters named in the text and opens it. The list statement also depends
 * on rows present in VEXOR.CLAUSULA_IN, while the other three need only a proforma id. Column
 * aliases become the field names, so renaming one breaks whatever reads that field.
 */
#include "proforma/ProformaStatements.h"

namespace vexor::proforma {

namespace {

// The literals are UTF-8 and some hold accented labels such as "Produção"; a Latin-1 conversion
// would turn each accented letter into two wrong characters.
QStringList lines(std::initializer_list<const char *> l)
{
    QStringList out;
    for (const char *s : l)
        out << QString::fromUtf8(s);
    return out;
}

} // namespace

// Selects one company's proformas, newest issue date first, then highest id. With :ID_PROFORMA = 0
// the DECODE compares the id with itself, so every id passes; 1234 keeps only that one.
// :SITUACAO_APROVACAO does the same with 'T', and a null approval is compared as 'X', since null
// never equals null in Oracle and the row would vanish even under 'T'. The status filter reads
// CLAUSULA_IN rows with CHAVE = 1; without them the list is empty.
QStringList listStatement()
{
    // The (+) joins keep a proforma whose importer, country, port, Incoterm or payment form is
    // missing; only EMPRESA must match. The entity's name wins over the one stored in the
    // proforma, and the order in ORDEM_VENDA_PROFORMA over the one in ORDEM_VENDA. A SITUACAO
    // outside F, A, V, P and O, null included, reads 'Venda não Realizada'.
    return lines({
        "SELECT TMP. *",
        "  FROM (SELECT PF.ID_PROFORMA,",
        "               PF.NUMERO_PROFORMA,",
        "               PF.DATA_EMISSAO,",
        "               PF.CODIGO_EMPRESA,",
        "               NVL(ET.NOME, TRIM(PF.IMPORTADOR)) IMPORTADOR,",
        "               PF.ENDERECO,",
        "               PF.CIDADE,",
        "               PF.CONSIGNATARIO_DIFERENTE,",
        "               PF.CODIGO_CONSIGNATARIO,",
        "               NVL(ETC.NOME, TRIM(PF.NOME_CONSIGNATARIO)) NOME_CONSIGNATARIO,",
        "               PF.ENDERECO_CONSIGNATARIO,",
        "               PF.PAIS_CONSIGNATARIO,",
        "               PF.PAIS_IMPORTADOR,",
        "               PF.ESTADO,",
        "               PF.CEP,",
        "               PF.ID_INCOTERMS,",
        "               PF.PORTO_ORIGEM,",
        "               PF.PORTO_DESTINO,",
        "               PF.PAIS_DESTINO,",
        "               PF.SIF_PRODUCAO,",
        "               PF.SIF_EXPORTACAO,",
        "               PF.EMBARQUE,",
        "               PF.OBSERVACAO,",
        "               PF.INSTRUCOES_BANCARIAS,",
        "               PF.USUARIO_CRIACAO,",
        "               PF.DATA_CRIACAO,",
        "               PF.ID_ORDEM_VENDA,",
        "               PF.VALOR_ADIANTAMENTO_PROFORMA,",
        "               PF.ID_FORMA_PAGAMENTO_EXPORTACAO,",
        "               PF.CUSTOMERS_NUMBER,",
        "               PF.SITUACAO,",
        "               PF.USUARIO_FECHAMENTO,",
        "               PF.DATA_FECHAMENTO,",
        "               PF.JUSTIFICATIVA_NAO_VENDA,",
        "               PF.CODIGO_MOEDA,",
        "               PF.DATA_EMBARQUE,",
        "               PF.CODIGO_IMPORTADOR,",
        "               NVL(PF.PRE_PAGAMENTO, 'P') PRE_PAGAMENTO,",
        "               DECODE(PF.SITUACAO, 'F', 'Fechada', 'A', 'Aberta', 'V', 'Venda Efetivada', 'P', 'Aguardando Aceite Cliente', 'O', 'Proforma Aceita', 'Venda não Realizada') SITUACAO_GRID,",
        "               DECODE(NVL(PF.PRE_PAGAMENTO, 'P'), 'P', 'Produção', 'F', 'Faturamento') DESCRICAO_PRE_PAGAMENTO,",
        "               DECODE(PF.SITUACAO_APROVACAO, 'P', 'Pendente', 'A', 'Aprovada', 'R', 'Reprovada') SITUACAO_APROVACAO_GRID,",
        "               PF.SITUACAO_APROVACAO,",
        "               PF.USUARIO_APROVACAO,",
        "               PF.DATA_APROVACAO,",
        "               PF.REGULARIZADO,",
        "               E.RAZAO_SOCIAL RAZAO_SOCIAL,",
        "               PI.CODIGO_PAIS CODIGO_PAIS_IMPORTADOR,",
        "               PI.DESCRICAO DESCRICAO_PAIS_IMPORTADOR,",
        "               PC.CODIGO_PAIS CODIGO_PAIS_CONSIGNATARIO,",
        "               PC.DESCRICAO DESCRICAO_PAIS_CONSIGNATARIO,",
        "               I.CODIGO_INCOTERMS CODIGO_INCOTERMS,",
        "               I.DESCRICAO DESCRICAO_INCOTERMS,",
        "               PTO.DESCRICAO DESCRICAO_PORTO_ORIGEM,",
        "               PTD.DESCRICAO DESCRICAO_PORTO_DESTINO,",
        "               PD.CODIGO_PAIS CODIGO_PAIS_DESTINO,",
        "               PD.DESCRICAO DESCRICAO_PAIS_DESTINO,",
        "               FPE.CODIGO_FORMA_PAGAMENTO,",
        "               FPE.DESCRICAO DESCRICAO_FORMA_PAGAMENTO,",
        "               NVL(OP.ID_ORDEM_VENDA, OV.ID_ORDEM_VENDA) ORDEM_VENDA,",
        "               INDICE.DESCRICAO DESCRICAO_MOEDA,",
        "               ET.NOME DESCRICAO_IMPORTADOR,",
        "               (SELECT CAST(WM_CONCAT(H.COMENTARIOS) AS VARCHAR2(512))",
        "                  FROM VEXOR_GER.HISTORICO_WORKFLOW H",
        "                 WHERE H.ID_TABELA_BASE IN (23)",
        "                   AND PF.ID_PROFORMA = H.CHAVE",
        "                   AND H.RESPOSTA <> 'F'",
        "                   AND H.DATA_RESPOSTA = (SELECT MAX(H2.DATA_RESPOSTA)",
        "                                            FROM VEXOR_GER.HISTORICO_WORKFLOW H2",
        "                                           WHERE H2.ID_TABELA_BASE = H.ID_TABELA_BASE",
        "                                             AND H2.CHAVE = H.CHAVE",
        "                                             AND H2.RESPOSTA = H.RESPOSTA)) DESCRICAO_OPS",
        "          FROM VEXOR_VEN.PROFORMA PF,",
        "               VEXOR_FIS.EMPRESA E,",
        "               VEXOR_FIS.PAIS PC,",
        "               VEXOR_FIS.PAIS PI,",
        "               VEXOR_VEN.PORTO PTO,",
        "               VEXOR_VEN.INCOTERMS I,",
        "               VEXOR_FIS.PAIS PD,",
        "               VEXOR_VEN.PORTO PTD,",
        "               VEXOR_VEN.FORMA_PAGAMENTO_EXPORTACAO FPE,",
        "               VEXOR_VEN.ORDEM_VENDA_PROFORMA OP,",
        "               VEXOR_VEN.ORDEM_VENDA OV,",
        "               VEXOR_FIN.INDICE INDICE,",
        "               VEXOR_VEN.ENTIDADE ET,",
        "               VEXOR_VEN.ENTIDADE ETC",
        "         WHERE PF.CODIGO_CONSIGNATARIO = ETC.CODIGO_ENTIDADE(+)",
        "           AND PF.CODIGO_IMPORTADOR = ET.CODIGO_ENTIDADE(+)",
        "           AND PI.ID_PAIS(+) = PF.PAIS_IMPORTADOR",
        "           AND PC.ID_PAIS(+) = PF.PAIS_CONSIGNATARIO",
        "           AND E.CODIGO_EMPRESA = PF.CODIGO_EMPRESA",
        "           AND PTO.SEQUENCIAL_PORTO(+) = PF.PORTO_ORIGEM",
        "           AND I.ID_INCOTERMS(+) = PF.ID_INCOTERMS",
        "           AND PD.ID_PAIS(+) = PF.PAIS_DESTINO",
        "           AND PTD.SEQUENCIAL_PORTO(+) = PF.PORTO_DESTINO",
        "           AND OP.ID_PROFORMA(+) = PF.ID_PROFORMA",
        "           AND PF.ID_PROFORMA = OV.ID_PROFORMA(+)",
        "           AND INDICE.CODIGO_INDICE(+) = PF.CODIGO_MOEDA",
        "           AND FPE.ID_FORMA_PAGAMENTO_EXPORTACAO(+) = PF.ID_FORMA_PAGAMENTO_EXPORTACAO",
        "           AND PF.CODIGO_EMPRESA = :CODIGO_EMPRESA",
        "           AND PF.ID_PROFORMA = DECODE(:ID_PROFORMA, 0, PF.ID_PROFORMA, :ID_PROFORMA)",
        "           AND PF.SITUACAO IN (SELECT CARACTER FROM VEXOR.CLAUSULA_IN WHERE CHAVE = 1)",
        "           AND NVL(PF.SITUACAO_APROVACAO, 'X') =",
        "               DECODE(:SITUACAO_APROVACAO, 'T', NVL(PF.SITUACAO_APROVACAO, 'X'), :SITUACAO_APROVACAO)",
        "         ORDER BY PF.DATA_EMISSAO DESC,",
        "                  PF.ID_PROFORMA  DESC) TMP",
    });
}

// Lists the companies with at least one active production line and marks in LIBERADO those the
// proforma already has a row for. With companies 1, 2 and 3 and a row for 2 only, LIBERADO reads
// 0, 1, 0.
QStringList producaoStatement()
{
    // The proforma filter sits inside the subquery so that the outer join still returns companies
    // without a row; in the outer WHERE it would drop them. Their PROFORMA.* columns are null, so
    // the company code is also taken from EMPRESA, as Empresa.
    return lines({
        "SELECT PROFORMA.*,",
        "       E.CODIGO_EMPRESA Empresa,",
        "       E.SIF SIF,",
        "       E.RAZAO_SOCIAL,",
        "       DECODE(PROFORMA.CODIGO_EMPRESA,NULL,0,1) LIBERADO",
        "  FROM VEXOR_FIS.EMPRESA E,",
        "       (SELECT P.*",
        "          FROM VEXOR_VEN.PROFORMA_LINHA_PRODUCAO P",
        "         WHERE P.ID_PROFORMA = :ID_PROFORMA) PROFORMA",
        " WHERE E.CODIGO_EMPRESA = PROFORMA.CODIGO_EMPRESA (+)",
        "   AND EXISTS (SELECT 1 FROM VEXOR_PCP.LINHA_PRODUCAO L",
        "               WHERE L.CODIGO_EMPRESA = E.CODIGO_EMPRESA",
        "                 AND L.ATIVA = 1)",
        " ORDER BY E.CODIGO_EMPRESA",
    });
}

// Lists one proforma's items in id order. An item without a registered product stays in, with
// REGULARIZADO 'N'. The item's own description wins, then the product's export description, then
// its plain one. VALOR_ITEM is price times net weight: 2.5 * 1000 = 2500.
QStringList produtosStatement()
{
    return lines({
        "SELECT *",
        "  FROM (SELECT PI.ID_PROFORMA_ITEM,",
        "               PI.ID_PROFORMA,",
        "               NVL(PI.DESCRICAO_PRODUTO, NVL(PR.DESCRICAO_EXPORTACAO, PR.DESCRICAO)) DESCRICAO_PRODUTO,",
        "               PI.PESO_LIQUIDO,",
        "               PI.VALOR,",
        "               PI.SEQUENCIAL_PRODUTO,",
        "               PI.VALOR * PI.PESO_LIQUIDO VALOR_ITEM,",
        "               PR.CODIGO_PRODUTO,",
        "               PR.DESCRICAO,",
        "               PR.DESCRICAO_EXPORTACAO,",
        "               DECODE(PI.SEQUENCIAL_PRODUTO, NULL, 'N', 'S') REGULARIZADO",
        "          FROM VEXOR_VEN.PROFORMA_ITEM PI,",
        "               VEXOR_VEN.PRODUTO PR",
        "         WHERE PR.SEQUENCIAL_PRODUTO(+) = PI.SEQUENCIAL_PRODUTO",
        "           AND PI.ID_PROFORMA = :ID_PROFORMA",
        "         ORDER BY PI.ID_PROFORMA_ITEM)",
    });
}

// Adds up the items and works out the advance. Items of 2500 and 1500 with a 30 percent payment
// form give 4000 and 1200; rounding to two decimals happens once, on the sum.
QStringList totaisStatement()
{
    // One proforma has one payment form, so the GROUP BY yields a single group. Because of it, a
    // proforma without items gives no row at all, not a row of zeros. A missing payment form
    // counts as 0 percent.
    return lines({
        "SELECT SUM(VALOR_ITEM) VALOR_ITEM,",
        "       CASE WHEN PERCENTUAL_ADIANTAMENTO > 0",
        "            THEN ROUND( (SUM(VALOR_ITEM) * PERCENTUAL_ADIANTAMENTO / 100 ) ,2)",
        "            ELSE 0 END TOTAL_ADIANTAMENTO",
        "  FROM (SELECT PI.VALOR * PI.PESO_LIQUIDO VALOR_ITEM,",
        "               NVL(fE.PERCENTUAL_ADIANTAMENTO,0)  PERCENTUAL_ADIANTAMENTO",
        "          FROM vexor_ven.proforma_item PI,",
        "               VEXOR_VEN.PROFORMA P,",
        "               VEXOR_VEN.FORMA_PAGAMENTO_EXPORTACAO FE",
        "         WHERE FE.ID_FORMA_PAGAMENTO_EXPORTACAO(+)   = P.ID_FORMA_PAGAMENTO_EXPORTACAO",
        "           AND PI.ID_PROFORMA   =  P.ID_PROFORMA",
        "           AND PI.id_proforma = :id_proforma)",
        " GROUP BY PERCENTUAL_ADIANTAMENTO",
    });
}

} // namespace vexor::proforma
