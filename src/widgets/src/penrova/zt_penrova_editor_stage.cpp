/*
 * Lays a design canvas, a floating button, a properties card and a failure notice over one another
 * in a single widget. The canvas host owns the event bus, and the button, the card and the stage
 * talk through it: loading the demo and choosing a colour both end in events fired there. Colour
 * choices are coroutines that may outlast the stage, so they look at a guarded pointer after
 * waiting. Geometry is set by hand in one method, run at construction, on resize and before a
 * failure is shown.
 */
#include "widgets/penrova/zt_penrova_editor_stage.h"

#include "l10n/corvane_text.h"
#include "pkg_colors/extensions/color_extension.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_penrova/actions/close_fab_action.h"
#include "pkg_penrova/actions/load_action.h"
#include "pkg_penrova/actions/unselect_all_action.h"
#include "pkg_penrova/events/canvas_load_ready_event.h"
#include "pkg_penrova/events/color_selected_event.h"
#include "pkg_penrova/events/document_colors_event.h"
#include "pkg_penrova/l10n/penrova_text.h"
#include "pkg_penrova_widgets/buttons/penrova_fab.h"
#include "pkg_penrova_widgets/canvas/penrova_canvas.h"
#include "pkg_penrova_widgets/properties/penrova_properties.h"
#include "pkg_widgets/fab/zt_expandable_fab.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "widgets/penrova/zt_penrova_color_sheet.h"

#include <QFile>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QVBoxLayout>

