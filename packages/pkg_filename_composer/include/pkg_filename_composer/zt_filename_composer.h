#pragma once

#include "pkg_core/json_object_v2.h"
#include "pkg_core/json_value.h"
#include "pkg_filename_composer/zt_filename_composer_errors.h"
#include "pkg_filename_composer/zt_filename_composer_part_data.h"
#include "pkg_filename_composer/zt_filename_composer_part_type.h"
#include "pkg_filename_composer/zt_filename_composer_seed.h"

#include <QList>
#include <QString>

#include <map>
#include <optional>

namespace zt {

struct ZTFilenameOptions
{
    QString defaultValue = {}; // the name when no active part gives text
    QString extension = QStringLiteral("pdf");
    // A caller's value of a type (the empty text included) stands in for the part's data.
    std::map<ZTFilenameComposerPartType, QString> values = {};
};

// How an output file is named: an ordered list of typed parts; the active ones, in list order,
// formatted, trimmed, the blank ones dropped, joined with "_" and given an extension. The
// composed name passes on what values and templates hold: it is shown as plain text and never
// used as a local path (the server composes the real names by the same rules).
class ZTFilenameComposer
{
public:
    // One part per type in the order of the types, with the seed's value (the empty text
    // without one), no template, active exactly for the types of the selection.
    explicit ZTFilenameComposer(const QList<ZTFilenameComposerPartType> &selection =
                                    ZTFilenameComposerPartTypes::defaultSelection(),
                                const std::optional<ZTFilenameComposerSeed> &seed = std::nullopt);

    // The composition of {"data": [...]}: exactly the stored parts, in their order (a seed's
    // values replace every stored value, the empty ones too); a map that is null, empty or
    // whose "data" is no list gives the default composition with the seed. Throws
    // ZTFilenameComposerReadError.
    static ZTFilenameComposer fromJson(const JsonMapPtr &map,
                                       const std::optional<ZTFilenameComposerSeed> &seed = {});
    static ZTFilenameComposer fromJsonObject(const JsonObjectV2 &object);
    // {"data": [every part, active or not, in list order]}.
    JsonMapPtr toJson() const;

    QString getFilename(const ZTFilenameOptions &options = {}) const;

    const QList<ZTFilenameComposerPartData> &parts() const { return m_data; }
    // The types of the active and of the inactive parts, in list order; new lists after every
    // change (a list kept from before keeps its contents).
    const QList<ZTFilenameComposerPartType> &selectedPartTypes() const { return m_selected; }
    const QList<ZTFilenameComposerPartType> &unselectedPartTypes() const { return m_unselected; }

    // The first part of that type; throws ZTFilenameComposerMissingPart.
    const ZTFilenameComposerPartData &getItemData(ZTFilenameComposerPartType type) const;
    bool holds(ZTFilenameComposerPartType type) const;

    // Add, remove and move leave the active parts first, then the inactive ones, each in
    // their previous order. Adding makes the type's part the last active one (throws
    // ZTFilenameComposerMissingPart, changing nothing, for a type the list lacks); removing
    // deactivates its first part.
    void addItem(ZTFilenameComposerPartType type);
    void removeItem(ZTFilenameComposerPartType type);
    // Moves the part to the drop index, which counts positions before the move (down one
    // place is i + 2); a part the list lacks is inserted there.
    void swapItem(const ZTFilenameComposerPartData &part, qsizetype dropIndex);
    // The active part at oldIndex (among the active ones) to the drop index. Throws
    // std::out_of_range for an old index outside them.
    void reorderItem(qsizetype oldIndex, qsizetype dropIndex);
    // Every part inactive.
    void clear();
    // Replaces the first part of the same type in place (its place kept, even when its active
    // flag changed); nothing without one.
    void setItemData(const ZTFilenameComposerPartData &part);
    // The other's active parts, in its order and with its values, follow this composition's
    // active parts of types the other does not hold; its inactive parts become inactive here
    // with its values. Throws ZTFilenameComposerMissingPart at the first active type of the
    // other that this one lacks, after the steps before it.
    void merge(const ZTFilenameComposer &other);

    ZTFilenameComposerSeed toSeed() const;
    // getFilename with its defaults.
    QString toString() const { return getFilename(); }

private:
    void partitionActiveFirst();
    void updateSelection();

    QList<ZTFilenameComposerPartData> m_data;
    QList<ZTFilenameComposerPartType> m_selected;
    QList<ZTFilenameComposerPartType> m_unselected;
};

} // namespace zt
