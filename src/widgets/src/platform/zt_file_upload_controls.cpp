/*
 * Offers two ways to upload files: an area that takes dropped files and a button that opens a file
 * picker. Both turn the user's files into a list of paths, build a ZTUploadTarget from the context
 * at that moment and hand them to their own ZTUploadBatch. While that batch runs, the control
 * takes no further files. The two outer widgets just wrap these controls in a column.
 */
#include "widgets/platform/zt_file_upload_controls.h"

#include "core/configuration/zt_customer_callback_providers.h"
#include "core/models/zt_user_info_model.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/zt_file_picker.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "widgets/l10n/widgets_text.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace zt {

namespace {

// The upload target of a control, from its context at the moment of the batch.
ZTUploadTarget targetOf(const ZTComponentContext &context, CorvaneFileStorageEnum storage,
                        std::optional<qint64> folderId, qint64 maximumContentLength,
                        bool skipExisting, const QStringList &allowedExtensions)
{
    ZTUploadTarget target;
    target.uploads = context.services.uploads;
    target.providers = context.callbacks;
    if (const ZTUserInfoModel *userInfo = context.userInfo) {
        // Signed-in details that are absent become 0; with no user info at all the target keeps
        // its default ids.
        target.customerId = userInfo->customerId().value_or(0);
        target.userRecordId = userInfo->userId().value_or(0);
    }
    target.storage = storage;
    target.folderId = folderId;
    target.maximumContentLength = maximumContentLength;
    target.skipExisting = skipExisting;
    target.allowedExtensions = allowedExtensions;
    return target;
}

QWidget *filling(QWidget *owner, QWidget *child)
{
    // The layout makes the child a child widget of owner, so the callers can create it without a
    // parent.
    auto *column = tightColumn(owner);
    column->addWidget(child);
    return child;
}

} // namespace

// ---- drop area

ZTDragDropFileUploadDesktop::ZTDragDropFileUploadDesktop(const ZTComponentContext &context,
                                                         Settings settings, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_settings(std::move(settings))
    , m_batch(new ZTUploadBatch(ZTUploadPace{.pause = m_settings.pause}, this))
{
    // Without this Qt delivers no drag or drop events to the widget.
    setAcceptDrops(true);
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ZTDragDropFileUploadDesktop::setSettings(Settings settings)
{
    m_settings = std::move(settings);
    // Otherwise an area hidden during a drag would come back highlighted.
    if (!isShown())
        m_hovering = false;
    update();
}

// This is about the settings, not QWidget visibility: an area that is not shown keeps its fixed
// height but paints nothing and refuses drops. A folder id of 0 or less counts as no folder.
bool ZTDragDropFileUploadDesktop::isShown() const
{
    return !m_settings.hidden && m_settings.folderId > 0;
}

bool ZTDragDropFileUploadDesktop::takesDrops() const
{
    return isShown() && !m_batch->isRunning();
}

QSize ZTDragDropFileUploadDesktop::sizeHint() const
{
    return {300, kHeight};
}

void ZTDragDropFileUploadDesktop::setHovering(bool hovering)
{
    if (hovering == m_hovering)
        return;
    m_hovering = hovering;
    update();
}

void ZTDragDropFileUploadDesktop::paintEvent(QPaintEvent *)
{
    if (!isShown())
        return;
    try {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()), 5, 5);
        // The colours are in AARRGGBB order: hovering lowers the fill's alpha from 0xFF to 0xE6,
        // about 90%, and raises the ink from 0x66, 40%, to opaque.
        painter.fillPath(box, QColor::fromRgba(m_hovering ? 0xE62196F3 : 0xFF2196F3));
        const QColor ink = QColor::fromRgba(m_hovering ? 0xFFFFFFFF : 0x66FFFFFF);
        const QString label = WidgetsText::current().dropFilesHereArea();
        const QFontMetricsF metrics(font());
        const double iconSize = m_settings.iconSize;
        // Centres icon and label as one block: with a height of 100, an icon of 40 and a text
        // height of 20, top is 20, the label starts at 60 and 20 remain below.
        const double top = (height() - iconSize - metrics.height()) / 2;
        ZTIconPainter::paint(painter, QRectF((width() - iconSize) / 2, top, iconSize, iconSize),
                             ZTFileIcons::cloudUpload, ink, iconSize);
        painter.setPen(ink);
        painter.drawText(QRectF(0, top + iconSize, width(), metrics.height()), Qt::AlignCenter,
                         label);
    } catch (const std::exception &) {
        // Nothing drawn is better than a broken paint.
    }
}

