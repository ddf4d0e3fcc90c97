// Every screen and dialog the module shows, at the size it opens with: each
// label, check box, radio button, button, tab and column caption must show
// whole, and each data edit has room for its field's display text. A caption wider than its room (font metrics against the contents
// rectangle the style draws it in, clipped by the windows around it, and not
// covered by a control stacked above it) is listed as FORM.CONTROL.
#include "ProformaTestSupport.h"

#include "frame/Exports.h"
#include "frame/demo/Demo.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/MemoryDataset.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/OriginalClass.h"
#include "platform/ui/TDBLookupComboBox.h"
#include "platform/ui/TPageControl.h"
#include "platform/ui/TDBEdit.h"
#include "proforma/EditRoom.h"
#include "proforma/NotifyDemo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTextEdit>

#include <algorithm>
#include <map>

namespace vexor::proforma {
namespace {

// The text a person reads: a single '&' marks the mnemonic and is not drawn.
QString shownText(const QString &caption)
{
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        out += caption[i];
    }
    return out;
}

QString where(const QWidget *window, const QWidget *w)
{
    const QString form = window->objectName().isEmpty() ? ui::originalClassName(window) : window->objectName();
    const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    return form + QLatin1Char('.') + name;
}

// The part of r (in w's coordinates) that the widgets around w let show.
QRect clipped(const QWidget *w, QRect r)
{
    r &= w->rect();
    for (const QWidget *p = w->parentWidget(); p; p = p->isWindow() ? nullptr : p->parentWidget())
        r &= QRect(w->mapFrom(p, QPoint(0, 0)), p->size());
    return r;
}

class CaptionCheck {
public:
    explicit CaptionCheck(const QWidget *window) : m_window(window) {}

    bool checkEdits = false;   // data edits too (the proforma dialogs)

    QStringList offenders() const { return m_offenders; }

    void run()
    {
        for (QWidget *w : m_window->findChildren<QWidget *>()) {
            if (!w->isVisibleTo(m_window) || w->window() != m_window)
                continue;
            if (auto *tabs = qobject_cast<QTabBar *>(w))
                checkTabs(tabs);
            else if (auto *header = qobject_cast<QHeaderView *>(w))
                checkHeader(header);
            else if (auto *label = qobject_cast<QLabel *>(w))
                checkLabel(label);
            else if (auto *button = qobject_cast<QAbstractButton *>(w))
                checkButton(button);
            else if (auto *edit = qobject_cast<QLineEdit *>(w); edit && ui::inheritsOriginal(w, u"TDBEdit"))
                checkEdit(edit);
        }
    }

private:
    void report(const QWidget *w, const QString &text, int need, int room, const QString &what = {})
    {
        m_offenders << QStringLiteral("%1 \"%2\": needs %3 px, has %4%5")
                           .arg(where(m_window, w), text)
                           .arg(need)
                           .arg(room)
                           .arg(what.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(what));
    }

    // text drawn from room.left(), aligned as align, inside w: whole, on top, inside its windows.
    void checkText(const QWidget *w, const QString &text, QRect room, Qt::Alignment align)
    {
        const int need = w->fontMetrics().horizontalAdvance(text);
        // A band caption scrolls with its columns: its room is its own.
        const bool scrolls = w->parentWidget()->objectName() == QLatin1String("qt_bands");
        const QRect visible = scrolls ? room : clipped(w, room);
        if (need > visible.width()) {
            report(w, text, need, visible.width());
            return;
        }
        // Where the text lies, and whether a control stacked above covers it.
        int left = room.left();
        if (align & Qt::AlignRight)
            left = room.right() + 1 - need;
        else if (align & Qt::AlignHCenter)
            left = room.left() + (room.width() - need) / 2;
        const QRect ink(w->mapTo(w->parentWidget(), QPoint(left, room.top())), QSize(need, room.height()));
        const QObjectList &siblings = w->parentWidget()->children();
        for (qsizetype i = siblings.indexOf(const_cast<QWidget *>(w)) + 1; i < siblings.size(); ++i) {
            auto *s = qobject_cast<QWidget *>(siblings[i]);
            if (s && s->isVisibleTo(m_window) && !s->isWindow() && s->geometry().intersects(ink)) {
                report(w, text, need, need, QStringLiteral("covered by %1").arg(s->objectName()));
                return;
            }
        }
    }

