#pragma once

#include "core/apps/zt_application_component_mixin.h"
#include "core/apps/zt_application_info.h"
#include "core/composition/zt_component_context.h"
#include "core/file_system/zt_template_replace_run.h"
#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "pkg_core_ui/zt_component_constructor.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <memory>
#include <optional>

class QLabel;

namespace zt {

class ZTCancelButton;
class ZTComponentRegistrar;
class ZTEventBus;
class ZTFileCopyProgressBlock;
class ZTMetadataContainer;
class ZTProcessButton;
class ZTSelectionLock;
class ZTSlideout;
class ZTUserInfoModel;

// "zt-penrova-definition-replace-slideout": gives the payload's files one print template. The
// form's file link picks the template, whose kind the "Template type" row shows once looked
// up (the latest lookup wins); the check box keeps the change to files that already have that
// kind's file type. Process runs over the files with the progress row, then rebuilds their PDFs
// and closes; a run that leaves nothing to format warns and queues every id again. Folder ids
// are refused with a notice. The opener's locks are adopted once and released when the
// slideout goes, after the file under way, only while signed in.
class ZTPenrovaDefinitionReplaceSlideout final : public QWidget, public ZTApplicationComponentMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTPenrovaDefinitionReplaceSlideout")

    // The pause between two files; tests make it short.
    static inline std::chrono::milliseconds stepDelay{50};

    static ZTComponentConstructor create;
    ~ZTPenrovaDefinitionReplaceSlideout() override;

    std::function<QString()> caption(QWidget *context) const override;

    const QList<qint64> &ids() const { return m_ids; }
    // The ids a Process would run over; empty once refused or while a run takes them.
    const QList<qint64> &queued() const { return m_records; }
    bool refusedFolders() const { return m_refused; }
    ZTMetadataContainer *container() const { return m_container; }
    ZTTemplateReplaceRun *run() const { return m_run; }
    QLabel *kindText() const { return m_kind; }
    QLabel *contextText() const { return m_where; }
    ZTProcessButton *processButton() const { return m_process; }
    ZTCancelButton *cancelButton() const { return m_cancel; }
    ZTFileCopyProgressBlock *progress() const { return m_progress; }
    const std::optional<ZTTemplateReplaceSummary> &lastSummary() const { return m_summary; }

    // The form changed: its values are read and the template looked up again.
    void onValueChanged();
    void onProcessClick();
    void onCancelClick();

Q_SIGNALS:
    // A run has ended (its summary in lastSummary()).
    void settled();

private:
    ZTPenrovaDefinitionReplaceSlideout(const ZTComponentContext &context,
                                       std::optional<JsonMap> parameters, QWidget *parent);
    void startRun();
    void buildForm();
    void updateState();
    void close();
    QCoro::Task<> processAll();

    ZTComponentContext m_context;
    ZTApplicationInfo m_applicationInfo;
    QString m_className;
    QList<qint64> m_ids;
    QList<qint64> m_records;
    bool m_refused = false;
    QPointer<ZTEventBus> m_bus;
    QPointer<ZTUserInfoModel> m_userInfo;
    std::shared_ptr<IDatabaseObject> m_choice; // "templateId" and "fileType"
    std::shared_ptr<ZTSelectionLock> m_lock;
    ZTTemplateReplaceRun *m_run = nullptr;
    std::optional<ZTTemplateReplaceSummary> m_summary;
    ZTSlideout *m_slideout = nullptr;
    QWidget *m_body = nullptr;
    ZTMetadataContainer *m_container = nullptr;
    QWidget *m_contextRow = nullptr;
    QLabel *m_where = nullptr;
    QLabel *m_kind = nullptr;
    QWidget *m_progressRow = nullptr;
    ZTFileCopyProgressBlock *m_progress = nullptr;
    ZTProcessButton *m_process = nullptr;
    ZTCancelButton *m_cancel = nullptr;
};

void registerTemplateReplaceSlideout(ZTComponentRegistrar &registrar);

} // namespace zt
