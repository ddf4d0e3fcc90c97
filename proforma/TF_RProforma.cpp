/*
 * Prints a proforma as an invoice or a sales confirmation, to the screen, a printer or a PDF file.
 * The constructor turns a layout table into a report fed by one query, and every output first
 * binds and opens that query, then sets the title label, then runs the report. The report's
 * before-print event reads the open query for the currency, so the query must be opened first. Two
 * free functions drive the form: one shows it as a dialog, the other uses it unseen to produce
 * PDFs and stores them in the proforma's row.
 */
#include "proforma/TF_RProforma.h"

#include "frame/U_Vexor.h"
#include "frame/screens/TF_PesquisaGlobal5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/report/TppReport.h"
#include "platform/ui/Application.h"
#include "platform/ui/Component.h"
#include "platform/ui/Controls.h"
#include "platform/ui/OriginalClass.h"
#include "platform/ui/TDBLookupComboBox.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <sys/stat.h>
#include <cerrno>
#include <cstring>
#include <unistd.h>

#include <cmath>
#include <memory>

namespace vexor::proforma {

namespace {

const QString kDatabase = QStringLiteral("Data_Base");
// The part after the semicolon formats negative values, so a balance of minus 300 prints in
// parentheses rather than with a minus sign.
constexpr const char *kNumberFormat = "#,0.00;(#,0.00)";

// --- the layout ------------------------------------------------------------------------------

enum class Banda { Cabecalho, Detalhe, Rodape };
// Each value selects the report element the constructor creates for a layout row. Soma and Maior
// both become calculated fields over the group, one adding the rows and the other taking the
// largest value.
enum class Tipo { Rotulo, Campo, Memo, Linha, Caixa, Vertical, Soma, Maior, Imagem };
enum Alinha { Esq, Centro, Dir };

// One printed element of the page. The constructor reads texto as a caption for Rotulo and as a
// query column for Campo, Memo, Soma and Maior; the drawn shapes and the image ignore it. cresce
// is read only for Memo rows, so setting it on another type has no effect.
struct Item {
    Banda banda;
    Tipo tipo;
    const char *nome;    // component name, or empty
    const char *texto;   // label caption, or the data field
    double left, top, width, height;
    double fonte;
    bool negrito;
    Alinha alinha;
    bool formatoNumero;
    bool cresce;
};

using B = Banda;
using T = Tipo;

// Millimetres from the left margin and from the top of the band; fonts in points.
constexpr Item kProformaLayout[] = {
//   band        kind        name               text / field               left   top    width  height font  bold   align   number grows
    // group header, 85.2 mm
    {B::Cabecalho, T::Imagem,  "ppImage3",        "",                        0.8,   0.5,   42.1,  16.7,  0,    false, Esq,    false, false},
    {B::Cabecalho, T::Campo,   "",                "RAZAO_SOCIAL",            44.4,  0.8,   133.9, 4.6,   10,   true,  Esq,    false, false},
    {B::Cabecalho, T::Campo,   "",                "ENDERECO",                44.5,  6.1,   115.9, 3.6,   8,    false, Esq,    false, false},
    {B::Cabecalho, T::Campo,   "",                "ESTADO_PAIS",             44.4,  9.8,   114.0, 3.6,   8,    false, Esq,    false, false},
    {B::Cabecalho, T::Rotulo,  "",                "C.N.P.J.",                44.5,  13.5,  10.6,  3.6,   8,    false, Esq,    false, false},
    {B::Cabecalho, T::Campo,   "",                "CNPJ",                    55.9,  13.5,  97.9,  3.6,   8,    false, Esq,    false, false},
    {B::Cabecalho, T::Rotulo,  "pplblSales",      "SALES CONFIRMATION",      73.0,  17.2,  57.4,  6.2,   14,   true,  Esq,    false, false},
    {B::Cabecalho, T::Linha,   "",                "",                        0,     23.7,  203.2, 0.3,   0,    false, Esq,    false, false},
    {B::Cabecalho, T::Rotulo,  "",                "PROFORMA INVOICE NR. ",   0.8,   25.7,  52.9,  5.3,   12,   true,  Esq,    false, false},
    {B::Cabecalho, T::Campo,   "",                "NUMERO_PROFORMA",         56.6,  25.7,  44.2,  5.3,   12,   true,  Centro, false, false},
    {B::Cabecalho, T::Rotulo,  "",                "ORDER:",                  104.8, 25.7,  17.2,  5.3,   12,   true,  Esq,    false, false},
    {B::Cabecalho, T::Campo,   "",                "CUSTOMERS_NUMBER",        123.3, 25.7,  43.4,  5.3,   12,   true,  Esq,    false, false},
    {B::Cabecalho, T::Campo,   "",                "DATA_EMISSAO",            176.5, 26.2,  26.2,  4.6,   10,   true,  Dir,    false, false},
    {B::Cabecalho, T::Linha,   "",                "",                        0,     32.3,  203.2, 0.3,   0,    false, Esq,    false, false},
    {B::Cabecalho, T::Rotulo,  "",                "IMPORTER:",               5.8,   33.6,  17.2,  4.0,   9,    false, Dir,    false, false},
    {B::Cabecalho, T::Memo,    "",                "DADOS_IMPORTADOR",        24.9,  33.6,  75.4,  43.4,  9,    true,  Esq,    false, false},
    {B::Cabecalho, T::Rotulo,  "",                "CONSIGNEE:",              101.9, 33.6,  19.8,  4.0,   9,    false, Dir,    false, false},
    {B::Cabecalho, T::Memo,    "",                "DADOS_CONSIGNATARIO",     124.6, 33.6,  75.4,  43.4,  9,    true,  Esq,    false, false},
    {B::Cabecalho, T::Linha,   "",                "",                        0,     78.3,  203.2, 0.3,   0,    false, Esq,    false, false},
    {B::Cabecalho, T::Caixa,   "",                "",                        0,     79.6,  203.5, 5.6,   0,    false, Esq,    false, false},
    {B::Cabecalho, T::Vertical, "",               "",                        108.4, 79.6,  0.1,   5.6,   0,    false, Esq,    false, false},
    {B::Cabecalho, T::Vertical, "",               "",                        138.4, 79.6,  0.1,   5.6,   0,    false, Esq,    false, false},
    {B::Cabecalho, T::Vertical, "",               "",                        169.1, 79.6,  0.1,   5.6,   0,    false, Esq,    false, false},
    {B::Cabecalho, T::Rotulo,  "",                "DESCRIPTION OF GOODS",    25.1,  80.7,  64.8,  3.2,   7,    true,  Centro, false, false},
    {B::Cabecalho, T::Rotulo,  "",                "NET WEIGHT (ton)",        110.9, 80.7,  25.4,  3.2,   7,    true,  Centro, false, false},
    {B::Cabecalho, T::Rotulo,  "ppLblUnitPrice",  "UNIT PRICE ",             142.6, 80.7,  22.0,  3.2,   7,    true,  Centro, false, false},
    {B::Cabecalho, T::Rotulo,  "ppLblAmount",     "AMOUNT ",                 170.7, 80.7,  28.6,  3.2,   7,    true,  Centro, false, false},
    // detail, 5.6 mm
    {B::Detalhe,   T::Caixa,   "",                "",                        0,     0,     203.5, 5.6,   0,    false, Esq,    false, false},
    {B::Detalhe,   T::Vertical, "",               "",                        108.4, 0,     0.1,   5.6,   0,    false, Esq,    false, false},
    {B::Detalhe,   T::Vertical, "",               "",                        138.4, 0,     0.1,   5.6,   0,    false, Esq,    false, false},
    {B::Detalhe,   T::Vertical, "",               "",                        169.1, 0,     0.1,   5.6,   0,    false, Esq,    false, false},
    {B::Detalhe,   T::Campo,   "",                "DESCRIPTION_OF_GOODS",    0.8,   1.1,   106.9, 3.6,   8,    false, Esq,    false, false},
    {B::Detalhe,   T::Campo,   "",                "WEIGHT",                  109.5, 1.1,   27.5,  3.6,   8,    false, Dir,    true,  false},
    {B::Detalhe,   T::Campo,   "",                "UNIT_PRICE",              139.7, 1.1,   27.5,  3.6,   8,    false, Dir,    true,  false},
    {B::Detalhe,   T::Campo,   "",                "AMOUNT",                  170.7, 1.1,   28.6,  3.6,   8,    false, Dir,    true,  false},
    // group footer, 65.6 mm
    {B::Rodape,    T::Caixa,   "",                "",                        0,     0,     203.5, 5.6,   0,    false, Esq,    false, false},
    {B::Rodape,    T::Caixa,   "",                "",                        0,     5.3,   203.5, 5.6,   0,    false, Esq,    false, false},
    {B::Rodape,    T::Caixa,   "",                "",                        0,     10.6,  203.5, 5.6,   0,    false, Esq,    false, false},
    {B::Rodape,    T::Vertical, "",               "",                        108.4, 0,     0.1,   5.6,   0,    false, Esq,    false, false},
    {B::Rodape,    T::Vertical, "",               "",                        138.4, 0,     0.1,   5.6,   0,    false, Esq,    false, false},
    {B::Rodape,    T::Vertical, "",               "",                        169.1, 0,     0.1,   5.6,   0,    false, Esq,    false, false},
    {B::Rodape,    T::Rotulo,  "",                "TOTAL INVOICE",           0.8,   0.8,   22.0,  3.6,   8,    true,  Dir,    false, false},
    {B::Rodape,    T::Soma,    "",                "WEIGHT",                  109.5, 0.8,   27.5,  3.6,   8,    true,  Dir,    true,  false},
    {B::Rodape,    T::Soma,    "",                "AMOUNT",                  170.7, 0.8,   28.6,  3.6,   8,    true,  Dir,    true,  false},
    {B::Rodape,    T::Rotulo,  "",                "ADVANCED AMOUNT",         0.8,   5.8,   40.0,  3.6,   8,    true,  Esq,    false, false},
    {B::Rodape,    T::Maior,   "",                "ADVANCED",                170.7, 5.8,   28.6,  3.6,   8,    true,  Dir,    true,  false},
    {B::Rodape,    T::Rotulo,  "",                "BALANCE",                 0.8,   11.4,  40.0,  3.6,   8,    true,  Esq,    false, false},
    {B::Rodape,    T::Maior,   "",                "BALANCE",                 170.4, 11.4,  28.6,  3.6,   8,    true,  Dir,    true,  false},
    {B::Rodape,    T::Rotulo,  "",                "INCOTERM:",               0.8,   18.5,  36.0,  3.6,   8,    false, Esq,    false, false},
    {B::Rodape,    T::Campo,   "",                "INCOTERM",                38.1,  18.5,  59.6,  3.6,   8,    true,  Esq,    false, false},
    {B::Rodape,    T::Rotulo,  "",                "DESTINATION:",            0.8,   22.5,  36.0,  3.6,   8,    false, Esq,    false, false},
    {B::Rodape,    T::Campo,   "",                "DESTINATION",             38.1,  22.5,  62.2,  3.6,   8,    true,  Esq,    false, false},
    {B::Rodape,    T::Rotulo,  "",                "PAYMENT TERMS:",          0.8,   26.5,  36.0,  3.6,   8,    false, Esq,    false, false},
    {B::Rodape,    T::Campo,   "",                "FORMA_PAGAMENTO",         38.1,  26.5,  163.0, 3.6,   8,    true,  Esq,    false, false},
    {B::Rodape,    T::Rotulo,  "",                "PRODUCER PLANT - SIF:",   0.8,   30.2,  36.0,  3.6,   8,    false, Esq,    false, false},
    {B::Rodape,    T::Campo,   "",                "PRODUCER_SIF",            38.1,  30.2,  54.0,  3.6,   8,    true,  Esq,    false, false},
    {B::Rodape,    T::Rotulo,  "",                "PRODUCTION PLANT - SIF:", 0.8,   34.1,  36.0,  3.6,   8,    false, Esq,    false, false},
    {B::Rodape,    T::Campo,   "",                "PRODUCER_SIF",            38.1,  34.1,  54.0,  3.6,   8,    true,  Esq,    false, false},
    {B::Rodape,    T::Rotulo,  "",                "SHIPMENT:",               0.8,   38.1,  36.0,  3.6,   8,    false, Esq,    false, false},
    {B::Rodape,    T::Campo,   "",                "SHIPMENT",                38.1,  38.1,  117.7, 3.6,   8,    true,  Esq,    false, false},
    {B::Rodape,    T::Rotulo,  "",                "OBS:",                    0.8,   46.3,  36.0,  3.6,   8,    false, Esq,    false, false},
    {B::Rodape,    T::Memo,    "",                "OBS",                     38.1,  46.3,  163.0, 3.6,   8,    false, Esq,    false, true},
    {B::Rodape,    T::Rotulo,  "",                "BANK INSTRUCTIONS:",      0.8,   53.7,  36.0,  3.6,   8,    false, Esq,    false, false},
    {B::Rodape,    T::Memo,    "",                "BANK_INSTRUCTIONS",       38.1,  53.7,  163.0, 8.5,   8,    false, Esq,    false, true},
    {B::Rodape,    T::Rotulo,  "",                "PORT OF ORIGIN:",         110.3, 18.5,  24.5,  3.6,   8,    false, Dir,    false, false},
    {B::Rodape,    T::Campo,   "",                "PORT_OF_ORIGIN",          135.5, 18.5,  62.7,  3.6,   8,    true,  Esq,    false, false},
    {B::Rodape,    T::Rotulo,  "",                "PORT OF DESTINATION:",    101.4, 22.5,  33.4,  3.6,   8,    false, Dir,    false, false},
    {B::Rodape,    T::Campo,   "",                "PORT_OF_DESTINATION",     135.5, 22.5,  65.6,  3.6,   8,    true,  Esq,    false, false},
    {B::Rodape,    T::Rotulo,  "",                "EXPORTER PLANT - SIF:",   101.4, 30.2,  33.4,  3.6,   8,    false, Dir,    false, false},
    {B::Rodape,    T::Campo,   "",                "EXPORTER_SIF",            135.5, 30.2,  65.6,  3.6,   8,    true,  Esq,    false, false},
};

// These must agree with the table above. The column heading box starts at 79.6 and is 5.6 high, so
// it ends at 85.2, exactly the header height, and the first detail box joins it without a gap. The
// last footer memo ends at 53.7 + 8.5 = 62.2, inside the 65.6 of the footer.
constexpr double kHeaderHeight = 85.2, kDetailHeight = 5.6, kFooterHeight = 65.6;
// With the 215.9 mm page width set in the constructor, two margins of 6.35 leave 203.2 mm, the
// length of the full-width lines in the table. Changing the margin means rechecking the horizontal
// positions.
constexpr double kMargin = 6.35;

// The proforma's item rows with everything the page prints. Zeros are
// written '0,00' as the server session converts them (comma decimals).
constexpr const char *kProformaSql[] = {
    "SELECT /*PROG# 8566*/ *",
    "  FROM (SELECT E.RAZAO_SOCIAL,",
    "               E.ENDERECO || ' - ' || E.CIDADE ENDERECO,",
    "               ES.DESCRICAO || ' - ' || PE.DESCRICAO || ' - CEP ' || E.CEP ESTADO_PAIS,",
    "               vexor.formata_cnpj(E.CNPJ) CNPJ,",
    "               E.CIDADE cidade,",
    "               PF.NUMERO_PROFORMA,",
    "               PF.CUSTOMERS_NUMBER,",
    "               to_char(PF.data_emissao,'DD/MM/YYYY') DATA_EMISSAO,",
    "               NVL(ET.NOME, PF.IMPORTADOR) || CHR(13) || PF.ENDERECO DADOS_IMPORTADOR,",
    "               NVL(ET.NOME, PF.IMPORTADOR) importer,",
    "               PF.ENDERECO address,",
    "               PI.DESCRICAO country,",
    "               CASE WHEN PF.CONSIGNATARIO_DIFERENTE = 1",
    "                    THEN PF.NOME_CONSIGNATARIO || CHR(13) || PF.ENDERECO_CONSIGNATARIO",
    "                    ELSE 'TBI - TO BE INFORMED.' END DADOS_CONSIGNATARIO,",
    "               NVL(EC.ENDERECO, PF.ENDERECO_CONSIGNATARIO) Endereco_Consignatario,",
    "               INC.DESCRICAO INCOTERM,",
    "               PO.DESCRICAO PORT_OF_ORIGIN,",
    "               PD.DESCRICAO PORT_OF_DESTINATION,",
    "               PDE.DESCRICAO DESTINATION,",
    "               PF.sif_producao PRODUCER_SIF,",
    "               PF.sif_exportacao EXPORTER_SIF,",
    "               (SELECT WM_CONCAT(EL.SIF)",
    "                  FROM VEXOR_VEN.PROFORMA_LINHA_PRODUCAO PLP, VEXOR_FIS.EMPRESA EL",
    "                 WHERE PLP.ID_PROFORMA = PF.ID_PROFORMA",
    "                   AND EL.CODIGO_EMPRESA = PLP.CODIGO_EMPRESA) AUTHORIZED_SIF,",
    "               PF.embarque SHIPMENT,",
    "               PF.observacao OBS,",
    "               PF.instrucoes_bancarias BANK_INSTRUCTIONS,",
    "               FP.DESCRICAO FORMA_PAGAMENTO,",
    "               NVL(PFI.DESCRICAO_PRODUTO, NVL(PR.DESCRICAO_EXPORTACAO, PR.DESCRICAO)) DESCRIPTION_OF_GOODS,",
    "               round(NVL(PFI.peso_liquido,'0,00'),2) weight,",
    "               round(PFI.valor,2) unit_price,",
    "               round(DECODE(PFI.valor, 0, '0,00', PFI.valor * DECODE(PFI.peso_liquido, 0, 1, PFI.peso_liquido)),2) amount,",
    "               (SELECT SUM(round(DECODE(I.valor, 0, '0,00', I.valor * DECODE(I.peso_liquido, 0, 1, I.peso_liquido)),2))",
    "                  FROM VEXOR_VEN.PROFORMA_ITEM I",
    "                 WHERE I.ID_PROFORMA = PF.ID_PROFORMA) - NVL(PF.VALOR_ADIANTAMENTO_PROFORMA,'0,00') BALANCE,",
    "               PF.VALOR_ADIANTAMENTO_PROFORMA ADVANCED,",
    "               DECODE(IND.codigo_moeda, NULL, NULL, '(' || IND.codigo_moeda || ')') descricao_codigo_moeda",
    "          FROM VEXOR_VEN.PROFORMA PF,",
    "               VEXOR_VEN.PROFORMA_ITEM PFI,",
    "               VEXOR_FIS.EMPRESA E,",
    "               VEXOR_MAT.ESTADO ES,",
    "               VEXOR_FIS.PAIS PE,",
    "               VEXOR_VEN.ENTIDADE ET,",
    "               VEXOR_FIS.PAIS PI,",
    "               VEXOR_VEN.PORTO PO,",
    "               VEXOR_VEN.PORTO PD,",
    "               VEXOR_VEN.INCOTERMS INC,",
    "               VEXOR_FIS.PAIS PDE,",
    "               VEXOR_VEN.PRODUTO PR,",
    "               VEXOR_VEN.FORMA_PAGAMENTO_EXPORTACAO FP,",
    "               VEXOR_VEN.ENTIDADE EC,",
    "               VEXOR_FIN.INDICE IND",
    "         WHERE PFI.ID_PROFORMA                     = PF.ID_PROFORMA",
    "           AND E.CODIGO_EMPRESA                    = PF.CODIGO_EMPRESA",
    "           AND ES.UF                               = E.UF",
    "           AND PE.ID_PAIS                          = E.ID_PAIS",
    "           AND PF.CODIGO_IMPORTADOR                = ET.CODIGO_ENTIDADE (+)",
    "           AND PF.PAIS_IMPORTADOR                  = PI.ID_PAIS (+)",
    "           AND PF.PORTO_ORIGEM                     = PO.SEQUENCIAL_PORTO (+)",
    "           AND PF.PORTO_DESTINO                    = PD.SEQUENCIAL_PORTO (+)",
    "           AND PF.ID_INCOTERMS                     = INC.ID_INCOTERMS (+)",
    "           AND PF.PAIS_DESTINO                     = PDE.ID_PAIS (+)",
    "           AND PFI.SEQUENCIAL_PRODUTO              = PR.SEQUENCIAL_PRODUTO (+)",
    "           AND PF.ID_FORMA_PAGAMENTO_EXPORTACAO    = FP.ID_FORMA_PAGAMENTO_EXPORTACAO (+)",
    "           AND PF.CODIGO_CONSIGNATARIO             = EC.CODIGO_ENTIDADE (+)",
    "           AND PF.codigo_moeda                  = IND.codigo_indice (+)",
    "           AND PF.CODIGO_EMPRESA                   = :CODIGO_EMPRESA",
    "           AND PF.ID_PROFORMA                      = :ID_PROFORMA",
    "         ORDER BY PF.data_emissao DESC, PFI.ID_PROFORMA_ITEM)",
};

// Rows that draw no text carry a font size of 0, which becomes 8 points here so that every element
// gets a usable style.
report::TextStyle estilo(const Item &i)
{
    report::TextStyle s;
    s.family = QStringLiteral("Arial");
    s.pointSize = i.fonte > 0 ? i.fonte : 8;
    s.bold = i.negrito;
    return s;
}

// Only the horizontal alignment is chosen; Esq and any unlisted value fall to the left.
Qt::Alignment alinhamento(Alinha a)
{
    switch (a) {
    case Centro: return Qt::AlignHCenter;
    case Dir: return Qt::AlignRight;
    default: return Qt::AlignLeft;
    }
}

// The number of an id as the file name carries it (1234, never 1234.0).
QString textoId(double id)
{
    // Below 1e15 a double holds every whole number exactly, so the cast loses nothing. Going
    // through an integer also avoids exponent notation: 1234567 stays 1234567, where the default
    // number format would give 1.23457e+06.
    if (std::floor(id) == id && std::abs(id) < 1e15)
        return QString::number(static_cast<qint64>(id));
    // Reached by fractions and very large values, written with up to 15 significant digits, so
    // 12.5 stays 12.5.
    return QString::number(id, 'g', 15);
}

// Throws when the file cannot be opened instead of returning an empty array. gravaPDFProforma
// relies on this: the exception leaves before its UPDATE runs, so an unreadable PDF is not stored
// as an empty attachment.
QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw db::Error(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(caminho, f.errorString()));
    return f.readAll();
}

} // namespace

