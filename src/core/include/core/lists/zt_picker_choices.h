#pragma once

#include "core/stores/i_record_provider.h"
#include "pkg_core/json_object_v2.h"
#include "protocol/records/entity_records.h"

#include <QList>
#include <QString>

#include <optional>

namespace zt {

// One entry of a picker's list: a record's id and name (0 and "--" for the empty choice).
struct ZTPickerEntry
{
    qint64 id = 0;
    QString name;
    bool active = true;

    friend bool operator==(const ZTPickerEntry &, const ZTPickerEntry &) = default;
};

// The user picker's choice without a window: which users it lists and what it tells its
// owner. Each call answers the id to report, or none when the owner is not told.
class ZTUserPickerChoice final
{
public:
    static constexpr QStringView kShowInactiveKey = u"showInactive";

    explicit ZTUserPickerChoice(qint64 selectedId = 0)
        : m_selectedId(selectedId)
    {}

    qint64 selectedId() const { return m_selectedId; }
    bool showInactive() const { return m_showInactive; }

    // The users of the customer worked for, in the store's order; inactive ones only while
    // they are shown.
    QList<ZTPickerEntry> listed(const QList<RecordPtr<CorvaneUser>> &users,
                                std::optional<qint64> customerId) const;
    // Whether the drop-down can show the choice: no user is chosen, or the chosen one is
    // listed. The picker waits (spinner) otherwise.
    bool showsChoice(const QList<ZTPickerEntry> &listed) const;

    // The owner gave another user; the owner is not told.
    void setOwnerChoice(qint64 id) { m_selectedId = id; }
    // A user chosen in the drop-down: told unless it is no record id or the one chosen.
    std::optional<qint64> choose(qint64 id);
    // The show-inactive box: hiding inactive users while an inactive one is chosen clears the
    // choice and tells 0. `chosen` is the chosen user as the store holds it (or none).
    std::optional<qint64> setShowInactive(bool showInactive, const CorvaneUser *chosen);
    // The stored settings were read (a failed read gives the defaults): a boolean
    // "showInactive" is taken, and the chosen user is told when the store holds it.
    std::optional<qint64> settingsLoaded(const JsonObjectV2 &settings, bool chosenCached);

private:
    qint64 m_selectedId = 0;
    bool m_showInactive = false;
};

namespace ZTImportDefinitionRules {

// The definition's "needsparentid" field; true when it has none.
bool needsParentId(const CorvaneImportDefinition &definition);
// "--" (id 0) first, then the active definitions, in the given order, whose needsParentId
// equals the one asked for.
QList<ZTPickerEntry> entriesOf(const QList<RecordPtr<CorvaneImportDefinition>> &definitions,
                               bool needsParentId);

} // namespace ZTImportDefinitionRules

} // namespace zt
