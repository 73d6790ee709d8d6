/*
 * Answers fixed questions about file type names: which ones there are, and which editor or
 * slide-out goes with each. The names are compared exactly, including case.
 */
#include "pkg_server_utils/file_types.h"

namespace zt {

QStringList FileTypes::toList()
{
    QStringList names = {QStringLiteral("--"), QStringLiteral("imposition"),
                         QStringLiteral("penrova"), QStringLiteral("blocks"),
                         QStringLiteral("email")};
    for (const QString &name : customerSpecific()) {
        // A name already in the list is not added again, and the fixed names keep their place at
        // the front.
        if (!names.contains(name))
            names.append(name);
    }
    return names;
}

const QStringList &FileTypes::customerSpecific()
{
    static const QStringList names;
    return names;
}

bool FileTypes::hasEditorApp(const QString &type)
{
    return type == QLatin1StringView("imposition");
}

bool FileTypes::mustAskForEditor(const QString &type)
{
    static const QStringList known = {QStringLiteral("imposition"), QStringLiteral("blocks"),
                                      QStringLiteral("penrova"), QStringLiteral("email")};
    // Whatever is not one of the four known names gives true, so "pdf" does, and so does the "--"
    // entry of toList().
    return !known.contains(type);
}

bool FileTypes::hasSlideoutApp(const QString &type)
{
    return type == QLatin1StringView("penrova") || type == QLatin1StringView("email");
}

bool FileTypes::isSlideoutFullWidth(const QString &type)
{
    return type == QLatin1StringView("penrova");
}

} // namespace zt
