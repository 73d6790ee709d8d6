/*
 * Plans the tabs, sub-tabs and sections of a metadata view and decides which section shows which
 * entry key. A Builder, used once, first makes the pages that definitions or fixed codes call for
 * and notes for their sections which prefixes they take. These fills then run in rounds, from the
 * narrowest prefix to the widest, and m_placed keeps a key from being shown twice. Empty sections
 * are dropped only afterwards, because fills address sections by index, and the leftover keys go
 * to a common section. If no tab is kept, the plan stays without tabs and no key is placed.
 */
#include "core/metadata/zt_metadata_tabs_plan.h"

#include "core/mixins/zt_dna_mixin.h"

#include <QHash>
#include <QSet>

namespace zt {

namespace {

const QString kCommonCode = QStringLiteral("xx");
const QString kMediaCode = QStringLiteral("ff");
const QString kExtPrefix = QStringLiteral("$ext_");

// Which sections take their entries in which round: the most specific prefix first.
enum class Round { captioned, trailing, own };

// A section whose entries are taken in a later round, by its place in the plan.
struct Fill
{
    Round round;
    // Indexes, not pointers: the page lists still grow while fills are being noted, and growth can
    // move their elements.
    qsizetype tab;
    qsizetype subTab; // -1: a section of the tab itself
    qsizetype section;
    QStringList prefixes;
};

class Builder
{
public:
    // The input is held by reference and must outlive the builder. Without labels, m_labels refers
    // to the builder's own empty map.
    explicit Builder(const ZTMetadataTabsInput &input)
        : m_input(input)
        , m_labels(input.labels ? *input.labels : m_noLabels)
    {
        m_plan.rootName =
            input.rootFolderName ? input.rootFolderName->toLower() : QStringLiteral("temp");
        m_plan.fixedCodes = {kCommonCode};
        // The media code is fixed only for a stored record whose root folder name equals
        // folderDna, ignoring case. Otherwise a definition has to call for it.
        if (input.recordId >= 1 && input.rootFolderName &&
            input.rootFolderName->compare(input.folderDna, Qt::CaseInsensitive) == 0)
            m_plan.fixedCodes.append(kMediaCode);
    }

    ZTMetadataTabsPlan build()
    {
        for (const QString &key : ZTDnaMixin::firstLevelKeys(m_labels, m_input.region)) {
            if (keepsFirstLevel(key) && isShown(key))
                m_plan.tabs.append(firstLevelPage(key));
        }
        if (m_plan.tabs.isEmpty())
            return std::move(m_plan);
        // With root "temp", the entry "temp_ab_k_s_x" matches the section prefix "temp_ab_k_s_",
        // the sub-tab prefix "temp_ab_k_" and the tab prefix "temp_ab_". If a wider round ran
        // first, the captioned section would lose it.
        for (const Round round : {Round::captioned, Round::trailing, Round::own}) {
            for (const Fill &fill : m_fills) {
                if (fill.round == round)
                    sectionOf(fill).entryKeys = take(fill.prefixes);
            }
        }
        dropEmptySections();
        placeTheRest();
        return std::move(m_plan);
    }

private:
    bool isFixed(const QString &code) const { return m_plan.fixedCodes.contains(code); }
    // The media tab needs a stored record.
    bool isShown(const QString &key) const { return key != kMediaCode || m_input.recordId >= 1; }

    // The definition prefixes of a code: the root's, the region's and the plain one.
    QStringList stems(const QString &code) const
    {
        QStringList result{m_plan.rootName + u'_' + code};
        if (!m_input.region.isEmpty())
            result.append(m_input.region + u'_' + code);
        result.append(code);
        return result;
    }

    bool keepsFirstLevel(const QString &key) const
    {
        if (isFixed(key))
            return true;
        // Definition names hold just the first two characters of the key, so "ab" and "ab12" are
        // both kept by a name such as "temp_ab_size" or "ab_size".
        const QStringList prefixes = stems(key.left(2));
        for (const QString &name : m_input.definitionNames) {
            for (const QString &prefix : prefixes) {
                if (name.startsWith(prefix + u'_'))
                    return true;
            }
        }
        return false;
    }

    bool keepsSecondLevel(const QString &code, const QString &key) const
    {
        if (isFixed(key))
            return true;
        QStringList prefixes = stems(code);
        for (QString &prefix : prefixes)
            prefix += u'_' + key;
        for (const QString &name : m_input.definitionNames) {
            for (const QString &prefix : prefixes) {
                // The match must end at the end of the name or at an underscore: sub-key "k1" is
                // kept by "ab_k1" and "ab_k1_x" but not by "ab_k10". The size test comes first
                // because at() must not read past the end.
                if (name.startsWith(prefix) &&
                    (name.size() == prefix.size() || name.at(prefix.size()) == u'_'))
                    return true;
            }
        }
        return false;
    }

