/*
 * Edits a file record in a slideout on top of ZTRecordEditorSlideout, adding page previews, a
 * refresh, a save-and-next path and a write-back on cancel. Once the session is editing,
 * dependenciesRead() keeps a copy of the launched record in m_original and sets up previews, form
 * rules and the root folder lookup; later passes reuse them. m_record holds the record being
 * edited, while m_original answers what was launched. A save ends in saved(), which may first
 * rebuild an inserted layout and then closes and asks for the next record. The e-mail variant at
 * the end reuses all this with its own fields and save condition. Construction must be followed by
 * start().
 */
#include "application/slideouts/file_records/zt_file_record_editor_slideout.h"

#include "application/l10n/application_text.h"
#include "application/slideouts/file_records/zt_file_record_tabs.h"
#include "core/configuration/zt_customer_callback_providers.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/edit/zt_record_edit_session.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "core/events/app_events.h"
#include "core/file_system/zt_file_editor_save.h"
#include "core/file_system/zt_file_form_rules.h"
#include "core/file_system/zt_file_previews.h"
#include "core/file_system/zt_file_record_calls.h"
#include "core/file_system/zt_file_record_rules.h"
#include "core/file_system/zt_file_refresh.h"
#include "core/models/i_campaign_week.h"
#include "core/models/zt_conditional_dna_link_models.h"
#include "core/models/zt_configuration_model.h"
#include "core/models/zt_paging_model.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/content_viewer_service.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/event_bus_extension.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_server_utils/record_util.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "protocol/client/client.h"
#include "protocol/messages/push_messages.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/buttons/zt_snackbar.h"
#include "widgets/data_paging/zt_data_pager.h"
#include "widgets/dialogs/zt_dialog_factories.h"
#include "widgets/metadata/zt_metadata_container.h"
#include "widgets/metadata/zt_metadata_renderer.h"
#include "widgets/slideout/zt_slideout.h"
#include "widgets/viewers/zt_paged_image_view.h"

#include <QAbstractScrollArea>
#include <QBoxLayout>
#include <QBuffer>
#include <QCoro/QCoroFuture>
#include <QImageReader>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace zt {

using namespace record_editor_rows;

namespace zt_file_record_editor_slideout {

constexpr int kPagerButtons = 1;
constexpr double kPreviewInitialScale = 0.8;
constexpr int kGalleryHeight = 420;

// What a page without a link shows: a camera struck through.
QImage cameraOffPicture()
{
    // The drawing is centred by hand on the 160 x 120 canvas: the body spans x 40 to 120 and y 38
    // to 92, so its middle is (80, 65), which is also the centre of the lens. Moving one shape
    // means moving the others.
    QImage image(160, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(238, 238, 240));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(120, 120, 128), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(40, 38, 80, 54), 8, 8);
    painter.drawRect(QRectF(64, 30, 32, 8));
    painter.drawEllipse(QPointF(80, 65), 15, 15);
    painter.drawLine(QPointF(36, 100), QPointF(124, 24));
    // Painting has to end before the image is handed out, as an active painter still refers to it.
    painter.end();
    return image;
}

// Runs on a worker thread, so it touches no widget. Bytes that cannot be decoded give a null
// image, which the caller reports as a failure. The conversion to the format used for painting is
// done here to keep it off the GUI thread.
QImage decodePreview(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    QImage image = reader.read();
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The service sends the Authorization header only to the server's own origin.
QCoro::Task<> loadPreview(QPointer<ZTFileRecordEditorSlideout> editor,
                          QPointer<ZTZoomableImageView> view, QString address)
{
    // The arguments are weak pointers and a string taken by value, so they live in the coroutine's
    // frame. Either widget can already be gone when the task starts.
    IContentViewerService *viewers = editor ? editor->context().services.contentViewers : nullptr;
    if (!viewers || !view)
        co_return;
    const ZTViewerDownload download = co_await viewers->download(address);
    // Both widgets are tested again after the wait, since the user may have closed the slideout
    // during the download.
    if (!view || !editor)
        co_return;
    // A failed download becomes a null image too, so it shares the error text with undecodable
    // bytes.
    QImage image =
        download.isLoaded() ? co_await QtConcurrent::run(decodePreview, download.bytes) : QImage();
    // Decoding was another suspension point. Only the view is needed from here on, so the editor
    // is no longer tested.
    if (!view)
        co_return;
    if (image.isNull())
        view->setFailed(ApplicationText::current().viewerCouldNotLoad());
    else
        view->setImage(std::move(image));
}

// The blue of the snackbar that says the server rebuilds the PDF.
const QColor kRebuildSnackbarBlue = QColor::fromRgba(0xFF2196F3);

QCoro::Task<> openFormatter(QPointer<QWidget> opener, std::function<ZTMadeDialog()> maker)
{
    if (opener)
        co_await openMadeDialog(opener, std::move(maker), QStringLiteral("PENROVA FORMATTER"),
                                ZTFileRecordEditorSlideout::logger());
}

} // namespace zt_file_record_editor_slideout

