/*
 * Reads the application's launch parameters from JSON, writes its list settings back, and derives
 * the caption and view type, falling back to defaults when input is absent or unusable.
 */
#include "core/file_system/zt_file_system_parameters.h"

#include "core/enums/zt_enum_extensions.h"

#include <stdexcept>

namespace zt {

ZTFileSystemAppParameters
ZTFileSystemAppParameters::ofLaunch(const std::optional<JsonMap> &parameters)
{
    if (!parameters)
        return {};
    const JsonValue payload = parameters->value(u"payload");
    // A payload that is not text or holds only blanks counts as absent and gives default
    // parameters.
    if (!payload.isString() || payload.toString().trimmed().isEmpty())
        return {};
    const JsonObjectV2 parsed = JsonObjectV2::fromJsonString(payload.toString());
    // Valid JSON of another shape, such as [1,2], is also dropped.
    if (!parsed.data().isMap())
        return {};
    return ZTFileSystemAppParameters(parsed);
}

void ZTFileSystemAppParameters::setFields(const QStringList &fields)
{
    // Replaces the whole list; an empty input stores an empty list, not a missing key.
    JsonListPtr list = makeJsonList();
    for (const QString &field : fields)
        list->push_back(JsonValue(field));
    set(QStringLiteral("fields"), JsonValue(std::move(list)));
}

void ZTFileSystemAppParameters::setRecordIds(const QList<qint64> &ids)
{
    JsonListPtr list = makeJsonList();
    for (const qint64 id : ids)
        list->push_back(JsonValue(id));
    set(QStringLiteral("recordIds"), JsonValue(std::move(list)));
}

QString ZTFileSystemAppParameters::caption(const SharedText &texts) const
{
    // The comparison is exact and case-sensitive, and the read-only flag matters only for "DNA".
    const QString fixed = path();
    if (fixed == u"Beeldbank")
        return texts.imagebankCaption();
    if (fixed == u"DNA")
        return readOnly() ? texts.shopDnaReadOnlyCaption() : texts.shopDnaCaption();
    return texts.filesAndFoldersCaption();
}

ViewType fileSystemViewTypeOf(const QString &name)
{
    if (name.isEmpty())
        return ViewType::table;
    // An unknown name that makes the lookup throw becomes the table view, so callers see no
    // exception for it.
    try {
        return safeViewTypeFromName(name);
    } catch (const std::exception &) {
        return ViewType::table;
    }
}

} // namespace zt
