/*
 * Old font names are looked up in a table that gives their kind, and the kind leads to a
 * Liberation family, or to DejaVu when Liberation can be neither found nor loaded. The choice for
 * all three kinds is made on first use and kept for the life of the process. Because it queries
 * Qt's font database, a QGuiApplication must exist before the first call.
 */
#include "platform/ui/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace vexor::ui {

namespace {

enum class Kind { Sans, Mono, Serif };

struct LegacyName {
    const char *name;
    Kind kind;
};

constexpr LegacyName kLegacyNames[] = {
    {"MS Sans Serif",   Kind::Sans},
    {"Arial",           Kind::Sans},
    {"Courier New",     Kind::Mono},
    {"Times New Roman", Kind::Serif},
};

struct Face {
    Kind kind;
    const char *family;     // the metric-compatible face
    const char *files;      // its files, regular, bold, italic, bold italic
    const char *fallback;   // the DejaVu face of the same kind
};

constexpr auto kDir = "/usr/share/fonts/truetype/liberation2/";
constexpr const char *kStyles[] = {"Regular", "Bold", "Italic", "BoldItalic"};

// Kept in the order of Kind, because familyOf(Kind) uses the enum value as an index into families
// built from this table.
constexpr Face kFaces[] = {
    {Kind::Sans,  "Liberation Sans",  "LiberationSans",  "DejaVu Sans"},
    {Kind::Mono,  "Liberation Mono",  "LiberationMono",  "DejaVu Sans Mono"},
    {Kind::Serif, "Liberation Serif", "LiberationSerif", "DejaVu Serif"},
};

constexpr auto kDejaVuDir = "/usr/share/fonts/truetype/dejavu/";

// Fontconfig may not list a face the package installed (a private
// configuration, a process started before the install): load its files.
bool ensureFamily(const QString &family, const QString &directory, const QStringList &files)
{
    if (QFontDatabase::hasFamily(family))
        return true;
    // Results of single loads are ignored; the second hasFamily check decides, so one missing
    // style does not reject the family.
    for (const QString &file : files)
        QFontDatabase::addApplicationFont(directory + file);
    return QFontDatabase::hasFamily(family);
}

QString familyOf(const Face &face)
{
    QStringList files;
    // For the mono face this yields names such as "LiberationMono-BoldItalic.ttf".
    for (const char *style : kStyles)
        files << QStringLiteral("%1-%2.ttf").arg(QLatin1String(face.files), QLatin1String(style));
    const QString family = QLatin1String(face.family);
    if (ensureFamily(family, QLatin1String(kDir), files))
        return family;
    // DejaVu's file names are its family without blanks, styles "Bold", "Oblique", "BoldOblique".
    const QString fallback = QLatin1String(face.fallback);
    QString base = fallback;
    base.remove(QLatin1Char(' '));
    const bool serif = face.kind == Kind::Serif;
    // The serif face names its slanted files differently: "DejaVuSerif-BoldItalic.ttf" against
    // "DejaVuSansMono-BoldOblique.ttf".
    const QString italic = serif ? QStringLiteral("Italic") : QStringLiteral("Oblique");
    ensureFamily(fallback, QLatin1String(kDejaVuDir),
                 {base + QStringLiteral(".ttf"), base + QStringLiteral("-Bold.ttf"),
                  base + QLatin1Char('-') + italic + QStringLiteral(".ttf"),
                  base + QStringLiteral("-Bold") + italic + QStringLiteral(".ttf")});
    // Returned even if loading failed, which leaves Qt's own font matching to pick a face.
    return fallback;
}

const QString &familyOf(Kind kind)
{
    static const QString families[] = {familyOf(kFaces[0]), familyOf(kFaces[1]), familyOf(kFaces[2])};
    return families[int(kind)];
}

} // namespace

QString resolvedFamily(const QString &name)
{
    mapLegacyFonts();
    // The match ignores case, so "arial" resolves too; a name outside the table comes back
    // unchanged.
    for (const LegacyName &legacy : kLegacyNames)
        if (name.compare(QLatin1String(legacy.name), Qt::CaseInsensitive) == 0)
            return familyOf(legacy.kind);
    return name;
}

void mapLegacyFonts()
{
    // The static's initializer runs once, so repeated calls cost nothing. The substitutions serve
    // fonts built directly from an old name, without resolvedFamily.
    static const bool done = [] {
        for (const LegacyName &legacy : kLegacyNames)
            QFont::insertSubstitution(QLatin1String(legacy.name), familyOf(legacy.kind));
        return true;
    }();
    (void)done;
}

QFont legacyFont(const QString &family, int points, bool bold)
{
    QFont f(resolvedFamily(family), points);
    f.setBold(bold);
    return f;
}

} // namespace vexor::ui
