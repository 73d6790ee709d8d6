#pragma once

#include "pkg_core/logging.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace zt {

class IDatabaseObject;
class IStoreUserInfo;
class MetadataDefinitionsStore;
class ZTCustomerCallbackProviders;
class ZTRecordEditSession;

// The file editor's rules that follow an edit, without a screen, each only while the
// customer's label texts are there: a name typed gives a store record's sort key (the name in
// upper case followed by its region) when the form edits all three fields; a region changed
// swaps the definitions named after the old region's prefix for the new one's and gives the
// sort key of the new region, which goes into the session, so that the editor shows and a save
// sends it. A failing rule ends the list; the edit itself stands.
class ZTFileFormRules final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFileFormRules")

    // What the screen knows at the moment of an edit.
    struct Context
    {
        // The customer's label texts are there.
        std::function<bool()> hasLabels{};
        // The configuration's region field ("regio" without one).
        std::function<QString()> regionField{};
        // The form shows that field and it may be edited.
        std::function<bool(const QString &field)> edits{};
        std::function<const MetadataDefinitionsStore *()> definitions{};
    };

    ZTFileFormRules(std::shared_ptr<ZTRecordEditSession> session, Context context,
                    QObject *parent = nullptr);

    // Whether the customer's visibility hook takes an edit of `key` as one that others' visibility
    // follows, so that the form recomputes what it hides. False without a hook or a user; a
    // failing hook is logged and answers false: the edit itself stands.
    static bool isVisibilitySource(const ZTCustomerCallbackProviders *callbacks,
                                   const IStoreUserInfo *user, const QString &key,
                                   const IDatabaseObject &record, const QString &rootFolderName);

    // The definition ids after the last change of region; none before one. Every record the
    // editor reads back and sends carries them (an id list is no field of the session).
    const std::optional<QList<qint64>> &regionDefinitionIds() const { return m_regionIds; }

Q_SIGNALS:
    // The rules of an edit ran through; the screen's own follow.
    void applied(const QString &key);

private:
    QString regionField() const;
    bool hasLabels() const;
    void onEdit(const QString &key);
    void applyNameRule(const QString &key);
    void applyRegionRule(const QString &key);

    std::weak_ptr<ZTRecordEditSession> m_session;
    Context m_context;
    // The record as the rules last took it: as launched or saved, or with its region swapped.
    std::shared_ptr<const IDatabaseObject> m_known;
    std::optional<QList<qint64>> m_regionIds;
};

} // namespace zt