    void checkLabel(const QLabel *label)
    {
        // Data texts show values, not captions; pictures have no text.
        if (ui::inheritsOriginal(label, u"TDBText") || label->text().isEmpty() || !label->pixmap().isNull())
            return;
        const QString text = label->buddy() ? shownText(label->text()) : label->text();
        if (Qt::mightBeRichText(text))
            return;
        const int m = label->margin();
        const QRect room = label->contentsRect().adjusted(m, m, -m, -m);
        if (label->wordWrap()) {
            const int need = label->heightForWidth(label->width());
            if (need > label->height())
                report(label, text, need, label->height(), QStringLiteral("wrapped height"));
            return;
        }
        for (const QString &line : text.split(QLatin1Char('\n')))
            checkText(label, line, room, label->alignment());
        checkClearOfEdits(label, text, room);
    }

    // A label's text keeps a little room from every edit around it, so that
    // a person reads where the label ends and the edit starts.
    void checkClearOfEdits(const QLabel *label, const QString &text, QRect room)
    {
        int need = 0;
        for (const QString &line : text.split(QLatin1Char('\n')))
            need = std::max(need, label->fontMetrics().horizontalAdvance(line));
        int left = room.left();
        if (label->alignment() & Qt::AlignRight)
            left = room.right() + 1 - need;
        else if (label->alignment() & Qt::AlignHCenter)
            left = room.left() + (room.width() - need) / 2;
        const QRect ink(label->mapTo(m_window, QPoint(left, room.top())), QSize(need, room.height()));
        for (const QWidget *e : m_window->findChildren<QWidget *>()) {
            const bool edit = qobject_cast<const QLineEdit *>(e) || qobject_cast<const QComboBox *>(e) ||
                              qobject_cast<const QAbstractSpinBox *>(e) || qobject_cast<const QPlainTextEdit *>(e) ||
                              qobject_cast<const QTextEdit *>(e);
            const QWidget *p = e->parentWidget();
            if (!edit || !e->isVisibleTo(m_window) || e->window() != m_window ||
                qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p))
                continue;
            const QRect r(e->mapTo(m_window, QPoint(0, 0)), e->size());
            if (r.intersects(ink.adjusted(-kGap, 0, kGap, 0)))
                report(label, text, need, need, QStringLiteral("touches %1").arg(e->objectName()));
        }
    }
    static constexpr int kGap = 3;

    // A data edit of the proforma dialogs shows its field's display text
    // whole: as many digits as the field's display width fit the room the
    // edit's style gives its text, with the cursor after the last one.
    void checkEdit(const QLineEdit *edit)
    {
        const db::Field *f = static_cast<const ui::TDBEdit *>(edit)->Field();
        if (!f || !checkEdits)
            return;
        QStyleOptionFrame opt;
        opt.initFrom(edit);
        opt.rect = edit->rect();
        opt.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit) : 0;
        const QRect room = edit->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &opt, edit)
                               .marginsRemoved(edit->textMargins())
                               .adjusted(2, 0, -2, 0);
        const int need = edit->fontMetrics().horizontalAdvance(QString(displayChars(*f), QLatin1Char('0'))) + 2;
        if (need > clipped(edit, room).width())
            report(edit, f->FieldName(), need, clipped(edit, room).width(), QStringLiteral("edit"));
    }

    void checkButton(const QAbstractButton *button)
    {
        const QString text = shownText(button->text());
        if (text.isEmpty())
            return;
        QStyleOptionButton opt;
        opt.initFrom(button);
        opt.text = button->text();
        opt.icon = button->icon();
        opt.iconSize = button->iconSize();
        QStyle *style = button->style();
        QRect room;
        Qt::Alignment align = Qt::AlignLeft;
        if (qobject_cast<const QCheckBox *>(button)) {
            room = style->subElementRect(QStyle::SE_CheckBoxContents, &opt, button);
        } else if (qobject_cast<const QRadioButton *>(button)) {
            room = style->subElementRect(QStyle::SE_RadioButtonContents, &opt, button);
        } else {
            const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
            room = qobject_cast<const QPushButton *>(button)
                       ? style->subElementRect(QStyle::SE_PushButtonContents, &opt, button)
                       : button->rect().adjusted(frame, frame, -frame, -frame);
            if (!button->icon().isNull())
                room.setLeft(room.left() + button->iconSize().width() + 4);
            align = Qt::AlignHCenter;
        }
        checkText(button, text, room, align);
    }

    void checkTabs(const QTabBar *tabs)
    {
        const int padding = tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs);
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabVisible(i))
                continue;
            const QString text = shownText(tabs->tabText(i));
            const int need = tabs->fontMetrics().horizontalAdvance(text) + padding;
            const int room = clipped(tabs, tabs->tabRect(i)).width();
            if (need > room)
                report(tabs, text, need, room, QStringLiteral("tab %1").arg(i));
        }
    }

    void checkHeader(const QHeaderView *header)
    {
        if (header->orientation() != Qt::Horizontal || !header->model())
            return;
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        const QWidget *view = header->parentWidget() ? header->parentWidget() : header;
        for (int section = 0; section < header->count(); ++section) {
            if (header->isSectionHidden(section) || header->sectionSize(section) == 0)
                continue;
            const QString text = header->model()->headerData(section, Qt::Horizontal).toString();
            if (text.isEmpty())
                continue;
            const int need = header->fontMetrics().horizontalAdvance(text) + 2 * margin;
            const int room = header->sectionSize(section);
            if (need > room) {
                report(view, text, need, room, QStringLiteral("column %1").arg(section));
                continue;
            }
            // A column that starts in sight shows its whole title: a title
            // running past the grid's or the window's edge reads as cut.
            const int edge = clipped(header, header->rect()).right() + 1;
            const int start = header->sectionViewportPosition(section);
            const int end = start + (room + need) / 2;
            if (start < edge && end > edge)
                report(view, text, end - start, edge - start, QStringLiteral("column %1 past the edge").arg(section));
        }
    }

    const QWidget *m_window;
    QStringList m_offenders;
};

