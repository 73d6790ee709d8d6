/*
 * Checks how ZTFieldSelectColumns splits a class's fields into an offered left column and a chosen
 * right column. The fixture holds two input types and seven definitions, and sources() hands them
 * over as callbacks, a pointer to the types and a list of excluded names. The tests build the
 * columns from a list of names, read both columns back, then change the list through choose() and
 * load(). Names are compared instead of definitions, so order counts in each expectation.
 */
#include "../../tests/stores/metadata/fake_metadata_types.h"
#include "core/dialogs/zt_field_select_columns.h"
#include "core/metadata/input_types.h"
#include "protocol/records/entity_records.h"

#include <gtest/gtest.h>

namespace zt::field_select_columns_test {

using namespace Qt::StringLiterals;
using Definition = ZTFieldSelectColumns::Definition;

Definition definition(const QString &name, const QString &inputType, bool active = true)
{
    auto made = std::make_shared<CorvaneMetadataDefinition>(CorvaneMetadataDefinition::empty());
    made->name = name;
    made->inputType = inputType;
    made->active = active;
    return made;
}

QStringList namesOf(const QList<Definition> &definitions)
{
    QStringList names;
    for (const Definition &d : definitions)
        names.append(d->name);
    return names;
}

class FieldSelectColumnsTest : public ::testing::Test
{
protected:
    FieldSelectColumnsTest()
        : m_types({std::make_shared<FakeMetadataType>(u"Text"_s, u"zt-viewer"_s, u"zt-editor"_s),
                   std::make_shared<FakeMetadataType>(u"Hidden"_s, QString(), u"zt-editor"_s)})
    {
        // In the class's order, which is not the names' order.
        m_definitions = {definition(u"zebra"_s, u"Text"_s),  definition(u"Kleur"_s, u"Text"_s),
                         definition(u"name"_s, u"Text"_s),   definition(u"oud"_s, u"Text"_s, false),
                         definition(u"stil"_s, u"Hidden"_s), definition(u"raar"_s, u"Onbekend"_s),
                         definition(u"alfa"_s, u"Text"_s)};
    }
    // The callbacks capture the fixture and read m_definitions when they are called, so
    // definitions appended after the columns were built are found too.
    ZTFieldSelectColumns::Sources sources(QStringList excluded = {u"name"_s}) const
    {
        return {.forClass = [this] { return m_definitions; },
                .byName =
                    [this](const QString &name) {
                        for (const Definition &d : m_definitions) {
                            if (d->name == name)
                                return d;
                        }
                        // A name without a definition, such as "weg", gives an empty Definition.
                        return Definition();
                    },
                .types = &m_types,
                .excluded = std::move(excluded)};
    }

    // Sources keeps a pointer to this member, so it has to outlive the columns, which are locals
    // of the test bodies.
    InputTypes m_types;
    QList<Definition> m_definitions;
};

// Neither column offers a field that is excluded, inactive, without a viewer, of an unknown
// type or unknown itself; the list keeps such names until a move.
TEST_F(FieldSelectColumnsTest, OnlyShowableFieldsAreOfferedOrShown)
{
    struct Case
    {
        const char *what;
        QStringList fields;
        QStringList left;
        QStringList right;
    };
    // In the third case "oud" is inactive, "stil" has a type with an empty viewer, "raar" has a
    // type missing from m_types and "weg" has no definition. That leaves "zebra" on the right, and
    // "Kleur" and "alfa" on the left in class order.
    const Case cases[] = {
        {"nothing shown", {}, {u"zebra"_s, u"Kleur"_s, u"alfa"_s}, {}},
        {"excluded name", {u"name"_s, u"alfa"_s}, {u"zebra"_s, u"Kleur"_s}, {u"alfa"_s}},
        {"inactive, no viewer, unknown type, unknown name",
         {u"oud"_s, u"stil"_s, u"raar"_s, u"weg"_s, u"zebra"_s},
         {u"Kleur"_s, u"alfa"_s},
         {u"zebra"_s}},
        {"the list's order", {u"alfa"_s, u"zebra"_s}, {u"Kleur"_s}, {u"alfa"_s, u"zebra"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ZTFieldSelectColumns columns(sources(), c.fields);
        EXPECT_EQ(namesOf(columns.left()), c.left);
        EXPECT_EQ(namesOf(columns.right()), c.right);
        EXPECT_EQ(columns.fields(), c.fields);
    }
}

TEST_F(FieldSelectColumnsTest, AMoveRewritesTheListALoadTakesEveryNameAndTheOriginalStays)
{
    ZTFieldSelectColumns columns(sources(), {u"name"_s, u"weg"_s, u"alfa"_s});
    // The first move drops what could not be shown.
    columns.choose({m_definitions[6], m_definitions[1]});
    EXPECT_EQ(columns.fields(), (QStringList{u"alfa"_s, u"Kleur"_s}));

    QStringList twenty;
    for (int i = 0; i < 20; ++i) {
        // Padding to two digits gives "veld00" to "veld19".
        const QString name = u"veld%1"_s.arg(i, 2, 10, QLatin1Char('0'));
        m_definitions.append(definition(name, u"Text"_s));
        twenty.append(name);
    }
    columns.load(twenty);
    EXPECT_EQ(columns.fields(), twenty);
    EXPECT_EQ(namesOf(columns.right()), twenty); // no limit on what a load shows
    EXPECT_EQ(namesOf(columns.left()), (QStringList{u"zebra"_s, u"Kleur"_s, u"alfa"_s}));
    // Neither choose() nor load() touches original(), which still has the two names that could not
    // be shown.
    EXPECT_EQ(columns.original(), (QStringList{u"name"_s, u"weg"_s, u"alfa"_s}));
}

TEST_F(FieldSelectColumnsTest, TheOfferedColumnSortsByCodeUnits)
{
    // "K" (0x4B) comes before "a" (0x61), so "Kleur" leads; ignoring case would put "alfa" first.
    // left() itself returns class order, so this sorting is a separate step.
    EXPECT_EQ(namesOf(ZTFieldSelectColumns::sortProvider(
                  {m_definitions[0], m_definitions[6], m_definitions[1]})),
              (QStringList{u"Kleur"_s, u"alfa"_s, u"zebra"_s}));
}

} // namespace zt::field_select_columns_test
