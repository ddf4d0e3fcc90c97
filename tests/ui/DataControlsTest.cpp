// Data grids and data-aware edits on an in-memory dataset.
#include "platform/db/DataSource.h"
#include "platform/db/MemoryDataset.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Form.h"
#include "platform/ui/KeyDispatch.h"
#include "platform/ui/OriginalClass.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/TDBEdit.h"
#include "tests/common/ErrorOf.h"
#include "platform/ui/TDBFieldControls.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TcxGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

using vexor::test::errorOf;

namespace vexor::ui {
namespace {

using db::ftFloat;
using db::ftString;

// Members are destroyed in reverse order of declaration: the form with its controls first, then
// the source, then the dataset. Controls thus let go of a source that still exists, and the source
// of a dataset that still exists. Keep that order when adding members.
class DataControls : public ::testing::Test {
protected:
    // Builds rows numbered from 1, so row 2 holds "R2", 2 and "NOME 2". The dataset is left closed
    // but connected, and a test chooses whether its controls are bound before or after Open.
    void fill(int rows)
    {
        data.FieldDefs = {{QStringLiteral("ROWID"), ftString, 18},
                          {QStringLiteral("CODIGO"), ftFloat, 0},
                          {QStringLiteral("NOME"), ftString, 40}};
        data.CreateDataSet();
        for (int i = 1; i <= rows; ++i) {
            data.Append();
            data.FieldByName(QStringLiteral("ROWID"))->setAsString(QStringLiteral("R%1").arg(i));
            data.FieldByName(QStringLiteral("CODIGO"))->setAsFloat(i);
            data.FieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("NOME %1").arg(i));
            data.Post();
        }
        // Closing keeps the rows; the next Open starts again at the first one.
        data.Close();
        source.setDataSet(&data);
    }
    // The assertion inside leaves this helper and not the calling test, since it returns from the
    // function it stands in.
    void show(QWidget *w)
    {
        form.resize(400, 240);
        // The control takes the upper 200 of the form's 240 pixels. Tests place a second widget in
        // the strip below, to have somewhere to move the focus.
        w->setGeometry(0, 0, 400, 200);
        form.Show();
        // Keyboard focus and its enter and exit events need an active window, so the tests that
        // type depend on this step.
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        QApplication::processEvents(); // the view fetches the rows it shows
    }

    ScriptedDialogs dialogs;
    db::MemoryDataset data;
    db::DataSource source;
    Form form;
};

TEST_F(DataControls, GridReadsOnlyWhatItShowsAndFollowsTheCursorBothWays)
{
    // Far more rows than a view 200 pixels high can show, so a fetched count below 1000 proves
    // that the grid reads on demand.
    fill(5000);
    auto *grid = new TDBGrid(&form);
    grid->setDataSource(&source);
    data.Open();
    show(grid);
    QApplication::processEvents();
    EXPECT_EQ(originalClassName(grid), QStringLiteral("TDBGrid"));
    EXPECT_GT(grid->model()->rowCount(), 3);
    EXPECT_LT(data.fetchedRecordCount(), 1000);

    // Model rows count from 0 and RecNo from 1, so row 3 is record 4. In the other direction, Next
    // goes to record 5 and the grid follows to row 4, keeping its column.
    grid->setCurrentIndex(grid->model()->index(3, 1));
    EXPECT_EQ(data.RecNo(), 4);
    data.Next();
    EXPECT_EQ(grid->currentIndex().row(), 4);
    EXPECT_EQ(grid->SelectedIndex(), 1);
    data.Last(); // reads everything: the grid takes the rows and follows
    EXPECT_EQ(grid->model()->rowCount(), 5000);
    EXPECT_EQ(grid->currentIndex().row(), 4999);
}

TEST_F(DataControls, RowsReadBehindTheGridsBackShowWhenItScrollsToThem)
{
    // As when the connection finishes a cursor before its next statement.
    fill(500);
    auto *grid = new TDBGrid(&form);
    grid->setDataSource(&source);
    data.Open();
    show(grid);
    const int shown = grid->model()->rowCount();
    ASSERT_LT(shown, 500);
    // Asking for the count makes the dataset read the remaining rows without passing them to the
    // grid, whose own row count is checked again on the next line.
    EXPECT_EQ(data.RecordCount(), 500);
    ASSERT_EQ(grid->model()->rowCount(), shown) << "the grid was told";
    // Scrolling to the end makes the model take up more rows, and one pass need not bring them
    // all. The limit of 20 turns a grid that stops growing into a failed test instead of an
    // endless loop.
    for (int i = 0; i < 20 && grid->model()->rowCount() < 500; ++i) {
        grid->scrollToBottom();
        QApplication::processEvents();
    }
    EXPECT_EQ(grid->model()->rowCount(), 500);
}

TEST_F(DataControls, HiddenColumnsNeverCountAndEnterWraps)
{
    fill(3);
    auto *grid = new TDBGrid(&form);
    grid->setDataSource(&source);
    data.Open();
    ASSERT_EQ(grid->Columns.Count(), 3); // default columns, one per field
    // Columns[] counts hidden columns too, while SelectedIndex, FieldCount and the model count the
    // visible ones. With ROWID hidden, index 0 means CODIGO and index 1 means NOME.
    grid->Columns[0]->setVisible(false);
    show(grid);
    EXPECT_EQ(grid->FieldCount(), 2);
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("CODIGO"));
    grid->setFocus();
    // Index 1 is the last visible column, so the next step to the right has to wrap to 0.
    grid->setSelectedIndex(1);
    QChar enter(13);
    // Moves the grid's selection but leaves the character as it was; a rule that swallowed the key
    // would have changed it.
    applyEnterRule(form, enter, true);
    EXPECT_EQ(enter, QChar(13)); // the grid still gets the key
    EXPECT_EQ(grid->SelectedIndex(), 0);
    EXPECT_EQ(grid->SelectedField()->FieldName(), QStringLiteral("CODIGO"));
    // reopening keeps a field hidden by the dataset hidden too
    data.Close();
    data.Open();
    data.FieldByName(QStringLiteral("ROWID"))->Visible = false;
    // Makes the grid work out its columns again after the field's flag changed. Three fields less
    // ROWID give 2.
    grid->LayoutChanged();
    EXPECT_EQ(grid->FieldCount(), 2);
}