// The dialog service of the test: each modal run is checked when it shows,
// then the buttons listed for its class are clicked one by one (each opens
// a dialog of its own, checked in turn), then it closes as Esc would.
class CheckingDialogs : public ui::ScriptedDialogs {
public:
    std::map<QString, QStringList> opens;   // original class -> buttons that open dialogs
    QStringList offenders;
    std::map<QString, QSize> seen;   // form -> its size when first shown

    // A form's names: its original class and its C++ class.
    static QStringList names(const QWidget *form)
    {
        const QString cpp = QString::fromLatin1(form->metaObject()->className());
        return {ui::originalClassName(form), cpp.mid(cpp.lastIndexOf(QLatin1Char(':')) + 1)};
    }

    void check(QWidget *window)
    {
        QApplication::processEvents();
        for (const QString &name : names(window)) {
            seen.emplace(name, window->size());
            toolbars.emplace(name, toolbarOrder(window));
        }
        CaptionCheck c(window);
        const QStringList dialogs{QStringLiteral("TF_ProformaDetalheItem"), QStringLiteral("TF_ProformaDetalheRegulariza")};
        c.checkEdits = dialogs.contains(ui::originalClassName(window));
        c.run();
        offenders << c.offenders();
        for (QAbstractButton *b : toolButtons(window))
            checkLooks(window, b);
    }

    std::map<QString, QString> toolbars;   // form -> its tool bars' shown buttons, left to right
    QStringList looks;                     // buttons whose caption does not show whether they work

