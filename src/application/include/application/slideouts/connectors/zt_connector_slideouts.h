#pragma once

#include "core/apps/zt_application_component_mixin.h"
#include "core/apps/zt_application_info.h"
#include "core/composition/zt_component_context.h"
#include "core/editors/zt_connector_run.h"
#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "pkg_core_ui/zt_component_constructor.h"
#include "widgets/pickers/zt_picklist.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QRadioButton;
class QStackedWidget;

namespace zt {

class Client;
class MetadataDefinitionsStore;
class ZTCancelButton;
class ZTComponentRegistrar;
class ZTChangeNotifier;
class ZTCheckBox;
class ZTEventBus;
class ZTFileCopyProgressBlock;
class ZTListFilterSimpleCore;
class ZTSaveButton;
class ZTSelectionLock;
class ZTSlideout;
class ZTUserInfoModel;

// What the connectors share: the launch, the class and ids of the payload, the opener's locks
// on them (adopted once, released when the slideout goes, after the record under way, only
// while signed in), the run, the search field, the pick list and Cancel and Save. Save stays
// disabled from the press until the run has ended; a run with a failure keeps the slideout
// open, one without closes it.
class ZTConnectorSlideoutBase : public QWidget, public ZTApplicationComponentMixin
{
    Q_OBJECT
public:
    ~ZTConnectorSlideoutBase() override;

    ZTConnectorColumn column() const { return m_column; }
    // The payload's class; none when it names no class the connector accepts.
    std::optional<EntityClass> entityClass() const { return m_entityClass; }
    const QList<qint64> &ids() const { return m_ids; }
    ZTPicklist *picklist() const { return m_picklist; }
    ZTListFilterSimpleCore *filterField() const { return m_filter; }
    ZTSlideout *slideout() const { return m_slideout; }
    ZTSaveButton *saveButton() const { return m_save; }
    ZTCancelButton *cancelButton() const { return m_cancel; }
    ZTConnectorRun *run() const { return m_run; }
    const std::optional<ZTConnectorSummary> &lastSummary() const { return m_summary; }
    bool isBusy() const;

    void onSaveClick();
    void onCancelClick();

Q_SIGNALS:
    // A run has ended (its summary in lastSummary()).
    void settled();

protected:
    ZTConnectorSlideoutBase(const ZTComponentContext &context, ZTConnectorColumn column, bool batch,
                            std::optional<JsonMap> parameters, QWidget *parent);

    // Called by the member's constructor: builds the frame around the form, then reads what
    // is provided once the slideout is placed under it.
    void start(QWidget *form, int heightOffset);
    // The provided objects were read (once): the member takes its record and stores.
    virtual void dependenciesRead() {}
    // The store whose records the pick list offers; its changes fill the lists again.
    virtual ZTChangeNotifier *itemsNotifier() const = 0;
    virtual ZTPickListModel::Items available() const = 0;
    virtual ZTPickListModel::Items chosenAtStart() const = 0;
    virtual ZTPickLabelProvider labels() const = 0;
    // What a save sends per record.
    virtual ZTConnectorRun::Change change() const = 0;
    virtual bool withThumbnails() const { return true; }
    // A member still loading what the lists need.
    virtual bool isLoading() const { return false; }
    virtual void runStarted() {}
    virtual void runEnded(const ZTConnectorSummary &) {}

    // The record of the payload's class from its store above, null when none holds it.
    std::shared_ptr<const IDatabaseObject> storedRecord(qint64 id) const;
    void refill();
    void updateBusy();
    void close();
    ZTPickListModel::Items activeOnly(const ZTPickListModel::Items &items) const;

    ZTComponentContext m_context;
    ZTApplicationInfo m_applicationInfo;
    QPointer<Client> m_client;
    QPointer<ZTEventBus> m_bus;
    QPointer<ZTUserInfoModel> m_userInfo;
    std::optional<EntityClass> m_entityClass;
    QList<qint64> m_ids;
    QString m_label;

private:
    QCoro::Task<> saveAll();
    void readProvided();

