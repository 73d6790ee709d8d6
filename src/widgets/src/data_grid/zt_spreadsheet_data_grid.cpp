/*
 * Shows a preview of a spreadsheet file's first cells, or a spinner or a short text in their
 * place. The first show event starts ON_Initialize, which takes the services from the context;
 * from then on each new file id leads through scheduleUpdate to doUpdate. That coroutine waits for
 * the turn to end, checks what it needs and runs sampleRows, which makes a copy on the server and
 * reads rows from it. The outcomes that end a load go through finish, which sets the display and
 * then emits loadFinished.
 */
#include "widgets/data_grid/zt_spreadsheet_data_grid.h"

#include "core/models/zt_user_info_model.h"
#include "core/stores/files_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/animations/zt_circular_progress_indicator.h"
#include "protocol/results/results.h"
#include "widgets/l10n/widgets_text.h"

#include <QEvent>
#include <QLabel>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace zt {

namespace {

// Both steps, holding nothing of the screen: the rows, an empty list when there is no copy, and
// nullopt when a step failed.
QCoro::Task<std::optional<QList<QList<QString>>>> sampleRows(ISpreadsheetSampleService &samples,
                                                             qint64 customerId, qint64 userId,
                                                             qint64 fileId, qint64 rows,
                                                             std::chrono::milliseconds timeout)
{
    // The second step needs the copy's description, so both checks below come before copy.value()
    // is read.
    const CallResult<std::optional<CorvaneStorageDescriptionResult>> copy =
        co_await samples.createCopy(customerId, userId, fileId, timeout);
    if (copy.isFailed())
        co_return std::nullopt;
    if (!copy.isAnswered())
        co_return QList<QList<QString>>{};
    const CallResult<QList<QList<QString>>> sampled =
        co_await samples.rowSamples(customerId, copy.value(), rows, fileId, timeout);
    if (sampled.isFailed())
        co_return std::nullopt;
    // An answer without a value counts as an empty sheet, not as a failure.
    co_return sampled.valueOr({});
}

} // namespace

ZTSpreadsheetDataGrid::ZTSpreadsheetDataGrid(const ZTComponentContext &context,
                                             std::optional<qint64> fileId, qint64 rows,
                                             QWidget *parent, Options options)
    : QWidget(parent)
    , m_fileId(fileId)
    , m_rows(rows)
    , m_options(options)
    , m_context(context)
    , m_query(this, "spreadsheet preview",
              [this](std::exception_ptr error) {
                  // Whatever went wrong, the spinner ends.
                  logger().log(Level::WARNING, QStringLiteral("the preview of file %1 failed: %2")
                                                   .arg(m_fileId.value_or(0))
                                                   .arg(errorText(error)));
                  // The load is ended here because doUpdate() returns without finishing when its
                  // query brings no result.
                  finish(Display::failed);
              })
    , m_stack(new QStackedLayout(this))
    , m_text(new QLabel(this))
    , m_busy(new QWidget(this))
    , m_spinner(new ZTCircularProgressIndicator({}, m_busy))
    , m_grid(new DataGrid(this, options.grid))
{
    // Server text never becomes markup; nor does ours.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setAlignment(Qt::AlignCenter);
    auto *centre = new QVBoxLayout(m_busy);
    centre->addWidget(m_spinner, 0, Qt::AlignCenter);
    m_stack->addWidget(m_text);
    m_stack->addWidget(m_busy);
    m_stack->addWidget(m_grid);
    // Set through setDisplay() and not finish(), as no load has ended yet and loadFinished would
    // mislead a listener.
    setDisplay(Display::empty);
}

ZTSpreadsheetDataGrid::~ZTSpreadsheetDataGrid() = default;

void ZTSpreadsheetDataGrid::setFileId(std::optional<qint64> fileId)
{
    if (fileId == m_fileId)
        return;
    m_fileId = fileId;
    // Before the first show the id is just stored; ON_Initialize() then loads the latest one.
    if (m_initialized)
        scheduleUpdate();
}

QString ZTSpreadsheetDataGrid::shownText() const
{
    // The spinner and the grid have pages of their own, so their text is empty.
    switch (m_display) {
    case Display::empty:
        return WidgetsText::current().spreadsheetPreviewEmpty();
    case Display::failed:
        return WidgetsText::current().spreadsheetPreviewFailed();
    case Display::loading:
    case Display::grid:
        break;
    }
    return {};
}