// One instance serves all editors in the process, and it is returned by reference: a changed wait
// applies to open editors as well, as far as they read it again. The debounce is read on each
// change, the preview timeout once when the refresher is made.
ZTFileEditorWaits &ZTFileRecordEditorSlideout::fileWaits()
{
    static ZTFileEditorWaits waits;
    return waits;
}

const ZTRecordSlideoutTraits &ZTFileRecordEditorSlideout::fileTraits()
{
    static const ZTRecordSlideoutTraits traits = traitsOf<CorvaneFile, FilesStore>(
        EntityClass::CorvaneFile, [](const SharedText &texts) { return texts.file(1); },
        ZTFileRecordEditorSlideout::logger(), ZTFileRecordEditorSlideout::logger(),
        {QStringLiteral("active"), QStringLiteral("name"), QStringLiteral("sortKey")});
    return traits;
}

QWidget *ZTFileRecordEditorSlideout::create(const ZTComponentContext &context,
                                            const std::optional<QString> &,
                                            const std::optional<JsonMap> &parameters,
                                            QWidget *parent)
{
    return createWith(context, parameters, {}, parent);
}

ZTFileRecordEditorSlideout *
ZTFileRecordEditorSlideout::createWith(const ZTComponentContext &context,
                                       std::optional<JsonMap> parameters, ZTFileEditorFlags flags,
                                       QWidget *parent)
{
    // Starting is a step of its own after construction. A virtual call made while a base class is
    // still being constructed would not reach the overrides of this class or of one derived from
    // it.
    auto *editor = new ZTFileRecordEditorSlideout(context, std::move(parameters), flags, parent);
    editor->start();
    return editor;
}

ZTFileRecordEditorSlideout::ZTFileRecordEditorSlideout(const ZTComponentContext &context,
                                                       std::optional<JsonMap> parameters,
                                                       ZTFileEditorFlags flags, QWidget *parent)
    : ZTFileRecordEditorSlideout(context, std::move(parameters), flags, parent, [this] {
        // The base constructor needs these widgets for its button rows, before this class has any
        // members to hold them. They are therefore made first and passed through the delegated
        // constructor. The handlers capture this but use it only on a press, when construction is
        // over.
        Buttons buttons{
            .saveAndNext = new ZTSaveAndNextButton(
                {.onPressed = [this] { onSaveAndNextClick(); }, .withLabel = true}),
            .next = new ZTNextButton({.onPressed = [this] { onNextClick(); }, .withLabel = true}),
            .paging = new ZTPagingModel(zt_file_record_editor_slideout::kPagerButtons, 1),
        };
        buttons.pager = new ZTDataPager(nullptr, buttons.paging);
        buttons.refresh =
            new ZTRefreshButton({.onPressed = [this] { onRefreshClick(); }, .withLabel = false});
        return buttons;
    }())
{}

ZTFileRecordEditorSlideout::ZTFileRecordEditorSlideout(const ZTComponentContext &context,
                                                       std::optional<JsonMap> parameters,
                                                       ZTFileEditorFlags flags, QWidget *parent,
                                                       Buttons buttons)
    : ZTRecordEditorSlideout(context, fileTraits(), std::move(parameters), parent,
                             {.afterValidate = {buttons.refresh, buttons.pager},
                              .afterSave = {buttons.saveAndNext, buttons.next}})
    , m_flags(flags)
    , m_original(IDatabaseObject::forClass(EntityClass::CorvaneFile))
    , m_parent(IDatabaseObject::forClass(EntityClass::CorvaneFolder))
    , m_saveAndNext(buttons.saveAndNext)
    , m_next(buttons.next)
    , m_paging(buttons.paging)
    , m_pager(buttons.pager)
    , m_refresh(buttons.refresh)
    , m_debounce(new QTimer(this))
{
    // The model was made without a parent, before this object was ready to be one; from here it is
    // deleted along with the editor.
    m_paging->setParent(this);
    // Pager and refresh start hidden. showPreviews() and showRefresh() bring them up once it is
    // known whether they apply.
    m_pager->hide();
    m_refresh->hide();
    // Starting a running single-shot timer restarts it, so a burst of typing leads to one refresh,
    // counted from the last change.
    m_debounce->setSingleShot(true);
    // A timeout that falls into a busy moment is dropped, not put off; the next change starts the
    // timer again.
    connect(m_debounce, &QTimer::timeout, this, [this] {
        // A file without an id has no pages to follow the typing: only a press says so.
        if (!isBusy() && isRecordId(m_original->id))
            onRefreshClick();
    });
    connect(m_paging, &ZTChangeNotifier::changed, this, [this] { onDataPaging(); });
    validateButton()->setVisible(m_flags.withValidateButton);
    cancelButton()->setVisible(m_flags.withCancelButton);
    connect(this, &ZTRecordEditorSlideout::settled, this, [this] { showEditNext(); });
    showEditNext();
}

