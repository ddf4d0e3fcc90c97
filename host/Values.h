#pragma once
// The rules a value the user gives to vexor-host obeys, wherever it is
// given: on the command line (Command.h) or in a screen file
// (ScreenFile.h). Each check throws BadValue with the reason alone ("'abc'
// is not a whole number", "'3' is out of range (0 to 2)"); the caller adds
// the option or the line.
#include <QByteArray>
#include <QString>

#include <climits>
#include <stdexcept>
#include <vector>

namespace vexor::host {

struct BadValue : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// The whole numbers a value may take.
struct NumberRange {
    long long min, max;
};
// Codes, ids, counts and document numbers (the host's Integer).
inline constexpr NumberRange kWhole{0, INT_MAX};
inline constexpr NumberRange kPositive{1, INT_MAX};
inline constexpr NumberRange kSignedWhole{INT_MIN, INT_MAX};
// The document kind: the item of the screen's radio group.
inline constexpr NumberRange kDocumentKind{0, 2};
// A hundred years either way, in seconds.
inline constexpr NumberRange kClockOffsetSeconds{-3155695200LL, 3155695200LL};

// A whole number within range: digits, a leading '-' at most, no blank.
long long wholeNumber(const QString &text, NumberRange range);
// Whole numbers separated by commas (blanks beside a comma allowed); each
// within range, none empty. An empty text is an empty list.
std::vector<long long> wholeNumbers(const QString &text, NumberRange range);
// A finite decimal number: digits, a leading '-' and one '.' at most.
double decimalNumber(const QString &text);

// Files read whole (a screen file, a screen script) hold at most this much.
inline constexpr qint64 kMaxInputFileBytes = 16 * 1024 * 1024;
// Reads such a file; regularOnly refuses anything but a regular file (a
// device, a pipe), else any readable file that is no folder will do.
QByteArray readInputFile(const QString &path, bool regularOnly = true);

} // namespace vexor::host
