// Copying files into another folder as anna sees it over the loopback test server at
// ZT_GALLERY_HOST (the demo tenant): the copy slideout in a files application's frame with
// "Najaar 2027" chosen as the target, the same slideout while its first file waits for the
// clash question, the clash dialog itself, and the summary the run ends with.
#include "application/applications/file_system/zt_file_copy_to_slideout.h"
#include "application/applications/file_system/zt_file_overwrite_dialog.h"
#include "application/footer/zt_error_handler.h"
#include "application/l10n/application_text.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/apps/zt_application_component_mixin.h"
#include "core/apps/zt_application_events.h"
#include "core/file_system/zt_file_copy_loop.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "gallery/gallery_backdrop.h"
#include "gallery/gallery_context.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"
#include "widgets/popup/zt_popup.h"
#include "widgets/scaffold/zt_application_scaffold.h"

#include <QCoro/QCoroTimer>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace zt::gallery {
namespace copy_to_page {

using namespace std::chrono_literals;

const QSize kCopySize{1280, 768};
const QString kCopyId = QStringLiteral("gallery-copy-to");
constexpr qint64 kSpring = 402; // "Voorjaar 2027"
constexpr qint64 kAutumn = 403; // "Najaar 2027", which holds a poster-a2.pdf too

// Folders are fetched twice, for 401 and with no id, then the files of the spring folder, each
// awaited in turn. The pages below are built on these stores, and sign-in has to come first
// because the controller's scope is read from the signed-in world.
QCoro::Task<> signInAnnaForCopies()
{
    co_await signInAs(QStringLiteral("anna@porvelt.example"), QStringLiteral("demo-anna-102"));
    ZTProvider &scope = signedInWorld().controller->scope();
    if (auto *folders = scope.maybeOf<FoldersStore>()) {
        co_await folders->fetch(401);
        co_await folders->fetch(std::nullopt);
    }
    if (auto *files = scope.maybeOf<FilesStore>())
        co_await files->fetch(kSpring);
}

// The slideout of the payload in the files application's frame, answering its caption.
class CopyToPage final : public QWidget
{
public:
    explicit CopyToPage(QWidget *parent)
        : QWidget(parent)
    {
        // Puts the signed-in scope on this page before contextAt(host) is asked for further down,
        // host being a child of this page.
        new ZTProvider(this, &signedInWorld().controller->scope());
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        // Answers with the id from the request, so the reply reaches whoever asked. The listener
        // is set up before the slideout is made: a request fired in between finds m_slideout null
        // and gets no answer. The subscription is kept in a member and so lasts as long as the
        // page.
        m_captions = signedInWorld().bus.listen<ZTApplicationCaptionRequestEvent>(
            this, [this](const ZTApplicationCaptionRequestEvent &request) {
                if (m_slideout)
                    signedInWorld().bus.fire(ZTApplicationCaptionResponseEvent{
                        request.componentId, m_slideout->caption(m_slideout)});
            });
        ZTApplicationInfo info;
        info.componentId = kCopyId;
        info.componentTag = ZTComponentTags::fileCopyToSlideout;
        info.parentId = QStringLiteral("gallery-files");
        // Three files, with 502 first. That is poster-a2.pdf, the name the autumn folder holds
        // too, so the run meets its clash on the very first file.
        info.payload = QStringLiteral(R"({"mode":"copy","recordIds":[502,501,503]})");
        auto *host = new QWidget(this);
        auto *hostLayout = new QVBoxLayout(host);
        hostLayout->setContentsMargins(0, 0, 0, 0);
        m_slideout = new ZTFileCopyToSlideout(gallery::contextAt(host), info.componentId,
                                              info.toMap(), host);
        hostLayout->addWidget(m_slideout);
        auto *body = new QLabel(QStringLiteral("Voorjaar 2027"), this);
        body->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        body->setContentsMargins(24, 24, 24, 24);
        layout->addWidget(new ZTApplicationScaffold(
            {.caption = [] { return QStringLiteral("Files and folders"); },
             .body = body,
             .slideout = host},
            this));
        // A constructor cannot co_await, so the coroutine that sets the target is started here and
        // left to detach(), with a label to name it.
        detach(m_slideout->ON_FolderSelectionChanged({kAutumn}), "gallery copy target");
        // Up to "Campagnes", so that the folder list shows the chosen target among its siblings.
        QTimer::singleShot(400, m_slideout, [slideout = m_slideout] {
            // The timer has the slideout as its context object, so Qt drops the call if the
            // slideout is destroyed within the 400 ms. On the progress page the run starts at 300
            // ms, so this step up comes 100 ms after it; the settle time of 1500 ms covers both.
            if (slideout)
                slideout->ON_ParentNavigatorClick(kSpring);
        });
    }