bool ZTFileRecordEditorSlideout::isModified() const
{
    return session() && session()->isDirty();
}

bool ZTFileRecordEditorSlideout::isNotFound() const
{
    return session() && session()->phase() == ZTRecordEditSession::Phase::missing;
}

bool ZTFileRecordEditorSlideout::isRefreshing() const
{
    return m_refresher && m_refresher->isRefreshing();
}

std::function<QCoro::Task<std::shared_ptr<const IDatabaseObject>>(qint64 id)>
ZTFileRecordEditorSlideout::launchedFetch()
{
    // The function holds the store weakly and does not capture the editor, so it can be called
    // whatever has become of the slideout.
    QPointer<FilesStore> files = m_context.stores.files;
    return [files](qint64 id) { return ZTFileEditorSave::fetchLaunched(files, id); };
}

void ZTFileRecordEditorSlideout::recordMissing()
{
    showNotFound();
}

void ZTFileRecordEditorSlideout::showNotFound()
{
    updateBusy();
    container()->hide();
    auto *message = new QLabel(ApplicationText::current().fileRecordNotFound());
    message->setTextFormat(Qt::PlainText);
    if (auto *column = qobject_cast<QBoxLayout *>(container()->parentWidget()->layout()))
        column->insertWidget(0, message);
    // Cancel is left out of this list, so where the flags show it, it remains as the way to close.
    for (QWidget *button :
         {static_cast<QWidget *>(validateButton()), static_cast<QWidget *>(saveButton()),
          static_cast<QWidget *>(m_saveAndNext), static_cast<QWidget *>(m_next),
          static_cast<QWidget *>(m_refresh)})
        button->hide();
}

void ZTFileRecordEditorSlideout::dependenciesRead()
{
    // Nothing to show before the launched file is there.
    if (!session() || session()->phase() != ZTRecordEditSession::Phase::editing)
        return;
    // The record as launched, once; the parent as a copy carrying its context text.
    if (!m_watching) {
        // This method can run again as further dependencies arrive. The flag keeps m_original at
        // its launched state and stops the session's signals from being connected twice, which
        // would run each handler twice per change.
        m_watching = true;
        // A clone, so that edits in the form do not reach it. Preview matching, the preview pane
        // and cancel all compare against this copy.
        m_original = std::shared_ptr<IDatabaseObject>(session()->original()->cloneObject());
        connect(session(), &ZTRecordEditSession::fieldValueChanged, this, [this] {
            // A user who is not a manager sees the pages follow the typing.
            if (offersRefresh() && m_userInfo && m_userInfo->isNotManager()) {
                m_debounce->setInterval(fileWaits().refreshDebounce);
                m_debounce->start();
            }
        });
        connect(session(), &ZTRecordEditSession::dirtyChanged, this, [this] {
            showEditNext();
            updateBusy();
        });
    }
    // Built anew on each pass, because the folders it is read from may have arrived since the last
    // one.
    m_parent = parentWithContext(*m_record, m_folders);
    lookUpRootFolder();
    // Previews need the client, which may not be there on the first pass. The separate flag lets a
    // later pass do this once.
    if (!m_previewsStarted && m_client) {
        m_previewsStarted = true;
        m_previews = new ZTFilePreviews(m_client, this);
        connect(m_previews, &ZTFilePreviews::updated, this, [this] { showPreviews(); });
        // The refresher is given a reference to the previews, so they have to be made first.
        m_refresher = new ZTFileRefresh(
            {.client = m_client, .bus = m_bus, .timeout = fileWaits().previewTimeout}, *m_previews,
            this);
        connect(m_refresher, &ZTFileRefresh::refreshingChanged, this, [this] { refreshEnded(); });
        if (m_bus)
            EventBusExtension::registerHandler(*m_bus, this,
                                               &ZTFileRecordEditorSlideout::EB_PreviewChanged);
        // First load of the links. Later ones come from EB_PreviewChanged(), and the result
        // arrives through the updated signal in showPreviews().
        updatePreviews();
    }
    showRefresh();
    // Once made: a member's own answer to whether edit-next is offered counts from here.
    showEditNext();
}