    ZTConnectorColumn m_column;
    bool m_batch;
    int m_heightOffset = 0;
    bool m_provided = false;
    bool m_picked = false;
    std::shared_ptr<ZTSelectionLock> m_lock;
    ZTConnectorRun *m_run = nullptr;
    std::optional<ZTConnectorSummary> m_summary;
    ZTSlideout *m_slideout = nullptr;
    QStackedWidget *m_pages = nullptr;
    ZTListFilterSimpleCore *m_filter = nullptr;
    ZTPicklist *m_picklist = nullptr;
    ZTSaveButton *m_save = nullptr;
    ZTCancelButton *m_cancel = nullptr;
    QMetaObject::Connection m_itemsChanged;

protected:
    void resizeEvent(QResizeEvent *event) override;
    QStackedWidget *pages() const { return m_pages; }
};

// One record's connector: the items of its list in the pick list (chosen right, the others
// left, inactive ones on neither side and kept by a save), Save writes the right column.
class ZTRecordConnectorSlideout : public ZTConnectorSlideoutBase
{
    Q_OBJECT
public:
    std::function<QString()> caption(QWidget *context) const override;
    // The record as the store held it at opening; null when none did.
    const std::shared_ptr<const IDatabaseObject> &record() const { return m_record; }

protected:
    ZTRecordConnectorSlideout(const ZTComponentContext &context, ZTConnectorColumn column,
                              std::optional<JsonMap> parameters, QWidget *parent);
    void dependenciesRead() override;
    // Every item the store holds, active or not, for the shown and kept ids.
    virtual ZTPickListModel::Items allItems() const = 0;
    ZTPickListModel::Items chosenAtStart() const override;
    ZTConnectorRun::Change change() const override;
    void runEnded(const ZTConnectorSummary &summary) override;

    std::shared_ptr<const IDatabaseObject> m_record;
};

// "zt-metadata-connector-slideout": the definitions of the record's customer, from a store of
// the slideout's own (made and fetched once, gone with it), busy until that fetch has ended.
class ZTMetadataConnectorSlideout final : public ZTRecordConnectorSlideout
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTMetadataConnectorSlideout")
    static ZTComponentConstructor create;
    ~ZTMetadataConnectorSlideout() override;
    MetadataDefinitionsStore *definitions() const { return m_definitions.get(); }

private:
    ZTMetadataConnectorSlideout(const ZTComponentContext &context,
                                std::optional<JsonMap> parameters, QWidget *parent);
    static QCoro::Task<> fetchDefinitions(QPointer<ZTMetadataConnectorSlideout> self);
    void dependenciesRead() override;
    ZTChangeNotifier *itemsNotifier() const override;
    ZTPickListModel::Items available() const override;
    ZTPickListModel::Items allItems() const override;
    ZTPickLabelProvider labels() const override;
    bool isLoading() const override { return m_loading; }

    std::unique_ptr<MetadataDefinitionsStore> m_definitions;
    bool m_loading = true;
};

// "zt-user-connector-slideout": the users of the application's store (fetched once when it
// holds one user or none).
class ZTUserConnectorSlideout final : public ZTRecordConnectorSlideout
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTUserConnectorSlideout")
    static ZTComponentConstructor create;

private:
    ZTUserConnectorSlideout(const ZTComponentContext &context, std::optional<JsonMap> parameters,
                            QWidget *parent);
    void dependenciesRead() override;
    ZTChangeNotifier *itemsNotifier() const override;
    ZTPickListModel::Items available() const override;
    ZTPickListModel::Items allItems() const override;
    ZTPickLabelProvider labels() const override;
};

// "zt-user-group-connector-slideout": the user groups of the application's store.
class ZTUserGroupConnectorSlideout final : public ZTRecordConnectorSlideout
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTUserGroupConnectorSlideout")
    static ZTComponentConstructor create;

