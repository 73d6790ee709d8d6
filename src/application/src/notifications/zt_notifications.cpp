/*
 * Turns alert and notification events from the bus into toasts over the window, and colours an
 * indicator icon by the latest severity. attach() subscribes; showAlert() and showNotification()
 * call beginToast(), which replaces the toast on screen, then add the content and call enter()
 * last, since size and position follow from the content. When the timer fires, the toast fades and
 * deletes itself. m_severities keeps a first entry that is not removed, and updateIndicator()
 * reads its last one. Clicks on a link or the copy button return to openLink() and copyMessage(),
 * which may raise another toast.
 */
#include "application/notifications/zt_notifications.h"

#include "application/l10n/application_text.h"
#include "application/routes/zt_toast_overlay.h"
#include "core/events/app_events.h"
#include "core/models/zt_user_info_model.h"
#include "pkg_colors/extensions/contrast.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleHints>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <exception>
#include <iterator>
#include <variant>

namespace zt {

namespace {

// Opacity asked for the message line of link and copy toasts and for the copy icon; toastInk() may
// return a stronger colour.
constexpr double kToastDimmedText = 0.7;
using ColorExtension::kLargeContrast;
using ColorExtension::kTextContrast;

// The toast's text colour at an opacity: black or white, whichever reads on the toast's colour,
// and a dimmed line no paler than still reads there (min: 4.5 for text, 3 for icons).
QColor toastInk(NotificationSeverity severity, double opacity, double min)
{
    // The colour for none is translucent, so it is flattened on white before contrast is measured:
    // black at alpha 222 of 255 becomes the grey 33, 33, 33.
    const QColor box =
        ColorExtension::composedOver(ZTNotifications::toastColor(severity), QColor(Qt::white));
    QColor ink = ColorExtension::readableBlackOrWhite(box);
    ink.setAlphaF(float(opacity));
    return ColorExtension::readableOn(ink, box, min);
}

// A plain label in the toast's ink: texts of events are never markup.
QLabel *toastLabel(const QString &text, const QColor &ink, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // QLabel's default format guesses, and would render a message that looks like HTML as rich
    // text.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    QFont font = label->font();
    font.setPointSizeF(ZTToast::kFontSize);
    font.setWeight(QFont::Normal);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ink);
    label->setPalette(palette);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// A link piece of a link line: underlined, with the hand cursor, calling back on a click.
class ZTToastLinkLabel final : public QLabel
{
public:
    ZTToastLinkLabel(QString url, std::function<void(QString)> onClick, QWidget *parent)
        : QLabel(parent)
        , m_url(std::move(url))
        , m_onClick(std::move(onClick))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The release must be the left button's and inside the label, so dragging off the link
        // before letting go cancels the click.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            m_onClick)
            m_onClick(m_url);
        // The callback may already have replaced the toast that owns this label. The label still
        // exists here because dismiss() deletes the toast later, not at once.
        QLabel::mouseReleaseEvent(event);
    }

private:
    QString m_url;
    std::function<void(QString)> m_onClick;
};

} // namespace

// --- ZTToast ---

ZTToast::ZTToast(Kind kind, NotificationSeverity severity, QWidget *host)
    : QWidget(host)
    , m_kind(kind)
    , m_severity(severity)
    , m_host(host)
    , m_opacity(new QGraphicsOpacityEffect(this))
{
    // A plain toast has nothing to click, so it lets the mouse through to what lies under it.
    setAttribute(Qt::WA_TransparentForMouseEvents, kind == Kind::plain);
    setGraphicsEffect(m_opacity);
    m_opacity->setOpacity(0.2);
    QLayout *layout = nullptr;
    // A copy toast puts its button beside the text; the other kinds stack their lines.
    if (kind == Kind::copy) {
        auto *row = new QHBoxLayout(this);
        row->setSpacing(kCopySpacing);
        layout = row;
    } else {
        auto *column = new QVBoxLayout(this);
        column->setSpacing(0);
        layout = column;
    }
    layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    // Resizes of the host arrive in eventFilter(), which places the toast again.
    host->installEventFilter(this);
    hide();
}

// Gives the first text added with addText(), or an empty string when there is none; link lines do
// not count.
QString ZTToast::text() const
{
    return m_texts.isEmpty() ? QString() : m_texts.first()->text();
}