namespace zt {

namespace zt_penrova_editor_stage {

const QColor kDemoPurple = QColor(0x9C, 0x27, 0xB0);

} // namespace zt_penrova_editor_stage

const QString &ZTPenrovaEditorStage::demoDocumentPath()
{
    static const QString path = QStringLiteral(":/assets/layouts/penrova-demo.json");
    return path;
}

// Gives back an empty map, not null, when the resource does not open, does not parse or holds
// something other than a map, so loadDemo() can pass the result on unchecked.
JsonMapPtr ZTPenrovaEditorStage::demoDocument()
{
    QFile file(demoDocumentPath());
    if (!file.open(QIODevice::ReadOnly)) {
        logger().log(Level::WARNING, QStringLiteral("the demo design does not read"));
        return makeJsonMap();
    }
    try {
        const JsonValue value = parseJson(QByteArrayView(file.readAll()));
        if (JsonMapPtr map = value.toMap())
            return map;
    } catch (const std::exception &error) {
        logger().log(Level::WARNING, QStringLiteral("the demo design is no layout: ") +
                                         QString::fromUtf8(error.what()));
    }
    return makeJsonMap();
}

ZTPenrovaEditorStage::ZTPenrovaEditorStage(Params params, QWidget *parent)
    : QWidget(parent)
{
    // Kept apart because the context is moved into the host below, while the retry label is looked
    // up by language much later.
    m_language = params.context.language;
    const penrova_l10n::PenrovaText &texts = params.context.text();
    m_host = std::make_unique<ZTPenrovaCanvasHost>(
        ZTPenrovaCanvasHost::Params{.context = std::move(params.context),
                                    .settings = std::move(params.settings),
                                    .timeouts = params.timeouts},
        this);
    const QString demoLabel = texts.loadDemoDesign();
    auto *demo = new ZTExpandableFabActionButton({.onPressed = [this] { loadDemo(); },
                                                  .icon = ZTFileIcons::file,
                                                  .color = zt_penrova_editor_stage::kDemoPurple,
                                                  .tooltip = [demoLabel] { return demoLabel; }});
    m_demo = demo;
    m_fab = new penrova::PenrovaFab(
        {.bus = &m_host->bus(),
         .actions = {demo},
         .onColorSelection = [this](QColor color) { return chooseColor(color); },
         .fontFamilies = std::move(params.fontFamilies)},
        this);
    m_properties = new penrova::PenrovaProperties(
        {.bus = &m_host->bus(),
         .chooseColor = [this](QRgb current) -> QCoro::Task<std::optional<QRgb>> {
             // Taken before the wait, since the stage may be deleted while the colour sheet is
             // open. The colour goes in and out as RGBA, so its alpha survives both conversions.
             QPointer<ZTPenrovaEditorStage> self(this);
             const std::optional<QColor> chosen = co_await chooseColor(QColor::fromRgba(current));
             if (!self || !chosen)
                 co_return std::nullopt;
             co_return std::optional<QRgb>(chosen->rgba());
         },
         .onHeaderTap = [this] { togglePropertiesCorner(); }},
        this);
    m_slide = new QPropertyAnimation(m_properties, "pos", this);
    m_slide->setDuration(kSlideMs);

    m_failure = new QWidget(this);
    m_failure->setAutoFillBackground(true);
    auto *failureLayout = new QVBoxLayout(m_failure);
    failureLayout->setContentsMargins(24, 20, 24, 20);
    m_failureText = new QLabel(m_failure);
    // Plain text keeps markup characters in a failure message visible as typed instead of letting
    // the label interpret them.
    m_failureText->setTextFormat(Qt::PlainText);
    m_failureText->setAlignment(Qt::AlignCenter);
    m_retry = new QPushButton(m_failure);
    connect(m_retry, &QPushButton::clicked, this, [this] {
        if (m_onRetry)
            m_onRetry();
    });
    failureLayout->addWidget(m_failureText);
    failureLayout->addWidget(m_retry, 0, Qt::AlignHCenter);
    m_failure->hide();

    // The document's colours replace the list as a whole, including those chooseColor() appended
    // since the last such event.
    m_colours = m_host->bus().listen<penrova::DocumentColorsEvent>(
        [this](const penrova::DocumentColorsEvent &event) { m_documentColors = event.colors; });
    // Comes last because it dereferences the button, the card, the slide and the failure notice.
    placeChildren();
}

ZTPenrovaEditorStage::~ZTPenrovaEditorStage()
{
    // The button and the card read the bus the host owns: they go first.
    delete m_fab;
    delete m_properties;
    m_host.reset();
}

void ZTPenrovaEditorStage::loadDemo()
{
    ZTTracerMixin::trace(logger());
    // Subscribed before the load is fired, so a ready event sent during the firing itself is still
    // caught. The handle is a member, and a second load replaces it.
    m_demoReady = m_host->bus().once<penrova::CanvasLoadReadyEvent>(
        [](const auto &) { logger().log(Level::FINE, QStringLiteral("load ready")); });
    m_host->bus().fire(penrova::CloseFabAction{});
    m_host->bus().fire(penrova::UnselectAllAction{});
    m_host->bus().fire(penrova::LoadAction{demoDocument()});
}

// Offers the document's colours and announces the outcome on the bus as an HTML hex text. The
// result is null only when the stage went away during the wait.
QCoro::Task<std::optional<QColor>> ZTPenrovaEditorStage::chooseColor(QColor current)
{
    QPointer<ZTPenrovaEditorStage> self(this);
    const std::optional<QColor> chosen =
        co_await ZTPenrovaColorSheet::pick(this, current, m_documentColors);
    if (!self)
        co_return std::nullopt;
    // A sheet closed without a choice counts as choosing the current colour, which is then
    // recorded and announced like a new one.
    const QColor result = chosen.value_or(current);
    const QString hex = ColorExtension::toHtmlHex(result);
    if (!m_documentColors.contains(hex))
        m_documentColors.append(hex);
    m_host->bus().fire(penrova::ColorSelectedEvent{hex});
    co_return result;
}

void ZTPenrovaEditorStage::togglePropertiesCorner()
{
    m_corner = m_corner == (Qt::AlignTop | Qt::AlignRight) ? (Qt::AlignTop | Qt::AlignLeft)
                                                           : (Qt::AlignTop | Qt::AlignRight);
    // A second tap may come in mid-slide: the running slide is stopped and the new one starts from
    // where the card is now, so it turns back without a jump.
    m_slide->stop();
    m_slide->setStartValue(m_properties->pos());
    m_slide->setEndValue(propertiesPosition(m_corner));
    m_slide->start();
}

void ZTPenrovaEditorStage::setBusy(bool busy)
{
    m_busy = busy;
    // The host may have no canvas yet; the button exists from construction on and needs no such
    // test.
    if (penrova::PenrovaCanvas *canvas = m_host->canvas())
        canvas->setEnabled(!busy);
    m_fab->setEnabled(!busy);
}

void ZTPenrovaEditorStage::showLoadFailure(std::optional<QString> message,
                                           std::function<void()> retry)
{
    // Stored even when the notice is being hidden, so the callback of an earlier failure is not
    // kept.
    m_onRetry = std::move(retry);
    if (!message) {
        m_failure->hide();
        return;
    }
    m_failureText->setText(*message);
    m_retry->setText(CorvaneText::of(m_language).retry());
    // Without a retry callback the button would do nothing, so it is hidden.
    m_retry->setVisible(bool(m_onRetry));
    m_failure->adjustSize();
    // The new text changes the size hint, so the notice is centred again before it appears.
    // Raising it has to follow, because placing the children lifts the card and the button to the
    // top.
    placeChildren();
    m_failure->show();
    m_failure->raise();
}

QPoint ZTPenrovaEditorStage::propertiesPosition(Qt::Alignment corner) const
{
    // The right corner is measured back from the stage's width: with a stage 1000 wide, a card 300
    // wide and a margin of 16, x is 1000 - 300 - 16 = 684.
    const int x = corner & Qt::AlignLeft
                      ? kPanelMargin
                      : width() - penrova::PenrovaProperties::kWidth - kPanelMargin;
    return QPoint(x, kPanelMargin);
}

void ZTPenrovaEditorStage::placeChildren()
{
    if (penrova::PenrovaCanvas *canvas = m_host->canvas())
        canvas->setGeometry(rect());
    m_fab->setGeometry(rect().adjusted(0, 0, -kFabInset, -kFabInset));
    m_properties->resize(penrova::PenrovaProperties::kWidth, m_properties->sizeHint().height());
    // While a slide runs, the animation owns the card's position; a move from here would make it
    // jump.
    if (m_slide->state() != QAbstractAnimation::Running)
        m_properties->move(propertiesPosition(m_corner));
    // Centred by halving the space left over: a notice of 300 x 100 on a stage of 1000 x 600 lands
    // at (350, 250).
    const QSize failure = m_failure->sizeHint();
    m_failure->setGeometry(
        QRect(QPoint((width() - failure.width()) / 2, (height() - failure.height()) / 2), failure));
    m_properties->raise();
    m_fab->raise();
}

void ZTPenrovaEditorStage::resizeEvent(QResizeEvent *)
{
    placeChildren();
}

} // namespace zt