// Set only while imprimirProforma is showing the dialog, and null again afterwards. The PDF path
// keeps its form in a local pointer and does not touch this one.
TF_RProforma *F_RProforma = nullptr;

// Builds the queries, the report and the screen in that order, because each report object needs
// the data objects before it. No query is opened here: FormShow or imprimirProforma opens the
// company list, and abreProforma opens the proforma.
TF_RProforma::TF_RProforma(QWidget *owner)
    : frame::TF_Print_Form5(owner)
{
    ui::declareOriginalClass(this, "TF_RProforma", "TF_Print_Form5");
    setObjectName(QStringLiteral("F_RProforma"));
    setCaption(QStringLiteral("Relatório Proforma"));
    setClientSize(495, 221);

    // --- queries ---
    Q_Empresa = new db::Query(this);
    Q_Empresa->setObjectName(QStringLiteral("Q_Empresa"));
    Q_Empresa->setDatabaseName(kDatabase);
    Q_Empresa->SQL.Add(QStringLiteral("select /*PRG# 351*/ codigo_empresa,"));
    // The '09' mask pads the code to two digits and keeps a leading blank for the sign, so company
    // 1 is listed as "( 01) " followed by its name.
    Q_Empresa->SQL.Add(QStringLiteral("       '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social"));
    Q_Empresa->SQL.Add(QStringLiteral("  from vexor_fis.empresa"));
    // Only companies for which this database function returns 1 reach the combo box.
    Q_Empresa->SQL.Add(QStringLiteral(" where VEXOR.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1"));
    Q_Empresa->SQL.Add(QStringLiteral(" order by razao_social"));
    DS_Empresa = new db::DataSource(this);
    DS_Empresa->setObjectName(QStringLiteral("DS_Empresa"));
    DS_Empresa->setDataSet(Q_Empresa);

    Q_Proforma = new db::Query(this);
    Q_Proforma->setObjectName(QStringLiteral("Q_Proforma"));
    Q_Proforma->setDatabaseName(kDatabase);
    // The statement is added line by line in table order. Its aliases are the names the layout
    // rows use as data fields, so renaming an alias means changing the layout table, or the
    // currency lookup in ppReport1BeforePrint, as well.
    for (const char *line : kProformaSql)
        Q_Proforma->SQL.Add(QString::fromUtf8(line));
    DS_Proforma = new db::DataSource(this);
    DS_Proforma->setObjectName(QStringLiteral("DS_Proforma"));
    DS_Proforma->setDataSet(Q_Proforma);
    PipelineProforma = new report::TppDBPipeline(this);
    PipelineProforma->setObjectName(QStringLiteral("PipelineProforma"));
    // Data reaches the page through this chain: Q_Proforma, DS_Proforma, the pipeline, then the
    // report. Reopening Q_Proforma with other parameters is therefore enough to print another
    // proforma with the same report object.
    PipelineProforma->DataSource = DS_Proforma;

    // --- the report, from its layout table ---
    ppReport1 = new report::TppReport(this);
    ppReport1->setObjectName(QStringLiteral("ppReport1"));
    ppReport1->setDataPipeline(PipelineProforma);
    // Letter size in millimetres, the same unit as the layout table.
    ppReport1->PaperSize = QSizeF(215.9, 279.4);
    ppReport1->MarginTop = ppReport1->MarginBottom = ppReport1->MarginLeft = ppReport1->MarginRight = kMargin;
    // One group wraps the item rows: its header carries the parties and column headings, its
    // footer the totals and terms. It has to exist before the loop below, which places elements in
    // its bands and makes the totals reset with it.
    report::ReportGroup *grupo = ppReport1->addGroup();
    grupo->KeepTogether = true;
    grupo->Header->Height = kHeaderHeight;
    grupo->Footer->Height = kFooterHeight;
    report::ReportBand *detalhe = ppReport1->band(report::BandKind::Detail);
    detalhe->Height = kDetailHeight;
    // The loop fills these four pointers from the table, and the print handlers then use them
    // without a null check. The table must therefore keep its image row and the three labels with
    // these exact names.
    ppImage3 = nullptr;
    pplblSales = ppLblUnitPrice = ppLblAmount = nullptr;
    for (const Item &i : kProformaLayout) {
        report::ReportBand *band = i.banda == B::Cabecalho ? grupo->Header : i.banda == B::Detalhe ? detalhe : grupo->Footer;
        report::ReportElement *e = nullptr;
        switch (i.tipo) {
        case T::Rotulo: {
            auto *l = report::addElement<report::TppLabel>(band, i.left, i.top, i.width, i.height);
            l->Caption = QString::fromUtf8(i.texto);
            const QString nome = QString::fromLatin1(i.nome);
            // Labels are recognised by the name text in the table. Only these three are kept,
            // because their visibility or caption changes at print time; the others stay as the
            // table wrote them.
            if (nome == QLatin1String("pplblSales"))
                pplblSales = l;
            else if (nome == QLatin1String("ppLblUnitPrice"))
                ppLblUnitPrice = l;
            else if (nome == QLatin1String("ppLblAmount"))
                ppLblAmount = l;
            e = l;
            break;
        }
        case T::Campo:
            e = report::addElement<report::TppDBText>(band, i.left, i.top, i.width, i.height);
            e->DataField = QString::fromLatin1(i.texto);
            break;
        case T::Memo:
            e = report::addElement<report::TppDBMemo>(band, i.left, i.top, i.width, i.height);
            e->DataField = QString::fromLatin1(i.texto);
            // Only the OBS and BANK_INSTRUCTIONS memos may grow with their text. The importer and
            // consignee memos keep a fixed height of 43.4 mm, ending at 77.0, just above the line
            // drawn at 78.3.
            e->Stretch = i.cresce;
            break;
        // The query repeats the advance and the balance on every item row, so adding them would
        // count them once per item. With items of 1000 and 500 and an advance of 300, both rows
        // carry a balance of 1200: the maximum prints 1200, while a sum would print 2400. WEIGHT
        // and AMOUNT differ per row and are summed.
        case T::Soma:
        case T::Maior:
            e = report::addElement<report::TppDBCalc>(band, i.left, i.top, i.width, i.height);
            e->DataField = QString::fromLatin1(i.texto);
            e->Calc = i.tipo == T::Soma ? report::CalcKind::Sum : report::CalcKind::Max;
            // Ties the running value to the group, so a total covers the rows of that group only.
            e->ResetGroup = grupo;
            break;
        case T::Linha:
            e = report::addElement<report::TppLine>(band, i.left, i.top, i.width, i.height);
            break;
        case T::Caixa:
            e = report::addElement<report::TppShape>(band, i.left, i.top, i.width, i.height);
            e->Shape = report::ShapeKind::Rectangle;
            break;
        case T::Vertical:
            e = report::addElement<report::TppShape>(band, i.left, i.top, i.width, i.height);
            // A column separator is the left edge of a shape only 0.1 mm wide. The header, detail
            // and footer rows repeat the same three positions, 108.4, 138.4 and 169.1, so the
            // separate pieces line up as continuous rules.
            e->Shape = report::ShapeKind::LeftLine;
            break;
        case T::Imagem:
            ppImage3 = report::addElement<report::TppImage>(band, i.left, i.top, i.width, i.height);
            // The picture is fitted to the 42.1 by 16.7 mm box of its layout row instead of being
            // drawn at its own size.
            ppImage3->StretchPicture = true;
            e = ppImage3;
            break;
        }
        // Shared properties are set after the switch, through e. Each Tipo needs a case that
        // assigns e, since a new value without one would arrive here with a null pointer.
        e->Name = QString::fromLatin1(i.nome);
        e->Font = estilo(i);
        e->Alignment = alinhamento(i.alinha);
        if (i.formatoNumero)
            e->DisplayFormat = QString::fromLatin1(kNumberFormat);
    }
    // The hook runs for the preview, the printer and the PDF alike, so the logo and the currency
    // captions are handled in one place.
    ppReport1->BeforePrint = [this](report::Report &, bool &) { ppReport1BeforePrint(ppReport1); };

    // --- the screen ---
    // Field rows set their own spacing: the client area's is none.
    auto *linhaEmpresa = new QHBoxLayout;
    linhaEmpresa->setContentsMargins(8, 8, 8, 0);
    linhaEmpresa->setSpacing(8);
    linhaEmpresa->addWidget(new QLabel(QStringLiteral("Empresa"), this));
    DBLookupComboBox1 = new ui::TDBLookupComboBox(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    // KeyField and ListField name columns of Q_Empresa: the combo shows the formatted name, while
    // KeyValue gives the company code that the queries bind.
    DBLookupComboBox1->KeyField = QStringLiteral("CODIGO_EMPRESA");
    DBLookupComboBox1->ListField = QStringLiteral("RAZAO_SOCIAL");
    DBLookupComboBox1->setListSource(DS_Empresa);
    DBLookupComboBox1->setMinimumWidth(360);
    linhaEmpresa->addWidget(DBLookupComboBox1, 1);
    clientLayout()->addLayout(linhaEmpresa);

    auto *linhaProforma = new QHBoxLayout;
    linhaProforma->setContentsMargins(8, 6, 8, 6);
    linhaProforma->setSpacing(8);
    linhaProforma->addWidget(new QLabel(QStringLiteral("Proforma/Invoice"), this));
    edtProforma = new QLineEdit(this);
    edtProforma->setObjectName(QStringLiteral("edtProforma"));
    // Key presses in the edit box pass through FilterEvent first, which is how F3 opens the search
    // from there.
    edtProforma->installEventFilter(this);
    b_proforma = new ui::SpeedButton(this);
    b_proforma->setObjectName(QStringLiteral("b_proforma"));
    b_proforma->setText(QStringLiteral("..."));
    linhaProforma->addWidget(edtProforma);
    linhaProforma->addWidget(b_proforma);
    linhaProforma->addStretch(1);
    clientLayout()->addLayout(linhaProforma);

    cxRadioGroup1 = new QGroupBox(QStringLiteral("Descrição do Cabeçalho"), this);
    cxRadioGroup1->setObjectName(QStringLiteral("cxRadioGroup1"));
    auto *radios = new QHBoxLayout(cxRadioGroup1);
    rbProformaInvoice = new QRadioButton(QStringLiteral("Proforma Invoice"), cxRadioGroup1);
    rbSalesConfirmation = new QRadioButton(QStringLiteral("Sales Confirmation"), cxRadioGroup1);
    // The invoice is the default, matching index 0 of ItemIndex. Both buttons share the group box
    // as parent, so checking one clears the other.
    rbProformaInvoice->setChecked(true);
    radios->addWidget(rbProformaInvoice);
    radios->addWidget(rbSalesConfirmation);
    clientLayout()->addWidget(cxRadioGroup1);
    clientLayout()->addStretch(1);

    // The same handler serves this button and the F3 key, so both ways of searching behave alike.
    b_proforma->OnClick = [this](QObject *s) { b_proformaClick(s); };
    // One handler previews and prints; the base keeps both bound at creation.
    B_Imprime->OnClick = [this](QObject *s) { B_VisualizaClick(s); };
}

TF_RProforma::~TF_RProforma() = default;

// Presents the two radio buttons as a single index: 0 for the invoice, 1 for the sales
// confirmation.
int TF_RProforma::ItemIndex() const { return rbSalesConfirmation->isChecked() ? 1 : 0; }

// Any index other than 1 selects the invoice, so an out-of-range value still leaves one button
// checked.
void TF_RProforma::setItemIndex(int index)
{
    (index == 1 ? rbSalesConfirmation : rbProformaInvoice)->setChecked(true);
}

// Passes key presses of the edit box to edtProformaKeyDown, which takes the key by reference and
// sets it to 0 to say it was used. Returning true then stops the event; everything else goes on to
// the base form.
bool TF_RProforma::FilterEvent(QObject *watched, QEvent *event)
{
    if (watched == edtProforma && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        int key = k->key();
        edtProformaKeyDown(edtProforma, key, k->modifiers());
        if (key == 0)
            return true;
    }
    return frame::TF_Print_Form5::FilterEvent(watched, event);
}

void TF_RProforma::FormShow(QObject *Sender)
{
    // The base form prepares itself first. The company list is then reopened and reread before the
    // key is set, so that the chosen company is looked up in current rows.
    frame::TF_Print_Form5::FormShow(Sender);
    Q_Empresa->Close();
    Q_Empresa->Open();
    DBLookupComboBox1->refreshList();
    // The connection's company wins over one the caller chose before showing.
    DBLookupComboBox1->setKeyValue(frame::EmpresaAtual());
}

void TF_RProforma::edtProformaKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_F3) {
        // F3 opens the proforma search. Zeroing Key tells FilterEvent to swallow the key press, so
        // the edit box does not receive it as well.
        b_proformaClick(Sender);
        Key = 0;
    }
}

