#pragma once

#include "core/mixins/zt_cookie_settings.h"
#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>
#include <stdexcept>

namespace zt {

class IApplication;
struct ListFilterObject;

// The named sets of one list, kept in one per-user setting under "definitions": each set a
// dummy record whose one metadata value holds the list (field names, or filter rows). Sets are
// listed by name in code-unit order; an entry that does not read as such a record is not
// listed but written back as it was stored.
class ZTNamedSetStore final
{
public:
    ZT_DECLARE_LOGGER("ZTNamedSetStore")

    enum class Kind {
        fieldNames, // "names", List<String>, setting "zt-list-field-select-saved-<list>"
        filterRows, // "filters", JsonObject, setting "zt-list-filter-edit-saved-<list>"
    };

    // A write the settings service refused; it has reported it already.
    class NotStored final : public std::runtime_error
    {
    public:
        NotStored()
            : std::runtime_error("the named sets were not stored")
        {}
    };

    struct Set
    {
        QString name;
        JsonValue value; // a JSON list: texts, or the rows' objects
    };

    // listName: the list's own settings name (for the filters, the filter sheet's).
    ZTNamedSetStore(Kind kind, const QString &listName);

    static QString prefixOf(Kind kind);
    Kind kind() const { return m_kind; }
    const ZTCookieSettings &settings() const { return m_settings; }

    // Reads the setting (a missing or unreadable one gives no sets); never fails.
    QCoro::Task<> load(IApplication &application);
    bool isLoaded() const { return m_loaded; }
    const QList<Set> &sets() const { return m_sets; }
    // The set of that exact name, none when there is none.
    std::optional<Set> find(const QString &name) const;

    // Whether a name may be saved: not empty, not white space only.
    static bool isUsableName(const QString &name);

    // Stores value under name: the set clicked before (replaced under the new name) and every
    // set of exactly that name go, the new set comes last. Awaits the write; on a failure the
    // sets stay as before and the error passes on (NotStored: already reported).
    QCoro::Task<> save(IApplication &application, QString name, std::optional<QString> clicked,
                       JsonValue value);

    // The value of a set of field names, or of filter rows (objects only, in order).
    static QStringList namesOf(const JsonValue &value);
    static QList<ListFilterObject> rowsOf(const JsonValue &value);
    static JsonValue valueOf(const QStringList &names);
    static JsonValue valueOf(const QList<ListFilterObject> &rows);

private:
    struct Entry
    {
        JsonValue stored;                      // as read, written back as it is
        std::optional<Set> set = std::nullopt; // none: not readable as a set
    };
    QString fieldKey() const;
    QString fieldType() const;
    std::optional<Set> read(const JsonValue &stored) const;
    JsonValue make(const QString &name, const JsonValue &value) const;
    void list();

    Kind m_kind;
    ZTCookieSettings m_settings;
    QList<Entry> m_entries;
    QList<Set> m_sets;
    bool m_loaded = false;
};

} // namespace zt
