#pragma once

#include <QList>
#include <QSet>

#include <cstdint>
#include <functional>
#include <span>

namespace zt::colors {

// Placeholder values for the process and guide tables (see kStandInColorValues). The values a
// table must keep are pinned; every other value is generated so that no value repeats in any
// table: each table's generated values share one residue of blue modulo 4 of their own, and no
// generated value is a named, RAL or pinned value.
enum class StandInTable { GuideCoated = 0, GuideUncoated = 1, CmykCoated = 2, CmykUncoated = 3 };

struct PinnedCell
{
    int page;
    int position;
    std::uint32_t rgb;
};

struct PinnedName
{
    const char16_t *name;
    std::uint32_t rgb;
};

// The values each table must hold, defined beside the table.
std::span<const PinnedCell> cmykCoatedPinned();
std::span<const PinnedCell> cmykUncoatedPinned();
std::span<const PinnedName> guideCoatedPinned();
std::span<const PinnedName> guideUncoatedPinned();
std::span<const PinnedCell> cmykPinned(StandInTable table);
std::span<const PinnedName> guidePinned(StandInTable table);

// Rec. 601 luma of 0xRRGGBB.
double luma(std::uint32_t rgb);

// Picks distinct values for one table.
class StandInPicker final
{
public:
    explicit StandInPicker(StandInTable table);

    // The value nearest to wanted, in a fixed search order, that is in this table's residue
    // class, not reserved, not picked before and accepted by the test.
    std::uint32_t pick(std::uint32_t wanted,
                       const std::function<bool(std::uint32_t)> &accept = nullptr);

private:
    int m_residue = 0;
    QSet<std::uint32_t> m_picked;
};

// The 179 x 16 process values in build order (page by page, position by position): on every
// page positions 1-8 and 9-16 each fall in luma from light to dark, pinned values kept.
QList<std::uint32_t> processValues(StandInTable table);

} // namespace zt::colors