// Lets the user pick a proforma number of the selected company and copies it to the edit box. Only
// the number is kept; B_VisualizaClick turns it into an id later.
void TF_RProforma::b_proformaClick(QObject *)
{
    edtProforma->setFocus();
    const db::Variant empresa = DBLookupComboBox1->KeyValue();
    // The code is joined to the SQL text rather than bound, so it has to be a plain whole number:
    // textoId turns 12.0 into 12. With no company selected the search runs for company 0.
    const QString codigo = empresa.isNull() || empresa.isEmpty() ? QStringLiteral("0") : textoId(empresa.toDouble());
    // The search form is a shared global, created on first use and kept for later searches.
    if (!frame::F_PesquisaGlobal5)
        ui::Application::instance().CreateForm(frame::F_PesquisaGlobal5);
    const db::Variant numero = frame::F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT /*PRG# 8566*/pf.numero_proforma \"Nº. Proforma\", pf.data_emissao \"Data Emissão\" "
                       "FROM vexor_ven.proforma pf WHERE pf.codigo_empresa = ") +
            codigo,
        1, 1, 1, frame::pgWordSearch, QString());
    // A search that returns nothing leaves the number already typed in place.
    if (!numero.isNull() && !numero.isEmpty() && !numero.toString().isEmpty())
        edtProforma->setText(numero.toString());
}

