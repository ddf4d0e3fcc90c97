#pragma once
// The one place where the font names of the original screens and reports
// become installed families. Those names are Windows faces: "MS Sans Serif"
// and "Arial" (sans), "Courier New" (monospaced, also the text printer's
// face), "Times New Roman" (serif). Each is drawn in its metric-compatible
// Liberation face (fonts-liberation2), so a text that fitted its box in the
// original face fits here and the PDFs embed Liberation. "MS Sans Serif" has
// no metric twin and takes Liberation Sans like Arial. Without Liberation the
// DejaVu face of the same kind stands in (wider: texts may be cut).
//
// Screens, report layout and painting, and the text printer's renderers all
// ask resolvedFamily(); the first call also registers the names as Qt font
// substitutions, so a QFont made from a legacy name anywhere resolves alike.
// Needs the application object (Qt's font database).
#include <QFont>
#include <QString>

namespace vexor::ui {

// The installed family that draws name; a name this system never uses is
// returned unchanged.
QString resolvedFamily(const QString &name);

// Registers every legacy name as a substitution of its resolved family (once).
void mapLegacyFonts();

// A font of the original screens: family ("MS Sans Serif", "Arial"), points, weight.
QFont legacyFont(const QString &family, int points, bool bold = false);

} // namespace vexor::ui
