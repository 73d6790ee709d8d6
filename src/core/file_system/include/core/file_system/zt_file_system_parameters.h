#pragma once

#include "l10n/shared_text.h"
#include "pkg_core/json_object_v2.h"
#include "pkg_core/shared_enums.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zt {

// The launch payload of the Files application: which top folder it is fixed to (none: the
// whole tree), read-only, the file list's first view type, extra columns and the only file ids
// it lists. Every getter reads with its default, so an empty object is the editable whole tree.
class ZTFileSystemAppParameters final : public JsonObjectV2
{
public:
    ZTFileSystemAppParameters() = default;
    explicit ZTFileSystemAppParameters(const JsonObjectV2 &source)
        : JsonObjectV2(source.clone())
    {}

    // The launch map's "payload" text parsed; an empty object without parameters, without a
    // payload or for a text that is no JSON object.
    static ZTFileSystemAppParameters ofLaunch(const std::optional<JsonMap> &parameters);

    QString path() const { return getString(u"path"); }
    bool readOnly() const { return getBoolean(u"readOnly"); }
    QString viewtype() const { return getString(u"viewtype"); }
    QStringList fields() const { return getStrings(u"fields"); }
    QList<qint64> recordIds() const { return getIntegers(u"recordIds"); }

    void setPath(const QString &path) { set(QStringLiteral("path"), JsonValue(path)); }
    void setReadOnly(bool readOnly) { set(QStringLiteral("readOnly"), JsonValue(readOnly)); }
    void setViewtype(const QString &name) { set(QStringLiteral("viewtype"), JsonValue(name)); }
    void setFields(const QStringList &fields);
    void setRecordIds(const QList<qint64> &ids);

    // The tab's caption: the image bank and the shop DNA by their exact "path", else "Files and
    // folders".
    QString caption(const SharedText &texts) const;
};

// The view type of a stored or launched name; any name that is none (the grid view's former
// name among them) reads as the table.
ViewType fileSystemViewTypeOf(const QString &name);

} // namespace zt
