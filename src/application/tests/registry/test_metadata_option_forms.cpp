/*
 * Builds the option-list, group, shop and stock forms through the widget registry and checks the
 * settings, validation fragment and host notifications they give back. Each case hands make() a
 * JSON text, edits the form through its rows or picklist, and compares settings() or
 * inputValidation() with what was stored. The callback set in make() counts into m_hostCalls,
 * which tells a change the host hears of from one that stays inside the form. Names in the
 * settings resolve against the definitions store, which SetUp waits for before a case starts.
 */
#include "../../../widgets/tests/pickers/picker_stores_test.h"

#include "application/registry/zt_widget_factory.h"
#include "core/edit/zt_record_edit_session.h"
#include "core/metadata/zt_metadata_forms.h"
#include "pkg_core_ui/zt_shared_models.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "widgets/fabs/zt_fabs.h"
#include "widgets/metadata/zt_metadata_container.h"
#include "widgets/metadata/zt_metadata_settings.h"
#include "widgets/metadata_forms/zt_metadata_option_forms.h"
#include "widgets/pickers/zt_picklist.h"
#include "widgets/pickers/zt_record_id_fields.h"
#include "zt_context_at.h"

#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace zt {
namespace metadata_option_forms_test {

using namespace Qt::StringLiterals;

// Anna on the demo server with the definitions store, and the forms made through the registry
// as the definition editor makes them.
class OptionForms : public PickerStoresTest
{
protected:
    void SetUp() override
    {
        // The base class goes first: m_scope and m_definitions, used right below, are inherited
        // from it.
        PickerStoresTest::SetUp();
        m_scope->provideExternal<IWidgetFactory>(&m_registry);
        // The demo definitions the cases name, once the store holds them all.
        ASSERT_TRUE(waitUntil([&] {
            // waitUntil asks again until each name is found. A fatal failure in SetUp makes gtest
            // skip the test body, so no case runs against a half-filled store.
            for (const QString &name : {u"typeTextArea"_s, u"typeTextInput"_s, u"productieOud"_s,
                                        u"voorraad"_s, u"typeStockItem"_s}) {
                if (!m_definitions->findByName(name))
                    return false;
            }
            return true;
        }));
    }

    // Form is the class the tag should build; the default suits cases that need no more than the
    // base interface. ASSERT_NE can't stand in a function that returns a value, so a wrong class
    // is reported with EXPECT_NE and null still goes back to the caller.
    template <class Form = ZTMetadataFormBase>
    Form *make(const QString &inputType, const char16_t *settings,
               ZTMetadataContainerMode mode = ZTMetadataContainerMode::edit)
    {
        MetadataFormParameters parameters;
        parameters.setSettings(JsonObjectV2::fromJsonString(settings));
        parameters.setMode(mode);
        // One counter serves every form of a case, so the expected values are running totals, not
        // calls per form.
        parameters.setOnValueChanged([this](IMetadataFormState &) { ++m_hostCalls; });
        QWidget *made =
            m_registry.create(metadataFormTag(inputType), testing::contextAt(m_host.get()),
                              u"form"_s, parameters.map(), m_host.get());
        auto *form = dynamic_cast<Form *>(made);
        EXPECT_NE(form, nullptr) << inputType.toStdString();
        return form;
    }

    // Gives 0 for an unknown name as well as for a record without an id, so a wrong name shows up
    // as 0 in the compared text.
    qint64 idOf(const QString &name) const
    {
        const auto d = m_definitions->findByName(name);
        return d && d->id ? *d->id : 0;
    }

    // One comparison of the JSON text covers the order, the number of entries and whether each is
    // a name or a number.
    static QString objectsOf(const IMetadataFormState &form, const char16_t *key = u"objects")
    {
        return JsonObjectV2(form.settings()[key]).toString();
    }

    static QStringList namesOf(const ZTPickListModel::Items &items)
    {
        QStringList names;
        for (const auto &item : items)
            names.append(item->name);
        return names;
    }

