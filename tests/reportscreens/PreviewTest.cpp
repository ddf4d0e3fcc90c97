#include "../report/ReportTestSupport.h"

#include "frame/screens/TF_Preview.h"
#include "platform/report/ReportRenderers.h"
#include "platform/report/ReportViewer.h"
#include "platform/report/TppReport.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/TNumEdit.h"

#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace vexor;
using namespace vexor::frame;

namespace {

// Three pages of tall rows.
void tallReport(report::TppReport &r, db::DataSet *rows)
{
    r.setDataSet(rows);
    report::ReportBand *d = r.band(report::BandKind::Detail);
    d->Height = 9;
    auto *t = report::addElement<report::TppDBText>(d, 0, 0, 80, 5);
    t->DataField = QStringLiteral("DESCRICAO");
}

void key(QWidget *w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(w, k, m); }

} // namespace

TEST(Preview, GeneratesOnceWhenThePageFieldFirstGetsTheFocus)
{
    auto rows = test::itemRows(80);
    report::TppReport r;
    tallReport(r, rows.get());
    int layouts = 0;
    r.BeforePrint = [&](report::Report &, bool &) { ++layouts; };
    ui::ScriptedDialogs dialogs;
    dialogs.answerModal([&](ui::Form &form) {
        auto &p = static_cast<TF_Preview &>(form);
        EXPECT_TRUE(p.executed());
        EXPECT_EQ(p.ppViewer1->PageCount(), 3);
        EXPECT_EQ(p.NumEdit1->Value(), 1);
        EXPECT_EQ(p.L_Status->text(), QStringLiteral("Página 1 de 3"));
        EXPECT_EQ(p.KalmetComboBox1->currentText(), QStringLiteral("Largura da Página"));
        EXPECT_TRUE(p.isMaximized() || p.windowState() & Qt::WindowMaximized);
        // Leaving and coming back does not generate again.
        p.setActiveControl(p.KalmetComboBox1);
        p.setActiveControl(p.NumEdit1);
        p.NumEdit1Enter(p.NumEdit1);
        p.Close();
    });
    ui::Application::instance().CreateForm(F_Preview);
    F_Preview->Execute(&r);
    EXPECT_EQ(layouts, 1);
    // Shown again: generated again.
    dialogs.answerModal([](ui::Form &form) { form.Close(); });
    F_Preview->Execute(&r);
    EXPECT_EQ(layouts, 2);
    ui::FreeAndNil(F_Preview);
}

TEST(Preview, PageKeysZoomAndMenu)
{
    auto rows = test::itemRows(80);
    report::TppReport r;
    tallReport(r, rows.get());
    ui::ScriptedDialogs dialogs;
    dialogs.answerModal([&](ui::Form &form) {
        auto &p = static_cast<TF_Preview &>(form);
        QScrollBar *v = p.ppViewer1->verticalScrollBar();
        p.ppViewer1->resize(600, 300);   // a page taller than the view
        QApplication::processEvents();
        ASSERT_GT(v->maximum(), 0);
        QWidget *e = p.NumEdit1;

        // Typing 3 and Enter shows page 3; the buttons move the field along.
        p.NumEdit1->setValue(3);
        key(e, Qt::Key_Return);
        EXPECT_EQ(p.ppViewer1->AbsolutePageNo(), 3);
        p.SpeedButton3->Click();
        EXPECT_EQ(p.NumEdit1->Value(), 1);

        // Page Down scrolls within the page, turns only at the bottom.
        key(e, Qt::Key_PageDown);
        EXPECT_EQ(p.ppViewer1->AbsolutePageNo(), 1);
        EXPECT_EQ(v->value(), std::min(v->maximum(), 10 * v->singleStep()));
        v->setValue(v->maximum());
        key(e, Qt::Key_PageDown);
        EXPECT_EQ(p.ppViewer1->AbsolutePageNo(), 2);
        EXPECT_EQ(v->value(), 0);
        // Page Up at the top: the previous page, from its bottom.
        key(e, Qt::Key_PageUp);
        EXPECT_EQ(p.ppViewer1->AbsolutePageNo(), 1);
        EXPECT_EQ(v->value(), v->maximum());
        // On the first page, Page Up at the top goes to that page's bottom.
        v->setValue(0);
        key(e, Qt::Key_PageUp);
        EXPECT_EQ(p.ppViewer1->AbsolutePageNo(), 1);
        EXPECT_EQ(v->value(), v->maximum());

        // Ctrl alone turns with Home and End; otherwise they scroll.
        key(e, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(p.ppViewer1->AbsolutePageNo(), 3);
        key(e, Qt::Key_Home, Qt::ShiftModifier);
        EXPECT_EQ(p.ppViewer1->AbsolutePageNo(), 3);
        EXPECT_EQ(v->value(), 0);
        key(e, Qt::Key_End);
        EXPECT_EQ(v->value(), v->maximum());
        key(e, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(p.ppViewer1->AbsolutePageNo(), 3);
        key(e, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(p.ppViewer1->AbsolutePageNo(), 1);

        // Zoom: "Tamanho Normal" is 100%; the focus goes back to the page field.
        const auto choose = [&](const QString &item) {
            p.KalmetComboBox1->setCurrentText(item);
            p.KalmetComboBox1Change(p.KalmetComboBox1);
        };
        choose(QStringLiteral("Tamanho Normal"));
        const double normal = p.ppViewer1->scale();
        choose(QStringLiteral("50%"));
        EXPECT_NEAR(p.ppViewer1->scale(), normal / 2, 1e-9);
        choose(QStringLiteral("100%"));
        EXPECT_NEAR(p.ppViewer1->scale(), normal, 1e-9);
        choose(QStringLiteral("Página Inteira"));
        EXPECT_EQ(p.ppViewer1->ZoomSetting(), report::ReportViewer::zsWholePage);
        EXPECT_EQ(p.ActiveControl(), p.NumEdit1);

        // Ctrl+P prints through B_Imprime (the print dialog, cancelled here).
        p.Imprime1->Click();
        EXPECT_EQ(dialogs.callsOf(ui::DialogCall::Print).size(), 1u);
        // Esc closes through B_Sair.
        p.Sair1->Click();
    });
    ui::Application::instance().CreateForm(F_Preview);
    F_Preview->Execute(&r);
    EXPECT_FALSE(F_Preview->isVisible());
    ui::FreeAndNil(F_Preview);
}
