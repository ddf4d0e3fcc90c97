#pragma once
// A file in memory for a writer that only writes to a path (the spreadsheet
// library, Qt's printer): the caller hands it path() and reads back what it
// wrote, whole, before anything lands on disk. Closed when destroyed.
#include <QByteArray>

namespace vexor::sheet {

class MemoryFile {
public:
    // name only labels the file for the system (/proc/PID/fd).
    explicit MemoryFile(const char *name);
    ~MemoryFile();
    MemoryFile(const MemoryFile &) = delete;
    MemoryFile &operator=(const MemoryFile &) = delete;

    // Whether the file was made; else error() says why (an errno).
    bool isOpen() const { return m_fd >= 0; }
    int error() const { return m_error; }
    // "/proc/self/fd/N": where the writer opens it.
    QByteArray path() const;
    // Everything written so far; false with *error an errno (EIO for a read
    // that ended early) when it cannot be read.
    bool readAll(QByteArray *out, int *error) const;

private:
    int m_fd = -1;
    int m_error = 0;
};

} // namespace vexor::sheet
