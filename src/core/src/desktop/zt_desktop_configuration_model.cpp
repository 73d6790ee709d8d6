/*
 * Loads a customer's desktop layout from JSON assets and gives the application the label sets that
 * belong to the customer's folders and regions. loadConfiguration numbers each load, awaits labels
 * and fonts through loadDefaults, and then installs the customer's desktop or the default one.
 * Since the model can be destroyed or a newer load can start during an await, the code checks for
 * both before it installs results. The asset list has to be read first, because readAsset opens
 * only paths found in it.
 */
#include "core/desktop/zt_desktop_configuration_model.h"

#include "core/client_call/zt_client_call_mixin.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "core/models/zt_font_availability_model.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/i_store_user_info.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_server_utils/customer_name_util.h"
#include "protocol/client/client.h"

#include <QDirIterator>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>

namespace zt {

namespace {

const QString kDefaultConfigName = QStringLiteral("default_config");
const QString kDesktopFolder = QStringLiteral("assets/configuration/desktop/");
const QString kLabelsFolder = QStringLiteral("assets/configuration/labels/");

// The pieces of an asset path that come from outside the program (customer and folder
// names, region values) are plain names, so that no path can be composed from them.
bool isPlainAssetName(const QString &piece)
{
    static const QRegularExpression plain(QStringLiteral("^[a-z0-9_]+$"));
    return plain.match(piece).hasMatch();
}
bool isPlainRegionValue(const QString &piece)
{
    // Region values keep their case, unlike folder names, which are lowercased before their test;
    // so "NL" is accepted here.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]+$"));
    return plain.match(piece).hasMatch();
}

JsonValue emptyDesktopSection()
{
    return JsonValue(JsonMap::create({{QStringLiteral("header"), JsonValue::newList()},
                                      {QStringLiteral("desktop"), JsonValue::newList()},
                                      {QStringLiteral("footer"), JsonValue::newList()}}));
}

JsonValue defaultLabel(const QString &text, const QString &sortKey)
{
    // Has the shape of a node in a label file, with the text under "_text", where the default
    // label provider looks for it.
    return JsonValue(
        JsonMap::create({{QStringLiteral("_text"), text}, {QStringLiteral("_sortKey"), sortKey}}));
}

} // namespace

// What one load works with. The pointers own nothing, so the objects behind them must outlive the
// load; copying the struct is cheap and lets each coroutine keep its own.
struct ZTDesktopConfigurationModel::LoadInputs
{
    Client *client = nullptr;
    ZTEventBus *bus = nullptr;
    IApplication *application = nullptr;
    const IStoreUserInfo *userInfo = nullptr;
    const ZTCustomerConfiguration *customerConfiguration = nullptr;
    ZTFontAvailabilityModel *fontAvailability = nullptr;
    MetadataDefinitionsStore *definitions = nullptr;
    QString name; // the load's customer name in snake case
};

ZTDesktopConfigurationModel::ZTDesktopConfigurationModel(ZTFontRegistry &fontRegistry,
                                                         Options options, QObject *parent)
    : ZTChangeNotifier(parent)
    , m_fontRegistry(fontRegistry)
    , m_options(std::move(options))
    , m_configuration(defaultConfiguration())
{}

JsonMapPtr ZTDesktopConfigurationModel::defaultConfiguration()
{
    // Gives readers all sections as empty lists before a first load has finished.
    return JsonMap::create({{QStringLiteral("public"), emptyDesktopSection()},
                            {QStringLiteral("private"), emptyDesktopSection()},
                            {QStringLiteral("filetypes"), JsonValue::newList()}});
}

void ZTDesktopConfigurationModel::readAssetList()
{
    // The assets are listed once per model; later loads reuse the result.
    if (m_assetsRead)
        return;
    m_assetsRead = true;
    QDirIterator it(m_options.assetRoot, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QString path = it.next();
        // ":/assets/a.json" is stored as "assets/a.json", the form in which the paths are
        // composed; readAsset puts the ":/" back.
        if (path.startsWith(u":/"))
            path = path.mid(2);
        m_assets.append(path);
    }
    m_assets.sort();
    m_assetSet = QSet<QString>(m_assets.cbegin(), m_assets.cend());
}

std::optional<JsonMapPtr> ZTDesktopConfigurationModel::readAsset(const QString &path) const
{
    // A path outside the list is an ordinary miss without a warning, since callers probe for
    // optional files.
    if (!m_assetSet.contains(path))
        return std::nullopt;
    QFile file(QStringLiteral(":/") + path);
    if (!file.open(QIODevice::ReadOnly)) {
        warning(logger(), QStringLiteral("[ASSET] not found: ") + path);
        return std::nullopt;
    }
    // A parse error and a value that is no object both end in the warning below. The bytes are a
    // temporary that lives until the statement ends, long enough for the view passed to the
    // parser.
    try {
        if (JsonMapPtr map = parseJson(QByteArrayView(file.readAll())).toMap())
            return map;
    } catch (const std::exception &) {
    }
    warning(logger(), QStringLiteral("[ASSET] not a JSON object: ") + path);
    return std::nullopt;
}

QCoro::Task<bool> ZTDesktopConfigurationModel::loadConfiguration(
    Client &client, ZTEventBus &bus, IApplication &application, const IStoreUserInfo &userInfo,
    const ZTCustomerConfiguration &customerConfiguration, ZTFontAvailabilityModel &fontAvailability,
    MetadataDefinitionsStore &definitions, LoadConfigurationOptions options)
{
    trace(logger());
    readAssetList();
    const QString given =
        options.customerName.isEmpty() ? kDefaultConfigName : options.customerName;
    m_currentName = snakeCaseCustomerName(given);
    // Skips the load only if the name was given in its snake case form, case aside, and is the one
    // loaded last; force bypasses the test.
    if (!options.force && m_currentName.compare(given, Qt::CaseInsensitive) == 0 &&
        m_currentName.compare(m_loadedName, Qt::CaseInsensitive) == 0)
        co_return false;
    // Set before the first await, so a second request for the same snake case name during this
    // load returns at once.
    m_loadedName = m_currentName;
    // The number marks this load; a later one raises the counter and so makes this one outdated.
    const quint64 load = ++m_loads;
    // The name is copied in because another load may change m_currentName while this one is
    // suspended.
    const LoadInputs inputs{
        &client,           &bus,         &application, &userInfo, &customerConfiguration,
        &fontAvailability, &definitions, m_currentName};
    // Becomes null when the model is destroyed, so it has to be tested after an await before a
    // member is touched.
    QPointer<ZTDesktopConfigurationModel> self(this);

    co_await loadDefaults(inputs, load);
    if (!self)
        co_return false;
    // The newer load installs its own desktop; going on here could overwrite it with an older
    // customer's.
    if (!isLatest(load)) {
        trace(logger(),
              QStringLiteral("A newer load has started; %1 is not installed").arg(inputs.name));
        co_return false;
    }
    std::optional<JsonMapPtr> configuration;
    if (isPlainAssetName(inputs.name))
        configuration = readAsset(kDesktopFolder + inputs.name + QStringLiteral(".json"));
    else
        warning(logger(),
                QStringLiteral("The customer name \"%1\" names no asset").arg(inputs.name));
    if (configuration) {
        m_configuration = *configuration;
        notifyListeners();
        co_return true;
    }
    // Only the desktop falls back: the labels and fonts just loaded for this customer stay
    // (a second load of the defaults under the default's name dropped its store-tab labels).
    m_currentName = kDefaultConfigName;
    // A later request for the missing customer is therefore not taken as loaded and tries its
    // asset again.
    m_loadedName = kDefaultConfigName;
    // If the default itself was asked for, its asset has just failed to load and is not tried
    // twice.
    if (inputs.name != kDefaultConfigName) {
        if (const std::optional<JsonMapPtr> fallback =
                readAsset(kDesktopFolder + kDefaultConfigName + QStringLiteral(".json"))) {
            m_configuration = *fallback;
            notifyListeners();
        }
    }
    // The result is false even when the default desktop was installed: true means that the asset
    // of the requested name was found.
    co_return false;
}

std::optional<JsonMapPtr> ZTDesktopConfigurationModel::readLabelAsset(const LoadInputs &inputs,
                                                                      const QString &file,
                                                                      QString &path) const
{
    // The customer's own file, else the base labels of the default configuration.
    for (const QString &owner : {inputs.name, kDefaultConfigName}) {
        // The caller gets the last path tried, which on success is that of the file found, for its
        // log lines.
        path = kLabelsFolder + owner + QLatin1Char('/') + file;
        if (std::optional<JsonMapPtr> found = readAsset(path))
            return found;
        // When the customer is the default itself, the second round would only repeat the first.
        if (owner == kDefaultConfigName)
            break;
    }
    return std::nullopt;
}

QCoro::Task<bool> ZTDesktopConfigurationModel::loadDefaults(const LoadInputs &inputs, quint64 load)
{
    trace(logger());
    const IStoreUserInfo &user = *inputs.userInfo;
    // Without a signed-in user who has both ids there are no folders to ask for; labels and fonts
    // stay as they are.
    if (!user.isSignedIn() || !user.userId() || !user.customerId()) {
        trace(logger(), QStringLiteral("Not loading defaults for a PUBLIC context"));
        co_return true;
    }
    QPointer<ZTDesktopConfigurationModel> self(this);
    // The parameter is a reference, and a coroutine stores only the reference; the copy lives in
    // its frame and stays valid across the awaits.
    const LoadInputs copy = inputs;
    const bool labelled = co_await loadLabels(copy, load);
    // Fonts follow only when the labels were loaded and no newer load has started.
    if (!self || !labelled || !isLatest(load))
        co_return labelled;
    co_await doLoadFonts(*copy.client, *copy.bus, *copy.userInfo, *copy.fontAvailability,
                         m_fontRegistry);
    co_return true;
}

QCoro::Task<bool> ZTDesktopConfigurationModel::loadLabels(const LoadInputs &inputs, quint64 load)
{
    trace(logger());
    const LoadInputs copy = inputs;
    QPointer<ZTDesktopConfigurationModel> self(this);
    Client *c = copy.client;
    // loadDefaults has already turned away users without a customer id, so the 0 is not reached
    // through it.
    const qint64 customerId = copy.userInfo->customerId().value_or(0);
    QList<CorvaneFolder> folders;
    // The list lives in this coroutine's frame, which persists during the await, so the callback
    // can append through the pointer.
    QList<CorvaneFolder> *into = &folders;
    const CallResult<void> listed = co_await ZTClientCallMixin::doClientStream(
        [c, customerId] {
            return c->corvaneFolderPersister.findByParentId(customerId, std::nullopt);
        },
        QStringLiteral("Fetch the top-level folders of customer %1").arg(customerId),
        [into](const CorvaneFolder &folder) { into->append(folder); });
    if (!self)
        co_return false;
    if (listed.isFailed()) {
        // The configuration is still installed; the failure is the user's to see.
        ZTErrorHandlingMixin::doReportErrorResult(*copy.bus, *listed.failure());
        // Labels from an earlier load would not fit this customer, so they are cleared, unless a
        // newer load is now in charge of them.
        if (isLatest(load)) {
            copy.application->labels().clear();
            copy.application->labelNames().clear();
        }
        co_return false;
    }
    // The region labels look up a metadata definition, so the store must be filled before the loop
    // below.
    co_await copy.definitions->fetchIfEmpty();
    if (!self)
        co_return false;

    // The sets are gathered here and moved into the application in one go, so it does not see a
    // half-built collection.
    Labels labels;
    for (const CorvaneFolder &folder : std::as_const(folders)) {
        // Label files are addressed by lowercase folder names, and the name test accepts no
        // capitals.
        const QString name = folder.name.toLower();
        if (!isPlainAssetName(name)) {
            warning(logger(),
                    QStringLiteral("The folder name \"%1\" names no label asset").arg(name));
            continue;
        }
        addFolderLabels(copy, name, labels);
        addRegionLabels(copy, name, labels);
    }
    // The awaits above may have let a newer load start, whose labels must not be replaced by
    // these.
    if (!isLatest(load))
        co_return false;
    copy.application->labels() = std::move(labels.labels);
    copy.application->labelNames() = std::move(labels.names);
    co_return true;
}

void ZTDesktopConfigurationModel::addFolderLabels(const LoadInputs &inputs, const QString &folder,
                                                  Labels &into) const
{
    QString path;
    const std::optional<JsonMapPtr> file =
        readLabelAsset(inputs, folder + QStringLiteral("_labels.json"), path);
    if (!file)
        return;
    trace(logger(), path);
    // The files of all folders are merged into one map, so top-level keys are shared between
    // folders.
    for (const auto &[key, value] : **file)
        into.labels.set(key, value);
    // The default label provider accepts a record name only if its first part is among these
    // names.
    into.names.append(folder);
    // Tested after the merge, so that an entry from a file takes precedence over the built-in one.
    if (!into.labels.contains(u"xx"))
        into.labels.set(QStringLiteral("xx"),
                        defaultLabel(QStringLiteral("Algemeen"), QStringLiteral("#1")));
    if (!into.labels.contains(u"ff"))
        into.labels.set(QStringLiteral("ff"),
                        defaultLabel(QStringLiteral("Media"), QStringLiteral("#2")));
    // Runs after the merge and only reports: a file with an unsuitable key still has its labels
    // installed.
    checkLabelKeys(**file, path);
}

void ZTDesktopConfigurationModel::addRegionLabels(const LoadInputs &inputs, const QString &folder,
                                                  Labels &into) const
{
    const QString definitionName = inputs.customerConfiguration->metaDnaRegio();
    const auto definition = inputs.definitions->findByName(definitionName);
    if (!definition) {
        finest(logger(), QStringLiteral("No '%1' metadata definition present").arg(definitionName));
        return;
    }
    // The regions are the options listed in the definition's settings; without a list there are no
    // region labels.
    const JsonList *objects = definition->settings.data().value(u"objects").listIf();
    if (!objects)
        return;
    for (const JsonValue &object : *objects) {
        const JsonMapPtr entry = object.toMap();
        // An entry that is no object gives an empty value, which the name test below turns down
        // with a warning.
        const QString value = entry ? entry->value(u"value").toString() : QString();
        if (!isPlainRegionValue(value)) {
            warning(logger(),
                    QStringLiteral("The region value \"%1\" names no label asset").arg(value));
            continue;
        }
        QString path;
        // Folder "shop" and value "NL" look for "shop_NL_labels.json".
        const std::optional<JsonMapPtr> file = readLabelAsset(
            inputs, folder + QLatin1Char('_') + value + QStringLiteral("_labels.json"), path);
        if (!file)
            continue;
        trace(logger(), path);
        // Only the file's "rs" node is kept, under a key such as "rsNL", so that several regions
        // can stand side by side. The default label provider builds the same key from the record
        // name.
        into.labels.set(QStringLiteral("rs") + value, (*file)->value(u"rs"));
        into.names.append(value);
    }
}

void ZTDesktopConfigurationModel::checkLabelKeys(const JsonMap &labels, const QString &path)
{
    for (const auto &[key, value] : labels) {
        // Keys such as "_text" and "_sortKey" hold a node's own data and are no path parts, so
        // they are skipped with all below them.
        if (key.startsWith(QLatin1Char('_')))
            continue;
        // The default label provider splits record names at "_", so a key "a_b" could never equal
        // a single part.
        if (key.contains(QLatin1Char('_')))
            error(logger(),
                  QStringLiteral("Label-key \"%1\" from %2 should not contain split-char \"_\"")
                      .arg(key, path));
        if (const JsonMap *nested = value.mapIf())
            checkLabelKeys(*nested, path);
    }
}

QCoro::Task<bool> ZTDesktopConfigurationLoader::load(LoadConfigurationOptions options) const
{
    const ZTDesktopConfigurationInputs &in = m_inputs;
    // Hands back the model's own task without a coroutine in between; the objects behind m_inputs
    // have to live until that task is done.
    return in.model.loadConfiguration(in.client, in.bus, in.application, in.userInfo,
                                      in.customerConfiguration, in.fontAvailability, in.definitions,
                                      std::move(options));
}

} // namespace zt