TEST_F(DataControls, TitleClickAndDoubleClickEvents)
{
    fill(3);
    auto *grid = new TDBGrid(&form);
    grid->setDataSource(&source);
    data.Open();
    show(grid);
    QStringList seen;
    grid->OnTitleClick = [&](TColumn *c) { seen << c->FieldName(); };
    grid->OnDblClick = [&](QObject *) { seen << QStringLiteral("dbl"); };
    // Emits the header's own signal, as a click on the third title would; section 2 is NOME.
    grid->horizontalHeader()->sectionClicked(2);
    // Looks the column up by field name without regard to case, so "codigo" finds CODIGO, and
    // returns true when there is such a column.
    EXPECT_TRUE(grid->clickTitle(QStringLiteral("codigo")));
    // visualRect answers in viewport coordinates, so the double click must be sent to the viewport
    // and not to the grid. The cell lies in model row 1, which makes record 2 current.
    const QRect cell = grid->visualRect(grid->model()->index(1, 1));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(seen, QStringList({QStringLiteral("NOME"), QStringLiteral("CODIGO"), QStringLiteral("dbl")}));
    EXPECT_EQ(data.RecNo(), 2);
}

TEST_F(DataControls, EditWritesItsPendingTextBeforePostAndOnExit)
{
    fill(2);
    auto *edit = new TDBEdit(&form);
    edit->setDataSource(&source);
    edit->setDataField(QStringLiteral("NOME"));
    auto *other = new QLineEdit(&form);
    other->move(0, 210);
    QStringList seen;
    edit->OnEnter = [&](QObject *) { seen << QStringLiteral("enter"); };
    edit->OnExit = [&](QObject *) { seen << QStringLiteral("exit"); };
    data.Open();
    show(edit);
    EXPECT_EQ(edit->text(), QStringLiteral("NOME 1"));
    edit->setFocus();
    // With the whole text selected, the first key replaces "NOME 1" instead of adding to it.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("MUDADO"));
    // Typing alone puts the dataset into edit state; the field takes the text later, at the post
    // or when the focus leaves.
    EXPECT_EQ(data.State(), db::dsEdit);
    data.Post(); // the pending text goes in first
    EXPECT_EQ(data.FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("MUDADO"));

    // The cursor stands behind the typed text, so the field should become "MUDADOX".
    QTest::keyClicks(edit, QStringLiteral("X"));
    // Losing the focus writes the text to the field but does not post the record. That is why
    // Cancel below can still drop it.
    other->setFocus();
    EXPECT_EQ(data.FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("MUDADOX"));
    EXPECT_EQ(seen, QStringList({QStringLiteral("enter"), QStringLiteral("exit")}));
    data.Cancel();
    data.Next();
    EXPECT_EQ(edit->text(), QStringLiteral("NOME 2"));
}

