/*
 * Keeps a process-wide table of picture formats and decodes picture bytes when their format is in
 * it. Registration and lookup share one table behind one mutex, with names held in upper case and
 * formats in lower case so that comparisons ignore case. Loading goes by what the bytes contain,
 * and so depends on a matching registration made earlier.
 */
#include "platform/report/GraphicRegistry.h"

#include "platform/db/Error.h"

#include <QBuffer>
#include <QImageReader>
#include <QMutex>

#include <map>

namespace vexor::report {
namespace {

struct Registry {
    QMutex mutex;
    // Upper-case name -> Qt reader format.
    std::map<QString, QByteArray> classes{{QStringLiteral("BMP"), QByteArrayLiteral("bmp")}};
};

Registry &registry()
{
    // Built on first use, so a registration made while other static objects are being set up
    // already finds the table.
    static Registry r;
    return r;
}

} // namespace

void GraphicRegistry::registerClass(const QString &name, const QByteArray &qtFormat)
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    r.classes[name.toUpper()] = qtFormat.toLower();
}

bool GraphicRegistry::unregisterClass(const QString &name)
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    return r.classes.erase(name.toUpper()) > 0;
}

bool GraphicRegistry::isRegistered(const QString &name)
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    return r.classes.count(name.toUpper()) > 0;
}

// The names come out sorted, as the map orders them.
QStringList GraphicRegistry::classes()
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    QStringList out;
    for (const auto &[name, format] : r.classes)
        out << name;
    return out;
}

QImage GraphicRegistry::load(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // Empty or unrecognised bytes give an empty format.
    const QByteArray format = QImageReader::imageFormat(&buffer).toLower();
    if (format.isEmpty())
        throw db::Error(QStringLiteral("The picture's format is not known"));
    {
        Registry &r = registry();
        QMutexLocker lock(&r.mutex);
        bool known = false;
        // Compares formats, not names: while two names share a format, removing one of them leaves
        // it loadable.
        for (const auto &[name, qtFormat] : r.classes)
            known = known || qtFormat == format;
        if (!known)
            throw db::Error(QStringLiteral("Unknown picture format: %1").arg(QString::fromLatin1(format.toUpper())));
    }
    QImage image;
    // Decoding runs after the lock is released, and with the format just checked.
    if (!image.loadFromData(bytes, format.constData()))
        throw db::Error(QStringLiteral("The picture cannot be read"));
    return image;
}

} // namespace vexor::report
