/*
 * Provides two kinds of tabbed container. TPageControl gives each tab a sheet of its own and
 * leaves the page switching to QTabWidget. TTabControl has a bare tab bar above one shared area,
 * keeps the chosen index itself in m_index and reports changes through OnChange. Its methods set
 * m_setting while they alter the bar, so that the bar's currentChanged signal is taken as a user's
 * choice only when the flag is off.
 */
#include "platform/ui/TPageControl.h"

#include "platform/ui/Application.h"
#include "platform/ui/OriginalClass.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace vexor::ui {

TTabSheet::TTabSheet(QWidget *parent, const QString &name, const QString &caption) : QWidget(parent), Caption(caption)
{
    declareOriginalClass(this, "TTabSheet");
    setObjectName(name);
}

TPageControl::TPageControl(QWidget *parent) : QTabWidget(parent)
{
    declareOriginalClass(this, "TPageControl");
    // The pages sit in Qt's own stack, which the control walks skip by its
    // "qt_" name; named and declared, the walks reach the pages' controls.
    if (auto *pages = findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        pages->setObjectName(QStringLiteral("Pages"));
        declareOriginalClass(pages, "TPanel");
    }
}

TTabSheet *TPageControl::addPage(const QString &name, const QString &caption)
{
    auto *sheet = new TTabSheet(this, name, caption);
    addTab(sheet, caption);
    return sheet;
}

void TPageControl::setTabVisible(TTabSheet *sheet, bool visible)
{
    const int i = indexOf(sheet);
    // A sheet that is not in this control has index -1 and is ignored.
    if (i >= 0)
        QTabWidget::setTabVisible(i, visible);
}

bool TPageControl::TabVisible(TTabSheet *sheet) const
{
    const int i = indexOf(sheet);
    return i >= 0 && isTabVisible(i);
}

TTabSheet *TPageControl::ActivePage() const { return qobject_cast<TTabSheet *>(currentWidget()); }
void TPageControl::setActivePage(TTabSheet *sheet) { setCurrentWidget(sheet); }

TTabControl::TTabControl(QWidget *parent) : QWidget(parent), m_bar(new QTabBar(this)), m_area(new QWidget(this))
{
    declareOriginalClass(this, "TTabControl", "TCustomTabControl");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    layout->addWidget(m_area, 1);
    connect(m_bar, &QTabBar::currentChanged, this, [this](int index) {
        if (m_setting)
            return;
        m_index = index;
        if (OnChange)
            Application::instance().Guard(this, [this] { OnChange(this); });
    });
}

QStringList TTabControl::Tabs() const
{
    QStringList out;
    for (int i = 0; i < m_bar->count(); ++i)
        out << m_bar->tabText(i);
    return out;
}

void TTabControl::clearTabs()
{
    m_setting = true;
    // Removing the current tab makes the bar pick another and signal it. With m_setting on,
    // neither m_index nor OnChange follows those steps.
    while (m_bar->count() > 0)
        m_bar->removeTab(0);
    m_index = -1;
    m_setting = false;
}

void TTabControl::addTab(const QString &caption)
{
    // QTabBar makes the first tab added to it current by itself; the flag keeps that from reaching
    // m_index.
    m_setting = true;
    m_bar->addTab(caption);
    // Adding to an empty bar selects nothing: the original keeps TabIndex.
    m_bar->setCurrentIndex(m_index);
    m_setting = false;
}

void TTabControl::setTabIndex(int index)
{
    // With three tabs, an index of 3 or more becomes -1, meaning no tab.
    if (index >= m_bar->count())
        index = -1;
    m_setting = true;
    m_index = index;
    m_bar->setCurrentIndex(index);
    m_setting = false;
}

void TTabControl::selectTab(int index)
{
    // setTabIndex silences the bar's signal, so OnChange is called here, once, even when the index
    // was already the current one.
    setTabIndex(index);
    if (OnChange)
        Application::instance().Guard(this, [this] { OnChange(this); });
}

} // namespace vexor::ui
