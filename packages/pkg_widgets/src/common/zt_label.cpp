/*
 * Turns a text from a provider into a text label, a colour swatch, a JSON tree or nothing, and
 * adds small wrappers for badges, fonts and colours. ZTLabel::refresh() drives the label: it calls
 * the providers, picks a rendering by text and view type, then updates the text in place or
 * rebuilds the content with its tooltip and disabled wrapper. It runs at construction and again
 * when the language changes. The tooltip popup gets its events through a filter on the content, so
 * a rebuild replaces both together.
 */
#include "pkg_widgets/common/zt_label.h"

#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/common/zt_small_controls.h"
#include "pkg_widgets/decorations/zt_border_decoration.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/json/zt_json_tree_model.h"
#include "pkg_widgets/theme/theme_qt.h"

#include "pkg_colors/models/rgb.h"
#include "pkg_core/json_value.h"
#include "pkg_core/looks_like_util.h"
#include "pkg_core/string_extension.h"

#include <QEvent>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QTreeView>
#include <QVBoxLayout>

#include <atomic>

// Q_INIT_RESOURCE declares a function in the enclosing scope, so it has to stand outside any
// namespace to link with the resource.
static void initPkgWidgetsMonospace()
{
    Q_INIT_RESOURCE(pkg_widgets_monospace);
}

