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

#include <cmath>

namespace zt {

// The label cell; a press held on it for longPressMs is a long press.
class ZTFormField::LabelPart final : public QWidget
{
public:
    LabelPart(std::function<void()> onLongPress, int longPressMs)
        : m_layout(tightRow(this))
        , m_onLongPress(std::move(onLongPress))
    {
        m_layout->addStretch(1);
        m_timer.setSingleShot(true);
        m_timer.setInterval(longPressMs);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (m_onLongPress)
                m_onLongPress();
        });
    }

    QHBoxLayout *rowLayout() const { return m_layout; }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && m_onLongPress)
            m_timer.start();
        QWidget::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        m_timer.stop();
        QWidget::mouseReleaseEvent(event);
    }
    void hideEvent(QHideEvent *event) override
    {
        m_timer.stop();
        QWidget::hideEvent(event);
    }

private:
    QHBoxLayout *m_layout;
    std::function<void()> m_onLongPress;
    QTimer m_timer;
};

// The box around the child, with the padding and look of the theme's form-field extension.
class ZTFormField::DataBox final : public QWidget
{
public:
    explicit DataBox(QWidget *child)
        : m_layout(new QHBoxLayout(this))
    {
        m_layout->setSpacing(0);
        if (child) {
            // A child that wants the width fills the box; any other keeps its own, at the left.
            const bool fills = child->sizePolicy().expandingDirections() & Qt::Horizontal;
            m_layout->addWidget(child, fills ? 1 : 0,
                                fills ? Qt::Alignment(Qt::AlignVCenter)
                                      : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        }
        applyTheme();
    }

    void setBoxWidth(double width)
    {
        if (width > 0) {
            setFixedWidth(qRound(width));
        } else {
            setMinimumWidth(0);
            setMaximumWidth(QWIDGETSIZE_MAX);
        }
    }

protected:
    bool event(QEvent *event) override
    {
        const bool handled = QWidget::event(event);
        // A theme change arrives as a palette change.
        if (event->type() == QEvent::PaletteChange ||
            event->type() == QEvent::ApplicationPaletteChange)
            applyTheme();
        return handled;
    }
    void paintEvent(QPaintEvent *) override
    {
        if (!m_look)
            return;
        const bool border = m_look->borderColor && m_look->borderWidth > 0;
        if (!m_look->color && !border)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double inset = border ? m_look->borderWidth / 2 : 0;
        p.setPen(border ? QPen(*m_look->borderColor, m_look->borderWidth) : QPen(Qt::NoPen));
        p.setBrush(m_look->color ? QBrush(*m_look->color) : QBrush(Qt::NoBrush));
        p.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset),
                          m_look->borderRadius, m_look->borderRadius);
    }

private:
    void applyTheme()
    {
        const auto *extension = ThemeQt::current().extension<ZTFormFieldThemeExtension>();
        const ZTEdgeInsets padding =
            extension && extension->dataPadding ? *extension->dataPadding : ZTEdgeInsets{};
        m_layout->setContentsMargins(qRound(padding.left), qRound(padding.top),
                                     qRound(padding.right), qRound(padding.bottom));
        m_look = extension ? extension->dataDecoration : std::nullopt;
        update();
    }

    QHBoxLayout *m_layout;
    std::optional<ZTBoxDecoration> m_look;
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
    , m_outer(new QVBoxLayout(this))
    , m_content(new QBoxLayout(QBoxLayout::LeftToRight))
{
    applyDividerLines();
    m_outer->setSpacing(kVerticalPadding);
    setMinimumHeight(m_params.minHeight);

    m_labelPart = new LabelPart(m_params.onLongPress, m_params.longPressMs);
    m_dataPart = new QWidget;
    m_dataLayout = new QHBoxLayout(m_dataPart);
    m_dataLayout->setSpacing(0);
    m_dataBox = new DataBox(m_params.child);
    m_dataLayout->addWidget(m_dataBox, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_dataLayout->addStretch(1);
    m_content->addWidget(m_labelPart);
    m_content->addWidget(m_dataPart);
    m_content->addStretch(1);
    m_outer->addLayout(m_content, 1);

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

QWidget *ZTFormField::labelPart() const
{
    return m_labelPart;
}

QWidget *ZTFormField::dataBox() const
{
    return m_dataBox;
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
    m_content->setAlignment(m_labelPart,
                            vertical ? Qt::Alignment() : Qt::Alignment(Qt::AlignVCenter));
    m_labelPart->rowLayout()->setContentsMargins(qRound(v.leftPadding), 0, 0, 0);
    if (!m_label || v.labelWidth != m_labelWidth)
        buildLabel();
    if (vertical)
        m_dataLayout->setContentsMargins(0, 0, 0, 0);
    else
        m_dataLayout->setContentsMargins(qRound(v.betweenPadding), 0, qRound(v.rightPadding), 0);
    m_dataBox->setBoxWidth(v.dataWidth);
    if (m_messageBox)
        m_messageBox->setBoxWidth(m_model->rowWidth() - 2);
    update();
}

void ZTFormField::buildLabel()
{
    const ZTFormFieldValues &v = m_model->values();
    const ZTTextProvider text = m_params.label ? m_params.label : [] { return QString(); };
    auto *label = new ZTLabel(
        text, ViewType::form,
        {.tooltip = m_params.tooltip ? m_params.tooltip : text,
         .style = ZTTextStyle{m_params.labelColor, std::nullopt, 500},
         .disabled = m_params.disabled,
         .width = v.labelWidth > 0 ? std::optional<double>(v.labelWidth - 2) : std::nullopt});
    QHBoxLayout *layout = m_labelPart->rowLayout();
    if (m_label) {
        // The old label may be the one delivering the event that asked for the new one.
        layout->removeWidget(m_label);
        m_label->hide();
        m_label->deleteLater();
    }
    layout->insertWidget(0, label, 0, Qt::AlignVCenter);
    m_label = label;
    m_labelWidth = v.labelWidth;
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
    default:
        break;
    }
    return handled;
}

void ZTFormField::paintEvent(QPaintEvent *)
{
    if (!m_border)
        return;
    QPainter p(this);
    m_border->paint(p, QRectF(rect()));
}

} // namespace zt
