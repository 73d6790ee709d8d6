#include "widgets/form/zt_form_field.h"

#include "pkg_state_management/zt_placement.h"
#include "widgets/form/zt_input_error.h"

#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zt {

namespace {

// As a widget item keeps what it places inside its parent: what would start left of or above it
// is cut off instead.
void keepInside(int &x, int &y, QSize &size)
{
    if (x < 0) {
        size.rwidth() += x;
        x = 0;
    }
    if (y < 0) {
        size.rheight() += y;
        y = 0;
    }
}

// The label's look: medium weight, in its own colour when it has one.
ZTTextStyle labelStyle(const std::optional<QColor> &color)
{
    return ZTTextStyle{color, std::nullopt, 500};
}

} // namespace

// The data cell: the child with the padding of the theme's form-field extension, `width` wide
// when a width is set, at the left of its part and centred on it. It is laid out as the box
// widget that used to hold the child was (the box's layout, the box's own sizes, and how its
// item placed it), so that rows keep every pixel while the box is no widget of its own.
class ZTFormField::DataCell final : public QHBoxLayout
{
public:
    DataCell(QWidget *child, bool keepsItsWidth)
        : m_keepsItsWidth(keepsItsWidth)
    {
        setSpacing(0);
        place(child);
    }

    void place(QWidget *child)
    {
        if (!child)
            return;
        // A child that wants the width fills the box; any other keeps its own, at the left.
        const bool fills =
            !m_keepsItsWidth && (child->sizePolicy().expandingDirections() & Qt::Horizontal);
        addWidget(child, fills ? 1 : 0,
                  fills ? Qt::Alignment(Qt::AlignVCenter)
                        : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    }

    void setBoxWidth(double width)
    {
        const int fixed = width > 0 ? qRound(width) : 0;
        if (fixed == m_width)
            return;
        m_width = fixed;
        invalidate();
    }

    // The box's size hint: its layout's, at the hint's width for a child whose height follows
    // its width, within the box's own limits.
    QSize sizeHint() const override
    {
        QSize hint = QHBoxLayout::sizeHint();
        if (QHBoxLayout::hasHeightForWidth())
            hint.setHeight(QHBoxLayout::heightForWidth(hint.width()));
        const QSize least = QHBoxLayout::minimumSize();
        hint = hint.expandedTo(least);
        if (m_width > 0)
            hint.setWidth(m_width);
        return hint;
    }
    QSize minimumSize() const override
    {
        const QSize least = QHBoxLayout::minimumSize();
        return {m_width > 0 ? m_width : least.width(), least.height()};
    }
    // Aligned both ways, the box set no limit of its own to the part around it.
    QSize maximumSize() const override { return {QLAYOUTSIZE_MAX, QLAYOUTSIZE_MAX}; }
    Qt::Orientations expandingDirections() const override { return {}; }
    // The box shows, and takes its place, whether or not its child does.
    bool isEmpty() const override { return false; }
    int heightForWidth(int width) const override
    {
        return std::max(QHBoxLayout::heightForWidth(width), QHBoxLayout::minimumSize().height());
    }
    // Placed as an item aligned left and vertically centred: its hint's width, the height its
    // width gives, centred in the part.
    void setGeometry(const QRect &rect) override
    {
        QSize size = rect.size();
        const QSize hint = sizeHint();
        size.setWidth(std::min(size.width(), hint.width()));
        size.setHeight(std::min(size.height(), hasHeightForWidth() ? heightForWidth(size.width())
                                                                   : hint.height()));
        int x = rect.x();
        int y = rect.y() + (rect.height() - size.height()) / 2;
        keepInside(x, y, size);
        QHBoxLayout::setGeometry(QRect(QPoint(x, y), size));
    }

private:
    bool m_keepsItsWidth;
    int m_width = 0;
};

// The item of a plain text label in its cell: sized and placed as the ZTLabel that held such a
// text was (`width` wide when a width is set, the height of its text wrapped at that width,
// centred on the cell), while the label itself is the only widget.
class ZTFormField::LabelItem final : public QWidgetItem
{
public:
    LabelItem(ZTTextLabel *label, int width)
        : QWidgetItem(label)
        , m_label(label)
        , m_width(width)
    {
        setAlignment(Qt::AlignVCenter);
    }

