/*
 * Turns rows the user edits in a control grid into SQL conditions and swaps them into a query
 * passed in by the caller. Filtro drives the work: it keeps the query's parameters and SQL lines,
 * runs the modal dialog, has criterionEntry translate each row of Q_Criterio, and hands the
 * entries to rebuildWhere. The result is tried on QryTeste before the caller's query is written.
 * ParametersValues is filled by Filtro and read by giveParameters for both queries, so neither may
 * be opened this way outside a Filtro run. While the dialog is up, the event handlers keep the two
 * value columns in step with the chosen operator.
 */
#include "frame/screens/TF_FiltroGlobal2.h"

#include "frame/screens/StatementBlocks.h"
#include "frame/screens/TF_Single_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/OriginalClass.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/SysUtils.h"
#include "platform/ui/TDBComboBox.h"
#include "platform/ui/TDBCtrlGrid.h"
#include "platform/ui/TDBEdit.h"
#include "platform/ui/TDBNavigator.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <string_view>

namespace vexor::frame {

namespace {

// One operator the user can pick and its SQL form. The wildcards in before and after join the
// value ahead of quoting, so they end up inside the apostrophes: INICIADO with AB gives LIKE
// 'AB%'.
struct OperatorWord {
    std::string_view word;
    std::string_view sql;
    std::string_view before, after; // added around VALOR1 before it is written
};
// criterionEntry treats NULO, DENTRO and ENTRE by name, as they take no value, a list and two
// values; a new word with another shape needs its own branch there. The order here is free, since
// criterionOperators sorts the words.
constexpr OperatorWord kOperators[] = {
    {"IGUAL",       "=",       "",  ""},
    {"DIFERENTE",   "<>",      "",  ""},
    {"MAIOR",       ">",       "",  ""},
    {"MAIOR IGUAL", ">=",      "",  ""},
    {"MENOR",       "<",       "",  ""},
    {"MENOR IGUAL", "<=",      "",  ""},
    {"INICIADO",    "LIKE",    "",  "%"},
    {"FINALIZADO",  "LIKE",    "%", ""},
    {"CONTENDO",    "LIKE",    "%", "%"},
    {"ENTRE",       "BETWEEN", "",  ""},
    {"NULO",        "IS NULL", "",  ""},
    {"DENTRO",      "IN",      "",  ""},
};

// Name and width of one text column of Q_Criterio. The widths bound what a row can hold: 15 is
// enough for the longest operator words, which have 11 characters, and 40 agrees with the maximum
// length set on both value edits.
struct CriterionColumn {
    const char *name;
    int width;
};
constexpr CriterionColumn kCriterionColumns[] = {
    {"CONECTOR", 2}, {"CAMPO", 30}, {"OPERADOR", 15}, {"VALOR1", 40}, {"VALOR2", 40},
};

// Takes the length from the view, because a string_view need not end in a null character.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

const QString kErroCriterio = QStringLiteral("Erro no Critério de Seleção!");

// The select of an empty criteria set: five blank-padded texts of the
// columns' widths, no row.
QString criteriaSelect()
{
    QStringList columns;
    // The first arg fills the width and the second the alias, so the first column becomes RPAD('
    // ', 2) CONECTOR.
    for (const auto &c : kCriterionColumns)
        columns << QStringLiteral("RPAD(' ', %1) %2").arg(c.width).arg(QLatin1String(c.name));
    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM DUAL WHERE 1 = 0");
}

// Blanks only: what the user typed keeps its other characters.
QString allTrim(const QString &s)
{
    // The text kept is the half-open range from b to e. On a text of blanks only, b reaches e and
    // the result is empty; blanks between words stay, which "MAIOR IGUAL" depends on.
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == QLatin1Char(' '))
        ++b;
    while (e > b && s[e - 1] == QLatin1Char(' '))
        --e;
    return s.mid(b, e - b);
}

// The pattern is anchored at both ends, so the whole text must be a number with a point as its
// decimal sign: -10.5 passes, while 10,5 and .5 and an empty text do not.
const QRegularExpression &decimalNumber()
{
    static const QRegularExpression re(
        QRegularExpression::anchoredPattern(QStringLiteral("-?[0-9]+(\\.[0-9]+)?")));
    return re;
}

// Items separated by commas, each a decimal number or a quoted text with its
// apostrophes doubled; blanks around the items allowed.
bool isLiteralList(const QString &text)
{
    // Group 4 is what ended the item, a comma or the end of the text. Two apostrophes in a row
    // count as one character of the quoted text, so a comma between apostrophes does not split the
    // item.
    static const QRegularExpression item(
        QStringLiteral("^ *(-?[0-9]+(\\.[0-9]+)?|'([^']|'')*') *(,|$)"));
    qsizetype pos = 0;
    while (pos < text.size()) {
        // Each match starts at the slice's first character and moves pos past the item and its
        // comma. For 1,'a''b' the first match takes "1," and leaves pos at 2, and the second takes
        // the rest. In "1 2" no comma follows the 1, so the list is refused.
        const auto m = item.match(QStringView(text).mid(pos));
        if (!m.hasMatch() || m.capturedLength() == 0)
            return false;
        pos += m.capturedLength();
        if (m.captured(4) == QLatin1String(",") && pos == text.size())
            return false; // a trailing comma leaves an empty item
    }
    // An empty text never enters the loop and is refused here, because IN needs at least one item.
    return !text.isEmpty();
}

// Carries a refusal from literalFor up to criterionEntry, which turns it into a false result. It
// is a type of its own so that the Abort thrown for a bad date is not caught with it and leaves
// Filtro.
class ValueRefused {};

// A value written by the kind of the field it is compared with.
QString literalFor(const db::Field &field, const QString &text)
{
    if (field.InheritsFrom(QStringLiteral("TStringField"))) {
        QString quoted = text;
        // Doubling must come before the outer apostrophes are added, or those would be doubled
        // too. D'Avila becomes 'D''Avila', and an empty text becomes ''.
        quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + quoted + QLatin1Char('\'');
    }
    if (field.InheritsFrom(QStringLiteral("TDateTimeField"))) {
        ui::TDateTime date = 0;
        if (!ui::TryStrToDate(text, date)) {
            ui::MessageDlg(QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA"), ui::mtError, ui::mbOK);
            throw vexor::Abort();
        }
        // The literal is written from the parsed date and not from the typed text, so only a
        // formatted date reaches the statement.
        return QStringLiteral("TO_DATE('") + ui::FormatDateTime(QStringLiteral("dd/mm/yyyy"), date) +
               QStringLiteral("', 'DD-MM-YYYY')");
    }
    // Fields of every other kind land here, with any wildcards already attached: CONTENDO on a
    // numeric column turns 12 into %12%, which is no number and is refused.
    if (!decimalNumber().match(text).hasMatch())
        throw ValueRefused();
    return text;
}

} // namespace

QStringList criterionOperators()
{
    QStringList words;
    for (const auto &o : kOperators)
        words << qs(o.word);
    words.sort();
    return words;
}

// Builds the controls, then the datasets, and connects the events last, so none of these handlers
// can run while a member it uses is still unset. Q_Criterio is left closed; the caller or Filtro
// opens it.
TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget *owner)
    : ui::Form(owner)
{
    ui::declareOriginalClass(this, "TF_FiltroGlobal2", "TForm");
    setObjectName(QStringLiteral("F_FiltroGlobal2"));
    setCaption(QStringLiteral("Filtro"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(ui::legacyFont(QStringLiteral("MS Sans Serif"), 8));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    Panel_ToolBar = new ui::TPanel(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    Panel_ToolBar->setColor(Qt::white);
    Panel_ToolBar->setFixedHeight(37);
    auto *band = new QVBoxLayout(Panel_ToolBar);
    band->setContentsMargins(0, 4, 0, 0);
    band->setSpacing(0);
    ToolBar1 = new ui::TToolBar(Panel_ToolBar);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    B_OK = makeToolButton(ToolBar1, QStringLiteral("B_OK"), QStringLiteral("&OK"), {});
    B_Cancela = makeToolButton(ToolBar1, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), {});
    ToolBar1->addControl(B_OK);
    ToolBar1->addControl(B_Cancela);
    band->addWidget(ToolBar1);
    Bevel_Panel = new ui::TBevel(Panel_ToolBar);
    Bevel_Panel->setFixedHeight(3);
    band->addWidget(Bevel_Panel);
    outer->addWidget(Panel_ToolBar);

    // Header: the labels over the grid's columns and the navigator.
    Panel1 = new ui::TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // The labels stand over the panel's columns.
    Panel1->setFixedHeight(56);
    Label1 = new QLabel(QStringLiteral("Critério de Seleção"), Panel1);
    Label2 = new QLabel(QStringLiteral("Campo"), Panel1);
    Label3 = new QLabel(QStringLiteral("Operador"), Panel1);
    Label4 = new QLabel(QStringLiteral("Valor"), Panel1);
    DBNavigator1 = new ui::TDBNavigator(Panel1);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setVisibleButtons(ui::navButton(ui::nbInsert) | ui::navButton(ui::nbDelete));
    DBNavigator1->ConfirmDelete = false;
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->move(6, 8);
    Label2->move(58, 36);
    Label3->move(232, 36);
    Label4->move(356, 36);
    DBNavigator1->setGeometry(650, 6, 48, 22);
    outer->addWidget(Panel1);

    // One panel per criterion, eight on view.
    DBCtrlGrid1 = new ui::TDBCtrlGrid(this);
    DBCtrlGrid1->setObjectName(QStringLiteral("DBCtrlGrid1"));
    DBCtrlGrid1->setRowCount(8);
    DBCtrlGrid1->setPanelHeight(28);
    QWidget *panel = DBCtrlGrid1->Panel();
    DBComboBox3 = new ui::TDBComboBox(panel);
    DBComboBox3->setObjectName(QStringLiteral("DBComboBox3"));
    DBComboBox3->setGeometry(4, 3, 48, 22);
    DBComboBox1 = new ui::TDBComboBox(panel);
    DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
    DBComboBox1->setGeometry(56, 3, 170, 22);
    DBComboBox2 = new ui::TDBComboBox(panel);
    DBComboBox2->setObjectName(QStringLiteral("DBComboBox2"));
    DBComboBox2->setGeometry(230, 3, 120, 22);
    DBEdit1 = new ui::TDBEdit(panel);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setGeometry(354, 3, 170, 22);
    DBEdit2 = new ui::TDBEdit(panel);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBEdit2->setGeometry(528, 3, 170, 22);
    // criterionEntry looks only for OU and reads any other connector as AND.
    DBComboBox3->setItems({QStringLiteral("E"), QStringLiteral("OU")});
    DBComboBox2->setSorted(true);
    DBComboBox2->setItems(criterionOperators());
    DBComboBox3->setDataField(QStringLiteral("CONECTOR"));
    DBComboBox1->setDataField(QStringLiteral("CAMPO"));
    DBComboBox2->setDataField(QStringLiteral("OPERADOR"));
    DBEdit1->setDataField(QStringLiteral("VALOR1"));
    DBEdit2->setDataField(QStringLiteral("VALOR2"));
    DBEdit1->setMaxLength(40);
    DBEdit2->setMaxLength(40);
    outer->addWidget(DBCtrlGrid1, 1);

    // The criteria never reach the database: the update object only comments.
    Q_Criterio = new db::Query(this);
    Q_Criterio->setObjectName(QStringLiteral("Q_Criterio"));
    Q_Criterio->setDatabaseName(QStringLiteral("Data_Base"));
    Q_Criterio->SQL.Add(criteriaSelect());
    // With cached updates, posted rows stay in the dataset's cache, where Filtro reads them back.
    Q_Criterio->setCachedUpdates(true);
    Upd_Criterio = new db::UpdateSQL(this);
    Upd_Criterio->setObjectName(QStringLiteral("Upd_Criterio"));
    Upd_Criterio->ModifySQL.Add(QStringLiteral("/* inserido para permitir alterar */"));
    Upd_Criterio->InsertSQL.Add(QStringLiteral("/* inserido para permitir inserir */"));
    Upd_Criterio->DeleteSQL.Add(QStringLiteral("/* inserido para permitir excluir */"));
    Q_Criterio->setUpdateObject(Upd_Criterio);
    DS_Criterio = new db::DataSource(this);
    DS_Criterio->setObjectName(QStringLiteral("DS_Criterio"));
    DS_Criterio->setDataSet(Q_Criterio);
    DBNavigator1->setDataSource(DS_Criterio);
    DBCtrlGrid1->setDataSource(DS_Criterio);

    QryTeste = new db::Query(this);
    QryTeste->setObjectName(QStringLiteral("QryTeste"));
    QryTeste->setDatabaseName(QStringLiteral("Data_Base"));

    // Tool bar, header, eight panels of 28 and a margin of 4 give a height of 321; a change to the
    // row count or panel height must be repeated here.
    resize(720, 37 + 56 + 8 * 28 + 4);

    B_OK->OnClick = [this](QObject *s) { B_OK1Click(s); };
    B_Cancela->OnClick = [this](QObject *s) { B_Cancela1Click(s); };
    Q_Criterio->AfterInsert = [this](db::DataSet &ds) { Q_CriterioAfterInsert(ds); };
    DBEdit1->OnClick = [this](QObject *s) { DBEdit1Click(s); };
    DBEdit2->OnClick = [this](QObject *s) { DBEdit2Click(s); };
    DBEdit2->OnEnter = [this](QObject *s) { DBEdit2Click(s); };
    DBEdit2->installEventFilter(this); // the double click
    DBComboBox2->OnChange = [this](QObject *s) { DBComboBox2Change(s); };
}

TF_FiltroGlobal2::~TF_FiltroGlobal2() = default;

// Runs the same check as a single click on DBEdit2, then passes the event on to the base class, so
// the edit still receives the double click.
bool TF_FiltroGlobal2::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBEdit2 && event->type() == QEvent::MouseButtonDblClick)
        ui::Application::instance().Guard(DBEdit2, [&] { DBEdit2Click(DBEdit2); });
    return ui::Form::eventFilter(watched, event);
}

