// Which grid cells of the proforma screens take typing, column by column:
// a cell is typed into when F2 opens its editor, a check box when it toggles.
#include "ProformaTestSupport.h"

#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/GridCellEditor.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TPageControl.h"
#include "platform/ui/TcxGrid.h"
#include "proforma/TF_ProformaDetalheRegulariza.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <optional>

namespace vexor::proforma {
namespace {

// "FIELD" for a cell that opens its editor, "FIELD[x]" for a check box that
// toggles; `toggles(i)` tells a check box (nullopt: not one) and whether it toggles.
template <class View>
QStringList typedColumns(View *view, const QStringList &fields, const std::function<std::optional<bool>(int)> &toggles)
{
    QStringList out;
    ui::GridCellEditor *cells = view->cellEditor();
    db::DataSet *ds = view->dataModel()->dataSet();
    // The row count sits in the loop condition, so a grid without rows yields an empty list, the
    // same result as a grid whose cells are all read-only.
    for (int i = 0; i < fields.size() && view->model()->rowCount() > 0; ++i) {
        // The state is noted before the cell is touched, so that only an edit started by this
        // probe is cancelled below; one the caller already had open is left alone.
        const bool browsing = ds->State() == db::dsBrowse;
        // Only row 0 is probed, and model column i is taken to show fields[i], so the caller must
        // pass the fields in display order.
        view->setCurrentIndex(view->model()->index(0, i));
        // The condition tests whether the optional holds a value, not the bool in it: a check box
        // that can't toggle enters this branch, adds nothing and is never tried with begin().
        if (const std::optional<bool> box = toggles(i)) {
            if (*box)
                out << fields[i] + QStringLiteral("[x]");
        } else if (cells->begin()) {
            out << fields[i];
            // The editor is closed before the next cell becomes current, so each column is tried
            // from a closed editor.
            cells->cancel();
        }
        if (browsing && ds->State() != db::dsBrowse)
            ds->Cancel();
    }
    return out;
}

QStringList shownFields(ui::TcxGridDBTableView *v)
{
    QStringList out;
    for (ui::TcxGridDBColumn *c : v->VisibleColumns())
        out << c->DataBinding.FieldName;
    return out;
}

QStringList shownFields(ui::TDBGrid *g)
{
    QStringList out;
    for (ui::TColumn *c : g->shownColumns())
        out << c->FieldName();
    return out;
}

QStringList typed(ui::TcxGridDBTableView *v)
{
    // These columns and the names from shownFields(v) both come from VisibleColumns(), which is
    // what lets index i mean the same column in both lists.
    const auto shown = v->VisibleColumns();
    return typedColumns(v, shownFields(v), [&](int i) -> std::optional<bool> {
        const ui::TcxGridDBColumn *c = shown[size_t(i)];
        if (c->Properties.Kind != ui::ckCheckBox)
            return std::nullopt;
        // The box is asked whether it can toggle rather than clicked, so probing leaves its value
        // as it was.
        return v->isEnabled() && c->CanToggle();
    });
}

QStringList typed(ui::TDBGrid *g)
{
    // No column is reported as a check box here, so every cell is judged by whether its editor
    // opens.
    return typedColumns(g, shownFields(g), [](int) { return std::optional<bool>(); });
}

class GridColumns : public ProformaFixture {
protected:
    // Finds proforma `id` in the list, opens its detail and runs `action` while that dialog is up,
    // then closes it as cancelled.
    void change(int id, const std::function<void(TF_ProformaDetalhe &)> &action)
    {
        list->chkVendaNaoRealizada->setChecked(true);
        list->B_Localiza->Click();
        // The current tab is tried first, then tabs 0, 1 and 2 in turn; if Locate still fails with
        // tab at 3, the assertion reports the id. Success also leaves MainTable on the record that
        // AlteraRegistro is given below.
        for (int tab = 0; !list->MainTable->Locate(QStringLiteral("ID_PROFORMA"), db::Variant(double(id))); ++tab) {
            ASSERT_LT(tab, 3) << id;
            list->TabControl->selectTab(tab);
        }
        // The answer is registered before AlteraRegistro opens the dialog, since the action has to
        // run while that call is still in progress.
        dialogs.answerModal([&](ui::Form &f) {
            action(static_cast<TF_ProformaDetalhe &>(f));
            list->MainTable->Cancel();
            f.setModalResult(ui::mrCancel);
        });
        list->F_ProformaDetalhe->AlteraRegistro(*list->MainTable);
    }