    // The label's least width is laid out only where it can change the answer: a row's label
    // has a width of its own, and a hint that holds the least width stays the wider one.
    QSize sizeHint() const override
    {
        const ZTTextLabel::OneCheck checked(*m_label);
        const QSize hint = m_label->sizeHint();
        const QSize least = m_label->hintHoldsLeastWidth() ? QSize(0, m_label->minimumHeightHint())
                                                           : m_label->minimumSizeHint();
        const QSize own = hint.expandedTo(least);
        // A text wider than the label is measured at the label's width.
        const int measured = m_width > 0 && own.width() > m_width ? m_width : own.width();
        const int height = std::max(m_label->heightForWidth(measured), least.height());
        return {m_width > 0 ? m_width : own.width(), height};
    }
    QSize minimumSize() const override
    {
        const ZTTextLabel::OneCheck checked(*m_label);
        if (m_width > 0)
            return {m_width, m_label->minimumHeightHint()};
        return m_label->minimumSizeHint();
    }
    QSize maximumSize() const override
    {
        return {m_width > 0 ? m_width : QWIDGETSIZE_MAX, QLAYOUTSIZE_MAX};
    }
    Qt::Orientations expandingDirections() const override { return {}; }
    // Also at a width of its own: without it, a scroll area sizing a long list of such rows to
    // their least heights resized it from inside its own resize, endlessly.
    bool hasHeightForWidth() const override { return m_label->hasHeightForWidth(); }
    int heightForWidth(int width) const override
    {
        const ZTTextLabel::OneCheck checked(*m_label);
        return std::max(m_label->heightForWidth(width), m_label->minimumHeightHint());
    }
    // Centred on the cell, as wide as the cell allows.
    void setGeometry(const QRect &rect) override
    {
        QSize size = rect.size().boundedTo(maximumSize());
        if (hasHeightForWidth())
            size.setHeight(std::min(size.height(), heightForWidth(size.width())));
        else
            size.setHeight(std::min(size.height(), sizeHint().height()));
        int x = rect.x() + (rect.width() - size.width()) / 2;
        int y = rect.y() + (rect.height() - size.height()) / 2;
        keepInside(x, y, size);
        m_label->setGeometry(x, y, size.width(), size.height());
    }

private:
    ZTTextLabel *m_label;
    int m_width;
};

// Draws the row's decoration over the row and the room right of it, in the row's parent.
class ZTFormField::Overlay final : public QWidget
{
public:
    explicit Overlay(ZTFormField *row)
        : m_row(row)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_row)
            return;
        QPainter p(this);
        p.translate(m_row->mapTo(window(), QPoint()) - mapTo(window(), QPoint()));
        ZTFormFieldDecorationPainter::draw(p, m_row->decorationStrokes());
    }

private:
    QPointer<ZTFormField> m_row;
};

