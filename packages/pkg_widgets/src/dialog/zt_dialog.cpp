#include "pkg_widgets/dialog/zt_dialog.h"

#include "pkg_widgets/animations/zt_circular_progress_indicator.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/common/zt_small_controls.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/theme/theme_qt.h"

#include "pkg_colors/extensions/color_extension.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace zt {

namespace {

constexpr int kBarHeight = 72;
constexpr int kPadding = 20;
constexpr double kRadius = 10;
constexpr double kDimmedOpacity = 0.8;

// The box's column: asked its height for a width, it answers for the width its box can have.
// The box stands aligned in the frame, and an aligned widget is asked its height for the whole
// width of the cell, which a box of fixed width never gets: its wrapped texts would be measured
// on fewer lines than they are drawn on, and cut.
class BoxColumn final : public QVBoxLayout
{
public:
    explicit BoxColumn(QWidget *box)
        : QVBoxLayout(box)
    {
        setContentsMargins(0, 0, 0, 0);
        setSpacing(0);
    }
    int heightForWidth(int width) const override
    {
        const QWidget *box = parentWidget();
        return QVBoxLayout::heightForWidth(
            box ? std::clamp(width, box->minimumWidth(),
                             std::max(box->minimumWidth(), box->maximumWidth()))
                : width);
    }
};

QWidget *defaultSpinner()
{
    return new ZTCircularProgressIndicator(
        {.color = QColor(0xFF4CAF50), .size = 24, .strokeWidth = 4});
}

// A row of widgets in one focus group: keyboard traversal follows the order they were given.
ZTFocusGroup *focusRow(QHBoxLayout *&row, int spacing)
{
    auto *inner = new QWidget;
    row = tightRow(inner, spacing);
    return new ZTFocusGroup(inner);
}

QVBoxLayout *paddedColumn(QWidget *host)
{
    auto *column = new QVBoxLayout(host);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(0);
    return column;
}

} // namespace

// Swallows the input meant for the frame's content while it is busy. Installed on the
// application only while processing, so that no click or key (Enter, Space, a shortcut) reaches
// a button however it was aimed.
class ZTInputBlocker final : public QObject
{
public:
    explicit ZTInputBlocker(QWidget *frame)
        : QObject(frame)
        , m_frame(frame)
    {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!isInput(event->type()) || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        return widget == m_frame || m_frame->isAncestorOf(widget);
    }

private:
    static bool isInput(QEvent::Type type)
    {
        switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
        }
    }

    QWidget *m_frame;
};

ZTDecoration ZTDialogLook::decoration(const ZTBoxDecoration &box)
{
    ZTDecoration out;
    out.color = box.color.value_or(Qt::transparent);
    if (box.borderWidth > 0) {
        const ZTBorderSide side{box.borderColor.value_or(ZTBorderDecoration::defaultBorderColor()),
                                box.borderWidth};
        out.top = out.right = out.bottom = out.left = side;
    }
    if (box.borderRadius > 0) {
        const double r = box.borderRadius;
        out.radii = ZTCornerRadii{r, r, r, r};
    }
    return out;
}

ZTDialogLook ZTDialogLook::of(const ThemeData &theme)
{
    const ZTDialogThemeExtension *found = theme.extension<ZTDialogThemeExtension>();
    return lookOf(theme, found ? *found : ZTDialogThemeExtension{});
}

ZTDialogLook ZTDialogLook::of(const ThemeData &theme, const QWidget *within)
{
    for (const QWidget *w = within; w; w = w->parentWidget()) {
        if (w->property(kFlatDialogLook).toBool()) {
            ZTDialogLook look = lookOf(theme, flatExtension(theme));
            look.flat = true;
            return look;
        }
    }
    return of(theme);
}

