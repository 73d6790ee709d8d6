#pragma once

#include "core/apps/zt_application_component_mixin.h"
#include "core/apps/zt_application_info.h"
#include "core/apps/zt_slideout_parameters.h"
#include "core/composition/zt_component_context.h"
#include "core/edit/zt_selection_lock.h"
#include "core/editors/zt_batch_edit_rules.h"
#include "core/editors/zt_batch_load.h"
#include "core/editors/zt_batch_run.h"
#include "core/mixins/zt_cookie_settings.h"
#include "core/stores/i_record_provider.h"
#include "l10n/corvane_text.h"
#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "pkg_core_ui/zt_component_constructor.h"
#include "protocol/records/entity_records.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace zt {

class Client;
class IRecordProviderBase;
class MetadataDefinitionsStore;
class FoldersStore;
class ZTBatchRecordTable;
class ZTCancelButton;
class ZTCheckBox;
class ZTDropdown;
class ZTEventBus;
class ZTFileCopyProgressBlock;
class ZTMetadataContainer;
class ZTPasteButton;
class ZTRecordEditSession;
class ZTSaveButton;
class ZTUserInfoModel;
class ZTValidateButton;

// Where the batch's records are found and fetched: the store of the batch's entity class.
struct ZTBatchRecordSource
{
    const IRecordProviderBase *provider = nullptr;
    std::function<QCoro::Task<>(qint64 id)> fetch;

    bool isValid() const { return provider && fetch; }
    // The store of the class above the context; none for a class a batch cannot edit.
    static ZTBatchRecordSource of(EntityClass entityClass, const ZTComponentContext &context);
};

// The waits of the batch editor; tests set them short.
struct ZTBatchEditorWaits
{
    std::chrono::milliseconds delay{500}; // between a Validate or Save press and the first call
    int fetchesInFlight = 8;              // record fetches at a time
    // How long the uniform form waits for the records' root folder before it is built without.
    std::chrono::milliseconds rootLookup{10'000};
};

// "zt-batch-record-editor-slideout": one batch-editable field of many records of one class,
// one value for all (uniform) or one per record (unique, typed or pasted). The records are
// fetched and the common fields found once; a language change only retranslates. Validate
// checks each changed record on the server, Save stores them one by one and closes when all
// were stored; anything else keeps it open with the failed rows marked. Every edit clears the
// validation. The opener's locks of every id of the launch are released once when it goes
// (after the record of a save under way), while signed in.
class ZTBatchRecordEditorSlideout final : public QWidget, public ZTApplicationComponentMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTBatchRecordEditorSlideout")

    static ZTBatchEditorWaits &waits();
    static ZTComponentConstructor create;
    ZTBatchRecordEditorSlideout(const ZTComponentContext &context,
                                std::optional<JsonMap> parameters, QWidget *parent = nullptr);
    ~ZTBatchRecordEditorSlideout() override;

    std::function<QString()> caption(QWidget *context) const override;

    // What tests and screenshots reach.
    const QList<CorvaneMetadataDefinition> &commonDefinitions() const { return m_common; }
    const QList<std::shared_ptr<const IDatabaseObject>> &records() const;
    bool isLoaded() const { return m_unloadable || (m_load && m_load->isLoaded()); }
    // The stored modes have arrived (a change of mode is stored from then on).
    bool isSettingsLoaded() const { return m_settingsLoaded; }
    // A run, a paste or the root folder lookup is under way.
    bool isProcessing() const;
    // The name of the records' root folder the uniform form is built with; empty when the
    // lookup found none, failed or did not answer in time.
    const QString &rootFolderName() const;
    bool isValidated() const { return m_validated; }
    ZTBatchRecordEditorMode mode() const { return m_settings.mode; }
    ZTBatchRecordEditorFields fieldsMode() const { return m_settings.fields; }
    ZTBatchRecordTable *recordTable() const { return m_table; }
    ZTDropdown *fieldDropdown() const { return m_field; }
    ZTMetadataContainer *uniformForm() const { return m_form; }
    ZTValidateButton *validateButton() const { return m_validate; }
    ZTCancelButton *cancelButton() const { return m_cancel; }
    ZTSaveButton *saveButton() const { return m_save; }
    ZTPasteButton *pasteButton() const { return m_paste; }
    QString inputError() const { return m_inputError; }

