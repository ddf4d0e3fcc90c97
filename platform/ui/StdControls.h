#pragma once
// The plain controls the screens are laid out with, each declaring its
// original class: panels (TPanel), the tool bar (TToolBar) and its divider
// (TToolButton with the separator style), the bevel line (TBevel), the
// picture (TImage), the memo (TMemo) and the print dialog component
// (TPrintDialog, not visual). Edits, labels, radio buttons and combo boxes
// are Qt's own widgets, named by their Qt class (OriginalClass.h).
#include "platform/ui/Events.h"
#include "platform/ui/FocusEvents.h"

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QObject>
#include <QPlainTextEdit>
#include <QWidget>

class QHBoxLayout;

namespace vexor::ui {

class TPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPanel(QWidget *parent = nullptr);
    void setColor(const QColor &color);
};

// Buttons and dividers laid out from the left, in the order they are added.
class TToolBar : public QFrame {
    Q_OBJECT
public:
    explicit TToolBar(QWidget *parent = nullptr);
    void addControl(QWidget *control);
    void insertControl(int index, QWidget *control);
    // Place of a control in the bar's order, -1 when it is not on the bar.
    int indexOf(QWidget *control) const;
    int ButtonHeight = 26;

private:
    QHBoxLayout *m_layout;
};

// The tool bar's divider (TToolButton, style separator).
class TToolSeparator : public QFrame {
    Q_OBJECT
public:
    explicit TToolSeparator(QWidget *parent = nullptr);
};

class TBevel : public QFrame {
    Q_OBJECT
public:
    explicit TBevel(QWidget *parent = nullptr);
};

class TImage : public QLabel {
    Q_OBJECT
public:
    explicit TImage(QWidget *parent = nullptr);
};

// The plain memo: lines of text, OnEnter/OnExit (FocusEvents.h) and OnChange
// through the guard.
class TMemo : public QPlainTextEdit, public FocusEvents {
    Q_OBJECT
public:
    explicit TMemo(QWidget *parent = nullptr);

    // The text with every line ended by CR LF, as the original's Lines.Text.
    QString LinesText() const;
    // Sets the lines from a text split at CR LF, LF or CR.
    void setLinesText(const QString &text);

    TNotifyEvent OnChange;
};

// The print dialog component: a non-visual holder the screens keep.
class TPrintDialog : public QObject {
    Q_OBJECT
public:
    explicit TPrintDialog(QObject *parent = nullptr);
};

} // namespace vexor::ui
