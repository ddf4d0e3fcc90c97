// The base screens with real keys: Enter and Esc rules, the filter dialog's
// OK, the consult screen's title-click sort on the host database.
#include "ModuleTestSupport.h"

#include "frame/screens/StatementBlocks.h"
#include "frame/screens/TF_Consult_Form5.h"
#include "frame/screens/TFilter5.h"
#include "frame/screens/TF_Single_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemoryDataset.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/TDBEdit.h"
#include "platform/ui/TDBGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace vexor::frame {
namespace {

using moduletest::ModuleFixture;

// A descendant as the module's screens are made: fields below the band.
template <class Base>
class Fields : public Base {
public:
    // Members of the base are reached through "this" because the base is a template parameter and
    // its names are not looked up otherwise. The one row has A filled and B left unset, so a later
    // value in B can only have come from the bound edit.
    Fields()
    {
        this->resize(420, 320);
        edit1 = new QLineEdit(this);
        edit1->setObjectName(QStringLiteral("edit1"));
        edit2 = new QLineEdit(this);
        memo = new ui::TMemo(this);
        grid = new ui::TDBGrid(this);
        data.FieldDefs = {{QStringLiteral("ROWID"), db::ftString, 10},
                          {QStringLiteral("A"), db::ftString, 10},
                          {QStringLiteral("B"), db::ftString, 10}};
        data.CreateDataSet();
        data.Append();
        data.FieldByName(QStringLiteral("A"))->setAsString(QStringLiteral("x"));
        data.Post();
        source.setDataSet(&data);
        grid->setDataSource(&source);
        // Hiding ROWID leaves two visible columns. Selected indexes in the tests count those: 0 is
        // A and 1 is B.
        grid->Columns[0]->setVisible(false);
        dbEdit = new ui::TDBEdit(this);
        dbEdit->setDataSource(&source);
        dbEdit->setDataField(QStringLiteral("B"));
        // The casts give the list one common element type. Widgets are added in the order in which
        // Enter is expected to move through the first two.
        for (QWidget *w : {static_cast<QWidget *>(edit1), static_cast<QWidget *>(edit2), static_cast<QWidget *>(memo),
                           static_cast<QWidget *>(grid), static_cast<QWidget *>(dbEdit)})
            this->clientLayout()->addWidget(w);
    }
    QLineEdit *edit1, *edit2;
    ui::TMemo *memo;
    ui::TDBGrid *grid;
    ui::TDBEdit *dbEdit;
    db::MemoryDataset data;
    db::DataSource source;
};

// Key and focus checks depend on the form being the active window. A failed assertion here leaves
// this helper but not the calling test.
template <class F>
void showActive(F &f)
{
    f.Show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
}

TEST(BaseScreens, SingleFormEnterRule)
{
    ui::ScriptedDialogs dialogs;
    Fields<TF_Single_Form5> f;
    // The form is built directly on the stack, so this step is called by hand before it is shown.
    f.AfterConstruction();
    showActive(f);
    f.edit1->setFocus();
    QTest::keyClick(f.edit1, Qt::Key_Return);
    // Enter moves to the next field and leaves no text behind in the one it came from.
    EXPECT_EQ(QApplication::focusWidget(), f.edit2);
    EXPECT_TRUE(f.edit1->text().isEmpty());

    f.memo->setFocus();
    QTest::keyClicks(f.memo, QStringLiteral("a"));
    QTest::keyClick(f.memo, Qt::Key_Return);
    QTest::keyClicks(f.memo, QStringLiteral("b"));
    // In a memo Enter keeps its usual meaning: the text is split into two lines and the focus
    // stays.
    EXPECT_EQ(f.memo->toPlainText(), QStringLiteral("a\nb"));
    EXPECT_EQ(QApplication::focusWidget(), f.memo);

    // the hidden ROWID column never counts: A, B, then back to A
    f.grid->setFocus();
    f.grid->setSelectedIndex(0);
    QTest::keyClick(f.grid, Qt::Key_Return);
    EXPECT_EQ(f.grid->SelectedField()->FieldName(), QStringLiteral("B"));
    QTest::keyClick(f.grid, Qt::Key_Return);
    EXPECT_EQ(f.grid->SelectedField()->FieldName(), QStringLiteral("A"));
    EXPECT_EQ(QApplication::focusWidget(), f.grid);
}

// Counts how often the overridden FormShow runs, after letting the base do its own work. The exits
// count is raised by a handler the test installs.
class Rebound : public Fields<TF_Single_Form5> {
public:
    int shows = 0, exits = 0;
    void FormShow(QObject *s) override
    {
        TF_Single_Form5::FormShow(s);
        ++shows;
    }
};

TEST(BaseScreens, EscClosesThroughTheExitButtonsHandler)
{
    ui::ScriptedDialogs dialogs;
    {
        // The first form is destroyed at the end of this block, so it cannot hold focus or
        // activation when the second one is shown.
        Fields<TF_Single_Form5> f;
        f.AfterConstruction();
        showActive(f);
        f.edit1->setFocus();
        QTest::keyClick(f.edit1, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
    }
    Rebound r;
    r.AfterConstruction();
    // Replaces the exit button's handler with one that counts and does not close. If Esc closed
    // the form directly, the count would stay 0 and the form would disappear. The expected result
    // is one call and a form still visible.
    r.B_Sair->OnClick = [&](QObject *) { ++r.exits; };
    showActive(r);
    EXPECT_EQ(r.shows, 1);
    r.edit2->setFocus();
    QTest::keyClick(r.edit2, Qt::Key_Escape);
    EXPECT_EQ(r.exits, 1);
    EXPECT_TRUE(r.isVisible());
}

TEST(BaseScreens, FilterDialogMovesOnFromAMemoAndWritesPendingTextOnOk)
{
    ui::ScriptedDialogs dialogs;
    Fields<TFilter5> f;
    f.AfterConstruction();
    EXPECT_EQ(f.Caption(), QStringLiteral("Filter5"));
    // Runs inside ShowModal below, so the form is already open when the keys are sent. The
    // assertion in it ends this handler, not the test.
    dialogs.answerModal([&](ui::Form &) {
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        f.memo->setFocus();
        QTest::keyClick(f.memo, Qt::Key_Return);
        EXPECT_TRUE(f.memo->toPlainText().isEmpty()); // no memo exception here
        EXPECT_NE(QApplication::focusWidget(), f.memo);
        f.grid->setFocus();
        // Index 1 is B, the last visible column, so Enter wraps round to A at index 0.
        f.grid->setSelectedIndex(1);
        QTest::keyClick(f.grid, Qt::Key_Return);
        EXPECT_EQ(f.grid->SelectedIndex(), 0);
        f.dbEdit->setFocus();
        QTest::keyClicks(f.dbEdit, QStringLiteral("typed"));
        // The edit still has the focus when OK is clicked from code, so its text may not have
        // reached the field yet. The value checked after ShowModal shows that OK writes it.
        f.SpeedButton2->Click();
    });
    EXPECT_EQ(f.ShowModal(), ui::mrOk);
    EXPECT_EQ(f.data.FieldByName(QStringLiteral("B"))->AsString(), QStringLiteral("typed"));
}

// A minimal consult screen: query, source and grid are chained together, and a click on a grid
// title is passed to the inherited CliqueTitulo, which does the sorting. All three objects are
// created with the form as parent.
class Consult : public TF_Consult_Form5 {
public:
    Consult()
    {
        query = new db::Query(this);
        query->setDatabaseName(QStringLiteral("Data_Base"));
        source = new db::DataSource(this);
        source->setDataSet(query);
        grid = new ui::TDBGrid(this);
        grid->setDataSource(source);
        grid->OnTitleClick = [this](ui::TColumn *c) { CliqueTitulo(c); };
        clientLayout()->addWidget(grid);
    }
    db::Query *query;
    db::DataSource *source;
    ui::TDBGrid *grid;
};

class ConsultScreen : public ModuleFixture {};

TEST_F(ConsultScreen, TitleClickSortsAscendingAndAFailedReopenKeepsTheText)
{
    ui::ScriptedDialogs dialogs;
    // Codes and names run in opposite order: client 1 is B and client 2 is A. Client 2 in first
    // place therefore shows a sort by name.
    host->exec(QStringLiteral("INSERT INTO VEXOR_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (1, 'B')"));
    host->exec(QStringLiteral("INSERT INTO VEXOR_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (2, 'A')"));
    Consult c;
    c.AfterConstruction();
    c.query->SQL.Add(QStringLiteral("SELECT CODIGO_CLIENTE, RAZAO_SOCIAL FROM VEXOR_FIN.CLIENTE"));
    c.query->Open();
    ASSERT_TRUE(c.grid->clickTitle(QStringLiteral("RAZAO_SOCIAL")));
    // The original SELECT stays as the first line and is skipped. Sorting appends the two markers
    // and then the clause, with the column name in quotes.
    EXPECT_EQ(c.query->SQL.items().mid(1), QStringList({kWhereMarker, kOrderByMarker,
                                                        QStringLiteral("ORDER BY \"RAZAO_SOCIAL\"")}));
    EXPECT_EQ(c.query->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsInteger(), 2);
    c.grid->clickTitle(QStringLiteral("RAZAO_SOCIAL")); // no toggle
    // A switch to descending would bring client 1 to the front.
    EXPECT_EQ(c.query->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsInteger(), 2);

    c.query->Close();
    // This statement already ends in an ORDER BY, so the clause added by a title click makes it
    // invalid and the reopen fails.
    c.query->SQL.setItems({QStringLiteral("SELECT CODIGO_CLIENTE FROM VEXOR_FIN.CLIENTE ORDER BY 1")});
    c.query->Open();
    QString seen;
    // The failure is delivered to the application's exception handler and not thrown out of
    // clickTitle. The temporary handler refers to a local variable, so the saved one is put back
    // straight after the click.
    auto saved = std::exchange(ui::Application::instance().OnException,
                               [&](QObject *, const std::exception &e) { seen = QString::fromUtf8(e.what()); });
    c.grid->clickTitle(QStringLiteral("CODIGO_CLIENTE"));
    ui::Application::instance().OnException = saved;
    EXPECT_FALSE(seen.isEmpty());
    EXPECT_FALSE(c.query->Active());
    // One original line, two markers and the new clause: the changed text stays in place although
    // the query is left closed.
    EXPECT_EQ(c.query->SQL.Count(), 4);
    // The wait cursor has to be taken down on the failing path as well.
    EXPECT_FALSE(ui::hourGlassShown());
}

} // namespace
} // namespace vexor::frame