TEST_F(DataControls, ANumberFieldRefusesTypedTextThatIsNoFiniteNumber)
{
    fill(1);
    auto *edit = new TDBEdit(&form);
    edit->setDataSource(&source);
    edit->setDataField(QStringLiteral("CODIGO"));
    data.Open();
    show(edit);
    // The first three are spellings that common number parsers accept. The last has the form of a
    // number but exceeds the range of a double, which ends near 1.8e308, and would become
    // infinity.
    for (const char *typed : {"nan", "inf", "-INF", "1e999"}) {
        SCOPED_TRACE(typed);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QLatin1String(typed));
        // The keys themselves are accepted. The refusal comes when Post makes the edit write its
        // text to the field.
        ASSERT_EQ(data.State(), db::dsEdit);
        const db::Error e = errorOf([&] { data.Post(); });
        // The message has to quote what was typed, so that the user can see which entry was
        // refused.
        EXPECT_TRUE(e.message().contains(QLatin1String(typed))) << e.what();
        // Drops the refused text and the edit state, so the next round starts again from the
        // stored 1.
        data.Cancel();
        EXPECT_EQ(data.FieldByName(QStringLiteral("CODIGO"))->AsFloat(), 1);
    }
}

TEST_F(DataControls, EveryGridKeepsItsColumnAcrossAReopen)
{
    fill(3);
    auto *grid = new TDBGrid(&form);
    grid->setDataSource(&source);
    auto *table = new TcxGridDBTableView(&form);
    auto *banded = new TcxGridDBBandedTableView(&form);
    // The braced list needs one element type, hence the cast of the banded view to its base class.
    for (TcxGridDBTableView *view : {table, static_cast<TcxGridDBTableView *>(banded)}) {
        for (const char *field : {"ROWID", "CODIGO", "NOME"})
            view->CreateColumn()->DataBinding.FieldName = QString::fromLatin1(field);
        view->DataController.setDataSource(&source);
    }
    data.Open();
    show(grid);
    // The three grids get their columns by different calls and not all the same index, so a column
    // reset to the first would show in any of them.
    grid->setSelectedIndex(2);
    table->setFocusedColumn(table->Columns(1));
    banded->setFocusedColumn(banded->Columns(2));
    // Moves off the first row; otherwise row 0 after the reopen would prove nothing.
    data.Next();
    // The second round shows that the column restored by one reopen is itself remembered for the
    // next.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        data.Close();
        data.Open();
        QApplication::processEvents();
        EXPECT_EQ(grid->SelectedIndex(), 2);
        // SelectedIndex is what the grid remembers, currentIndex where the view really stands.
        // Both are checked because one could be right without the other.
        EXPECT_EQ(grid->currentIndex().column(), 2);
        EXPECT_EQ(table->FocusedColumn(), table->Columns(1));
        EXPECT_EQ(table->currentIndex().column(), 1);
        EXPECT_EQ(banded->FocusedColumn(), banded->Columns(2));
        EXPECT_EQ(grid->currentIndex().row(), 0); // the reopen starts at the first row
    }
    // Set while the dataset is closed, the column is taken up at the open.
    data.Close();
    table->setFocusedColumn(table->Columns(2));
    data.Open();
    // The column chosen while closed replaces the one kept from the last open, which was
    // Columns(1).
    EXPECT_EQ(table->FocusedColumn(), table->Columns(2));
    EXPECT_EQ(table->currentIndex().column(), 2);
}