    void chooseField(const QString &name);
    void setUniformValue(const FieldValue &value);
    void setMode(ZTBatchRecordEditorMode mode);
    void setFieldsMode(ZTBatchRecordEditorFields fields);
    void onValidateClick();
    void onSaveClick();
    void onCancelClick();
    // Reads the clipboard and pastes its text.
    void onPasteClick();
    void paste(const QString &text);

Q_SIGNALS:
    // A run or paste has ended.
    void settled();

protected:
    void changeEvent(QEvent *event) override;

private:
    void readDependencies();
    void adoptLock();
    void rootLookupChanged();
    void loaded();
    void loadSettings();
    void saveSettings();
    void showFieldChoice();
    void showForm();
    void showTable();
    void updateState();
    void setInputError(CorvaneText::Member text);
    void clearValidation();
    std::optional<CorvaneMetadataDefinition> chosen() const;
    QList<ZTBatchItem> items() const;
    ZTBatchField field() const;
    QCoro::Task<> runBatch(bool saving);
    void finished(const ZTBatchOutcome &outcome, bool saving);
    void launchFormatter(const QList<qint64> &fileIds);
    void stop();
    QString labelOf(const CorvaneMetadataDefinition &definition) const;

    ZTComponentContext m_context;
    std::optional<JsonMap> m_parameters;
    ZTApplicationInfo m_applicationInfo;
    ZTBatchRecordEditorParameters m_params;
    std::optional<EntityClass> m_class; // none: the payload names no entity class
    QList<qint64> m_ids;

    QPointer<Client> m_client;
    QPointer<ZTEventBus> m_bus;
    QPointer<ZTUserInfoModel> m_userInfo;
    QPointer<MetadataDefinitionsStore> m_definitions;
    QPointer<FoldersStore> m_folders;
    ZTBatchRecordSource m_source;
    // The records and their root folder, once the dependencies are known; the uniform form
    // waits for the root folder's name.
    ZTBatchLoad *m_load = nullptr;
    // Without a batch class a store can edit there are no records to wait for.
    bool m_unloadable = false;
    std::shared_ptr<ZTSelectionLock> m_lock;

    QList<CorvaneMetadataDefinition> m_common;
    QStringList m_fieldNames;
    QString m_selected; // the chosen field's name; empty: none
    std::function<QList<RecordPtr<CorvaneMetadataDefinition>>(
        const QList<RecordPtr<CorvaneMetadataDefinition>> &)>
        m_filter;
    ZTBatchEditSettings m_settings;
    ZTCookieSettings m_cookie;
    bool m_settingsLoaded = false;
    FieldValue m_uniformValue;
    std::shared_ptr<ZTRecordEditSession> m_uniformSession;
    bool m_validated = false;
    bool m_pasting = false;
    QHash<qint64, ZTBatchRecordResult> m_results;
    QString m_inputError;
    CorvaneText::Member m_inputErrorText = nullptr;
    ZTBatchRun *m_run = nullptr;

    QVBoxLayout *m_column = nullptr;
    QWidget *m_searchRow = nullptr;
    ZTDropdown *m_field = nullptr;
    QWidget *m_fieldModeRow = nullptr;
    ZTCheckBox *m_fieldModeBox = nullptr;
    QWidget *m_modeRow = nullptr;
    ZTCheckBox *m_modeBox = nullptr;
    ZTPasteButton *m_paste = nullptr;
    QWidget *m_formBox = nullptr;
    ZTMetadataContainer *m_form = nullptr;
    QWidget *m_progressPlace = nullptr;
    ZTFileCopyProgressBlock *m_progress = nullptr;
    QWidget *m_errorPlace = nullptr;
    ZTBatchRecordTable *m_table = nullptr;
    ZTValidateButton *m_validate = nullptr;
    ZTCancelButton *m_cancel = nullptr;
    ZTSaveButton *m_save = nullptr;
};

} // namespace zt
