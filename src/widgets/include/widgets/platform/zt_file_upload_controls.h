#pragma once

#include "core/composition/zt_component_context.h"
#include "widgets/buttons/zt_button.h"

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include "core/services/upload_batch.h"
#endif

#include <QStringList>
#include <QWidget>

#include <chrono>
#include <optional>

namespace zt {

class ZTUploadBatch;

struct ZTDragDropFileUploadSettings
{
    // onBrowseStart when a drop is accepted; onFilename gets the file name. isCancelled is asked
    // before each file.
    ZTUploadCallbacks callbacks{};
    bool hidden = false;
    bool skipExisting = false;
    QStringList allowedExtensions{};
    qint64 maximumContentLength = 0;
    qint64 folderId = 0; // above 0, else the area hides
    double iconSize = 36;
    std::chrono::milliseconds pause{500}; // before each file
};

// The drop area of the desktop: a blue box of the full width and 56 high holding the
// cloud-upload icon above "Drop files here", brighter while files hover over it. Dropped
// files (their URLs, as file managers send text/uri-list) are uploaded one after another into
// persistent storage. Hidden or without a folder it draws nothing and refuses drops; while a
// batch runs it refuses drops.
class ZTDragDropFileUploadDesktop final : public QWidget
{
    Q_OBJECT
public:
    using Settings = ZTDragDropFileUploadSettings;
    static constexpr int kHeight = 56;

    ZTDragDropFileUploadDesktop(const ZTComponentContext &context, Settings settings,
                                QWidget *parent = nullptr);

    void setSettings(Settings settings);
    bool isShown() const;
    bool isHovering() const { return m_hovering; }
    ZTUploadBatch *batch() const { return m_batch; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool takesDrops() const;
    void setHovering(bool hovering);

    ZTComponentContext m_context;
    Settings m_settings;
    ZTUploadBatch *m_batch;
    bool m_hovering = false;
};

// The drop area as the screens place it: the desktop one, filling the width.
class ZTDragDropFileUpload final : public QWidget
{
    Q_OBJECT
public:
    ZTDragDropFileUpload(const ZTComponentContext &context, ZTDragDropFileUploadSettings settings,
                         QWidget *parent = nullptr);
    ZTDragDropFileUploadDesktop *desktop() const { return m_desktop; }

private:
    ZTDragDropFileUploadDesktop *m_desktop;
};

struct ZTBrowseFileAndUploadButtonSettings
{
    // onBrowseStart when pressed, before the picker opens; onBrowseCancel when it returned no
    // file; onFilename gets the local path.
    ZTUploadCallbacks callbacks{};
    std::function<void()> onBrowseCancel{};
    bool disabled = false;
    bool multiple = false;
    bool withLabel = false;
    bool skipExisting = false;
    QStringList allowedExtensions{};
    qint64 maximumContentLength = 0;
    CorvaneFileStorageEnum storage = CorvaneFileStorageEnum::persistent;
    // Persistent storage needs one above 0 (else the button is disabled); volatile storage
    // without one takes the user's own record.
    std::optional<qint64> folderId = std::nullopt;
    std::chrono::milliseconds pause{100}; // before each file
};

// "Browse": opens the native picker (several files when multiple) in the downloads folder, or
// documents when there is none, and uploads the chosen files one after another.
class ZTBrowseFileAndUploadButtonDesktop final : public ZTButton
{
    Q_OBJECT
public:
    using Settings = ZTBrowseFileAndUploadButtonSettings;
    ZT_DECLARE_LOGGER("ZTBrowseFileAndUploadButtonDesktop")

    ZTBrowseFileAndUploadButtonDesktop(const ZTComponentContext &context, Settings settings,
                                       QWidget *parent = nullptr);

    bool isDisabled() const;
    ZTUploadBatch *batch() const { return m_batch; }
    // What pressing does; the picker is awaited, so the result comes later.
    void browse();
    // The folder the picker opens in.
    static QString initialFolder();

private:
    QCoro::Task<> browseFiles();

    ZTComponentContext m_context;
    Settings m_settings;
    ZTUploadBatch *m_batch;
    bool m_picking = false;
};

// The browse-and-upload button as the screens place it.
class ZTBrowseFileAndUploadButton final : public QWidget
{
    Q_OBJECT
public:
    ZTBrowseFileAndUploadButton(const ZTComponentContext &context,
                                ZTBrowseFileAndUploadButtonSettings settings,
                                QWidget *parent = nullptr);
    ZTBrowseFileAndUploadButtonDesktop *desktop() const { return m_desktop; }

private:
    ZTBrowseFileAndUploadButtonDesktop *m_desktop;
};

} // namespace zt
