#pragma once
// Tab controls: TPageControl (pages of controls, TTabSheet, each with a
// TabVisible that hides its tab without losing it) and TTabControl (a row of
// tabs over one area; TabIndex -1 selects none; OnChange after the user or
// code changes the selection).
#include "platform/ui/Events.h"
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
namespace vexor::ui {

class TTabSheet : public QWidget {
    Q_OBJECT
public:
    TTabSheet(QWidget *parent, const QString &name, const QString &caption);
    QString Caption;
};

class TPageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit TPageControl(QWidget *parent = nullptr);
    TTabSheet *addPage(const QString &name, const QString &caption);
    void setTabVisible(TTabSheet *sheet, bool visible);
    bool TabVisible(TTabSheet *sheet) const;
    TTabSheet *ActivePage() const;
    void setActivePage(TTabSheet *sheet);
    int ActivePageIndex() const { return currentIndex(); }
    void setActivePageIndex(int index) { setCurrentIndex(index); }
};

class TTabControl : public QWidget {
    Q_OBJECT
public:
    explicit TTabControl(QWidget *parent = nullptr);
    QStringList Tabs() const;
    void clearTabs();
    void addTab(const QString &caption);
    int TabIndex() const { return m_index; }
    // Selects a tab (-1: none) without OnChange, as setting TabIndex does.
    void setTabIndex(int index);
    // Selects a tab as the user does: OnChange follows.
    void selectTab(int index);
    QTabBar *tabBar() const { return m_bar; }
    QWidget *area() const { return m_area; }
    TNotifyEvent OnChange;
private:
    QTabBar *m_bar;
    QWidget *m_area;
    int m_index = -1;
    bool m_setting = false;
};

} // namespace vexor::ui
