/*
 * Decides which users and import definitions a picker offers and keeps the id of the picked user,
 * where 0 means none. The methods that may change the choice return the id to pass on, or nullopt
 * when there is nothing to pass on.
 */
#include "core/lists/zt_picker_choices.h"

#include "pkg_server_utils/record_util.h"

#include <algorithm>

namespace zt {

QList<ZTPickerEntry> ZTUserPickerChoice::listed(const QList<RecordPtr<CorvaneUser>> &users,
                                                std::optional<qint64> customerId) const
{
    QList<ZTPickerEntry> entries;
    // Without a customer the list is empty, not the users of every customer.
    if (!customerId)
        return entries;
    for (const RecordPtr<CorvaneUser> &user : users) {
        if (user && user->customerId == *customerId && (m_showInactive || user->active))
            entries.append(
                {.id = user->id.value_or(0), .name = user->name, .active = user->active});
    }
    return entries;
}

bool ZTUserPickerChoice::showsChoice(const QList<ZTPickerEntry> &listed) const
{
    // Having no choice counts as shown, so false means that a real choice is missing from the
    // list.
    if (!isRecordId(std::optional<qint64>(m_selectedId)))
        return true;
    return std::any_of(listed.cbegin(), listed.cend(),
                       [this](const ZTPickerEntry &entry) { return entry.id == m_selectedId; });
}

std::optional<qint64> ZTUserPickerChoice::choose(qint64 id)
{
    if (!isRecordId(std::optional<qint64>(id)) || id == m_selectedId)
        return std::nullopt;
    m_selectedId = id;
    return id;
}

std::optional<qint64> ZTUserPickerChoice::setShowInactive(bool showInactive,
                                                          const CorvaneUser *chosen)
{
    m_showInactive = showInactive;
    // Hiding inactive users drops the choice only if chosen is the record of the selected id and
    // is inactive. With no record, or that of another user, its state is unknown and the choice
    // stays.
    if (m_showInactive || !isRecordId(std::optional<qint64>(m_selectedId)) || !chosen ||
        chosen->id != std::optional<qint64>(m_selectedId) || chosen->active)
        return std::nullopt;
    m_selectedId = 0;
    return qint64{0};
}

std::optional<qint64> ZTUserPickerChoice::settingsLoaded(const JsonObjectV2 &settings,
                                                         bool chosenCached)
{
    const JsonValue value = settings[kShowInactiveKey];
    // A missing or non-boolean setting leaves the current flag as it is.
    if (value.isBool())
        m_showInactive = value.toBool();
    if (!chosenCached)
        return std::nullopt;
    return m_selectedId;
}

namespace ZTImportDefinitionRules {

bool needsParentId(const CorvaneImportDefinition &definition)
{
    const FieldValue value = definition.getField(QStringLiteral("needsparentid"));
    if (const bool *flag = std::get_if<bool>(&value))
        return *flag;
    // A definition whose field holds no boolean counts as needing a parent.
    return true;
}

QList<ZTPickerEntry> entriesOf(const QList<RecordPtr<CorvaneImportDefinition>> &definitions,
                               bool needsParent)
{
    // The "--" entry of id 0 comes first, so the list has an entry even when no definition
    // matches.
    QList<ZTPickerEntry> entries{{.id = 0, .name = QStringLiteral("--"), .active = true}};
    for (const RecordPtr<CorvaneImportDefinition> &definition : definitions) {
        if (definition && definition->active && needsParentId(*definition) == needsParent)
            entries.append({.id = definition->id.value_or(0), .name = definition->name});
    }
    return entries;
}

} // namespace ZTImportDefinitionRules

} // namespace zt
