/*
 * Turns a document snapshot, laid out in millimetres from the top down, into a tree of tokens
 * measured in points. The document-level toPdflib converts the pages first; each converter calls
 * children(), which goes back through the element-level toPdflib to pick the next converter, so
 * nested elements become nested tokens. Element converters share a pattern: placement() moves the
 * origin to the element's own box, stroke() and fill() give the paint, and a Save encloses the
 * result. One BuildContext travels through the whole walk and collects the colours that get named,
 * so spotColors() has to run after the pages. fonts() leaves its notes in the tree's log, which
 * writeLog() passes on later.
 */
#include "pkg_penrova/conversions/pdflib_primitives.h"

#include "pkg_colors/color_tables.h"
#include "pkg_colors/colors.h"
#include "pkg_colors/extensions/color_extension.h"
#include "pkg_core/double_extension.h"
#include "pkg_core/not_implemented_exception.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace zt::penrova::PdflibPrimitives {

using namespace pdflib;

namespace {

// The three layer names are used twice, by the Layer tokens in pdflibPage and by the Makelayer
// tokens in toPdflib. Both sides must keep the same text, or a page refers to a layer that was not
// made.
const QString kPagina = QStringLiteral("Pagina");
const QString kRegister = QStringLiteral("Register");
const QString kSnijFile = QStringLiteral("Snij-file");
const QString kBlack = QStringLiteral("black");
const QString kWhite = QStringLiteral("white");
const QString kMagenta = QStringLiteral("cmyk(0,1,0,0)");
const QString kTopdownFalse = QStringLiteral("topdown=false");
const QString kFlowOptions =
    QStringLiteral("showborder=false firstlinedist=xheight lastlinedist=0.0 verticalalign=bottom");
// The trailing space matters: imageFitOptions appends its next option directly to this text.
const QString kFitPrefix = QStringLiteral("showborder=false position={center} ");
const QString kTransparent = QStringLiteral("transparent");
// 0.1 mm and 0.2 mm in points.
constexpr double kHairline = 0.2834645669291339;
constexpr double kPlaceholderLine = 0.5669291338582678;

// The butt case leaves the switch instead of returning, so a value outside the enumeration also
// ends as a butt cap.
LineCap capOf(StrokeCap cap)
{
    switch (cap) {
    case StrokeCap::round:
        return LineCap::round;
    case StrokeCap::square:
        return LineCap::projecting;
    case StrokeCap::butt:
        break;
    }
    return LineCap::butt;
}

// Coarse rounding for comparing aspect ratios in imageFitOptions; lengths go through R instead.
double R2(double v)
{
    return DoubleExtension::toPrecision(v, 2);
}

QString num(double v)
{
    return colors::numberText(v);
}

// A Strokefillcontext of the paint tokens there are, then the shapes.
TokenPtr paintContext(TokenPtr stroke, TokenPtr fill, Tokens shapes)
{
    // Either paint may be null and is then left out, so callers can pass on the results of
    // stroke() and fill() unchecked. Paint comes before the shapes because it applies to the
    // tokens that follow it.
    Tokens children;
    children.reserve(shapes.size() + 2);
    if (stroke)
        children.push_back(std::move(stroke));
    if (fill)
        children.push_back(std::move(fill));
    for (TokenPtr &shape : shapes)
        children.push_back(std::move(shape));
    return make<Strokefillcontext>(std::move(children));
}

// A null drawing is allowed and gives a Save that holds the placement alone, which is how an
// element without paint is written.
TokenPtr saveOf(Tokens placed, TokenPtr drawing = nullptr)
{
    if (drawing)
        placed.push_back(std::move(drawing));
    return make<Save>(std::move(placed));
}

// A first fill colour that is not fully transparent: what a Fill would paint with.
bool hasFill(const ElementProperties &p)
{
    return !p.fillColors.isEmpty() && qAlpha(p.fillColors.first()) != 0;
}

// Takes the amount off each dimension once, not once per side. With one stroke width this gives
// the box along the middle of the stroke, with two the box inside it: 40 by 30 with stroke 2
// becomes 38 by 28, or 36 by 26.
QSizeF shrunk(QSizeF size, double by)
{
    return QSizeF(size.width() - by, size.height() - by);
}

// A rectangle at the origin of that size, rounded, with the element's corner radius.
TokenPtr background(const ElementProperties &p, QSizeF inner, Tokens children)
{
    return make<Rectangle>(RectangleOptions{.urx = R(mm2pt(inner.width())),
                                            .ury = R(mm2pt(inner.height())),
                                            .radius = R(mm2pt(p.radius))},
                           std::move(children));
}

// The character's code in lower-case hexadecimal.
QString codeHex(QChar c)
{
    // No prefix and no padding: '<' gives "3c", and textOptions puts the 0x in front.
    return QString::number(c.unicode(), 16);
}

} // namespace

// Rounds to 6 decimals so that a number held in a token equals the one read back from its written
// text. The arithmetic path is a shortcut for the common case; large values and near-ties go to
// DoubleExtension::toPrecision.
double R(double v)
{
    // Zero without sign, as the fixed text reads back.
    if (v == 0)
        return 0.0;
    // Below a million points v * 1e6 is within 1.2e-4 of its exact value, so away from a half
    // its nearest integer is the fixed text's last digits, and that integer over 1e6 (rounded
    // once) is what reading the text gives. A value at 6 decimals is its own rounding.
    if (std::abs(v) < 1e6) {
        // For 1.2345678 scaled is 1234567.8, nearest is 1234568 and the result is 1.234568. For
        // 0.1234565 scaled lies at about 123456.5, too close to a half to trust the product, so
        // the exact path decides.
        const double scaled = v * 1e6;
        const double nearest = std::nearbyint(scaled);
        if (std::abs(std::abs(scaled - std::trunc(scaled)) - 0.5) > 1e-3)
            return nearest / 1e6;
    }
    return DoubleExtension::toPrecision(v, 6);
}

