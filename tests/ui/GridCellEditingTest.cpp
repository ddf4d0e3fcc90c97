// Typing into the cells of both data grids: what opens the editor, what
// writes it, what a refusal keeps, and which cells never take typing.
#include "platform/db/DataSource.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryDataset.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridCellEditor.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TcxGrid.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace vexor::ui {
namespace {

using db::ftString;

// One grid of either kind over CODIGO, NOME, OBS.
struct GridKind {
    const char *name;
    // Makes the grid on `form`; returns the view that takes the keys.
    std::function<QAbstractItemView *(Form &, db::DataSource &)> make;
    // Makes the column of `field` read-only the way the grid kind does it.
    std::function<void(QAbstractItemView *, const char *field)> readOnlyColumn;
    // The whole grid read-only (TDBGrid.ReadOnly, OptionsData.Editing off).
    std::function<void(QAbstractItemView *)> readOnlyGrid;
    std::function<GridCellEditor *(QAbstractItemView *)> cells;
    // The widget whose OnExit the form sees (the grid).
    std::function<QWidget *(QAbstractItemView *)> grid;
};

TcxGridDBTableView *cxView(QAbstractItemView *v) { return static_cast<TcxGridDBTableView *>(v); }

const GridKind kGrids[] = {
    {"TDBGrid",
     [](Form &form, db::DataSource &source) -> QAbstractItemView * {
         auto *g = new TDBGrid(&form);
         g->setDataSource(&source);
         for (const char *f : {"CODIGO", "NOME", "OBS"})
             g->Columns.Add(QString::fromLatin1(f));
         return g;
     },
     [](QAbstractItemView *v, const char *field) {
         auto *g = static_cast<TDBGrid *>(v);
         for (int i = 0; i < g->Columns.Count(); ++i)
             if (g->Columns[i]->FieldName() == QLatin1String(field))
                 g->Columns[i]->ReadOnly = true;
     },
     [](QAbstractItemView *v) { static_cast<TDBGrid *>(v)->ReadOnly = true; },
     [](QAbstractItemView *v) { return static_cast<TDBGrid *>(v)->cellEditor(); },
     [](QAbstractItemView *v) -> QWidget * { return v; }},
    {"TcxGrid",
     [](Form &form, db::DataSource &source) -> QAbstractItemView * {
         auto *grid = new TcxGrid(&form);
         auto *view = new TcxGridDBTableView;
         grid->setView(view);
         for (const char *f : {"CODIGO", "NOME", "OBS"}) {
             TcxGridDBColumn *c = view->CreateColumn();
             c->DataBinding.FieldName = QString::fromLatin1(f);
             c->Caption = c->DataBinding.FieldName;
             c->Width = 100;
         }
         view->Columns(2)->Properties.Kind = ckMemo;
         view->DataController.setDataSource(&source);
         return view;
     },
     [](QAbstractItemView *v, const char *field) {
         cxView(v)->ColumnByFieldName(QString::fromLatin1(field))->Properties.ReadOnly = true;
     },
     [](QAbstractItemView *v) { cxView(v)->OptionsData.Editing = false; },
     [](QAbstractItemView *v) { return cxView(v)->cellEditor(); },
     [](QAbstractItemView *v) -> QWidget * { return v->parentWidget(); }},
};

class GridCellEditing : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.FieldDefs = {{QStringLiteral("CODIGO"), ftString, 10},
                          {QStringLiteral("NOME"), ftString, 40},
                          {QStringLiteral("OBS"), ftString, 200}};
        data.CreateDataSet();
        for (int i = 1; i <= 3; ++i) {
            data.Append();
            data.FieldByName(QStringLiteral("CODIGO"))->setAsString(QStringLiteral("C%1").arg(i));
            data.FieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("NOME %1").arg(i));
            data.Post();
        }
        data.First();
        source.setDataSet(&data);
        other = new QLineEdit(&form);
        other->setObjectName(QStringLiteral("other"));
    }

    // A grid of `kind` on the shown form, its current cell on row 1, column `column`.
    QAbstractItemView *make(const GridKind &kind, int column)
    {
        // Row 1 as it was made.
        data.First();
        data.Edit();
        data.FieldByName(QStringLiteral("CODIGO"))->setAsString(QStringLiteral("C1"));
        data.FieldByName(QStringLiteral("NOME"))->setAsString(QStringLiteral("NOME 1"));
        data.Post();
        QAbstractItemView *view = kind.make(form, source);
        QWidget *grid = kind.grid(view);
        grid->setGeometry(0, 30, 380, 160);
        grid->show();
        other->setGeometry(0, 0, 100, 24);
        form.resize(400, 220);
        form.Show();
        QApplication::setActiveWindow(&form);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        QApplication::processEvents();
        view->setFocus();
        view->setCurrentIndex(view->model()->index(0, column));
        return view;
    }
    QString field(const char *name) const { return data.FieldByName(QString::fromLatin1(name))->AsString(); }

    ScriptedDialogs dialogs;
    db::MemoryDataset data;
    db::DataSource source;
    Form form;
    QLineEdit *other = nullptr;
};

