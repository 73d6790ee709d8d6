#include "pkg_widgets/dialog/zt_dialog.h"

#include "dialog/zt_dialog_paint.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace zt {

namespace {

constexpr int kBarHeight = 72;
constexpr int kPadding = 20;
constexpr double kRadius = 10;
constexpr double kDimmedOpacity = 0.8;

QWidget *defaultSpinner()
{
    return ZTDialogPaint::defaultProgress();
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

ZTDialogLook ZTDialogLook::of(const ThemeData &theme)
{
    const ZTColorScheme &scheme = theme.colorScheme;
    const ZTDialogThemeExtension *ext = theme.extension<ZTDialogThemeExtension>();
    const ZTDialogThemeExtension none;
    if (!ext)
        ext = &none;
    ZTDialogLook look;
    if (ext->decoration) {
        look.box = *ext->decoration;
        look.boxShadow = false;
    } else {
        look.box.color = theme.dialogBackgroundColor.value_or(scheme.surface);
        look.box.borderRadius = kRadius;
    }
    if (ext->headerDecoration) {
        look.header = *ext->headerDecoration;
    } else {
        look.header.color = ext->headerColor.value_or(scheme.secondary);
        look.header.borderRadius = kRadius;
    }
    look.headerIcon = ext->onHeader.value_or(scheme.onSecondary);
    look.headerText = ext->onHeader.value_or(scheme.onPrimary);
    look.titleStyle.fontSize = theme.textTheme.titleLarge.fontSize;
    look.titleStyle.fontWeight = theme.textTheme.titleLarge.fontWeight;
    if (ext->titleStyle) {
        if (ext->titleStyle->fontSize)
            look.titleStyle.fontSize = ext->titleStyle->fontSize;
        if (ext->titleStyle->fontWeight)
            look.titleStyle.fontWeight = ext->titleStyle->fontWeight;
        look.titleStyle.color = ext->titleStyle->color;
    }
    look.body = ext->bodyColor ? ext->bodyColor : theme.dialogBackgroundColor;
    look.footer = ext->footerColor.value_or(theme.primaryColor);
    return look;
}

// ---- header

ZTDialogHeader::ZTDialogHeader(std::function<QString()> title, QList<QWidget *> extras,
                               QWidget *parent)
    : QWidget(parent)
    , m_titleText(std::move(title))
    , m_title(new QLabel(this))
{
    setFixedHeight(kBarHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    row->setSpacing(0);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(m_title, 1);
    QWidget *previous = nullptr;
    for (QWidget *extra : extras) {
        if (!extra)
            continue;
        row->addWidget(extra, 0, Qt::AlignVCenter);
        // Keyboard traversal runs through the extras in the order they were given.
        if (previous)
            QWidget::setTabOrder(previous, extra);
        previous = extra;
    }
    restyle();
}

void ZTDialogHeader::restyle()
{
    const ZTDialogLook look = ZTDialogLook::of(ThemeQt::current());
    m_title->setText(ZTDialogPaint::safeText(m_titleText));
    QFont font = m_title->font();
    if (look.titleStyle.fontSize)
        font.setPixelSize(static_cast<int>(*look.titleStyle.fontSize));
    if (look.titleStyle.fontWeight)
        font.setWeight(static_cast<QFont::Weight>(*look.titleStyle.fontWeight));
    m_title->setFont(font);
    QPalette palette = m_title->palette();
    palette.setColor(QPalette::WindowText, look.titleStyle.color.value_or(look.headerText));
    m_title->setPalette(palette);
}

void ZTDialogHeader::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LanguageChange)
        restyle();
    QWidget::changeEvent(event);
}

void ZTDialogHeader::paintEvent(QPaintEvent *)
{
    const ZTDialogLook look = ZTDialogLook::of(ThemeQt::current());
    QPainter painter(this);
    ZTDialogPaint::box(painter, rect(), look.header, ZTDialogPaint::kTopCorners);
    // The title is read again at each draw, in the current language.
    const QString title = ZTDialogPaint::safeText(m_titleText);
    if (m_title->text() != title)
        m_title->setText(title);
}

// ---- body

ZTDialogBody::ZTDialogBody(Params params, QWidget *parent)
    : QWidget(parent)
    , m_flex(params.flex)
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(
        params.padding.value_or(QMargins(kPadding, kPadding, kPadding, kPadding)));
    m_column->setSpacing(0);
    const bool centre = params.mainAxis == Alignment::center;
    if (centre)
        m_column->addStretch(1);
    for (QWidget *child : params.children)
        if (child)
            m_column->addWidget(child, 0, Qt::AlignLeft);
    m_column->addStretch(1);
    setSizePolicy(QSizePolicy::Preferred,
                  m_flex > 0 ? QSizePolicy::Expanding : QSizePolicy::Maximum);
}

