#include "core/configuration/zt_customer_configuration.h"
#include "core/editions/zt_rq_visibility_provider.h"
#include "core/stores/i_metadata_definition_lookup.h"
#include "core/stores/i_store_user_info.h"
#include "protocol/records/entity_records.h"
#include "zt_captured_log.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

using namespace Qt::StringLiterals;

// The definitions by name, as the store would hold them.
class Definitions final : public IMetadataDefinitionLookup
{
public:
    void put(const QString &name, std::optional<bool> defaultValue)
    {
        CorvaneMetadataDefinition d = CorvaneMetadataDefinition::empty();
        d.id = ++m_ids;
        d.name = name;
        d.inputType = u"CheckBox"_s;
        if (defaultValue)
            d.settings.setField(u"defaultValue"_s, JsonValue(*defaultValue));
        m_byName.insert(name, std::make_shared<const CorvaneMetadataDefinition>(d));
    }
    QList<RecordPtr<CorvaneMetadataDefinition>> findAllByInputType(const QString &) const override
    {
        return {};
    }
    RecordPtr<CorvaneMetadataDefinition> findDefinitionById(qint64) const override
    {
        return nullptr;
    }
    RecordPtr<CorvaneMetadataDefinition> findDefinitionByName(const QString &name) const override
    {
        return m_byName.value(name);
    }

private:
    QHash<QString, RecordPtr<CorvaneMetadataDefinition>> m_byName;
    qint64 m_ids = 0;
};

class Signed final : public IStoreUserInfo
{
public:
    bool isSignedIn() const override { return true; }
    std::optional<qint64> customerId() const override { return 5; }
    std::optional<qint64> userId() const override { return 77; }
};

class RqVisibility : public ::testing::Test
{
protected:
    bool target(const QString &name, const IDatabaseObject &record,
                const QString &root = u"DNA"_s) const
    {
        return m_provider.isVisibilityTarget(name, record, root, m_user, m_configuration,
                                             ZTMetadataContainerMode::edit);
    }
    bool source(const QString &name, const IDatabaseObject &record,
                const QString &root = u"DNA"_s) const
    {
        return m_provider.isVisibilitySource(name, record, root, m_user,
                                             ZTMetadataContainerMode::edit);
    }
    bool hidden(const QString &name, const IDatabaseObject &record,
                const QString &root = u"DNA"_s) const
    {
        return m_provider.doCalculateHidden(name, record, root, m_user, m_configuration,
                                            ZTMetadataContainerMode::edit);
    }

    static CorvaneFile store(const QList<std::pair<QString, bool>> &switches)
    {
        CorvaneFile file = CorvaneFile::empty();
        file.id = 2840;
        file.name = u"5101.json"_s;
        for (const auto &[name, on] : switches)
            file.setField(name, FieldValue(on));
        return file;
    }

    Definitions m_definitions;
    Signed m_user;
    ZTCustomerConfiguration m_configuration;
    RqVisibilityProvider m_provider{&m_definitions};
};

// A store without pavement signs: each field of the group is a hidden target, the switch a
// source that stays shown; the groups are each other's business.
TEST_F(RqVisibility, AGroupHidesWhileItsSwitchIsOff)
{
    const CorvaneFile file = store(
        {{u"dna_sm_stoepborden_aanwezig"_s, false}, {u"dna_sm_plafondborden_aanwezig"_s, true}});
    for (const char *field :
         {"dna_sm_stoepborden_aantal", "dna_sm_stoepborden_formaat", "dna_sm_stoepborden_x"}) {
        const QString name = QString::fromLatin1(field);
        EXPECT_TRUE(target(name, file)) << field;
        EXPECT_FALSE(source(name, file)) << field;
        EXPECT_TRUE(hidden(name, file)) << field;
    }
    EXPECT_TRUE(source(u"dna_sm_stoepborden_aanwezig"_s, file));
    EXPECT_FALSE(target(u"dna_sm_stoepborden_aanwezig"_s, file));
    EXPECT_FALSE(hidden(u"dna_sm_stoepborden_aanwezig"_s, file));
    EXPECT_FALSE(hidden(u"dna_sm_plafondborden_aantal"_s, file));
    EXPECT_FALSE(target(u"dna_n_a_w_email"_s, file));
    EXPECT_FALSE(hidden(u"dna_n_a_w_email"_s, file));
}