bool ZTFileRecordEditorSlideout::withPreviewPane() const
{
    // Asks the launched record, not the edited one, so the pane does not come and go while the
    // form changes. A missing file type counts as an empty string, hence as no pane.
    const auto *file = dynamic_cast<const CorvaneFile *>(m_original.get());
    return file && file->fileType.value_or(QString()) == u"blocks";
}

void ZTFileRecordEditorSlideout::updatePreviews()
{
    const auto *file = dynamic_cast<const CorvaneFile *>(m_record.get());
    if (!file || !m_previews)
        return;
    // The task is detached and nobody waits for it here; failures are labelled with the given
    // text.
    detach(m_previews->update(*file, m_context.stores.files, m_definitions.data()),
           "updating a file's previews");
}

void ZTFileRecordEditorSlideout::EB_PreviewChanged(const CorvanePreviewChanged &message)
{
    // A record without id never matches.
    if (!isRecordId(m_original->id) || message.id != m_original->id)
        return;
    // A refresh in progress is told of the change first, then the links are read again for the
    // gallery.
    if (m_refresher)
        m_refresher->noticed();
    updatePreviews();
}

void ZTFileRecordEditorSlideout::showRefresh()
{
    m_refresh->setVisible(offersRefresh() && !isNotFound());
}

void ZTFileRecordEditorSlideout::onRefreshClick()
{
    ZTTracerMixin::trace(logger());
    // There is nothing to press before the refresher and the form exist, and a press during a save
    // or another running task is ignored.
    if (!m_refresher || isBusy() || !container())
        return;
    // The pages are made from what the form holds now, including unsaved input. The shared pointer
    // must stay in scope, because the cast pointer below refers into it.
    const std::shared_ptr<IDatabaseObject> form = readBack();
    const auto *file = dynamic_cast<const CorvaneFile *>(form.get());
    if (!file || !m_userInfo)
        return;
    // An unknown customer is sent as 0. The locale goes out as language and territory, such as
    // "de_DE".
    m_refresher->start(*file, m_userInfo->customerId().value_or(0), QLocale().name());
}

void ZTFileRecordEditorSlideout::refreshEnded()
{
    updateBusy();
    showEditNext();
}

void ZTFileRecordEditorSlideout::placeGallery()
{
    // Called on each preview update, but the gallery is made once, and only for a record that was
    // launched with the right file type.
    if (m_gallery || !withPreviewPane())
        return;
    auto *column = qobject_cast<QBoxLayout *>(container()->parentWidget()->layout());
    if (!column)
        return;
    // The pages above the form: the slideout keeps the width it opened with, which the form
    // needs whole.
    m_gallery = new ZTPagedImageView(
        {.page = {.initialScale = zt_file_record_editor_slideout::kPreviewInitialScale}});
    m_gallery->setFixedHeight(zt_file_record_editor_slideout::kGalleryHeight);
    // Inserting at the form's own index pushes the form down by one: with the form at 0, the
    // gallery takes 0 and the form moves to 1.
    column->insertWidget(column->indexOf(container()), m_gallery);
}

void ZTFileRecordEditorSlideout::showPreviews()
{
    placeGallery();
    const qint64 count = m_previews->count();
    // The pager pages over a list of plain indexes, one per page. Three previews give 0, 1, 2 with
    // a take of 1, so the pager's current page equals the gallery's page index.
    QList<qint64> ids;
    for (qint64 index = 0; index < count; ++index)
        ids << index;
    m_paging->setTake(1);
    m_paging->setData(ids, ids, ids);
    // A single page needs no pager, nor does a file without a preview pane.
    m_pager->setVisible(withPreviewPane() && count > 1);
    if (!m_gallery)
        return;
    // The load functions below run later, when the gallery wants a page. They hold the editor
    // weakly and carry link and revision by value, so each stays with the state it was made for.
    const QPointer<ZTFileRecordEditorSlideout> self(this);
    const qint64 revision = m_previews->revision();
    const QString name = m_original->getString(QStringLiteral("name"));
    QList<ZTImagePage> pages;
    for (qint64 index = 0; index < count; ++index) {
        // An index without an entry yields an empty link and so gets the placeholder picture
        // below, with no download.
        const QString link = m_previews->links().value(index);
        pages.append({.tag = QStringLiteral("%1 [%2/%3]").arg(name).arg(index + 1).arg(count),
                      .load = [self, link, revision](ZTZoomableImageView *view) {
                          if (!self || !view)
                              return;
                          if (link.isEmpty()) {
                              view->setImage(zt_file_record_editor_slideout::cameraOffPicture());
                              return;
                          }
                          view->showLoading();
                          detach(zt_file_record_editor_slideout::loadPreview(
                                     self, view, ZTFilePreviews::imageAddress(link, revision)),
                                 "loading a preview page");
                      }});
    }
    // Keeps the page the user was on where it still exists: page index 4 with 2 pages left becomes
    // 1. With no pages the upper bound is max(0, -1) = 0, since std::clamp needs a range that is
    // not reversed.
    const int first = std::clamp<int>(m_paging->currentPage(), 0, std::max<int>(0, count - 1));
    m_gallery->setPages(std::move(pages), first);
}

