#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

namespace zt {

class CustomersStore;
class IFileDownloadService;
class IFolderStackService;
class IFutureCallsService;
class IServerInfoService;
class IStorageUsageService;
class MetadataDefinitionsStore;
class ZTEventBus;
class ZTMailQueueModel;
class ZTScaffoldModel;
class ZTServerTimeModel;
class ZTUserInfoModel;

// The provided objects a placed part may work with; each part reads the ones it needs and a
// missing one is null. Whoever composes a part with these at hand gives them at construction.
struct ZTPlacedPartDependencies
{
    QPointer<ZTEventBus> bus;
    QPointer<ZTUserInfoModel> userInfo;
    QPointer<CustomersStore> customers;
    QPointer<MetadataDefinitionsStore> definitions;
    QPointer<ZTServerTimeModel> serverTime;
    QPointer<ZTMailQueueModel> mailQueue;
    QPointer<ZTScaffoldModel> scaffold;
    // Services of the root scope, which outlives every part.
    IStorageUsageService *storageUsage = nullptr;
    IFolderStackService *folderStacks = nullptr;
    IFutureCallsService *futureCalls = nullptr;
    IServerInfoService *server = nullptr;
    IFileDownloadService *downloads = nullptr;

    // What the nearest scopes at or above context provide.
    static ZTPlacedPartDependencies of(const QObject *context);
};

// What the parts placed into the desktop's areas (header, footer, indicators, the customer's
// logo, title and background) and the window's banner share. A part given its dependencies at
// construction keeps them for its life. The component registry builds parts with nothing at
// hand and no parent: such a part reads its dependencies from the scopes above it once it is
// placed (constructor with a parent, every parent change, and every show, for a part whose
// container joined the tree later), since each place may provide others. Bus handlers go with
// the bus they were registered on.
class ZTPlacedPart : public QWidget
{
    Q_OBJECT
public:
    using Dependencies = ZTPlacedPartDependencies;

    ZTEventBus *eventBus() const;
    const Dependencies &dependencies() const { return m_dependencies; }

protected:
    // Without dependencies the part reads them where it is placed.
    explicit ZTPlacedPart(std::optional<Dependencies> dependencies, QWidget *parent = nullptr);

    // Called from the subclass's constructor when it was given dependencies or a parent; a part
    // that reads its dependencies where it is placed is called again at each new place.
    void refreshDependencies();
    // The dependencies were read again; the bus may have changed (registerOn is then called
    // first). Nothing to do by default.
    virtual void dependenciesChanged() {}
    // Moves the part's handlers from the bus before (or none) to bus (or none); a part without
    // handlers keeps the default.
    virtual void registerOn(ZTEventBus *bus);

    // Whether a subclass constructor should call refreshDependencies().
    bool isPlaced() const { return m_given || parent() != nullptr; }

private:
    Dependencies m_dependencies;
    bool m_given = false;
    QPointer<ZTEventBus> m_bus;
    bool m_registered = false;
};

} // namespace zt
