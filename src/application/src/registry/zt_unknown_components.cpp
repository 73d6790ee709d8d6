/*
 * Draws what is shown for an unknown application or slideout: a crossed-out image glyph for the
 * first, a panel with the received parameters as a JSON tree for the second. Both widgets are
 * built through create(), which forwards to fromMap(). The slideout keeps its context and
 * parameters, since the parameters feed the tree, the message and the id that stop() sends. Its
 * label texts are set in refreshTexts(), once at the end of the constructor and again on a
 * language change.
 */
#include "application/registry/zt_unknown_components.h"

#include "application/l10n/application_text.h"
#include "application/slideouts/content_viewers/zt_file_content_viewers.h"
#include "core/apps/zt_application_events.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/icons/zt_icons.h"
#include "pkg_widgets/json/zt_json_tree_model.h"
#include "widgets/slideout/zt_slideout.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace zt {

namespace {

constexpr int kPlaceholderSpacing = 12;
constexpr int kCameraOffSize = 160;

// Data is never markup: a tag or a parameter holding "<b>" shows as typed.
QLabel *placeholderLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QString placeholderParameterText(const std::optional<JsonMap> &parameters, QStringView key)
{
    // Absent parameters read as an empty string, so callers need just one isEmpty() test.
    return parameters ? parameters->value(key).toString() : QString();
}

} // namespace