// Loads the item rows for one proforma; the preview, the printer and the PDF path all come through
// here. The join to the items is an inner one, so a proforma without items gives no rows, and
// neither does an id that belongs to another company.
void TF_RProforma::abreProforma(double codigoEmpresa, double idProforma)
{
    // The query is closed before its parameters change, so that Open runs it again with the new
    // values instead of keeping the previous proforma's rows.
    Q_Proforma->Close();
    Q_Proforma->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->setAsFloat(codigoEmpresa);
    Q_Proforma->ParamByName(QStringLiteral("ID_PROFORMA"))->setAsFloat(idProforma);
    Q_Proforma->Open();
}

// Turns the typed number into an id, loads the rows and then chooses the output by the button that
// called it. Both buttons are bound here, so a change affects the preview and the printout
// together.
void TF_RProforma::B_VisualizaClick(QObject *Sender)
{
    const db::Variant empresa = DBLookupComboBox1->KeyValue();
    // The number is looked up over every company; another company's proforma prints empty.
    const db::Variant id = frame::BuscaValor(QStringLiteral("vexor_ven.proforma"), QStringLiteral("id_proforma"),
                                             QStringLiteral("numero_proforma"), QString(), edtProforma->text());
    // Without a selected company 0 is bound, which returns rows only if a company with that code
    // exists.
    abreProforma(empresa.isNull() || empresa.isEmpty() ? 0 : empresa.toDouble(), id.toDouble());
    // The label belongs to the report and keeps its state between runs, so it is set every time,
    // not only when the sales confirmation is chosen.
    pplblSales->Visible = ItemIndex() == 1;
    // Printing returns here, so the preview below opens only for other senders.
    if (Sender == B_Imprime) {
        ppReport1->DeviceType = QStringLiteral("Printer");
        ppReport1->Print();
        return;
    }
    ppReport1->DeviceType = QStringLiteral("Screen");
    Preview(Sender, ppReport1);
}

