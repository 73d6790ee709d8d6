#include "widgets/buttons/zt_download_buttons.h"

#include "core/apps/zt_applications_store.h"
#include "core/client_call/zt_client_call_mixin.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "core/events/app_events.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/file_io.h"
#include "core/services/temp_file_service.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "protocol/results/results.h"
#include "widgets/dialogs/zt_yes_no_dialog.h"
#include "widgets/l10n/widgets_text.h"

#include <QPointer>

namespace zt {

namespace {

// The long-lived objects a download needs, taken from the provider tree at the press. The
// follow-up holds only these, never the button: each is checked after every wait.
struct DownloadServices
{
    // Of the same root scope as the guarded ones below, so it is used only while they live.
    ITempFileService *copies = nullptr;
    QPointer<ZTUserInfoModel> users;
    QPointer<FileIo> files;
    QPointer<ZTEventBus> bus;
    QPointer<ZTApplicationsStore> applications; // none: status lines under ""
    qint64 customerId = 0;
    qint64 userId = 0;

    bool usable() const { return copies && users && files && bus; }
};

std::optional<DownloadServices> downloadServicesOf(const ZTComponentContext &context,
                                                   const Logger &logger)
{
    DownloadServices services{context.services.tempFiles, context.userInfo, context.fileIo,
                              context.bus, context.applications};
    if (!services.usable()) {
        logger.log(Level::WARNING, QStringLiteral("no copy, user, file or event service"));
        return std::nullopt;
    }
    const std::optional<qint64> customerId = services.users->customerId();
    const std::optional<qint64> userId = services.users->userId();
    if (!customerId || !userId) {
        logger.log(Level::WARNING, QStringLiteral("no signed-in user with a customer"));
        return std::nullopt;
    }
    services.customerId = *customerId;
    services.userId = *userId;
    return services;
}

ZTButtonFields downloadButtonFields(ZTIcons icon, bool withLabel, bool disabled,
                                    std::function<void()> onPressed)
{
    const ZTTextProvider text = [] { return WidgetsText::current().downloadLabel(); };
    return ZTButtonFields{.onPressed = std::move(onPressed),
                          .label = withLabel ? text : ZTTextProvider(),
                          .tooltip = text,
                          .accentColor = ZTFileDownloadButton::color(),
                          .icon = icon,
                          .disabled = disabled};
}

// A failure is told once, as an error toast; FileIo toasts its own.
void toastDownloadFailure(const DownloadServices &services, const QString &text)
{
    if (services.bus)
        services.bus->fire(PopupNotificationEvent{text, QString(), NotificationSeverity::error});
}

// The server's copy written into Downloads. A plain coroutine over guarded pointers: it goes
// on when the button is gone, and stops when the services are.
QCoro::Task<> followDownload(DownloadServices services,
                             QCoro::Task<std::optional<CorvaneStorageDescriptionResult>> asked,
                             QPointer<QObject> button, std::function<void()> onDownloaded,
                             const Logger *logger)
{
    try {
        const std::optional<CorvaneStorageDescriptionResult> description =
            co_await std::move(asked);
        if (!services.usable())
            co_return;
        ZTTracerMixin::trace(*logger, QStringLiteral("temporary file created"));
        if (!description) {
            logger->log(Level::WARNING, QStringLiteral("the server prepared no download"));
            toastDownloadFailure(services, WidgetsText::current().nothingToDownload());
            co_return;
        }
        const QString applicationId = services.applications
                                          ? services.applications->activeId().value_or(QString())
                                          : QString();
        // Tasks are named: GCC 12 may destroy temporaries of a co_await expression twice.
        auto writing = services.files->writeUploadToDownloadFolder(applicationId, *description);
        co_await std::move(writing);
    } catch (const FileSaveError &error) {
        // FileIo has toasted it: a second report would tell the user twice.
        logger->log(Level::WARNING,
                    QStringLiteral("download not saved: ") + QString::fromUtf8(error.what()));
        co_return;
    } catch (...) {
        // The request for the copy failed; its detail is for the log, not for a toast.
        logger->log(Level::WARNING,
                    QStringLiteral("download failed: ") + errorText(std::current_exception()));
        toastDownloadFailure(services, WidgetsText::current().couldNotDownload());
        co_return;
    }
    // The owner's callback is only safe while its button is there. The file is saved: what the
    // callback throws is a fault of its own, not a failed download.
    if (!button || !onDownloaded)
        co_return;
    try {
        onDownloaded();
    } catch (...) {
        if (services.bus)
            ZTErrorHandlingMixin::doReportErrorResult(*services.bus, std::current_exception());
    }
}

} // namespace

ZTFileDownloadButton::ZTFileDownloadButton(const ZTComponentContext &context,
                                           ZTFileDownloadButtonFields fields, QWidget *parent)
    : ZTButton(
          downloadButtonFields(ZTFileIcons::fileDownload, fields.withLabel, fields.disabled,
                               fields.onPressed ? fields.onPressed : std::function<void()>([this] {
                                   detach(ON_Download(), "file download");
                               })),
          parent)
    , m_context(context)
    , m_fields(std::move(fields))
{}

QCoro::Task<> ZTFileDownloadButton::ON_Download()
{
    ZTTracerMixin::trace(logger());
    const std::optional<DownloadServices> services = downloadServicesOf(m_context, logger());
    if (!services)
        co_return;
    auto asked =
        services->copies->fileCopy(services->customerId, services->userId, m_fields.fileId);
    auto following = followDownload(*services, std::move(asked), QPointer<QObject>(this),
                                    m_fields.onDownloaded, &logger());
    co_await std::move(following);
}

ZTFolderDownloadButton::ZTFolderDownloadButton(const ZTComponentContext &context,
                                               ZTFolderDownloadButtonFields fields, QWidget *parent)
    : ZTButton(downloadButtonFields(ZTFileIcons::folderDownload, fields.withLabel, fields.disabled,
                                    [this] { detach(ON_Download(), "folder download"); }),
               parent)
    , m_context(context)
    , m_fields(fields)
{}

QCoro::Task<> ZTFolderDownloadButton::ON_Download()
{
    ZTTracerMixin::trace(logger());
    const std::optional<DownloadServices> services = downloadServicesOf(m_context, logger());
    IUuidFactory *uuids = m_context.uuids;
    if (!services || !uuids)
        co_return;
    const ZTFolderDownloadButtonFields fields = m_fields;
    bool useTool = false;
    if (fields.askForTool) {
        ZTYesNoDialog::Params question{
            .title = fixedText(QStringLiteral("Truvello")),
            .question = [] { return WidgetsText::current().downloadWithTool(); },
            .icon = ZTControlIcons::restart,
            .iconColor = ZTYesNoDialog::warningColor(),
            .width = 640};
        auto asking = ZTYesNoDialog::ask(this, std::move(question));
        const std::optional<QString> answer = co_await std::move(asking);
        // No answer: the window went, and with it the question.
        if (!answer)
            co_return;
        useTool = *answer == ZTYesNoDialog::kYes;
    }
    if (!services->usable())
        co_return;
    const QString locale = WidgetsText::current().regionalLocaleName();
    auto asked = services->copies->folderCopy(services->customerId, services->userId,
                                              fields.folderId, useTool, locale, uuids->newUuid());
    auto following =
        followDownload(*services, std::move(asked), QPointer<QObject>(), {}, &logger());
    co_await std::move(following);
}

} // namespace zt