    // The buttons of every tool bar of the window, straight on the bar.
    static QList<QAbstractButton *> toolButtons(const QWidget *window)
    {
        QList<QAbstractButton *> out;
        for (const QWidget *bar : window->findChildren<QWidget *>())
            if (bar->window() == window && ui::inheritsOriginal(bar, u"TToolBar"))
                out << bar->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly);
        return out;
    }

    static QString toolbarOrder(const QWidget *window)
    {
        QStringList bars;
        for (const QWidget *bar : window->findChildren<QWidget *>()) {
            if (bar->window() != window || !ui::inheritsOriginal(bar, u"TToolBar"))
                continue;
            QList<QAbstractButton *> shown;
            for (QAbstractButton *b : bar->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly))
                if (b->isVisibleTo(window))
                    shown << b;
            std::sort(shown.begin(), shown.end(), [](auto *a, auto *b) { return a->x() < b->x(); });
            QStringList names;
            for (const QAbstractButton *b : shown)
                names << b->objectName();
            bars << names.join(QLatin1Char(' '));
        }
        return bars.join(QStringLiteral(" | "));
    }

    // Caption pixels drawn in navy (blue well above red and green).
    static int navyInk(QAbstractButton *b)
    {
        QImage image(b->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        b->render(&image);
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                n += c.blue() > 80 && c.blue() > c.red() + 50 && c.blue() > c.green() + 50;
            }
        return n;
    }

    // Each tool button drawn both ways: navy while it works, grey when disabled.
    void checkLooks(const QWidget *window, QAbstractButton *b)
    {
        if (b->text().isEmpty())
            return;
        const bool was = b->isEnabled();
        b->setEnabled(true);
        const int enabled = navyInk(b);
        const QColor enabledText = b->palette().color(QPalette::Active, QPalette::ButtonText);
        b->setEnabled(false);
        const int disabled = navyInk(b);
        const QColor disabledText = b->palette().color(QPalette::Disabled, QPalette::ButtonText);
        b->setEnabled(was);
        if (enabled == 0 || disabled != 0 || disabledText == enabledText)
            looks << QStringLiteral("%1: navy pixels enabled %2, disabled %3; text %4 / %5")
                         .arg(where(window, b))
                         .arg(enabled)
                         .arg(disabled)
                         .arg(enabledText.name(), disabledText.name());
    }

    void clickAll(QWidget *window, const QStringList &names)
    {
        for (const QString &name : names) {
            auto *button = window->findChild<QAbstractButton *>(name);
            if (!button) {
                ADD_FAILURE() << "no button " << name.toStdString() << " on " << ui::originalClassName(window).toStdString();
                continue;
            }
            EXPECT_TRUE(button->isEnabled()) << name.toStdString();
            ui::Application::instance().Guard(button, [button] { button->click(); });
        }
    }

    int RunModal(ui::Form &form) override
    {
        check(&form);
        for (const QString &name : names(&form)) {
            const auto it = opens.find(name);
            if (it != opens.end()) {
                clickAll(&form, it->second);
                break;
            }
        }
        return ui::ScriptedDialogs::RunModal(form);
    }
};

class CaptionFit : public ProformaFixture {
protected:
    void demo(const QStringList &args, void (*run)(const QStringList &) = frame::runDemo)
    {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        try {
            run(args);
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what();
        }
    }

    // Opens every screen and dialog of the module once, each checked as it shows.
    void walk()
    {
        checking.opens = {
            {QStringLiteral("TF_Proforma"),        {}},
            {QStringLiteral("TF_ProformaDetalhe"), {}},
            {QStringLiteral("TF_DemoClientes"),    {QStringLiteral("B_Altera"), QStringLiteral("B_Filtro"), QStringLiteral("B_Print")}},
            {QStringLiteral("TF_DemoRelatorio"),   {QStringLiteral("B_Visualiza"), QStringLiteral("B_Exportar")}},
        };

        // The proforma list, and what it opens.
        open();
        checking.check(list);
        list->TabControl->selectTab(1);
        locate(1000);
        checking.opens[QStringLiteral("TF_ProformaDetalhe")] = {QStringLiteral("b_AdicionaProduto"),
                                                               QStringLiteral("b_paisDestino")};
        list->B_Altera->Click();
        list->TabControl->selectTab(0);
        locate(1003);
        checking.opens[QStringLiteral("TF_ProformaDetalhe")] = {QStringLiteral("B_Regularizar")};
        list->B_Altera->Click();
        checking.opens[QStringLiteral("TF_ProformaDetalhe")] = {};
        list->B_Pesquisa_Principal->Click();
        list->SpeedButton1->Click();
        list->B_Print->Click();
        // A company without the approval workflow: no tabs, the columns share the width.
        list->cbxEmpresa->pick(list->cbxEmpresa->findText(QStringLiteral("( 02) FRIGORIFICO PELMORA S/A")));
        checking.check(list);

        // The shared screens through the demo entry, as the demo host opens them:
        // with the module's error handler, and the search dialog XE's own alias.
        frame::syncDatabase(host->handle());
        db::Database dbx;
        dbx.setDatabaseName(QStringLiteral("DBXConnection"));
        dbx.setHandle(host->handle());
        const QString clientes = QStringLiteral("SELECT CODIGO_CLIENTE, RAZAO_SOCIAL FROM VEXOR_FIN.CLIENTE");
        for (const char *dialog : {"5", "2", "XE"})
            demo({QStringLiteral("search"), QStringLiteral("--dialog"), QString::fromLatin1(dialog), clientes});
        demo({QStringLiteral("search"), QStringLiteral("--dialog"), QStringLiteral("1"), QStringLiteral("--single"), clientes});
        demo({QStringLiteral("error"), QStringLiteral("ORA-00001: unique constraint (VEXOR.PK_CLIENTE) violated")});
        demo({QStringLiteral("error"), QStringLiteral("--pending"), QStringLiteral("3"), QStringLiteral("ORA-20001: CTB_ONLINE")});
        for (const char *screen : {"single", "consult", "filter5", "report"})
            demo({QStringLiteral("screen"), QString::fromLatin1(screen)});
        for (const char *grid : {"plain", "table", "banded"})
            demo({QStringLiteral("screen"), QStringLiteral("browse"), QStringLiteral("--grid"), QString::fromLatin1(grid)});
        demo({QStringLiteral("--process"), QStringLiteral("1"), QStringLiteral("--company"),
              QStringLiteral("1"), QStringLiteral("--table"), QStringLiteral("VEXOR_FIN.CLIENTE"),
              QStringLiteral("--entities"), QStringLiteral("9081,9082"), QStringLiteral("--attach"),
              QStringLiteral("/etc/hostname")},
             runNotifyDemo);
        demo({QStringLiteral("--number"), QStringLiteral("PEL/80")}, runProformaReportDemo);
        dbx.setHandle(nullptr);
    }
    CheckingDialogs checking;
};