ZTCameraOffPicture::ZTCameraOffPicture(QWidget *parent)
    : QWidget(parent)
{
    // The fixed policy makes a layout keep the size from sizeHint(), 160 by 160.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ZTCameraOffPicture::sizeHint() const
{
    return {kCameraOffSize, kCameraOffSize};
}

QRectF ZTCameraOffPicture::pictureRect() const
{
    // The largest centred square: a widget of 200 by 160 gives a side of 160 at left 20, top 0.
    const double side = std::min(width(), height());
    return QRectF((width() - side) / 2.0, (height() - side) / 2.0, side, side);
}

void ZTCameraOffPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = pictureRect();
    const QColor color =
        ZTIconPainter::inheritedColor(this).value_or(palette().color(QPalette::PlaceholderText));
    ZTIconPainter::paint(painter, box, ZTFileIcons::image, color, box.width());
    // The stroke, with a band of the background on each side so it reads as "off".
    const double unit = box.width() / 24.0;
    // Corner to corner of the glyph, which leaves about three units of its box free.
    const double inset = 3.5 * unit;
    const QLineF stroke(box.left() + inset, box.top() + inset, box.right() - inset,
                        box.bottom() - inset);
    // The band goes first, as the stroke drawn after it must stay on top. With a box of 160 a unit
    // is about 6.67, so the band is about 29.3 wide and the stroke 10.7, which leaves about 9.3 of
    // background on each side.
    painter.setPen(
        QPen(palette().color(QPalette::Window), 4.4 * unit, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(stroke);
    painter.setPen(QPen(color, 1.6 * unit, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(stroke);
}

QWidget *ZTUnknownApp::create(const ZTComponentContext &, const std::optional<QString> &key,
                              const std::optional<JsonMap> &parameters, QWidget *parent)
{
    return fromMap(parameters, key, parent);
}

// The parameters are accepted but dropped, as this widget shows none of them; only the key is
// kept.
ZTUnknownApp *ZTUnknownApp::fromMap(const std::optional<JsonMap> &,
                                    const std::optional<QString> &key, QWidget *parent)
{
    return new ZTUnknownApp(key, parent);
}

ZTUnknownApp::ZTUnknownApp(std::optional<QString> key, QWidget *parent)
    : QWidget(parent)
    , m_key(std::move(key))
{
    ZTTracerMixin::trace(logger());
    auto *layout = new QVBoxLayout(this);
    m_picture = new ZTCameraOffPicture(this);
    layout->addWidget(m_picture, 0, Qt::AlignCenter);
}

std::function<QString()> ZTUnknownApp::caption(QWidget *) const
{
    // A function is returned rather than a text, so the current text is read at each call.
    return [] { return ApplicationText::current().unknownApplication(); };
}

QWidget *ZTUnknownSlideout::create(const ZTComponentContext &context,
                                   const std::optional<QString> &key,
                                   const std::optional<JsonMap> &parameters, QWidget *parent)
{
    return fromMap(context, parameters, key, parent);
}

ZTUnknownSlideout *ZTUnknownSlideout::fromMap(const ZTComponentContext &context,
                                              const std::optional<JsonMap> &parameters,
                                              const std::optional<QString> &key, QWidget *parent)
{
    return new ZTUnknownSlideout(context, key, parameters, parent);
}

ZTUnknownSlideout::ZTUnknownSlideout(const ZTComponentContext &context, std::optional<QString> key,
                                     std::optional<JsonMap> parameters, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_key(std::move(key))
    , m_parameters(std::move(parameters))
{
    // In the frame of every slideout: its opaque panel keeps the lines off the list behind,
    // and a long payload scrolls.
    m_caption = placeholderLabel(nullptr);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, kPlaceholderSpacing, 0, kPlaceholderSpacing);
    column->setSpacing(kPlaceholderSpacing);
    m_message = placeholderLabel(content);
    column->addWidget(m_message);
    m_shown = shownObject(m_parameters);
    // Absent parameters and an empty map differ: the first gives the label, the second a tree with
    // nothing in it.
    if (m_parameters) {
        m_model = new ZTJsonTreeModel(ZTJsonTreeModel::Look::viewer, this);
        m_model->setRoot(m_shown.data());
        m_tree = monospaceJsonTree(m_model);
        m_tree->setParent(content);
        // Opens the top two levels. It comes after setRoot(), since it acts on rows the model
        // already has.
        m_tree->expandToDepth(1);
        column->addWidget(m_tree, 1);
    } else {
        m_noParameters = placeholderLabel(content);
        column->addWidget(m_noParameters);
        column->addStretch(1);
    }
    m_close =
        new ZTIconButton({.onPressed = [this] { stop(); },
                          .icon = ZTControlIcons::close,
                          .label = [] { return ApplicationText::current().closeSlideout(); }});
    // The spacer asks for all spare width ahead of the close button.
    auto *spacer = new QWidget;
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The tree scrolls itself.
    m_frame = new ZTSlideout({.caption = m_caption,
                              .content = content,
                              .buttons = {spacer, m_close},
                              .scroll = false,
                              .padding = true,
                              .applications = m_context.applications},
                             this);
    layout->addWidget(m_frame);
    // Must follow the creation of m_caption and m_message, which refreshTexts() writes to without
    // a null check.
    refreshTexts();
}

std::function<QString()> ZTUnknownSlideout::caption(QWidget *) const
{
    return [] { return ApplicationText::current().unknownSlideout(); };
}

void ZTUnknownSlideout::stop()
{
    // The id of the component to stop comes from the parameters this slideout was given. Without
    // an id or a bus the press does nothing.
    const QString componentId = placeholderParameterText(m_parameters, u"componentId");
    if (ZTEventBus *bus = m_context.bus; bus && !componentId.isEmpty())
        bus->fire(ZTApplicationStopEvent{componentId});
}

void ZTUnknownSlideout::refreshTexts()
{
    m_caption->setText(ApplicationText::current().unknownSlideout());
    const QString tag = placeholderParameterText(m_parameters, u"componentTag");
    // Without a tag there is nothing to name, so the message is left blank.
    m_message->setText(tag.isEmpty() ? QString() : applicationNotFoundMessage(tag));
    if (m_noParameters)
        m_noParameters->setText(ApplicationText::current().unknownSlideoutNoParameters());
}

JsonObjectV2 ZTUnknownSlideout::shownObject(const std::optional<JsonMap> &parameters)
{
    if (!parameters)
        return JsonObjectV2();
    // The round trip through JSON text gives an object of its own, so replacing the payload below
    // leaves m_parameters, which stop() and refreshTexts() still read, as received.
    JsonObjectV2 shown = JsonObjectV2::fromJsonString(
        QByteArrayView(writeJson(JsonValue(std::make_shared<JsonMap>(*parameters)))));
    // A payload is JSON text: an object shows nested, text that is no JSON as an empty object.
    if (shown.containsKey(u"payload"))
        shown.set(QStringLiteral("payload"), JsonValue(shown.getJsonObject(u"payload")));
    return shown;
}

void ZTUnknownSlideout::changeEvent(QEvent *event)
{
    // A QLabel keeps the text it was given, so the labels are filled again here.
    if (event->type() == QEvent::LanguageChange)
        refreshTexts();
    QWidget::changeEvent(event);
}

} // namespace zt
