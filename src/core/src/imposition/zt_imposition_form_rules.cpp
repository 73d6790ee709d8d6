#include "core/imposition/zt_imposition_form_rules.h"

#include "l10n/corvane_text.h"

#include "pkg_core/date_time_extension.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_layout_icons.h"

namespace zt::ZTImpositionFormRules {

namespace {

using imposition::Position;
using N = ZTImpositionNumber;

const QStringList &emptyCycle()
{
    static const QStringList none;
    return none;
}

// What a stored orientation is: "" reads as portrait, any other unknown text as neither.
std::optional<Position> positionOf(const QString &text)
{
    return imposition::fromString<Position>(text);
}

struct SizeKeys
{
    Key width;
    Key height;
    Key position;
};

SizeKeys keysOf(ZTImpositionRect rect)
{
    if (rect == ZTImpositionRect::sheet)
        return {Key::sheet_width, Key::sheet_height, Key::sheet_position};
    return {Key::page_width, Key::page_height, Key::page_position};
}

// The stored value's icon, or the neutral one beside the raw text.
ZTImpositionHeaderItem iconItem(const std::optional<ZTIcons> &icon, const QString &stored,
                                QString tooltip)
{
    if (icon)
        return {.icon = icon, .tooltip = std::move(tooltip)};
    return {.icon = neutralIcon(), .text = stored, .tooltip = std::move(tooltip)};
}

const CorvaneText &texts(Language language)
{
    return CorvaneText::of(language);
}

ZTImpositionHeaderContent sizeHeader(const Model &model, ZTImpositionRect rect, Language language)
{
    const CorvaneText &t = texts(language);
    const SizeKeys keys = keysOf(rect);
    const QString width = model.number(keys.width).text();
    const QString height = model.number(keys.height).text();
    const QString position = model.text(keys.position);
    const bool sheet = rect == ZTImpositionRect::sheet;
    const std::optional<ZTIcons> positionIcon =
        sheet ? model.sheetPositionIcon() : model.pagePositionIcon();
    return {
        sheet ? t.impositionSheetTitle() : t.impositionPageTitle(),
        {
            {.icon = ZTLayoutIcons::flowdirectionHorizontal,
             .text = width,
             .tooltip = sheet ? t.impositionSheetWidthTip(width) : t.impositionPageWidthTip(width)},
            {.icon = ZTLayoutIcons::flowdirectionVertical,
             .text = height,
             .tooltip =
                 sheet ? t.impositionSheetHeightTip(height) : t.impositionPageHeightTip(height)},
            iconItem(positionIcon, position,
                     sheet ? t.impositionSheetPositionTip(position)
                           : t.impositionPagePositionTip(position)),
        },
    };
}

} // namespace

// ---- cycles

const QStringList &positions()
{
    static const QStringList cycle{QStringLiteral("portrait"), QStringLiteral("landscape")};
    return cycle;
}

const QStringList &impositionTypes()
{
    static const QStringList cycle{QStringLiteral("single-sided"), QStringLiteral("double-sided")};
    return cycle;
}

const QStringList &verticalAnchors()
{
    static const QStringList cycle{QStringLiteral("center"), QStringLiteral("bottom")};
    return cycle;
}

const QStringList &fitboxFacings()
{
    static const QStringList cycle{QStringLiteral("head-to-foot"), QStringLiteral("head-to-head"),
                                   QStringLiteral("side-by-side")};
    return cycle;
}

const QStringList &fitboxOrientations()
{
    static const QStringList cycle{QStringLiteral("north"), QStringLiteral("east"),
                                   QStringLiteral("south"), QStringLiteral("west")};
    return cycle;
}

const QStringList &sluglinesLocations()
{
    static const QStringList cycle{QStringLiteral("top-bottom"), QStringLiteral("left-right")};
    return cycle;
}

const QStringList &flowStarts()
{
    // Clockwise from the top left.
    static const QStringList cycle{QStringLiteral("top-left"), QStringLiteral("top-right"),
                                   QStringLiteral("bottom-right"), QStringLiteral("bottom-left")};
    return cycle;
}

const QStringList &flowDirections()
{
    static const QStringList cycle{QStringLiteral("horizontal"), QStringLiteral("vertical")};
    return cycle;
}

QString next(const QStringList &cycle, const QString &current)
{
    if (cycle.isEmpty())
        return current;
    const qsizetype at = cycle.indexOf(current);
    return at < 0 ? cycle.first() : cycle.at((at + 1) % cycle.size());
}

const QStringList &cycleOf(Key key)
{
    switch (key) {
    case Key::sheet_position:
    case Key::page_position:
        return positions();
    case Key::imposition_type:
        return impositionTypes();
    case Key::vertical_anchor:
        return verticalAnchors();
    case Key::fitbox_facing:
        return fitboxFacings();
    case Key::fitbox_orientation:
        return fitboxOrientations();
    case Key::sluglines_location:
        return sluglinesLocations();
    case Key::flow_start:
        return flowStarts();
    case Key::flow_direction:
        return flowDirections();
    default:
        break;
    }
    return emptyCycle();
}

// ---- orientation

std::optional<QString> fixPosition(const QString &position, double width, double height)
{
    const std::optional<Position> read = positionOf(position);
    if (read == Position::portrait && width > height)
        return imposition::asString(Position::landscape);
    if (read == Position::landscape && width < height)
        return imposition::asString(Position::portrait);
    return std::nullopt;
}

bool swapForPosition(const QString &position, double width, double height)
{
    return fixPosition(position, width, height).has_value();
}

// ---- output devices

const QList<ZTImpositionDevice> &outputDevices()
{
    // Jetpress has no sheet it can print: every size is reported too large for it, and the
    // form does not offer it.
    static const QList<ZTImpositionDevice> devices{
        {QStringLiteral("nexpress"), 350, 1000, true},
        {QStringLiteral("jetpress"), 0, 0, false},
        {QStringLiteral("ricoh"), 350, 460, true},
        {QStringLiteral("grootformaat"), 2500, 3000, true},
    };
    return devices;
}

std::optional<int> devicePosition(const QString &name)
{
    const QList<ZTImpositionDevice> &devices = outputDevices();
    for (qsizetype i = 0; i < devices.size(); ++i) {
        if (devices[i].name == name)
            return int(i);
    }
    return std::nullopt;
}

std::optional<ZTImpositionDevice> outputDevice(const QString &name)
{
    const std::optional<int> at = devicePosition(name);
    return at ? std::optional(outputDevices().at(*at)) : std::nullopt;
}

bool locksTheDeviceList(const QString &name)
{
    const std::optional<ZTImpositionDevice> device = outputDevice(name);
    return device && !device->offered;
}

QList<CorvaneValidationError> sheetFindings(ZTImpositionAxis axis, double value,
                                            const QString &device, Language language)
{
    const std::optional<ZTImpositionDevice> known = outputDevice(device);
    if (!known)
        return {};
    const bool width = axis == ZTImpositionAxis::width;
    const int maximum = width ? known->maxWidth : known->maxHeight;
    if (value <= maximum)
        return {};
    CorvaneValidationError error;
    error.instancePath = u'/' + imposition::asString(width ? Key::sheet_width : Key::sheet_height);
    error.message = width ? texts(language).impositionSheetWidthTooLarge(QString::number(maximum))
                          : texts(language).impositionSheetHeightTooLarge(QString::number(maximum));
    return {error};
}

// ---- numbers shown

QString spinText(const ZTImpositionNumber &number)
{
    return QString::number(number.rounded());
}

QString spinText(const QString &text)
{
    const std::optional<N> number = N::parse(text);
    return number ? spinText(*number) : QStringLiteral("0");
}

QString dependentLabel(const QString &label)
{
    return QStringLiteral("\u2022\u2003") + label;
}

// ---- handlers

void storeTypedSize(Model &model, ZTImpositionRect rect, ZTImpositionAxis axis,
                    const QString &typed, Language language)
{
    const SizeKeys keys = keysOf(rect);
    const Key key = axis == ZTImpositionAxis::width ? keys.width : keys.height;
    model.setNumber(key, N::parse(typed).value_or(model.number(key)));
    if (const std::optional<QString> position =
            fixPosition(model.text(keys.position), model.number(keys.width).value(),
                        model.number(keys.height).value()))
        model.setText(keys.position, *position);
    if (rect != ZTImpositionRect::sheet)
        return;
    const QList<CorvaneValidationError> findings =
        sheetFindings(axis, model.number(key).value(), model.outputDevice(), language);
    if (axis == ZTImpositionAxis::width)
        model.setSheetWidthValidationReport(findings);
    else
        model.setSheetHeightValidationReport(findings);
}

void clickPosition(Model &model, ZTImpositionRect rect)
{
    const SizeKeys keys = keysOf(rect);
    // "" is a portrait one: its click turns the rectangle.
    const std::optional<Position> current = positionOf(model.text(keys.position));
    const QString stored = current ? imposition::asString(*current) : model.text(keys.position);
    const QString position = next(positions(), stored);
    model.setText(keys.position, position);
    const N width = model.number(keys.width);
    const N height = model.number(keys.height);
    if (!swapForPosition(position, width.value(), height.value()))
        return;
    model.setNumber(keys.width, height);
    model.setNumber(keys.height, width);
}

void clickNext(Model &model, Key key)
{
    const QStringList &cycle = cycleOf(key);
    if (!cycle.isEmpty())
        model.setText(key, next(cycle, model.text(key)));
}

void storeTypedNumber(Model &model, Key key, const QString &typed)
{
    model.setNumber(key, N::parse(typed).value_or(model.number(key)));
}

void chooseDevice(Model &model, int position)
{
    if (position >= 0 && position < outputDevices().size())
        model.setOutputDevice(outputDevices().at(position).name);
}

// ---- headers

ZTIcons neutralIcon()
{
    return ZTControlIcons::circle;
}

ZTImpositionHeaderContent sheetHeader(const Model &model, Language language)
{
    return sizeHeader(model, ZTImpositionRect::sheet, language);
}

ZTImpositionHeaderContent pageHeader(const Model &model, Language language)
{
    return sizeHeader(model, ZTImpositionRect::page, language);
}

ZTImpositionHeaderContent distributionHeader(const Model &model, Language language)
{
    const CorvaneText &t = texts(language);
    const QString type = model.impositionType();
    const QString horizontal = model.horizontalAnchor();
    const QString vertical = model.verticalAnchor();
    const QString grid = model.columns().text() + u'x' + model.rows().text();
    const QString bleed = model.bleed().text();
    const QString gutterH = model.horizontalInterspace();
    const QString gutterV = model.verticalInterspace();
    return {
        t.impositionDistributionTitle(),
        {
            iconItem(model.impositionTypeIcon(), type, t.impositionTypeTip(type)),
            iconItem(model.anchorIcon(), horizontal + u'-' + vertical,
                     t.impositionAnchorTip(horizontal, vertical)),
            {.icon = ZTLayoutIcons::distribution,
             .text = grid,
             .tooltip = t.impositionGridTip(model.columns().text(), model.rows().text())},
            {.icon = ZTLayoutIcons::bleed, .text = bleed, .tooltip = t.impositionBleedTip(bleed)},
            {.icon = ZTLayoutIcons::interspaceHorizontal,
             .text = gutterH,
             .tooltip = t.impositionGuttersHTip(gutterH)},
            {.icon = ZTLayoutIcons::interspaceVertical,
             .text = gutterV,
             .tooltip = t.impositionGuttersVTip(gutterV)},
        },
    };
}

ZTImpositionHeaderContent fitboxHeader(const Model &model, Language language)
{
    const CorvaneText &t = texts(language);
    const QString facing = model.fitboxFacing();
    const QString orientation = model.fitboxOrientation();
    const QString rotation = model.fitboxRotation().text() + u'\u00B0';
    return {
        t.impositionFitboxTitle(),
        {
            iconItem(model.fitboxFacingIcon(), facing, t.impositionFacingTip(facing)),
            iconItem(model.fitboxOrientationIcon(), orientation,
                     t.impositionOrientationTip(orientation)),
            {.icon = ZTLayoutIcons::rotateRight,
             .text = rotation,
             .tooltip = t.impositionRotationTip(model.fitboxRotation().text())},
        },
    };
}

ZTImpositionHeaderContent marksHeader(const Model &model, Language language)
{
    const CorvaneText &t = texts(language);
    ZTImpositionHeaderItem cropmarks{.icon = ZTLayoutIcons::cropmarksOff,
                                     .tooltip = t.impositionNoCropmarks()};
    if (model.cropmarksAdd()) {
        const QString length = model.cropmarksLength().text();
        const QString weight = model.cropmarksWidth().text();
        cropmarks = {.icon = ZTLayoutIcons::cropmarksOn,
                     .text = length + u'\u2A09' + weight,
                     .tooltip = t.impositionCropmarksTip(length, weight)};
    }
    ZTImpositionHeaderItem sluglines{.icon = ZTLayoutIcons::locationLightNone,
                                     .tooltip = t.impositionNoSluglines()};
    if (model.sluglinesAdd()) {
        const QString location = model.sluglinesLocation();
        sluglines =
            iconItem(model.sluglinesLocationIcon(), location, t.impositionSluglinesTip(location));
    }
    return {t.impositionMarksTitle(), {cropmarks, sluglines}};
}

ZTImpositionHeaderContent flowHeader(const Model &model, Language language)
{
    const CorvaneText &t = texts(language);
    const QString start = model.flowStart();
    const QString direction = model.flowDirection();
    return {
        t.impositionFlowTitle(),
        {
            iconItem(model.flowStartIcon(), start, t.impositionStartTip(start)),
            iconItem(model.flowDirectionIcon(), direction, t.impositionDirectionTip(direction)),
        },
    };
}

ZTImpositionHeaderContent outputDeviceHeader(const Model &model, Language language)
{
    return {texts(language).impositionOutputDeviceTitle(), {{.text = model.outputDevice()}}};
}

ZTImpositionHeaderContent otherHeader(const Model &model, Language language)
{
    const CorvaneText &t = texts(language);
    const N x = model.offsetX();
    const N y = model.offsetY();
    const bool proper = model.properPageboxes();
    return {
        t.impositionOtherTitle(),
        {
            {.icon = ZTLayoutIcons::offsetLeft,
             .text = x.text(),
             .tooltip = t.impositionOffsetXTip(x.text()),
             .shown = !x.isZero()},
            {.icon = ZTLayoutIcons::offsetTop,
             .text = y.text(),
             .tooltip = t.impositionOffsetYTip(y.text()),
             .shown = !y.isZero()},
            {.icon = proper ? ZTLayoutIcons::pageboxes : ZTLayoutIcons::pageboxesNo,
             .tooltip = proper ? t.impositionProperPageboxes() : t.impositionAllPageboxes()},
        },
    };
}

// ---- the filename composer

ZTFilenameComposerSeed composerSeed(const ZTFilenameComposerSeed &own, const QDateTime &now,
                                    int confirmed)
{
    return own.copyWith({
        .country = QStringLiteral("nl"),
        .language = QStringLiteral("nl"),
        .directory = QStringLiteral("parent"),
        .directory1 = QStringLiteral("parent1"),
        .directory2 = QStringLiteral("parent2"),
        .directory3 = QStringLiteral("parent3"),
        .directory4 = QStringLiteral("parent4"),
        .directory5 = QStringLiteral("parent5"),
        .directory6 = QStringLiteral("parent6"),
        .document_title = QStringLiteral("title"),
        .document_subject = QStringLiteral("subject"),
        .page_count = QStringLiteral("0"),
        .document_count = QStringLiteral("999"),
        .date = DateTimeExtension::toFormattedDate(now),
        .time = DateTimeExtension::toFormattedTime(now),
        .common_marker = QStringLiteral("Algemeen pakket"),
        .sequence = QString::number(confirmed).rightJustified(4, u'0'),
        .duplication = QStringLiteral("1x printen"),
    });
}

} // namespace zt::ZTImpositionFormRules
