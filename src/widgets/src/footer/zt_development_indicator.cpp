#include "widgets/footer/zt_development_indicator.h"

#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_label.h"
#include "widgets/l10n/widgets_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zt {

namespace {

// The ribbon's band: its height, and the least distance of its middle line from the corner.
constexpr double kRibbonHeight = 12;
constexpr double kRibbonMinOffset = 40;
constexpr double kRibbonTextMargin = 6;

// A band across the corner at 45 degrees, from the top edge to the end edge, with the text along
// it. It lies over the wrapped widget as a square of its own, so only that corner repaints with
// it, and lets every mouse event through to what lies below.
class DevelopmentRibbon final : public QWidget
{
public:
    explicit DevelopmentRibbon(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        applyFont();
    }

    void setText(const QString &text)
    {
        m_text = text;
        resize(sideFor(text), sideFor(text));
        QWidget::update();
    }
    QString text() const { return m_text; }

    // 10.2 at one pixel per point: QFont takes fractional sizes only in points.
    void applyFont()
    {
        QFont face = font();
        const double dpi = logicalDpiY() > 0 ? logicalDpiY() : 96.0;
        face.setPointSizeF(ZTDevelopmentBanner::kFontSize * 72.0 / dpi);
        face.setWeight(static_cast<QFont::Weight>(ZTDevelopmentBanner::kFontWeight));
        setFont(face);
    }

    // From the corner along the band's middle line to where the text still fits inside the
    // band's inner edge, and at least the usual 40.
    double offsetFor(const QString &text) const
    {
        const double half = fontMetrics().horizontalAdvance(text) / 2.0 + kRibbonTextMargin;
        return std::max(kRibbonMinOffset, half + kRibbonHeight);
    }
    int sideFor(const QString &text) const
    {
        return static_cast<int>(std::ceil(offsetFor(text) * std::sqrt(2.0))) + 1;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_text.isEmpty())
            return;
        const double offset = offsetFor(m_text);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // The corner is the top end: right in a left-to-right layout, left otherwise.
        const bool leftToRight = layoutDirection() == Qt::LeftToRight;
        painter.translate(leftToRight ? width() : 0, 0);
        painter.rotate(leftToRight ? 45 : -45);
        const QRectF band(-offset, offset - kRibbonHeight, 2 * offset, kRibbonHeight);
        painter.fillRect(band, ZTDevelopmentBanner::ribbonColor());
        painter.setPen(ZTDevelopmentBanner::textColor());
        painter.setFont(font());
        painter.drawText(band, Qt::AlignCenter, m_text);
    }

    void changeEvent(QEvent *event) override
    {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange)
            QWidget::update();
    }

private:
    QString m_text;
};

} // namespace

// ---- development indicator

QWidget *ZTDevelopmentIndicator::create(const ZTComponentContext &context,
                                        const std::optional<QString> &,
                                        const std::optional<JsonMap> &, QWidget *parent)
{
    return new ZTDevelopmentIndicator(context, parent);
}

ZTDevelopmentIndicator::ZTDevelopmentIndicator(const ZTComponentContext &context, QWidget *parent)
    : ZTPlacedPart(context, parent)
    , m_query(new RunModeService(this))
    , m_label(new ZTLabel(
          [this] { return displayOf(runMode(), WidgetsText::current()).label; }, ViewType::form,
          {.tooltip = [this] { return displayOf(runMode(), WidgetsText::current()).tooltip; },
           .softWrap = false}))
{
    auto *row = tightRow(this);
    row->addWidget(m_label);
    connect(m_query, &RunModeService::changed, m_label, &ZTLabel::refresh);
    attachToContext();
}

ZTDevelopmentIndicator::Display ZTDevelopmentIndicator::displayOf(const ZTRunMode &mode,
                                                                  const WidgetsText &texts)
{
    if (mode.state == ZTRunMode::State::failed)
        return {texts.runModeUnknown(), texts.runModeUnknownTooltip()};
    const QString text = mode.text();
    if (text.contains(ZTRunMode::kDevelopment))
        return {QStringLiteral("DEV"), texts.runModeDevelopmentTooltip()};
    if (text.contains(ZTRunMode::kStaging))
        return {QStringLiteral("STA"), texts.runModeStagingTooltip()};
    if (text.contains(ZTRunMode::kProduction))
        return {QStringLiteral("PROD"), texts.runModeLiveTooltip()};
    return {text, texts.runModeProductionTooltip()};
}

void ZTDevelopmentIndicator::contextAttached()
{
    m_query->follow(context().services.server);
}

// ---- development banner

ZTDevelopmentBanner::ZTDevelopmentBanner(const ZTComponentContext &context, QWidget *child,
                                         QWidget *parent)
    : ZTPlacedPart(context, parent)
    , m_child(child)
    , m_query(new RunModeService(this))
    , m_ribbon(new DevelopmentRibbon(this))
{
    auto *column = tightColumn(this);
    if (m_child != nullptr)
        column->addWidget(m_child);
    m_ribbon->hide();
    connect(m_query, &RunModeService::changed, this, &ZTDevelopmentBanner::refreshBanner);
    attachToContext();
}

void ZTDevelopmentBanner::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    if (active)
        setLayoutDirection(Qt::LeftToRight);
    else
        unsetLayoutDirection();
    // Inactive it forgets the answer, so the next activation asks anew.
    m_query->follow(active ? context().services.server : nullptr);
    refreshBanner();
}

bool ZTDevelopmentBanner::showsBanner() const
{
    return m_active && runMode().marksWindow();
}

QString ZTDevelopmentBanner::bannerText() const
{
    return showsBanner() ? runMode().answer : QString();
}

void ZTDevelopmentBanner::contextAttached()
{
    if (m_active)
        m_query->follow(context().services.server);
}

void ZTDevelopmentBanner::refreshBanner()
{
    auto *ribbon = static_cast<DevelopmentRibbon *>(m_ribbon);
    ribbon->setText(bannerText());
    ribbon->setVisible(showsBanner());
    placeRibbon();
}

void ZTDevelopmentBanner::placeRibbon()
{
    const bool leftToRight = layoutDirection() == Qt::LeftToRight;
    m_ribbon->move(leftToRight ? width() - m_ribbon->width() : 0, 0);
    m_ribbon->raise();
}

void ZTDevelopmentBanner::resizeEvent(QResizeEvent *event)
{
    ZTPlacedPart::resizeEvent(event);
    placeRibbon();
}

void ZTDevelopmentBanner::changeEvent(QEvent *event)
{
    ZTPlacedPart::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        placeRibbon();
}

} // namespace zt