ZTFormField::ZTFormField(Params params, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
    // Laid out when first shown: a form makes hundreds of rows at once.
    , m_outer(layoutOf<QVBoxLayout>(this, ZTFirstLayout::atShow))
    , m_content(new QBoxLayout(QBoxLayout::LeftToRight))
{
    applyDividerLines();
    m_outer->setSpacing(kVerticalPadding);
    setMinimumHeight(m_params.minHeight);

    // The child is the row's own: made or moved straight into the row, never into a box first.
    if (m_params.child)
        m_params.child->setParent(this);
    m_labelCell = new QHBoxLayout;
    m_labelCell->setContentsMargins(0, 0, 0, 0);
    m_labelCell->setSpacing(0);
    m_labelCell->addStretch(1);
    m_dataCell = new DataCell(m_params.child, m_params.childKeepsItsWidth);
    m_dataPart = new QHBoxLayout;
    m_dataPart->setSpacing(0);
    m_dataPart->addLayout(m_dataCell);
    m_dataPart->addStretch(1);
    m_content->addLayout(m_labelCell);
    m_content->addLayout(m_dataPart);
    m_content->addStretch(1);
    m_outer->addLayout(m_content, 1);
    applyTheme();

    m_longPress.setSingleShot(true);
    m_longPress.setInterval(m_params.longPressMs);
    connect(&m_longPress, &QTimer::timeout, this, [this] {
        if (m_params.onLongPress)
            m_params.onLongPress();
    });

    if (m_params.decoration)
        m_overlay = new Overlay(this);
    setValidationMessage(m_params.validationMessage);
    followModel();
    whenPlaced(this, [this] {
        followModel();
        scopeChanged();
        placeOverlay();
    });
    if (m_params.hidden)
        QWidget::setVisible(false);
    placeOverlay();
}

ZTFormField::~ZTFormField()
{
    delete m_overlay.data();
}

QLabel *ZTFormField::labelTextLabel() const
{
    if (auto *label = qobject_cast<QLabel *>(m_label))
        return label;
    return m_label ? m_label->findChild<QLabel *>() : nullptr;
}

QString ZTFormField::labelText() const
{
    if (auto *rich = dynamic_cast<const ZTLabel *>(m_label))
        return rich->shownText();
    const QLabel *label = labelTextLabel();
    return label ? label->text() : QString();
}

void ZTFormField::refreshLabel()
{
    buildLabel();
}

QRect ZTFormField::labelPartRect() const
{
    if (!m_label)
        return {};
    const QRect cell = m_labelCell->geometry();
    return {cell.x(), m_label->y(), cell.width(), m_label->height()};
}

QRect ZTFormField::dataRect() const
{
    return m_dataCell->geometry();
}

QMargins ZTFormField::dataPadding() const
{
    return m_dataCell->contentsMargins();
}

void ZTFormField::replaceChild(QWidget *child)
{
    QWidget *old = m_params.child;
    if (child == old)
        return;
    if (old) {
        m_dataCell->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
    m_params.child = child;
    if (!child)
        return;
    // Into the row itself, shown with it at once: no box around it, no show posted for later.
    const bool shown = !child->isHidden() || !child->testAttribute(Qt::WA_WState_ExplicitShowHide);
    child->setParent(this);
    m_dataCell->place(child);
    if (shown && isVisible())
        child->show();
}

bool ZTFormField::isVertical() const
{
    return m_model->values().vertical.value_or(m_params.vertical);
}

void ZTFormField::setRowHidden(bool hidden)
{
    m_params.hidden = hidden;
    if (hidden)
        QWidget::setVisible(false);
    else if (parentWidget())
        QWidget::setVisible(true);
}

void ZTFormField::setVisible(bool visible)
{
    // A hidden row stays out of the layout and the focus chain, whoever shows it.
    QWidget::setVisible(visible && !m_params.hidden);
}

void ZTFormField::setLabelColor(const std::optional<QColor> &color)
{
    if (color == m_params.labelColor)
        return;
    m_params.labelColor = color;
    buildLabel();
}

void ZTFormField::applyDividerLines()
{
    using L = ZTFormFieldDividerLines;
    const L lines = m_params.dividerLines;
    m_border.reset();
    if (!m_params.decoration) {
        if (lines == L::both)
            m_border = ZTBorderDecoration::topBottom();
        else if (lines == L::topOnly)
            m_border = ZTBorderDecoration::top();
        else if (lines == L::bottomOnly)
            m_border = ZTBorderDecoration::bottom();
    }
    const bool padded = lines != L::none;
    m_outer->setContentsMargins(0, padded && !m_params.noTopPadding ? kVerticalPadding : 0, 0,
                                padded && !m_params.noBottomPadding ? kVerticalPadding : 0);
}

void ZTFormField::setDividerLines(ZTFormFieldDividerLines lines)
{
    if (lines == m_params.dividerLines)
        return;
    m_params.dividerLines = lines;
    applyDividerLines();
    update();
}

void ZTFormField::setValidationMessage(const std::optional<QString> &message)
{
    m_params.validationMessage = message;
    if (!message) {
        delete m_messageBox;
        m_messageBox = nullptr;
        return;
    }
    if (m_messageBox) {
        m_messageBox->setMessage(*message);
        return;
    }
    m_messageBox = new ZTErrorBox(*message, m_model ? m_model->rowWidth() - 2 : 0, /*radius=*/5);
    m_outer->addWidget(m_messageBox, 0, Qt::AlignLeft);
}

QList<ZTStroke> ZTFormField::decorationStrokes() const
{
    if (!m_params.decoration)
        return {};
    // Half a pixel in from the top and bottom, so the 1-wide lines fill the edge rows exactly.
    return m_params.decoration->createBoxPainter().strokes(QPointF(0, 0.5),
                                                           QSizeF(width(), height() - 1));
}

void ZTFormField::followModel()
{
    ZTFormFieldModel *found = ZTFormFieldModel::above(this);
    if (!found) {
        if (!m_ownModel)
            m_ownModel = std::make_unique<ZTFormFieldModel>();
        found = m_ownModel.get();
    }
    if (found == m_model)
        return;
    disconnect(m_modelConnection);
    m_model = found;
    m_modelConnection = connect(found, &ZTChangeNotifier::changed, this, [this] { applyModel(); });
    applyModel();
}

void ZTFormField::applyModel()
{
    if (!m_model)
        return;
    const ZTFormFieldValues &v = m_model->values();
    const bool vertical = isVertical();
    m_content->setDirection(vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    m_content->setSpacing(qRound(v.spacing));
    m_content->setAlignment(m_labelCell,
                            vertical ? Qt::Alignment() : Qt::Alignment(Qt::AlignVCenter));
    m_labelCell->setContentsMargins(qRound(v.leftPadding), 0, 0, 0);
    if (!m_label || v.labelWidth != m_labelWidth)
        buildLabel();
    if (vertical)
        m_dataPart->setContentsMargins(0, 0, 0, 0);
    else
        m_dataPart->setContentsMargins(qRound(v.betweenPadding), 0, qRound(v.rightPadding), 0);
    m_dataCell->setBoxWidth(v.dataWidth);
    if (m_messageBox)
        m_messageBox->setBoxWidth(m_model->rowWidth() - 2);
    update();
}

void ZTFormField::applyTheme()
{
    const auto *extension = ThemeQt::current().extension<ZTFormFieldThemeExtension>();
    const ZTEdgeInsets padding =
        extension && extension->dataPadding ? *extension->dataPadding : ZTEdgeInsets{};
    m_dataCell->setContentsMargins(qRound(padding.left), qRound(padding.top), qRound(padding.right),
                                   qRound(padding.bottom));
    m_dataLook = extension ? extension->dataDecoration : std::nullopt;
    update();
}

void ZTFormField::buildLabel()
{
    const ZTFormFieldValues &v = m_model->values();
    const ZTTextProvider text = m_params.label ? m_params.label : [] { return QString(); };
    const ZTTextProvider tooltip = m_params.tooltip ? m_params.tooltip : text;
    const std::optional<double> width =
        v.labelWidth > 0 ? std::optional<double>(v.labelWidth - 2) : std::nullopt;
    if (m_label) {
        // The old label may be the one delivering the event that asked for the new one.
        m_labelCell->removeWidget(m_label);
        m_label->hide();
        m_label->deleteLater();
        m_label = nullptr;
    }
    m_tooltip.reset();
    m_labelWidth = v.labelWidth;

    // Read once here, as ZTLabel reads its providers; a provider that throws shows nothing.
    QString shown;
    std::optional<QString> tip;
    try {
        shown = text();
        tip = tooltip();
    } catch (const std::exception &error) {
        logger().log(Level::SEVERE, QString::fromUtf8(error.what()));
    }
    const bool plain = !m_params.disabled && ZTLabel::renderingFor(shown, ViewType::form, false) ==
                                                 ZTLabel::Rendering::text;
    if (!plain) {
        auto *label = new ZTLabel(text, ViewType::form,
                                  {.tooltip = tooltip,
                                   .style = labelStyle(m_params.labelColor),
                                   .disabled = m_params.disabled,
                                   .width = width});
        m_labelCell->insertWidget(0, label, 0, Qt::AlignVCenter);
        m_label = label;
        return;
    }
    // The text label a ZTLabel of the form view would hold, without the ZTLabel around it:
    // dressed before it joins the row, as that one was, so that only its weight is its own and
    // the fonts its form takes later reach it (made in the row, it would hold the row's font).
    const bool withTooltip = ZTLabel::hasTooltip(shown, tip);
    auto *label = new ZTTextLabel;
    configureTextLabel(
        label, shown,
        {.style = labelStyle(withTooltip ? std::optional<QColor>(ZTLabel::tooltipColor())
                                         : m_params.labelColor)});
    label->setParent(this);
    m_labelCell->insertItem(0, new LabelItem(label, width ? static_cast<int>(*width) : 0));
    if (withTooltip) {
        m_tooltip = std::make_unique<ZTTooltipPopup>(label, tooltip);
        label->installEventFilter(this);
        if (m_tooltip->hasMessage())
            label->setCursor(Qt::WhatsThisCursor);
    }
    m_label = label;
    if (isVisible())
        label->show();
}

void ZTFormField::placeOverlay()
{
    if (!m_overlay)
        return;
    QWidget *host = parentWidget() ? parentWidget() : this;
    if (m_overlay->parentWidget() != host)
        m_overlay->setParent(host);
    if (host == this) {
        m_overlay->setGeometry(rect());
    } else {
        const int reach = static_cast<int>(std::ceil(ZTFormFieldDecoration::kMarkReach)) + 1;
        m_overlay->setGeometry(geometry().adjusted(0, 0, reach, 0));
    }
    m_overlay->setVisible(!isHidden());
    m_overlay->raise();
    m_overlay->update();
}

bool ZTFormField::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        placeOverlay();
        break;
    case QEvent::PaletteChange:
    case QEvent::ApplicationPaletteChange:
        // A theme change arrives as a palette change.
        applyTheme();
        break;
    case QEvent::LanguageChange:
        // A ZTLabel reads its texts again itself; a plain one is the row's to read.
        if (!dynamic_cast<ZTLabel *>(m_label))
            buildLabel();
        break;
    default:
        break;
    }
    return handled;
}

bool ZTFormField::eventFilter(QObject *watched, QEvent *event)
{
    // The plain label's tooltip, as a ZTTooltip around it would give it.
    if (m_tooltip && watched == m_label) {
        if (event->type() == QEvent::Enter) {
            if (m_tooltip->hasMessage())
                m_label->setCursor(Qt::WhatsThisCursor);
            else
                m_label->unsetCursor();
        }
        if (m_tooltip->handle(event))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ZTFormField::paintEvent(QPaintEvent *)
{
    const QRect data = dataRect();
    const bool look =
        m_dataLook && data.isValid() &&
        (m_dataLook->color || (m_dataLook->borderColor && m_dataLook->borderWidth > 0));
    if (!m_border && !look)
        return;
    QPainter p(this);
    if (m_border)
        m_border->paint(p, QRectF(rect()));
    if (!look)
        return;
    // The data cell's look, as the box under the child drew it in its own place.
    p.translate(data.topLeft());
    p.setRenderHint(QPainter::Antialiasing);
    const bool edged = m_dataLook->borderColor && m_dataLook->borderWidth > 0;
    const double inset = edged ? m_dataLook->borderWidth / 2 : 0;
    p.setPen(edged ? QPen(*m_dataLook->borderColor, m_dataLook->borderWidth) : QPen(Qt::NoPen));
    p.setBrush(m_dataLook->color ? QBrush(*m_dataLook->color) : QBrush(Qt::NoBrush));
    p.drawRoundedRect(
        QRectF(QPointF(0, 0), QSizeF(data.size())).adjusted(inset, inset, -inset, -inset),
        m_dataLook->borderRadius, m_dataLook->borderRadius);
}

// A press held on the label cell for longPressMs is a long press.
void ZTFormField::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_params.onLongPress &&
        labelPartRect().contains(event->position().toPoint()))
        m_longPress.start();
    QWidget::mousePressEvent(event);
}

void ZTFormField::mouseReleaseEvent(QMouseEvent *event)
{
    m_longPress.stop();
    QWidget::mouseReleaseEvent(event);
}

void ZTFormField::hideEvent(QHideEvent *event)
{
    m_longPress.stop();
    QWidget::hideEvent(event);
}

} // namespace zt