// The result is not rounded. Callers add and subtract first and apply R() last, so rounding errors
// do not pile up.
double mm2pt(double millimetres)
{
    return millimetres * k;
}

// Each number is rounded separately with R(), so the text agrees with the rounded lengths that go
// into the tokens.
QString boxText(double left, double top, double right, double bottom)
{
    return num(R(left)) + u' ' + num(R(top)) + u' ' + num(R(right)) + u' ' + num(R(bottom));
}

// The cache key is the full QRgb, alpha included, so one colour at two opacities is looked up
// twice and may be listed twice in m_named; spotColors drops such repeats. A colour without a name
// in the table is called by its hex text. The returned reference is to the value stored in
// m_names, not to a fresh string.
const QString &BuildContext::colorName(QRgb color)
{
    auto found = m_names.find(color);
    if (found == m_names.end()) {
        const QString hex = ColorExtension::toHtmlHex(QColor::fromRgba(color));
        const QString &name = entry(colors::shortHex(hex)).name;
        found = m_names.insert(color, name.isEmpty() ? hex : name);
        // Runs only when a colour is first seen. This list is how colours met during the page walk
        // reach spotColors.
        m_named.append(hex);
    }
    return *found;
}

// Looks each short hex up once and keeps the result. colorName and the spotColors overload that
// takes a context share this cache, so a colour named on a page is not searched for again when its
// spot colour is made.
const colors::ColorEntry &BuildContext::entry(const QString &shortHex)
{
    auto found = m_entries.find(shortHex);
    if (found == m_entries.end())
        found = m_entries.insert(shortHex, colors::hex2entry(shortHex));
    return *found;
}

// Looked up on first use and then kept. It does not add to m_named, and need not, since spotColors
// starts its list with black.
const QString &BuildContext::blackName()
{
    if (!m_black)
        m_black = colors::hex2name(QStringLiteral("000000"));
    return *m_black;
}

// Builds the transformation that all element converters start with: go to the centre, rotate,
// scale, then step back by half the inner size. Afterwards the origin is the inner box's lower
// left corner and shapes can be drawn from 0,0. The order is essential, because rotation and
// scaling act around the current origin, which must be the centre at that moment. The parent's
// size has to be filled in, as it is needed to turn the vertical axis.
Tokens placement(const PenrovaElementSnapshot &element, double stroke, QSizeF inner)
{
    const ElementProperties &p = element.properties;
    const double cx = (p.offset.x() + stroke / 2) + inner.width() / 2;
    // Offsets count down from the parent's top while the drawing counts up from its bottom. With
    // parent height 100, offset y 20, stroke 2 and inner height 28 this gives 100 - (20 + 1 + 28)
    // + 14 = 65, which is the centre 35 below the top.
    const double cy = element.parentSize.height() - ((p.offset.y() + stroke / 2) + inner.height()) +
                      inner.height() / 2;
    // The angle changes sign because flipping the vertical axis also flips the direction of
    // rotation.
    return tokens(make<Translate>(R(mm2pt(cx)), R(mm2pt(cy))), make<Rotate>(-p.angle),
                  make<Scale>(p.scale, p.scale),
                  make<Translate>(-R(mm2pt(inner.width() / 2)), -R(mm2pt(inner.height() / 2))));
}

TokenPtr stroke(const ElementProperties &p, BuildContext &context, bool withCap)
{
    // Written as a negated comparison so that NaN counts as no stroke too. A fully transparent
    // stroke colour still gives a token, with alpha 0, whereas fill() returns null for a
    // transparent fill.
    if (!(p.strokeWidth > 0))
        return nullptr;
    // Alpha and tint are stored as 0 to 255 and written as 0 to 1, so 255 becomes 1. The element's
    // cap is used only when the caller asks for it; otherwise the cap is butt.
    return make<Stroke>(StrokeOptions{.color = context.colorName(p.strokeColor),
                                      .weight = R(mm2pt(p.strokeWidth)),
                                      .alpha = R(qAlpha(p.strokeColor) / 255.0),
                                      .linecap = withCap ? capOf(p.strokeCap) : LineCap::butt,
                                      .tint = p.strokeTint / 255.0});
}

TokenPtr fill(const ElementProperties &p, BuildContext &context)
{
    if (!hasFill(p))
        return nullptr;
    const QRgb first = p.fillColors.first();
    // Only the first fill colour is painted. A missing tint counts as 255, which is full strength,
    // so a short or empty tint list does no harm.
    return make<Fill>(R(qAlpha(first) / 255.0), p.fillTints.value(0, 255) / 255.0,
                      context.colorName(first));
}

// Converts in list order, which is also the drawing order, so later children lie on top. Elements
// for which toPdflib returns null are skipped together with everything below them. Each call
// builds new tokens, so calling it twice duplicates the children.
Tokens children(const PenrovaElementSnapshot &element, BuildContext &context)
{
    Tokens converted;
    converted.reserve(element.children.size());
    for (const PenrovaElementSnapshot &child : element.children) {
        if (TokenPtr token = toPdflib(child, context))
            converted.push_back(std::move(token));
    }
    return converted;
}

