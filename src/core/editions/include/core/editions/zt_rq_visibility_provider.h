#pragma once

#include "core/configuration/zt_customer_callback_providers.h"
#include "pkg_core/logging.h"

#include <QStringView>

#include <array>

namespace zt {

class IMetadataDefinitionLookup;

// The rq edition's visibility hook: in a store record (a file under the root folder "DNA") the
// fields of an equipment group hide while the group's switch says the store has none of it.
// Each group is the fields whose names begin with its prefix; its switch field is a source and
// never a target. Names are compared exactly; every other record, root folder or field is left
// to the base rule. Answers at once, changes nothing and never throws.
class RqVisibilityProvider final : public VisibilityProvider
{
public:
    ZT_DECLARE_LOGGER("RqVisibilityProvider")

    struct Group
    {
        QStringView prefix;
        QStringView switchField;
    };
    // A4 card holders, ceiling boards, ceiling flaps, pavement signs and transport, in the
    // order they are tried.
    static const std::array<Group, 5> &groups();
    static bool isSwitchField(QStringView name);
    // The first group whose prefix begins the name; none for a switch field or a field of no
    // group.
    static const Group *groupOf(QStringView name);

    // A switch without a definition in the lookup (or without a lookup) defaults to false.
    explicit RqVisibilityProvider(const IMetadataDefinitionLookup *definitions);

    bool isVisibilitySource(const QString &name, const IDatabaseObject &record,
                            const QString &rootFolderName, const IStoreUserInfo &userInfo,
                            ZTMetadataContainerMode mode) const override;
    bool isVisibilityTarget(const QString &name, const IDatabaseObject &record,
                            const QString &rootFolderName, const IStoreUserInfo &userInfo,
                            const ZTCustomerConfiguration &configuration,
                            ZTMetadataContainerMode mode) const override;
    // A group's field hides while the record's switch value, read with the switch definition's
    // "defaultValue" (false without one), is false.
    bool doCalculateHidden(const QString &name, const IDatabaseObject &record,
                           const QString &rootFolderName, const IStoreUserInfo &userInfo,
                           const ZTCustomerConfiguration &configuration,
                           ZTMetadataContainerMode mode) const override;

    // The switch's default: its definition's boolean "defaultValue", else false.
    bool switchDefault(QStringView switchField) const;

private:
    const IMetadataDefinitionLookup *m_definitions;
};

} // namespace zt
