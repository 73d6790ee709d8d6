#pragma once

#include "pkg_filename_composer/zt_filename_composer_part_data.h"
#include "pkg_filename_composer/zt_filename_composer_part_type.h"

#include <QList>
#include <QString>

#include <array>
#include <map>
#include <optional>

namespace zt {

// One optional text per part type, named like the type: the arguments of a seed.
struct ZTFilenameComposerSeedValues
{
    std::optional<QString> prefix_hard = std::nullopt;
    std::optional<QString> prefix = std::nullopt;
    std::optional<QString> sheet_size = std::nullopt;
    std::optional<QString> sides = std::nullopt;
    std::optional<QString> page_size = std::nullopt;
    std::optional<QString> country = std::nullopt;
    std::optional<QString> language = std::nullopt;
    std::optional<QString> computer_name = std::nullopt;
    std::optional<QString> operating_system = std::nullopt;
    std::optional<QString> user_name = std::nullopt;
    std::optional<QString> directory = std::nullopt;
    std::optional<QString> directory1 = std::nullopt;
    std::optional<QString> directory2 = std::nullopt;
    std::optional<QString> directory3 = std::nullopt;
    std::optional<QString> directory4 = std::nullopt;
    std::optional<QString> directory5 = std::nullopt;
    std::optional<QString> directory6 = std::nullopt;
    std::optional<QString> document_title = std::nullopt;
    std::optional<QString> document_subject = std::nullopt;
    std::optional<QString> page_count = std::nullopt;
    std::optional<QString> document_count = std::nullopt;
    std::optional<QString> date = std::nullopt;
    std::optional<QString> time = std::nullopt;
    std::optional<QString> field1 = std::nullopt;
    std::optional<QString> field2 = std::nullopt;
    std::optional<QString> field3 = std::nullopt;
    std::optional<QString> field4 = std::nullopt;
    std::optional<QString> field5 = std::nullopt;
    std::optional<QString> metadata1 = std::nullopt;
    std::optional<QString> metadata2 = std::nullopt;
    std::optional<QString> metadata3 = std::nullopt;
    std::optional<QString> metadata4 = std::nullopt;
    std::optional<QString> metadata5 = std::nullopt;
    std::optional<QString> common_marker = std::nullopt;
    std::optional<QString> sequence = std::nullopt;
    std::optional<QString> duplication = std::nullopt;
    std::optional<QString> suffix = std::nullopt;
};

// A value for every part type (the empty text where none was given): the sample values a
// composition is read with. Never changed once made.
class ZTFilenameComposerSeed
{
public:
    ZTFilenameComposerSeed() = default;
    explicit ZTFilenameComposerSeed(const ZTFilenameComposerSeedValues &values);

    // The given values replace these.
    ZTFilenameComposerSeed copyWith(const ZTFilenameComposerSeedValues &values) const;
    // Each part's data for its type, in list order (a later part of a type wins), the empty
    // text for the types the list lacks.
    static ZTFilenameComposerSeed fromPartData(const QList<ZTFilenameComposerPartData> &parts);

    const QString &value(ZTFilenameComposerPartType type) const;
    // A copy of every value by type.
    std::map<ZTFilenameComposerPartType, QString> data() const;

    bool operator==(const ZTFilenameComposerSeed &) const = default;
    // The values as JSON text indented by two, in the pinned order (prefix_hard, prefix,
    // sheet_size, sides, page_size, sequence, common_marker, country, ...).
    QString toString() const;

private:
    std::array<QString, ZTFilenameComposerPartTypes::kCount> m_values;
};

} // namespace zt
