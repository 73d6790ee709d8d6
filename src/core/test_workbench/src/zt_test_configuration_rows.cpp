/*
 * Turns a configuration map into display rows sorted by key, with one line of text and an icon per
 * value or list element. rows() gets the text from valueText and the icon from iconFor, which asks
 * the Lookups whether a named folder, definition or import definition exists. Lookups::of binds
 * those questions to the stores, so the row code itself needs no store.
 */
#include "core/test_workbench/zt_test_configuration_rows.h"

#include "core/stores/folders_store.h"
#include "core/stores/import_definitions_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_layout_icons.h"

#include <QPointer>

#include <algorithm>

namespace zt::ZTTestConfigurationRows {

namespace {

ZTTestConfigurationIcon foundIcon(const std::function<bool(const QString &)> &lookup,
                                  const QString &value)
{
    // An unset lookup counts as not found, so a missing store shows the same icon as an unknown
    // name.
    if (lookup && lookup(value))
        return {ZTControlIcons::ok, kFound};
    return {ZTControlIcons::notOk, kMissing};
}

ZTTestConfigurationLine configurationLineOf(const QString &key, const QString &text,
                                            const Lookups &lookups)
{
    return {.text = text.isEmpty() ? QStringLiteral("--") : text,
            .icon = iconFor(key, text, lookups)};
}

} // namespace

Lookups Lookups::of(const FoldersStore *folders, const MetadataDefinitionsStore *definitions,
                    const ImportDefinitionsStore *imports)
{
    Lookups lookups;
    // A null store leaves its function unset. The QPointer covers the other case, a store
    // destroyed after this call, which then answers false.
    if (folders)
        lookups.folder = [store = QPointer<const FoldersStore>(folders)](const QString &name) {
            return store && store->findByName(name) != nullptr;
        };
    if (definitions)
        lookups.definition =
            [store = QPointer<const MetadataDefinitionsStore>(definitions)](const QString &name) {
                return store && store->findByName(name) != nullptr;
            };
    if (imports)
        lookups.importDefinition =
            [store = QPointer<const ImportDefinitionsStore>(imports)](const QString &name) {
                return store && store->findByName(name) != nullptr;
            };
    return lookups;
}

QString valueText(const JsonValue &value)
{
    return value.isString() ? value.toString() : QString::fromUtf8(writeJson(value));
}

ZTTestConfigurationIcon iconFor(const QString &key, const QString &value, const Lookups &lookups)
{
    // This test precedes the key prefixes, so the text "true" gets the yes icon even under a key
    // that starts with "folder". A JSON string "true" and a boolean true look alike here.
    if (value == u"true")
        return {ZTLayoutIcons::yesDiap};
    if (value == u"false")
        return {ZTLayoutIcons::noDiap};
    if (!value.isEmpty()) {
        if (key.startsWith(u"folder"))
            return foundIcon(lookups.folder, value);
        if (key.startsWith(u"meta"))
            return foundIcon(lookups.definition, value);
        if (key.startsWith(u"import"))
            return foundIcon(lookups.importDefinition, value);
    }
    return {ZTLayoutIcons::shapeNone};
}

QList<ZTTestConfigurationRow> rows(const JsonMap &configuration, const Lookups &lookups)
{
    QList<ZTTestConfigurationRow> rows;
    for (const auto &[key, value] : configuration) {
        ZTTestConfigurationRow row{.key = key, .list = value.isList(), .lines = {}};
        // A list gives one line per element and an empty list gives a row without lines, while a
        // single value always gives exactly one line.
        if (const JsonList *elements = value.listIf()) {
            for (const JsonValue &element : *elements)
                row.lines.append(configurationLineOf(key, valueText(element), lookups));
        } else {
            row.lines.append(configurationLineOf(key, valueText(value), lookups));
        }
        rows.append(std::move(row));
    }
    std::sort(rows.begin(), rows.end(),
              [](const ZTTestConfigurationRow &a, const ZTTestConfigurationRow &b) {
                  return a.key < b.key;
              });
    return rows;
}

} // namespace zt::ZTTestConfigurationRows
