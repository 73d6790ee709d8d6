#pragma once

#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "pkg_core/logging.h"

#include <QPointer>
#include <QString>
#include <QWidget>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace zt {

class Client;
class CorvaneFileStackResult;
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

    explicit ZTFileSymlinkViewer(QString value, QWidget *parent = nullptr);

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
    void readDependencies();
    void scheduleUpdate();
    QCoro::Task<> doUpdate(quint64 generation);
    void showStack(const CorvaneFileStackResult &stack);

    QString m_value;
    QString m_text;
    ZTLabel *m_label;
    QPointer<Client> m_client;
    QPointer<ZTUserInfoModel> m_userInfo;
    QPointer<ZTEventBus> m_bus;
    QPointer<FilesStore> m_files;
    QPointer<FoldersStore> m_folders;
    bool m_started = false;
    quint64 m_generation = 0;
};

} // namespace zt
