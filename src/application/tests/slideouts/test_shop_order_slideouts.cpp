// The shop order editor and viewer over the demo world: anna, of Porvelt, on the orders of
// records/shop.json.
#include "record_editor_window.h"

#include "application/slideouts/record_editors/zt_shop_order_record_slideouts.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/stores/customers_store.h"
#include "pkg_widgets/panels/zt_expansion_panel_list.h"
#include "widgets/metadata/zt_metadata_container.h"
#include "widgets/viewers/zt_source_views.h"

#include <QTextDocument>

namespace zt {
namespace test_shop_order_slideouts {

using namespace Qt::StringLiterals;
namespace Tags = ZTComponentTags;

// The viewer test opens kMarch; both editor tests work on kApril and compare the stored record
// before and after.
constexpr qint64 kMarch = 3550;
constexpr qint64 kApril = 3551;
// kCarts selects the persister in the server's call lists and queued answers, kCartClass the class
// in its record table; the two are not interchangeable.
const QString kCarts = u"corvaneShopCartPersister"_s;
const QString kCartClass = u"CorvaneShopCart"_s;
const QString kOrderEditorId = u"order-editor"_s;

// Slideouts are opened through the registry from a cart's JSON, and results are read back from the
// served records, so a test can compare what the form showed with what the server kept.
class ShopOrderSlideoutsTest : public RecordEditorWindowTest
{
protected:
    void SetUp() override
    {
        RecordEditorWindowTest::SetUp();
        signInAsAnna();
        // The store is filled before it is handed to the root scope below. The scope gets a raw
        // pointer, so m_customers has to outlive what is opened there.
        runTask(m_customers->fetchById(2));
        provideEditorWorld();
        m_root.provideExternal<CustomersStore>(m_customers.get());
        // Last in the setup, so that requests made above don't count in the tests' call totals.
        m_server.clearRequests();
    }
    // The payload for a slideout, made from the record as served at the moment of the call. The
    // change is applied to the parsed cart before it is written out, which lets a payload differ
    // from the stored record.
    QString cartJson(qint64 id, const std::function<void(CorvaneShopCart &)> &change = {}) const
    {
        CorvaneShopCart cart =
            CorvaneShopCart::fromJson(JsonValue(m_served->records.record(kCartClass, id)));
        if (change)
            change(cart);
        return QString::fromUtf8(cart.toJsonText());
    }
    // Gives null when the tag yields a component of another class, so callers assert on the result
    // before using it.
    template <class W>
    W *open(const QString &tag, const QString &payload)
    {
        ZTApplicationInfo info;
        info.componentId = kOrderEditorId;
        info.componentTag = tag;
        info.payload = payload;
        return qobject_cast<W *>(showComponent(m_registry, info, {900, 800}));
    }
    // The save test holds one of these maps across the save and expects the later one to be a
    // version higher, so an update must replace the map, not alter it in place.
    JsonMapPtr stored(qint64 id) const { return m_served->records.record(kCartClass, id); }
};

// Save sends the stored cart, with its version, and the two values edited: no validation, no
// rewritten order id or definition ids; it closes and the lock goes back once.
TEST_F(ShopOrderSlideoutsTest, SaveSendsTheStoredCartWithTheEditsOnly)
{
    const JsonMapPtr before = stored(kApril);
    auto *editor = open<ZTShopOrderRecordEditorSlideout>(Tags::shopOrderRecordEditorSlideout,
                                                         cartJson(kApril));
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->validateButton()->isVisible());
    // The form shows an order id and an address text of its own making; the checks after the save
    // make sure that neither ends up in the stored cart.
    EXPECT_EQ(editor->session()->value(u"orderId"_s), FieldValue(u"n.v.t."_s)) << "shown";
    EXPECT_EQ(editor->session()->value(ZTShopOrderRecords::kAddressText),
              FieldValue(u"Porvelt Filiaal 3001.json, Centrum\nBreestraat 12\n2311 CS "
                         u"Leiden\n071-5503001"_s));
    EXPECT_TRUE(editor->container()->settings().disabledFields.contains(u"reference"_s));
    EXPECT_EQ(editor->caption(editor)(), u"Webshop order 'Bestelling april 2026'"_s);
    editor->session()->setValue(u"processed"_s, true);
    editor->session()->setValue(u"sendProcessedMail"_s, true);
    press(editor->saveButton());
    // Calling the handler directly bypasses the button, so the slideout itself has to ignore the
    // repeat, not just a disabled button.
    editor->onSaveClick(); // a second press while the first is under way sends nothing
    ASSERT_TRUE(waitUntil([&] { return stops == QStringList{kOrderEditorId}; }));
    EXPECT_EQ(m_server.calls(kCarts, u"update"_s).size(), 1);
    EXPECT_TRUE(m_server.calls(kCarts, u"validate"_s).isEmpty());
    const JsonMapPtr after = stored(kApril);
    EXPECT_TRUE(after->value(u"processed").toBool());
    // One accepted update raises the version by exactly one.
    EXPECT_EQ(after->value(u"version").toInt(), before->value(u"version").toInt() + 1);
    CorvaneShopCart saved = CorvaneShopCart::fromJson(JsonValue(after));
    EXPECT_TRUE(saved.getBoolean(u"sendProcessedMail"_s));
    // The address text was filled in the session but must be empty here, and the transformed mark
    // must read false: the form's converted values stay in the form.
    EXPECT_FALSE(saved.getBoolean(ZTShopOrderRecords::kTransformed));
    EXPECT_EQ(saved.getField(ZTShopOrderRecords::kAddressText), FieldValue());
    EXPECT_EQ(saved.metadataCount(), 1);
    // Comparing the written JSON covers nested values such as the address as a whole.
    for (const QString &key : {u"orderId"_s, u"metadataDefinitionIds"_s, u"address"_s,
                               u"reference"_s, u"finalized"_s, u"name"_s})
        EXPECT_EQ(writeJson(after->value(key)), writeJson(before->value(key))) << key.toStdString();
    dispose();
    ASSERT_TRUE(waitUntil([&] { return unlocked() == QList<qint64>{kApril}; }));
}

// A false answer and a version changed meanwhile keep the editor open with the message, the
// edit in the form and Save pressable again.
TEST_F(ShopOrderSlideoutsTest, ARefusedSaveKeepsTheEditorOpen)
{
    struct Case
    {
        const char *what;
        QString payload;
        // True queues a canned reply; false leaves the answer to the server's own handling of the
        // version.
        bool answersFalse;
        QString message;
    };
    // Both payloads are built before the loop. The first case stores nothing, so the second is
    // still exactly one version behind when its turn comes.
    const QList<Case> cases{
        {"answered false", cartJson(kApril), true, u"The record was not saved"_s},
        {"stale version", cartJson(kApril, [](CorvaneShopCart &c) { c.version -= 1; }), false,
         u"Someone else changed this record since you opened it. Your changes are still in the "
         u"form: press Cancel and open the record again to see the other change."_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Both lists grow across cases, and the wait below compares the whole error list with a
        // single message.
        errors.clear();
        stops.clear();
        // The status is 200, so the refusal lies only in the body: the editor has to read the
        // answer, not just the status.
        if (c.answersFalse)
            m_server.setAnswerSequence(kCarts, u"update"_s, {HttpReply{200, "false", {}}});
        auto *editor =
            open<ZTShopOrderRecordEditorSlideout>(Tags::shopOrderRecordEditorSlideout, c.payload);
        ASSERT_NE(editor, nullptr);
        editor->session()->setValue(u"processed"_s, true);
        press(editor->saveButton());
        ASSERT_TRUE(waitUntil([&] { return errors == QStringList{c.message}; }))
            << errors.join(u'|').toStdString();
        EXPECT_TRUE(stops.isEmpty());
        EXPECT_FALSE(editor->saveButton()->isDisabledButton());
        EXPECT_EQ(editor->session()->value(u"processed"_s), FieldValue(true));
        EXPECT_FALSE(stored(kApril)->value(u"processed").toBool());
        dispose();
    }
}

// The viewer shows an inactive order ungreyed with its logs as closed panels in the server's
// order; a tap opens one and closes the others; the Markdown loads nothing it names.
TEST_F(ShopOrderSlideoutsTest, TheViewerShowsTheLogsOneOpenAtATime)
{
    // Queued before the viewer opens, since opening it is what requests the logs. Each key becomes
    // a panel's name and its value that panel's Markdown.
    m_server.setAnswerSequence(
        kCarts, u"findShopCartLogsById"_s,
        {HttpReply{200,
                   R"J({"Ontvangst":"Ontvangen","Verwerking":"**Klaar**","Verzending":)J"
                   R"J("![Pakbon](https://images.porvelt.example/pakbon.png)"})J",
                   {}}});
    auto *viewer = open<ZTShopOrderRecordViewerSlideout>(
        Tags::shopOrderRecordViewerSlideout,
        cartJson(kMarch, [](CorvaneShopCart &c) { c.active = false; }));
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(waitUntil([&] { return viewer->logPanels()->panelCount() == 3; }));
    QStringList names;
    for (const ZTShopOrderLogs::Entry &entry : viewer->logs()) {
        names << entry.name;
        EXPECT_FALSE(entry.expanded);
    }
    EXPECT_EQ(names, (QStringList{u"Ontvangst"_s, u"Verwerking"_s, u"Verzending"_s}));
    EXPECT_FALSE(viewer->container()->settings().disabled) << "never greyed";
    // Three line breaks make four lines, as in April's address: name, street, postcode with town,
    // phone.
    EXPECT_EQ(viewer->record().getString(ZTShopOrderRecords::kAddressText).count(u'\n'), 3);
    EXPECT_EQ(viewer->record().getString(u"orderId"_s), u"WW-2026-0312"_s);

    // Reads the expanded flags of the entries, not the widgets: tapping 1 and then 2 gives {2},
    // and tapping 2 again gives an empty list.
    const auto openOnes = [&] {
        QList<int> open;
        for (int i = 0; i < int(viewer->logs().size()); ++i)
            if (viewer->logs().at(i).expanded)
                open << i;
        return open;
    };
    viewer->onLogTapped(1);
    viewer->onLogTapped(2);
    EXPECT_EQ(openOnes(), QList<int>{2});
    // The body comes to show some time after the tap, hence the wait, while the flags above are
    // checked at once.
    EXPECT_TRUE(waitUntil([&] { return viewer->logPanels()->body(2)->isVisible(); }));
    EXPECT_FALSE(viewer->logPanels()->body(1)->isVisible());
    viewer->onLogTapped(2);
    EXPECT_TRUE(openOnes().isEmpty());
    // Panel 2 is "Verzending", whose Markdown names a picture. Asking the view for that resource
    // directly must give an invalid value.
    auto *picture = qobject_cast<ZTMarkdownView *>(viewer->logPanels()->body(2));
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture
                     ->loadResource(QTextDocument::ImageResource,
                                    QUrl(u"https://images.porvelt.example/pakbon.png"_s))
                     .isValid());
    // Opening and closing panels reuses the logs already fetched.
    EXPECT_EQ(m_server.calls(kCarts, u"findShopCartLogsById"_s).size(), 1);
}

} // namespace test_shop_order_slideouts
} // namespace zt
