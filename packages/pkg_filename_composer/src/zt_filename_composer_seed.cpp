/*
 * Keeps one text per part type in an array indexed by the type's enumeration value. Constructor
 * and copyWith share one helper that overwrites only the given values, so a fresh seed has empty
 * text elsewhere and a copy keeps what it had. Reading by type indexes the array directly; the
 * text form walks its own order table instead of the enumeration.
 */
#include "pkg_filename_composer/zt_filename_composer_seed.h"

#include "pkg_core/json_value.h"

namespace zt {

namespace {

using Type = ZTFilenameComposerPartType;

// The order of the seed's text form.
constexpr Type kSeedTextOrder[] = {
    Type::prefix_hard,   Type::prefix,           Type::sheet_size,
    Type::sides,         Type::page_size,        Type::sequence,
    Type::common_marker, Type::country,          Type::language,
    Type::computer_name, Type::operating_system, Type::user_name,
    Type::directory,     Type::directory1,       Type::directory2,
    Type::directory3,    Type::directory4,       Type::directory5,
    Type::directory6,    Type::document_title,   Type::document_subject,
    Type::page_count,    Type::document_count,   Type::date,
    Type::time,          Type::field1,           Type::field2,
    Type::field3,        Type::field4,           Type::field5,
    Type::metadata1,     Type::metadata2,        Type::metadata3,
    Type::metadata4,     Type::metadata5,        Type::duplication,
    Type::suffix,
};
// A new part type breaks the build here until the table grows with it. Only the count is checked:
// a type listed twice in place of another would still compile.
static_assert(std::size(kSeedTextOrder) == ZTFilenameComposerPartTypes::kCount);

// Each given value in its type's place.
void applySeedValues(std::array<QString, ZTFilenameComposerPartTypes::kCount> &into,
                     const ZTFilenameComposerSeedValues &values)
{
    // An absent value leaves the place as it was, which copyWith relies on; a given empty text
    // does overwrite. A new part type needs its own set line below, as nothing checks that list.
    const auto set = [&into](Type type, const std::optional<QString> &value) {
        if (value)
            into[size_t(type)] = *value;
    };
    set(Type::prefix_hard, values.prefix_hard);
    set(Type::prefix, values.prefix);
    set(Type::sheet_size, values.sheet_size);
    set(Type::sides, values.sides);
    set(Type::page_size, values.page_size);
    set(Type::country, values.country);
    set(Type::language, values.language);
    set(Type::computer_name, values.computer_name);
    set(Type::operating_system, values.operating_system);
    set(Type::user_name, values.user_name);
    set(Type::directory, values.directory);
    set(Type::directory1, values.directory1);
    set(Type::directory2, values.directory2);
    set(Type::directory3, values.directory3);
    set(Type::directory4, values.directory4);
    set(Type::directory5, values.directory5);
    set(Type::directory6, values.directory6);
    set(Type::document_title, values.document_title);
    set(Type::document_subject, values.document_subject);
    set(Type::page_count, values.page_count);
    set(Type::document_count, values.document_count);
    set(Type::date, values.date);
    set(Type::time, values.time);
    set(Type::field1, values.field1);
    set(Type::field2, values.field2);
    set(Type::field3, values.field3);
    set(Type::field4, values.field4);
    set(Type::field5, values.field5);
    set(Type::metadata1, values.metadata1);
    set(Type::metadata2, values.metadata2);
    set(Type::metadata3, values.metadata3);
    set(Type::metadata4, values.metadata4);
    set(Type::metadata5, values.metadata5);
    set(Type::common_marker, values.common_marker);
    set(Type::sequence, values.sequence);
    set(Type::duplication, values.duplication);
    set(Type::suffix, values.suffix);
}

} // namespace

ZTFilenameComposerSeed::ZTFilenameComposerSeed(const ZTFilenameComposerSeedValues &values)
{
    applySeedValues(m_values, values);
}

ZTFilenameComposerSeed
ZTFilenameComposerSeed::copyWith(const ZTFilenameComposerSeedValues &values) const
{
    // The changes go into a copy, so the seed it is called on stays as it was.
    ZTFilenameComposerSeed seed = *this;
    applySeedValues(seed.m_values, values);
    return seed;
}

ZTFilenameComposerSeed
ZTFilenameComposerSeed::fromPartData(const QList<ZTFilenameComposerPartData> &parts)
{
    // Types that no part names stay empty, and a type named twice ends with the later part's text.
    // Template and active flag are not taken over, so inactive parts count too.
    ZTFilenameComposerSeed seed;
    for (const ZTFilenameComposerPartData &part : parts)
        seed.m_values[size_t(part.partType())] = part.data();
    return seed;
}

const QString &ZTFilenameComposerSeed::value(ZTFilenameComposerPartType type) const
{
    // The reference points into the seed and is valid only as long as the seed lives.
    return m_values[size_t(type)];
}

std::map<ZTFilenameComposerPartType, QString> ZTFilenameComposerSeed::data() const
{
    // Holds an entry for each type, empty texts included, sorted by enumeration value and not by
    // the order of the text form.
    std::map<Type, QString> map;
    for (const Type type : ZTFilenameComposerPartTypes::all())
        map.emplace(type, value(type));
    return map;
}

QString ZTFilenameComposerSeed::toString() const
{
    // Members are appended in table order, which differs from the enumeration: sequence and
    // common_marker come before country here, but after metadata5 there.
    JsonMapPtr map = JsonMap::create();
    for (const Type type : kSeedTextOrder)
        map->append(ZTFilenameComposerPartTypes::name(type), value(type));
    return QString::fromUtf8(writeJson(JsonValue(map), 2));
}

} // namespace zt
