#pragma once

#include "protocol/records/entity_records.h"
#include "widgets/common/zt_placed_part.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include "core/client_call/zt_client_call_mixin.h"
#include "pkg_core/zt_latest_query.h"

#include <qcoro/qcorotask.h>
#endif

#include <functional>
#include <optional>

class QLabel;

namespace zt {

class FoldersStore;
class IFolderStackService;
class ZTFileSymlinkViewer;
class ZTIconButton;
class ZTUserInfoModel;

struct ZTFolderPathSettings
{
    qint64 folderId = 0;
    std::optional<QString> selectedName = std::nullopt; // shown after the folders
    std::function<void(const CorvaneFolder &)> onClick = {};
    bool hideRoot = false;
    bool clickable = false;
    // The whole list shown, after each successful load.
    std::function<void(const QList<CorvaneFolder> &)> onFolderStack = {};
};

// The breadcrumb of a folder: "/"-separated names of the folders from the top of the tree,
// after a root entry ("root", "basis": a folder record without id) unless hidden, and the
// selected name last: a store-data link ("#dna:<id>;") as the path of that store's file
// (ZTFileSymlinkViewer). Names are plain text; clickable ones hand their folder to the owner. The
// chain is asked once placed, again on a language change and for other settings; the latest
// request wins, and a failed one shows the root entry alone.
class ZTFolderPath final : public ZTPlacedPart
{
    Q_OBJECT
public:
    using Settings = ZTFolderPathSettings;

    ZTFolderPath(const ZTComponentContext &context, Settings settings, QWidget *parent = nullptr);

    // A change of folder, selected name, hideRoot or clickable loads the path again; new
    // callbacks alone do not.
    void setSettings(Settings settings);
    const QList<CorvaneFolder> &folders() const { return m_folders; }
    // The texts of the row in order, the placeholder ("") and the dividers ("/") included.
    QStringList entryTexts() const;
    // The label of the entry at that place of entryTexts(); none for the symlink viewer.
    QLabel *entry(int index) const;
    // The viewer of a selected name that is a store-data link, else none.
    ZTFileSymlinkViewer *symlinkViewer() const { return m_symlink; }

protected:
    void contextAttached() override;
    void changeEvent(QEvent *event) override;

private:
    void load();
    QCoro::Task<> fetch(qint64 customerId);
    CorvaneFolder rootEntry() const;
    void setFolders(QList<CorvaneFolder> folders);
    void rebuild();

    Settings m_settings;
    IFolderStackService *m_stacks = nullptr;
    QPointer<ZTUserInfoModel> m_userInfo;
    QList<CorvaneFolder> m_folders;
    QList<QWidget *> m_entries;
    ZTFileSymlinkViewer *m_symlink = nullptr;
    ZTLatestQuery<CallResult<QList<CorvaneFolder>>> m_query{this, "folder path"};
    bool m_placed = false;
};

struct ZTParentFolderNavigatorSettings
{
    std::optional<qint64> folderId = std::nullopt; // the current folder
    std::function<void(const CorvaneFolder &)> onNavigate = {};
    QColor color = QColor::fromRgba(0xFFED2E1C);
};

// "Back to '<parent>'" for a folder of the folders store ("root" when the folder or its parent
// is not loaded); nothing for no folder. Pressing hands the current folder to the owner (an
// empty record when the store lacks it), who opens its parent.
class ZTParentFolderNavigator final : public QWidget
{
    Q_OBJECT
public:
    using Settings = ZTParentFolderNavigatorSettings;

    ZTParentFolderNavigator(const ZTComponentContext &context, Settings settings,
                            QWidget *parent = nullptr);

    QString label() const;
    ZTIconButton *button() const { return m_button; }
    void press();

private:
    QPointer<FoldersStore> m_folders;
    Settings m_settings;
    ZTIconButton *m_button = nullptr;
};

} // namespace zt
