#pragma once

#include "pkg_core/json_value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zt {

// What the tabs of a store record's form are made from.
struct ZTMetadataTabsInput
{
    qint64 recordId = 0;
    // The record's root folder name as stored; none while no root folder with an id above 0 is
    // known.
    std::optional<QString> rootFolderName;
    QString folderDna = QStringLiteral("DNA"); // the configuration's store folder name
    QString region;                            // the record's region value; may be empty
    QStringList definitionNames;               // the record's metadata definitions
    JsonMapPtr labels;                         // the label tree, shared; null reads as empty
    // The form entries' keys in form order: field names, system fields, "$sfx_N", "$ext_N".
    QStringList entryKeys;
    // The start-up flag "ZTMetadataTabs.featureUseFilteredItemsCache": whether the entries under
    // a prefix are looked up once per plan. The plan is the same either way.
    bool useFilteredItemsCache = true;
};

// A block of entries inside a tab: captioned (a third-level item of the label tree) or plain.
struct ZTMetadataTabsSection
{
    std::optional<QString> caption;
    std::optional<QString> footnote;
    std::optional<QString> validationKey; // captioned sections only
    QStringList entryKeys;

    // The rows it takes: its entries, and one for the caption.
    int weight() const { return int(entryKeys.size()) + (caption ? 1 : 0); }
};
inline int chunkWeight(const ZTMetadataTabsSection &section)
{
    return section.weight();
}

// A first-level tab or a sub-tab.
struct ZTMetadataTabsPage
{
    enum class Content {
        subTabs,    // the sub-tabs
        ownSection, // one plain section: the entries of the first-level code
        sections,   // captioned sections, then at most one plain section
        common,     // one plain section: the entries no other section shows, "$ext_" last
        media,      // the record's media, no sections
    };

    QString id;
    QString caption;
    QString validationKey;
    Content content = Content::ownSection;
    QList<ZTMetadataTabsPage> subTabs;
    QList<ZTMetadataTabsSection> sections;
    bool boxed = false; // the content sits in a box with a top border
};

// The tabs, sub-tabs and sections of a store record's form and the entries each section shows,
// made from the label tree, the record's definitions and its entry keys. Windowless: a widget
// turns it into tabs.
//
// Every entry key is placed exactly once. The most specific prefix takes an entry first:
// captioned sections (in tab order), then the sub-tabs' trailing plain sections (each only
// what is left; dropped when nothing is), then own sections. What no section took, with the
// entries of tabs that are not shown (the "ff" tab of an unsaved record, another region's tab,
// codes filtered out), goes to the common tab ("xx" without sub-tabs) ahead of the "$ext_"
// entries. Without a common tab the rest becomes a trailing plain section of "xx"'s first
// sub-tab, or, with no "xx" tab at all, an extra last common tab ("xx" + region, caption "???").
// A label tree that leaves no tab places nothing: the form then shows its entries plainly.
struct ZTMetadataTabsPlan
{
    QString rootName;       // the root folder name in lower case, "temp" without one
    QStringList fixedCodes; // codes shown whatever the definitions
    QList<ZTMetadataTabsPage> tabs;

    static ZTMetadataTabsPlan make(const ZTMetadataTabsInput &input);
    // The validation path of a tab ("<root>_<k1>_"), sub-tab ("..._<k2>_") or section
    // ("..._<k3>_"); a first-level key with a region ("rsNoord") gives "Noord_rs_...".
    static QString makeValidationKey(const QString &rootName, const QString &k1,
                                     const QString &k2 = {}, const QString &k3 = {});
    // Every entry key the plan shows, in tab, sub-tab and section order.
    QStringList placedKeys() const;
};

} // namespace zt