TokenPtr toPdflib(const PenrovaElementSnapshot &element, BuildContext &context)
{
    // There is no default label, so a compiler that checks enumeration switches can point out a
    // new element type that is not handled here. The types grouped at the end have no drawing of
    // their own and give null.
    switch (element.properties.type) {
    case ElementType::page:
        return pdflibPage(element, context);
    case ElementType::rectangle:
        return pdflibRectangle(element, context);
    case ElementType::ellipse:
        return pdflibEllipse(element, context);
    case ElementType::circle:
        return pdflibCircle(element, context);
    case ElementType::triangle:
        return pdflibTriangle(element, context);
    case ElementType::line:
        return pdflibLine(element, context);
    case ElementType::placeholder:
        return pdflibPlaceholder(element, context);
    case ElementType::group:
        return pdflibGroup(element, context);
    case ElementType::text:
        return pdflibText(element, context);
    case ElementType::image:
        return pdflibImage(element, context);
    case ElementType::container:
    case ElementType::grid:
    case ElementType::none:
    case ElementType::penrova:
        break;
    }
    return nullptr;
}

// Builds three layers: the clipped content, the crop marks and the box outlines. A page of 210 by
// 297 mm gets a media box of 230 by 317 mm, a trim box from 10 to 220 mm across and a bleed box
// from 7 to 223 mm.
TokenPtr pdflibPage(const PenrovaElementSnapshot &page, BuildContext &context)
{
    const ElementProperties &p = page.properties;
    const double w = mm2pt(p.size.width());
    const double h = mm2pt(p.size.height());
    // Boxes as left, top, right, bottom in the layout's top-down sense: the media box has
    // 10 mm around the trim box, the bleed box 3 mm.
    const double mRight = mm2pt(p.size.width() + 20);
    // The margin is the same on all sides, so the trim and bleed boxes keep their place whichever
    // way the vertical axis runs. Unequal margins would break the top-down coordinates used below.
    const double mBottom = mm2pt(p.size.height() + 20);
    const double tLeft = mm2pt(10);
    const double tTop = mm2pt(10);
    const double tRight = mm2pt(10) + w;
    const double tBottom = mm2pt(10) + h;
    const double bLeft = tLeft - kBleed;
    const double bTop = tTop - kBleed;
    const double bRight = tRight + kBleed;
    const double bBottom = tBottom + kBleed;
    const double bleedWidth = R(bRight - bLeft);
    const double bleedHeight = R(bBottom - bTop);

    Tokens content;
    content.reserve(page.children.size() + 4);
    // Starts at the bleed box's corner, so that the background and the clip can both be drawn from
    // 0,0 at bleed size.
    content.push_back(make<Translate>(R(bLeft), R(bTop)));
    if (TokenPtr background = fill(p, context)) {
        content.push_back(paintContext(
            nullptr, std::move(background),
            tokens(make<Rectangle>(RectangleOptions{.urx = bleedWidth, .ury = bleedHeight}))));
    }
    // Holds the children inside the bleed box. The clip stays within the Save around this content;
    // the crop marks lie wholly outside the bleed box and would disappear if it applied to them.
    content.push_back(
        make<Rectangle>(RectangleOptions{.urx = bleedWidth, .ury = bleedHeight, .clip = true}));
    // Moves from the bleed corner to the trim corner. Children are placed relative to the page's
    // trim size, so this has to come after the background and the clip, which use the bleed
    // corner.
    content.push_back(make<Translate>(R(kBleed), R(kBleed)));
    for (TokenPtr &child : children(page, context))
        content.push_back(std::move(child));

    const double hairline = R(kHairline);
    const auto line = [](double llx, double lly, double urx, double ury) {
        return make<Line>(R(llx), R(lly), R(urx), R(ury));
    };
    // Eight crop marks, two at each corner, in line with the trim edges. Each runs from the media
    // box's edge and stops at the bleed box: on the left that is from 0 to 7 mm across, at the
    // height of a trim edge, so no mark touches printed content.
    Tokens marks =
        tokens(make<Stroke>(StrokeOptions{.color = kBlack, .weight = hairline}),
               line(0, tBottom, bLeft, tBottom), line(tLeft, mBottom, tLeft, bBottom),
               line(bRight, tBottom, mRight, tBottom), line(tRight, mBottom, tRight, bBottom),
               line(0, tTop, bLeft, tTop), line(tLeft, 0, tLeft, bTop),
               line(bRight, tTop, mRight, tTop), line(tRight, 0, tRight, bTop));
    // Here lly takes the bottom and ury the top of the top-down values, so lly is the larger
    // number. The rectangle covers the same area either way.
    Tokens outlines = tokens(
        make<Graphicsstate>(), make<Stroke>(StrokeOptions{.color = kMagenta, .weight = hairline}),
        make<Rectangle>(RectangleOptions{.llx = R(tLeft),
                                         .lly = R(tBottom),
                                         .urx = R(tRight),
                                         .ury = R(tTop),
                                         .comment = QStringLiteral("trimbox")}),
        make<Rectangle>(RectangleOptions{.llx = R(bLeft),
                                         .lly = R(bBottom),
                                         .urx = R(bRight),
                                         .ury = R(bTop),
                                         .comment = QStringLiteral("bleedbox")}));

    return make<Page>(
        PageOptions{.width = R(mRight),
                    .height = R(mBottom),
                    .mediabox = boxText(0, 0, mRight, mBottom),
                    .trimbox = boxText(tLeft, tTop, tRight, tBottom),
                    .bleedbox = boxText(bLeft, bTop, bRight, bBottom),
                    .options = kTopdownFalse},
        tokens(make<Layer>(kPagina, tokens(make<Save>(std::move(content)))),
               make<Layer>(kRegister,
                           tokens(make<Save>(tokens(make<Strokefillcontext>(std::move(marks)))))),
               make<Layer>(kSnijFile, tokens(make<Strokefillcontext>(std::move(outlines))))));
}