void ZTDialogBody::paintEvent(QPaintEvent *)
{
    const ZTDialogLook look = ZTDialogLook::of(ThemeQt::current());
    if (!look.body)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), *look.body);
}

// ---- footer

ZTDialogFooter::ZTDialogFooter(Params params, QWidget *parent)
    : QWidget(parent)
    , m_radius(params.cornerRadius)
    , m_row(new QHBoxLayout(this))
{
    setFixedHeight(kBarHeight);
    m_row->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    m_row->setSpacing(params.spacing);
    m_row->addStretch(1);
    QWidget *previous = nullptr;
    for (QWidget *child : params.children) {
        if (!child)
            continue;
        m_row->addWidget(child, child->sizePolicy().horizontalPolicy() == QSizePolicy::Expanding
                                    ? 1
                                    : 0,
                         Qt::AlignVCenter);
        if (previous)
            QWidget::setTabOrder(previous, child);
        previous = child;
    }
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
    const ZTDialogLook look = ZTDialogLook::of(ThemeQt::current());
    QPainter painter(this);
    ZTBoxDecoration bar;
    bar.color = look.footer;
    bar.borderRadius = m_radius;
    ZTDialogPaint::box(painter, rect(), bar, ZTDialogPaint::kBottomCorners);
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

    auto *stack = new QVBoxLayout(m_box);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(m_content);

    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // A column sized to its content sits centred in a taller box; a flexible body fills it.
    const bool bodyFills = m_body && m_body->flex() > 0 && params.height;
    if (params.height && !bodyFills)
        column->addStretch(1);
    if (m_header)
        column->addWidget(m_header);
    if (m_body)
        column->addWidget(m_body, bodyFills ? m_body->flex() : 0);
    if (m_footer)
        column->addWidget(m_footer);
    if (params.height && !bodyFills)
        column->addStretch(1);
    if (!params.height)
        m_box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);

    m_dim = new QGraphicsOpacityEffect(m_content);
    m_dim->setOpacity(1.0);
    m_dim->setEnabled(false);
    m_content->setGraphicsEffect(m_dim);

    m_box->installEventFilter(this);
    m_blocker = new ZTInputBlocker(m_box);
    setAttribute(Qt::WA_TranslucentBackground);
    setProcessing(params.processing);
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
    m_dim->setOpacity(processing ? kDimmedOpacity : 1.0);
    m_dim->setEnabled(processing);
    if (processing) {
        m_layer = new QWidget(m_box);
        auto *centre = new QVBoxLayout(m_layer);
        centre->setContentsMargins(0, 0, 0, 0);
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
}

bool ZTDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box && event->type() == QEvent::Resize && m_layer)
        m_layer->setGeometry(m_box->rect());
    return QWidget::eventFilter(watched, event);
}

void ZTDialog::paintEvent(QPaintEvent *)
{
    const ZTDialogLook look = ZTDialogLook::of(ThemeQt::current());
    QPainter painter(this);
    const QRectF box = m_box->geometry();
    if (look.boxShadow)
        ZTDialogPaint::shadow(painter, box, look.box.borderRadius);
    ZTDialogPaint::box(painter, box, look.box, ZTDialogPaint::kAllCorners);
}

} // namespace zt
