#include "core/mixins/zt_font_loader_mixin.h"

#include "core/client_call/zt_client_call_mixin.h"
#include "core/events/app_events.h"
#include "core/fonts/zt_font_registry.h"
#include "core/models/zt_font_availability_model.h"
#include "core/stores/i_store_user_info.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/client/client.h"
#include "protocol/results/results.h"

#include <QPointer>
#include <QSet>

#include <stdexcept>
#include <string>
#include <vector>

namespace zt {

QCoro::Task<> ZTFontLoaderMixin::doLoadFonts(Client &client, ZTEventBus &bus,
                                             const IStoreUserInfo &userInfo,
                                             ZTFontAvailabilityModel &availability,
                                             ZTFontRegistry &registry)
{
    // The list may come after the models went (the client ends the calls it leaves).
    QPointer<ZTEventBus> busAlive(&bus);
    QPointer<ZTFontAvailabilityModel> model(&availability);
    QPointer<ZTFontRegistry> fonts(&registry);
    QList<CorvaneFile> files;
    try {
        files = co_await listFonts(client, userInfo);
    } catch (const std::exception &error) {
        static_trace(logger(), QStringLiteral("Listing the fonts failed: ") +
                                   QString::fromUtf8(error.what()));
        co_return;
    }
    if (!busAlive || !model || !fonts)
        co_return;
    QList<CorvaneFile> active;
    for (const CorvaneFile &file : std::as_const(files))
        if (file.active)
            active.append(file);
    co_await loadFonts(client, bus, availability, registry, std::move(active));
}

QCoro::Task<QList<CorvaneFile>> ZTFontLoaderMixin::listFonts(Client &client,
                                                             const IStoreUserInfo &userInfo)
{
    const std::optional<qint64> customer = userInfo.customerId();
    if (!customer) {
        static_trace(logger(), QStringLiteral("No customer, no fonts"));
        co_return {};
    }
    Client *c = &client;
    const qint64 customerId = *customer;
    if (!userInfo.isSignedIn()) {
        const auto folder = co_await ZTClientCallMixin::doClientCall(
            [c, customerId] { return c->corvanePublicApi.findFolderByName(customerId); },
            QStringLiteral("Find the public Fonts folder of customer %1").arg(customerId));
        // Without the folder there is nothing to list: parent 0 would list the customer's top.
        if (!folder || !folder->id) {
            static_trace(logger(), QStringLiteral("No Fonts folder"));
            co_return {};
        }
        const qint64 folderId = *folder->id;
        const auto files = co_await ZTClientCallMixin::doClientCall(
            [c, customerId, folderId] {
                return c->corvanePublicApi.findFilesByParentId(customerId, folderId);
            },
            QStringLiteral("List the public fonts of customer %1").arg(customerId));
        co_return files.valueOr({});
    }
    const auto folder = co_await ZTClientCallMixin::doClientCall(
        [c, customerId] {
            return c->corvaneFolderPersister.findByName(customerId, std::nullopt,
                                                        QStringLiteral("Fonts"));
        },
        QStringLiteral("Find the Fonts folder of customer %1").arg(customerId));
    if (!folder) {
        static_trace(logger(), QStringLiteral("No Fonts folder"));
        co_return {};
    }
    const qint64 folderId = folder->id.value_or(0);
    QList<CorvaneFile> files;
    QList<CorvaneFile> *into = &files;
    const CallResult<void> streamed = co_await ZTClientCallMixin::doClientStream(
        [c, customerId, folderId] {
            return c->corvaneFilePersister.findByParentId(customerId, folderId);
        },
        QStringLiteral("List the fonts of customer %1").arg(customerId),
        [into](const CorvaneFile &file) { into->append(file); });
    if (streamed.isFailed())
        co_return {};
    co_return files;
}

QCoro::Task<> ZTFontLoaderMixin::loadFonts(Client &client, ZTEventBus &bus,
                                           ZTFontAvailabilityModel &availability,
                                           ZTFontRegistry &registry, QList<CorvaneFile> files)
{
    if (files.isEmpty()) {
        static_trace(logger(), QStringLiteral("(sync) %1 Fonts loaded (probably)")
                                   .arg(availability.getAvailable().size()));
        static_trace(
            logger(),
            QStringLiteral("(sync) Fonts not loaded: %1").arg(availability.getMissing().size()));
        co_return;
    }
    QPointer<ZTEventBus> busAlive(&bus);
    bus.fire(FontsToLoadEvent{});
    try {
        co_await collectAndRegister(client, availability, registry, files);
    } catch (const std::exception &error) {
        static_trace(logger(), QStringLiteral("Loading the fonts failed: ") +
                                   QString::fromUtf8(error.what()));
    }
    // Whoever waits for the fonts hears the end of every load that announced itself.
    if (busAlive)
        busAlive->fire(FontLoadedEvent{});
}

QCoro::Task<> ZTFontLoaderMixin::collectAndRegister(Client &client,
                                                    ZTFontAvailabilityModel &availability,
                                                    ZTFontRegistry &registry,
                                                    const QList<CorvaneFile> &files)
{
    QPointer<ZTFontAvailabilityModel> model(&availability);
    QPointer<ZTFontRegistry> fonts(&registry);
    Client *c = &client;
    std::vector<ZTDynamicFont> collected;
    for (const CorvaneFile &file : files) {
        const QString &name = file.name;
        if (model->getAvailable().contains(name)) {
            static_trace(logger(),
                         QStringLiteral("(sync) Font %1 already loaded, skip it").arg(name));
            continue;
        }
        const qint64 customerId = file.customerId;
        const qint64 parentId = file.parentId.value_or(0);
        const qint64 fileId = file.id.value_or(0);
        const auto info = co_await ZTClientCallMixin::doClientCall(
            [c, customerId, parentId, fileId] {
                return c->corvaneFontInfo.getInfo(customerId, parentId, fileId);
            },
            QStringLiteral("Fetch the font info of file %1").arg(fileId));
        if (!model || !fonts)
            co_return;
        if (info.isFailed())
            throw std::runtime_error("The font info of file " + std::to_string(fileId) +
                                     " could not be fetched");
        if (!info || info->name.isEmpty()) {
            static_trace(logger(), QStringLiteral("(sync) Font %1 is missing").arg(name));
            model->markMissing(name);
            continue;
        }
        if (model->getMissing().contains(name)) {
            static_trace(logger(), QStringLiteral("(sync) Font %1 is missing").arg(name));
            continue;
        }
        if (model->getAvailable().contains(name)) {
            static_trace(logger(), QStringLiteral("(sync) Font %1 already loaded").arg(name));
            continue;
        }
        static_trace(logger(), QStringLiteral("(sync) Font %1 loading").arg(name));
        model->markAvailable(name);
        collected.emplace_back(customerId, info->sha256hash, info->length, info->familyParsed,
                               fileId, info->styleParsed, info->weightParsed);
    }
    if (collected.empty())
        co_return;

    // The link requests run together; each ends also when its call fails.
    std::vector<QCoro::Task<>> links;
    links.reserve(collected.size());
    for (ZTDynamicFont &font : collected)
        links.push_back(font.init(client));
    for (QCoro::Task<> &link : links)
        co_await std::move(link);
    if (!fonts)
        co_return;

    QSet<QString> hashes;
    QStringList familyOrder;
    QHash<QString, QList<ZTDynamicFont>> byFamily;
    for (const ZTDynamicFont &font : collected) {
        // A font without a link is left out before the duplicates, so that a copy with a
        // link stays.
        if (font.url().isEmpty()) {
            static_trace(logger(),
                         QStringLiteral("Font file %1 has no link, skip it").arg(font.fileId()));
            continue;
        }
        const QString hash = font.sha256Hash().toLower();
        if (hashes.contains(hash))
            continue;
        hashes.insert(hash);
        if (!byFamily.contains(font.family()))
            familyOrder.append(font.family());
        byFamily[font.family()].append(font);
    }
    for (const QString &family : std::as_const(familyOrder))
        fonts->registerFamily(family, byFamily.value(family));
    for (const QString &family : fonts->families()) {
        static_trace(logger(), QStringLiteral("Font family loaded: %1").arg(family));
        co_await fonts->loadFamily(family);
        if (!fonts)
            co_return;
    }
}

} // namespace zt
