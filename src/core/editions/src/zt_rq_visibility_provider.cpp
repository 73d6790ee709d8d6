/*
 * Hides groups of store fields under the DNA root folder when the group's switch field is off. The
 * switch is the visibility source, and the other fields with the group's prefix are its targets. A
 * switch value that cannot be read as a boolean gives way to the default from the switch's
 * metadata definition. Fields outside these groups are left to the base class.
 */
#include "core/editions/zt_rq_visibility_provider.h"

#include "core/stores/i_metadata_definition_lookup.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "protocol/records/entity_records.h"

namespace zt {

namespace {

// The store records' root folder, by its stored name.
constexpr QStringView kDnaRoot = u"DNA";

// The line every operation writes: "<field name>, <root folder name>".
void traceField(const QString &name, const QString &rootFolderName)
{
    // The level is tested first so that the text is not put together when nobody logs it.
    if (RqVisibilityProvider::logger().isLoggable(Level::FINEST))
        ZTTracerMixin::finest(RqVisibilityProvider::logger(), name + u", " + rootFolderName);
}

bool isStoreFile(const IDatabaseObject &record)
{
    return record.klass() == EntityClass::CorvaneFile;
}

} // namespace

const std::array<RqVisibilityProvider::Group, 5> &RqVisibilityProvider::groups()
{
    // Each switch name begins with its own group's prefix, which is why groupOf has to sort the
    // switches out first. No prefix begins another, so the order of the rows does not matter.
    static const std::array<Group, 5> table{{
        {u"dna_sm_a4kaarthouders_", u"dna_sm_a4kaarthouders_aanwezig"},
        {u"dna_sm_plafondborden_", u"dna_sm_plafondborden_aanwezig"},
        {u"dna_sm_plafondflappen_", u"dna_sm_plafondflappen_aanwezig"},
        {u"dna_sm_stoepborden_", u"dna_sm_stoepborden_aanwezig"},
        {u"dna_tr_transport_", u"dna_tr_transport_actief"},
    }};
    return table;
}

bool RqVisibilityProvider::isSwitchField(QStringView name)
{
    for (const Group &group : groups()) {
        if (name == group.switchField)
            return true;
    }
    return false;
}

const RqVisibilityProvider::Group *RqVisibilityProvider::groupOf(QStringView name)
{
    // Without this test dna_tr_transport_actief would match dna_tr_transport_ and, once set to
    // false, hide itself, leaving no visible field to turn the group on again.
    if (isSwitchField(name))
        return nullptr;
    for (const Group &group : groups()) {
        if (name.startsWith(group.prefix))
            return &group;
    }
    return nullptr;
}

// The lookup may be null: every switch then defaults to false.
RqVisibilityProvider::RqVisibilityProvider(const IMetadataDefinitionLookup *definitions)
    : m_definitions(definitions)
{
    ZTTracerMixin::finest(logger());
}

bool RqVisibilityProvider::isVisibilitySource(const QString &name, const IDatabaseObject &record,
                                              const QString &rootFolderName, const IStoreUserInfo &,
                                              ZTMetadataContainerMode) const
{
    // Leaving before the trace keeps fields of other root folders out of the log;
    // doCalculateHidden traces them all.
    if (rootFolderName != kDnaRoot)
        return false;
    traceField(name, rootFolderName);
    return isStoreFile(record) && isSwitchField(name);
}

bool RqVisibilityProvider::isVisibilityTarget(const QString &name, const IDatabaseObject &record,
                                              const QString &rootFolderName, const IStoreUserInfo &,
                                              const ZTCustomerConfiguration &,
                                              ZTMetadataContainerMode) const
{
    if (rootFolderName != kDnaRoot)
        return false;
    traceField(name, rootFolderName);
    return isStoreFile(record) && groupOf(name) != nullptr;
}

bool RqVisibilityProvider::doCalculateHidden(const QString &name, const IDatabaseObject &record,
                                             const QString &rootFolderName,
                                             const IStoreUserInfo &userInfo,
                                             const ZTCustomerConfiguration &configuration,
                                             ZTMetadataContainerMode mode) const
{
    traceField(name, rootFolderName);
    const Group *group =
        rootFolderName == kDnaRoot && isStoreFile(record) ? groupOf(name) : nullptr;
    if (!group)
        return VisibilityProvider::doCalculateHidden(name, record, rootFolderName, userInfo,
                                                     configuration, mode);
    const QString switchField = group->switchField.toString();
    // Worked out before the read, as both the getBoolean call and the handler below need it.
    const bool fallback = switchDefault(group->switchField);
    try {
        // Hidden is the opposite of the switch: with dna_sm_stoepborden_aanwezig false, every
        // other dna_sm_stoepborden_ field gives true here.
        return !record.getBoolean(switchField, fallback);
    } catch (const std::exception &) {
        return !fallback; // a value that is no boolean reads as the default
    }
}

bool RqVisibilityProvider::switchDefault(QStringView switchField) const
{
    // A null lookup and an unknown definition end alike in false, so falling back then hides the
    // group.
    const RecordPtr<CorvaneMetadataDefinition> definition =
        m_definitions ? m_definitions->findDefinitionByName(switchField.toString()) : nullptr;
    if (!definition)
        return false;
    const JsonValue fallback = definition->settings.getField(u"defaultValue");
    // Only a JSON true counts; a text "true" or a number gives false.
    return fallback.isBool() && fallback.toBool();
}

} // namespace zt