void ZTFileRecordEditorSlideout::onDataPaging()
{
    const int page = m_paging->currentPage();
    // showPreviews() changes the paging model before the gallery gets its new pages, so the two
    // can disagree here. A page the gallery does not have is ignored, and so is the one already
    // shown.
    if (m_gallery && page >= 0 && page < m_gallery->pageCount() && page != m_gallery->currentPage())
        m_gallery->animateToPage(page);
}

void ZTFileRecordEditorSlideout::adjustSettings(ZTMetadataSettings &settings) const
{
    const bool campaign = isCampaignUser();
    // Left out, in this order: the editor's own, the store's, a campaign user's of a template.
    QStringList hidden;
    // A campaign user loses these fields even when the flags would show them.
    if (!m_flags.withActiveCheckbox || campaign)
        hidden << QStringLiteral("active") << QStringLiteral("sortKey");
    if (!m_flags.withFileTypeIndicator || campaign)
        hidden << QStringLiteral("fileType");
    hidden << settings.hiddenFields;
    const auto *original = dynamic_cast<const CorvaneFile *>(m_original.get());
    // The file type is taken from the launched record, but the rule below looks at the edited one,
    // so its answer can follow the form.
    if (campaign && original && original->fileType.value_or(QString()) == u"blocks") {
        // Without a customer configuration the field name falls back to the literal below.
        const auto *configuration = m_context.customerConfiguration;
        hidden << ZTFileRecordRules::campaignHiddenFields(
            *dynamic_cast<const CorvaneFile *>(m_record.get()),
            configuration ? configuration->metaCampaignItemShopType()
                          : QStringLiteral("campaignItemShopType"));
    }
    // Assigned only now, because the store's own list was still being read from the same field
    // above.
    settings.hiddenFields = hidden;
    settings.showFileType = m_flags.withFileTypeIndicator && !campaign;
    // Empty until the root folder has been looked up. An empty name differs from "DNA", so the
    // system fields are shown in that case.
    const QString root = m_tabs ? m_tabs->rootFolderName() : QString();
    settings.rootFolderName = root;
    settings.withTabs = m_tabs && m_tabs->withTabs();
    // The file's own columns (name, sort key) are edited as fields, but not on a store record.
    settings.showSystemFields = root.compare(u"DNA", Qt::CaseInsensitive) != 0;
    // The tabs' media offer no upload or delete for an inactive file.
    settings.readOnly = !m_record->active;
    if (IApplication *application = m_context.application)
        settings.labels = application->labels();
}

QList<ZTMetadataItem> ZTFileRecordEditorSlideout::extraControls()
{
    QPointer<ZTFileRecordEditorSlideout> self(this);
    QList<ZTMetadataItem> rows = m_choices.rows(
        m_context, [self]() -> IDatabaseObject * { return self ? self->m_record.get() : nullptr; },
        *m_parent, mayPick(m_userInfo));
    const bool campaign = isCampaignUser();
    // The flags are matched to the rows by position: context, user groups, users. This depends on
    // the order in which m_choices.rows() returns them, so a new row there needs an entry here.
    const bool shown[] = {m_flags.withContextIndicator && !campaign,
                          m_flags.withUserGroupsIndicator && !campaign,
                          m_flags.withUsersIndicator && !campaign};
    // With context and users switched on and user groups off, rows 0 and 2 are kept and row 1 is
    // dropped. Rows past the third are dropped as well. The widgets of dropped rows are already
    // made, so they have to be deleted here.
    QList<ZTMetadataItem> kept;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i < qsizetype(std::size(shown)) && shown[i])
            kept.append(rows.at(i));
        else
            rows.at(i).widget->deleteLater();
    }
    return kept;
}

void ZTFileRecordEditorSlideout::applyChoices(IDatabaseObject &record) const
{
    // The choices are written first; the rules' definition ids, when there are some, then replace
    // whatever the record holds.
    m_choices.apply(record);
    if (m_rules && m_rules->regionDefinitionIds())
        record.metadataDefinitionIds = m_rules->regionDefinitionIds();
}