ZTDialogThemeExtension ZTDialogLook::flatExtension(const ThemeData &theme)
{
    const ZTColorScheme &scheme = theme.colorScheme;
    const ZTDialogThemeExtension *found = theme.extension<ZTDialogThemeExtension>();
    ZTDialogThemeExtension ext;
    // The theme's title, bold and in the primary colour.
    ext.titleStyle = found && found->titleStyle ? *found->titleStyle : ZTTextStyle{};
    ext.titleStyle->color = scheme.primary;
    ext.titleStyle->fontWeight = 700;
    ext.headerColor = ext.bodyColor = ext.footerColor = scheme.surface;
    ext.onHeader = scheme.primary;
    ext.onBody = scheme.onSurface;
    ext.onFooter = scheme.onSurface;
    ext.decoration = ZTBoxDecoration{scheme.surface, std::nullopt, 0, 0};
    ext.headerDecoration = ZTBoxDecoration{scheme.surface, std::nullopt, 0, 0};
    return ext;
}

ZTDialogLook ZTDialogLook::lookOf(const ThemeData &theme, const ZTDialogThemeExtension &ext)
{
    const ZTColorScheme &scheme = theme.colorScheme;
    ZTDialogLook look;
    look.box = ext.decoration ? decoration(*ext.decoration)
                              : ZTBorderDecoration::shadowRound(
                                    theme.dialogBackgroundColor.value_or(scheme.surface), kRadius);
    look.header = ext.headerDecoration
                      ? decoration(*ext.headerDecoration)
                      : ZTBorderDecoration::topRound(ext.headerColor.value_or(scheme.secondary));
    look.headerIcon = ext.onHeader.value_or(scheme.onSecondary);
    look.headerText = ext.onHeader.value_or(scheme.onPrimary);
    look.titleStyle = ext.titleStyle;
    look.body = ext.bodyColor ? ext.bodyColor : theme.dialogBackgroundColor;
    look.footer = ext.footerColor.value_or(theme.primaryColor);
    look.onFooter = ColorExtension::mostContrastingBlackOrWhite(look.footer);
    return look;
}

// ---- header

ZTDialogHeader::ZTDialogHeader(ZTTextProvider title, QList<QWidget *> extras, QWidget *parent)
    : QWidget(parent)
    , m_title(std::move(title))
{
    setFixedHeight(kBarHeight);
    ZTFocusGroup *group = focusRow(m_row, 0);
    m_heading = makeHeading();
    m_row->addWidget(m_heading, 1, Qt::AlignLeft | Qt::AlignVCenter);
    for (QWidget *extra : extras)
        if (extra)
            m_row->addWidget(extra, 0, Qt::AlignVCenter);
    group->applyOrder();
    paddedColumn(this)->addWidget(group, 0, Qt::AlignVCenter);
    setProperty(ZTIconPainter::kInheritedIconColor, iconColor());
}

ZTHeading *ZTDialogHeader::makeHeading() const
{
    // The bar's text colour, unless the title style names one.
    const ZTDialogLook look = ZTDialogLook::of(ThemeQt::current(), this);
    ZTTextStyle style = look.titleStyle.value_or(ZTTextStyle{});
    if (!style.color)
        style.color = look.headerText;
    m_headingColor = *style.color;
    m_headingWeight = style.fontWeight;
    return new ZTHeading(m_title, style);
}

QColor ZTDialogHeader::iconColor()
{
    return ZTDialogLook::of(ThemeQt::current()).headerIcon;
}

void ZTDialogHeader::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::PaletteChange)
        restyle();
}

bool ZTDialogHeader::event(QEvent *event)
{
    // Placed in its tree only now: a subtree of the flat look counts.
    if (event->type() == QEvent::Polish)
        restyle();
    return QWidget::event(event);
}

