/*
 * Shows the records of a log buffer in a dialog with buttons to copy, clear and close. The
 * constructor first adds the records already in the buffer to m_store, which feeds the viewer,
 * then follows the buffer's signals for new records and for clearing. The buffer leads and the
 * store follows: clearing acts on the buffer, and copying reads from it.
 */
#include "widgets/footer/zt_program_log_dialog.h"

#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "pkg_widgets/log/zt_log_viewer.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "widgets/l10n/widgets_text.h"

#include <QClipboard>
#include <QGuiApplication>

namespace zt {

namespace {

constexpr QRgb kCloseGreen = 0xFF198754;
constexpr QRgb kRed = 0xFFDC3545;

} // namespace

QWidget *ZTProgramLogDialog::create(const ZTComponentContext &, const std::optional<QString> &,
                                    const std::optional<JsonMap> &, QWidget *parent)
{
    return new ZTProgramLogDialog({}, parent);
}

// Without a buffer in the parameters the program's own is used. Should that be missing too, the
// dialog still opens, with an empty viewer.
ZTProgramLogDialog::ZTProgramLogDialog(Params params, QWidget *parent)
    : ZTDialog(ZTDialog::Params{.width = kWidth, .height = kHeight}, parent)
    , m_buffer(params.buffer ? params.buffer : LogRingBuffer::program())
{
    // The viewer keeps as many lines as the buffer can hold, so both drop old records at the same
    // size.
    const double limit =
        static_cast<double>(m_buffer ? m_buffer->capacity() : LogRingBuffer::kDefaultCapacity);
    m_viewer =
        new ZTLogViewer(m_store, {.padding = {0, 0, 0, 0}, .limit = limit, .showTime = true}, this);
    auto *header = new ZTDialogHeader([] { return WidgetsText::current().programLogTitle(); });
    auto *body = new ZTDialogBody({.children = {m_viewer}});
    // The lines take the body's height, not the closing stretch.
    body->column()->setStretch(body->column()->count() - 1, 0);
    body->column()->setStretchFactor(m_viewer, 1);

    const QColor onFooter = ZTDialogLook::of(ThemeQt::current()).onFooter;
    auto button = [&](ZTIcons icon, QRgb color, WidgetsText::Member label,
                      std::function<void()> action) {
        return new ZTIconButton({.onPressed = std::move(action),
                                 .icon = icon,
                                 .label = currentText(label),
                                 .color = QColor::fromRgba(color),
                                 .labelColor = onFooter});
    };
    // On the footer's colour, as its label is: a blue icon would vanish on a blue footer.
    m_copy =
        button(ZTFileIcons::copy, onFooter.rgba(), &WidgetsText::buttonCopy, [this] { ON_Copy(); });
    m_clear =
        button(ZTControlIcons::clear, kRed, &WidgetsText::buttonClear, [this] { ON_Clear(); });
    m_close = button(ZTControlIcons::check, kCloseGreen, &WidgetsText::buttonClose,
                     [this] { ON_Close(); });
    auto *footer = new ZTDialogFooter(
        {.children = {m_copy, m_clear, ZTDialogFooter::flexibleSpace(), m_close}});
    setParts(header, body, footer);

    if (!m_buffer)
        return;
    // The existing records go in before the signal is connected, so they stand ahead of anything
    // logged later.
    for (const LogRecord &record : m_buffer->records())
        add(record);
    connect(m_buffer.data(), &LogRingBuffer::appended, this,
            [this](const LogRecord &record) { add(record); });
    connect(m_buffer.data(), &LogRingBuffer::cleared, this,
            [this] { m_store.actions().clear.call(nullptr); });
}

// Tests from the highest threshold down, and the first one reached decides. A level at or above
// WARNING but below SEVERE gives a warning, and whatever lies below CONFIG ends as ok.
ErrorSeverity ZTProgramLogDialog::severityOf(Level level)
{
    const int value = static_cast<int>(level);
    if (value >= static_cast<int>(Level::SEVERE))
        return ErrorSeverity::error;
    if (value >= static_cast<int>(Level::WARNING))
        return ErrorSeverity::warning;
    if (value >= static_cast<int>(Level::CONFIG))
        return ErrorSeverity::info;
    return ErrorSeverity::ok;
}

// Puts the logger's name before the message: logger "chat" with message "left" gives "chat: left".
// With an empty name the message stands alone, without a leading colon.
ZTLogInfo ZTProgramLogDialog::lineOf(const LogRecord &record)
{
    const QString text = record.loggerName.isEmpty()
                             ? record.message
                             : record.loggerName + QStringLiteral(": ") + record.message;
    return ZTLogInfo(text,
                     {.severity = severityOf(record.level),
                      .time = record.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))});
}

void ZTProgramLogDialog::add(const LogRecord &record)
{
    m_store.actions().add.call(lineOf(record));
}

// One line per record in the buffer's order, each closed by a newline. Using lineOf() here as well
// as in add() keeps the copied text in step with the lines shown. Without a buffer the result is
// empty.
QString ZTProgramLogDialog::plainText() const
{
    // From the buffer itself: the store may still wait for lines announced this turn.
    QString text;
    if (m_buffer) {
        for (const LogRecord &record : m_buffer->records())
            text += lineOf(record).toString() + u'\n';
    }
    return text;
}

void ZTProgramLogDialog::ON_Copy()
{
    QGuiApplication::clipboard()->setText(plainText());
}

void ZTProgramLogDialog::ON_Clear()
{
    // The store is not touched here; clearing it directly would leave the records in the buffer,
    // and the next copy would bring them back.
    if (m_buffer)
        m_buffer->clear(); // the dialog's lines follow through `cleared`
}

void ZTProgramLogDialog::ON_Close()
{
    m_answer.closeAfter(QString(), std::chrono::milliseconds(0));
}

} // namespace zt