TEST_F(GridCellEditing, TypingOrF2OpensTheCellAndEnterTabOrLeavingWritesIt)
{
    for (const GridKind &kind : kGrids) {
        SCOPED_TRACE(kind.name);
        QAbstractItemView *view = make(kind, 1);
        GridCellEditor *cells = kind.cells(view);

        // A printable key opens the cell with that key replacing the text; Enter writes it.
        QTest::keyClicks(view, QStringLiteral("ANA"));
        ASSERT_TRUE(cells->isEditing());
        EXPECT_TRUE(cells->editor()->hasFocus());
        EXPECT_EQ(qobject_cast<QLineEdit *>(cells->editor())->text(), QStringLiteral("ANA"));
        EXPECT_EQ(field("NOME"), QStringLiteral("NOME 1")); // nothing written while typing
        QTest::keyClick(cells->editor(), Qt::Key_Return);
        EXPECT_FALSE(cells->isEditing());
        EXPECT_TRUE(view->hasFocus());
        EXPECT_EQ(field("NOME"), QStringLiteral("ANA"));
        EXPECT_EQ(data.State(), db::dsEdit); // the row posts by the dataset's own rules

        // F2 keeps the text, all selected; Esc closes without writing.
        QTest::keyClick(view, Qt::Key_F2);
        ASSERT_TRUE(cells->isEditing());
        auto *line = qobject_cast<QLineEdit *>(cells->editor());
        EXPECT_EQ(line->selectedText(), QStringLiteral("ANA"));
        QTest::keyClicks(line, QStringLiteral("BETO"));
        QTest::keyClick(line, Qt::Key_Escape);
        EXPECT_FALSE(cells->isEditing());
        EXPECT_EQ(field("NOME"), QStringLiteral("ANA"));
        EXPECT_TRUE(form.isVisible()); // Esc was the cell's, not the window's

        // A key the cell does not use is the grid's, once, whether it went to the cell or to the grid.
        if (auto *g = qobject_cast<TDBGrid *>(view)) {
            int f5 = 0;
            g->OnKeyDown = [&f5](QObject *, int &key, Qt::KeyboardModifiers) { f5 += key == Qt::Key_F5; };
            QTest::keyClick(view, Qt::Key_F2);
            QTest::keyClick(cells->editor(), Qt::Key_F5);
            EXPECT_EQ(f5, 1);
            QTest::keyClick(view, Qt::Key_F5);
            EXPECT_EQ(f5, 2);
            EXPECT_TRUE(cells->isEditing());
            cells->cancel();
            g->OnKeyDown = nullptr;
        }

        // Text without keys (an input method) opens the cell too; leaving for another control writes it.
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("CARLA"));
        QApplication::sendEvent(view, &commit);
        ASSERT_TRUE(cells->isEditing());
        other->setFocus(Qt::TabFocusReason);
        EXPECT_FALSE(cells->isEditing());
        EXPECT_EQ(field("NOME"), QStringLiteral("CARLA"));

        // Tab writes and goes where Tab from the grid goes.
        view->setFocus();
        QTest::keyClicks(view, QStringLiteral("DORA"));
        QTest::keyClick(cells->editor(), Qt::Key_Tab);
        EXPECT_FALSE(cells->isEditing());
        EXPECT_EQ(field("NOME"), QStringLiteral("DORA"));
        EXPECT_FALSE(view->hasFocus());

        // A post of the dataset takes the text of a cell still open.
        view->setFocus();
        QTest::keyClicks(view, QStringLiteral("EVA"));
        data.Post();
        EXPECT_EQ(field("NOME"), QStringLiteral("EVA"));
        EXPECT_FALSE(cells->isEditing());
        EXPECT_EQ(data.State(), db::dsBrowse);
        delete kind.grid(view);
    }
}

