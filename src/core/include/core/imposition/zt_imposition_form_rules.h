#pragma once

#include "core/imposition/zt_imposition_parameters_model.h"

#include "pkg_core/zt_text_table.h"
#include "pkg_filename_composer/zt_filename_composer_seed.h"
#include "pkg_widgets/icons/zt_icons.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zt {

enum class ZTImpositionRect { sheet, page };
enum class ZTImpositionAxis { width, height };

// A printer a template is made for: its largest sheet (millimetres) and whether the output
// device form offers it.
struct ZTImpositionDevice
{
    QString name;
    int maxWidth = 0;
    int maxHeight = 0;
    bool offered = true;
};

// One item of a form's header: an icon, a text beside it, a tooltip (all plain text).
struct ZTImpositionHeaderItem
{
    std::optional<ZTIcons> icon = std::nullopt; // none: the text alone
    QString text = {};                          // empty: the icon alone
    QString tooltip = {};
    bool shown = true;
    bool operator==(const ZTImpositionHeaderItem &) const = default;
};

// A header: the bold title and its items, always the same number of them per header (an item
// that does not apply is not shown), so that a header updates its items in place.
struct ZTImpositionHeaderContent
{
    QString title;
    QList<ZTImpositionHeaderItem> items;
};

// What the imposition forms and headers do, without widgets: the value buttons' cycles, the
// orientation rules, the output devices and the sheet findings, every header text in both
// languages, the handlers the forms call, and the filename composer's sample values.
namespace ZTImpositionFormRules {

using Model = ZTImpositionParametersModel;
using Key = imposition::ParameterKey;
using Language = ZTTextLanguage;

// ---- cycles: a press moves to the entry after the stored one, after the last to the first;
// a stored value that is not in the list moves to the first entry ----
const QStringList &positions();
const QStringList &impositionTypes();
const QStringList &verticalAnchors();
const QStringList &fitboxFacings();
const QStringList &fitboxOrientations();
const QStringList &sluglinesLocations();
const QStringList &flowStarts();
const QStringList &flowDirections();
QString next(const QStringList &cycle, const QString &current);
// The cycle of a value button's key; empty for any other key.
const QStringList &cycleOf(Key key);

// ---- orientation: "" counts as portrait, any other text outside the two as neither ----
// The orientation that width and height call for when they contradict this one (portrait
// wider than high, landscape higher than wide); none when they do not. A square keeps it.
std::optional<QString> fixPosition(const QString &position, double width, double height);
// Whether a click that made this orientation swaps width and height.
bool swapForPosition(const QString &position, double width, double height);

// ---- output devices ----
// "nexpress", "jetpress" (0 by 0, not offered), "ricoh", "grootformaat", in the form's order.
const QList<ZTImpositionDevice> &outputDevices();
// None for a device outside the list: it has no size limit.
std::optional<ZTImpositionDevice> outputDevice(const QString &name);
// Its position in the form's list; none for a device outside it.
std::optional<int> devicePosition(const QString &name);
// A stored device that is not offered greys the list: it cannot be changed in the form.
bool locksTheDeviceList(const QString &name);
// "Sheet width too large (<= 350)" at "/sheet-width" (the height at "/sheet-height") when
// the value is above the device's largest sheet; nothing for an unknown device.
QList<CorvaneValidationError> sheetFindings(ZTImpositionAxis axis, double value,
                                            const QString &device, Language language);

// ---- what a number shows ----
// A spin input's whole number: a decimal rounded half away from zero, a text read as a
// number ("1", a gutter), 0 for a text that is none.
QString spinText(const ZTImpositionNumber &number);
QString spinText(const QString &text);
// The label of a row shown only under a flag: "•", an em space, the label.
QString dependentLabel(const QString &label);

// ---- the handlers the forms call ----
// A typed size (the sheet and page forms, after their quiet time): the number, or the stored
// size when the text is none, through the size setter; then the orientation follows the
// sizes; on the sheet, this size's finding replaces its report.
void storeTypedSize(Model &model, ZTImpositionRect rect, ZTImpositionAxis axis,
                    const QString &typed, Language language);
// The orientation button: the next orientation, and width and height swapped (keeping their
// kinds) when they contradict it.
void clickPosition(Model &model, ZTImpositionRect rect);
// A value button: the next entry of its key's cycle.
void clickNext(Model &model, Key key);
// A typed or stepped number: stored at once, the stored value kept when the text is none.
void storeTypedNumber(Model &model, Key key, const QString &typed);
// A device radio: the device at that position; a position outside the list keeps it.
void chooseDevice(Model &model, int position);

// ---- header contents, in the language given ----
ZTImpositionHeaderContent sheetHeader(const Model &model, Language language);
ZTImpositionHeaderContent pageHeader(const Model &model, Language language);
ZTImpositionHeaderContent distributionHeader(const Model &model, Language language);
ZTImpositionHeaderContent fitboxHeader(const Model &model, Language language);
ZTImpositionHeaderContent marksHeader(const Model &model, Language language);
ZTImpositionHeaderContent flowHeader(const Model &model, Language language);
ZTImpositionHeaderContent outputDeviceHeader(const Model &model, Language language);
ZTImpositionHeaderContent otherHeader(const Model &model, Language language);
// Shown for a stored text that names no value, beside that text.
ZTIcons neutralIcon();

// ---- the filename composer ----
// The composition's own values with eighteen samples over them: today's date and the time,
// the confirmed count as four digits ("0000"), and fixed words for the rest.
ZTFilenameComposerSeed composerSeed(const ZTFilenameComposerSeed &own, const QDateTime &now,
                                    int confirmed);

} // namespace ZTImpositionFormRules

} // namespace zt