ZTRecordPersister ZTFileRecordEditorSlideout::persister() const
{
    return ZTFileRecordCalls::persister(
        m_client, [] { return ApplicationText::current().fileNameShouldEndPdf(); });
}

std::function<QCoro::Task<>(std::shared_ptr<const IDatabaseObject>, ZTSaveKind)>
ZTFileRecordEditorSlideout::afterStore() const
{
    return ZTFileRecordCalls::afterStore(m_client, m_bus);
}

bool ZTFileRecordEditorSlideout::saveAllowed() const
{
    // The order matters: isModified() is false without a session, so the session is not reached
    // through a null pointer.
    return !isNotFound() && isModified() && !session()->showsFindings();
}

bool ZTFileRecordEditorSlideout::offersEditNext() const
{
    return m_applicationInfo.requestEditNext;
}

void ZTFileRecordEditorSlideout::showEditNext()
{
    // When edit-next is offered, exactly one of the two buttons shows: save-and-next with changes,
    // next without. Both are disabled while the editor is busy or the session shows findings. This
    // has to be called again whenever one of these answers changes.
    const bool listed = offersEditNext();
    m_saveAndNext->setVisible(listed && isModified());
    m_next->setVisible(listed && !isModified());
    const bool refused = isBusy() || (session() && session()->showsFindings());
    m_saveAndNext->setDisabled(refused);
    m_next->setDisabled(refused);
}

void ZTFileRecordEditorSlideout::onSaveAndNextClick()
{
    ZTTracerMixin::trace(logger());
    // The save finishes later in saved(), so the wish is left in a member for it. It is set before
    // the click, in case the save ends within the call.
    m_editNextWish = true;
    onSaveClick();
    // A press that was not taken (busy, a field without a value) does not keep the wish.
    if (!isBusy())
        m_editNextWish = false;
}

void ZTFileRecordEditorSlideout::onNextClick()
{
    ZTTracerMixin::trace(logger());
    if (isBusy())
        return;
    // Nothing is saved on this path. The next record is counted from the launched id, and without
    // one requestEditNext() does nothing.
    close();
    requestEditNext(true, m_original->id.value_or(0));
}

void ZTFileRecordEditorSlideout::saved(const ZTEditOutcome &outcome)
{
    // Taking the wish clears it, so it counts for one save and does not carry over to a later one.
    const bool editNext = std::exchange(m_editNextWish, false);
    // The session had the server derive a stored update's fields before it settled.
    if (isRecordId(m_record->id))
        finishSave(editNext, *m_record->id);
    else
        rebuildInsertedLayout(editNext, outcome.savedId);
}

void ZTFileRecordEditorSlideout::rebuildInsertedLayout(bool editNext, qint64 id)
{
    const auto *file = dynamic_cast<const CorvaneFile *>(m_record.get());
    // The rebuild needs a file record, template saving and a file that qualifies for it. In all
    // other cases the save finishes at once.
    if (!file || !withTemplateSaving() || !ZTFileEditorSave::rebuildsAfterInsert(*file)) {
        finishSave(editNext, id);
        return;
    }
    const QPointer<QWidget> opener(this);
    const auto *configuration = m_context.configuration;
    ZTLayoutRebuildJob job{.client = m_client,
                           .bus = m_bus,
                           .files = m_context.stores.files,
                           .inserted = *file,
                           .generatorFlag =
                               configuration && configuration->generatorHasConsumers()};
    // The copied record has no id of its own, as it was just inserted; the job needs the one the
    // server gave.
    job.inserted.id = id;
    const auto *factories = m_context.dialogs;
    // Without a dialog factory job.formatter stays unset.
    if (factories && factories->penrovaFormatter) {
        // Maker and caller are copied into the function, which may be called after this method has
        // returned or the editor has gone.
        const auto maker = factories->penrovaFormatter;
        const QString caller = m_applicationInfo.componentId;
        job.formatter = [opener, maker, caller](QList<qint64> layouts) {
            return zt_file_record_editor_slideout::openFormatter(opener, [maker, caller, layouts] {
                return maker(caller, layouts, /*withCloseButton=*/true);
            });
        };
    }
    job.snackbar = [opener](const QString &text) {
        if (opener)
            ZTSnackbar::show(opener, text, ZTAppIcons::server,
                             zt_file_record_editor_slideout::kRebuildSnackbarBlue);
    };
    // Set before the task starts: from here on cancel is ignored, so the user cannot close the
    // editor a second way while the rebuild runs.
    m_closing = true;
    updateBusy();
    // Everything is passed as a parameter and nothing is captured. Parameters are kept in the
    // coroutine's frame, while captures would go with the lambda, which ends before the task does.
    auto rebuild = [](QPointer<ZTFileRecordEditorSlideout> self, ZTLayoutRebuildJob job,
                      bool editNext, qint64 id) -> QCoro::Task<> {
        co_await ZTFileEditorSave::rebuildInsertedLayout(std::move(job));
        // If the editor went during the rebuild, neither the close nor the request for the next
        // record follows.
        if (self)
            self->finishSave(editNext, id);
    };
    detach(rebuild(this, std::move(job), editNext, id), "rebuilding an inserted layout's PDF");
}