    // The field prefix of a level is its validation key.
    QString prefix(const QString &k1, const QString &k2 = {}, const QString &k3 = {}) const
    {
        return ZTMetadataTabsPlan::makeValidationKey(m_plan.rootName, k1, k2, k3);
    }
    // Entries may also carry the tab's key without a root, so for root "temp" both "temp_ab_x" and
    // "ab_x" belong to tab "ab". Those with the first prefix are listed first.
    QStringList ownPrefixes(const QString &key) const { return {prefix(key), key + u'_'}; }

    ZTMetadataTabsPage firstLevelPage(const QString &key)
    {
        ZTMetadataTabsPage page;
        page.id = key == kCommonCode ? kCommonCode + m_input.region : key;
        page.caption = ZTDnaMixin::firstLevelLabel(key, m_labels);
        page.validationKey = prefix(key);
        const QString code = key.left(2);
        QStringList subKeys;
        for (const QString &subKey : ZTDnaMixin::secondLevelKeys(key, m_labels)) {
            if (keepsSecondLevel(code, subKey) && isShown(subKey))
                subKeys.append(subKey);
        }
        // The index this page is about to get. The caller has to append the returned page before
        // making another, or the fills would point to the wrong tab.
        const qsizetype tab = m_plan.tabs.size();
        if (subKeys.isEmpty()) {
            // Common and media pages get no fill here, so entries with their prefixes stay for
            // placeTheRest() unless another fill matches them.
            if (key == kCommonCode) {
                page.content = ZTMetadataTabsPage::Content::common;
                m_commonTab = tab;
            } else if (key == kMediaCode) {
                page.content = ZTMetadataTabsPage::Content::media;
            } else {
                page.content = ZTMetadataTabsPage::Content::ownSection;
                page.sections.append(ZTMetadataTabsSection());
                m_fills.append({Round::own, tab, -1, 0, ownPrefixes(key)});
            }
            return page;
        }
        if (key == kCommonCode)
            m_commonWithSubTabs = tab;
        page.content = ZTMetadataTabsPage::Content::subTabs;
        page.boxed = true;
        for (const QString &subKey : subKeys)
            page.subTabs.append(subTab(key, subKey, tab, page.subTabs.size()));
        return page;
    }

    ZTMetadataTabsPage subTab(const QString &key, const QString &subKey, qsizetype tab,
                              qsizetype index)
    {
        ZTMetadataTabsPage page;
        page.id = subKey;
        page.caption = ZTDnaMixin::secondLevelLabel(key, subKey, m_labels);
        page.validationKey = prefix(key, subKey);
        page.boxed = true;
        const QStringList sectionKeys = ZTDnaMixin::thirdLevelKeys(key, subKey, m_labels);
        // An entry can be named exactly like the sub-tab, such as "temp_ab_k", which the prefix
        // "temp_ab_k_" would miss. The section therefore uses the prefixes of the whole tab and
        // takes, in the last round, what is still free there. If two sub-tabs of a tab do this,
        // the first one gets those entries.
        if (sectionKeys.isEmpty() && m_entrySet.contains(page.validationKey.chopped(1))) {
            page.content = ZTMetadataTabsPage::Content::ownSection;
            page.sections.append(ZTMetadataTabsSection());
            m_fills.append({Round::own, tab, index, 0, ownPrefixes(key)});
            return page;
        }
        page.content = ZTMetadataTabsPage::Content::sections;
        for (const QString &sectionKey : sectionKeys) {
            ZTMetadataTabsSection section;
            section.caption = ZTDnaMixin::thirdLevelLabel(key, subKey, sectionKey, m_labels);
            const QString footnote =
                ZTDnaMixin::thirdLevelFootnote(key, subKey, sectionKey, m_labels);
            if (!footnote.isEmpty())
                section.footnote = footnote;
            section.validationKey = prefix(key, subKey, sectionKey);
            m_fills.append(
                {Round::captioned, tab, index, page.sections.size(), {*section.validationKey}});
            page.sections.append(std::move(section));
        }
        // The last section has no caption and catches the sub-tab's entries that no captioned
        // section took. Its index is the list's size before the append below, so the two steps
        // must stay in this order.
        m_fills.append({Round::trailing, tab, index, page.sections.size(), {page.validationKey}});
        page.sections.append(ZTMetadataTabsSection());
        return page;
    }

    ZTMetadataTabsSection &sectionOf(const Fill &fill)
    {
        ZTMetadataTabsPage &tab = m_plan.tabs[fill.tab];
        ZTMetadataTabsPage &page = fill.subTab < 0 ? tab : tab.subTabs[fill.subTab];
        return page.sections[fill.section];
    }

    // The entry keys beginning with the prefix, in entry order.
    QStringList filteredItems(const QString &prefix)
    {
        // A cached list stays right because it depends only on the entry keys, not on what has
        // been placed; take() checks that afterwards. Two own sections of one tab ask for the same
        // prefixes.
        if (m_input.useFilteredItemsCache) {
            if (const auto found = m_filtered.constFind(prefix); found != m_filtered.cend())
                return *found;
        }
        QStringList items;
        for (const QString &key : m_input.entryKeys) {
            if (key.startsWith(prefix))
                items.append(key);
        }
        if (m_input.useFilteredItemsCache)
            m_filtered.insert(prefix, items);
        return items;
    }