// The label is kept in m_texts so that place() can cap its width and naturalWidth() can measure
// it.
QLabel *ZTToast::addText(const QString &text, double opacity)
{
    QLabel *label = toastLabel(text, toastInk(m_severity, opacity, kTextContrast), this);
    // Long texts wrap inside the window's margins (place() sets the width they may take).
    label->setWordWrap(true);
    layout()->addWidget(label);
    m_texts.append(label);
    return label;
}

// Lays the pieces side by side in one row. Only a piece whose URL names a local file becomes
// clickable, and each such label holds its own copy of onClick. The pieces go into m_linePieces
// and not m_texts, so place() does not cap their width and they do not wrap.
void ZTToast::addLinkLine(const QList<ZTLinkElement> &pieces, std::function<void(QString)> onClick)
{
    auto *line = new QWidget(this);
    auto *row = tightRow(line);
    for (const ZTLinkElement &piece : pieces) {
        QLabel *label = nullptr;
        if (const auto *link = std::get_if<ZTFileElement>(&piece);
            link && ZTFileLinkifier::localPath(link->url)) {
            label = new ZTToastLinkLabel(link->url, onClick, line);
            label->setTextFormat(Qt::PlainText);
            label->setText(link->text);
            m_links.append(label);
        } else {
            // Texts, and links that open nothing ("www."), are only shown.
            const QString text = link ? link->text : std::get<ZTLinkTextElement>(piece).text;
            label = toastLabel(text, toastInk(m_severity, 1.0, kTextContrast), line);
        }
        // Link labels did not pass through toastLabel(), so font and ink are set here for both
        // sorts. A link is already in m_links at this point, which is what decides the underline.
        QFont font = label->font();
        font.setPointSizeF(kFontSize);
        font.setUnderline(m_links.contains(label));
        label->setFont(font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, toastInk(m_severity, 1.0, kTextContrast));
        label->setPalette(palette);
        row->addWidget(label);
        m_linePieces.append(label);
    }
    // Takes up the spare width, so the pieces stay together at the start of the line.
    row->addStretch();
    layout()->addWidget(line);
}

// Appends to the toast's layout, so in a copy toast the button follows the text only if addText()
// was called first.
void ZTToast::addCopyButton(std::function<void()> onClick)
{
    m_copyButton =
        new ZTIconButton({.onPressed = std::move(onClick),
                          .icon = ZTFileIcons::copy,
                          .color = toastInk(m_severity, kToastDimmedText, kLargeContrast),
                          .iconSize = kCopyIconSize},
                         this);
    layout()->addWidget(m_copyButton);
}

int ZTToast::naturalWidth() const
{
    // A wrapping label's own hint breaks even a short text onto two lines; the toast is as wide
    // as its longest line unbroken, and only a text wider than the window wraps.
    int width = sizeHint().width();
    for (const QLabel *label : std::as_const(m_texts)) {
        int natural = 0;
        // Line breaks in the text are kept when it is shown, so each line is measured alone and
        // the longest counts.
        for (const QString &line : label->text().split(u'\n'))
            natural = std::max(natural, label->fontMetrics().horizontalAdvance(line) + 1);
        // How much the label's hint falls short of the unbroken line. With a line of 200 pixels,
        // natural is 201; a hint of 120 leaves a deficit of 81. A copy toast adds the 81 to its
        // whole hint, which already includes the button and spacing, while a column needs just 201
        // plus the padding on both sides.
        const int deficit = natural - label->sizeHint().width();
        if (deficit > 0)
            width = std::max(width, m_kind == Kind::copy ? sizeHint().width() + deficit
                                                         : natural + 2 * kPadding);
    }
    return width;
}

// The place the toast has once fully entered, in the host's coordinates: centred across, and
// either centred down or at the fixed top offset.
QRect ZTToast::restingGeometry() const
{
    // The inner max keeps the upper bound at 1 or more. In a host narrower than its two margins
    // the bound would fall below the lower one, which std::clamp does not allow.
    const int width = std::clamp(naturalWidth(), 1, std::max(1, m_host->width() - 2 * kMargin));
    const int height = hasHeightForWidth() ? heightForWidth(width) : sizeHint().height();
    // Wrapped text needs more height at a smaller width, so the height is asked for the clamped
    // width and does not go below the hint.
    const QSize size(width, std::max(height, sizeHint().height()));
    const int x = (m_host->width() - size.width()) / 2;
    const int y = place() == Place::centre ? (m_host->height() - size.height()) / 2 : kTopOffset;
    return {QPoint(x, y), size};
}