TEST_F(CaptionFit, EveryScreenAndDialogShowsItsCaptionsWhole)
{
    walk();
    QStringList expected;
    for (const char *form : {"TF_Proforma", "TF_ProformaDetalhe", "TF_ProformaDetalheItem",
                             "TF_ProformaDetalheRegulariza", "TF_ProformaCopiar", "TF_ProformaJustificativa",
                             "TF_RProforma", "TF_PesquisaGlobal5", "TF_PesquisaGlobal2", "TF_PesquisaGlobalXE",
                             "TF_PesquisaGlobal", "TF_Erro", "TF_ProcessarContabilizacaoInconsistencia",
                             "TF_FiltroGlobal2", "TF_Preview", "TF_RelatorioExportar", "TF_Notify",
                             "ReportPreview"})
        if (!checking.seen.count(QString::fromLatin1(form)))
            expected << QString::fromLatin1(form);
    EXPECT_TRUE(expected.isEmpty()) << "never shown: " << expected.join(QStringLiteral(", ")).toStdString();
    // Screens with a designed size open at it: their contents fit inside.
    const struct {
        const char *form;
        QSize size;
    } designed[] = {
        {"TF_ProformaDetalhe",                       {671, 680}},
        {"TF_ProformaDetalheRegulariza",             {682, 333 + 37}},
        {"TF_ProformaJustificativa",                 {423, 230 + 37}},
        {"TF_Notify",                                {1016, 563}},
        {"TF_ProcessarContabilizacaoInconsistencia", {885, 560}},
    };
    for (const auto &d : designed) {
        SCOPED_TRACE(d.form);
        const auto it = checking.seen.find(QString::fromLatin1(d.form));
        const auto text = [](QSize z) { return QStringLiteral("%1 x %2").arg(z.width()).arg(z.height()).toStdString(); };
        if (it != checking.seen.end()) {
            EXPECT_EQ(text(it->second), text(d.size));
        }
    }
    EXPECT_TRUE(checking.offenders.isEmpty()) << "captions cut:\n  "
                                              << checking.offenders.join(QStringLiteral("\n  ")).toStdString();
}

