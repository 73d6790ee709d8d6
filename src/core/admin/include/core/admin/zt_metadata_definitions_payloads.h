#pragma once

namespace zt {

class IDatabaseObject;
class IMetadataDefinitionLookup;
class Logger;

// What the metadata definitions list does to a definition before an editor gets it, always on
// a copy: the standard definitions' rule for the definition named "active", and the joker
// definition ("*") whose values a new definition takes over.
struct ZTMetadataDefinitionsPayloads
{
    // The definition named exactly "active" does not list the standard definition "active"
    // (its id removed); without that definition "active is absent" is logged on `log`.
    static void unlinkActiveFromActive(IDatabaseObject &definition,
                                       const IMetadataDefinitionLookup &definitions, Logger &log);

    // With a joker definition: each field key whose definition (by name) the joker lists is
    // written with the joker's value, in key order; then the joker's user groups, the empty
    // name and active. Without one the record stays as it is.
    static void mergeJoker(IDatabaseObject &record, const IMetadataDefinitionLookup &definitions);
};

} // namespace zt