TEST_F(DataControls, BoundControlsShowTheDisplayTextUnlessEditing)
{
    fill(2);
    auto *edit = new TDBEdit(&form);
    edit->setDataSource(&source);
    edit->setDataField(QStringLiteral("CODIGO"));
    auto *label = new TDBText(&form);
    label->setDataSource(&source);
    label->setDataField(QStringLiteral("CODIGO"));
    label->move(0, 200);
    auto *other = new QLineEdit(&form);
    other->move(0, 210);
    // As the screens do: the format is set when the dataset opens.
    data.AfterOpen = [](db::DataSet &ds) {
        // The format groups thousands and shows two decimals: 171000 becomes "171,000.00" and 2
        // becomes "2.00".
        ds.FieldByName(QStringLiteral("CODIGO"))->DisplayFormat = QStringLiteral("##,###,##0.00");
    };
    data.Open();
    // The value is set in an edit that is not posted, so the controls have to show the record
    // being edited and not the stored row.
    data.Edit();
    data.FieldByName(QStringLiteral("CODIGO"))->setAsFloat(171000);
    show(edit);
    // Takes the focus off the edit, which would otherwise show the plain text meant for editing.
    other->setFocus();
    EXPECT_EQ(edit->text(), QStringLiteral("171,000.00"));
    EXPECT_EQ(label->text(), QStringLiteral("171,000.00"));

    // The reason matters: a line edit selects its text when the focus comes by Tab. The digits
    // typed next therefore replace "171000" as a whole.
    edit->setFocus(Qt::TabFocusReason); // editing: the plain text, all selected
    EXPECT_EQ(edit->text(), QStringLiteral("171000"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("171000"));
    QTest::keyClicks(edit, QStringLiteral("51300"));
    // On leaving, the edit first writes 51300 to the field and then goes back to the formatted
    // text. The label follows from the field's change.
    other->setFocus();
    EXPECT_EQ(data.FieldByName(QStringLiteral("CODIGO"))->AsFloat(), 51300.0);
    EXPECT_EQ(edit->text(), QStringLiteral("51,300.00"));
    EXPECT_EQ(label->text(), QStringLiteral("51,300.00"));
    // Drops both unposted values, 171000 and 51300, before moving to the second record.
    data.Cancel();
    data.Next();
    EXPECT_EQ(edit->text(), QStringLiteral("2.00"));
    // A field without a format shows its text either way.
    edit->setDataField(QStringLiteral("NOME"));
    EXPECT_EQ(edit->text(), QStringLiteral("NOME 2"));
}

TEST_F(DataControls, MemoWritesItsTextOnUpdateData)
{
    fill(1);
    auto *memo = new TDBMemo(&form);
    memo->setDataSource(&source);
    memo->setDataField(QStringLiteral("NOME"));
    data.Open();
    show(memo);
    memo->setFocus();
    // Puts the cursor behind "NOME 1"; typing at the start would place the new line before it.
    memo->moveCursor(QTextCursor::End);
    // Return starts a new line in a memo, and the field receives it as a single line feed.
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("B"));
    // The memo still has the focus, so the text can reach the field only because Post asks bound
    // controls to write first.
    data.Post();
    EXPECT_EQ(data.FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("NOME 1\nB"));
}

TEST_F(DataControls, CxHeaderClickRunsTheEventBeforeTheSortToggles)
{
    fill(3);
    auto *grid = new TcxGrid(&form);
    auto *view = new TcxGridDBTableView;
    // The view is made without a parent; setView puts it into the grid, which is shown in its
    // place.
    grid->setView(view);
    TcxGridDBColumn *codigo = view->CreateColumn(QStringLiteral("cxCodigo"));
    codigo->Caption = QStringLiteral("Código");
    codigo->DataBinding.FieldName = QStringLiteral("CODIGO");
    codigo->Width = 76;
    TcxGridDBColumn *nome = view->CreateColumn(QStringLiteral("cxNome"));
    nome->Caption = QStringLiteral("Nome");
    nome->DataBinding.FieldName = QStringLiteral("NOME");
    view->OptionsView.Footer = true;
    // The text before the number pattern is kept and the count goes into the pattern, so three
    // rows give "Total:3".
    view->DataController.FooterSummaryItems.push_back({codigo, skCount, QStringLiteral("Total:,0")});
    view->DataController.setDataSource(&source);
    data.Open();
    show(grid);
    EXPECT_EQ(view->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));
    EXPECT_EQ(view->columnWidth(0), 76);
    EXPECT_EQ(view->FooterText(codigo), QStringLiteral("Total:3"));

    QList<TcxDataSortOrder> seen;
    // Notes the sort order as the event finds it. The first click on Nome sees soNone and then
    // sorts ascending; the second sees soAscending. The click on Código sees soNone, then sorts by
    // that column and clears Nome's order.
    view->OnColumnHeaderClick = [&](TcxGridDBTableView *, TcxGridDBColumn *c) { seen << c->SortOrder(); };
    view->clickHeader(nome);
    view->clickHeader(nome);
    view->clickHeader(codigo);
    EXPECT_EQ(seen, QList<TcxDataSortOrder>({soNone, soAscending, soNone}));
    EXPECT_EQ(nome->SortOrder(), soNone);
    EXPECT_EQ(codigo->SortOrder(), soAscending);

    view->setFocusedColumn(nome);
    EXPECT_EQ(view->FocusedColumn(), nome);
    view->setCurrentIndex(view->model()->index(2, 0));
    EXPECT_EQ(data.RecNo(), 3);
}

