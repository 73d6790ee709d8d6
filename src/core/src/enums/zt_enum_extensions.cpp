#include "core/enums/zt_enum_extensions.h"

#include "core/enums/zt_enums.h"
#include "pkg_core/not_implemented_exception.h"
#include "pkg_server_utils/file_types.h"
#include "protocol/records/entity_records.h"

#include <QHash>

namespace zt {

QString label(ViewType viewType, const SharedText &texts)
{
    switch (viewType) {
    case ViewType::list:
        return texts.viewTypeList();
    case ViewType::shop:
        return texts.viewTypeShop();
    case ViewType::table:
        return texts.viewTypeTable();
    case ViewType::tile:
        return texts.viewTypeTile();
    case ViewType::grid:
        return texts.viewTypeGrid();
    case ViewType::form:
    case ViewType::orderLine:
        break;
    }
    throw NotImplementedException(QStringLiteral("Unhandled label for ViewType enum"));
}

ViewType safeViewTypeFromName(const QString &name)
{
    // Only the listed names: the grid view's former stored name fails like any other.
    return enumByName<ViewType>(name);
}

namespace FilesWithPreview {

QString getMappedType(const QString &extension)
{
    // One "viewer extension..." row per viewer; a flat table, since the arrays behind nested
    // initializer lists do not outlive the outer list's full expression.
    static const QHash<QString, QString> viewers = [] {
        static constexpr const char *table[] = {
            "spreadsheet csv ods tsv xls xlsm xlsx",
            "code dart java",
            "image gif jpeg jpg png svg",
            "html htm html",
            "json json",
            "markdown md",
            "video mov mp4",
            "font otf ttf",
            "pdf pdf",
            "txt txt",
            "xml xml",
        };
        QHash<QString, QString> byExtension;
        for (const char *row : table) {
            const QStringList words = QString::fromLatin1(row).split(QLatin1Char(' '));
            for (qsizetype i = 1; i < words.size(); ++i)
                byExtension.insert(words[i], words[0]);
        }
        return byExtension;
    }();
    const QString bare = extension.startsWith(QLatin1Char('.')) ? extension.mid(1) : extension;
    return viewers.value(bare.toLower());
}

} // namespace FilesWithPreview

namespace ZTFileTypesHelper {

bool hasValidFileType(const IDatabaseObject &record)
{
    const auto *file = dynamic_cast<const CorvaneFile *>(&record);
    return file && FileTypes::toList().contains(file->fileType.value_or(QString()));
}

} // namespace ZTFileTypesHelper

namespace {

constexpr qsizetype kBrandColumns = 5;

// Pads the list under the key to five entries; makes it when the key has no value.
void padList(JsonMap &map, const QString &key, const JsonValue &filler)
{
    const JsonValue current = map.value(key);
    if (current.isNull()) {
        map.set(key, JsonValue(makeJsonList(static_cast<size_t>(kBrandColumns), filler)));
        return;
    }
    if (JsonList *list = current.listIf()) {
        while (static_cast<qsizetype>(list->size()) < kBrandColumns)
            list->push_back(filler);
    }
}

} // namespace

JsonBlob repairBrandListData(const JsonBlob &value)
{
    // A copy of a blob is deep, so the padding below never reaches the value given.
    JsonBlob repaired = value;
    JsonMap &map = repaired.data();
    padList(map, QStringLiteral("names"), JsonValue(QString()));
    padList(map, QStringLiteral("actives"), JsonValue(false));
    if (const JsonList *items = map.value(u"items").listIf()) {
        for (const JsonValue &item : *items) {
            if (JsonMap *row = item.mapIf())
                padList(*row, QStringLiteral("values"), JsonValue(qint64(0)));
        }
    }
    return repaired;
}

} // namespace zt
