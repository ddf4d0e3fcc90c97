#pragma once
// Reads one member of a zip file (stored or deflated), for tests that look
// inside the workbooks we write. Empty when the file or the member is missing.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <zlib.h>

namespace vexor::test {

inline QByteArray zipMember(const QString &zipPath, const QString &member)
{
    QFile f(zipPath);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray zip = f.readAll();
    // Little-endian fields; one past the end reads 0, so a cut file finds nothing.
    const auto field = [&](qsizetype at, int bytes) {
        quint32 v = 0;
        if (at < 0 || at + bytes > zip.size())
            return v;
        for (int b = bytes - 1; b >= 0; --b)
            v = v << 8 | uchar(zip[at + b]);
        return v;
    };
    const auto u16 = [&](qsizetype at) { return quint16(field(at, 2)); };
    const auto u32 = [&](qsizetype at) { return field(at, 4); };
    // The central directory knows the sizes even when the local headers defer them.
    qsizetype eocd = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (eocd < 0)
        return {};
    const quint16 entries = u16(eocd + 10);
    qsizetype at = u32(eocd + 16);
    for (int i = 0; i < entries && at + 46 <= zip.size(); ++i) {
        const quint16 method = u16(at + 10);
        const quint32 packed = u32(at + 20), size = u32(at + 24);
        const quint16 nameLen = u16(at + 28), extraLen = u16(at + 30), commentLen = u16(at + 32);
        const quint32 local = u32(at + 42);
        const QString name = QString::fromUtf8(zip.mid(at + 46, nameLen));
        at += 46 + nameLen + extraLen + commentLen;
        if (name != member)
            continue;
        const qsizetype data = local + 30 + u16(local + 26) + u16(local + 28);
        const QByteArray raw = zip.mid(data, packed);
        if (method == 0)
            return raw;
        QByteArray out(int(size), Qt::Uninitialized);
        z_stream z{};
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(raw.constData()));
        z.avail_in = uInt(raw.size());
        z.next_out = reinterpret_cast<Bytef *>(out.data());
        z.avail_out = uInt(out.size());
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
            return {};
        inflate(&z, Z_FINISH);
        inflateEnd(&z);
        return out;
    }
    return {};
}

} // namespace vexor::test