TEST_F(DataControls, BandedViewPutsEachBandOverItsColumns)
{
    fill(2);
    auto *grid = new TcxGrid(&form);
    auto *view = new TcxGridDBBandedTableView;
    // The views find their bands by position in this list; a column refers to one through
    // BandIndex.
    view->Bands = {{QStringLiteral("Cliente"), 0}, {QStringLiteral("Identificação"), 0}};
    int band = 0;
    for (const char *f : {"CODIGO", "NOME", "ROWID"}) {
        TcxGridDBColumn *c = view->CreateColumn();
        c->Caption = QString::fromLatin1(f);
        c->DataBinding.FieldName = QString::fromLatin1(f);
        c->Width = 80;
        // The counter sends the first two columns to band 0 and ROWID to band 1. Band 0 is thus 80
        // + 80 = 160 pixels wide, and band 1 starts at 160.
        c->BandIndex = band++ < 2 ? 0 : 1;
    }
    grid->setView(view);
    view->DataController.setDataSource(&source);
    data.Open();
    show(grid);
    EXPECT_EQ(originalClassName(view), QStringLiteral("TcxGridDBBandedTableView"));
    ASSERT_NE(view->bandRow(), nullptr);
    EXPECT_TRUE(view->bandRow()->isVisible());
    EXPECT_EQ(view->bandRect(0).width(), 160);
    EXPECT_EQ(view->bandRect(1).left(), 160);
}

// A grid over a flag stored as 'S'/'N' (Null in row 3) and a memo text.
class GridColumnKinds : public DataControls {
protected:
    // Builds its own fields instead of calling fill, and leaves the dataset open on its first row.
    // The columns are set up before the source is connected, and the grid is shown last.
    void SetUp() override
    {
        data.FieldDefs = {{QStringLiteral("NOME"), ftString, 40},
                          {QStringLiteral("ATIVO"), ftString, 1},
                          {QStringLiteral("OBS"), ftString, 200}};
        data.CreateDataSet();
        // The null pointer means that the field is not set at all, which leaves it Null in row 3;
        // an empty string would be another case.
        const char *flags[] = {"S", "N", nullptr};
        for (int i = 0; i < 3; ++i) {
            data.Append();
            data.FieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("NOME %1").arg(i + 1));
            if (flags[i])
                data.FieldByName(QStringLiteral("ATIVO"))->setAsString(QString::fromLatin1(flags[i]));
            // Row 1 gets a single line, rows 2 and 3 two lines, so the memo test can compare their
            // heights.
            data.FieldByName(QStringLiteral("OBS"))->setAsString(i == 0 ? QStringLiteral("uma linha")
                                                                        : QStringLiteral("linha 1\r\nlinha 2"));
            data.Post();
        }
        data.First();
        source.setDataSet(&data);
        grid = new TcxGrid(&form);
        view = new TcxGridDBTableView;
        grid->setView(view);
        for (const char *f : {"NOME", "ATIVO", "OBS"}) {
            TcxGridDBColumn *c = view->CreateColumn();
            c->Caption = QString::fromLatin1(f);
            c->DataBinding.FieldName = QString::fromLatin1(f);
            c->Width = 100;
        }
        ativo = view->Columns(1);
        // The check box works on the stored texts: "S" is ticked, and a toggle writes either "S"
        // or "N" to the field.
        ativo->Properties.Kind = ckCheckBox;
        ativo->Properties.ValueChecked = "S";
        ativo->Properties.ValueUnchecked = "N";
        view->Columns(2)->Properties.Kind = ckMemo;
        view->DataController.setDataSource(&source);
        show(grid);
    }
    // Takes a record number from 1 and reads that row by its position from 0. The cursor stays
    // where it is, so a test can look at row 2 while row 3 is current.
    QString flag(int recNo)
    {
        return data.valueAt(recNo - 1, data.FieldByName(QStringLiteral("ATIVO"))->Index()).toString();
    }
    // Row and column count from 0, as in the model. The click goes to the viewport, whose
    // coordinates visualRect uses.
    void clickCell(int row, int column)
    {
        const QRect r = view->visualRect(view->model()->index(row, column));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
    }

    // The grid is a child of the fixture's form and goes with it; these pointers own nothing.
    TcxGrid *grid = nullptr;
    TcxGridDBTableView *view = nullptr;
    TcxGridDBColumn *ativo = nullptr;
};