void ZTSpreadsheetDataGrid::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The load belongs to the first show; hiding and showing the widget again does not repeat it.
    if (m_shown)
        return;
    m_shown = true;
    // After the first frame that shows the widget.
    QTimer::singleShot(0, this, [this] { ON_Initialize(); });
}

void ZTSpreadsheetDataGrid::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Asks for the text again by the current display, so a failure message stays one in the new
    // language.
    if (event->type() == QEvent::LanguageChange)
        m_text->setText(shownText());
}

void ZTSpreadsheetDataGrid::ON_Initialize()
{
    m_samples = m_context.services.spreadsheetSamples;
    m_userInfo = m_context.userInfo;
    m_files = m_context.stores.files;
    m_initialized = true;
    scheduleUpdate();
}

void ZTSpreadsheetDataGrid::scheduleUpdate()
{
    detach(doUpdate(), "spreadsheet preview");
}

QCoro::Task<> ZTSpreadsheetDataGrid::doUpdate()
{
    // Made before the first co_await, since the widget can be destroyed while the coroutine is
    // suspended. After each wait self is tested before a member is touched.
    const QPointer<ZTSpreadsheetDataGrid> self(this);
    const std::optional<bool> turnEnded = co_await m_turn.ask(afterThisTurn());
    if (!self || !turnEnded)
        co_return; // a newer file id, or the preview went
    // Done before the checks below: a query still running for an earlier file must not put its
    // rows over the empty text.
    m_query.drop();
    if (!m_fileId) {
        logger().log(Level::INFO, QStringLiteral("no file to preview"));
        finish(Display::empty);
        co_return;
    }
    // Read after the wait, so that it is the newest id, and copied, since m_fileId can change
    // during the query.
    const qint64 fileId = *m_fileId;
    const std::optional<qint64> customerId = m_userInfo ? m_userInfo->customerId() : std::nullopt;
    const std::optional<qint64> userId = m_userInfo ? m_userInfo->userId() : std::nullopt;
    if (!m_samples || !m_files || !customerId || !userId) {
        logger().log(Level::WARNING,
                     QStringLiteral("no sample service, signed-in user or file store for the "
                                    "preview of file %1")
                         .arg(fileId));
        finish(Display::empty);
        co_return;
    }
    if (m_files->findById(fileId) == nullptr) {
        logger().log(
            Level::WARNING,
            QStringLiteral("file %1 is not in the file store: nothing to preview").arg(fileId));
        finish(Display::empty);
        co_return;
    }

    // The spinner goes up before the wait, and loadFinished is left for the end of the load.
    setDisplay(Display::loading);
    // The result has two optional layers. The outer one is empty when the query was dropped or
    // threw; the inner one is empty when a step of sampleRows() failed, which show() turns into
    // the failed text.
    const auto rows = co_await m_query.ask(
        sampleRows(*m_samples, *customerId, *userId, fileId, m_rows, m_options.timeout));
    if (!self || !rows)
        co_return; // overtaken, failed (reported) or the preview went
    show(*rows);
}

// Failed: nullopt; no copy or no cell: an empty list.
void ZTSpreadsheetDataGrid::show(const std::optional<QList<QList<QString>>> &rows)
{
    if (!rows) {
        finish(Display::failed);
        return;
    }
    // Looks for a cell, not for content: two rows without cells count as empty, while one row
    // holding a single empty string is shown as a grid.
    const bool anyCell = std::any_of(rows->cbegin(), rows->cend(),
                                     [](const QList<QString> &row) { return !row.isEmpty(); });
    if (!anyCell) {
        finish(Display::empty);
        return;
    }
    // The model pads shorter rows, the header too.
    m_grid->setRows(gridRowsOf(*rows));
    finish(Display::grid);
}

void ZTSpreadsheetDataGrid::setDisplay(Display display)
{
    // Has to come before the text is set, because shownText() reads m_display.
    m_display = display;
    m_text->setText(shownText());
    switch (display) {
    case Display::empty:
    case Display::failed:
        m_stack->setCurrentWidget(m_text);
        break;
    case Display::loading:
        m_stack->setCurrentWidget(m_busy);
        break;
    case Display::grid:
        m_stack->setCurrentWidget(m_grid);
        break;
    }
}

void ZTSpreadsheetDataGrid::finish(Display display)
{
    // The display changes first, so a listener to the signal already finds the final state.
    setDisplay(display);
    Q_EMIT loadFinished();
}

} // namespace zt