void TF_FiltroGlobal2::B_OK1Click(QObject *)
{
    // Focus leaves the current control before the dialog is given its result, while the row being
    // edited is still open; Filtro posts that row afterwards.
    setActiveControl(nullptr);
    setModalResult(ui::mrOk);
}

void TF_FiltroGlobal2::B_Cancela1Click(QObject *)
{
    setModalResult(ui::mrCancel);
}

// Gives a new row the values that make it a usable condition once a value is typed. CampoDefault
// is the first column of the caller's query and stays empty until Filtro sets it, so rows inserted
// before that need their CAMPO from the caller.
void TF_FiltroGlobal2::Q_CriterioAfterInsert(db::DataSet &DataSet)
{
    DataSet.FieldByName(QStringLiteral("CONECTOR"))->setAsString(QStringLiteral("E"));
    DataSet.FieldByName(QStringLiteral("OPERADOR"))->setAsString(QStringLiteral("IGUAL"));
    if (DBComboBox1->ItemIndex() < 0)
        DataSet.FieldByName(QStringLiteral("CAMPO"))->setAsString(CampoDefault);
}

// Operator of the current row without its padding, or an empty text while Q_Criterio is closed,
// which matches no operator word.
QString TF_FiltroGlobal2::operatorNow() const
{
    if (!Q_Criterio->Active())
        return {};
    return allTrim(Q_Criterio->FieldByName(QStringLiteral("OPERADOR"))->AsString());
}

