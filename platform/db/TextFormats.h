#pragma once
// How the data layer turns numbers and dates into text and back (Variant and
// field AsString, DisplayText with a DisplayFormat). The module's format
// settings live in platform/ui; it installs them here once at start-up so that
// the data layer and the screens agree. Until then the defaults below serve:
// decimal point '.', short date "dd/MM/yyyy", long time "hh:mm:ss", and a
// plain reading of the original's float format strings ('0', '#', ',', '.').
//
// Every hook may be left empty to keep its default.
#include <QDateTime>
#include <QString>

#include <functional>

namespace vexor::db {

struct TextFormats {
    // Float to text the way the original's FloatToStr does (no exponent for
    // ordinary magnitudes, shortest exact digits, locale decimal separator).
    std::function<QString(double)> floatToStr;
    // Text to float; must throw db::Error when the text is not a number.
    std::function<double(const QString &)> strToFloat;
    // Date-time to text (short date, then the long time unless it is midnight).
    std::function<QString(const QDateTime &)> dateTimeToStr;
    // Text to date-time; must throw db::Error when the text is not a date.
    std::function<QDateTime(const QString &)> strToDateTime;
    // The original's FormatFloat and FormatDateTime with their format strings
    // ("##,###,##0.00", ",0.000", "dd/mm/yyyy hh:nn").
    std::function<QString(const QString &format, double)> formatFloat;
    std::function<QString(const QString &format, const QDateTime &)> formatDateTime;
};

// Replaces the hooks that are set in `formats`; empty ones go back to the default.
void setTextFormats(const TextFormats &formats);
// The hooks in force (defaults filled in).
const TextFormats &textFormats();

} // namespace vexor::db
