#include "host/Messages.h"

namespace vexor::host {

namespace {

// The length of the UTF-8 sequence at text[i] and its code point; 0 when
// the byte there starts none (a stray byte, a sequence cut short or too long).
size_t sequenceAt(std::string_view text, size_t i, char32_t *code)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        *code = lead;
        return 1;
    }
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // what the second byte may be
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else
        return 0;
    if (i + length > text.size())
        return 0;
    char32_t c = lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        const unsigned char b = byte(i + k);
        if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF))
            return 0;
        c = (c << 6) | (b & 0x3F);
    }
    *code = c;
    return length;
}

void appendHex(std::string &out, unsigned value)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    out += "\\x";
    out += kDigits[(value >> 4) & 0xF];
    out += kDigits[value & 0xF];
}

} // namespace

std::string printable(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t code = 0;
        const size_t length = sequenceAt(text, i, &code);
        if (length == 0) {
            appendHex(out, static_cast<unsigned char>(text[i]));
            ++i;
            continue;
        }
        // C0 and C1 controls and DEL; the line end and the tab only lay text out.
        const bool control = (code < 0x20 && code != '\n' && code != '\t') || (code >= 0x7F && code <= 0x9F);
        if (control)
            appendHex(out, unsigned(code));
        else
            out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

void printMessage(std::string_view text, std::FILE *to)
{
    const std::string line = printable(text) + '\n';
    std::fwrite(line.data(), 1, line.size(), to);
}

void printMessage(const QString &text, std::FILE *to)
{
    const QByteArray utf8 = text.toUtf8();
    printMessage(std::string_view(utf8.constData(), size_t(utf8.size())), to);
}

} // namespace vexor::host
