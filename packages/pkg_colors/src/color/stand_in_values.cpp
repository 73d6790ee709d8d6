/*
 * Generates placeholder colours that clash neither with a fixed value nor with each other. Each
 * table has a picker that searches around a wanted colour for a free one and takes only blues of
 * the table's own residue modulo 4, which keeps the tables apart without sharing their picks. For
 * the process tables, processValues drives the picker through pages, series and positions and also
 * demands that luma falls along a series. Results depend on the order of picks, so another loop
 * order or one more reserved value can shift later colours too.
 */
#include "color/stand_in_values.h"

#include "color/color_data.h"

#include "pkg_colors/colors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace zt::colors {

namespace {

constexpr int kPages = 179;
constexpr int kPositions = 16;
constexpr int kSeriesLength = 8;

// Reads the pinned arrays rather than the finished process and guide rows: those are built through
// the picker, so asking for them here would re-enter a static that is still being initialised.
const QSet<std::uint32_t> &reservedValues()
{
    static const QSet<std::uint32_t> reserved = [] {
        QSet<std::uint32_t> set;
        for (const NamedValue &v : namedValues())
            set.insert(v.rgb);
        for (const std::uint32_t v : ralValues())
            set.insert(v);
        for (const StandInTable t : {StandInTable::CmykCoated, StandInTable::CmykUncoated}) {
            for (const PinnedCell &c : cmykPinned(t))
                set.insert(c.rgb);
        }
        for (const StandInTable t : {StandInTable::GuideCoated, StandInTable::GuideUncoated}) {
            for (const PinnedName &n : guidePinned(t))
                set.insert(n.rgb);
        }
        return set;
    }();
    return reserved;
}

std::uint32_t pack(int r, int g, int b)
{
    return (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) |
           static_cast<std::uint32_t>(b);
}

std::uint32_t fromHsl(double hue, double saturation, double lightness)
{
    const RGB c = HSL2RGB(HSL(hue, saturation, lightness));
    return pack(c.red(), c.green(), c.blue());
}

// Blends each channel by itself and rounds it; t = 0 gives a back unchanged and t = 1 gives b.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t)
{
    const auto channel = [&](int shift) {
        const double x = (a >> shift) & 0xFF;
        const double y = (b >> shift) & 0xFF;
        return static_cast<int>(std::lround(x + (y - x) * t));
    };
    return pack(channel(16), channel(8), channel(0));
}

} // namespace

// A guide table gets an empty span, so callers can loop without a check; guidePinned does the same
// for process tables.
std::span<const PinnedCell> cmykPinned(StandInTable table)
{
    switch (table) {
    case StandInTable::CmykCoated:
        return cmykCoatedPinned();
    case StandInTable::CmykUncoated:
        return cmykUncoatedPinned();
    default:
        return {};
    }
}

std::span<const PinnedName> guidePinned(StandInTable table)
{
    switch (table) {
    case StandInTable::GuideCoated:
        return guideCoatedPinned();
    case StandInTable::GuideUncoated:
        return guideUncoatedPinned();
    default:
        return {};
    }
}

double luma(std::uint32_t rgb)
{
    return 0.299 * ((rgb >> 16) & 0xFF) + 0.587 * ((rgb >> 8) & 0xFF) + 0.114 * (rgb & 0xFF);
}

// The enum value serves as the residue and must stay within 0 to 3: a table numbered 4 would land
// among the blues of residue 0.
StandInPicker::StandInPicker(StandInTable table)
    : m_residue(static_cast<int>(table))
{}

// Keeps red as wanted and moves only green and blue. A candidate is remembered only when it is
// returned, so one that accept refuses stays free for a later pick.
std::uint32_t StandInPicker::pick(std::uint32_t wanted,
                                  const std::function<bool(std::uint32_t)> &accept)
{
    const int r = (wanted >> 16) & 0xFF;
    const int g0 = (wanted >> 8) & 0xFF;
    // Replaces the two low bits of blue by the residue: with residue 2, blue 131 becomes 130.
    // Steps of 4 then stay in the class.
    const int b0 = ((wanted & 0xFF) & ~3) | m_residue;
    // Rings of growing size around the wanted value: green in steps of 1, blue in steps of 4.
    for (int ring = 0; ring <= 48; ++ring) {
        for (int dg = -ring; dg <= ring; ++dg) {
            for (int db = -ring; db <= ring; ++db) {
                // Only the edge of the square is new; the cells inside it were tried in smaller
                // rings.
                if (std::max(std::abs(dg), std::abs(db)) != ring)
                    continue;
                const int g = g0 + dg;
                const int b = b0 + 4 * db;
                if (g < 0 || g > 255 || b < 0 || b > 255)
                    continue;
                const std::uint32_t candidate = pack(r, g, b);
                if (reservedValues().contains(candidate) || m_picked.contains(candidate))
                    continue;
                if (accept && !accept(candidate))
                    continue;
                m_picked.insert(candidate);
                return candidate;
            }
        }
    }
    throw std::logic_error("no free placeholder colour near " + hexText(wanted).toStdString());
}