void ZTToast::place()
{
    // The caps must be set before restingGeometry() runs, as the labels' hints and wrapped heights
    // depend on them.
    const int textWidth = std::max(1, m_host->width() - 2 * (kMargin + kPadding));
    for (QLabel *label : std::as_const(m_texts))
        label->setMaximumWidth(textWidth);
    const QRect resting = restingGeometry();
    // The toast starts kRise below its resting place and moves up with the value: at 0.25 it is
    // still three quarters of kRise too low.
    setGeometry(resting.translated(0, qRound(kRise * (1.0 - m_value))));
}

// Drives opacity and position together from one value between 0 and 1. Opacity starts at 0.2 and
// is full from 0.8 on, so at 0.5 it is 0.7 with half the rise still to go.
void ZTToast::setAnimationValue(double value)
{
    m_value = std::clamp(value, 0.0, 1.0);
    m_opacity->setOpacity(std::min(0.2 + m_value, 1.0));
    place();
}

// Runs the value from one end to the other and, with deleteAfter, deletes the toast at the end.
void ZTToast::animate(double from, double to, std::chrono::milliseconds duration, bool deleteAfter)
{
    // Two running animations would both set the value, so the earlier one stops first. A stopped
    // animation does not emit finished, so it cannot trigger a deletion that was tied to its end.
    if (m_animation)
        m_animation->stop();
    // With no duration the end state is set at once and no animation exists whose end could delete
    // the toast, so that is done here.
    if (duration.count() <= 0) {
        setAnimationValue(to);
        if (deleteAfter)
            deleteLater();
        return;
    }
    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(int(duration.count()));
    animation->setEasingCurve(QEasingCurve::InQuad);
    connect(animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setAnimationValue(value.toDouble()); });
    if (deleteAfter)
        connect(animation, &QVariantAnimation::finished, this, &QObject::deleteLater);
    m_animation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Call it after the content is added. The start value is set before show(), so the toast first
// appears in its starting place, and raise() puts it above its siblings, such as an earlier toast
// still fading.
void ZTToast::enter(std::chrono::milliseconds duration)
{
    setAnimationValue(0.0);
    show();
    raise();
    animate(0.0, 1.0, duration, false);
}

// Fades the toast out and deletes it. A second call, or one after dismiss(), does nothing.
void ZTToast::leave(std::chrono::milliseconds duration)
{
    if (m_leaving)
        return;
    m_leaving = true;
    // From here on a click goes through, so a fading toast's link or button can no longer act.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    // Starts from the current value, so a toast that leaves while still entering does not jump to
    // full opacity first.
    animate(m_value, 0.0, duration, true);
}

// Takes the toast away without a fade; marking it as leaving makes a later leave() return at once.
void ZTToast::dismiss()
{
    m_leaving = true;
    if (m_animation)
        m_animation->stop();
    hide();
    // Later: the click that replaced it may still be running in it.
    deleteLater();
}

void ZTToast::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    painter.fillPath(box, ZTNotifications::toastColor(m_severity));
}

// The base class's answer is returned, so the host still handles its own resize.
bool ZTToast::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

// --- ZTNotifications ---

QWidget *ZTNotifications::create(const ZTComponentContext &context, const std::optional<QString> &,
                                 const std::optional<JsonMap> &, QWidget *parent)
{
    // The two unnamed arguments are not used, and the options keep their defaults.
    return new ZTNotifications(context, {}, parent);
}

// Members are initialised in the order the class declares them, so m_options has to be declared
// before m_fileOpen, which reads from it.
ZTNotifications::ZTNotifications(const ZTComponentContext &context, Options options,
                                 QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_options(std::move(options))
    , m_fileOpen(m_options.fileOpen)
    , m_toastTimer(this)
    , m_pressTimer(this)
    , m_demo(this)
{
    m_toastTimer.setSingleShot(true);
    connect(&m_toastTimer, &QTimer::timeout, this, &ZTNotifications::ON_ToastTimeout);
    // The toast and press timers fire once per start; m_demo is left repeating, one step per
    // interval, until ON_DemoStep() stops it.
    m_pressTimer.setSingleShot(true);
    connect(&m_pressTimer, &QTimer::timeout, this, &ZTNotifications::startDemo);
    connect(&m_demo, &QTimer::timeout, this, &ZTNotifications::ON_DemoStep);

    m_indicator = new ZTIcon(ZTAppIcons::info, std::nullopt, kIndicatorSize);
    m_indicator->installEventFilter(this);
    m_tooltip = new ZTTooltip([] { return ApplicationText::current().message(2); }, m_indicator);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_tooltip);
    updateIndicator();
    attach();
}