// The lock is worked out anew at each click, because one edit serves whichever row is current and
// the rows can have different operators.
void TF_FiltroGlobal2::DBEdit1Click(QObject *)
{
    const bool locked = operatorNow() == QLatin1String("NULO");
    DBEdit1->setReadOnly(locked);
    DBEdit1->setCursor(locked ? Qt::ForbiddenCursor : Qt::IBeamCursor);
}

// The reverse of DBEdit1Click: the second value is locked unless the operator is ENTRE. It also
// runs on entering the edit, so moving in by keyboard sets the lock as well.
void TF_FiltroGlobal2::DBEdit2Click(QObject *)
{
    const bool open = operatorNow() == QLatin1String("ENTRE");
    DBEdit2->setReadOnly(!open);
    DBEdit2->setCursor(open ? Qt::IBeamCursor : Qt::ForbiddenCursor);
}

// Drops values the new operator cannot use: ENTRE keeps both, NULO clears both, and the others
// clear only VALOR2. The word is taken from the combo box, not from the row's field.
void TF_FiltroGlobal2::DBComboBox2Change(QObject *)
{
    const QString word = DBComboBox2->Text();
    if (word == QLatin1String("ENTRE"))
        return;
    // A row that is only being browsed must be put into edit state before its fields can be
    // cleared; one already being inserted or edited is left in its state.
    if (Q_Criterio->State() == db::dsBrowse)
        Q_Criterio->Edit();
    if (word == QLatin1String("NULO"))
        Q_Criterio->FieldByName(QStringLiteral("VALOR1"))->Clear();
    Q_Criterio->FieldByName(QStringLiteral("VALOR2"))->Clear();
}