QList<std::uint32_t> processValues(StandInTable table)
{
    const bool uncoated = table == StandInTable::CmykUncoated;
    std::array<std::array<std::optional<std::uint32_t>, kPositions>, kPages> pinned{};
    // at() throws for a page or position outside the table instead of writing past the array.
    for (const PinnedCell &c : cmykPinned(table))
        pinned.at(c.page - 1).at(c.position - 1) = c.rgb;

    StandInPicker picker(table);
    QList<std::uint32_t> values;
    values.reserve(kPages * kPositions);
    for (int page = 1; page <= kPages; ++page) {
        // Pages walk round the hue circle three times, less saturated on each round; the
        // second series of a page is the muted one.
        const double hue = std::fmod((page - 1) * 6.0, 360.0);
        // Pages 1-60, 61-120 and 121-179 take the three entries in turn; a page above 180 would
        // make at() throw.
        const double roundSaturation = std::array{0.7, 0.45, 0.25}.at((page - 1) / 60);
        for (int half = 0; half < 2; ++half) {
            const double saturation =
                roundSaturation * (half == 0 ? 1.0 : 0.6) * (uncoated ? 0.8 : 1.0);
            std::array<std::optional<std::uint32_t>, kSeriesLength> anchor{};
            for (int j = 0; j < kSeriesLength; ++j)
                anchor.at(j) = pinned.at(page - 1).at(half * kSeriesLength + j);
            // Recorded before anchor is filled in, since afterwards a value being present no
            // longer means that it is pinned.
            std::array<bool, kSeriesLength> isPinned{};
            for (int j = 0; j < kSeriesLength; ++j)
                isPinned.at(j) = anchor.at(j).has_value();
            // The two ends are only wanted colours at this point and still go through the picker.
            // Having both set is what stops the searches for from and to.
            if (!anchor.front())
                anchor.front() = fromHsl(hue, saturation, uncoated ? 0.92 : 0.9);
            if (!anchor.back())
                anchor.back() = fromHsl(hue, saturation, uncoated ? 0.26 : 0.2);

            // Starts afresh for each series, so position 9 may be lighter than position 8.
            double previousLuma = std::numeric_limits<double>::infinity();
            for (int j = 0; j < kSeriesLength; ++j) {
                std::uint32_t value = 0;
                if (isPinned.at(j)) {
                    value = *anchor.at(j);
                } else {
                    // Chosen values are stored back into anchor, so this ends at j or j - 1 and
                    // each step starts from the colour really given, not the one wanted.
                    int from = j;
                    while (!anchor.at(from))
                        --from;
                    int to = j;
                    while (!anchor.at(to))
                        ++to;
                    // On coated page 1, position 12 has from = 2 and to = 7, so t is 1/5 and the
                    // mix of 0xF2ECC3 and 0xDFCB00 is 0xEEE59C.
                    const double t = to == from ? 0.0 : double(j - from) / (to - from);
                    const std::uint32_t wanted = mix(*anchor.at(from), *anchor.at(to), t);
                    // The next pinned value bounds this one from below.
                    double floorLuma = -std::numeric_limits<double>::infinity();
                    // Without this bound a generated value could come out darker than a pinned one
                    // further on, and the series would rise there.
                    for (int k = j + 1; k < kSeriesLength; ++k) {
                        if (isPinned.at(k)) {
                            floorLuma = luma(*anchor.at(k));
                            break;
                        }
                    }
                    // Both comparisons are strict, so equal luma is refused as well. Pinned values
                    // do not pass through this test.
                    value = picker.pick(wanted, [&](std::uint32_t c) {
                        return luma(c) < previousLuma && luma(c) > floorLuma;
                    });
                }
                anchor.at(j) = value;
                previousLuma = luma(value);
                values.append(value);
            }
        }
    }
    return values;
}

} // namespace zt::colors