void TF_RProforma::ppReport1BeforePrint(QObject *)
{
    // The report may run several times in the life of the form, but the logo is requested once.
    // The tag is set before the attempt, so a failed load is not tried again for this form.
    if (ppImage3->Tag == 0) {
        ppImage3->Tag = 1;
        try {
            if (const std::optional<QImage> logo = frame::LogotipoEmpresa())
                ppImage3->Picture = *logo;
        } catch (const std::exception &) {
            // Without its logo the proforma still prints.
        }
    }
    // Stays empty when the query is closed or has no rows, and the headings then print without a
    // currency. The first row is enough, because all rows belong to the same proforma and share
    // its currency.
    QString moeda;
    if (Q_Proforma->Active() && !Q_Proforma->IsEmpty())
        moeda = Q_Proforma->FieldByName(QStringLiteral("descricao_codigo_moeda"))->AsString();
    // The caption is rebuilt from its fixed text on each run, so repeated prints do not pile up
    // codes. The query already adds the parentheses: a currency code of 2 gives "UNIT PRICE (2)".
    ppLblUnitPrice->Caption = QStringLiteral("UNIT PRICE ") + moeda;
    ppLblAmount->Caption = QStringLiteral("AMOUNT ") + moeda;
}

// The name depends only on the document type and the id, so the same request gives the same name
// each time. For id 1234 the invoice becomes ProformaInvoice_Produto1234.pdf. Any type other than
// the first two gets the WEB prefix, which keeps that file apart from the ordinary sales
// confirmation.
QString TF_RProforma::nomeArquivo(TLayoutType tipoLayout, double idProforma)
{
    const char *prefixo = tipoLayout == ltProformaInvoice       ? "ProformaInvoice_Produto"
                          : tipoLayout == ltSalesConfirmation ? "SalesConfirmation_Produto"
                                                              : "SalesConfirmation_ProdutoWEB";
    return QString::fromLatin1(prefixo) + textoId(idProforma) + QStringLiteral(".pdf");
}