void ZTFileRecordEditorSlideout::onCancelClick()
{
    ZTTracerMixin::trace(logger());
    // A rebuild or write-back is already under way and will close the editor itself.
    if (m_closing)
        return;
    const auto *original = dynamic_cast<const CorvaneFile *>(m_original.get());
    const FilesStore *files = m_context.stores.files;
    // The store's present copy, or null for a file without an id or one the store does not have;
    // cancelWriteBack() weighs it against the launched record.
    const RecordPtr<CorvaneFile> stored =
        original && files && isRecordId(original->id) ? files->findById(*original->id) : nullptr;
    const bool rendered = m_previews && m_previews->storage() == CorvaneFileStorageEnum::volatile_;
    // A save in flight stores the form: nothing is written back over it.
    const std::optional<CorvaneFile> sent =
        original && withTemplateSaving() && !(session() && session()->isBusy())
            ? ZTFileEditorSave::cancelWriteBack(*original, stored.get(), rendered)
            : std::nullopt;
    // Nothing to send: the usual cancel of the base class applies.
    if (!sent) {
        ZTRecordEditorSlideout::onCancelClick();
        return;
    }
    // The editor closes once the write-back is answered, so that the lock goes after it.
    session()->close();
    // As in the rebuild, this blocks a second cancel while the answer is awaited.
    m_closing = true;
    updateBusy();
    // Takes the running task as a parameter for the same reason as the rebuild above: it must
    // outlive this lambda.
    auto writeBack = [](QPointer<ZTFileRecordEditorSlideout> self,
                        QCoro::Task<> sending) -> QCoro::Task<> {
        co_await std::move(sending);
        if (self)
            self->close();
    };
    detach(writeBack(this, ZTFileEditorSave::writeBack(persister(), m_bus, *sent)),
           "writing back a cancelled file's fields");
}

std::function<QString()> ZTFileRecordEditorSlideout::caption(QWidget *) const
{
    // The caption reads the edited record on each call, so it follows the form. Once the editor is
    // gone it returns an empty string.
    const QPointer<const ZTFileRecordEditorSlideout> self(this);
    return [self] {
        if (!self)
            return QString();
        ZTHookContext context;
        context.configuration = self->m_context.customerConfiguration;
        context.definitions = self->m_definitions.data();
        context.application = self->m_context.application;
        const ZTCustomerCallbackProviders *callbacks = self->m_context.callbacks;
        // A customer's own provider takes precedence over the default.
        return callbacks && callbacks->fileRecordCaptionProvider
                   ? callbacks->fileRecordCaptionProvider(context, *self->m_record)
                   : defaultFileRecordCaptionProvider(context, *self->m_record);
    };
}

void ZTFileRecordEditorSlideout::finishSave(bool editNext, qint64 id)
{
    // The id comes in by value, so the request below does not depend on the state of the closed
    // editor's record.
    close();
    requestEditNext(editNext, id);
}

void ZTFileRecordEditorSlideout::requestEditNext(bool wish, qint64 id)
{
    // All four conditions are needed; an id of 0 stands for a record without one.
    if (!wish || !offersEditNext() || id <= 0 || !m_bus)
        return;
    // The event is addressed to the parent component if the launch named one. A missing and an
    // empty parent id are treated alike: both fall back to this component's own id.
    const QString target = m_applicationInfo.parentId.value_or(QString()).isEmpty()
                               ? m_applicationInfo.componentId
                               : *m_applicationInfo.parentId;
    m_bus->fire(RequestEditNextEvent{target, id});
}

// ---- e-mail template

QWidget *ZTFileRecordEditorEmailSlideout::create(const ZTComponentContext &context,
                                                 const std::optional<QString> &,
                                                 const std::optional<JsonMap> &parameters,
                                                 QWidget *parent)
{
    // Made directly, because createWith() would build the base editor. start() is therefore called
    // here as well.
    auto *editor =
        new ZTFileRecordEditorEmailSlideout(context, parameters, ZTFileEditorFlags{}, parent);
    editor->start();
    return editor;
}