TEST_F(GridCellEditing, ARefusedTextKeepsTheFocusInTheCellAndTheOldValue)
{
    data.FieldByName(QStringLiteral("CODIGO"))->OnValidate = [](db::Field &f) {
        const QString code = f.NewValue().toString();
        if (code != QLatin1String("10127") && code != QLatin1String("C1")) {
            MessageDlg(QStringLiteral("Produto não localizado. Por favor verifique."), mtError, mbOK);
            throw Abort();
        }
    };
    for (const GridKind &kind : kGrids) {
        SCOPED_TRACE(kind.name);
        dialogs.clear();
        QAbstractItemView *view = make(kind, 0);
        GridCellEditor *cells = kind.cells(view);
        int exits = 0;
        dynamic_cast<FocusEvents *>(kind.grid(view))->OnExit = [&exits](QObject *) { ++exits; };
        const auto refusedBy = [&](const std::function<void()> &leave) {
            leave();
            EXPECT_TRUE(cells->isEditing());
            EXPECT_TRUE(cells->editor()->hasFocus());
            EXPECT_EQ(field("CODIGO"), QStringLiteral("C1"));
            EXPECT_EQ(exits, 0);
        };

        QTest::keyClick(view, Qt::Key_F2);
        QTest::keyClicks(cells->editor(), QStringLiteral("999"));
        refusedBy([&] { QTest::keyClick(cells->editor(), Qt::Key_Return); });
        refusedBy([&] { QTest::keyClick(cells->editor(), Qt::Key_Tab); });
        refusedBy([&] { other->setFocus(Qt::MouseFocusReason); });
        // A click on another row keeps the cursor where it is.
        const QRect row3 = view->visualRect(view->model()->index(2, 1));
        refusedBy([&] { QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row3.center()); });
        EXPECT_EQ(data.RecNo(), 1);
        EXPECT_THROW(data.Post(), Abort);
        ASSERT_GE(dialogs.messages().size(), 5u);
        EXPECT_EQ(dialogs.messages().back().text, QStringLiteral("Produto não localizado. Por favor verifique."));

        // The right code goes through; then the grid is left.
        auto *line = qobject_cast<QLineEdit *>(cells->editor());
        line->selectAll();
        QTest::keyClicks(line, QStringLiteral("10127"));
        other->setFocus(Qt::TabFocusReason);
        EXPECT_FALSE(cells->isEditing());
        EXPECT_EQ(field("CODIGO"), QStringLiteral("10127"));
        EXPECT_EQ(exits, 1);
        data.Cancel();
        delete kind.grid(view);
    }
}

