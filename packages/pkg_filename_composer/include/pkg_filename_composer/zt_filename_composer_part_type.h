/*
 * Defines the closed set of filename part types together with the text name of each one. The
 * enumerators, the name table and kCount describe the same list and have to change together. The
 * order matters beyond this header: a default-built composition creates its parts by walking
 * all(), and a seed holds an array of kCount texts. Stored compositions write a part's type as its
 * name, so renaming a type also affects data that was saved earlier.
 */
#pragma once

#include "pkg_core/enum_names.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace zt {

// The kinds of filename parts, in their fixed order. A value's name is its JSON form and the
// text the dialog shows; there are no translated labels.
enum class ZTFilenameComposerPartType {
    // No enumerator has an explicit value, so they run from 0 (prefix_hard) to 36 (suffix), and
    // inserting one shifts the value of those after it.
    prefix_hard,
    prefix,
    sheet_size,
    sides,
    page_size,
    country,
    language,
    computer_name,
    operating_system,
    user_name,
    directory,
    directory1,
    directory2,
    directory3,
    directory4,
    directory5,
    directory6,
    document_title,
    document_subject,
    page_count,
    document_count,
    date,
    time,
    field1,
    field2,
    field3,
    field4,
    field5,
    metadata1,
    metadata2,
    metadata3,
    metadata4,
    metadata5,
    common_marker,
    sequence,
    duplication,
    suffix,
};

template <>
struct EnumNames<ZTFilenameComposerPartType>
{
    static constexpr const char *type = "ZTFilenameComposerPartType";
    // The names stand in the order of the enumerators: index 2 holds "sheet_size", and the
    // enumerator sheet_size has the value 2. Two swapped entries would still compile, so the order
    // has to be kept by hand.
    static constexpr std::array members{"prefix_hard",
                                        "prefix",
                                        "sheet_size",
                                        "sides",
                                        "page_size",
                                        "country",
                                        "language",
                                        "computer_name",
                                        "operating_system",
                                        "user_name",
                                        "directory",
                                        "directory1",
                                        "directory2",
                                        "directory3",
                                        "directory4",
                                        "directory5",
                                        "directory6",
                                        "document_title",
                                        "document_subject",
                                        "page_count",
                                        "document_count",
                                        "date",
                                        "time",
                                        "field1",
                                        "field2",
                                        "field3",
                                        "field4",
                                        "field5",
                                        "metadata1",
                                        "metadata2",
                                        "metadata3",
                                        "metadata4",
                                        "metadata5",
                                        "common_marker",
                                        "sequence",
                                        "duplication",
                                        "suffix"};
};

namespace ZTFilenameComposerPartTypes {

inline constexpr int kCount = 37;
// Stops the build when a name is added or dropped without kCount following. It compares the number
// of names only, not their spelling or order.
static_assert(EnumNames<ZTFilenameComposerPartType>::members.size() == kCount);

// Every type in its order.
const std::array<ZTFilenameComposerPartType, kCount> &all();
// Whether the part's remove and edit controls are enabled; no operation checks them.
bool isRemovable(ZTFilenameComposerPartType type);
bool isEditable(ZTFilenameComposerPartType type);
// "sheet_size".
QString name(ZTFilenameComposerPartType type);
// The result is optional, so test it before use. The stored alias "subject" is not in the name
// table; reading part data deals with it.
std::optional<ZTFilenameComposerPartType> fromName(const QString &name);
// "ZTFilenameComposerPartType.sheet_size".
QString toString(ZTFilenameComposerPartType type);
// The seven parts that are neither removable nor editable: prefix_hard, sheet_size, sides,
// page_size, common_marker, sequence, duplication.
QList<ZTFilenameComposerPartType> defaultSelection();

} // namespace ZTFilenameComposerPartTypes

} // namespace zt
