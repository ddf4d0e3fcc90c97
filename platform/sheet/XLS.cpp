/*
 * Keeps sheets of typed cells in memory and writes them as a workbook through libxlsxwriter.
 * Write() lays the workbook out either straight at Filename or, when a store is registered, in a
 * MemoryFile whose bytes go to the store. Cell failures are collected rather than thrown at once,
 * because the library's workbook must be closed first. The store is process-wide and applies to
 * every XLS object.
 */
#include "platform/sheet/XLS.h"

#include "platform/db/DateSerial.h"
#include "platform/db/Error.h"
#include "platform/sheet/MemoryFile.h"

#include <QTime>
#include <xlsxwriter.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <optional>

namespace vexor::sheet {

namespace {

XLS::FileStore &fileStore()
{
    static XLS::FileStore store;
    return store;
}

} // namespace

// An empty function brings back direct writing to Filename.
void XLS::setFileStore(FileStore store) { fileStore() = std::move(store); }

const Cell *XLSSheet::cell(int col, int row) const
{
    // The key is row first, the reverse of the arguments; Write() relies on the same order when it
    // unpacks positions.
    auto it = m_cells.find({row, col});
    return it == m_cells.end() ? nullptr : &it->second;
}

double XLSSheet::ColumnWidth(int col) const
{
    auto it = m_widths.find(col);
    return it == m_widths.end() ? kDefaultWidth : it->second;
}

XLS::XLS() { m_sheets.emplace_back(); }

XLSSheet &XLS::Sheet(int index)
{
    if (index < 0 || index >= Count())
        throw db::Error(QStringLiteral("Sheet index %1 out of range").arg(index));
    return m_sheets[std::size_t(index)];
}

void XLS::Add() { m_sheets.emplace_back(); }

// Leaves one empty sheet, the same state the constructor sets up.
void XLS::Clear()
{
    m_sheets.clear();
    m_sheets.emplace_back();
}

void XLS::Write()
{
    if (Filename.isEmpty())
        throw db::Error(QStringLiteral("The workbook has no file name"));
    // Declared outside the block because the memory file must outlive the library's writing and
    // the read back at the end.
    std::optional<MemoryFile> memory;
    if (fileStore()) {
        // A file in memory while the workbook is laid out for the store.
        memory.emplace("vexor-workbook");
        if (!memory->isOpen())
            throw db::Error(QStringLiteral("Cannot write the workbook \"%1\": %2")
                                .arg(Filename, QString::fromLocal8Bit(std::strerror(memory->error()))));
    }
    const QByteArray path = memory ? memory->path() : Filename.toLocal8Bit();
    lxw_workbook *wb = workbook_new(path.constData());
    if (!wb)
        throw db::Error(QStringLiteral("Cannot create the workbook \"%1\"").arg(Filename));
    lxw_format *dateFormat = workbook_add_format(wb);
    format_set_num_format(dateFormat, "dd/mm/yyyy");
    lxw_format *dateTimeFormat = workbook_add_format(wb);
    format_set_num_format(dateTimeFormat, "dd/mm/yyyy hh:mm:ss");

    // From here until workbook_close() errors go into this text: a throw would skip the close and
    // leak the workbook. A non-empty text also stops the sheet loop.
    QString failure;
    for (int i = 0; i < Count() && failure.isEmpty(); ++i) {
        const XLSSheet &s = m_sheets[std::size_t(i)];
        // Unnamed sheets are called by position: the first is Sheet1.
        const QByteArray name = (s.Name.isEmpty() ? QStringLiteral("Sheet%1").arg(i + 1) : s.Name).toUtf8();
        lxw_worksheet *ws = workbook_add_worksheet(wb, name.constData());
        // The library returns null for a name it refuses, such as a duplicate or one longer than
        // 31 characters.
        if (!ws) {
            failure = QStringLiteral("Invalid sheet name \"%1\"").arg(QString::fromUtf8(name));
            break;
        }
        for (const auto &[col, width] : s.columnWidths())
            worksheet_set_column(ws, lxw_col_t(col), lxw_col_t(col), width, nullptr);
        for (const auto &[pos, c] : s.cells()) {
            const lxw_row_t row = lxw_row_t(pos.first);
            const lxw_col_t col = lxw_col_t(pos.second);
            lxw_error e = LXW_NO_ERROR;
            switch (c.type) {
            case CellType::Text: {
                const QByteArray text = c.value.toString().toUtf8();
                // The library ignores a blank without a format, so empty text leaves no cell at
                // all.
                e = text.isEmpty() ? worksheet_write_blank(ws, row, col, nullptr)
                                   : worksheet_write_string(ws, row, col, text.constData(), nullptr);
                break;
            }
            case CellType::Float:
                e = worksheet_write_number(ws, row, col, c.value.toDouble(), nullptr);
                break;
            case CellType::Integer:
                // Spreadsheet numbers are doubles, exact for integers up to 2^53; 9007199254740993
                // would be stored as 9007199254740992.
                e = worksheet_write_number(ws, row, col, double(c.value.toLongLong()), nullptr);
                break;
            case CellType::DateTime: {
                const QDateTime dt = c.value.toDateTime();
                if (!db::hasWallClock(dt)) {
                    e = worksheet_write_blank(ws, row, col, nullptr);
                    break;
                }
                const QTime t = dt.time();
                // Exactly midnight counts as a plain date: 05/03/2024 00:00:00 shows as
                // 05/03/2024, while 14:30 on that day shows with its time.
                const bool dateOnly = t == QTime(0, 0);
                // A spreadsheet date starts on 01/01/1900: an earlier one is written
                // as its text in the cell's format rather than as a wrong number.
                if (dt.date() < QDate(1900, 1, 1)) {
                    // Qt writes months as MM and minutes as mm, whereas the cell formats above use
                    // mm for both.
                    const QByteArray text =
                        dt.toString(dateOnly ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("dd/MM/yyyy hh:mm:ss")).toUtf8();
                    e = worksheet_write_string(ws, row, col, text.constData(), nullptr);
                    break;
                }
                // Milliseconds become a fraction of the seconds: 5 s and 250 ms give 5.25.
                lxw_datetime v{dt.date().year(), dt.date().month(), dt.date().day(),
                               t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
                e = worksheet_write_datetime(ws, row, col, &v, dateOnly ? dateFormat : dateTimeFormat);
                break;
            }
            }
            // This leaves the cell loop; the sheet loop then ends because failure is set.
            if (e != LXW_NO_ERROR) {
                failure = QString::fromUtf8(lxw_strerror(e));
                break;
            }
        }
    }
    // Cleared so that a value left by an earlier call is not taken for the reason the close
    // failed; it is copied right after the close for the same reason.
    errno = 0;
    // Runs after a failure too, since closing is what frees the workbook with its sheets and
    // formats.
    const lxw_error closed = workbook_close(wb);
    const int closeErrno = errno;
    // A cell or sheet failure takes precedence over a close error, and the store is not called.
    if (!failure.isEmpty())
        throw db::Error(QStringLiteral("Cannot write the workbook \"%1\": %2").arg(Filename, failure));
    if (!memory) {
        if (closed != LXW_NO_ERROR)
            throw db::Error(QStringLiteral("Cannot write the workbook \"%1\": %2")
                                .arg(Filename, QString::fromUtf8(lxw_strerror(closed))));
        return;
    }
    // The memory file is the target's first copy: its failure is the target's.
    QByteArray content;
    QString notLaidOut;
    // The system's reason is preferred when there is one, as it says more than the library's
    // general code. The content is read back just when the close succeeded.
    if (closed != LXW_NO_ERROR)
        notLaidOut = closeErrno ? QString::fromLocal8Bit(std::strerror(closeErrno))
                                : QString::fromUtf8(lxw_strerror(closed));
    else if (int error = 0; !memory->readAll(&content, &error))
        notLaidOut = QString::fromLocal8Bit(std::strerror(error));
    try {
        // The store is called even when the layout failed, with the reason in its third argument;
        // if it returns normally, the check below still throws.
        fileStore()(Filename, content, notLaidOut);
    } catch (const std::exception &e) {
        // Whatever standard exception the store throws reaches the caller as db::Error with its
        // text unchanged.
        throw db::Error(QString::fromUtf8(e.what()));
    }
    if (!notLaidOut.isEmpty())
        throw db::Error(QStringLiteral("Cannot write the workbook \"%1\": %2").arg(Filename, notLaidOut));
}

} // namespace vexor::sheet