TEST_F(GridCellEditing, CellsThatMayNotBeModifiedTakeNoTyping)
{
    struct Case {
        const char *name;
        std::function<void(const GridKind &, QAbstractItemView *)> apply;
    };
    const Case cases[] = {
        {"read-only column", [](const GridKind &k, QAbstractItemView *v) { k.readOnlyColumn(v, "NOME"); }},
        {"read-only grid", [](const GridKind &k, QAbstractItemView *v) { k.readOnlyGrid(v); }},
        {"read-only field", [this](const GridKind &, QAbstractItemView *) { data.FieldByName(QStringLiteral("NOME"))->ReadOnly = true; }},
        {"disabled grid", [](const GridKind &k, QAbstractItemView *v) { k.grid(v)->setEnabled(false); }},
        {"data source without AutoEdit", [this](const GridKind &, QAbstractItemView *) { source.AutoEdit = false; }},
    };
    for (const GridKind &kind : kGrids) {
        SCOPED_TRACE(kind.name);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            QAbstractItemView *view = make(kind, 1);
            c.apply(kind, view);
            QTest::keyClick(view, Qt::Key_F2);
            QTest::keyClicks(view, QStringLiteral("X"));
            EXPECT_FALSE(kind.cells(view)->isEditing());
            EXPECT_EQ(field("NOME"), QStringLiteral("NOME 1"));
            EXPECT_EQ(data.State(), db::dsBrowse);
            EXPECT_TRUE(dialogs.messages().empty());
            // The other columns of the same row still take typing, unless the whole grid refuses.
            view->setCurrentIndex(view->model()->index(0, 0));
            QTest::keyClick(view, Qt::Key_F2);
            const bool wholeGrid = QByteArray(c.name).contains("grid") || QByteArray(c.name).contains("AutoEdit");
            EXPECT_EQ(kind.cells(view)->isEditing(), !wholeGrid);
            kind.cells(view)->cancel();
            data.FieldByName(QStringLiteral("NOME"))->ReadOnly = false;
            source.AutoEdit = true;
            if (data.State() != db::dsBrowse)
                data.Cancel();
            delete kind.grid(view);
        }
    }
}

TEST_F(GridCellEditing, AMemoCellTakesLinesAndACellClosesWhenItsRowOrFieldChanges)
{
    const GridKind &cx = kGrids[1];
    QAbstractItemView *view = make(cx, 2);
    GridCellEditor *cells = cx.cells(view);
    QTest::keyClick(view, Qt::Key_F2);
    auto *memo = qobject_cast<QPlainTextEdit *>(cells->editor());
    ASSERT_NE(memo, nullptr);
    QTest::keyClicks(memo, QStringLiteral("um@x.example"));
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_FALSE(cells->isEditing());
    EXPECT_EQ(field("OBS"), QStringLiteral("um@x.example"));

    // A search button that sets the field drops the open cell unwritten.
    QTest::keyClick(view, Qt::Key_F2);
    QTest::keyClicks(cells->editor(), QStringLiteral("dois"));
    data.FieldByName(QStringLiteral("OBS"))->setAsString(QStringLiteral("escolhido"));
    EXPECT_FALSE(cells->isEditing());
    EXPECT_EQ(field("OBS"), QStringLiteral("escolhido"));
    // So does a move of the dataset.
    QTest::keyClick(view, Qt::Key_F2);
    QTest::keyClicks(cells->editor(), QStringLiteral("tres"));
    data.Cancel();
    data.Next();
    EXPECT_FALSE(cells->isEditing());
    EXPECT_EQ(data.FieldByName(QStringLiteral("OBS"))->AsString(), QString());
    // Immediate post: the written cell posts the row.
    cxView(view)->Columns(2)->Properties.ImmediatePost = true;
    view->setFocus();
    QTest::keyClicks(view, QStringLiteral("quatro"));
    QTest::keyClick(cells->editor(), Qt::Key_Return);
    EXPECT_EQ(data.State(), db::dsBrowse);
    EXPECT_EQ(field("OBS"), QStringLiteral("quatro"));
}

} // namespace
} // namespace vexor::ui
