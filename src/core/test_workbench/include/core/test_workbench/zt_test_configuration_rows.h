#pragma once

#include "pkg_core/json_value.h"
#include "pkg_widgets/icons/zt_icons.h"

#include <QColor>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace zt {

class FoldersStore;
class ImportDefinitionsStore;
class MetadataDefinitionsStore;

// The icon beside one value of the customer configuration, and its colour (none: the theme's).
struct ZTTestConfigurationIcon
{
    ZTIcons icon{};
    std::optional<QColor> color = std::nullopt;
    friend bool operator==(const ZTTestConfigurationIcon &,
                           const ZTTestConfigurationIcon &) = default;
};

// One line of a row: the value's text ("--" for an empty one, "null" for null) and its icon.
struct ZTTestConfigurationLine
{
    QString text;
    ZTTestConfigurationIcon icon;
};

// One setting: its key and a line per value (a line per element of a list).
struct ZTTestConfigurationRow
{
    QString key;
    bool list = false;
    QList<ZTTestConfigurationLine> lines;
};

// The rows of the configuration page: the configuration's keys sorted, each value checked
// against the records the stores hold now (nothing is fetched): "true" and "false" get the
// yes and no icons; a value of a key starting with "folder" is green when a top-level folder
// has that name, one of "meta" when a metadata definition has it, one of "import" when an
// import definition has it, else red; anything else the neutral shape.
namespace ZTTestConfigurationRows {

// Whether a record of that name exists; none: the kind is never found.
struct Lookups
{
    std::function<bool(const QString &)> folder = {};
    std::function<bool(const QString &)> definition = {};
    std::function<bool(const QString &)> importDefinition = {};

    // Over the stores (any may be none): folders without a parent only.
    static Lookups of(const FoldersStore *folders, const MetadataDefinitionsStore *definitions,
                      const ImportDefinitionsStore *imports);
};

inline const QColor kFound = Qt::green;
inline const QColor kMissing = Qt::red;

QList<ZTTestConfigurationRow> rows(const JsonMap &configuration, const Lookups &lookups);
ZTTestConfigurationIcon iconFor(const QString &key, const QString &value, const Lookups &lookups);
// The text a value shows: a text as it is, anything else as compact JSON.
QString valueText(const JsonValue &value);

} // namespace ZTTestConfigurationRows

} // namespace zt