// Returns the folder for the PDFs, creating it when needed, or throws; it never returns an empty
// path. The base folder is chosen first, then a subfolder named after the user id is created and
// checked.
QString TF_RProforma::obterPastaTemporaria(const char *pastaDoSistema)
{
    // The user's temporary folder when TMPDIR names one, else the system's;
    // never a relative path, which would put the PDFs into whatever folder
    // the host happens to run in.
    const auto utilizavel = [](const QByteArray &p) {
        // A candidate must be an absolute path to an existing directory in which this process may
        // create entries, which takes both write and search permission. stat follows links, so a
        // base folder reached through a link is accepted.
        struct stat st {};
        return p.startsWith('/') && ::stat(p.constData(), &st) == 0 && S_ISDIR(st.st_mode)
               && ::access(p.constData(), W_OK | X_OK) == 0;
    };
    const QByteArray tmpdir = qgetenv("TMPDIR");
    QByteArray base;
    // The order gives TMPDIR priority. An unset variable yields an empty array, which fails the
    // leading slash test, so the system folder is tried next.
    for (const QByteArray &candidata : {tmpdir, QByteArray(pastaDoSistema)}) {
        if (utilizavel(candidata)) {
            base = candidata;
            break;
        }
    }
    if (base.isEmpty())
        throw db::Error(QStringLiteral("Nenhuma pasta temporária utilizável para os PDFs da proforma "
                                       "(TMPDIR \"%1\", pasta do sistema \"%2\")")
                            .arg(QFile::decodeName(tmpdir), QFile::decodeName(pastaDoSistema)));
    // A folder of the user's own, so no other account can read the PDFs or
    // put a file or link in their place.
    const QString pasta = QDir(QFile::decodeName(base)).filePath(QStringLiteral("vexor-proforma-%1").arg(::getuid()));
    // The system calls below need the path in the file system's own encoding, while the messages
    // keep the readable QString.
    const QByteArray nativo = QFile::encodeName(pasta);
    // An existing folder is not an error, since it remains from earlier runs. mkdir leaves the
    // mode and owner of such a folder as they are, which is why the check below applies to both
    // cases.
    if (::mkdir(nativo.constData(), 0700) != 0 && errno != EEXIST)
        throw db::Error(QStringLiteral("Não foi possível criar a pasta temporária \"%1\": %2")
                            .arg(pasta, QString::fromLocal8Bit(std::strerror(errno))));
    // lstat looks at the entry itself, so a link to a directory fails the directory test. The
    // owner must be the current user, and no permission bit may be set for group or others: 0700 &
    // 077 is 0 and passes, while 0750 & 077 is 050 and is refused.
    struct stat st {};
    if (::lstat(nativo.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()
        || (st.st_mode & 077) != 0)
        throw db::Error(QStringLiteral("A pasta temporária \"%1\" não é uma pasta privada do usuário").arg(pasta));
    // The trailing slash is part of the result, because gerarPDF appends the file name directly.
    return pasta + QLatin1Char('/');
}

// Writes one document to disk without user interaction and returns its full path. The file is left
// in place for the caller, which reads it afterwards. One form can produce several documents in
// turn, since the rows, title, device and file name are all set again on each call.
QString TF_RProforma::gerarPDF(TLayoutType tipoLayout, double idProforma, double codigoEmpresa)
{
    abreProforma(codigoEmpresa, idProforma);
    // Both sales confirmation types show the title; only the invoice hides it.
    pplblSales->Visible = tipoLayout != ltProformaInvoice;
    ppReport1->AllowPrintToFile = true;
    // Without this a print dialog could appear and wait for an answer during an unattended save.
    ppReport1->ShowPrintDialog = false;
    ppReport1->DeviceType = QStringLiteral("PDF");
    // The folder check runs before printing, so an unusable temporary folder ends the call by
    // exception before any PDF is started.
    ppReport1->TextFileName = obterPastaTemporaria() + nomeArquivo(tipoLayout, idProforma);
    ppReport1->Print();
    return ppReport1->TextFileName;
}

// Shows the print dialog for a given company and proforma number, and returns once the user closes
// it.
void imprimirProforma(QWidget *owner, const db::Variant &codigoEmpresa, const QString &numeroProforma)
{
    F_RProforma = ui::Create<TF_RProforma>(owner);
    // The destructor frees the form and clears the global on every way out, including an exception
    // while the list is opened or the dialog is shown.
    struct Release {
        ~Release() { ui::FreeAndNil(F_RProforma); }
    } release;
    F_RProforma->Q_Empresa->Close();
    F_RProforma->Q_Empresa->Open();
    // The combo needs its rows before it is given a key, so the list is opened and reread first,
    // in the same order as in FormShow.
    F_RProforma->DBLookupComboBox1->refreshList();
    F_RProforma->DBLookupComboBox1->setKeyValue(codigoEmpresa);
    F_RProforma->edtProforma->setText(numeroProforma);
    F_RProforma->ShowModal();
}

// Generates the PDFs the two flags ask for and stores them in the proforma's row. The files are
// produced first and the row is written last, so a failure while printing or reading leaves the
// row as it was.
void gravaPDFProforma(QWidget *owner, bool vUtilizaAprovacaoWorkflow, bool vUtilizaProcessoAceiteWEB, double idProforma,
                      double codigoEmpresa)
{
    // An empty path means the document was not requested; the checks and the binding below depend
    // on that.
    QString invoice, confirmacao;
    {
        // The form lives only in this block and is released through ui::Free, also on an
        // exception. Its query and report are gone before the UPDATE starts, while the PDF files
        // stay on disk to be read.
        std::unique_ptr<TF_RProforma, void (*)(TF_RProforma *)> relatorio(ui::Create<TF_RProforma>(owner),
                                                                         [](TF_RProforma *f) { ui::Free(f); });
        if (vUtilizaAprovacaoWorkflow)
            invoice = relatorio->gerarPDF(ltProformaInvoice, idProforma, codigoEmpresa);
        if (vUtilizaProcessoAceiteWEB)
            confirmacao = relatorio->gerarPDF(ltSalesConfirmationWEB, idProforma, codigoEmpresa);
    }
    // With both flags off nothing was generated, and returning here leaves both attachment columns
    // untouched.
    if (invoice.isEmpty() && confirmacao.isEmpty())
        return;

    db::Query q;
    q.setDatabaseName(kDatabase);
    q.SQL.Add(QStringLiteral("UPDATE VEXOR_VEN.PROFORMA "));
    // One statement always sets both columns. If only the invoice was generated, ANEXO receives
    // its bytes and ANEXO_SALES_CONFIRMATION becomes null, replacing whatever it held.
    q.SQL.Add(QStringLiteral("   SET ANEXO = :ANEXO, "));
    q.SQL.Add(QStringLiteral("       ANEXO_SALES_CONFIRMATION = :ANEXO_SALES_CONFIRMATION"));
    q.SQL.Add(QStringLiteral(" WHERE ID_PROFORMA = :ID_PROFORMA"));
    const auto blob = [&q](const char *nome, const QString &arquivo) {
        db::Param *p = q.ParamByName(QString::fromLatin1(nome));
        // The type is declared before the value because the null branch carries no data from which
        // a blob type could be inferred.
        p->setDataType(db::ftBlob);
        if (arquivo.isEmpty())
            p->setValue(db::Variant::null());
        else
            p->setAsBlob(lerArquivo(arquivo));
    };
    blob("ANEXO", invoice);
    blob("ANEXO_SALES_CONFIRMATION", confirmacao);
    q.ParamByName(QStringLiteral("ID_PROFORMA"))->setAsFloat(idProforma);
    // Both files have been read into parameters by now, so the two attachments are written
    // together. This function issues no commit of its own.
    q.ExecSQL();
}

} // namespace vexor::proforma