void ZTDialogHeader::restyle()
{
    const ZTDialogLook look = ZTDialogLook::of(ThemeQt::current(), this);
    if (property(ZTIconPainter::kInheritedIconColor).value<QColor>() != look.headerIcon)
        setProperty(ZTIconPainter::kInheritedIconColor, look.headerIcon);
    // A stateless heading: made anew when the theme gives it another colour or weight.
    const ZTTextStyle style = look.titleStyle.value_or(ZTTextStyle{});
    if (style.color.value_or(look.headerText) == m_headingColor &&
        style.fontWeight == m_headingWeight)
        return;
    ZTHeading *old = m_heading;
    m_heading = makeHeading();
    delete m_row->replaceWidget(old, m_heading); // the layout hands back the old item
    // Shown now rather than by the layout's queued call, and the old one out of sight until it
    // is deleted, so no frame shows both or neither.
    m_heading->show();
    old->hide();
    old->deleteLater();
}

void ZTDialogHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    ZTDialogLook::of(ThemeQt::current(), this).header.paint(painter, rect());
}

// ---- body

ZTDialogBody::ZTDialogBody(Params params, QWidget *parent)
    : QWidget(parent)
    , m_flex(params.flex)
    , m_column(paddedColumn(this))
{
    if (params.padding)
        m_column->setContentsMargins(*params.padding);
    const bool centre = params.mainAxis == Alignment::center;
    if (centre)
        m_column->addStretch(1);
    for (QWidget *child : params.children)
        if (child)
            m_column->addWidget(child);
    m_column->addStretch(1);
    // Not capped at the size hint: a wrapped text is taller at the dialog's width than the hint
    // (made at the text's preferred width) says, and a cap squeezes the rows below it.
    setSizePolicy(QSizePolicy::Preferred,
                  m_flex > 0 ? QSizePolicy::Expanding : QSizePolicy::Preferred);
}

void ZTDialogBody::paintEvent(QPaintEvent *)
{
    const ZTDialogLook look = ZTDialogLook::of(ThemeQt::current(), this);
    if (!look.body)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), *look.body);
}

// ---- footer

ZTDialogFooter::ZTDialogFooter(Params params, QWidget *parent)
    : QWidget(parent)
    , m_radius(params.cornerRadius)
{
    setFixedHeight(kBarHeight);
    ZTFocusGroup *group = focusRow(m_row, params.spacing);
    auto flexible = [](const QWidget *child) {
        return child && child->sizePolicy().horizontalPolicy() == QSizePolicy::Expanding;
    };
    // Aligned to the end, unless a flexible space takes the room.
    if (std::none_of(params.children.begin(), params.children.end(), flexible))
        m_row->addStretch(1);
    for (QWidget *child : params.children)
        if (child)
            m_row->addWidget(child, flexible(child) ? 1 : 0, Qt::AlignVCenter);
    group->applyOrder();
    paddedColumn(this)->addWidget(group, 0, Qt::AlignVCenter);
    applyForeground();
}

void ZTDialogFooter::applyForeground()
{
    // Texts and icons without a colour of their own stay readable on the bar: black or white.
    const QColor on = ZTDialogLook::of(ThemeQt::current(), this).onFooter;
    if (property(kInheritedTextColor).value<QColor>() == on)
        return;
    setProperty(kInheritedTextColor, on);
    setProperty(ZTIconPainter::kInheritedIconColor, on);
    // The buttons may have taken the new theme before the bar did.
    for (ZTButtonBase *button : findChildren<ZTButtonBase *>())
        button->refreshLook();
    update();
}

void ZTDialogFooter::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::PaletteChange)
        applyForeground();
}

bool ZTDialogFooter::event(QEvent *event)
{
    // Placed in its tree only now: a subtree of the flat look counts.
    if (event->type() == QEvent::Polish)
        applyForeground();
    return QWidget::event(event);
}

QWidget *ZTDialogFooter::flexibleSpace()
{
    auto *space = new QWidget;
    space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    space->setFocusPolicy(Qt::NoFocus);
    return space;
}

void ZTDialogFooter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const ZTDialogLook look = ZTDialogLook::of(ThemeQt::current(), this);
    ZTBorderDecoration::bottomRound(look.footer, look.flat ? 0 : m_radius).paint(painter, rect());
}

// ---- frame