// A switch missing on the record reads its definition's "defaultValue"; without one (or without
// the definition) it is off.
TEST_F(RqVisibility, AMissingSwitchTakesItsDefinitionsDefault)
{
    const CorvaneFile file = store({});
    EXPECT_TRUE(hidden(u"dna_sm_a4kaarthouders_aantal"_s, file));
    m_definitions.put(u"dna_sm_a4kaarthouders_aanwezig"_s, true);
    EXPECT_FALSE(hidden(u"dna_sm_a4kaarthouders_aantal"_s, file));
    m_definitions.put(u"dna_sm_plafondflappen_aanwezig"_s, std::nullopt);
    EXPECT_TRUE(hidden(u"dna_sm_plafondflappen_kleur"_s, file));
    // A value on the record wins over the default.
    const CorvaneFile off = store({{u"dna_sm_a4kaarthouders_aanwezig"_s, false}});
    EXPECT_TRUE(hidden(u"dna_sm_a4kaarthouders_aantal"_s, off));
}

// A field past the transport switch's full name belongs to the transport group.
TEST_F(RqVisibility, AFieldPastTheTransportSwitchIsItsTarget)
{
    const CorvaneFile off = store({{u"dna_tr_transport_actief"_s, false}});
    EXPECT_TRUE(target(u"dna_tr_transport_actief_sinds"_s, off));
    EXPECT_FALSE(source(u"dna_tr_transport_actief_sinds"_s, off));
    EXPECT_TRUE(hidden(u"dna_tr_transport_actief_sinds"_s, off));
    const CorvaneFile on = store({{u"dna_tr_transport_actief"_s, true}});
    EXPECT_FALSE(hidden(u"dna_tr_transport_actief_sinds"_s, on));
}

// Names are compared exactly: a root folder "dna" has no rule; a user or folder record under
// "DNA" has none either, and hiding is the base rule's (a user's own "active" flag).
TEST_F(RqVisibility, OnlyStoreFilesUnderDnaHaveTheRule)
{
    const CorvaneFile file = store({{u"dna_sm_stoepborden_aanwezig"_s, false}});
    EXPECT_FALSE(target(u"dna_sm_stoepborden_aantal"_s, file, u"dna"_s));
    EXPECT_FALSE(source(u"dna_sm_stoepborden_aanwezig"_s, file, u"dna"_s));
    EXPECT_FALSE(hidden(u"dna_sm_stoepborden_aantal"_s, file, u"dna"_s));
    EXPECT_FALSE(target(u"DNA_SM_STOEPBORDEN_AANTAL"_s, file));

    CorvaneUser own = CorvaneUser::empty();
    own.id = 77;
    own.setField(u"dna_sm_stoepborden_aanwezig"_s, FieldValue(false));
    CorvaneFolder folder = CorvaneFolder::empty();
    folder.id = 2861;
    for (const IDatabaseObject *record : {static_cast<const IDatabaseObject *>(&own),
                                          static_cast<const IDatabaseObject *>(&folder)}) {
        EXPECT_FALSE(target(u"dna_sm_stoepborden_aantal"_s, *record));
        EXPECT_FALSE(source(u"dna_sm_stoepborden_aanwezig"_s, *record));
        EXPECT_FALSE(hidden(u"dna_sm_stoepborden_aantal"_s, *record));
    }
    EXPECT_TRUE(hidden(u"active"_s, own)); // the base rule: nobody edits his own flag
}

// Each operation writes "<field>, <root>" to its logger; outside "DNA" only doCalculateHidden
// does.
TEST_F(RqVisibility, TracesTheFieldAndTheRoot)
{
    testing::CapturedLog log(u"RqVisibilityProvider"_s);
    const CorvaneFile file = store({});
    target(u"dna_sm_stoepborden_aantal"_s, file);
    source(u"dna_sm_stoepborden_aanwezig"_s, file, u"Campagnes"_s);
    hidden(u"name"_s, file, u"Campagnes"_s);
    const QStringList lines = log.messages(u"RqVisibilityProvider"_s, Level::FINEST);
    ASSERT_EQ(lines.size(), 2) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines[0].contains(u"dna_sm_stoepborden_aantal, DNA"_s));
    EXPECT_TRUE(lines[1].contains(u"name, Campagnes"_s));
}

} // namespace
} // namespace zt