    // The regularisation dialog of the closed proforma 1003, active.
    void regularize(const std::function<void(TF_ProformaDetalhe &, TF_ProformaDetalheRegulariza &)> &action)
    {
        // The dialogs nest: this action runs inside the detail's modal answer and registers a
        // second answer for the dialog its button opens. Unlike change(), no modal result is set
        // here, so the caller's action must end the dialog itself.
        change(1003, [&](TF_ProformaDetalhe &d) {
            dialogs.answerModal([&](ui::Form &f) {
                // Qt gives a widget keyboard focus only in the active window, and the tests that
                // come through here send keys and check hasFocus().
                QApplication::setActiveWindow(&f);
                ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
                action(d, static_cast<TF_ProformaDetalheRegulariza &>(f));
            });
            ui::Application::instance().Guard(d.B_Regularizar, [&] { d.B_Regularizar->Click(); });
        });
    }
};

TEST_F(GridColumns, EachScreenTakesTypingInTheCellsItsLayoutMakesEditable)
{
    open();
    // The list: every column read-only.
    EXPECT_GT(list->grdProforma->model()->rowCount(), 0);
    // Empty is also what a grid without rows would give, so this relies on the row count checked
    // above.
    EXPECT_EQ(typed(list->grdProforma), QStringList());

    // The detail of an open proforma: the items grid is read-only, the plant
    // grid takes only "Liberado".
    change(1000, [&](TF_ProformaDetalhe &d) {
        EXPECT_EQ(typed(d.DBGridProdutos), QStringList());
        EXPECT_EQ(typed(d.cxGridProducaoDBTableView1), QStringList{QStringLiteral("LIBERADO[x]")});
    });
    // A closed one: nothing.
    change(1003, [&](TF_ProformaDetalhe &d) {
        EXPECT_EQ(typed(d.DBGridProdutos), QStringList());
        EXPECT_EQ(typed(d.cxGridProducaoDBTableView1), QStringList());
        // The regularisation dialog: only the product code.
        dialogs.answerModal([&](ui::Form &f) {
            // The dialog is answered directly, without activating its window as regularize() does:
            // typed() opens editors by call and sends no keys.
            auto &r = static_cast<TF_ProformaDetalheRegulariza &>(f);
            EXPECT_EQ(typed(r.cxGridProdutos), QStringList{QStringLiteral("CODIGO_PRODUTO")});
            f.setModalResult(ui::mrCancel);
        });
        ui::Application::instance().Guard(d.B_Regularizar, [&] { d.B_Regularizar->Click(); });
    });
}

// One cell goes through both outcomes: 99999 is refused and leaves the editor open, then 10127 is
// accepted in that same editor and the dialog is confirmed.
TEST_F(GridColumns, ATypedProductCodeIsCheckedAndARefusedOneKeepsTheCell)
{
    open();
    regularize([&](TF_ProformaDetalhe &d, TF_ProformaDetalheRegulariza &r) {
        ui::TDBGrid *grid = r.cxGridProdutos;
        db::Query &itens = *d.Q_Produtos;
        grid->setFocus();
        grid->setSelectedIndex(0);
        QTest::keyClick(grid, Qt::Key_F2);
        QTest::keyClicks(grid, QStringLiteral("99999"));
        QTest::keyClick(grid->cellEditor()->editor(), Qt::Key_Return);
        // This one is an assertion because the next line reads messages()[0].
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Produto não localizado. Por favor verifique."));
        EXPECT_TRUE(grid->cellEditor()->isEditing());
        EXPECT_TRUE(grid->cellEditor()->editor()->hasFocus());
        // The refused code must reach neither the code field nor the product's sequential field.
        EXPECT_TRUE(itens.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull());
        EXPECT_TRUE(itens.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->IsNull());

        auto *editor = qobject_cast<QLineEdit *>(grid->cellEditor()->editor());
        // The refused text is still in the editor, so it is selected for the new code to replace
        // it instead of being added to 99999.
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("10127"));
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_FALSE(grid->cellEditor()->isEditing());
        EXPECT_EQ(itens.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString(), QStringLiteral("10127"));
        // The description was never typed, so its value shows that accepting the code filled in
        // the rest of the product.
        EXPECT_EQ(itens.FieldByName(QStringLiteral("DESCRICAO_PRODUTO"))->AsString(), QStringLiteral("LINGUA BOVINA CONGELADA"));
        ui::Application::instance().Guard(r.B_Regulariza, [&] { r.B_Regulariza->Click(); });
        EXPECT_EQ(r.ModalResult(), ui::mrOk);
    });
    // Read after both dialogs have closed: the detail was left with Cancel and mrCancel, and the
    // regularisation must have outlasted that.
    EXPECT_EQ(seen(QStringLiteral("SELECT REGULARIZADO FROM PROFORMA WHERE ID_PROFORMA = 1003")).toString(), QStringLiteral("S"));
}

// The regularisation grid fills its width, and its product-code cell has the
// search button that F3 in that column presses too; F3 elsewhere does nothing.
TEST_F(GridColumns, TheRegularisationGridFillsItsWidthAndItsCodeCellSearches)
{
    open();
    regularize([&](TF_ProformaDetalhe &, TF_ProformaDetalheRegulariza &r) {
        ui::TDBGrid *grid = r.cxGridProdutos;
        ASSERT_GT(grid->model()->rowCount(), 0);
        // At its size and wider, the columns fill the grid.
        for (const int wider : {0, 120}) {
            r.resize(r.width() + wider, r.height());
            // Pending layout work has to run before the column widths are measured.
            QApplication::processEvents();
            int widths = 0;
            for (int i = 0; i < grid->model()->columnCount(); ++i)
                widths += grid->columnWidth(i);
            EXPECT_EQ(widths, grid->viewport()->width()) << wider;
        }

        grid->setFocus();
        // Column 1 is selected on purpose: the code cell's button must show even when another
        // column is current.
        grid->setSelectedIndex(1);
        QToolButton *button = grid->Columns[0]->button();
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisible());
        // visualRect() is in viewport coordinates and geometry() is relative to the button's
        // parent, so the comparison relies on the viewport being that parent.
        const QRect cell = grid->visualRect(grid->model()->index(grid->currentIndex().row(), 0));
        EXPECT_TRUE(cell.contains(button->geometry())) << button->geometry().x() << " " << cell.x();
        EXPECT_TRUE(grid->Columns[1]->button() == nullptr || !grid->Columns[1]->button()->isVisible());

        // Counts the search dialogs opened so far. The detail and regularisation dialogs are modal
        // calls too, hence the filter on the form class.
        const auto searches = [&] {
            int n = 0;
            for (const ui::DialogCall &c : dialogs.callsOf(ui::DialogCall::Modal))
                n += c.formClass == QLatin1String("TF_PesquisaGlobal5");
            return n;
        };
        const struct {
            const char *how;
            std::function<void()> press;
            // How many search dialogs the action must add, not the running total.
            int opens;
        } kWays[] = {
            {"a click on the code cell's button", [&] { QTest::mouseClick(button, Qt::LeftButton); }, 1},
            {"F3 in the code column", [&] { grid->setSelectedIndex(0); QTest::keyClick(grid, Qt::Key_F3); }, 1},
            {"F3 in the open code cell", [&] {
                 grid->setSelectedIndex(0);
                 QTest::keyClick(grid, Qt::Key_F2);
                 // A failure here leaves only this lambda; the loop then also reports 0 searches
                 // where 1 was expected.
                 ASSERT_TRUE(grid->cellEditor()->isEditing());
                 QTest::keyClick(grid->cellEditor()->editor(), Qt::Key_F3);
             }, 1},
            {"F3 in the description column", [&] { grid->setSelectedIndex(1); QTest::keyClick(grid, Qt::Key_F3); }, 0},
            {"F3 in the total column", [&] { grid->setSelectedIndex(4); QTest::keyClick(grid, Qt::Key_F3); }, 0},
        };
        for (const auto &w : kWays) {
            SCOPED_TRACE(w.how);
            // The recorded calls accumulate across the cases, so each one is judged by the
            // difference.
            const int before = searches();
            w.press();
            EXPECT_EQ(searches() - before, w.opens);
            // The case that presses F2 can leave its editor open, and the next case must start
            // from a closed cell.
            grid->cellEditor()->cancel();
        }
        r.setModalResult(ui::mrCancel);
    });
}

} // namespace
} // namespace vexor::proforma