ZTDialog::ZTDialog(Params params, QWidget *parent)
    : QWidget(parent)
    , m_box(new QWidget(this))
    , m_content(new QWidget(m_box))
    , m_header(params.header)
    , m_body(params.body)
    , m_footer(params.footer)
    , m_progress(std::move(params.progress))
    , m_animate(params.animate)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(kShadowMargin, kShadowMargin, kShadowMargin, kShadowMargin);
    outer->addWidget(m_box, 0, Qt::AlignCenter);
    m_box->setFixedWidth(params.width);
    if (params.height)
        m_box->setFixedHeight(*params.height + kExtraHeight);

    auto *stack = new BoxColumn(m_box);
    stack->addWidget(m_content);

    m_column = tightColumn(m_content);
    m_height = params.height;
    setParts(m_header, m_body, m_footer);
    if (!params.height)
        m_box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);

    m_box->installEventFilter(this);
    m_blocker = new ZTInputBlocker(m_box);
    setAttribute(Qt::WA_TranslucentBackground);
    setProcessing(params.processing);
}

void ZTDialog::setParts(ZTDialogHeader *header, ZTDialogBody *body, ZTDialogFooter *footer)
{
    while (QLayoutItem *item = m_column->takeAt(0))
        delete item; // the parts themselves stay children of the content
    for (QWidget *old : {static_cast<QWidget *>(m_header), static_cast<QWidget *>(m_body),
                         static_cast<QWidget *>(m_footer)})
        if (old && old != header && old != body && old != footer)
            old->deleteLater();
    m_header = header;
    m_body = body;
    m_footer = footer;
    // A column sized to its content sits centred in a taller box; a flexible body fills it.
    const bool bodyFills = m_body && m_body->flex() > 0 && m_height;
    if (m_height && !bodyFills)
        m_column->addStretch(1);
    if (m_header)
        m_column->addWidget(m_header);
    if (m_body)
        m_column->addWidget(m_body, bodyFills ? m_body->flex() : 0);
    if (m_footer)
        m_column->addWidget(m_footer);
    if (m_height && !bodyFills)
        m_column->addStretch(1);
}

void ZTDialog::setBoxSize(QSize size)
{
    m_box->setFixedSize(size);
    m_box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_height = size.height() - kExtraHeight;
    setParts(m_header, m_body, m_footer);
}

ZTDialog::~ZTDialog()
{
    if (m_processing)
        qApp->removeEventFilter(m_blocker);
}

void ZTDialog::setProcessing(bool processing)
{
    if (processing == m_processing && (m_layer != nullptr) == processing)
        return;
    m_processing = processing;
    // The dimming exists only while it dims: an idle effect would still nest under the entry
    // animation's, and nested effects leave a scroll area's contents unpainted.
    if (processing) {
        auto *dim = new QGraphicsOpacityEffect(m_content);
        dim->setOpacity(kDimmedOpacity);
        m_content->setGraphicsEffect(dim);
    } else {
        m_content->setGraphicsEffect(nullptr);
    }
    if (processing) {
        m_layer = new QWidget(m_box);
        auto *centre = tightColumn(m_layer);
        QWidget *indicator = m_progress ? m_progress() : defaultSpinner();
        indicator->setParent(m_layer);
        centre->addWidget(indicator, 0, Qt::AlignCenter);
        m_layer->setGeometry(m_box->rect());
        m_layer->show();
        m_layer->raise();
        qApp->installEventFilter(m_blocker);
    } else {
        qApp->removeEventFilter(m_blocker);
        delete m_layer;
        m_layer = nullptr;
    }
    Q_EMIT processingChanged(processing);
}

bool ZTDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box && event->type() == QEvent::Resize && m_layer)
        m_layer->setGeometry(m_box->rect());
    return QWidget::eventFilter(watched, event);
}

void ZTDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    ZTDialogLook::of(ThemeQt::current(), this).box.paint(painter, m_box->geometry());
}

} // namespace zt
