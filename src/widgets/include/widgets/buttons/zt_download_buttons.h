#pragma once

#include "core/composition/zt_component_context.h"
#include "pkg_core/logging.h"
#include "widgets/buttons/zt_button.h"

#include <QColor>

#include <qcoro/qcorotask.h>

#include <functional>

namespace zt {

struct ZTFileDownloadButtonFields
{
    std::function<void()> onPressed = {}; // replaces the download when set
    bool disabled = false;
    bool withLabel = false;
    std::function<void()> onDownloaded = {}; // after a saved download, while the button lives
    qint64 fileId = 0;
};

// Downloads one stored file into Downloads: the server makes a temporary copy, FileIo fetches
// it. Once the server is asked, the rest runs on the long-lived services alone, so a button
// removed meanwhile still gets the file saved; a failure is reported once, as an error toast
// (FileIo's own when the save failed), never as an error dialog.
class ZTFileDownloadButton final : public ZTButton
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFileDownloadButton")
    using Fields = ZTFileDownloadButtonFields;

    static QColor color() { return QColor(0xFF198754); }

    ZTFileDownloadButton(const ZTComponentContext &context, ZTFileDownloadButtonFields fields,
                         QWidget *parent = nullptr);

    QCoro::Task<> ON_Download();

private:
    ZTComponentContext m_context;
    ZTFileDownloadButtonFields m_fields;
};

struct ZTFolderDownloadButtonFields
{
    bool disabled = false;
    bool withLabel = false;
    bool askForTool = false; // ask first whether the archive is made for the transfer tool
    qint64 folderId = 0;
};

// Downloads a folder, with its sub-folders, as one archive into Downloads; each archive gets a
// fresh talkback address. Follows up like ZTFileDownloadButton.
class ZTFolderDownloadButton final : public ZTButton
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFolderDownloadButton")
    using Fields = ZTFolderDownloadButtonFields;

    ZTFolderDownloadButton(const ZTComponentContext &context, ZTFolderDownloadButtonFields fields,
                           QWidget *parent = nullptr);

    QCoro::Task<> ON_Download();

private:
    ZTComponentContext m_context;
    ZTFolderDownloadButtonFields m_fields;
};

} // namespace zt
