#pragma once

#include "core/composition/zt_component_context.h"
#include "core/metadata/zt_metadata_tabs_plan.h"
#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "protocol/records/entity_records.h"

#include <QPointer>
#include <QWidget>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <chrono>
#include <memory>
#include <optional>

class QStackedLayout;

namespace zt {

class FoldersStore;
class MetadataDefinitionsStore;
class ZTCustomerConfiguration;
class ZTRecordEditSession;
class ZTMetadataTabSection;
class ZTTabbedPages;
class ZTUserInfoModel;

// A store record's form entries arranged as tabs, sub-tabs and captioned sections by the
// customer's label tree (ZTMetadataTabsPlan), with the record's own files in the media tab.
// The entry widgets are the tabs' from construction (a hidden holder keeps those no page shows
// yet), so their values are there while the tabs wait and in pages never opened; a change of
// the record's region or active flag plans again over the same widgets. Viewing creates
// nothing on the server: the media folder is only looked up. Without a root folder the entries
// show as one plain section.
class ZTMetadataTabs final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTMetadataTabs")

    struct Entry
    {
        QString key;
        QPointer<QWidget> widget;
    };

    struct Params
    {
        CorvaneFile record;
        JsonMapPtr labels;
        QList<Entry> entries;
        double width = 0;
        bool readOnly = false;
        // Where the region and the active flag are edited; none: they are the record's.
        std::shared_ptr<ZTRecordEditSession> session = {};
        std::chrono::milliseconds firstBuildDelay{300};
    };

    enum class Phase { waiting, plain, tabs };

    // The start-up flag "ZTMetadataTabs.featureUseFilteredItemsCache".
    static constexpr bool featureUseFilteredItemsCache = true;

    // The set-up starts at once when the context has the folders store.
    ZTMetadataTabs(const ZTComponentContext &context, Params params, QWidget *parent = nullptr);
    ~ZTMetadataTabs() override;

    Phase phase() const { return m_phase; }
    const std::optional<CorvaneFolder> &rootFolder() const { return m_root; }
    const std::optional<CorvaneFolder> &mediaFolder() const { return m_media; }
    const ZTMetadataTabsPlan &plan() const { return m_plan; }
    // The first level's tabs; null before they are built or without tabs.
    ZTTabbedPages *tabs() const;
    QString region() const;
    // The entry widget of a key, wherever it stands.
    QWidget *entry(const QString &key) const;

Q_SIGNALS:
    // The set-up ended and what it found is shown (the tabs themselves may follow later).
    void setUpFinished();
    // The pages were built (again).
    void built();

private:
    QCoro::Task<> setUp();
    void showFound();
    void build();
    void takeBackEntries();
    QWidget *buildPage(const ZTMetadataTabsPage &page, const QString &k1);
    QWidget *buildSection(const ZTMetadataTabsSection &section);
    QWidget *buildSections(const QList<ZTMetadataTabsSection> &sections, bool newspaper);
    QWidget *buildMedia();
    QCoro::Task<std::optional<CorvaneFolder>> ensureMediaFolder();
    QList<QWidget *> widgetsOf(const QStringList &keys) const;
    bool active() const;
    void followSession();

    ZTComponentContext m_context;
    Params m_params;
    Phase m_phase = Phase::waiting;
    quint64 m_generation = 0;
    std::optional<CorvaneFolder> m_root;
    std::optional<CorvaneFolder> m_media;
    ZTMetadataTabsPlan m_plan;
    QString m_plannedRegion;
    bool m_plannedActive = true;
    // Outside the tabs' own tree, so that placing the tabs in a window does not re-style the
    // waiting entries; each is styled once, when it moves into its section.
    std::unique_ptr<QWidget> m_holder;
    QStackedLayout *m_stack;
    QWidget *m_spinner;
    QPointer<QWidget> m_content;
    QPointer<ZTTabbedPages> m_tabs;
    // The sections of the build under way, which take their entries once they are in the
    // window.
    QList<QPointer<ZTMetadataTabSection>> m_unplaced;
};

} // namespace zt
