/*
 * Builds the rows of the coated or the uncoated guide table. Compact range texts are expanded into
 * numbers, and each number, word, grey and black gets a name, a sort key, a flag and a wanted
 * colour from plain arithmetic. Unless the name is pinned, the wanted colour goes through one
 * picker shared by the whole run, which moves it to a value not used yet. The picker remembers
 * what it has given out, so the order in which rows are built affects their values; sorting comes
 * last, once the values are settled.
 */
#include "color/color_data.h"
#include "color/table_rows.h"

#include "pkg_colors/colors.h"

#include <cmath>
#include <optional>

namespace zt::colors {

namespace {

// "a", "a-b" (every integer) and "a-b/10" (a, a+10, ... up to b), separated by ", ".
struct NumberRange
{
    int from = 0;
    int to = 0;
    // Must stay above zero: the loop in guideRows advances by it and would never end on 0.
    int step = 1;
};

// Does not check the text: a part that is no number comes out of toInt() as 0. The item
// "1205-1265/10" gives from 1205, to 1265, step 10; a lone "1765" gives 1765 for both ends and
// step 1.
QList<NumberRange> parseRanges(QStringView text)
{
    QList<NumberRange> ranges;
    for (const QStringView item : text.split(u", ")) {
        NumberRange range;
        QStringView span = item;
        // The step is cut off first, so that what follows the dash is a bare number when it is
        // converted.
        const qsizetype slash = span.indexOf(u'/');
        if (slash >= 0) {
            range.step = span.mid(slash + 1).toInt();
            span = span.left(slash);
        }
        const qsizetype dash = span.indexOf(u'-');
        range.from = (dash >= 0 ? span.left(dash) : span).toInt();
        range.to = dash >= 0 ? span.mid(dash + 1).toInt() : range.from;
        ranges.append(range);
    }
    return ranges;
}

// Both ends count as inside and the step is ignored, so a flag range may run across gaps in the
// guide: 2600 passes for 2562-3435 although no row has that number.
bool inRanges(const QList<NumberRange> &ranges, int n)
{
    for (const NumberRange &r : ranges) {
        if (n >= r.from && n <= r.to)
            return true;
    }
    return false;
}

// Every numbered colour of the guide, three-digit and four-digit.
constexpr char16_t kNumbers[] =
    u"100-587, 600-732, 1205-1265/10, 1345-1405/10, 1485-1505/10, 1525-1685/10, 1765, 1767, "
    u"1775, 1777, 1785, 1787-1788, 1795, 1797, 1805, 1807, 1815, 1817, 1895-1955/10, 2001-2479, "
    u"2562-2563, 2567, 2572-2573, 2577, 2582-2583, 2587, 2592-2593, 2597, 2602-2603, 2607, "
    u"2612-2613, 2617, 2622-2623, 2627, 2635-2665/10, 2685, 2695, 2705-2708, 2715-2718, "
    u"2725-2728, 2735-2736, 2738, 2745-2748, 2755-2758, 2765-2768, 2905-3035/10, 3105-3165/10, "
    u"3242, 3245, 3248, 3252, 3255, 3258, 3262, 3265, 3268, 3272, 3275, 3278, 3282, 3285, 3288, "
    u"3292, 3295, 3298, 3302, 3305, 3308, 3375-3435/10, 3500-3501, 3506-3508, 3514-3517, "
    u"3519-3520, 3522-3524, 3526-3527, 3529, 3533-3539, 3541-3547, 3551, 3553, 3555-3561, 3564, "
    u"3566, 3568, 3570, 3572, 3574-3575, 3577, 3581-3584, 3588, 3590-3591, 3593, 3595-3597, "
    u"3599, 3935-3995/10, 4001-4294, 4485-4545/10, 4625-4755/10, 4975-5035/10, 5115-5315/10, "
    u"5395-5455/10, 5463, 5467, 5473, 5477, 5483, 5487, 5493, 5497, 5503, 5507, 5513, 5517, "
    u"5523, 5527, 5535-5665/10, 5743, 5747, 5753, 5757, 5763, 5767, 5773, 5777, 5783, 5787, "
    u"5793, 5797, 5803, 5807, 5815-5875/10, 7401-7771";

// Numbered colours flagged on both papers (a range covers the table's numbers within it).
constexpr char16_t kFlagged[] =
    u"337-339, 346-354, 356-359, 366-374, 376-379, 386-394, 396-399, 548-554, 556-559, 566, "
    u"568-571, 574, 576, 578-579, 586, 606, 608-611, 614, 616, 618-619, 626, 628-630, 632-634, "
    u"636-639, 646-654, 656-659, 666-674, 676-679, 686-694, 696-699, 709-714, 719, 729-2336, "
    u"2365, 2375, 2385, 2395, 2405, 2415, 2425, 2562-3435, 3935-3995, 4485-7547";

// Numbered colours flagged on uncoated paper only.
constexpr char16_t kFlaggedUncoated[] =
    u"364, 564, 604, 620, 621, 624, 640-644, 660-664, 680-684, 700-704, 720-724";

// The colours named by words, with the placeholder colour each starts from.
struct Word
{
    const char16_t *name;
    bool flag;
    // In degrees; saturation and lightness are fractions from 0 to 1.
    double hue;
    double saturation;
    double lightness;
};

constexpr Word kWords[] = {
    {u"Yellow 012", true, 52, 1.0, 0.5},     {u"Bright Red", false, 4, 0.9, 0.5},
    {u"Pink", false, 330, 0.7, 0.6},         {u"Medium Purple", false, 265, 0.5, 0.4},
    {u"Dark Blue", false, 225, 0.8, 0.25},   {u"Yellow", false, 56, 1.0, 0.5},
    {u"Orange 021", true, 26, 1.0, 0.5},     {u"Warm Red", true, 8, 0.9, 0.55},
    {u"Red 032", true, 354, 0.85, 0.55},     {u"Rubine Red", true, 338, 0.9, 0.42},
    {u"Rhodamine Red", true, 322, 0.8, 0.5}, {u"Purple", true, 290, 0.7, 0.45},
    {u"Violet", true, 272, 0.75, 0.35},      {u"Blue 072", true, 232, 0.9, 0.35},
    {u"Reflex Blue", true, 234, 0.85, 0.28}, {u"Process Blue", true, 205, 1.0, 0.4},
    {u"Green", false, 160, 1.0, 0.35},       {u"Black", false, 30, 0.1, 0.15},
};

constexpr int kGreys = 11;

std::uint32_t fromHsl(double hue, double saturation, double lightness, bool uncoated)
{
    // Uncoated stock prints more muted and lighter.
    if (uncoated) {
        saturation *= 0.75;
        // The cap keeps light colours short of white: 0.5 becomes 0.58, while 0.9 stops at 0.95.
        lightness = std::min(0.95, lightness + 0.08);
    }
    const RGB c = HSL2RGB(HSL(hue, saturation, lightness));
    return (std::uint32_t(c.red()) << 16) | (std::uint32_t(c.green()) << 8) |
           std::uint32_t(c.blue());
}

// Depends on nothing but its arguments, so a number starts from the same colour on every run. For
// 101 on coated paper the hue is about 208, the saturation 0.4 + 0.5 * 7 / 9 = 0.79 and the
// lightness 0.3 + 0.45 * 2 / 10 = 0.39.
std::uint32_t numberColor(int n, bool uncoated)
{
    // Each number turns the hue by about 137.5 degrees, so neighbouring numbers start far apart
    // and seldom compete for the same values.
    const double hue = std::fmod(n * 137.50776405003785, 360.0);
    const double saturation = 0.4 + 0.5 * ((n * 7) % 10) / 9.0;
    const double lightness = 0.3 + 0.45 * (n % 11) / 10.0;
    return fromHsl(hue, saturation, lightness, uncoated);
}

} // namespace

QList<ColorEntry> guideRows(StandInTable table)
{
    const bool uncoated = table == StandInTable::GuideUncoated;
    const QString suffix = uncoated ? QStringLiteral(" U") : QStringLiteral(" C");
    const QList<NumberRange> flagged = parseRanges(kFlagged);
    const QList<NumberRange> flaggedUncoated = parseRanges(kFlaggedUncoated);

    // One picker for the whole call; colorFor holds it by reference, so all four groups of rows
    // below draw from the same set of used values.
    StandInPicker picker(table);
    const auto colorFor = [&](const QString &name, std::uint32_t wanted) {
        // A pinned name returns before the picker is asked and keeps its exact value. No other row
        // can be given that value, because the picker treats pinned values as reserved.
        for (const PinnedName &p : guidePinned(table)) {
            if (name == QStringView(p.name))
                return hexText(p.rgb);
        }
        return hexText(picker.pick(wanted));
    };

    QList<ColorEntry> rows;
    for (const NumberRange &range : parseRanges(kNumbers)) {
        // The upper end is included: 1205-1265/10 gives the seven numbers 1205, 1215 and so on up
        // to 1265.
        for (int n = range.from; n <= range.to; n += range.step) {
            const QString name = QString::number(n) % suffix;
            // Three-digit numbers are padded so that every number sorts by its value.
            const QString displayName =
                n < 1000 ? QStringLiteral("%1").arg(n, 4, 10, QChar(u'0')) % suffix : name;
            // 364 is only in the second list, so "364 U" is flagged and "364 C" is not.
            const bool flag = inRanges(flagged, n) || (uncoated && inRanges(flaggedUncoated, n));
            rows.append(
                ColorEntry(colorFor(name, numberColor(n, uncoated)), displayName, flag, name));
        }
    }
    for (const Word &w : kWords) {
        const QString name = QString::fromUtf16(w.name) % suffix;
        rows.append(ColorEntry(colorFor(name, fromHsl(w.hue, w.saturation, w.lightness, uncoated)),
                               name, w.flag, name));
    }
    for (int k = 1; k <= kGreys; ++k) {
        // Falls evenly from 0.86 for grey 1 to 0.31 for grey 11, before fromHsl lightens it for
        // uncoated paper.
        const double lightness = 0.86 - 0.055 * (k - 1);
        // The uncoated guide pads greys 1-9 in its sort key so that they sort by number.
        const QString number = QString::number(k);
        // Unpadded keys sort as text, 1, 10, 11, 2, and the coated table keeps that order. Only
        // the key is padded: the name stays "Warm Gray 7 U", the text that the pinned list is
        // matched against.
        const QString padded = uncoated ? QStringLiteral("%1").arg(k, 2, 10, QChar(u'0')) : number;
        for (const auto &[kind, hue, saturation] :
             {std::tuple{u"Warm Gray ", 35.0, 0.1}, std::tuple{u"Cool Gray ", 210.0, 0.06}}) {
            const QString name = QStringView(kind) % number % suffix;
            rows.append(ColorEntry(colorFor(name, fromHsl(hue, saturation, lightness, uncoated)),
                                   QStringView(kind) % padded % suffix, true, name));
        }
    }
    // Starts at 2, as the word list already supplies the plain "Black". The hues run from 100 to
    // 350 in steps of 50, which keeps these very dark colours distinct.
    for (int k = 2; k <= 7; ++k) {
        const QString name = QStringLiteral("Black ") % QString::number(k) % suffix;
        rows.append(
            ColorEntry(colorFor(name, fromHsl(k * 50.0, 0.3, 0.13, uncoated)), name, true, name));
    }
    return sortedByDisplayName(std::move(rows));
}

} // namespace zt::colors