private:
    ZTUserGroupConnectorSlideout(const ZTComponentContext &context,
                                 std::optional<JsonMap> parameters, QWidget *parent);
    ZTChangeNotifier *itemsNotifier() const override;
    ZTPickListModel::Items available() const override;
    ZTPickListModel::Items allItems() const override;
    ZTPickLabelProvider labels() const override;
};

// Many records' connector: the mode, the items picked (the chosen column, empty at first),
// Save runs over every id with the progress view and then the summary; ids the store does not
// hold are counted as failed.
class ZTBatchConnectorSlideout : public ZTConnectorSlideoutBase
{
    Q_OBJECT
public:
    std::function<QString()> caption(QWidget *context) const override;
    ZTConnectorMode mode() const { return m_mode; }
    void setMode(ZTConnectorMode mode);
    QRadioButton *modeButton(ZTConnectorMode mode) const;
    ZTCheckBox *rebuildBox() const { return m_rebuild; }
    QLabel *summaryText() const { return m_summaryText; }
    ZTFileCopyProgressBlock *progress() const { return m_progress; }

protected:
    ZTBatchConnectorSlideout(const ZTComponentContext &context, ZTConnectorColumn column,
                             std::optional<JsonMap> parameters, QWidget *parent);
    void startBatch(int heightOffset);
    ZTPickListModel::Items chosenAtStart() const override { return {}; }
    ZTConnectorRun::Change change() const override;
    bool withThumbnails() const override { return m_rebuildThumbnails; }
    void runStarted() override;
    void runEnded(const ZTConnectorSummary &summary) override;

private:
    ZTConnectorMode m_mode = ZTConnectorMode::add;
    bool m_rebuildThumbnails = true;
    QRadioButton *m_add = nullptr;
    QRadioButton *m_remove = nullptr;
    ZTCheckBox *m_rebuild = nullptr;
    ZTFileCopyProgressBlock *m_progress = nullptr;
    QLabel *m_summaryText = nullptr;
};

// "zt-batch-metadata-connector-slideout": the application's definitions for the class.
class ZTBatchMetadataConnectorSlideout final : public ZTBatchConnectorSlideout
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTBatchMetadataConnectorSlideout")
    static ZTComponentConstructor create;

private:
    ZTBatchMetadataConnectorSlideout(const ZTComponentContext &context,
                                     std::optional<JsonMap> parameters, QWidget *parent);
    ZTChangeNotifier *itemsNotifier() const override;
    ZTPickListModel::Items available() const override;
    ZTPickLabelProvider labels() const override;
};

// "zt-batch-user-connector-slideout": every cached user.
class ZTBatchUserConnectorSlideout final : public ZTBatchConnectorSlideout
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTBatchUserConnectorSlideout")
    static ZTComponentConstructor create;

private:
    ZTBatchUserConnectorSlideout(const ZTComponentContext &context,
                                 std::optional<JsonMap> parameters, QWidget *parent);
    void dependenciesRead() override;
    ZTChangeNotifier *itemsNotifier() const override;
    ZTPickListModel::Items available() const override;
    ZTPickLabelProvider labels() const override;
};

// "zt-batch-user-group-connector-slideout": every cached user group.
class ZTBatchUserGroupConnectorSlideout final : public ZTBatchConnectorSlideout
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTBatchUserGroupConnectorSlideout")
    static ZTComponentConstructor create;

private:
    ZTBatchUserGroupConnectorSlideout(const ZTComponentContext &context,
                                      std::optional<JsonMap> parameters, QWidget *parent);
    ZTChangeNotifier *itemsNotifier() const override;
    ZTPickListModel::Items available() const override;
    ZTPickLabelProvider labels() const override;
};

// Fetches the users once when the store above holds one user or none (only the signed-in one).
void fetchUsersOnce(const ZTComponentContext &context);

// Registers the six connectors under their tags.
void registerConnectorSlideouts(ZTComponentRegistrar &registrar);

} // namespace zt