// Assigns types and values by position, up to the shorter of the two lists: with three kept values
// and two parameters, the first two are used. The criteria are written as literals and add no
// parameters of their own.
void TF_FiltroGlobal2::giveParameters(db::Query &Query) const
{
    const int n = qMin(Query.ParamCount(), int(ParametersValues.size()));
    for (int i = 0; i < n; ++i) {
        db::Param *p = Query.Params[i];
        p->setDataType(ParametersValues[size_t(i)].first);
        p->setValue(ParametersValues[size_t(i)].second);
    }
}

// Lets the database judge the statement without fetching rows. The parameters are given after the
// last SQL line is added, so they go to the final statement. An error on opening is not passed on:
// the query is then not active, and that is the answer.
bool TF_FiltroGlobal2::TestaCriterio(db::Query &Query)
{
    // Without criteria the extra line has to start a WHERE of its own; with criteria it continues
    // the existing one.
    Query.SQL.Add(Q_Criterio->IsEmpty() ? QStringLiteral("WHERE 1 = 0") : QStringLiteral("AND 1 = 0"));
    giveParameters(Query);
    try {
        Query.Open();
    } catch (const std::exception &) {
    }
    const bool passed = Query.Active();
    Query.Close();
    return passed;
}

bool TF_FiltroGlobal2::criterionEntry(db::Query &MTable, bool first, QString &entry)
{
    const QString connector = allTrim(Q_Criterio->FieldByName(QStringLiteral("CONECTOR"))->AsString());
    const QString campo = allTrim(Q_Criterio->FieldByName(QStringLiteral("CAMPO"))->AsString());
    const QString word = allTrim(Q_Criterio->FieldByName(QStringLiteral("OPERADOR"))->AsString());
    const QString valor1 = allTrim(Q_Criterio->FieldByName(QStringLiteral("VALOR1"))->AsString());
    const QString valor2 = allTrim(Q_Criterio->FieldByName(QStringLiteral("VALOR2"))->AsString());

    const OperatorWord *op = nullptr;
    for (const auto &o : kOperators)
        if (qs(o.word) == word)
            op = &o;
    // The column must be a field of the caller's query. This check comes before the name is put
    // between quotation marks in the statement.
    db::Field *field = MTable.FindField(campo);
    if (!op || !field)
        return false;

    QString value;
    try {
        if (word == QLatin1String("NULO")) {
        } else if (word == QLatin1String("DENTRO")) {
            if (!isLiteralList(valor1))
                return false;
            value = QLatin1Char('(') + valor1 + QLatin1Char(')');
        } else if (word == QLatin1String("ENTRE")) {
            value = literalFor(*field, valor1) + QStringLiteral(" AND ") + literalFor(*field, valor2);
        } else {
            value = literalFor(*field, qs(op->before) + valor1 + qs(op->after));
        }
    } catch (const ValueRefused &) {
        return false;
    }
    const QString join = first ? QString() : connector == QLatin1String("OU") ? QStringLiteral("OR")
                                                                               : QStringLiteral("AND");
    // A first row NOME, INICIADO, AB gives "NOME" LIKE 'AB%' with no connector. A later row with
    // OU on a numeric column, ENTRE 1 and 5, gives OR, the quoted name and BETWEEN 1 AND 5.
    entry = join + QStringLiteral("  \"") + campo + QStringLiteral("\" ") + qs(op->sql) + QLatin1Char(' ') + value;
    return true;
}