ZTNotifications::~ZTNotifications()
{
    // The toast lives on the overlay, which outlives the footer.
    if (m_toast)
        m_toast->dismiss();
}

// The base class handles the event first. The indicator then takes its colour again, since with
// severity none that colour comes from the theme.
bool ZTNotifications::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        updateIndicator();
    return handled;
}

// Follows the context's bus and user-info model.
void ZTNotifications::attach()
{
    // The bus is compared with the one already in use, so calling attach() again with the same
    // context does not subscribe twice.
    if (ZTEventBus *bus = m_context.bus; bus != m_bus) {
        m_bus = bus;
        m_alerts = {};
        m_notifications = {};
        if (bus != nullptr) {
            // An exception while building a toast is logged here and does not pass into the bus
            // that delivers the event.
            m_alerts = bus->listen<AlertEvent>(this, [this](const AlertEvent &event) {
                try {
                    showAlert(event);
                } catch (const std::exception &error) {
                    warning(logger(),
                            QStringLiteral("alert not shown: ") + QString::fromUtf8(error.what()));
                }
            });
            m_notifications = bus->listen<PopupNotificationEvent>(
                this, [this](const PopupNotificationEvent &event) {
                    try {
                        showNotification(event);
                    } catch (const std::exception &error) {
                        warning(logger(), QStringLiteral("notification not shown: ") +
                                              QString::fromUtf8(error.what()));
                    }
                });
        }
    }
    if (ZTUserInfoModel *model = m_context.userInfo; model != m_userInfo) {
        // Without this, changes of the previous model would go on updating the indicator.
        if (m_userInfo)
            disconnect(m_userInfo, nullptr, this, nullptr);
        m_userInfo = model;
        if (model != nullptr)
            connect(model, &ZTChangeNotifier::changed, this, &ZTNotifications::updateIndicator);
    }
    updateIndicator();
}

// Shows the last severity in the list, and shows the indicator only while a user is signed in.
// last() needs a list that is not empty, which is why the removals elsewhere leave the first entry
// alone.
void ZTNotifications::updateIndicator()
{
    const NotificationSeverity last = m_severities.last();
    m_indicator->setIcon(indicatorIcon(last));
    m_indicator->setColor(indicatorColor(last, ThemeQt::current().colorScheme.onSurface));
    m_tooltip->setVisible(m_userInfo && m_userInfo->isSignedIn());
}

// Tidies the punctuation left where a message meets the text joined to it: "Saved:" followed by a
// comma gives "Saved:,", which becomes "Saved:". Each pair of dots becomes one, so three dots end
// up as two.
QString ZTNotifications::cleanToastText(QString text)
{
    return text.replace(QStringLiteral(":."), QStringLiteral(":"))
        .replace(QStringLiteral(":,"), QStringLiteral(":"))
        .replace(QStringLiteral(".."), QStringLiteral("."));
}

QString ZTNotifications::plainNotificationText(const QString &title, const QString &link)
{
    // A file URL shows its local path, as the file-link toast does.
    QString shownLink = ZTFileLinkifier::localPath(link).value_or(link);
    if (const qsizetype at = shownLink.indexOf(QStringLiteral("file:/")); at >= 0)
        shownLink.remove(at, 6);
    return cleanToastText(title + QStringLiteral(",\n\n") + shownLink);
}

// The toast's box, the ink chosen to read on it and the indicator all start from this colour, so a
// change here affects all three.
QColor ZTNotifications::toastColor(NotificationSeverity severity)
{
    switch (severity) {
    case NotificationSeverity::info:
        return QColor::fromRgba(0xFF2196F3);
    case NotificationSeverity::warning:
        return QColor::fromRgba(0xFFFFC107);
    case NotificationSeverity::error:
        return QColor::fromRgba(0xFFDC3545);
    case NotificationSeverity::fatal:
        return QColor::fromRgba(0xFFFF0000);
    case NotificationSeverity::ok:
        return QColor::fromRgba(0xFF198754);
    case NotificationSeverity::none:
        break;
    }
    return QColor::fromRgba(0xDE000000); // black at 87 %
}