TokenPtr pdflibRectangle(const PenrovaElementSnapshot &element, BuildContext &context)
{
    const ElementProperties &p = element.properties;
    const double s = p.strokeWidth;
    const QSizeF inner = shrunk(p.size, s);
    // Stroke, fill and children are converted in separate steps, which fixes the order in which
    // their colours enter the context. As arguments of a single call their order would be left to
    // the compiler.
    TokenPtr line = stroke(p, context);
    TokenPtr area = fill(p, context);
    Tokens placed = placement(element, s, inner);
    // Without paint only the placement remains. The children are then not converted either, so
    // they neither draw nor name colours.
    if (!line && !area)
        return saveOf(std::move(placed));
    return saveOf(std::move(placed),
                  paintContext(std::move(line), std::move(area),
                               tokens(background(p, inner, children(element, context)))));
}

TokenPtr pdflibEllipse(const PenrovaElementSnapshot &element, BuildContext &context)
{
    const ElementProperties &p = element.properties;
    const double s = p.strokeWidth;
    const QSizeF inner = shrunk(p.size, s);
    TokenPtr line = stroke(p, context, true);
    TokenPtr area = fill(p, context);
    Tokens placed = placement(element, s, inner);
    if (!line && !area)
        return saveOf(std::move(placed));
    // The centre and the radii are the same two numbers, because placement() has put the origin at
    // the corner of the inner box.
    const double x = R(mm2pt(inner.width() / 2));
    const double y = R(mm2pt(inner.height() / 2));
    return saveOf(std::move(placed),
                  paintContext(std::move(line), std::move(area),
                               tokens(make<Ellipse>(
                                   EllipseOptions{.x = x, .y = y, .radiusx = x, .radiusy = y},
                                   children(element, context)))));
}

// Draws the stroke and the fill as two separate arcs, unlike the ellipse, because they differ in
// radius and in closing: the outline stays an open arc, the filled area is closed.
TokenPtr pdflibCircle(const PenrovaElementSnapshot &element, BuildContext &context)
{
    const ElementProperties &p = element.properties;
    const double s = p.strokeWidth;
    const QSizeF inner = shrunk(p.size, s);
    Tokens drawing = placement(element, s, inner);
    const double x = R(mm2pt(inner.width() / 2));
    const double y = R(mm2pt(inner.height() / 2));
    // Angles are negated for the same reason as the rotation in placement(). The children are
    // converted anew in each call, so a circle with both stroke and fill carries them in both
    // arcs.
    const auto arc = [&](double radius, bool closed) {
        return make<Arc>(ArcOptions{.x = x,
                                    .y = y,
                                    .radius = R(mm2pt(radius)),
                                    .startAngle = -p.startAngle,
                                    .endAngle = -p.endAngle,
                                    .closed = closed},
                         children(element, context));
    };
    // The smaller half dimension is the radius, so the arc fits in a box that is not square; its
    // centre stays in the middle of that box.
    if (TokenPtr line = stroke(p, context, true)) {
        drawing.push_back(
            paintContext(std::move(line), nullptr,
                         tokens(arc(std::min(inner.width() / 2, inner.height() / 2), false))));
    }
    if (TokenPtr area = fill(p, context)) {
        // The fill's edge is the stroke's inner edge.
        const QSizeF within = shrunk(p.size, 2 * s);
        // For a 20 by 20 element with stroke 2 the outline has radius 9 and covers 8 to 10, and
        // the fill has radius 8, so the two meet without overlapping.
        drawing.push_back(
            paintContext(nullptr, std::move(area),
                         tokens(arc(std::min(within.width() / 2, within.height() / 2), true))));
    }
    return make<Save>(std::move(drawing));
}

TokenPtr pdflibTriangle(const PenrovaElementSnapshot &element, BuildContext &context)
{
    const ElementProperties &p = element.properties;
    const double s = p.strokeWidth;
    const QSizeF inner = shrunk(p.size, s);
    TokenPtr line = stroke(p, context);
    TokenPtr area = fill(p, context);
    Tokens placed = placement(element, s, inner);
    if (!line && !area)
        return saveOf(std::move(placed));
    // The numbers describe an upright triangle on the inner box: the apex halfway across at full
    // height, the base as wide as the box.
    return saveOf(
        std::move(placed),
        paintContext(std::move(line), std::move(area),
                     tokens(make<Triangle>(R(mm2pt(inner.width() / 2)), R(mm2pt(inner.height())),
                                           R(mm2pt(inner.width())), children(element, context)))));
}

