#pragma once
// A workbook written in the Excel 2007 format (xlsx), on libxlsxwriter.
// Cells are kept in memory until Write(), which writes every sheet to
// Filename at once, replacing an existing file. While a file store is set
// (the host's), the workbook is laid out in memory and handed to it, so that
// the file lands whole or not at all.
//
// Sheets: a new workbook has one sheet; Add() appends one; a sheet without a
// name is written as "SheetN" (N its position from 1). Cells are addressed
// by column and row from 0; a cell written twice keeps the last value.
// Date-time cells show "dd/mm/yyyy", or "dd/mm/yyyy hh:mm:ss" when they have
// a time of day.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace vexor::sheet {

enum class CellType { Text, Float, Integer, DateTime };

struct Cell {
    CellType type = CellType::Text;
    QVariant value;
};

class XLSSheet {
public:
    QString Name;

    void setAsString(int col, int row, const QString &value) { m_cells[{row, col}] = {CellType::Text, value}; }
    void setAsFloat(int col, int row, double value) { m_cells[{row, col}] = {CellType::Float, value}; }
    void setAsInteger(int col, int row, qint64 value) { m_cells[{row, col}] = {CellType::Integer, value}; }
    void setAsDateTime(int col, int row, const QDateTime &value) { m_cells[{row, col}] = {CellType::DateTime, value}; }
    void Clear() { m_cells.clear(); m_widths.clear(); }
    // Column width in characters (Excel's unit); unset columns keep the default.
    void setColumnWidth(int col, double width) { m_widths[col] = width; }
    double ColumnWidth(int col) const;
    const std::map<int, double> &columnWidths() const { return m_widths; }

    // Cells by (row, column), in writing order.
    const std::map<std::pair<int, int>, Cell> &cells() const { return m_cells; }
    const Cell *cell(int col, int row) const;

    // Excel's default column width.
    static constexpr double kDefaultWidth = 8.43;

private:
    std::map<std::pair<int, int>, Cell> m_cells;
    std::map<int, double> m_widths;
};

class XLS {
public:
    XLS();

    QString Filename;

    int Count() const { return int(m_sheets.size()); }
    XLSSheet &Sheet(int index);            // throws db::Error on a bad index
    XLSSheet &operator[](int index) { return Sheet(index); }
    void Add();
    // Back to one empty sheet without a name.
    void Clear();

    // Writes the workbook to Filename; throws db::Error when it cannot.
    void Write();

    // Stores a finished workbook under fileName; throws std::exception
    // (its text the message) when it cannot.
    using FileStore = std::function<void(const QString &fileName, const QByteArray &content)>;
    static void setFileStore(FileStore store);

private:
    std::vector<XLSSheet> m_sheets;
};

} // namespace vexor::sheet