void ZTDragDropFileUploadDesktop::dragEnterEvent(QDragEnterEvent *event)
{
    if (!takesDrops() || !event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    // The enter event has to be accepted, or Qt sends no drop event here.
    event->acceptProposedAction();
    setHovering(true);
}

void ZTDragDropFileUploadDesktop::dragLeaveEvent(QDragLeaveEvent *event)
{
    setHovering(false);
    event->accept();
}

void ZTDragDropFileUploadDesktop::dropEvent(QDropEvent *event)
{
    // Qt sends no leave event after a drop, so the highlight is cleared here, before the early
    // return.
    setHovering(false);
    // Asked again because a batch may have started, or the settings changed, since the drag
    // entered.
    if (!takesDrops() || !event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    QStringList entries;
    // Local files become plain paths; other URLs are passed on as text for the batch to deal with.
    for (const QUrl &url : event->mimeData()->urls())
        entries.append(url.isLocalFile() ? url.toLocalFile() : url.toString());
    const ZTUploadTarget target = targetOf(m_context, CorvaneFileStorageEnum::persistent,
                                           m_settings.folderId, m_settings.maximumContentLength,
                                           m_settings.skipExisting, m_settings.allowedExtensions);
    // The drop is accepted only if the batch really starts, so the drag source learns the outcome.
    if (m_batch->start(entries, target, m_settings.callbacks))
        event->acceptProposedAction();
    else
        event->ignore();
}

ZTDragDropFileUpload::ZTDragDropFileUpload(const ZTComponentContext &context,
                                           ZTDragDropFileUploadSettings settings, QWidget *parent)
    : QWidget(parent)
    , m_desktop(new ZTDragDropFileUploadDesktop(context, std::move(settings)))
{
    filling(this, m_desktop);
}

// ---- browse button

ZTBrowseFileAndUploadButtonDesktop::ZTBrowseFileAndUploadButtonDesktop(
    const ZTComponentContext &context, Settings settings, QWidget *parent)
    : ZTButton(
          Fields{
              .onPressed = [this] { browse(); },
              .label =
                  settings.withLabel ? currentText(&WidgetsText::browseFiles) : ZTTextProvider{},
              .tooltip = currentText(&WidgetsText::browseFiles),
              .accentColor = QColor::fromRgba(0xFF198754),
              .icon = ZTFileIcons::fileUpload,
              .disabled =
                  settings.disabled || (settings.storage == CorvaneFileStorageEnum::persistent &&
                                        !(settings.folderId && *settings.folderId > 0)),
          },
          parent)
    , m_context(context)
    , m_settings(std::move(settings))
    , m_batch(
          new ZTUploadBatch(ZTUploadPace{.pause = m_settings.pause, .fullPathToOwner = true}, this))
{}

// Repeats the condition the constructor uses for the button's disabled state, and the two must
// stay alike. Persistent storage needs a folder id above 0: with none, or with 0, the button is
// disabled, while other storages work without a folder.
bool ZTBrowseFileAndUploadButtonDesktop::isDisabled() const
{
    return m_settings.disabled || (m_settings.storage == CorvaneFileStorageEnum::persistent &&
                                   !(m_settings.folderId && *m_settings.folderId > 0));
}

QString ZTBrowseFileAndUploadButtonDesktop::initialFolder()
{
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // An empty path means the platform names no download folder; the documents folder is used
    // then.
    if (!downloads.isEmpty())
        return downloads;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void ZTBrowseFileAndUploadButtonDesktop::browse()
{
    // m_picking covers the time the picker is open and the batch covers the upload after it, so a
    // second press does nothing in either phase.
    if (isDisabled() || m_picking || m_batch->isRunning())
        return;
    detach(browseFiles(), "browse and upload");
}

QCoro::Task<> ZTBrowseFileAndUploadButtonDesktop::browseFiles()
{
    // Taken before the first callback and the first wait, since either may outlive the button.
    const QPointer<ZTBrowseFileAndUploadButtonDesktop> self(this);
    logger().log(Level::FINE, QStringLiteral("browse"));
    m_picking = true;
    // A copy, so that clearing onBrowseStart below leaves the settings whole for the next press.
    ZTUploadCallbacks callbacks = m_settings.callbacks;
    if (callbacks.onBrowseStart)
        callbacks.onBrowseStart();
    // The start was told before the picker opened.
    callbacks.onBrowseStart = {};
    // The owner's onBrowseStart may have removed the button.
    if (!self)
        co_return;
    // Copied into the coroutine, because m_settings goes away with the button while the picker is
    // still open.
    const QStringList extensions = m_settings.allowedExtensions;
    // Three outcomes: no value if the picker threw, an empty list if nothing was picked, otherwise
    // the paths.
    std::optional<QStringList> paths;
    try {
        if (m_settings.multiple) {
            const ZTFilesPickerResult picked =
                co_await ZTFilesPicker::pick(extensions, initialFolder());
            paths = picked.paths();
        } else {
            const ZTFilePickerResult picked =
                co_await ZTFilePicker::pick(extensions, initialFolder());
            // A single pick becomes a list of none or one, so the code below treats both pickers
            // alike.
            paths = picked.isEmpty() ? QStringList() : QStringList{picked.path()};
        }
    } catch (...) {
        // The picker logged its failure; the batch ends here.
    }
    // A button gone while the picker was open calls nobody.
    if (!self)
        co_return;
    // Reset before the returns below, so that a failed or cancelled pick does not leave the button
    // blocked.
    m_picking = false;
    if (!paths)
        co_return;
    // Only a cancelled pick is told through onBrowseCancel; a failed one has already returned
    // above.
    if (paths->isEmpty()) {
        if (m_settings.onBrowseCancel)
            m_settings.onBrowseCancel();
        co_return;
    }
    // The target is built after the wait, so it carries the user and customer as they are now, not
    // as they were at the press.
    m_batch->start(*paths,
                   targetOf(m_context, m_settings.storage, m_settings.folderId,
                            m_settings.maximumContentLength, m_settings.skipExisting,
                            m_settings.allowedExtensions),
                   std::move(callbacks), !m_settings.multiple);
}

ZTBrowseFileAndUploadButton::ZTBrowseFileAndUploadButton(
    const ZTComponentContext &context, ZTBrowseFileAndUploadButtonSettings settings,
    QWidget *parent)
    : QWidget(parent)
    , m_desktop(new ZTBrowseFileAndUploadButtonDesktop(context, std::move(settings)))
{
    filling(this, m_desktop);
}

} // namespace zt
