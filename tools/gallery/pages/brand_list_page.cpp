// The brand list field on a record of its own: the searchable cards with their chips (the
// amount a chip hands on shown below them), the editor and the read-only table.
#include "gallery/gallery_page.h"
#include "gallery/gallery_text.h"
#include "pkg_widgets/common/zt_text.h"
#include "protocol/records/entity_records.h"
#include "widgets/metadata/zt_brand_list_cards.h"
#include "widgets/metadata/zt_metadata_brand_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zt::gallery {
namespace brand_list_page {

using namespace Qt::StringLiterals;
using T = GalleryText;

// The five positions of "values" run parallel to "names" and "actives", and "total" is their sum:
// Zuiderzon has 10 + 25 + 0 + 5 + 0 = 40. The two inactive positions, the third and the fifth,
// hold 0 for every brand. Keep these in step when changing a number.
const char *const kBrands = R"({"items":[
  {"name":"Zuiderzon","total":40,"values":[10,25,0,5,0]},
  {"name":"Café Noir","total":12,"values":[4,6,0,2,0]},
  {"name":"Anker","total":30,"values":[12,8,0,10,0]},
  {"name":"Émile","total":8,"values":[2,3,0,3,0]},
  {"name":"Molenwiek","total":25,"values":[5,15,0,5,0]}],
  "names":["Voorraad","Besteld","Oud","",""],"actives":[true,true,false,true,false]})";

QWidget *caption(T::Member text)
{
    // Only the weight is set; colour and size stay unset and are left to ZTText.
    auto *label = new ZTText(
        GalleryText::now(text),
        {.style = ZTTextStyle{.color = std::nullopt, .fontSize = std::nullopt, .fontWeight = 700}});
    return label;
}

QWidget *build(QWidget *)
{
    // Editor and viewer get no value directly, just the record and this definition. The
    // definition's name is therefore also the field under which the value is stored in the record.
    auto definition = CorvaneMetadataDefinition::empty();
    definition.name = u"merken"_s;
    definition.inputType = u"BrandList"_s;
    std::shared_ptr<IDatabaseObject> record =
        IDatabaseObject::forClass(EntityClass::CorvaneDummyRecord);
    // The accented brand names are UTF-8 in the literal, so the bytes must be decoded as such.
    const JsonBlob value = JsonBlob::fromString(QString::fromUtf8(kBrands));
    record->setField(definition.name, value);
    JsonMap map;
    map.set(u"entity"_s, MetadataEditorParameters::entityValue(record));
    map.set(u"metadataDefinitionId"_s, MetadataViewerParameters::definitionValue(definition));

    auto *page = new QWidget;
    auto *row = new QHBoxLayout(page);
    row->setContentsMargins(20, 20, 20, 20);
    row->setSpacing(40);

    auto *cards = new QVBoxLayout;
    cards->addWidget(caption(&T::brandListCards));
    // Made before the cards because their callback writes into it, though it is laid out below
    // them. It stays empty until a chip hands on an amount.
    auto *amount = new QLabel;
    // Keeps QLabel from guessing that a text is rich text.
    amount->setTextFormat(Qt::PlainText);
    cards->addWidget(new ZTBrandList({.value = value, .onAmount = [amount](qint64 chosen) {
                                          amount->setText(GalleryText::current().brandListAmount(
                                              QString::number(chosen)));
                                      }}));
    cards->addWidget(amount);
    cards->addStretch(1);
    // A layout cannot have a fixed width, so the cards' column gets a widget around it.
    auto *cardsBox = new QWidget;
    cardsBox->setFixedWidth(340);
    cardsBox->setLayout(cards);
    row->addWidget(cardsBox);

    auto *fields = new QVBoxLayout;
    fields->setSpacing(12);
    fields->addWidget(caption(&T::brandListEditor));
    fields->addWidget(
        new ZTMetadataEditorBrandList(u"editor"_s, MetadataEditorParameters::fromMap(map)));
    fields->addSpacing(20);
    fields->addWidget(caption(&T::brandListViewer));
    fields->addWidget(
        new ZTMetadataViewerBrandList(u"viewer"_s, MetadataViewerParameters::fromMap(map)));
    fields->addStretch(1);
    // Takes the width that is left: 1100 less the margins of 40, the cards' 340 and the spacing of
    // 40 makes 680.
    row->addLayout(fields, 1);
    return page;
}

const PageRegistration registration{{.name = u"brand-list"_s,
                                     .title = u"Brand list: cards, editor and viewer"_s,
                                     .build = &build,
                                     .size = {1100, 720}}};

} // namespace brand_list_page
} // namespace zt::gallery
