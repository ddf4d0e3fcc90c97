#pragma once
// What the host says to the user. A message may carry bytes from outside (an
// argument, a file's name, a statement, the database's own text): every
// control character but the line end and the tab, and every byte that is
// not UTF-8 text, is shown as "\xNN", so that the terminal shows it and
// never acts on it (an escape sequence that clears the screen, a carriage
// return that hides what came before it). Every message of the host, on
// standard error or output, goes through printMessage.
#include <QString>

#include <cstdio>
#include <string>
#include <string_view>

namespace vexor::host {

// text with its control characters and stray bytes as "\xNN".
std::string printable(std::string_view text);
// printable(text) and a line end on `to`.
void printMessage(std::string_view text, std::FILE *to = stderr);
void printMessage(const QString &text, std::FILE *to = stderr);

} // namespace vexor::host