    ZTWidgetFactory m_registry;
    int m_hostCalls = 0;
};

// ---- combo box forms

constexpr const char16_t *kOptions =
    uR"({"defaultValue":"b","legacy":1,"objects":[)"
    uR"({"active":true,"sortKey":"2","key":"k","value":"b","label":{"en_US":"B"}},)"
    uR"({"active":true,"sortKey":"1","value":"a","label":{"en_US":"A"}},)"
    uR"(42,)"
    uR"({"active":true,"sortKey":"2","key":"k","value":"b","label":{"en_US":"B"}}]})";

// kOptions holds four list entries: b, a, the number 42 and b again with the same key. The three
// objects get a row; the number has none but must keep its place in the stored list.
TEST_F(OptionForms, ComboBoxRowsEditInPlaceAndRemoveOneRow)
{
    auto *form = make<ZTMetadataFormComboBox>(u"ComboBox"_s, kOptions);
    const QList<ZTMetadataFormComboBoxOption *> rows = form->rows();
    ASSERT_EQ(rows.size(), 3);
    // Display order by sort key, equal ones in stored order; keys filled and made unique.
    EXPECT_EQ(rows[0]->option().getString(u"value"), u"a"_s);
    // Key "k" is stored twice and option a has no key at all; three distinct keys mean one was
    // filled in and one of the pair replaced.
    QSet<QString> keys;
    for (const auto *row : rows)
        keys.insert(row->option().getString(u"key"));
    EXPECT_EQ(keys.size(), 3);

    // An option edit goes into the settings without the host being told or a row rebuilt.
    ZTMetadataFormComboBoxOption *edited = rows[1];
    // Sort keys 1, 2, 2 put a at row 0 and the first stored b at row 1, so this edit must land at
    // index 0 of the stored list, not at index 1.
    edited->container()->session()->setValue(u"value"_s, u"bee"_s);
    // The settings are read below without a wait, so valueChanged() must have carried the
    // session's value over by the time it returns.
    edited->valueChanged();
    EXPECT_EQ(form->rows(), rows);
    EXPECT_EQ(m_hostCalls, 0);
    EXPECT_EQ(form->settings()[u"objects"].toList()->at(0).toObject().getString(u"value"),
              u"bee"_s);
    EXPECT_EQ(form->settings()[u"legacy"], JsonValue(qint64(1)));
    EXPECT_EQ(form->settings()[u"objects"].toList()->at(2), JsonValue(qint64(42)));

    // Removing the second of the two equal options leaves the first.
    rows[2]->removeButton()->press();
    ASSERT_TRUE(waitUntil([&] { return form->rows().size() == 2; }));
    EXPECT_EQ(m_hostCalls, 1);
    const JsonListPtr left = form->settings()[u"objects"].toList();
    // Stored before the removal: bee, a, 42, b. The last b goes, and the others keep indexes 0 to
    // 2.
    ASSERT_EQ(left->size(), 3u);
    EXPECT_EQ(left->at(0).toObject().getString(u"value"), u"bee"_s);
    EXPECT_EQ(left->at(2), JsonValue(qint64(42)));

    // Add: the next sort key, the host not told.
    form->addButton()->press();
    ASSERT_EQ(form->rows().size(), 3);
    // The new option is appended behind the 42, with its sort key padded to three digits.
    EXPECT_EQ(form->settings()[u"objects"].toList()->at(3).toObject().getString(u"sortKey"),
              u"002"_s);
    EXPECT_EQ(m_hostCalls, 1);
}

TEST_F(OptionForms, RefreshOffersTheEditedValuesInTheDefaultField)
{
    auto *form = make<ZTMetadataFormComboBox>(u"ComboBox"_s, kOptions);
    ZTMetadataFormComboBoxOption *row = form->rows()[0];
    row->container()->session()->setValue(u"value"_s, u"aa"_s);
    row->valueChanged();
    // Kept for its address alone: refresh() puts another container in place, so code that holds
    // one must ask the form for it again.
    const ZTMetadataContainer *before = form->container();
    ASSERT_NE(form->refreshButton(), nullptr);
    form->refresh();
    EXPECT_NE(form->container(), before);
    EXPECT_EQ(m_hostCalls, 1);
    // The choices of the default field are read from a definition with id -1 in the store that the
    // new container was given; its settings must list "aa", the value set before the refresh.
    const auto offered =
        form->container()->settings().metadataDefinitionsStore->findDefinitionById(-1);
    ASSERT_TRUE(offered);
    EXPECT_TRUE(offered->settings.value().toDisplayString().contains(u"aa"_s));

    // The default and "emptyAllowed" changes reach the host and the fragment.
    form->container()->session()->setValue(u"emptyAllowed"_s, true);
    form->valueChanged();
    EXPECT_EQ(m_hostCalls, 2);
    // emptyAllowed adds "null" to the allowed types, and the stored default "b" goes in as it is.
    EXPECT_EQ(form->inputValidation().toString(),
              uR"({"type":["string","null"],"additionalProperties":false,"default":"b"})"_s);
}

TEST_F(OptionForms, ViewModeOffersNoButtonsAndOddListsStayAsStored)
{
    auto *view = make<ZTMetadataFormMultiComboBox>(u"MultiComboBox"_s, kOptions,
                                                   ZTMetadataContainerMode::view);
    EXPECT_EQ(view->refreshButton(), nullptr);
    EXPECT_EQ(view->addButton(), nullptr);
    ASSERT_EQ(view->rows().size(), 3);
    for (const auto *row : view->rows())
        EXPECT_EQ(row->removeButton(), nullptr);
    EXPECT_EQ(view->inputValidation()[u"default"].toString(), u"b"_s);

    // An inactive option stays editable, so it can be made active again.
    auto *inactive = make<ZTMetadataFormComboBox>(
        u"ComboBox"_s, uR"({"objects":[{"active":false,"key":"k","value":"v","sortKey":"1"}]})");
    ASSERT_EQ(inactive->rows().size(), 1);
    ZTMetadataFormComboBoxOption *row = inactive->rows()[0];
    inactive->show();
    // Every field gets its editor once placed (a read-only row would show viewers).
    ASSERT_TRUE(waitUntil([&] { return row->container()->getEditors().size() == 4; }));
    const QStringList editors = row->container()->getEditors();
    // The active field is found by elimination: of the four editors three are named here, so the
    // one left is set to true.
    for (const QString &name : editors) {
        if (name != u"sortKey" && name != u"label" && name != u"value")
            row->container()->session()->setValue(name, true);
    }
    row->valueChanged();
    EXPECT_EQ(inactive->settings()[u"objects"].toList()->at(0).toObject()[u"active"],
              JsonValue(true));

    // A string where the list belongs gives no rows, and addOption() must not replace it by a list
    // holding the new option.
    auto *odd = make<ZTMetadataFormComboBox>(u"ComboBox"_s, uR"({"objects":"a;b"})");
    EXPECT_TRUE(odd->rows().isEmpty());
    odd->addOption();
    EXPECT_EQ(odd->settings()[u"objects"].toString(), u"a;b"_s);
}

TEST_F(OptionForms, ALongListMakesItsRowsAsTheyAreDrawn)
{
    constexpr int count = 40;
    QString settings = u"{\"objects\":["_s;
    // Sort keys run from "000" to "039", padded so that order as text equals order by number;
    // unpadded, "10" would come before "9".
    for (int i = 0; i < count; ++i) {
        settings += u"%1{\"key\":\"k%2\",\"sortKey\":\"%3\",\"value\":\"v%2\"}"_s.arg(
            i ? u","_s : QString(), QString::number(i), QString::number(i).rightJustified(3, u'0'));
    }
    settings += u"]}"_s;
    // utf16() points into settings, which must stay alive and unchanged during the call.
    auto *form = make<ZTMetadataFormComboBox>(u"ComboBox"_s,
                                              reinterpret_cast<const char16_t *>(settings.utf16()));
    // rowCount() counts the options, while rows() holds just the widgets made so far.
    ASSERT_EQ(form->rowCount(), count);
    ASSERT_EQ(form->rows().size(), ZTMetadataFormOptions::kRowsMadeAtOnce);
    EXPECT_EQ(form->rows().last()->option().getString(u"value"),
              u"v%1"_s.arg(ZTMetadataFormOptions::kRowsMadeAtOnce - 1));
    EXPECT_EQ(form->settings()[u"objects"].toList()->size(), size_t(count));

    // Scrolled to the end, the last rows are made; those never drawn still wait.
    auto *scroll = new QScrollArea(m_host.get());
    scroll->setWidgetResizable(true);
    scroll->setWidget(form);
    scroll->resize(700, 500);
    scroll->show();
    // Until the layout has run the maximum is 0, and a scroll position set then would be clamped
    // to 0.
    ASSERT_TRUE(waitUntil([&] { return scroll->verticalScrollBar()->maximum() > 0; }));
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    // rows() lists the made rows in display order, so its last entry becomes v39 once the end has
    // been drawn.
    ASSERT_TRUE(waitUntil([&] {
        return form->rows().last()->option().getString(u"value") == u"v%1"_s.arg(count - 1);
    }));
    EXPECT_LT(form->rows().size(), count);

    // A row made late edits its own option and leaves the others be; its removal takes its
    // option only.
    const QList<ZTMetadataFormComboBoxOption *> before = form->rows();
    // rowAt() makes a row that was not there yet; the check against the earlier list proves that
    // scrolling had passed row 20 by.
    ZTMetadataFormComboBoxOption *late = form->rowAt(20);
    ASSERT_NE(late, nullptr);
    ASSERT_FALSE(before.contains(late));
    late->container()->session()->setValue(u"value"_s, u"late"_s);
    late->valueChanged();
    EXPECT_EQ(form->settings()[u"objects"].toList()->at(20).toObject().getString(u"value"),
              u"late"_s);
    for (ZTMetadataFormComboBoxOption *row : before)
        EXPECT_TRUE(form->rows().contains(row));
    // Entry 26 moves up to index 25, so the neighbours are told apart by value rather than by
    // position.
    form->rowAt(25)->removeButton()->press();
    ASSERT_TRUE(waitUntil([&] { return form->rowCount() == count - 1; }));
    EXPECT_FALSE(objectsOf(*form).contains(u"\"v25\""_s));
    EXPECT_TRUE(objectsOf(*form).contains(u"\"v26\""_s));
}

// ---- group forms

TEST_F(OptionForms, GroupFormsKeepWhatTheyCannotShowAndSaveTheChosenOrder)
{
    // "nietBekend" is in the settings but not in the store: it has no row in the picklist and must
    // still keep its place in the saved list.
    auto *form = make<ZTMetadataFormProductionTypeGroup>(
        u"ProductionTypeGroup"_s,
        uR"({"fields":["typeTextArea","nietBekend","productieOud","typeTextInput"],"extra":true})");
    ZTPicklist *picklist = form->picklist();
    ASSERT_NE(picklist->moveUpButton(), nullptr);
    // The chosen column in the order of "fields", the inactive one too.
    EXPECT_EQ(namesOf(picklist->chosen()),
              QStringList({u"typeTextArea"_s, u"productieOud"_s, u"typeTextInput"_s}));
    EXPECT_FALSE(namesOf(picklist->model().available()).contains(u"typeTextArea"_s));
    EXPECT_EQ(objectsOf(*form, u"fields"),
              uR"(["typeTextArea","nietBekend","productieOud","typeTextInput"])"_s);
    EXPECT_EQ(form->settings()[u"extra"], JsonValue(true));

    // The reorder buttons' order is saved.
    picklist->model().setChosenSelection({picklist->chosen().last()});
    ASSERT_TRUE(picklist->model().moveToTop());
    // The chosen order is now typeTextInput, typeTextArea, productieOud. These fill the places of
    // the known names, indexes 0, 2 and 3, while the unknown one stays at index 1.
    const QString moved = uR"(["typeTextInput","nietBekend","typeTextArea","productieOud"])"_s;
    EXPECT_EQ(objectsOf(*form, u"fields"), moved);

    // A filter that hides chosen rows saves them all.
    picklist->setFilter([](const QList<RecordPtr<IDatabaseObject>> &) {
        // An empty answer hides every row. Saving must go by chosen() and not by shownChosen(), or
        // the three known names would be lost here.
        return QList<RecordPtr<IDatabaseObject>>();
    });
    EXPECT_TRUE(picklist->model().shownChosen().isEmpty());
    EXPECT_EQ(objectsOf(*form, u"fields"), moved);
    picklist->setFilter({});

    // A file definition changed on the server reaches the store, which lists anew; the unsaved
    // move stays.
    auto changed = *m_definitions->findByName(u"typeTextArea"_s);
    changed.label = JsonBlob::fromString(uR"({"en_US":"Pushed","nl_NL":"Pushed"})"_s);
    // The update must be done before the fetch, or the fetch could bring back the old label.
    ASSERT_TRUE(runTask(m_client->corvaneMetadataDefinitionPersister.update(changed)));
    runTask(m_definitions->fetch());
    ASSERT_TRUE(waitUntil([&] {
        const auto now = m_definitions->findByName(u"typeTextArea"_s);
        return now && now->label.value().toDisplayString().contains(u"Pushed"_s);
    }));
    EXPECT_EQ(objectsOf(*form, u"fields"), moved);

    auto *sync = make<ZTMetadataFormFieldSyncGroup>(u"FieldSyncGroup"_s, uR"({})");
    EXPECT_EQ(sync->picklist()->moveUpButton(), nullptr);
    EXPECT_EQ(objectsOf(*sync, u"fields"), u"[]"_s);
    EXPECT_EQ(sync->inputValidation().toString(),
              uR"({"anyOf":[{"type":"null"},{"type":"string"}]})"_s);
}

// ---- shop forms

TEST_F(OptionForms, ShopFormsTurnNamesIntoIdsAndKeepUnknownEntries)
{
    auto *form = make<ZTMetadataFormShopItemOrderButton>(
        u"ShopItemOrderButton"_s,
        uR"({"minimumValue":"","maximumValue":"","objects":["typeTextInput",341,999999],)"
        uR"("fields":"odd"})");
    // typeTextInput becomes its id and 341 stays. 999999 stays in the settings too, while
    // orderRecordIds() leaves it out.
    EXPECT_EQ(objectsOf(*form), u"[%1,341,999999]"_s.arg(idOf(u"typeTextInput"_s)));
    EXPECT_EQ(form->settings()[u"fields"].toString(), u"odd"_s);
    EXPECT_EQ(form->orderRecordIds(), QList<qint64>({idOf(u"typeTextInput"_s), 341}));
    // Anna is an administrator: both rows offer their picker in edit mode, none in view mode.
    ASSERT_NE(form->orderRecordRow(), nullptr);
    EXPECT_NE(form->orderRecordRow()->moreButton(), nullptr);
    EXPECT_NE(form->orderLineNameRow()->moreButton(), nullptr);
    auto *view = make<ZTMetadataFormShopUserItemOrderButton>(u"ShopUserItemOrderButton"_s, uR"({})",
                                                             ZTMetadataContainerMode::view);
    EXPECT_EQ(view->orderRecordRow()->moreButton(), nullptr);
    EXPECT_EQ(view->orderLineNameRow()->moreButton(), nullptr);
    // Empty bounds: no bounds in the fragment.
    EXPECT_EQ(form->inputValidation().toString(),
              uR"({"type":"integer","default":0,"additionalProperties":false})"_s);
}

TEST_F(OptionForms, ShopFormsCheckWithTheNumberRuleAndTheLimitFormEqualsTheItemForm)
{
    struct Case
    {
        const char16_t *settings;
        QString findings;
    };
    // A maximum of 0 means no upper bound, so minimum 5 with maximum 0 gives no finding. With 10
    // and 5 the minimum exceeds the maximum, and default 7 lies below the minimum. A default equal
    // to the minimum 3 passes unless the minimum is exclusive.
    const QList<Case> cases = {
        {uR"({"minimumValue":5,"maximumValue":0,"defaultValue":5})", u""_s},
        {uR"({"minimumValue":10,"maximumValue":5,"defaultValue":7})",
         u"/minimumValue /defaultValue"_s},
        {uR"({"minimumValue":3,"maximumValue":0,"defaultValue":3,"exclusiveMinimumValue":true})",
         u"/defaultValue"_s},
        {uR"({"minimumValue":3,"maximumValue":0,"defaultValue":3})", u""_s},
    };
    for (const Case &c : cases) {
        auto *item = make(u"ShopItemOrderButton"_s, c.settings);
        // Findings can come in later, so they are waited for; a case that expects none goes on at
        // once.
        ASSERT_TRUE(waitUntil(
            [&] { return !item->validationResult().report.isEmpty() || c.findings.isEmpty(); }));
        QStringList paths;
        for (const auto &e : item->validationResult().report)
            paths.append(e.instancePath.value_or(QString()));
        EXPECT_EQ(paths.join(u' '), c.findings) << c.findings.toStdString();
        auto *limit = make(u"ShopOrderAmountLimitInput"_s, c.settings);
        EXPECT_EQ(limit->settings().toString(), item->settings().toString());
        EXPECT_EQ(limit->inputValidation().toString(), item->inputValidation().toString());
    }
    // Here the unknown key is dropped, in contrast to the group form, which keeps "extra".
    auto *trunk = make(u"ShopTrunkOrderButton"_s, uR"({"a":1})");
    EXPECT_EQ(trunk->settings().toString(), u"{}"_s);
    EXPECT_EQ(trunk->inputValidation().toString(),
              uR"({"type":["integer","null"],"additionalProperties":false})"_s);
}

// ---- stock forms

TEST_F(OptionForms, StockFormKeepsTheStoredOrderAndRemovesByRow)
{
    auto *form = make<ZTMetadataFormStockItem>(
        u"StockItem"_s, uR"({"defaultValue":"A","emptyAllowed":true,"objects":[)"
                        uR"({"id":"x","sortKey":"010","label":{"en_US":"a"},"value":"A"},)"
                        uR"({"id":"x","sortKey":"002","label":{"en_US":"b"},"value":"B"}]})");
    ASSERT_EQ(form->rows().size(), 2);
    // "002" sorts before "010", so B is shown first though A is stored first.
    EXPECT_EQ(form->rows()[0]->option().getString(u"value"), u"B"_s);
    // Shown sorted, stored as they came (ids made unique).
    const JsonListPtr stored = form->settings()[u"objects"].toList();
    EXPECT_EQ(stored->at(0).toObject().getString(u"value"), u"A"_s);
    EXPECT_NE(stored->at(1).toObject().getString(u"id"), u"x"_s);
    EXPECT_EQ(form->inputValidation().toString(),
              uR"({"type":["object","null"],"additionalProperties":true,"default":"A"})"_s);
    // Row 0 is B, at stored index 1. The removal must go by the row's own option; going by row
    // position would take A.
    form->rows()[0]->removeButton()->press();
    ASSERT_TRUE(waitUntil([&] { return form->rows().size() == 1; }));
    EXPECT_EQ(objectsOf(*form),
              uR"([{"id":"x","sortKey":"010","label":{"en_US":"a"},"value":"A"}])"_s);
    EXPECT_EQ(m_hostCalls, 0) << "a removal does not call the host";
}

TEST_F(OptionForms, StockViewerKeepsAnActiveBindingElseTakesTheFirst)
{
    const auto items = m_definitions->findAllByInputType(u"StockItem"_s);
    // With a single definition, first and last would be the same and the cases could not tell
    // keeping from replacing.
    ASSERT_GE(items.size(), 2);
    const QString first = items.first()->name;
    const QString second = items.last()->name;
    struct Case
    {
        QString stored;
        QString expected;
    };
    // A stored name stays when it is among the definitions; an unknown name and an empty one both
    // give way to the first.
    for (const Case &c : {Case{second, second}, Case{u"gone"_s, first}, Case{u""_s, first}}) {
        const QString settings = u"{\"value\":\"%1\"}"_s.arg(c.stored);
        auto *form = make<ZTMetadataFormStockItemViewer>(
            u"StockItemViewer"_s, reinterpret_cast<const char16_t *>(settings.utf16()));
        EXPECT_EQ(form->value(), c.expected) << c.stored.toStdString();
        EXPECT_EQ(form->settings()[u"value"].toString(), c.expected);
        ASSERT_NE(form->container(), nullptr);
        // make() asked for edit mode, yet the container inside must be in view mode.
        EXPECT_EQ(form->container()->settings().mode, ZTMetadataContainerMode::view);
    }
}

} // namespace metadata_option_forms_test
} // namespace zt
