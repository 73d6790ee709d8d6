#pragma once

#include "core/composition/zt_component_context.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "pkg_core/logging.h"

#include <QPointer>
#include <QString>
#include <QWidget>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include "core/client_call/zt_client_call_mixin.h"
#include "pkg_core/zt_latest_query.h"

#include <qcoro/qcorotask.h>
#endif

#include <optional>

namespace zt {

class CorvaneFileStackResult;
class IFolderStackService;
class ZTEventBus;
class ZTLabel;
class ZTUserInfoModel;

// A link to a store-data (DNA) file ("#dna:<id>;", or the id as a number) shown as that file's
// path: "<folders>/<file name>, <branch name>" ("--" without a "filiaalnaam"). The raw link
// shows until the path is known: from the files and folders stores when they hold the file and
// every folder above it, else from the server's file stack (a failure is reported on the bus
// and leaves the link). Any other text stays as it is. Plain text, in a form-view label.
class ZTFileSymlinkViewer final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFileSymlinkViewer")
    static inline const QString kBranchNameField = QStringLiteral("filiaalnaam");

    ZTFileSymlinkViewer(const ZTComponentContext &context, QString value,
                        QWidget *parent = nullptr);

    const QString &value() const { return m_value; }
    // Another link shows as it stands until its path is known.
    void setValue(QString value);
    // The text shown now.
    const QString &text() const { return m_text; }
    ZTLabel *label() const { return m_label; }

Q_SIGNALS:
    // The path of the current link is shown.
    void pathShown();

private:
    void scheduleUpdate();
    QCoro::Task<> doUpdate();
    void showStack(const CorvaneFileStackResult &stack);

    QString m_value;
    QString m_text;
    ZTLabel *m_label;
    IFolderStackService *m_stacks = nullptr;
    QPointer<ZTUserInfoModel> m_userInfo;
    QPointer<ZTEventBus> m_bus;
    QPointer<FilesStore> m_files;
    QPointer<FoldersStore> m_folders;
    // Values set within one turn of the event loop look their link up once, after the turn.
    ZTLatestQuery<bool> m_turn{this, "file symlink turn"};
    ZTLatestQuery<CallResult<std::optional<CorvaneFileStackResult>>> m_query{this,
                                                                             "file symlink path"};
};

} // namespace zt