// Error and fatal share an icon, as do info and none; only the colour tells them apart.
ZTIcons ZTNotifications::indicatorIcon(NotificationSeverity severity)
{
    switch (severity) {
    case NotificationSeverity::warning:
        return ZTControlIcons::warning;
    case NotificationSeverity::error:
    case NotificationSeverity::fatal:
        return ZTControlIcons::error;
    case NotificationSeverity::ok:
        return ZTControlIcons::ok;
    case NotificationSeverity::info:
    case NotificationSeverity::none:
        break;
    }
    return ZTAppIcons::info;
}

// The toast colour for none is a near-black that could vanish on a dark surface, so the theme's
// own colour is used instead.
QColor ZTNotifications::indicatorColor(NotificationSeverity severity, const QColor &onSurface)
{
    return severity == NotificationSeverity::none ? onSurface : toastColor(severity);
}

// Toasts that take the mouse sit on the overlay above its mouse-transparent layer; the others
// on the layer. Without an overlay above (a footer outside the window) the window itself hosts.
QWidget *ZTNotifications::toastHost(bool takesMouse) const
{
    auto findOverlay = [](const QWidget *from) -> ZTToastOverlay * {
        // The search starts at the parent, so the given widget itself is not considered, and a
        // null start finds nothing.
        for (QWidget *w = from ? from->parentWidget() : nullptr; w; w = w->parentWidget()) {
            if (auto *overlay = qobject_cast<ZTToastOverlay *>(w))
                return overlay;
        }
        return nullptr;
    };
    ZTToastOverlay *overlay = findOverlay(this);
    // The footer may sit outside the overlay's widget tree; the navigator's current context is
    // then tried as a second starting point.
    if (overlay == nullptr)
        overlay = findOverlay(navigatorKey().currentContext());
    if (overlay != nullptr)
        return takesMouse ? static_cast<QWidget *>(overlay) : overlay->layer();
    return const_cast<ZTNotifications *>(this)->window();
}

// Takes the toast on screen away (its severity with it), adds the new one's severity and
// starts its time.
ZTToast *ZTNotifications::beginToast(ZTToast::Kind kind, NotificationSeverity severity)
{
    if (m_toast) {
        // The search starts at index 1, so the first entry stays even when it equals the toast's
        // severity. If a warning toast is replaced by an ok one, the list goes from first, warning
        // to first, ok.
        const qsizetype at = m_severities.indexOf(m_toast->severity(), 1);
        if (at > 0)
            m_severities.removeAt(at);
        // Replaced at once: one toast at a time.
        m_toast->dismiss();
    }
    m_severities.append(severity);
    updateIndicator();
    auto *toast = new ZTToast(kind, severity, toastHost(kind != ZTToast::Kind::plain));
    m_toast = toast;
    // Starting a running timer begins it anew, so the new toast gets its full time whatever the
    // previous one had left.
    m_toastTimer.start(m_options.toastDuration);
    return toast;
}

// Ends the toast's time: its severity leaves the list, and the indicator falls back to the entry
// before it.
void ZTNotifications::ON_ToastTimeout()
{
    if (!m_toast)
        return;
    const qsizetype at = m_severities.indexOf(m_toast->severity(), 1);
    if (at > 0)
        m_severities.removeAt(at);
    m_toast->leave(m_options.animation);
    // The fading toast deletes itself. Letting go of it now means a new toast neither cuts the
    // fade short nor removes the severity a second time.
    m_toast = nullptr;
    updateIndicator();
}

// Shows a client's own file as a clickable link under the message, and everything else as one
// plain text.
void ZTNotifications::showNotification(const PopupNotificationEvent &event)
{
    trace(logger(), QStringLiteral("notification: ") + toString(event.severity));
    // Only a file this client wrote itself is offered for opening; any other link is text.
    const bool fileLink = event.clientFileLink && event.link.startsWith(QStringLiteral("file://"));
    if (!fileLink) {
        ZTToast *toast = beginToast(ZTToast::Kind::plain, event.severity);
        toast->addText(plainNotificationText(event.message, event.link), 1.0);
        toast->enter(m_options.animation);
        return;
    }
    ZTToast *toast = beginToast(ZTToast::Kind::fileLink, event.severity);
    // The joining comma and line breaks stay with the message, which leaves a gap above the link
    // line added next.
    toast->addText(cleanToastText(event.message + QStringLiteral(",\n\n")), kToastDimmedText);
    QString link = event.link;
    link.replace(QLatin1Char(' '), QStringLiteral("%20"));
    toast->addLinkLine(ZTFileLinkifier::parse(link), [this](QString url) { openLink(url); });
    toast->enter(m_options.animation);
}