TokenPtr pdflibLine(const PenrovaElementSnapshot &element, BuildContext &context)
{
    const ElementProperties &p = element.properties;
    TokenPtr line = stroke(p, context, true);
    // A fill is never drawn on a line; it only keeps an unstroked line from being dropped.
    const bool visible = line || hasFill(p);
    // The line is placed by its full size with stroke 0: it runs through the box itself, and its
    // width is not taken off the size as it is for closed shapes.
    Tokens placed = placement(element, 0, p.size);
    if (!visible)
        return saveOf(std::move(placed));
    const double w = R(mm2pt(p.size.width()));
    const double h = R(mm2pt(p.size.height()));
    TokenPtr drawn;
    // Heights count upward here, so north_east runs from the lower left to the upper right corner
    // and south_east from the upper left to the lower right. The north and east modes run through
    // the middle of the box.
    switch (p.lineMode) {
    case LineMode::north: {
        const double x = R(mm2pt(p.size.width() / 2));
        drawn = make<Line>(x, 0.0, x, h);
        break;
    }
    case LineMode::north_east:
        drawn = make<Line>(0.0, 0.0, w, h);
        break;
    case LineMode::east: {
        const double y = R(mm2pt(p.size.height() / 2));
        drawn = make<Line>(0.0, y, w, y);
        break;
    }
    case LineMode::south_east:
        drawn = make<Line>(0.0, h, w, 0.0);
        break;
    }
    return saveOf(std::move(placed),
                  paintContext(std::move(line), nullptr, tokens(std::move(drawn))));
}

TokenPtr pdflibPlaceholder(const PenrovaElementSnapshot &element, BuildContext &context)
{
    const ElementProperties &p = element.properties;
    const double s = p.strokeWidth;
    const QSizeF inner = shrunk(p.size, s);
    const double w = R(mm2pt(p.size.width()));
    const double h = R(mm2pt(p.size.height()));
    // Placed by its own stroke, always drawn with the fixed thin one and its diagonals.
    TokenPtr line =
        make<Stroke>(StrokeOptions{.color = context.blackName(), .weight = R(kPlaceholderLine)});
    return saveOf(
        placement(element, s, inner),
        paintContext(std::move(line), fill(p, context),
                     tokens(make<Rectangle>(RectangleOptions{.urx = R(mm2pt(inner.width())),
                                                             .ury = R(mm2pt(inner.height()))},
                                            children(element, context)),
                            make<Line>(0.0, 0.0, w, h), make<Line>(w, 0.0, 0.0, h))));
}

// Has no paint of its own. The children follow the placement inside the same Save, so they move,
// rotate and scale along with the group.
TokenPtr pdflibGroup(const PenrovaElementSnapshot &element, BuildContext &context)
{
    Tokens drawing = placement(element, 0, element.properties.size);
    for (TokenPtr &child : children(element, context))
        drawing.push_back(std::move(child));
    return make<Save>(std::move(drawing));
}

// Finds the options that hold for the text as a whole: those of the first option list in the first
// line that starts with "save". With '<' as the opening character, "<save fontsize=12>Hello" gives
// "fontsize=12". Without text or without such a list the result is empty.
QString defaultTextFormatting(const ElementProperties &p, QChar optionListCharacter)
{
    if (p.textPdflib.isEmpty())
        return {};
    const QString &line = p.textPdflib.first();
    for (qsizetype open = line.indexOf(optionListCharacter); open >= 0;
         open = line.indexOf(optionListCharacter, open + 1)) {
        // The closing character is always '>', whatever character opens the list. Without one
        // there can be no complete list further on, so the search ends.
        const qsizetype close = line.indexOf(u'>', open + 1);
        if (close < 0)
            break;
        const QStringView list = QStringView(line).mid(open + 1, close - open - 1);
        // Drops the four letters of "save" and the blanks around the rest. Lists that begin
        // differently are passed over and the search continues after their opening character.
        if (list.startsWith(u"save"))
            return list.mid(4).trimmed().toString();
    }
    return {};
}

QString textOptions(const ElementProperties &p)
{
    // The text announces its own option list character by starting with it; '<' is used when there
    // is no text. The list is tested before its first line, because first() and front() may not be
    // called on something empty.
    const QChar ch = !p.textPdflib.isEmpty() && !p.textPdflib.first().isEmpty()
                         ? p.textPdflib.first().front()
                         : QChar(u'<');
    return u"begoptlistchar=0x" + codeHex(ch) + u" maxspacing=5000 fixedleading=true alignment=" +
           storedName(p.textAlign) + u' ' + defaultTextFormatting(p, ch);
}

// The background is drawn on the inner box as for a rectangle, then the origin moves to the text
// area and a Textflow holds the lines. Unlike a rectangle, a text element without stroke and fill
// still draws, since its text does not depend on them.
TokenPtr pdflibText(const PenrovaElementSnapshot &element, BuildContext &context)
{
    const ElementProperties &p = element.properties;
    const double s = p.strokeWidth;
    const double pad = p.spacing;
    const QSizeF inner = shrunk(p.size, s);
    const double areaWidth = R(mm2pt(p.size.width() - 2 * s - 2 * pad));
    const double areaHeight = R(mm2pt(p.size.height() - 2 * s - 2 * pad));
    // The last vertical offset is taken as the height of the whole text. With no offsets the
    // height is 0.
    const double textHeight = p.textOffsetsY.isEmpty() ? 0.0 : R(mm2pt(p.textOffsetsY.last()));
    // The flow box starts at the top of the area, so top alignment needs no shift and the others
    // move down by part of the free space. With an area of 100 and text of 40, middle shifts by
    // -30 and bottom by -60.
    double shift = 0.0;
    if (p.verticalAlignment == VerticalAlignment::middle)
        shift = -(areaHeight - textHeight) / 2;
    else if (p.verticalAlignment == VerticalAlignment::bottom)
        shift = -(areaHeight - textHeight);

    Tokens drawing = placement(element, s, inner);
    drawing.reserve(drawing.size() + 3);
    TokenPtr line = stroke(p, context);
    TokenPtr area = fill(p, context);
    if (line || area) {
        drawing.push_back(paintContext(std::move(line), std::move(area),
                                       tokens(background(p, inner, children(element, context)))));
    }
    // The origin is in the middle of the stroke at this point, so half a stroke plus the spacing
    // reaches the corner of the text area. The vertical shift is added before rounding.
    const double corner = mm2pt(s / 2 + pad);
    drawing.push_back(make<Translate>(R(corner), R(corner + shift)));
    Tokens lines;
    lines.reserve(size_t(p.textPdflib.size()));
    for (const QString &text : p.textPdflib)
        lines.push_back(make<Cdata>(text));
    // The box is as high as the text and hangs from the top of the area: with an area of 100 and
    // text of 40 it runs from 60 to 100, and a bottom shift of -60 brings it to 0 to 40.
    drawing.push_back(make<Textflow>(TextflowOptions{.lly = areaHeight - textHeight,
                                                     .urx = R(areaWidth - kBleed),
                                                     .ury = R(areaHeight),
                                                     .textoptions = textOptions(p),
                                                     .options = kFlowOptions},
                                     std::move(lines)));
    return make<Save>(std::move(drawing));
}

