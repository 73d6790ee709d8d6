/*
 * Shows a value as plain text at first and replaces it with the folder path of the file it names
 * once that path is known. A new value schedules doUpdate, which waits for the end of the current
 * turn, turns the value into a record id and looks in the local stores before asking the folder
 * stack service. Both sources end in showStack, which sets the text and emits pathShown.
 */
#include "widgets/viewers/zt_file_symlink_viewer.h"

#include "core/errors/zt_error_handling_mixin.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/storage_usage_service.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_server_utils/record_util.h"
#include "pkg_state_management/zt_placement.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_label.h"
#include "protocol/results/results.h"

#include <QVBoxLayout>

namespace zt {

namespace {

// The record id a value names: the id inside a store-data link, else the number it spells.
qint64 linkedRecordId(const QString &value)
{
    try {
        if (isDnaLink(value))
            return recordIdFromDnaLink(value);
    } catch (const std::exception &) {
        // A link that cannot be read becomes id 0, which doUpdate treats as no record, so the raw
        // value stays on show.
        return 0;
    }
    return toRecordId(value);
}

// A failure is reported also when the viewer went or asked again meanwhile.
QCoro::Task<CallResult<std::optional<CorvaneFileStackResult>>>
reportingFailure(QCoro::Task<CallResult<std::optional<CorvaneFileStackResult>>> request,
                 QPointer<ZTEventBus> bus)
{
    CallResult<std::optional<CorvaneFileStackResult>> answer = co_await std::move(request);
    if (answer.isFailed() && bus)
        ZTErrorHandlingMixin::doReportErrorResult(*bus, *answer.failure());
    co_return answer;
}

} // namespace

ZTFileSymlinkViewer::ZTFileSymlinkViewer(const ZTComponentContext &context, QString value,
                                         QWidget *parent)
    : QWidget(parent)
    , m_value(std::move(value))
    , m_text(m_value)
    , m_stacks(context.services.folderStacks)
    , m_userInfo(context.userInfo)
    , m_bus(context.bus)
    , m_files(context.stores.files)
    , m_folders(context.stores.folders)
{
    auto *layout = tightColumn(this);
    m_label = new ZTLabel([this] { return m_text; }, ViewType::form, {}, this);
    layout->addWidget(m_label);
    if (m_stacks)
        scheduleUpdate();
}

void ZTFileSymlinkViewer::setValue(QString value)
{
    if (value == m_value)
        return;
    m_value = std::move(value);
    // Back to the raw value at once, so the path of the former file does not stand beside a new
    // value.
    m_text = m_value;
    m_label->refresh();
    if (m_stacks)
        scheduleUpdate();
}

void ZTFileSymlinkViewer::scheduleUpdate()
{
    detach(doUpdate(), "file symlink path");
}

QCoro::Task<> ZTFileSymlinkViewer::doUpdate()
{
    // The viewer can be destroyed while the coroutine waits, so this pointer is checked after each
    // wait before a member is used.
    const QPointer<ZTFileSymlinkViewer> self(this);
    // Waiting for the turn to end lets several setValue calls in a row lead to one lookup, made
    // with the last value.
    const std::optional<bool> turnEnded = co_await m_turn.ask(afterThisTurn());
    if (!self || !turnEnded)
        co_return; // a later value, or the viewer went
    const qint64 id = linkedRecordId(m_value);
    if (id <= 0) {
        m_label->refresh();
        co_return;
    }
    if (m_files && m_folders) {
        // A file known locally is shown without a request, and this works without a customer id
        // too.
        if (const auto stack = FileStackService::localFileStack(*m_files, *m_folders, id)) {
            showStack(*stack);
            co_return;
        }
    }
    if (!m_stacks || !m_userInfo || !m_userInfo->customerId())
        co_return;
    const std::optional<CallResult<std::optional<CorvaneFileStackResult>>> answer =
        co_await m_query.ask(
            reportingFailure(m_stacks->fileStack(*m_userInfo->customerId(), id), m_bus));
    if (!self || !answer || !answer->isAnswered())
        co_return;
    showStack(**answer);
}

void ZTFileSymlinkViewer::showStack(const CorvaneFileStackResult &stack)
{
    m_text = FoldersStore::pathText(stack, kBranchNameField);
    m_label->refresh();
    Q_EMIT pathShown();
}

} // namespace zt