namespace zt {

namespace {

QString collapsed(const QString &s)
{
    return s.simplified();
}

// An 18 by 18 swatch of the colour, black border 2 wide, corner radius 2.5, 3 from the left.
QWidget *swatch(const QString &text)
{
    // Stays transparent if the text cannot be parsed, which leaves just the black frame.
    QColor fill = Qt::transparent;
    try {
        const colors::RGB rgb = colors::RGB::fromString(text);
        fill = QColor(rgb.red(), rgb.green(), rgb.blue(), rgb.alpha());
    } catch (const std::exception &error) {
        ZTLabel::logger().log(
            Level::WARNING,
            QStringLiteral("no colour in \"%1\": %2").arg(text, QString::fromUtf8(error.what())));
    }
    auto *box = new ZTDecoratedBox(ZTBorderDecoration::allRound({.backgroundColor = fill,
                                                                 .borderColor = Qt::black,
                                                                 .borderRadius = 2.5,
                                                                 .borderWidth = 2}));
    box->setFixedSize(18, 18);
    box->setObjectName(QStringLiteral("swatch"));
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(3, 0, 0, 0);
    layout->addWidget(box);
    layout->addStretch();
    return row;
}

// A JSON object as an expandable tree of keys and values, in the monospace font.
QWidget *jsonTree(const QString &text)
{
    JsonValue value;
    try {
        value = parseJson(ZTLabel::jsonObjectText(text));
    } catch (const std::exception &) {
        value = JsonValue(JsonMap::create({{QStringLiteral("error"), JsonValue(text)}}));
    }
    auto *tree = new QTreeView;
    tree->setObjectName(QStringLiteral("jsonTree"));
    auto *model = new ZTJsonTreeModel(ZTJsonTreeModel::Look::label, tree);
    model->setRoot(value);
    tree->setModel(model);
    tree->setHeaderHidden(true);
    tree->setFrameShape(QFrame::NoFrame);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    tree->expandAll();
    // Section 0 exists only once the model is set, so this has to follow setModel().
    tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // An empty object has nothing to scroll to: its column keeps the header's default width,
    // wider than the empty view, which would otherwise show a bar under nothing.
    if (model->rowCount() == 0)
        tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return new ZTMonospaceFont(tree);
}

void warnOnce(ViewType viewType)
{
    // exchange() gives back the old flag, so of several callers at once a single one logs. A view
    // type whose number is past the array logs nothing.
    static std::atomic<bool> warned[7] = {};
    const auto index = static_cast<size_t>(viewType);
    if (index < std::size(warned) && !warned[index].exchange(true))
        ZTLabel::logger().log(Level::WARNING,
                              QStringLiteral("the %1 view is not supported; showing plain text")
                                  .arg(enumToString(viewType)));
}

// The text a label shows: upper-cased when asked, and transformed in the one-line views.
QString labelShownText(const QString &text, ViewType viewType, bool upper)
{
    const QString shown = upper ? text.toUpper() : text;
    // The other three views keep the text whole: no spacing added to JSON and no cut at
    // kCutLength.
    const bool oneLine =
        viewType != ViewType::list && viewType != ViewType::orderLine && viewType != ViewType::form;
    return oneLine ? ZTLabel::transformText(shown, viewType) : shown;
}

} // namespace

bool ZTLabel::hasTooltip(const QString &text, const std::optional<QString> &tooltip)
{
    // The same text is no tooltip (the common case: a label whose help repeats it).
    if (!tooltip || *tooltip == text)
        return false;
    // Whitespace is collapsed just for this test, so dashes with spaces around them count as no
    // tooltip too.
    const QString t = collapsed(*tooltip);
    if (t.isEmpty() || t == QLatin1String("--") || t == QLatin1String("--."))
        return false;
    // Case alone makes no difference: "NAME" is no help on "Name".
    return tooltip->toLower() != text.toLower();
}

// The order decides: hidden beats the rest, and in a form JSON is tested before colour. List and
// order line views get plain text whatever it looks like.
ZTLabel::Rendering ZTLabel::renderingFor(const QString &text, ViewType viewType, bool hidden)
{
    if (hidden)
        return Rendering::nothing;
    const bool form = viewType == ViewType::form;
    if (form && looksLikeJson(text))
        return Rendering::jsonTree;
    if ((form || viewType == ViewType::shop || viewType == ViewType::tile ||
         viewType == ViewType::table || viewType == ViewType::grid) &&
        looksLikeHexColor(text))
        return Rendering::swatch;
    return Rendering::text;
}

QString ZTLabel::transformText(const QString &text, ViewType viewType)
{
    QString out = text;
    // The gaps come in three steps: {"a":1,"b":"x","c":2} becomes {"a": 1, "b": "x", "c": 2}. The
    // last pattern catches commas after values that are not strings; those after strings already
    // have their space and no longer match.
    if (looksLikeJson(text)) {
        static const QRegularExpression colon(QStringLiteral("\":"));
        static const QRegularExpression comma(QStringLiteral("\","));
        static const QRegularExpression commaQuote(QStringLiteral(",\""));
        out.replace(colon, QStringLiteral("\": "));
        out.replace(comma, QStringLiteral("\", "));
        out.replace(commaQuote, QStringLiteral(", \""));
    } else if (viewType != ViewType::table) {
        // Plain text outside a table leaves here and is never cut; the limit below is for JSON and
        // tables.
        return StringExtension::resolveSoftHyphen(out);
    }
    // A text of exactly kCutLength characters stays whole; with one more it is cut there and gets
    // three dots.
    if (out.size() >= kCutLength + 1)
        return out.left(kCutLength) + QStringLiteral("...");
    return out;
}

// Makes a JSON object of whatever text comes in, so the tree has keys at its top. [1,2] becomes
// {"array":[1,2]}; a bare 5 parses but is no map, so it gives {"error":"5"}, and text that fails
// to parse ends the same way.
QString ZTLabel::jsonObjectText(const QString &text)
{
    const QString wrapped = looksLikeJsonArray(text)
                                ? QStringLiteral("{\"array\":") + text + QStringLiteral("}")
                                : text;
    try {
        if (parseJson(wrapped).isMap())
            return wrapped;
    } catch (const std::exception &) {
    }
    // writeJson() writes the text as a JSON string, so quotes inside it do not break the object.
    QByteArray error = "{\"error\":";
    writeJson(JsonValue(text), error);
    error += '}';
    return QString::fromUtf8(error);
}

ZTLabel::ZTLabel(ZTTextProvider text, ViewType viewType, ZTLabelOptions options, QWidget *parent)
    : QWidget(parent)
    , m_text(std::move(text))
    , m_viewType(viewType)
    , m_options(std::move(options))
    , m_layout(tightColumn(this))
{
    // A given width wins over the default of the tile and shop views, and a width of 0 leaves even
    // those free.
    if (m_options.width || viewType == ViewType::tile || viewType == ViewType::shop) {
        const double w = m_options.width.value_or(
            viewType == ViewType::tile || viewType == ViewType::shop ? kTileWidth : 0);
        if (w > 0)
            setFixedWidth(static_cast<int>(w));
    }
    if (m_options.height)
        setFixedHeight(static_cast<int>(*m_options.height));
    refresh();
}

QString ZTLabel::shownText() const
{
    // m_shownText keeps the last line after a change to another rendering, so it counts only for
    // text.
    return m_rendering == Rendering::text ? m_shownText : QString();
}

void ZTLabel::refresh()
{
    // Contained: a provider that throws leaves the label showing nothing.
    QString text;
    std::optional<QString> tip;
    try {
        // The text is taken first: if the tooltip provider throws, the label still shows its text,
        // just without help.
        text = m_text ? m_text() : QString();
        if (m_options.tooltip)
            tip = m_options.tooltip();
    } catch (const std::exception &error) {
        logger().log(Level::SEVERE, QString::fromUtf8(error.what()));
    }
    const Rendering rendering = renderingFor(text, m_viewType, m_options.hidden);
    const bool tooltip = hasTooltip(text, tip);
    // Still a text with the same look: the line takes the new text in place.
    if (rendering == Rendering::text && m_rendering == Rendering::text && m_content &&
        tooltip == (m_tooltip != nullptr)) {
        // Gaining or losing a tooltip changes the text's colour, so that case is kept out of this
        // short way.
        if (auto *line = dynamic_cast<ZTTextLabel *>(m_content)) {
            m_shownText = labelShownText(text, m_viewType, m_options.toUpperCase);
            line->setText(m_shownText);
            return;
        }
    }
    // The popup was made for m_content, so it goes first. Deleting m_top takes the content and any
    // disabled wrapper with it, which is why all three pointers are cleared.
    m_tooltip.reset();
    delete m_top;
    m_top = nullptr;
    m_disabled = nullptr;
    m_content = nullptr;
    m_rendering = rendering;

    // Works on a copy, so the tooltip colour does not stay once a later refresh finds no tooltip.
    std::optional<ZTTextStyle> style = m_options.style;
    if (tooltip) {
        style = style.value_or(ZTTextStyle{});
        style->color = tooltipColor();
    }

    const bool supported = m_viewType != ViewType::list && m_viewType != ViewType::orderLine;
    if (!supported)
        warnOnce(m_viewType);
    const bool oneLine = supported && m_viewType != ViewType::form;

    switch (m_rendering) {
    case Rendering::nothing:
        m_content = new ZTNothing;
        break;
    case Rendering::jsonTree:
        m_content = jsonTree(text);
        break;
    case Rendering::swatch:
        m_content = swatch(text);
        break;
    case Rendering::text: {
        const QString shown = labelShownText(text, m_viewType, m_options.toUpperCase);
        m_shownText = shown;
        ZTTextOptions o{.style = style, .textAlign = m_options.textAlign};
        if (oneLine) {
            o.fadeOverflow = true;
            o.maxLines = 1;
            o.softWrap = false;
        } else {
            o.fadeOverflow = m_options.fadeOverflow;
            // Fading turns wrapping off whatever softWrap says; without it the option is passed
            // on, unset or not.
            o.softWrap = m_options.fadeOverflow ? std::optional<bool>(false) : m_options.softWrap;
        }
        // The text label itself, not a ZTText around it: a form of many value labels makes
        // one widget fewer for each.
        auto *line = new ZTTextLabel;
        configureTextLabel(line, shown, o);
        m_content = line;
        break;
    }
    }
    QWidget *shown = m_content;
    if (tooltip && m_rendering != Rendering::nothing) {
        m_tooltip = std::make_unique<ZTTooltipPopup>(m_content, m_options.tooltip);
        m_content->installEventFilter(this);
        showTooltipCursor();
    }
    // Only a disabled label has the wrapper that dims it: an enabled one would pass through.
    if (m_options.disabled)
        shown = m_disabled = new ZTDisabled(shown, true);
    m_top = shown;
    m_layout->addWidget(m_top);
}

int ZTLabel::heightForWidth(int width) const
{
    // A label fixed to 200 and asked about 500 still wraps at 200, so the height for 200 is the
    // true one.
    return QWidget::heightForWidth(std::min(width, maximumWidth()));
}

QSize ZTLabel::sizeHint() const
{
    const QSize hint = QWidget::sizeHint();
    // A hint wider than the label can become would come with too small a height, so the width is
    // capped and the height taken at the cap.
    if (!hasHeightForWidth() || hint.width() <= maximumWidth())
        return hint;
    return {maximumWidth(), heightForWidth(maximumWidth())};
}

bool ZTLabel::event(QEvent *event)
{
    // The providers are called again, so translated texts change without a new label.
    if (event->type() == QEvent::LanguageChange)
        refresh();
    return QWidget::event(event);
}

bool ZTLabel::eventFilter(QObject *watched, QEvent *event)
{
    // The content's own events, as a ZTTooltip around it would see them: inside a disabled
    // label's wrapper the pointer's never arrive.
    if (m_tooltip && watched == m_content) {
        // The message can change between visits, so the cursor is chosen again on entering.
        if (event->type() == QEvent::Enter)
            showTooltipCursor();
        if (m_tooltip->handle(event))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ZTLabel::showTooltipCursor()
{
    // The help cursor while there is a message, over the content.
    if (m_tooltip->hasMessage())
        m_content->setCursor(Qt::WhatsThisCursor);
    else
        m_content->unsetCursor();
}

ZTHeading::ZTHeading(ZTTextProvider text, std::optional<ZTTextStyle> style, bool disabled,
                     std::optional<double> width, QWidget *parent)
    : ZTLabel(
          std::move(text), ViewType::form,
          [&] {
              // A size in the given style wins. The theme's is copied in once, so a later theme
              // change does not alter it.
              ZTTextStyle merged = style.value_or(ZTTextStyle{});
              if (!merged.fontSize)
                  merged.fontSize = ThemeQt::current().textTheme.titleLarge.fontSize;
              return ZTLabelOptions{.style = merged, .disabled = disabled, .width = width};
          }(),
          parent)
{}

ZTBadge::ZTBadge(QWidget *child, const QString &text, Options options, QWidget *parent)
    : QWidget(parent)
    , m_child(child)
    , m_options(options)
{
    tightColumn(this)->addWidget(m_child);
    auto *label = new ZTText(text, {.style = ZTTextStyle{options.textColor, 10, std::nullopt},
                                    .textAlign = Qt::AlignCenter});
    auto *box = new ZTDecoratedBox(
        ZTBorderDecoration::allRound(
            {.backgroundColor = options.color, .borderColor = Qt::transparent, .borderWidth = 0}),
        label, 2);
    // Given a parent but no place in the layout, the badge floats over the child and takes no
    // room.
    box->setParent(this);
    box->setMinimumSize(16, 16);
    m_badge = box;
    place();
}

void ZTBadge::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void ZTBadge::place()
{
    const QSize size = m_badge->sizeHint().expandedTo(QSize(16, 16));
    m_badge->resize(size);
    // Measured from the right edge: a width of 100, a badge of 16 and a right of 4 give x 80.
    m_badge->move(width() - size.width() - static_cast<int>(m_options.right),
                  static_cast<int>(m_options.top));
    m_badge->raise();
}

ZTMonospaceFont::ZTMonospaceFont(QWidget *child, QWidget *parent)
    : QWidget(parent)
    , m_child(child)
{
    tightColumn(this)->addWidget(m_child);
    // Set on every widget, not inherited: under an application style sheet a parent's font does
    // not reach its children. Each keeps its own size and weight.
    QList<QWidget *> widgets{this};
    // Covers the widgets that exist now; those added to the child later do not get the font.
    widgets += findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        QFont font = widget->font();
        font.setFamily(family());
        font.setStyleHint(QFont::Monospace);
        widget->setFont(font);
    }
}

QString ZTMonospaceFont::family()
{
    // Runs once per process. The resource has to be registered before its path can be opened; if
    // the font cannot be loaded, the list of families is empty and the fixed name is used instead.
    static const QString name = [] {
        initPkgWidgetsMonospace();
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral(":/pkg_widgets/fonts/DejaVuSansMono.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QStringLiteral("DejaVu Sans Mono") : families.first();
    }();
    return name;
}

ZTInverseIconTextColors::ZTInverseIconTextColors(QWidget *child, QWidget *parent)
    : QWidget(parent)
    , m_child(child)
{
    tightColumn(this)->addWidget(m_child);
    applyColors();
}

QColor ZTInverseIconTextColors::colorFor(bool darkTheme)
{
    QColor c = darkTheme ? QColor(Qt::white) : QColor(Qt::black);
    c.setAlphaF(darkTheme ? 0.70f : 0.87f);
    return c;
}

void ZTInverseIconTextColors::applyColors()
{
    const QColor c = colorFor(ThemeQt::current().colorScheme.brightness == ZTBrightness::dark);
    QPalette p = palette();
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, c);
    setPalette(p); // inherited by the child's texts
    setProperty(ZTIconPainter::kInheritedIconColor, c);
    update();
}

void ZTInverseIconTextColors::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // setPalette() sends PaletteChange to this widget, so acting on that type as well would make
    // applyColors() call itself.
    if (event->type() == QEvent::ApplicationPaletteChange)
        applyColors();
}

} // namespace zt