// Chooses the fitting options for a picture. Both sizes must be in the same unit, points at the
// only call here, because they are divided by each other and subtracted.
QString imageFitOptions(const ElementProperties &p, QSizeF content, QSizeF imageSize)
{
    // Guards the divisions below by the image's size and by its scale. An empty text means that no
    // fitting options are given.
    if (imageSize.width() == 0 || imageSize.height() == 0 || p.imageScale <= 0)
        return {};
    // Rounding to 2 decimals makes nearly equal shapes count as equal: 1.333 and 1.331 both become
    // 1.33, and the plain automatic fit is chosen.
    const double contentAspect = R2(content.width() / content.height());
    const double imageAspect = R2(imageSize.width() / imageSize.height());
    const auto boxed = [&content](double factor) -> QString {
        return kFitPrefix + u"boxsize={" + num(content.width() * factor) + u' ' +
               num(content.height() * factor) + u"} fitmethod=slice";
    };
    QString options;
    switch (p.imageFit) {
    case ElementImageFit::fill:
        options = kFitPrefix + u"fitmethod=entire";
        break;
    case ElementImageFit::cover:
        options = kFitPrefix + u"fitmethod=slice";
        break;
    case ElementImageFit::fitWidth:
        // A box relatively wider than the image needs the image enlarged until the width is
        // filled. For content of 200 by 100 and an image of 100 by 100 the factor is 2 and the box
        // size becomes 400 by 200.
        options = contentAspect > imageAspect ? boxed(content.width() / imageSize.width())
                                              : QString(kFitPrefix + u"fitmethod=auto");
        break;
    case ElementImageFit::fitHeight:
        // The mirror case, for a box relatively narrower than the image: content of 100 by 200 and
        // an image of 100 by 100 give the factor 2 and a box size of 200 by 400.
        options = contentAspect < imageAspect ? boxed(content.height() / imageSize.height())
                                              : QString(kFitPrefix + u"fitmethod=auto");
        break;
    case ElementImageFit::none: {
        // Cuts the visible part out of the image, in the image's own unscaled points, hence the
        // division by the scale. The offset counts from the image's top but the clipping from its
        // bottom. For an image 300 high, content of 100 by 100, scale 2 and no offset, the part is
        // 0 to 50 across and 250 to 300 up: the upper left corner.
        const double x0 = mm2pt(p.imageOffset.x());
        const double y0 =
            imageSize.height() - content.height() / p.imageScale - mm2pt(p.imageOffset.y());
        const double x1 = x0 + content.width() / p.imageScale;
        const double y1 = y0 + content.height() / p.imageScale;
        options = u"matchbox={clipping={" + num(x0) + u' ' + num(y0) + u' ' + num(x1) + u' ' +
                  num(y1) + u"}}";
        break;
    }
    case ElementImageFit::contain:
    case ElementImageFit::scaleDown:
        options = kFitPrefix + u"fitmethod=auto";
        break;
    }
    return options.trimmed();
}