TEST_F(GridColumnKinds, CheckBoxTogglesTheStoredValuesThroughEditAndPost)
{
    ASSERT_EQ(view->model()->rowCount(), 3);
    EXPECT_TRUE(ativo->IsChecked(db::Variant("S")));
    // Null matches neither stored value and has to count as unticked, not as a third state.
    EXPECT_FALSE(ativo->IsChecked(db::Variant::null()));

    // A click in row 2 moves there, edits and writes the checked value; the row is not posted yet.
    clickCell(1, 1);
    EXPECT_EQ(data.RecNo(), 2);
    EXPECT_EQ(data.State(), db::dsEdit);
    EXPECT_EQ(data.FieldByName(QStringLiteral("ATIVO"))->AsString(), QStringLiteral("S"));
    // Space on the focused check box toggles it back; leaving the row posts it.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(data.FieldByName(QStringLiteral("ATIVO"))->AsString(), QStringLiteral("N"));
    // Row 2 began as "N"; the click made it "S", the first Space "N", and this one "S" again.
    // Ending on a value other than the first lets the check of the stored row prove that it was
    // posted.
    QTest::keyClick(view, Qt::Key_Space);
    // The click lands on the text column of row 3. Moving to another record posts the pending
    // edit.
    clickCell(2, 0);
    EXPECT_EQ(data.State(), db::dsBrowse);
    EXPECT_EQ(flag(2), QStringLiteral("S"));
    // Null counts as unticked; Space on a text column types into it instead, and Esc drops that.
    QTest::keyClick(view, Qt::Key_Space);
    ASSERT_TRUE(view->cellEditor()->isEditing());
    // The key goes to the editor inside the cell, because that widget takes the keys while a text
    // cell is being edited.
    QTest::keyClick(view->cellEditor()->editor(), Qt::Key_Escape);
    EXPECT_FALSE(view->cellEditor()->isEditing());
    EXPECT_TRUE(data.FieldByName(QStringLiteral("ATIVO"))->IsNull());
    EXPECT_EQ(data.FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("NOME 3"));
    view->setFocusedColumn(ativo);
    QTest::keyClick(view, Qt::Key_Space);
    // The first toggle from Null writes the checked value, as it would from "N".
    EXPECT_EQ(data.FieldByName(QStringLiteral("ATIVO"))->AsString(), QStringLiteral("S"));
    data.Cancel();

    // Immediate post writes the row at once.
    ativo->Properties.ImmediatePost = true;
    // Row 1 goes from "S" to "N", and the dataset is back in browse state although the cursor has
    // not left the row.
    clickCell(0, 1);
    EXPECT_EQ(data.State(), db::dsBrowse);
    EXPECT_EQ(flag(1), QStringLiteral("N"));
}

