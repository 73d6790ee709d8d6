#include "pkg_filename_composer/zt_filename_composer_part_type.h"

namespace zt::ZTFilenameComposerPartTypes {

namespace {

using Type = ZTFilenameComposerPartType;

struct PartTypeFlags
{
    bool removable;
    bool editable;
};

// By type, in the order of the enumeration.
constexpr PartTypeFlags kPartTypeFlags[kCount] = {
    {false, false}, // prefix_hard
    {true, true},   // prefix
    {false, false}, // sheet_size
    {false, false}, // sides
    {false, false}, // page_size
    {true, false},  // country
    {true, false},  // language
    {true, false},  // computer_name
    {true, false},  // operating_system
    {true, false},  // user_name
    {true, false},  // directory
    {true, false},  // directory1
    {true, false},  // directory2
    {true, false},  // directory3
    {true, false},  // directory4
    {true, false},  // directory5
    {true, false},  // directory6
    {true, false},  // document_title
    {true, false},  // document_subject
    {true, false},  // page_count
    {true, false},  // document_count
    {true, false},  // date
    {true, false},  // time
    {true, true},   // field1
    {true, true},   // field2
    {true, true},   // field3
    {true, true},   // field4
    {true, true},   // field5
    {true, true},   // metadata1
    {true, true},   // metadata2
    {true, true},   // metadata3
    {true, true},   // metadata4
    {true, true},   // metadata5
    {false, false}, // common_marker
    {false, false}, // sequence
    {false, false}, // duplication
    {true, true},   // suffix
};

} // namespace

const std::array<ZTFilenameComposerPartType, kCount> &all()
{
    static const std::array<Type, kCount> types = [] {
        std::array<Type, kCount> t{};
        for (int i = 0; i < kCount; ++i)
            t[size_t(i)] = Type(i);
        return t;
    }();
    return types;
}

bool isRemovable(ZTFilenameComposerPartType type)
{
    return kPartTypeFlags[size_t(type)].removable;
}

bool isEditable(ZTFilenameComposerPartType type)
{
    return kPartTypeFlags[size_t(type)].editable;
}

QString name(ZTFilenameComposerPartType type)
{
    return enumName(type);
}

std::optional<ZTFilenameComposerPartType> fromName(const QString &name)
{
    return enumFromName<Type>(name);
}

QString toString(ZTFilenameComposerPartType type)
{
    return enumToString(type);
}

QList<ZTFilenameComposerPartType> defaultSelection()
{
    return {Type::prefix_hard,   Type::sheet_size, Type::sides,      Type::page_size,
            Type::common_marker, Type::sequence,   Type::duplication};
}

} // namespace zt::ZTFilenameComposerPartTypes