TokenPtr pdflibImage(const PenrovaElementSnapshot &element, BuildContext &context)
{
    const ElementProperties &p = element.properties;
    // Tested before anything is built, because the reference is dereferenced below for both kinds
    // of picture. The exception leaves the whole conversion, so no partial tree is returned.
    if (!element.imageReference)
        throw NotImplementedException(u"no picture reference for the image element \"" + p.id +
                                      u"\" (image " + p.imageId + u')');
    const double s = p.strokeWidth;
    const double pad = mm2pt(p.spacing);
    const QSizeF inner = shrunk(p.size, s);
    const QSizeF content(R(mm2pt(p.size.width() - 2 * s)), R(mm2pt(p.size.height() - 2 * s)));
    const bool round = p.imageClipMode == ImageClipMode::round;
    const double cx = mm2pt(inner.width() / 2);
    const double cy = mm2pt(inner.height() / 2);

    Tokens drawing = placement(element, s, inner);
    // The cap is passed on only for a round image, whose border is an ellipse; a rectangular
    // border is stroked as in pdflibRectangle.
    TokenPtr line = stroke(p, context, round);
    TokenPtr area = fill(p, context);
    if (line || area) {
        TokenPtr border =
            round ? make<Ellipse>(
                        EllipseOptions{.x = R(cx), .y = R(cy), .radiusx = R(cx), .radiusy = R(cy)},
                        children(element, context))
                  : background(p, inner, children(element, context));
        drawing.push_back(
            paintContext(std::move(line), std::move(area), tokens(std::move(border))));
    }

    // Like the text corner: half a stroke plus the spacing, counted from the inner box. With size
    // 40, stroke 2 and spacing 3 mm the picture starts at 4 and is 40 - 4 - 6 = 30 wide, so its
    // centre is at 19, the middle of the 38 mm inner box.
    const double corner = R(mm2pt(s / 2 + p.spacing));
    const double width = content.width() - 2 * pad;
    const double height = content.height() - 2 * pad;
    const QSizeF imageSize(R(mm2pt(p.imageSize.width())), R(mm2pt(p.imageSize.height())));
    const QString options = imageFitOptions(p, content, imageSize);
    TokenPtr picture;
    if (p.imageIsPdf) {
        // The element's pageIndex counts from zero and the token's page from one, so index 0 asks
        // for page 1.
        picture =
            make<Pdf>(PdfOptions{.filename = *element.imageReference,
                                 .page = p.pageIndex + 1,
                                 .x = corner,
                                 .y = corner,
                                 .width = width,
                                 .height = height,
                                 .options = options,
                                 .pdiusebox = p.useTrimbox ? QStringLiteral("trim") : QString(),
                                 .alpha = p.imageAlpha / 255.0,
                                 .scale = p.imageScale});
    } else {
        picture = make<Image>(ImageOptions{.filename = *element.imageReference,
                                           .x = corner,
                                           .y = corner,
                                           .width = width,
                                           .height = height,
                                           .alpha = p.imageAlpha / 255.0,
                                           .scale = p.imageScale,
                                           .options = options});
    }
    // The clip gets a Save of its own so that it ends with the picture. Its radius is that of the
    // picture, not of the border: for size 40, stroke 2 and spacing 3 mm that is 15 against 19.
    if (round) {
        // The clip is centred where the picture is: on the inner box's centre.
        drawing.push_back(make<Save>(tokens(make<Ellipse>(EllipseOptions{.x = R(cx),
                                                                         .y = R(cy),
                                                                         .radiusx = R(width / 2),
                                                                         .radiusy = R(height / 2),
                                                                         .clip = true}),
                                            std::move(picture))));
    } else {
        drawing.push_back(std::move(picture));
    }
    return make<Save>(std::move(drawing));
}

// For callers without a page walk behind them: only the colours passed in are covered, next to the
// fixed black and white.
Tokens spotColors(const QStringList &usedColors)
{
    BuildContext context;
    return spotColors(usedColors, context);
}

// Makes one spot colour for each distinct short hex. The list may hold repeats, such as a colour
// that is both in the document's used colours and named on a page; the first one counts.
Tokens spotColors(const QStringList &usedColors, BuildContext &context)
{
    const QString zero = QStringLiteral("0.0");
    // Black and white are entered beforehand because their spot colours are written out by hand
    // below. Without these entries a document using them would define them a second time.
    QHash<QString, QString> named{{QStringLiteral("000000"), kBlack},
                                  {QStringLiteral("FFFFFF"), kWhite}};
    std::vector<MakespotcolorOptions> spots{
        {.name = kWhite, .c = zero, .m = zero, .y = zero, .k = zero, .alpha = 0.0},
        {.name = kBlack, .c = zero, .m = zero, .y = zero, .k = QStringLiteral("1.0")}};
    for (const QString &text : usedColors) {
        if (text == kTransparent)
            continue;
        const QString hex = colors::shortHex(text);
        if (named.contains(hex))
            continue;
        const colors::ColorEntry &entry = context.entry(hex);
        // The ink values come from the hex of the table entry, not from the colour that was asked
        // for, so the spot colour matches the entry whose name it carries.
        const colors::CMYK cmyk = colors::RGB2CMYKv2(colors::HEX2RGB(entry.hex));
        const QString name = entry.flag ? u"PANTONE " + entry.name : entry.name;
        named.insert(hex, name);
        spots.push_back({.name = name,
                         .c = num(cmyk.cyan()),
                         .m = num(cmyk.magenta()),
                         .y = num(cmyk.yellow()),
                         .k = num(cmyk.black())});
    }
    // By code unit: the upper-case guide names before "black" and "white".
    std::stable_sort(spots.begin(), spots.end(),
                     [](const MakespotcolorOptions &a, const MakespotcolorOptions &b) {
                         return a.name < b.name;
                     });
    Tokens made;
    made.reserve(spots.size());
    for (MakespotcolorOptions &spot : spots)
        made.push_back(make<Makespotcolor>(std::move(spot)));
    return made;
}

