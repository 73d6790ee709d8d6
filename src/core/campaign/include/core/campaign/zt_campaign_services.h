#pragma once

#include <QPointer>
#include <QString>

#include <chrono>

namespace zt {

class Client;
class FilesStore;
class FoldersStore;
class IUuidFactory;
class MetadataDefinitionsStore;
class ZTBusyModel;
class ZTChangeNotifier;
class ZTCustomerConfiguration;
class ZTEventBus;
class ZTUserInfoModel;

// What the campaign model reads above itself, handed in once by whoever builds it (the campaign
// screen, the dashboard). The model does nothing while one of them is missing.
struct ZTCampaignServices
{
    QPointer<Client> client;
    QPointer<ZTEventBus> bus;
    // Shared with the screen: the screen disables its controls while it counts.
    QPointer<ZTBusyModel> busy;
    QPointer<ZTUserInfoModel> userInfo;
    // The locale model; the locale sent to the server is the language of the default locale,
    // which it keeps.
    QPointer<ZTChangeNotifier> locale;
    const ZTCustomerConfiguration *configuration = nullptr;
    QPointer<FilesStore> files;
    QPointer<FoldersStore> folders;
    QPointer<MetadataDefinitionsStore> definitions;
    IUuidFactory *uuids = nullptr; // the talkback addresses

    // Everything but the locale model is there.
    bool isComplete() const;
};

// The top folders of the campaign tree: the root's name is fixed, the stores' and the shop's
// come from the customer configuration.
struct ZTCampaignFolders
{
    static constexpr QStringView kRoot = u"Campagnes";
    static constexpr QStringView kData = u"data";
    QString dna = QStringLiteral("DNA");
    QString shop = QStringLiteral("Shop");

    static ZTCampaignFolders of(const ZTCustomerConfiguration &configuration);
};

// The fixed durations of the model, short in tests.
struct ZTCampaignModelOptions
{
    // A model of one week that a control selects itself: no lists, no rules, no loading.
    bool forSingleCampaign = false;
    // notifyListeners waits this long after its last call.
    std::chrono::milliseconds notifyDelay{100};
    // The debounced notification waits this long before notifyListeners.
    std::chrono::milliseconds debounceDelay{30};
    // Ordering many items: before the first, and between two.
    std::chrono::milliseconds orderPause{50};
    std::chrono::milliseconds itemPause{1};
    // An amount's save ends this long after its item was read back.
    std::chrono::milliseconds amountSettle{100};
};

} // namespace zt
