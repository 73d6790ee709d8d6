#pragma once

#include "core/mixins/zt_font_loader_mixin.h"
#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_state_management/zt_change_notifier.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

namespace zt {

class Client;
class IApplication;
class IStoreUserInfo;
class MetadataDefinitionsStore;
class ZTCustomerConfiguration;
class ZTEventBus;
class ZTFontAvailabilityModel;
class ZTFontRegistry;

struct LoadConfigurationOptions
{
    QString customerName = QStringLiteral("default_config");
    bool force = false;
};

struct ZTDesktopConfigurationOptions
{
    // Where the program's assets sit in its resources: every path below it is an asset,
    // named by its path below ":/" ("assets/configuration/desktop/tovani.json").
    QString assetRoot = QStringLiteral(":/assets");
};

// The customer edition's desktop configuration: which component tags stand in the header,
// desktop, footer and offstage area for a visitor ("public"), a user who may work ("private")
// and a blocked user ("blocked"). A load also brings in the customer's label files, kept in
// the application object, and the customer's fonts.
//
// Assets are read only from the program's own resources, and only names and paths that pass
// the allow-list: a customer name, folder name or region value of [a-z0-9_] (region values may
// also hold capitals) whose asset the resource list holds. The latest load wins: a load that
// a newer one has overtaken installs nothing when it ends.
class ZTDesktopConfigurationModel final : public ZTChangeNotifier,
                                          public ZTTracerMixin,
                                          public ZTFontLoaderMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTDesktopConfigurationModel")
    using Options = ZTDesktopConfigurationOptions;

    explicit ZTDesktopConfigurationModel(ZTFontRegistry &fontRegistry, Options options = {},
                                         QObject *parent = nullptr);

    // True when this call read and installed the customer's own asset. An empty name counts
    // as "default_config". Without force, the name loaded last (compared ignoring case, and
    // only when the name is its own snake case) answers false at once. A missing or unusable
    // asset falls back to the desktop of "default_config"; the labels and fonts loaded for the
    // customer stay. A folder's label file that the customer lacks is taken from
    // "default_config" (the base labels). Every argument must outlive the load.
    QCoro::Task<bool> loadConfiguration(Client &client, ZTEventBus &bus, IApplication &application,
                                        const IStoreUserInfo &userInfo,
                                        const ZTCustomerConfiguration &customerConfiguration,
                                        ZTFontAvailabilityModel &fontAvailability,
                                        MetadataDefinitionsStore &definitions,
                                        LoadConfigurationOptions options = {});

    // The installed configuration (the empty default until a load succeeds).
    JsonMapPtr configuration() const { return m_configuration; }
    const QString &currentName() const { return m_currentName; }
    const QString &loadedName() const { return m_loadedName; }
    // Every asset path of the program, read once at the first load.
    const QStringList &assets() const { return m_assets; }

    // {"public": {...}, "private": {...}, "filetypes": []}, with empty "header", "desktop" and
    // "footer" lists in both sections.
    static JsonMapPtr defaultConfiguration();
    // Writes the severe "Label-key ..." record for every key below the object (attributes
    // beginning with "_" aside) that holds the path separator "_"; removes nothing.
    static void checkLabelKeys(const JsonMap &labels, const QString &path);

private:
    struct Labels
    {
        JsonMap labels;
        QStringList names;
    };
    struct LoadInputs;

    QCoro::Task<bool> loadDefaults(const LoadInputs &inputs, quint64 load);
    QCoro::Task<bool> loadLabels(const LoadInputs &inputs, quint64 load);
    void addFolderLabels(const LoadInputs &inputs, const QString &folder, Labels &into) const;
    void addRegionLabels(const LoadInputs &inputs, const QString &folder, Labels &into) const;
    // The asset's JSON object, or none (a missing asset silently, an unreadable one warned).
    std::optional<JsonMapPtr> readAsset(const QString &path) const;
    // A label file of the load's customer, else of "default_config"; `path` names the one read.
    std::optional<JsonMapPtr> readLabelAsset(const LoadInputs &inputs, const QString &file,
                                             QString &path) const;
    void readAssetList();
    bool isLatest(quint64 load) const { return load == m_loads; }

    ZTFontRegistry &m_fontRegistry;
    Options m_options;
    JsonMapPtr m_configuration;
    QString m_currentName;
    QString m_loadedName;
    QStringList m_assets;
    QSet<QString> m_assetSet;
    bool m_assetsRead = false;
    quint64 m_loads = 0; // loads started past the guard; a load is the latest while it is the last
};

// What a desktop configuration load reads, given once; each outlives the loader.
struct ZTDesktopConfigurationInputs
{
    ZTDesktopConfigurationModel &model;
    Client &client;
    ZTEventBus &bus;
    IApplication &application;
    const IStoreUserInfo &userInfo;
    const ZTCustomerConfiguration &customerConfiguration;
    ZTFontAvailabilityModel &fontAvailability;
    MetadataDefinitionsStore &definitions;
};

// The load of the desktop configuration over the inputs it is made with. Provided in the root
// scope, where the screens that start a load find it.
class ZTDesktopConfigurationLoader final
{
public:
    explicit ZTDesktopConfigurationLoader(ZTDesktopConfigurationInputs inputs)
        : m_inputs(inputs)
    {}

    // Whether a new configuration was installed (ZTDesktopConfigurationModel::loadConfiguration).
    QCoro::Task<bool> load(LoadConfigurationOptions options = {}) const;

private:
    ZTDesktopConfigurationInputs m_inputs;
};

} // namespace zt
