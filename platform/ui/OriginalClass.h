#pragma once
// The original framework's class names and ancestry, for code that decides by
// class ("is it a TSpeedButton?", "is it any edit box?").
//
// Each object may declare its original class name; the name is kept on the
// object (a dynamic property), its ancestry in one process-wide table seeded
// with the framework classes the screens meet (TEdit → TCustomEdit →
// TWinControl → TControl → TComponent → TPersistent → TObject, TSpeedButton →
// TGraphicControl, TDBGrid, the Tcx edits and grids, ...). A screen class adds
// its own line when it declares itself:
//     declareOriginalClass(this, "TF_Single_Form5", "TF_Global_Form5");
// The most-derived constructor runs last, so the object ends up with the
// most-derived name while every level registered its parent.
//
// Undeclared plain Qt widgets get a name from their exact Qt class (QLineEdit
// → TEdit, QPushButton → TButton, QToolButton → TSpeedButton, QCheckBox →
// TCheckBox, QLabel → TLabel, a child QWidget or QFrame → TPanel, a window →
// TForm, ...); anything else has no original class (empty name).
//
// Tag: the original's free integer on every component, kept as a property.
#include <QList>
#include <QString>
#include <QStringView>

class QObject;
class QWidget;

namespace vexor::ui {

// Declares `obj` to be of original class `className`; registers `parentClass`
// as its parent class when given.
void declareOriginalClass(QObject *obj, const char *className, const char *parentClass = nullptr);
// Adds or replaces one line of the ancestry table.
void registerOriginalClass(const char *className, const char *parentClass);

// The original class of `obj` (declared, else derived from its Qt class); empty when none.
QString originalClassName(const QObject *obj);
// True when the original class of `obj` is `ancestor` or descends from it.
bool inheritsOriginal(const QObject *obj, QStringView ancestor);
// True when `className` is `ancestor` or descends from it in the ancestry table.
bool originalClassInherits(QStringView className, QStringView ancestor);

// The original's Tag (0 until set).
int Tag(const QObject *obj);
void SetTag(QObject *obj, int tag);

// The controls a windowed control holds, in the original's sense: its direct
// child widgets in creation order, leaving out windows of their own (owned
// forms) and Qt's internal parts (named "qt_...").
QList<QWidget *> childControls(const QWidget *container);

} // namespace vexor::ui