// The link is not shown; whether it is empty decides between a plain toast and one with a copy
// button.
void ZTNotifications::showAlert(const AlertEvent &event)
{
    trace(logger(), QStringLiteral("alert: ") + toString(event.severity));
    if (event.link.isEmpty()) {
        ZTToast *toast = beginToast(ZTToast::Kind::plain, event.severity);
        toast->addText(event.message, 1.0);
        toast->enter(m_options.animation);
        return;
    }
    ZTToast *toast = beginToast(ZTToast::Kind::copy, event.severity);
    toast->addText(event.message, kToastDimmedText);
    // The button may be clicked long after the event is gone, so the lambda keeps its own copy of
    // the text.
    const QString message = event.message;
    toast->addCopyButton([this, message] { copyMessage(message); });
    toast->enter(m_options.animation);
}

// Opens the file behind a clicked link. A refusal is reported as a new error event on the bus, so
// without a bus it goes unreported.
void ZTNotifications::openLink(const QString &url)
{
    const std::optional<QString> path = ZTFileLinkifier::localPath(url);
    if (!path)
        return; // not a local file: nothing to open
    if (m_fileOpen.open(*path) == ZTFileOpenRefusal::none)
        return;
    // Sent with clientFileLink false, so the report shows as a plain toast with the path as text
    // and does not offer the same file again.
    if (m_bus)
        m_bus->fire(PopupNotificationEvent{
            .message = ApplicationText::current().notificationFileNotOpened(),
            .link = *path,
            .severity = NotificationSeverity::error,
            .clientFileLink = false});
}

void ZTNotifications::copyMessage(const QString &message)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(message);
    // With an empty link the confirmation becomes a plain toast, without a copy button of its own.
    const AlertEvent copied{.message = ApplicationText::current().copied(),
                            .link = {},
                            .severity = NotificationSeverity::ok};
    // Through the bus the confirmation takes the same path as other alerts; without one it is
    // shown directly.
    if (m_bus)
        m_bus->fire(copied);
    else
        showAlert(copied);
}

void ZTNotifications::startDemo()
{
    // Starting again during a run goes back to the first step, which follows after one interval.
    m_demoStep = 0;
    m_demo.start(m_options.demoInterval);
}

// Fires one sample event per tick through the bus, so the demonstration runs the same path as real
// events.
void ZTNotifications::ON_DemoStep()
{
    using S = NotificationSeverity;
    const QString detail = QStringLiteral("detail");
    // "detail" is no file link: the notifications show as plain toasts.
    const std::variant<AlertEvent, PopupNotificationEvent> steps[] = {
        AlertEvent{QStringLiteral("TEST: alert!"), {}, S::ok},
        PopupNotificationEvent{QStringLiteral("TEST: warning"), detail, S::warning, false},
        PopupNotificationEvent{QStringLiteral("TEST: info"), detail, S::info, false},
        PopupNotificationEvent{QStringLiteral("TEST: error"), detail, S::error, false},
        PopupNotificationEvent{QStringLiteral("TEST: fatal"), detail, S::fatal, false},
        AlertEvent{QStringLiteral("TEST: ok!"), {}, S::ok},
    };
    const qsizetype count = qsizetype(std::size(steps));
    // Stops when there is no bus to fire on, or when no step is left.
    if (!m_bus || m_demoStep >= count) {
        m_demo.stop();
        return;
    }
    // The step is counted up before the event is fired. After the sixth event the count is 6, and
    // the timer stops without waiting for an empty tick.
    std::visit([this](const auto &event) { m_bus->fire(event); }, steps[m_demoStep++]);
    if (m_demoStep >= count)
        m_demo.stop();
}

bool ZTNotifications::eventFilter(QObject *watched, QEvent *event)
{
    // A long press on the indicator starts the demonstration.
    if (watched == m_indicator) {
        // The press timer runs for the platform's press-and-hold time, and letting go or leaving
        // the icon before then cancels it.
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            m_pressTimer.start(QGuiApplication::styleHints()->mousePressAndHoldInterval());
        else if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::Leave)
            m_pressTimer.stop();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zt