void TF_FiltroGlobal2::Filtro(db::Query &MTable)
{
    // The kept parameter values go on every path.
    struct Forget {
        std::vector<std::pair<db::FieldType, db::Variant>> &values;
        ~Forget() { values.clear(); }
    } forget{ParametersValues};

    DBComboBox1->setItems(MTable.GetFieldNames());
    CampoDefault = MTable.FieldCount() > 0 ? MTable.Fields[0]->FieldName() : QString();
    ParametersValues.clear();
    for (int i = 0; i < MTable.ParamCount(); ++i)
        ParametersValues.emplace_back(MTable.Params[i]->DataType(), MTable.Params[i]->Value());
    // The SQL lines and parameter values are copied before the dialog opens; the new statement is
    // built from this copy, and the caller's query stays as it was until the test has passed.
    const QStringList working = MTable.SQL.items();

    // Opened only when closed, so criteria the caller has already filled in are kept.
    if (!Q_Criterio->Active())
        Q_Criterio->Open();
    Q_Criterio->First();
    OK = false;
    if (ShowModal() != ui::mrOk)
        return;

    // Posts a row still being edited; the loop below reads the dataset's rows and needs it among
    // them.
    Q_Criterio->CheckBrowseMode();
    Q_Criterio->First();
    QStringList criteria;
    while (!Q_Criterio->Eof()) {
        QString entry;
        // The list is empty just for the first row, which therefore gets no AND or OR in front.
        if (!criterionEntry(MTable, criteria.isEmpty(), entry)) {
            ui::MessageDlg(kErroCriterio, ui::mtError, ui::mbOK);
            return;
        }
        criteria << entry;
        Q_Criterio->Next();
    }
    Q_Criterio->First();

    const WhereRebuild rebuilt = rebuildWhere(working, criteria);
    bool passed = false;
    {
        // The inner block ends the hourglass before an error message can appear.
        ui::HourGlass hourGlass;
        QryTeste->SQL.setItems(rebuilt.statement);
        passed = TestaCriterio(*QryTeste);
    }
    if (!passed) {
        ui::MessageDlg(kErroCriterio, ui::mtError, ui::mbOK);
        return;
    }
    ui::HourGlass hourGlass;
    MTable.SQL.setItems(rebuilt.joined());
    giveParameters(MTable);
    MTable.Open();
    // Set last: if opening the caller's query throws, OK keeps the False it was given before the
    // dialog.
    OK = true;
}

} // namespace vexor::frame
