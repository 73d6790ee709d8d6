#pragma once

#include "pkg_core/shared_enums.h"
#include "pkg_flux/zt_action.h"
#include "pkg_flux/zt_store.h"

#include <QList>
#include <QString>

#include <limits>
#include <optional>

namespace zt {

struct ZTLogInfoOptions
{
    ErrorSeverity severity = ErrorSeverity::ok;
    bool bold = false;
    std::optional<QString> id = {};
    std::optional<QString> time = {};
};

// One line of a log viewer. id and time are fixed at construction (a fresh UUID and the current
// time unless given).
class ZTLogInfo final
{
public:
    explicit ZTLogInfo(QString message, ZTLogInfoOptions options = {});

    const QString &message() const { return m_message; }
    ErrorSeverity severity() const { return m_severity; }
    bool bold() const { return m_bold; }
    const QString &id() const { return m_id; }
    const QString &time() const { return m_time; }
    // The time, two blanks and the message.
    QString toString() const;

private:
    QString m_message;
    ErrorSeverity m_severity = ErrorSeverity::ok;
    bool m_bold = false;
    QString m_id;
    QString m_time;
};

struct ZTLogViewerActions
{
    ZTAction<ZTLogInfo> add;
    ZTAction<std::nullptr_t> clear;
};

// The lines of a log viewer, oldest first, changed only by its add and clear actions. Its
// change stream is throttled (at most the first and the last change of each window). With a
// capacity it keeps the newest that many lines, the oldest dropped as a line comes.
class ZTLogViewerStore final : public ZTStore
{
public:
    explicit ZTLogViewerStore(std::optional<qsizetype> capacity = std::nullopt);

    const std::optional<qsizetype> &capacity() const { return m_capacity; }

    ZTLogViewerActions &actions() { return m_actions; }
    bool isEmpty() const { return m_entries.isEmpty(); }
    bool isNotEmpty() const { return !m_entries.isEmpty(); }

    // Without a limit (or with infinity or NaN) the store's own list; else a copy of the last
    // trunc(limit) lines in order. A negative limit throws std::out_of_range.
    const QList<ZTLogInfo> &fetchAll() const { return m_entries; }
    QList<ZTLogInfo> fetchAll(double limit) const;

private:
    void doAdd(const ZTLogInfo &line);
    void doClear() { m_entries.clear(); }

    std::optional<qsizetype> m_capacity;
    QList<ZTLogInfo> m_entries;
    ZTLogViewerActions m_actions;
};

} // namespace zt

// Its members move by their bytes, so a growing log's list is moved by realloc instead of line
// by line: a long run's log would stall the turn that makes it grow.
Q_DECLARE_TYPEINFO(zt::ZTLogInfo, Q_RELOCATABLE_TYPE);