// Tries every family in four styles and two file formats against the files at hand, then gives
// each missing style another file of the same family. Names are matched exactly, including case.
// The notes about substitutes and failures go to log; nothing is thrown.
Tokens fonts(const QStringList &usedFonts, const QStringList &fontFiles, QList<LogNote> &log)
{
    struct FontInfo
    {
        QString name;
        QString file;
    };
    static const QString styles[] = {QStringLiteral("Regular"), QStringLiteral("Bold"),
                                     QStringLiteral("Italic"), QStringLiteral("BoldItalic")};
    static const QString extensions[] = {QStringLiteral("ttf"), QStringLiteral("otf")};
    const QSet<QString> available(fontFiles.begin(), fontFiles.end());
    QList<FontInfo> found;
    QStringList missing; // a set in first-seen order
    for (const QString &family : usedFonts) {
        for (const QString &style : styles) {
            for (const QString &extension : extensions) {
                const QString file = family + u'-' + style + u'.' + extension;
                if (available.contains(file))
                    found.append({family + u'-' + style, file});
                else if (!missing.contains(file))
                    missing.append(file);
            }
        }
    }
    // A style found in the other format is not missing.
    const auto foundInOtherFormat = [&found](const QString &file) {
        // If Demo-Bold.otf was found, Demo-Bold.ttf is on the missing list all the same; swapping
        // the extension recognises it, so no substitute is sought for Demo-Bold.
        const qsizetype dot = file.lastIndexOf(u'.');
        const QString other =
            file.left(dot) + u'.' +
            (file.mid(dot + 1) == u"ttf" ? QStringLiteral("otf") : QStringLiteral("ttf"));
        return std::any_of(found.begin(), found.end(), [&other](const FontInfo &f) {
            return f.file.compare(other, Qt::CaseInsensitive) == 0;
        });
    };
    QStringList missingNames;
    for (const QString &file : missing) {
        if (foundInOtherFormat(file))
            continue;
        // When both formats are missing, the two file names reduce to one style name here, so a
        // style is substituted and logged once.
        const QString name = file.left(file.lastIndexOf(u'.'));
        if (!missingNames.contains(name))
            missingNames.append(name);
    }
    for (const QString &name : missingNames) {
        // The last dash is the one before the style, so a family name may contain dashes itself:
        // "My-Demo-Bold" splits into "My-Demo" and "Bold".
        const qsizetype dash = name.lastIndexOf(u'-');
        const QString family = dash >= 0 ? name.left(dash) : name;
        const QString regular = family + u"-Regular";
        const QString prefix = family + u'-';
        // The regular style is preferred, and otherwise the first entry of the family in found.
        // With only Demo-Bold.ttf present, Demo-Regular is given that file.
        auto substitute = std::find_if(found.begin(), found.end(),
                                       [&regular](const FontInfo &f) { return f.name == regular; });
        if (substitute == found.end()) {
            substitute = std::find_if(found.begin(), found.end(), [&prefix](const FontInfo &f) {
                return f.name.startsWith(prefix);
            });
        }
        // Nothing of the family was found, so this style gets no Loadfont and only the warning
        // tells of it.
        if (substitute == found.end()) {
            log.append({Level::WARNING, u"Cannot find a substitute font for " + name});
            continue;
        }
        // Copied before the append below, which may move the list's storage and leave the iterator
        // invalid. The appended entry can itself serve as the substitute for a later style.
        const QString file = substitute->file;
        log.append({Level::INFO, u"Font substitute: " + family + u" -> " + file});
        found.append({name, file});
    }
    // Added after the search, so it never stands in for a missing style. The stylesheet in
    // toPdflib names this font, so it is loaded even when the document uses no fonts.
    found.append({QStringLiteral("Arial"), QStringLiteral("Arial.ttf")});
    Tokens made;
    QSet<std::pair<QString, QString>> written;
    for (const FontInfo &font : std::as_const(found)) {
        // A family listed twice in usedFonts puts the same pairs in found again. Name and file are
        // compared together, so two styles that share a substitute file both stay.
        if (written.contains({font.name, font.file}))
            continue;
        written.insert({font.name, font.file});
        made.push_back(make<Loadfont>(font.name, font.file));
    }
    return made;
}

// Building the tree only collects notes; they reach the logger when the caller asks for it here.
void PdflibTree::writeLog() const
{
    for (const LogNote &note : log)
        logger().log(note.level, note.message);
}

// Converts the pages before the resources but places them after the resources in the Document. The
// two orders differ because the colours are known only after the walk.
PdflibTree toPdflib(const PenrovaDocumentSnapshot &document, const QStringList &fontFiles)
{
    PdflibTree tree;
    BuildContext context;
    // The pages first: the spot colours cover every colour they name, the default grey fill
    // included, which the document's used colours leave out.
    Tokens pages;
    // A document without a root still gets one blank page. With a root, the pages list decides,
    // and it may be empty.
    if (!document.hasRoot) {
        pages.push_back(make<Page>());
    } else {
        for (const PenrovaElementSnapshot &page : document.pages) {
            if (TokenPtr token = toPdflib(page, context))
                pages.push_back(std::move(token));
        }
    }
    Tokens parts = tokens(
        make<Fonts>(fonts(document.usedFonts, fontFiles, tree.log)),
        make<Colors>(spotColors(document.usedColors + context.namedColors(), context)),
        make<Graphicsstates>(tokens(make<Makegraphicsstate>())),
        make<Layers>(tokens(make<Makelayer>(kPagina), make<Makelayer>(kRegister),
                            make<Makelayer>(kSnijFile, QStringLiteral("initialprintstate=false "
                                                                      "initialviewstate=true")),
                            make<Makelayer>(QStringLiteral("Info")),
                            make<Makelayer>(QStringLiteral("Cut-marks")))),
        make<Stylesheet>(tokens(make<Cdata>(QStringLiteral(
            "p {fontname=Arial fontsize=16 leading=16 encoding=unicode charref=true}")))));
    for (TokenPtr &page : pages)
        parts.push_back(std::move(page));
    tree.root = make<Pdflib>(tokens(make<Document>(std::move(parts))));
    return tree;
}

// Keeps nothing despite its name: it returns the image's identity and page numbers as JSON text.
// The page index is written as given, without the added one that pdflibImage applies.
QString recordImageReference(const QString &imageId, int pageIndex, int pageCount)
{
    return QString::fromUtf8(writeJson(JsonValue(makeJsonMap(JsonMap{
        {QStringLiteral("imageId"), imageId},
        {QStringLiteral("pageIndex"), pageIndex},
        {QStringLiteral("pageCount"), pageCount},
    }))));
}

} // namespace zt::penrova::PdflibPrimitives