TEST_F(GridColumnKinds, CheckBoxIsLeftAloneWhenNotEditable)
{
    struct Case {
        const char *what;
        std::function<void()> set;
    };
    const Case cases[] = {
        {"column Options.Editing off", [&] { ativo->Options.Editing = false; }},
        {"view OptionsData.Editing off", [&] { view->OptionsData.Editing = false; }},
        {"Properties.ReadOnly", [&] { ativo->Properties.ReadOnly = true; }},
        {"view disabled", [&] { view->setEnabled(false); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The four switches are put back before the case sets its own, so a refusal can come from
        // that one alone.
        ativo->Options.Editing = true;
        view->OptionsData.Editing = true;
        ativo->Properties.ReadOnly = false;
        view->setEnabled(true);
        c.set();
        // The three ways to toggle are tried in turn: the direct call, the mouse and the Space
        // key.
        EXPECT_FALSE(view->ToggleCheckBox(ativo, 0));
        clickCell(0, 1);
        view->setFocusedColumn(ativo);
        QTest::keyClick(view, Qt::Key_Space);
        // Browse state shows that no edit was even begun, which is stricter than an unchanged
        // value.
        EXPECT_EQ(data.State(), db::dsBrowse);
        EXPECT_EQ(flag(1), QStringLiteral("S"));
    }
    // A text column never toggles.
    view->setEnabled(true);
    // The view is enabled again first, since the last case had disabled it and the refusal would
    // then prove nothing about text columns.
    EXPECT_FALSE(view->ToggleCheckBox(view->Columns(0), 0));
}

TEST_F(GridColumnKinds, MemoCellShowsEveryLineAndTextCellsKeepTheDefault)
{
    // A null delegate means that the column draws with the view's default one.
    EXPECT_EQ(view->itemDelegateForColumn(0), nullptr);
    QAbstractItemDelegate *memo = view->itemDelegateForColumn(2);
    ASSERT_NE(memo, nullptr);
    EXPECT_NE(view->itemDelegateForColumn(1), nullptr);
    EXPECT_NE(view->itemDelegateForColumn(1), memo);
    QStyleOptionViewItem opt;
    opt.initFrom(view);
    // The delegate wraps the text to the width of opt.rect, so the cell's real rectangle has to be
    // filled in before the size is asked for.
    const auto height = [&](int row) {
        const QModelIndex index = view->model()->index(row, 2);
        opt.rect = view->visualRect(index);
        return memo->sizeHint(opt, index).height();
    };
    const int line = view->fontMetrics().lineSpacing();
    EXPECT_LT(height(0), 2 * line);
    EXPECT_GE(height(1), 2 * line); // CR LF starts a second line
    // A long text wraps inside the column's width.
    data.Edit();
    // Eight groups of twelve letters and a blank, 104 characters in all, cannot fit a column 100
    // pixels wide. The blanks give the wrapping its places to break.
    data.FieldByName(QStringLiteral("OBS"))->setAsString(QString(12, QLatin1Char('x')).append(QLatin1Char(' ')).repeated(8));
    data.Post();
    EXPECT_GE(height(0), 3 * line);
}

TEST_F(DataControls, BandVisibilityAndColumnAutoWidthAreViewSettings)
{
    fill(2);
    auto *grid = new TcxGrid(&form);
    auto *view = new TcxGridDBBandedTableView;
    view->Bands = {{QString(), 0}, {QStringLiteral("Aprovação"), 0}};
    int n = 0;
    for (const char *f : {"CODIGO", "NOME", "ROWID"}) {
        TcxGridDBColumn *c = view->CreateColumn();
        c->Caption = QString::fromLatin1(f);
        c->DataBinding.FieldName = QString::fromLatin1(f);
        // Reads the counter before the next line raises it: CODIGO gets 50 and band 0, NOME 100
        // and band 0, ROWID 100 and band 1.
        c->Width = n == 0 ? 50 : 100;
        c->BandIndex = n++ < 2 ? 0 : 1;
    }
    grid->setView(view);
    view->DataController.setDataSource(&source);
    data.Open();
    show(grid);
    EXPECT_EQ(view->VisibleColumnCount(), 3);

    view->Bands[1].Visible = false;
    view->OptionsView.ColumnAutoWidth = true;
    // Applies the two settings changed above. Hiding band 1 takes its column ROWID out of the
    // model as well, which leaves two.
    view->LayoutChanged();
    QApplication::processEvents();
    EXPECT_EQ(view->VisibleColumnCount(), 2);
    EXPECT_EQ(view->model()->columnCount(), 2);
    EXPECT_EQ(view->Columns(2)->VisibleIndex(), -1);
    EXPECT_FALSE(view->bandRect(1).isValid());
    // The two columns fill the width in proportion 50:100.
    const int width = view->viewport()->width();
    EXPECT_EQ(view->columnWidth(0) + view->columnWidth(1), width);
    // 50 of 150 is a third of the width. One pixel of tolerance covers the rounding, while the sum
    // on the line before has to fit exactly.
    EXPECT_NEAR(view->columnWidth(0), width / 3, 1);
    // And follow a resize.
    grid->resize(grid->width() - 60, grid->height());
    QApplication::processEvents();
    // The viewport's width is read anew, because the value kept above is from before the resize.
    EXPECT_EQ(view->columnWidth(0) + view->columnWidth(1), view->viewport()->width());

    view->Bands[1].Visible = true;
    view->OptionsView.ColumnAutoWidth = false;
    view->LayoutChanged();
    EXPECT_EQ(view->VisibleColumnCount(), 3);
    // Fitting the columns did not overwrite their own Width, so they return to 50 and 100, and
    // band 1 begins at 150 again.
    EXPECT_EQ(view->columnWidth(0), 50);
    EXPECT_EQ(view->bandRect(1).left(), 150);
}

// A screen declares its dataset before its grid, so the dataset goes first
// when the window is torn down and its closing reaches the grid then.
TEST(CxGridTeardown, ADatasetClosingWhileItsWindowGoesMakesNoWidgets)
{
    auto *window = new QWidget;
    // Qt deletes children in the order in which they were added, so creating the dataset before
    // the grid is what sets up this test.
    auto *data = new db::MemoryDataset(window);
    data->FieldDefs = {{QStringLiteral("CODIGO"), ftFloat, 0}, {QStringLiteral("NOME"), ftString, 40}};
    data->CreateDataSet();
    for (int i = 1; i <= 2; ++i) {
        data->Append();
        data->FieldByName(QStringLiteral("CODIGO"))->setAsFloat(i);
        data->Post();
    }
    auto *source = new db::DataSource(window);
    source->setDataSet(data);
    auto *layout = new QVBoxLayout(window);
    auto *grid = new TcxGrid(window);
    layout->addWidget(grid);
    auto *view = new TcxGridDBBandedTableView;
    view->Bands = {{QStringLiteral("Cliente"), 0}};
    for (const char *f : {"CODIGO", "NOME"}) {
        TcxGridDBColumn *c = view->CreateColumn();
        c->Caption = QString::fromLatin1(f);
        c->DataBinding.FieldName = QString::fromLatin1(f);
    }
    view->OptionsView.Footer = true;
    // The 0 in the text stands for the count: two rows give "2 itens", and a closed dataset "0
    // itens".
    view->DataController.FooterSummaryItems.push_back({view->Columns(0), skCount, QStringLiteral("0 itens")});
    grid->setView(view);
    view->DataController.setDataSource(source);
    window->show();
    QApplication::processEvents();

    // Closing and opening again only rewrites the footer's texts.
    const QList<QLabel *> labels = view->footer()->findChildren<QLabel *>();
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels[0]->text(), QStringLiteral("2 itens"));
    data->Close();
    // Compares the pointers and not the texts: the same label objects must still be there. Making
    // new ones on a close would add widgets to a window that is being destroyed.
    EXPECT_EQ(view->footer()->findChildren<QLabel *>(), labels);
    EXPECT_EQ(labels[0]->text(), QStringLiteral("0 itens"));
    data->Open();
    EXPECT_EQ(labels[0]->text(), QStringLiteral("2 itens"));

    delete window; // the dataset closes first, while the grid still stands
}

// The footer and the band row stand in the grid's layout but go with their view.
TEST(CxGridTeardown, AViewTakesItsFooterAndBandRowWithIt)
{
    TcxGrid grid;
    auto *view = new TcxGridDBBandedTableView;
    view->Bands = {{QStringLiteral("Cliente"), 0}};
    view->OptionsView.Footer = true;
    grid.setView(view);
    // Fetched before the view is deleted, since they can't be asked for afterwards. The QPointers
    // turn null when the widgets go.
    QPointer<QWidget> footer = view->footer(), bands = view->bandRow();
    // Both widgets are children of the grid, so Qt would not delete them with the view. The view
    // has to do that itself, or they would stay behind in the layout.
    ASSERT_EQ(footer->parent(), &grid);
    ASSERT_EQ(bands->parent(), &grid);
    delete view;
    EXPECT_TRUE(footer.isNull());
    EXPECT_TRUE(bands.isNull());
}

TEST(LegacyFonts, ResolveToTheirMetricTwinsEverywhere)
{
    // The second spelling of Arial checks that names are matched without regard to case.
    const struct {
        const char *name;
        const char *family;
    } cases[] = {
        {"MS Sans Serif",   "Liberation Sans"},
        {"Arial",           "Liberation Sans"},
        {"arial",           "Liberation Sans"},
        {"Courier New",     "Liberation Mono"},
        {"Times New Roman", "Liberation Serif"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(resolvedFamily(name), QLatin1String(c.family));
        // QFontInfo reports the font really used and not the one asked for, so the Liberation
        // fonts must be available where the test runs.
        EXPECT_EQ(QFontInfo(legacyFont(name, 8)).family(), QLatin1String(c.family));
        // A font made from the legacy name alone draws in the same face.
        EXPECT_EQ(QFontInfo(QFont(name, 8)).family(), QLatin1String(c.family));
    }
    EXPECT_TRUE(legacyFont(QStringLiteral("MS Sans Serif"), 8, true).bold());
    // A name without a replacement comes back unchanged.
    EXPECT_EQ(resolvedFamily(QStringLiteral("DejaVu Sans")), QStringLiteral("DejaVu Sans"));
}

} // namespace
} // namespace vexor::ui

