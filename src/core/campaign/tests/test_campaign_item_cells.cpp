// The campaign item list's order cells, the amount dialog's state, the hover preview's place and
// what closes it, the launch table and the records the editors get: all without a server.
#include "core/campaign/zt_campaign_amount_dialog_model.h"
#include "core/campaign/zt_campaign_item_actions.h"
#include "core/campaign/zt_campaign_order_cells.h"
#include "core/campaign/zt_campaign_preview_placement.h"
#include "core/stores/i_metadata_definition_lookup.h"
#include "protocol/records/entity_records.h"
#include "protocol/vo/value_objects.h"
#include "zt_captured_log.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zt {
namespace {

// Feeds hand-built records to the functions behind the campaign item list and compares what comes
// back. cellsItem and cellsDefinition make an item and a metadata definition in memory; with the
// role and the pending values they form the inputs from which ZTCampaignOrderCells::face works out
// how one cell looks and behaves. Other tests drive the amount dialog's model through its text,
// filter and taps, check the arithmetic of the hover preview, and compare the launch of each
// editor or viewer and the record prepared for editing. The table tests carry no state from row to
// row.
const SharedText &cellsEnglish()
{
    return SharedText::of(ZTTextLanguage::en);
}

// The settings are JSON text, and the default '{}' holds no default value and no bounds. Input
// type and active flag vary in the brand list test alone.
RecordPtr<CorvaneMetadataDefinition> cellsDefinition(qint64 id, const QString &name,
                                                     const QString &settings = u"{}"_s,
                                                     const QString &inputType = u"TextInput"_s,
                                                     bool active = true)
{
    CorvaneMetadataDefinition d = CorvaneMetadataDefinition::empty();
    d.id = id;
    d.name = name;
    d.active = active;
    d.inputType = inputType;
    d.settings = JsonBlob::fromString(settings);
    return std::make_shared<const CorvaneMetadataDefinition>(std::move(d));
}

// Fields are set with the type they are given, so the tables can hold a number as qint64 or as
// text; both have to read the same.
CorvaneFile cellsItem(const QList<std::pair<QString, FieldValue>> &fields,
                      const QList<qint64> &definitionIds = {})
{
    CorvaneFile f = CorvaneFile::empty();
    f.id = 7;
    f.name = u"affiche.pdf"_s;
    f.metadataDefinitionIds = definitionIds;
    for (const auto &[key, value] : fields)
        f.setField(key, value);
    return f;
}

const QString kOrder = u"campaignItemOrder"_s;
const QString kAmount = u"campaignItemOrderAmount"_s;
const QString kFixed = u"campaignItemOrderAmountFixed"_s;
const QString kMinimum = u"campaignItemOrderAmountMinimum"_s;
const QString kMaximum = u"campaignItemOrderAmountMaximum"_s;
const QString kOriginal = u"campaignItemOrderAmountOriginalViewer"_s;

TEST(CampaignItemCells, TheCellOfAFieldNeedsItsNameAndTheStandardTag)
{
    using C = ZTCampaignOrderCell;
    // Name and tag have to agree: the amount field behind a check box tag is no order cell, and
    // neither is an unknown field behind an integer tag.
    const QString integer = u"zt-metadata-viewer-integer-input"_s;
    const QString check = u"zt-metadata-viewer-check-box"_s;
    EXPECT_EQ(ZTCampaignOrderCells::cellOf(kAmount, integer), C::amount);
    EXPECT_EQ(ZTCampaignOrderCells::cellOf(kMaximum, integer), C::maximum);
    EXPECT_EQ(ZTCampaignOrderCells::cellOf(kOriginal, integer), C::originalAmount);
    EXPECT_EQ(ZTCampaignOrderCells::cellOf(kOrder, check), C::order);
    EXPECT_EQ(ZTCampaignOrderCells::cellOf(kFixed, check), C::fixed);
    EXPECT_EQ(ZTCampaignOrderCells::cellOf(kAmount, check), C::none);
    EXPECT_EQ(ZTCampaignOrderCells::cellOf(u"campaignItemKind"_s, integer), C::none);
}

// Who may change what: the order box, the amount and maximum steppers and the fixed box by the
// item's fields and the role, with the definitions' settings.
TEST(CampaignItemCells, TheRulesOfTheCellsFollowTheItemAndTheRole)
{
    using C = ZTCampaignOrderCell;
    // These numbers return in the rows below. An item without a maximum field gets 4, the default
    // value, as the stepper's upper bound; a maximum of 0 gives the definition's 20. An item
    // without an amount shows the default 4.
    const auto amountDefinition = cellsDefinition(
        1, kAmount, uR"({"defaultValue":"4","minimumValue":"0","maximumValue":"20"})"_s);
    const auto orderDefinition = cellsDefinition(2, kOrder);
    // The columns up to cell are inputs, the rest is the expected face. minimum, maximum and value
    // are compared for the amount and maximum cells alone, so the 0 and the empty text in the
    // check box rows mean nothing.
    struct Case
    {
        const char *label;
        QList<std::pair<QString, FieldValue>> fields;
        bool storeUser;
        bool manager;
        bool saving;
        C cell;
        // A locked integer cell has both flags set, a locked check box just disabled; saving sets
        // readOnly alone.
        bool readOnly;
        bool disabled;
        bool checked;
        qint64 minimum;
        qint64 maximum;
        QString value;
    };
    // Fixed locks the amount for a store user but not for a manager, who still finds the order box
    // and the maximum locked. A minimum of 1 ticks and locks the order box. An item without an
    // order field counts as ordered; with order false the amount, the maximum and the fixed box
    // are locked, the last still showing its tick.
    const QList<Case> cases = {
        {"fixed, store user: amount",
         {{kFixed, true}, {kAmount, qint64(3)}},
         true,
         false,
         false,
         C::amount,
         true,
         true,
         false,
         0,
         4,
         u"3"_s},
        {"fixed, store user: order box",
         {{kFixed, true}},
         true,
         false,
         false,
         C::order,
         false,
         true,
         true,
         0,
         0,
         u""_s},
        {"fixed, manager: amount",
         {{kFixed, true}, {kAmount, qint64(3)}},
         false,
         true,
         false,
         C::amount,
         false,
         false,
         false,
         0,
         4,
         u"3"_s},
        {"fixed, manager: maximum",
         {{kFixed, true}, {kMaximum, u"6"_s}},
         false,
         true,
         false,
         C::maximum,
         true,
         true,
         false,
         0,
         9999999,
         u"6"_s},
        {"fixed, manager: order box",
         {{kFixed, true}},
         false,
         true,
         false,
         C::order,
         false,
         true,
         true,
         0,
         0,
         u""_s},
        {"minimum 1: order box",
         {{kMinimum, u"1"_s}},
         true,
         false,
         false,
         C::order,
         false,
         true,
         true,
         0,
         0,
         u""_s},
        {"minimum 2: the stepper's minimum",
         {{kMinimum, u"2"_s}},
         true,
         false,
         false,
         C::amount,
         false,
         false,
         false,
         2,
         4,
         u"4"_s},
        {"order missing: ticked, editable",
         {{kAmount, qint64(2)}},
         true,
         false,
         false,
         C::order,
         false,
         false,
         true,
         0,
         0,
         u""_s},
        {"order missing: amount editable",
         {{kAmount, qint64(2)}},
         true,
         false,
         false,
         C::amount,
         false,
         false,
         false,
         0,
         4,
         u"2"_s},
        {"not ordered: amount",
         {{kOrder, false}, {kAmount, qint64(0)}},
         true,
         false,
         false,
         C::amount,
         true,
         true,
         false,
         0,
         4,
         u"0"_s},
        {"not ordered: maximum",
         {{kOrder, false}},
         false,
         true,
         false,
         C::maximum,
         true,
         true,
         false,
         0,
         9999999,
         u"0"_s},
        {"not ordered: fixed box",
         {{kOrder, false}, {kFixed, true}},
         false,
         true,
         false,
         C::fixed,
         false,
         true,
         true,
         0,
         0,
         u""_s},
        {"maximum missing: the default amount bounds",
         {{kAmount, qint64(1)}},
         true,
         false,
         false,
         C::amount,
         false,
         false,
         false,
         0,
         4,
         u"1"_s},
        {"maximum 0: the definition's maximum",
         {{kMaximum, qint64(0)}},
         true,
         false,
         false,
         C::amount,
         false,
         false,
         false,
         0,
         20,
         u"4"_s},
        {"saving: read-only, not locked",
         {{kAmount, qint64(3)}},
         true,
         false,
         true,
         C::amount,
         true,
         false,
         false,
         0,
         4,
         u"3"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const CorvaneFile item = cellsItem(c.fields);
        // A cell other than the amount gets a definition with empty settings, which is why the
        // maximum rows expect 0 to 9999999 and not the amount's bounds.
        const RecordPtr<CorvaneMetadataDefinition> definition =
            c.cell == C::amount ? amountDefinition : cellsDefinition(3, u"other"_s);
        const ZTCampaignCellInputs in{.item = &item,
                                      .definition = definition.get(),
                                      .orderDefinition = orderDefinition.get(),
                                      .cellDisabled = false,
                                      .forStoreUser = c.storeUser,
                                      .managerMayEdit = c.manager,
                                      .saving = c.saving,
                                      .brandAmounts = false,
                                      .pending = {}};
        const ZTCampaignCellFace face = ZTCampaignOrderCells::face(c.cell, in, cellsEnglish());
        EXPECT_EQ(face.readOnly, c.readOnly);
        EXPECT_EQ(face.disabled, c.disabled);
        EXPECT_EQ(face.checked, c.checked);
        if (c.cell == C::amount || c.cell == C::maximum) {
            EXPECT_EQ(face.minimum, c.minimum);
            EXPECT_EQ(face.maximum, c.maximum);
            EXPECT_EQ(face.value, c.value);
        }
    }
}

TEST(CampaignItemCells, PendingValuesShowOverTheRecordAndTheTooltipNamesTheBrands)
{
    const auto definition = cellsDefinition(1, kAmount);
    // The record says not ordered with amount 0, and the pending values say ordered with amount 1.
    // The face has to take both from pending: the value, and whether the amount may be edited.
    const CorvaneFile item = cellsItem({{kOrder, false}, {kAmount, qint64(0)}});
    ZTCampaignCellInputs in{.item = &item,
                            .definition = definition.get(),
                            .orderDefinition = nullptr,
                            .cellDisabled = false,
                            .forStoreUser = true,
                            .managerMayEdit = false,
                            .saving = false,
                            .brandAmounts = true,
                            .pending = {{kOrder, true}, {kAmount, qint64(1)}}};
    ZTCampaignCellFace face = ZTCampaignOrderCells::face(ZTCampaignOrderCell::amount, in,
                                                         SharedText::of(ZTTextLanguage::nl));
    EXPECT_EQ(face.value, u"1"_s);
    EXPECT_FALSE(face.readOnly); // ordered by the pending flag
    EXPECT_EQ(face.tooltip, u"Klik om een aantal uit merken lijstje te kiezen."_s);
    in.brandAmounts = false;
    // The wording depends on brandAmounts, the language on the SharedText passed in; the other
    // inputs stay the same.
    face = ZTCampaignOrderCells::face(ZTCampaignOrderCell::amount, in, cellsEnglish());
    EXPECT_EQ(face.tooltip, u"Click to edit the amount."_s);
}

TEST(CampaignItemCells, TheProposedAmountWarnsWhenTheOrderedOneDiffers)
{
    struct Case
    {
        QList<std::pair<QString, FieldValue>> fields;
        QString value;
        bool warning;
    };
    // 5 proposed against 3 ordered warns. 5 as text against 5 as a number does not, so the numbers
    // are compared. Without a proposed amount the cell shows the ordered one, here 2, and without
    // either 0; neither case warns.
    const QList<Case> cases = {
        {{{kAmount, qint64(3)}, {kOriginal, qint64(5)}}, u"5"_s, true},
        {{{kAmount, qint64(5)}, {kOriginal, u"5"_s}}, u"5"_s, false},
        {{{kAmount, qint64(2)}}, u"2"_s, false},
        {{}, u"0"_s, false},
    };
    for (const Case &c : cases) {
        const CorvaneFile item = cellsItem(c.fields);
        const ZTCampaignCellInputs in{.item = &item,
                                      .definition = nullptr,
                                      .orderDefinition = nullptr,
                                      .cellDisabled = true,
                                      .forStoreUser = true,
                                      .managerMayEdit = false,
                                      .saving = false,
                                      .brandAmounts = false,
                                      .pending = {}};
        const ZTCampaignCellFace face =
            ZTCampaignOrderCells::face(ZTCampaignOrderCell::originalAmount, in, cellsEnglish());
        EXPECT_EQ(face.value, c.value);
        EXPECT_EQ(face.warning, c.warning);
        EXPECT_TRUE(face.disabled);
    }
}

TEST(CampaignItemCells, TheDialogsTakeTheDefinitionsBoundsAndTheLargerMaximum)
{
    const auto definition =
        cellsDefinition(1, kAmount, uR"({"minimumValue":"1","maximumValue":5})"_s);
    using Range = std::pair<qint64, qint64>;
    // The item's maximum 8 exceeds the definition's 5 and widens the range; its minimum 3 is not
    // used, so the lower bound stays 1.
    const Range withLargerItem = ZTCampaignOrderCells::amountDialogRange(
        definition.get(), cellsItem({{kMaximum, u"8"_s}, {kMinimum, u"3"_s}}));
    EXPECT_EQ(withLargerItem, Range(1, 8));
    // A smaller item maximum, 2, does not narrow the range.
    const Range withSmallerItem =
        ZTCampaignOrderCells::amountDialogRange(definition.get(), cellsItem({{kMaximum, u"2"_s}}));
    EXPECT_EQ(withSmallerItem, Range(1, 5));
    EXPECT_EQ(ZTCampaignOrderCells::maximumDialogRange(definition.get()), Range(1, 5));
    // Without a definition and without a maximum on the item the range is 0 to 10.
    EXPECT_EQ(ZTCampaignOrderCells::amountDialogRange(nullptr, cellsItem({})), Range(0, 10));
}

TEST(CampaignItemCells, TheBrandListIsTheFirstActiveOneTheStoreCarries)
{
    // 10 is inactive, 11 is not on the store, 12 has another input type. 13 and 14 both qualify,
    // and the earlier in this list wins.
    const QList<RecordPtr<CorvaneMetadataDefinition>> definitions = {
        cellsDefinition(10, u"a"_s, u"{}"_s, u"BrandList"_s, false),
        cellsDefinition(11, u"b"_s, u"{}"_s, u"BrandList"_s),
        cellsDefinition(12, u"c"_s, u"{}"_s, u"TextInput"_s),
        cellsDefinition(13, u"d"_s, u"{}"_s, u"BrandList"_s),
        cellsDefinition(14, u"e"_s, u"{}"_s, u"BrandList"_s),
    };
    const CorvaneFile store = cellsItem({}, {10, 12, 13, 14});
    const RecordPtr<CorvaneMetadataDefinition> found =
        ZTCampaignOrderCells::brandListFor(&store, definitions);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->id, 13);
    const CorvaneFile bare = cellsItem({}, {10, 12});
    // With 10 and 12 alone nothing qualifies; like a null store, that gives a null record and not
    // an error.
    EXPECT_FALSE(ZTCampaignOrderCells::brandListFor(&bare, definitions));
    EXPECT_FALSE(ZTCampaignOrderCells::brandListFor(nullptr, definitions));
}

// ---- the amount dialog

std::optional<QString> cellsValidate(const QString &text, qint64 minimum, qint64 maximum)
{
    // toLongLong clears ok for empty text as well, so an empty field is refused as not a number.
    // Both bounds belong to the range.
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    if (!ok)
        return u"not a number"_s;
    if (n < minimum || n > maximum)
        return u"out of range"_s;
    return std::nullopt;
}

// names, actives and the amounts of each item are parallel lists of five columns, of which three
// are active. The third argument of an item equals the sum of its amounts here, such as 1 + 2 + 3
// = 6.
std::shared_ptr<const BrandListItems> cellsBrands()
{
    BrandListItems brands;
    brands.names = {u"Winkel"_s, u"Etalage"_s, u"Magazijn"_s, QString(), QString()};
    brands.actives = {true, true, true, false, false};
    brands.items = {BrandListItem({1, 2, 3, 0, 0}, u"Crème Brûlée"_s, 6),
                    BrandListItem({2, 2, 2, 0, 0}, u"Appeltaart"_s, 6),
                    BrandListItem({0, 1, 0, 0, 0}, u"Crémant"_s, 1),
                    BrandListItem({4, 0, 0, 0, 0}, u"Bonbons"_s, 4)};
    return std::make_shared<const BrandListItems>(std::move(brands));
}

// Starts on a valid value, 3 within 0 to 5. Without brands the pointer is null, which the model
// treats differently from an empty list.
ZTCampaignAmountDialogModel::Options cellsDialog(std::shared_ptr<const BrandListItems> brands = {})
{
    return {.title = u"Amount"_s,
            .hint = u"How many"_s,
            .value = u"3"_s,
            .minimum = 0,
            .maximum = 5,
            .brands = std::move(brands),
            .filter = {},
            .validate = cellsValidate};
}

TEST(CampaignAmountDialog, OkAndEnterConfirmOnlyAValidNumberAndPristineStaysGrey)
{
    using M = ZTCampaignAmountDialogModel;
    M dialog(cellsDialog());
    QSignalSpy changed(&dialog, &M::changed);
    // The untouched dialog can be confirmed although its OK button is grey, so grey alone does not
    // mean disabled.
    EXPECT_TRUE(dialog.isPristine());
    EXPECT_TRUE(dialog.okEnabled());
    EXPECT_EQ(dialog.okColor(), M::kOkGrey);

    dialog.setText(u"99"_s); // outside the range: OK grey, Enter does nothing
    EXPECT_FALSE(dialog.isPristine());
    EXPECT_EQ(dialog.message(), u"out of range"_s);
    EXPECT_FALSE(dialog.okEnabled());
    EXPECT_EQ(dialog.okColor(), M::kOkGrey);
    EXPECT_EQ(dialog.ok(), std::nullopt);
    EXPECT_EQ(dialog.submit(), std::nullopt);

    dialog.setText(u""_s);
    EXPECT_EQ(dialog.submit(), std::nullopt);

    dialog.setText(u"4"_s);
    EXPECT_EQ(dialog.okColor(), M::kOkGreen);
    EXPECT_EQ(dialog.ok(), 4);
    EXPECT_EQ(dialog.submit(), 4);
    // One signal for each of the three setText calls; asking for ok or submit sends none.
    EXPECT_EQ(changed.count(), 3);
}

TEST(CampaignAmountDialog, BrandsAreFilteredWithoutDiacriticsAndATapFillsTheNumber)
{
    ZTCampaignAmountDialogModel dialog(cellsDialog(cellsBrands()));
    QSignalSpy filtered(&dialog, &ZTCampaignAmountDialogModel::filterChanged);
    EXPECT_TRUE(dialog.hasBrandArea());
    EXPECT_TRUE(dialog.brandFilterEnabled());
    EXPECT_EQ(dialog.brandAreaHeight(), 480); // four brands, three shown

    // The filter is trimmed and its inner spaces reduced to one before it is stored and signalled.
    // Accents are ignored when comparing: 'creme brulee' finds 'Crème Brûlée', whose name is
    // returned unchanged.
    dialog.setFilter(u"  creme   brulee "_s);
    EXPECT_EQ(dialog.filter(), u"creme brulee"_s);
    ASSERT_EQ(filtered.count(), 1);
    EXPECT_EQ(filtered.at(0).at(0).toString(), u"creme brulee"_s);
    ASSERT_EQ(dialog.matchingBrands().size(), 1);
    EXPECT_EQ(dialog.matchingBrands().first().name, u"Crème Brûlée"_s);
    // One brand takes 160, so the 480 above is the height of three; the fourth adds nothing.
    EXPECT_EQ(dialog.brandAreaHeight(), 160);

    // Case and accents are ignored on both sides, so 'CRÉ' finds Crème Brûlée and Crémant.
    dialog.setFilter(u"CRÉ"_s);
    EXPECT_EQ(dialog.matchingBrands().size(), 2);
    dialog.setFilter(u"zzz"_s);
    EXPECT_EQ(dialog.brandAreaHeight(), 0);

    // Filtering does not count as editing; tapping an amount does, and acts as if it had been
    // typed.
    EXPECT_TRUE(dialog.isPristine());
    dialog.tapAmount(2);
    EXPECT_EQ(dialog.text(), u"2"_s);
    EXPECT_FALSE(dialog.isPristine());
    EXPECT_EQ(dialog.ok(), 2);
}

TEST(CampaignAmountDialog, TheMaximumDialogHasNoBrandsAndAnEmptyListDisablesTheFilter)
{
    // A null list leaves out the brand area altogether, while an empty list keeps the area and
    // disables its filter.
    ZTCampaignAmountDialogModel maximum(cellsDialog());
    EXPECT_FALSE(maximum.hasBrandArea());
    EXPECT_TRUE(maximum.matchingBrands().isEmpty());
    ZTCampaignAmountDialogModel empty(
        cellsDialog(std::make_shared<const BrandListItems>(BrandListItems())));
    EXPECT_TRUE(empty.hasBrandArea());
    EXPECT_FALSE(empty.brandFilterEnabled());
}

// ---- the hover preview

TEST(CampaignPreviewPlacement, ThePreviewStaysWithinTheListAndItsPointerOnTheThumbnail)
{
    // The offset leads from thumbnail to preview: a thumbnail at (20, 300) puts the preview at
    // (115, 137.5).
    const QPointF offset = campaignPreviewOffset(400);
    EXPECT_EQ(offset, QPointF(95, -162.5));
    struct Case
    {
        const char *label;
        double thumbnailTop;
        double listTop;
        double listBottom;
        double correction;
    };
    // Row two: 110 - 162.5 = -52.5, so 152.5 brings the top to 100. Row three: 640 - 162.5 + 400 =
    // 877.5, which is 177.5 below 700. In the last row both edges stick out, 112.5 above and 87.5
    // below; each correction is taken from the uncorrected position and they are added, leaving
    // 25.
    const QList<Case> cases = {
        {"middle", 300, 100, 700, 0},
        {"top: down to the list's top", 110, 100, 700, 152.5},
        {"bottom: up to the list's bottom", 640, 100, 700, -177.5},
        {"taller than the list: both", 150, 100, 300, 112.5 - 87.5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const ZTCampaignPreviewPlacement p = campaignPreviewPlacement(
            QPointF(20, c.thumbnailTop), offset, QSizeF(400, 400), c.listTop, c.listBottom);
        EXPECT_EQ(p.position, QPointF(115, c.thumbnailTop - 162.5));
        EXPECT_DOUBLE_EQ(p.correction, c.correction);
        // The pointer moves opposite to the correction, so it keeps pointing at the thumbnail when
        // the preview has been shifted.
        EXPECT_DOUBLE_EQ(p.pointerOffset(), -c.correction);
        EXPECT_EQ(p.topLeft(), p.position + QPointF(0, c.correction));
    }
}

TEST(CampaignPreviewPlacement, EverythingButItsOwnOpeningAndAMoveClosesAPreview)
{
    using E = ZTCampaignPreviewEvent;
    // A hide request is judged by its sender: one from another preview or without a sender closes
    // this one, its own does not. Moving the pointer leaves the preview open; leaving closes it.
    const QList<std::pair<E, bool>> table = {
        {E::pointerExit, true},       {E::timer, true},
        {E::hideFromAnother, true},   {E::hideFromItself, false},
        {E::hideWithoutSender, true}, {E::deactivation, true},
        {E::itemLeftPage, true},      {E::dispose, true},
        {E::pointerMove, false},
    };
    for (const auto &[event, closes] : table)
        EXPECT_EQ(campaignPreviewCloses(event), closes) << int(event);
}

// ---- the launches and the prepared record

TEST(CampaignItemLaunches, EachKindOpensByItsRowOfTheTable)
{
    using K = ZTCampaignLaunchKind;
    struct Case
    {
        K kind;
        QString tag;
        bool fullWidth;
        bool editNext;
        QString componentTag;
        std::optional<QString> parent;
        bool modal;
        QString pushValue;
        QString concerned;
    };
    // Duplicate and information have tags of their own and are given none; the edits open the tag
    // they are given, and content puts its type into the tag, so 'pdf' becomes
    // 'zt-file-content-viewer-pdf-slideout'. Just the application has no parent, and it concerns
    // its own new id instead of the screen. The two editors in a slideout are modal, the viewers
    // are not, and information asks for read-only through its push value.
    const QList<Case> cases = {
        {K::duplicate,
         {},
         false,
         false,
         u"zt-file-record-editor-slideout"_s,
         u"screen"_s,
         true,
         {},
         u"screen"_s},
        {K::editSlideout,
         u"zt-file-record-editor-penrova-slideout"_s,
         true,
         true,
         u"zt-file-record-editor-penrova-slideout"_s,
         u"screen"_s,
         true,
         {},
         u"screen"_s},
        {K::editApplication,
         u"zt-file-record-editor-imposition-app"_s,
         false,
         false,
         u"zt-file-record-editor-imposition-app"_s,
         std::nullopt,
         false,
         {},
         u"new"_s},
        {K::information,
         {},
         false,
         false,
         u"zt-file-record-viewer-slideout"_s,
         u"screen"_s,
         false,
         u"{\"readOnly\":true}"_s,
         u"screen"_s},
        {K::content,
         u"pdf"_s,
         false,
         false,
         u"zt-file-content-viewer-pdf-slideout"_s,
         u"screen"_s,
         false,
         {},
         u"screen"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.componentTag.toStdString());
        const ZTCampaignLaunch launch = campaignLaunch({.kind = c.kind,
                                                        .componentId = u"new"_s,
                                                        .screenId = u"screen"_s,
                                                        .tag = c.tag,
                                                        .payload = u"{\"id\":7}"_s,
                                                        .fullWidth = c.fullWidth,
                                                        .editNext = c.editNext});
        const ZTApplicationInfo &info = launch.info;
        EXPECT_EQ(info.componentId, u"new"_s);
        EXPECT_EQ(info.componentTag, c.componentTag);
        EXPECT_EQ(info.componentUnique, QString());
        EXPECT_EQ(info.parentId, c.parent);
        EXPECT_EQ(info.modal, c.modal);
        EXPECT_EQ(info.fullWidth, c.fullWidth);
        EXPECT_EQ(info.requestEditNext, c.editNext);
        EXPECT_FALSE(info.ignorePayload);
        EXPECT_EQ(info.payload, u"{\"id\":7}"_s);
        EXPECT_EQ(info.pushValue, c.pushValue);
        EXPECT_EQ(launch.concerned, c.concerned);
    }
}

// An in-memory lookup that answers by name alone. The other two functions give nothing, so the
// expected lists can be reached only by looking up names.
class CellsDefinitionLookup final : public IMetadataDefinitionLookup
{
public:
    QList<RecordPtr<CorvaneMetadataDefinition>> byName;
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
        // The first definition with the name wins; null tells the caller that it is absent.
        for (const auto &d : byName)
            if (d->name == name)
                return d;
        return nullptr;
    }
};

TEST(CampaignItemLaunches, ThePreparedRecordListsActiveNameAndSortKeyOnce)
{
    struct Case
    {
        const char *label;
        QList<RecordPtr<CorvaneMetadataDefinition>> definitions;
        QList<qint64> before;
        QList<qint64> after;
        QStringList absent;
    };
    // Ids not yet listed are appended in the order active, name, sortKey, behind what the record
    // already has: {2, 9} becomes {2, 9, 1, 3}, with 2 kept in its place. A name without a
    // definition is skipped with a warning. A definition with id 0 is skipped too, but as it was
    // found, no warning names it.
    const QList<Case> cases = {
        {"present",
         {cellsDefinition(1, u"active"_s), cellsDefinition(2, u"name"_s),
          cellsDefinition(3, u"sortKey"_s)},
         {9},
         {9, 1, 2, 3},
         {}},
        {"listed already",
         {cellsDefinition(1, u"active"_s), cellsDefinition(2, u"name"_s),
          cellsDefinition(3, u"sortKey"_s)},
         {2, 9},
         {2, 9, 1, 3},
         {}},
        {"absent with a warning",
         {cellsDefinition(2, u"name"_s)},
         {},
         {2},
         {u"active is absent"_s, u"sortKey is absent"_s}},
        {"id 0 is no record id",
         {cellsDefinition(0, u"active"_s), cellsDefinition(2, u"name"_s)},
         {},
         {2},
         {u"sortKey is absent"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // Made before the transform, and anew for each row, so it holds the warnings of this call
        // alone.
        testing::CapturedLog log(u"ZTCampaignItemActions"_s);
        CellsDefinitionLookup lookup;
        lookup.byName = c.definitions;
        CorvaneFile record = cellsItem({}, c.before);
        campaignTransformRecord(record, lookup);
        EXPECT_EQ(record.metadataDefinitionIds.value_or(QList<qint64>()), c.after);
        EXPECT_EQ(log.messages(u"ZTCampaignItemActions"_s, Level::WARNING), c.absent);
    }
}

} // namespace
} // namespace zt