    // Null once the slideout has been deleted, as it is read from a QPointer.
    ZTFileCopyToSlideout *slideout() const { return m_slideout; }

private:
    QPointer<ZTFileCopyToSlideout> m_slideout;
    ZTEventBusSubscription m_captions;
};

QWidget *buildCopyTo(QWidget *parent)
{
    return new CopyToPage(parent);
}

// Started, with the first file's clash question left unanswered: nothing is written.
QWidget *buildCopyProgress(QWidget *parent)
{
    auto *page = new CopyToPage(parent);
    ZTFileCopyToSlideout *slideout = page->slideout();
    // Waits an hour before giving no answer, against a settle time of 1500 ms, so the run stays
    // suspended at its first question for as long as the picture needs. It is set before the timer
    // below starts the run; a run started earlier could ask its question elsewhere.
    slideout->setClashAsker([](ZTClashQuestion) -> QCoro::Task<std::optional<ZTClashAnswer>> {
        co_await QCoro::sleepFor(1h);
        co_return std::nullopt;
    });
    // The run starts 300 ms after the page is made, which leaves that long for the target
    // selection begun in the CopyToPage constructor. Like that selection it is a coroutine started
    // from ordinary code, hence detach().
    QPointer<ZTFileCopyToSlideout> guarded(slideout);
    QTimer::singleShot(300, slideout, [guarded] {
        if (guarded)
            detach(guarded->ON_CopyOrMoveClick(), "gallery copy run");
    });
    return page;
}

QWidget *buildOverwriteDialog(QWidget *parent)
{
    // The dialog stands alone here, with no slideout and no run behind it, so the page brings its
    // own provider for the signed-in scope.
    auto *page = new QWidget(parent);
    new ZTProvider(page, &signedInWorld().controller->scope());
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // The file is written out by hand instead of read from the store: an empty record with just
    // the fields set below, matching the first file of the copy page.
    CorvaneFile file = CorvaneFile::empty();
    file.id = 502;
    file.customerId = 2;
    file.parentId = kSpring;
    file.name = QStringLiteral("poster-a2.pdf");
    // The spring folder, where the file lies, goes before the autumn folder it is copied to;
    // swapping them would turn the question round. The count of 3 equals the number of files in
    // the copy page's payload.
    auto *dialog = new ZTFileOverwriteDialog(
        gallery::contextAt(page),
        {.payload = ZTFileOverwriteDialogPayload{}.copyWith(file, kSpring, kAutumn), .count = 3},
        page);
    layout->addWidget(onBarrier(page, dialog));
    return page;
}

// The summary of a run in which one file's old target could not be removed.
QWidget *buildCopySummary(QWidget *parent)
{
    // A made-up result for three files: one copied, one renamed, one failed. The failed one also
    // has an entry in problems, pairing its name with the text about the target that was kept. The
    // popup's message is worked out from this once, while its title is a function that looks the
    // text up when called.
    ZTFileCopyOutcome outcome;
    outcome.copied = 1;
    outcome.renamed = 1;
    outcome.failed = 1;
    outcome.problems.append(
        {QStringLiteral("poster-a2.pdf"),
         ApplicationText::current().copyOldTargetKept(QStringLiteral("poster-a2 (2).pdf"))});
    return onBarrier(
        parent, new ZTPopup({
                    .title = [] { return ApplicationText::current().popupTitleError(); },
                    .message = ZTErrorHandler::cleanMessage(
                        outcome.message(ApplicationText::current()), ApplicationText::current()),
                    .severity = ErrorSeverity::error,
                }));
}

const PageRegistration copyToPage{{.name = QStringLiteral("desktop-copy-to"),
                                   .title = QStringLiteral("Copy files: choosing the target"),
                                   .build = &buildCopyTo,
                                   .size = kCopySize,
                                   .prepare = &signInAnnaForCopies,
                                   .settleMs = 1500}};
const PageRegistration copyProgressPage{{.name = QStringLiteral("desktop-copy-progress"),
                                         .title = QStringLiteral("Copy files: under way"),
                                         .build = &buildCopyProgress,
                                         .size = kCopySize,
                                         .prepare = &signInAnnaForCopies,
                                         .settleMs = 1500}};
// The sign-in is needed although the dialog's file is made by hand, because the page takes its
// scope from the signed-in world.
const PageRegistration overwriteDialogPage{{.name = QStringLiteral("desktop-overwrite-dialog"),
                                            .title = QStringLiteral("Copy files: a name clash"),
                                            .build = &buildOverwriteDialog,
                                            .size = {1100, 600},
                                            .prepare = &signInAnnaForCopies,
                                            .settleMs = 1000}};
// Has no prepare step, since the summary is built from a local outcome and the application's texts
// alone.
const PageRegistration copySummaryPage{{.name = QStringLiteral("desktop-copy-summary"),
                                        .title = QStringLiteral("Copy files: the summary"),
                                        .build = &buildCopySummary,
                                        .size = {1024, 600}}};

} // namespace copy_to_page
} // namespace zt::gallery