QList<CorvaneMetadataDefinition> ZTFileRecordEditorEmailSlideout::emailDefinitions()
{
    // Both fields are text areas that differ in name, label and sort key. The keys "emailA" and
    // "emailB" put the subject ahead of the body.
    const auto make = [](const QString &name, const QString &sortKey,
                         ApplicationText::Member label) {
        CorvaneMetadataDefinition definition =
            ownDefinition(name, label, QStringLiteral("TextArea"));
        definition.sortKey = sortKey;
        return definition;
    };
    CorvaneMetadataDefinition body = make(QStringLiteral("_emailBody"), QStringLiteral("emailB"),
                                          &ApplicationText::fileEmailBody);
    // Only the body gets these settings, so it takes the focus although the subject comes first.
    body.settings.setField(QStringLiteral("maxLines"), JsonValue(qint64(50)));
    body.settings.setField(QStringLiteral("autoFocus"), JsonValue(true));
    return {make(QStringLiteral("_emailSubject"), QStringLiteral("emailA"),
                 &ApplicationText::fileEmailSubject),
            body};
}

bool ZTFileRecordEditorEmailSlideout::saveAllowed() const
{
    // Replaces the base condition: an unchanged record may be saved too, and no report yet counts
    // as no objection.
    return !validationReport() || validationReport()->isValid();
}

// ---- form rules

bool ZTFileRecordEditorSlideout::hasLabels() const
{
    IApplication *application = m_context.application;
    return application && !application->labels().isEmpty();
}

void ZTFileRecordEditorSlideout::lookUpRootFolder()
{
    if (!session() || isNotFound())
        return;
    // Rules and tabs are made on the first pass and kept. The lookup further down is started on
    // each pass with the record's current parent.
    if (!m_rules) {
        // The rules ask for the container and the definitions each time they need them, through a
        // weak pointer, rather than holding on to what exists now.
        QPointer<ZTFileRecordEditorSlideout> self(this);
        // After the frame's own rule for the active flag, connected before.
        m_rules = new ZTFileFormRules(sharedSession(),
                                      record_editor_rows::fileRulesContext(
                                          m_context,
                                          [self]() -> const ZTMetadataContainer * {
                                              return self ? self->container() : nullptr;
                                          },
                                          [self]() -> const MetadataDefinitionsStore * {
                                              return self ? self->m_definitions.data() : nullptr;
                                          }),
                                      this);
        connect(m_rules, &ZTFileFormRules::applied, this,
                [this](const QString &key) { applyVisibilityRule(key); });
    }
    if (!m_tabs) {
        m_tabs = new ZTFileRecordTabs(m_context, this, false);
        // adjustSettings() reads the root folder name and the tabs from m_tabs, so the record is
        // shown only once the lookup has settled. The layout is fitted for tabs before that.
        connect(m_tabs, &ZTFileRecordTabs::settled, this, [this] {
            if (m_tabs->withTabs())
                ZTFileRecordTabs::fitTabbedForm(
                    qobject_cast<QAbstractScrollArea *>(slideout()->scrollContainer()),
                    qobject_cast<QBoxLayout *>(container()->parentWidget()->layout()), container());
            showRecord();
            showEditNext();
        });
    }
    if (m_tabs->start(m_record->parentId))
        updateBusy();
}

bool ZTFileRecordEditorSlideout::rootLookupRuns() const
{
    return m_tabs && m_tabs->isLooking();
}

bool ZTFileRecordEditorSlideout::isCampaignUser() const
{
    // The first answer given with a known user is kept for the life of the editor, so fields and
    // rows do not change their visibility halfway through.
    if (m_campaignUser)
        return *m_campaignUser;
    // Not placed yet: asked again once the user is known.
    if (!m_userInfo)
        return false;
    const ICampaignWeek *campaign = m_context.campaignWeek;
    FilesStore *files = m_context.stores.files;
    // Stays false when the campaign or the files store is absent, and that answer is kept as well.
    bool hides = false;
    if (campaign && files) {
        hides = ZTFileRecordRules::campaignUserHides(
            {.inCampaignGroup = m_userInfo->isCampaign(),
             .validStoreUser =
                 m_userInfo->isValidDnaUser(dnaLinkSourcesOf(*files, m_folders, campaign)),
             .impersonating = !m_userInfo->isNotImpersonating(),
             .manager = m_userInfo->isManager()});
    }
    m_campaignUser = hides;
    return hides;
}

void ZTFileRecordEditorSlideout::applyVisibilityRule(const QString &key)
{
    // The visibility of dependent fields is worked out again only when the changed field is one
    // that others depend on; other keys leave the form alone.
    if (container() &&
        ZTFileFormRules::isVisibilitySource(m_context.callbacks, m_userInfo, key, *m_record,
                                            m_tabs ? m_tabs->rootFolderName() : QString()))
        container()->doUpdateVisibilityTargets();
}

} // namespace zt