    // The "$ext_" entries are always the common section's last ones.
    bool isTaken(const QString &key) const
    {
        return m_placed.contains(key) || key.startsWith(kExtPrefix);
    }

    QStringList take(const QStringList &prefixes)
    {
        QStringList taken;
        for (const QString &prefix : prefixes) {
            for (const QString &key : filteredItems(prefix)) {
                if (!isTaken(key)) {
                    // Marking the key at once also skips a duplicate later in the same list.
                    m_placed.insert(key);
                    taken.append(key);
                }
            }
        }
        return taken;
    }

    // Captioned and trailing sections that got nothing are not shown; own sections are.
    void dropEmptySections()
    {
        for (ZTMetadataTabsPage &tab : m_plan.tabs) {
            for (ZTMetadataTabsPage &page : tab.subTabs) {
                if (page.content == ZTMetadataTabsPage::Content::sections)
                    page.sections.removeIf(
                        [](const ZTMetadataTabsSection &s) { return s.entryKeys.isEmpty(); });
            }
        }
    }

    void placeTheRest()
    {
        ZTMetadataTabsSection rest;
        QStringList extensions;
        // Marking each key as it passes lists duplicates once. The extensions are gathered apart
        // and added after the loop, so both groups keep their entry order.
        for (const QString &key : m_input.entryKeys) {
            if (key.startsWith(kExtPrefix)) {
                if (!m_placed.contains(key))
                    extensions.append(key);
            } else if (!m_placed.contains(key)) {
                rest.entryKeys.append(key);
            }
            m_placed.insert(key);
        }
        rest.entryKeys += extensions;
        if (m_commonTab >= 0) {
            // The common tab gets its section even when no key is left; the other cases add one
            // only if there is something to show.
            m_plan.tabs[m_commonTab].sections = {std::move(rest)};
        } else if (rest.entryKeys.isEmpty()) {
            return;
        } else if (m_commonWithSubTabs >= 0) {
            // This index is set only for a tab with at least one sub-tab, so first() has an
            // element. The keys come after that sub-tab's own sections.
            m_plan.tabs[m_commonWithSubTabs].subTabs.first().sections.append(std::move(rest));
        } else {
            ZTMetadataTabsPage page;
            page.id = kCommonCode + m_input.region;
            page.caption = ZTDnaMixin::getSafeItemLabel({});
            page.validationKey = prefix(kCommonCode);
            page.content = ZTMetadataTabsPage::Content::common;
            page.sections = {std::move(rest)};
            m_plan.tabs.append(std::move(page));
        }
    }

    const ZTMetadataTabsInput &m_input;
    const JsonMap m_noLabels;
    const JsonMap &m_labels;
    // Built from m_input, which must stay declared above it, since members are initialised in
    // declaration order.
    const QSet<QString> m_entrySet{m_input.entryKeys.cbegin(), m_input.entryKeys.cend()};
    ZTMetadataTabsPlan m_plan;
    QList<Fill> m_fills;
    QHash<QString, QStringList> m_filtered;
    QSet<QString> m_placed;
    qsizetype m_commonTab = -1;         // the "xx" tab without sub-tabs
    qsizetype m_commonWithSubTabs = -1; // the "xx" tab with sub-tabs
};

void appendPlaced(const ZTMetadataTabsPage &page, QStringList &into)
{
    for (const ZTMetadataTabsSection &section : page.sections)
        into += section.entryKeys;
    for (const ZTMetadataTabsPage &subTab : page.subTabs)
        appendPlaced(subTab, into);
}

} // namespace

ZTMetadataTabsPlan ZTMetadataTabsPlan::make(const ZTMetadataTabsInput &input)
{
    return Builder(input).build();
}

QString ZTMetadataTabsPlan::makeValidationKey(const QString &rootName, const QString &k1,
                                              const QString &k2, const QString &k3)
{
    // A key of up to two characters goes behind the root name: "temp" and "ab" give "temp_ab_". In
    // a longer key the part after two characters replaces the root: "ab12" gives "12_ab_".
    // Non-empty deeper levels follow, so "temp", "ab", "k" and "s" give "temp_ab_k_s_".
    QString key =
        k1.size() < 3 ? rootName + u'_' + k1 + u'_' : k1.mid(2) + u'_' + k1.left(2) + u'_';
    for (const QString *level : {&k2, &k3}) {
        if (!level->isEmpty())
            key += *level + u'_';
    }
    return key;
}

QStringList ZTMetadataTabsPlan::placedKeys() const
{
    QStringList keys;
    for (const ZTMetadataTabsPage &tab : tabs)
        appendPlaced(tab, keys);
    return keys;
}

} // namespace zt
