#pragma once
// The report engine's graphic classes: which picture formats image elements
// may load, by name ("BMP", "JPEG", "PNG"). A unit registers a class when
// the module loads and removes it when it unloads; "BMP" is always known.
// Process-wide, in libvexorplatform, so host and module see one registry.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

namespace vexor::report {

class GraphicRegistry {
public:
    // Registers (or replaces) the class `name`, read by Qt's image reader
    // for `qtFormat` ("jpeg", "png", ...).
    static void registerClass(const QString &name, const QByteArray &qtFormat);
    // Removes the class; false when it was not registered.
    static bool unregisterClass(const QString &name);
    static bool isRegistered(const QString &name);
    static QStringList classes();

    // The picture in bytes when its format is a registered class; throws
    // db::Error naming the format otherwise, or when the bytes are not a picture.
    static QImage load(const QByteArray &bytes);
};

} // namespace vexor::report
