#include "core/metadata/zt_link_editing.h"

#include "core/client_call/zt_client_call_mixin.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "core/events/app_events.h"
#include "core/metadata/zt_link_paths.h"
#include "core/stores/folders_store.h"
#include "l10n/corvane_text.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/client/client.h"

#include <QPointer>
#include <QSet>

namespace zt {

namespace {

void reportLinkError(ZTEventBus *bus, QString message)
{
    if (bus)
        bus->fire(SimpleErrorEvent{std::move(message), std::nullopt});
}

} // namespace

QCoro::Task<std::optional<CorvaneFolder>>
ZTLinkEditing::dnaFolder(Client &client, FoldersStore &folders, ZTEventBus *bus, qint64 customerId,
                         QString fragment)
{
    const QPointer<ZTEventBus> reports(bus);
    const CallResult<std::optional<qint64>> id = co_await ZTClientCallMixin::doClientCall(
        [&client, customerId, fragment] {
            return client.corvaneFolderPersister.findByPathFragment(customerId, fragment);
        },
        QStringLiteral("find the DNA folder"));
    if (id.isAnswered() && id.value() > 0) {
        const qint64 found = id.value();
        for (const RecordPtr<CorvaneFolder> &folder : co_await folders.fetch()) {
            if (folder && folder->id.value_or(0) == found)
                co_return *folder;
        }
    }
    reportLinkError(reports.data(), CorvaneText::current().dnaFolderNotFound());
    co_return std::nullopt;
}

QCoro::Task<std::optional<CorvaneFile>>
ZTLinkEditing::contentFile(Client &client, ZTEventBus *bus, qint64 customerId, CorvaneFile file)
{
    const QPointer<ZTEventBus> reports(bus);
    QSet<qint64> seen;
    while (true) {
        seen.insert(file.id.value_or(0));
        const qint64 parent = file.parentId.value_or(0);
        const QString name = file.name;
        const CallResult<bool> exists = co_await ZTClientCallMixin::doClientCall(
            [&client, customerId, parent, name] {
                return client.corvaneFilePersister.existsByName(customerId, parent, name, true);
            },
            QStringLiteral("existsByName"));
        if (exists.isAnswered() && exists.value())
            co_return file;
        const qint64 owner = file.belongsToId.value_or(0);
        const bool owned = exists.isAnswered() && owner > 0 &&
                           file.belongsToClass.value_or(QString()) == u"CorvaneFile";
        // Files that belong to each other, or a long chain, end as a missing file.
        if (!owned || seen.contains(owner) || seen.size() >= ZTLinkPaths::kMaxSteps) {
            reportLinkError(reports.data(), CorvaneText::current().physicalFileMissing(name));
            co_return std::nullopt;
        }
        const qint64 ownerCustomer = file.customerId;
        const CallResult<std::optional<CorvaneFile>> next =
            co_await ZTClientCallMixin::doClientCall(
                [&client, ownerCustomer, owner] {
                    return client.corvaneFilePersister.findById(ownerCustomer, owner);
                },
                QStringLiteral("findById"));
        if (next.isFailed()) {
            if (reports)
                ZTErrorHandlingMixin::doReportErrorResult(*reports, *next.failure());
            co_return std::nullopt;
        }
        if (!next.isAnswered()) {
            reportLinkError(reports.data(), CorvaneText::current().physicalFileMissing(name));
            co_return std::nullopt;
        }
        file = next.value();
    }
}

} // namespace zt
