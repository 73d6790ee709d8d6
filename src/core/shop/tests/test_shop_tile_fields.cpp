/*
 * Checks which metadata fields a shop tile shows and in what order. Definitions and a registry of
 * fake input types go into ZTShopTileFields::of, which returns the names of the fields that
 * qualify, sorted by their sort keys. A field has to match by name or by input type, and its type
 * must be registered with a usable viewer. An optional hook receives the result and may change it.
 */
#include "core/metadata/input_types.h"
#include "core/shop/zt_shop_tile_fields.h"
#include "protocol/records/entity_records.h"

#include <gtest/gtest.h>

using namespace zt;

namespace {

// A minimal input type whose viewer tag can be chosen freely, which lets a test set up a dummy
// viewer or none at all.
class TileFieldType final : public IMetadataType
{
public:
    TileFieldType(QString name, QString viewer)
        : m_name(std::move(name))
        , m_viewer(std::move(viewer))
    {}
    QString inputType() const override { return m_name; }
    QString inputTagName() const override { return m_name; }
    QString viewerTagName() const override { return m_viewer; }
    QString valueType() const override { return QStringLiteral("String"); }
    QStringList onlyAllowedOnTheseClasses() const override { return {}; }

private:
    QString m_name;
    QString m_viewer;
};

// Sets just the id, name, input type and sort key; the rest stays as empty() leaves it.
RecordPtr<CorvaneMetadataDefinition>
tileDefinition(qint64 id, const QString &name, const QString &inputType, const QString &sortKey)
{
    CorvaneMetadataDefinition d = CorvaneMetadataDefinition::empty();
    d.id = id;
    d.name = name;
    d.inputType = inputType;
    d.sortKey = sortKey;
    return std::make_shared<const CorvaneMetadataDefinition>(d);
}

} // namespace

TEST(ShopTileFieldsTest, PicksSortsAndHandsToTheHook)
{
    auto type = [](const char *name, const char *viewer) {
        return std::make_shared<const TileFieldType>(QString::fromUtf8(name),
                                                     QString::fromUtf8(viewer));
    };
    // "NoSuchType" is deliberately absent from this registry, since one of the definitions below
    // refers to it.
    const InputTypes types({type("TextInput", "zt-text"), type("Dummy", "zt-metadata-viewer-Dummy"),
                            type("Hidden", ""), type("ShopItemOrderButton", "zt-order"),
                            type("ShopTrunkOrderButton", "zt-trunk")});
    // The sort keys disagree with the list order: "approved" has A and comes before "name" with B,
    // and "pakket" has 0, which sorts ahead of the letters.
    const QList<RecordPtr<CorvaneMetadataDefinition>> all{
        tileDefinition(1, "name", "TextInput", "B"),
        tileDefinition(2, "approved", "TextInput", "A"),
        tileDefinition(3, "media_omschrijving", "TextInput", "C"),
        tileDefinition(4, "media_type", "TextInput", "D"),
        tileDefinition(5, "shopLabel", "TextInput", "E"),
        tileDefinition(6, "trunkSize", "TextInput", "F"),
        tileDefinition(7, "stockCount", "TextInput", "G"),
        tileDefinition(8, "bestellen", "ShopItemOrderButton", "H"),
        tileDefinition(9, "pakket", "ShopTrunkOrderButton", "0"),
        tileDefinition(10, "omschrijving", "TextInput", "I"), // neither name nor type
        tileDefinition(11, "shopDummy", "Dummy", "J"),        // a dummy viewer
        tileDefinition(12, "shopHidden", "Hidden", "K"),      // no viewer
        tileDefinition(13, "shopUnknown", "NoSuchType", "L"), // a type not registered
        tileDefinition(14, "myshop", "TextInput", "M"),       // "shop" not at the start
    };
    // Nine of the fourteen remain. "bestellen" and "pakket" are there because of their order
    // button types, as a plain text field with such a name, like "omschrijving", is left out.
    EXPECT_EQ(ZTShopTileFields::of(all, types),
              (QStringList{"pakket", "approved", "name", "media_omschrijving", "media_type",
                           "shopLabel", "trunkSize", "stockCount", "bestellen"}));
    // The hook gets the names after sorting: its first two are "pakket" and "approved", whereas
    // the unsorted list would give "name" and "approved".
    const auto hook = [](const QStringList &names) { return names.mid(0, 2); };
    EXPECT_EQ(ZTShopTileFields::of(all, types, hook), (QStringList{"pakket", "approved"}));
}
