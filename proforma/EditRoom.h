#pragma once
// Room for what a data edit shows: the proforma dialogs give each data edit
// the width of its field's display text in the edit's font, so that a
// narrow window never squeezes a code or a figure to its last digits.
class QWidget;

namespace vexor::db {
class Field;
}

namespace vexor::proforma {

// Characters the field's display text takes at most: its DisplayWidth when
// set; a number as its display format prints it with a sign (10 characters
// without a format); a date with or without its time; a text as its size
// allows, up to 40.
int displayChars(const db::Field &field);

// The least width of a data edit that shows `chars` characters whole.
int editWidthFor(const QWidget *edit, int chars);

// Gives every data edit of `form` bound to an open field room for its
// field's display text (never less than it already asks for).
void keepRoomForFieldText(QWidget *form);

} // namespace vexor::proforma