// The check itself: a data edit narrower than its field's display text is
// listed; one with the room the proforma dialogs give is not.
TEST(CaptionCheckOfEdits, AnEditNarrowerThanItsFieldsTextIsListed)
{
    db::MemoryDataset rows;
    rows.FieldDefs = {{QStringLiteral("PESO_LIQUIDO"), db::ftFloat, 0}, {QStringLiteral("CODIGO"), db::ftString, 8}};
    rows.CreateDataSet();
    rows.FieldByName(QStringLiteral("PESO_LIQUIDO"))->DisplayFormat = QStringLiteral("##,###,##0.00");
    db::DataSource source;
    source.setDataSet(&rows);
    QWidget window;
    window.setObjectName(QStringLiteral("F_Teste"));
    window.resize(600, 100);
    const struct {
        const char *field;
        int chars;   // the display text the field must show
    } kFields[] = {{"PESO_LIQUIDO", 14}, {"CODIGO", 8}};
    for (const auto &k : kFields) {
        SCOPED_TRACE(k.field);
        auto *edit = new ui::TDBEdit(&window);
        edit->setObjectName(QStringLiteral("edt"));
        edit->setDataSource(&source);
        edit->setDataField(QString::fromLatin1(k.field));
        EXPECT_EQ(displayChars(*edit->Field()), k.chars);
        window.show();
        edit->show();
        const int room = editWidthFor(edit, k.chars);
        for (const int width : {room - 3, room}) {
            edit->setFixedWidth(width);
            CaptionCheck c(&window);
            c.checkEdits = true;
            c.run();
            EXPECT_EQ(c.offenders().size(), width < room ? 1 : 0) << width << ": " << c.offenders().join(QLatin1Char(' ')).toStdString();
        }
        delete edit;
    }
}

// Each tool bar shows its buttons in the order the screen is drawn with, and
// every tool button tells by its caption's colour whether it can be pressed.
TEST_F(CaptionFit, ToolBarsKeepTheirOrderAndDisabledButtonsLookDisabled)
{
    walk();
    const struct {
        const char *form;
        const char *buttons;   // shown, left to right; " | " between two bars
    } kOrder[] = {
        {"TF_Proforma",                              "B_Novo B_Altera B_Exclui B_Localiza B_Pesquisa_Principal B_Filtro B_Print B_Sair SpeedButton1"},
        {"TF_ProformaDetalhe",                       "B_Novo B_Grava B_Sair B_Fechar B_Regularizar"},
        {"TF_ProformaDetalheItem",                   "B_Novo B_Grava B_Sair"},
        {"TF_ProformaDetalheRegulariza",             "B_Regulariza B_Sair"},
        {"TF_ProformaJustificativa",                 "btnOk B_Sair"},
        {"TF_ProformaCopiar",                        "SpeedButton2 SpeedButton1"},
        {"TF_RProforma",                             "B_Visualiza B_Imprime B_Sair"},
        {"TF_PesquisaGlobal5",                       "B_OK B_Cancela B_Localiza"},
        {"TF_PesquisaGlobal2",                       "B_OK B_Cancela"},
        {"TF_FiltroGlobal2",                         "B_OK B_Cancela"},
        {"TF_ProcessarContabilizacaoInconsistencia", "B_Sair B_Imprime"},
        {"TF_RelatorioExportar",                     "B_Sair B_Localiza"},
        {"TF_Preview",                               "B_Sair B_Imprime"},
        {"TF_Notify",                                "B_Sair btnEnviar"},
        {"TF_PesquisaGlobalXE",                      "B_OK B_Cancela B_Localiza"},
        {"TF_PesquisaGlobal",                        "B_OK B_Cancela"},
        // the base screens' bars, as the demo screens inherit them
        {"TF_DemoClientes",                          "B_Novo B_Altera B_Exclui B_Localiza B_Filtro B_Print B_Sair"},
        {"TF_DemoCliente",                           "B_Novo B_Grava B_Sair"},
        {"TF_DemoConsult",                           "B_Sair B_Localiza b_detalhe b_imprime"},
        {"TF_DemoRelatorio",                         "B_Visualiza B_Imprime B_Exportar B_Sair"},
        {"TF_DemoFilter",                            "SpeedButton2 SpeedButton1"},
        {"TF_DemoSingle",                            "B_Sair"},
    };
    for (const auto &o : kOrder) {
        SCOPED_TRACE(o.form);
        const auto it = checking.toolbars.find(QString::fromLatin1(o.form));
        ASSERT_NE(it, checking.toolbars.end()) << "never shown";
        EXPECT_EQ(it->second.toStdString(), o.buttons);
    }
    EXPECT_TRUE(checking.looks.isEmpty()) << checking.looks.join(QStringLiteral("\n  ")).toStdString();
}

} // namespace
} // namespace vexor::proforma
