/*
 * Opens the import definition editor and viewer through the widget registry and runs them against
 * the test server, from the payload to the stored record. A test presses buttons, sets session
 * values or calls the editor's duplicate and remove, then reads the server's records and recorded
 * requests. The base fixture gathers closed component ids in stops and messages in errors; saving
 * is asynchronous, so a test waits on one of these lists before it reads what was stored. The
 * field list is stored as text inside text, and the fixture's helpers unwrap it for comparison.
 */
#include "record_editor_window.h"

#include "application/registry/zt_widget_factory.h"
#include "application/root/zt_push_router.h"
#include "application/slideouts/record_editors/import_definition/zt_import_definition_field.h"
#include "application/slideouts/record_editors/import_definition/zt_import_definition_slideouts.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/edit/zt_record_edit_session.h"
#include "core/editors/zt_transformation.h"
#include "core/events/app_events.h"
#include "core/stores/import_definitions_store.h"
#include "pkg_widgets/common/zt_small_controls.h"
#include "test_server/record_edits.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/fabs/zt_fabs.h"
#include "widgets/metadata/zt_metadata_container.h"

#include <QMenu>
#include <QRegularExpression>
#include <QTest>

namespace zt {
namespace test_import_definition_slideouts {

namespace Tags = ZTComponentTags;
constexpr qint64 kFilialenImport = 2740; // every function, a "fieldtype" and a non-object item
constexpr qint64 kArtikelen = 2741;      // "value" as an array; types to repair; a uuid twice
// Given to every component the tests open, and the id expected in stops when the editor closes
// itself.
const QString kEditorId = QStringLiteral("import-definition-editor-1");
const QString kClass = QStringLiteral("CorvaneImportDefinition");
// The name under which the server records the calls and under which a push stream may be open.
const QString kPersister = QStringLiteral("corvaneImportDefinitionPersister");

// The field lists an unchanged save stores, as the array text inside {"value": ...}; a uuid
// made by the editor reads "<new>".
const QString kFilialenFields =
    uR"([{"fieldname":"filiaalnummer","column":"A","use":true,"mandatory":true,"value":"","id":0)"
    uR"(,"customerId":2,"uuid":"27400000-0000-4000-8000-000000000001","type":"string","active":t)"
    uR"(rue},"vervallen kolom",{"column":"B","fieldname":"postcode","type":"string","use":true,")"
    uR"(mandatory":false,"value":"","id":0,"customerId":2,"uuid":"27400000-0000-4000-8000-000000)"
    uR"(000002","active":true,"transformations":[{"uuid":"27400000-0000-4000-8000-000000000011",)"
    uR"("customerId":2,"name":"padding","active":true,"version":0,"createdAt":"2026-01-02T04:05:)"
    uR"(06.789","function":"Padding","params":[{"template":"000000","uuid":"27400000-0000-4000-8)"
    uR"(000-000000000021","id":0,"customerId":2}]},{"uuid":"27400000-0000-4000-8000-000000000012)"
    uR"(","customerId":2,"name":"prefix","active":true,"version":0,"createdAt":"2026-01-02T04:05)"
    uR"(:06.789","function":"prefix","params":[{"text":"NL-","uuid":"27400000-0000-4000-8000-000)"
    uR"(000000022","id":0,"customerId":2}]},{"uuid":"27400000-0000-4000-8000-000000000013","cust)"
    uR"(omerId":2,"name":"suffix","active":true,"version":0,"createdAt":"2026-01-02T04:05:06.789)"
    uR"(","function":"suffix","params":[{"text":"-X","uuid":"27400000-0000-4000-8000-00000000002)"
    uR"(3","id":0,"customerId":2}]},{"uuid":"27400000-0000-4000-8000-000000000014","customerId":)"
    uR"(2,"name":"replace","active":true,"version":0,"createdAt":"2026-01-02T04:05:06.789","func)"
    uR"(tion":"replace","params":[{"search":" ","replace":"","uuid":"27400000-0000-4000-8000-000)"
    uR"(000000024","id":0,"customerId":2},{"search":"-","replace":"","uuid":"27400000-0000-4000-)"
    uR"(8000-000000000025","id":0,"customerId":2}]}]},{"column":"C","fieldname":"plaats","type":)"
    uR"("string","use":true,"mandatory":true,"value":"","id":0,"customerId":2,"uuid":"27400000-0)"
    uR"(000-4000-8000-000000000003","active":true,"transformations":[{"uuid":"27400000-0000-4000)"
    uR"(-8000-000000000015","customerId":2,"name":"uppercase","active":true,"version":0,"created)"
    uR"(At":"2026-01-02T04:05:06.789","function":"uppercase"},{"uuid":"27400000-0000-4000-8000-0)"
    uR"(00000000016","customerId":2,"name":"lowercase","active":true,"version":0,"createdAt":"20)"
    uR"(26-01-02T04:05:06.789","function":"lowercase"},{"uuid":"27400000-0000-4000-8000-00000000)"
    uR"(0017","customerId":2,"name":"isempty","active":true,"version":0,"createdAt":"2026-01-02T)"
    uR"(04:05:06.789","function":"isempty"},{"uuid":"27400000-0000-4000-8000-000000000018","cust)"
    uR"(omerId":2,"name":"isnotempty","active":true,"version":0,"createdAt":"2026-01-02T04:05:06)"
    uR"(.789","function":"isnotempty"},{"uuid":"27400000-0000-4000-8000-000000000019","customerI)"
    uR"(d":2,"name":"trim","active":true,"version":0,"createdAt":"2026-01-02T04:05:06.789","func)"
    uR"(tion":"trim"}]}])"_qs;
// Every value is text after the repair, such as "12", "true" and "1.5", also where the type is
// integer or boolean. The last field reads "<new>": it is the one that got another uuid, while the
// first three keep theirs.
const QString kArtikelenFields =
    uR"([{"fieldname":"aantal","column":"A","type":"integer","value":"12","use":true,"mandatory")"
    uR"(:true,"id":0,"customerId":2,"uuid":"27400000-0000-4000-8000-000000000004","active":true})"
    uR"(,{"fieldname":"actief","column":"B","type":"boolean","value":"true","use":true,"mandator)"
    uR"(y":false,"id":0,"customerId":2,"uuid":"27400000-0000-4000-8000-000000000005","active":tr)"
    uR"(ue},{"fieldname":"prijs","column":"C","type":"string","value":"1.5","use":true,"mandator)"
    uR"(y":false,"id":0,"customerId":2,"uuid":"27400000-0000-4000-8000-000000000006","active":tr)"
    uR"(ue},{"fieldname":"omschrijving","column":"D","type":"string","use":true,"mandatory":fals)"
    uR"(e,"id":0,"customerId":2,"uuid":"<new>","active":true,"value":""}])"_qs;

// The import definition pair as the list application opens it: by tag from the registry, the
// record's JSON as payload, over the signed-in demo world with its import definitions store.
class ImportDefinitionSlideoutsTest : public RecordEditorWindowTest
{
protected:
    // The order matters: the store is made from the signed-in client, and it must be provided
    // before a test opens a component that asks for it.
    void SetUp() override
    {
        RecordEditorWindowTest::SetUp();
        signInAsAnna();
        provideEditorWorld();
        m_definitions = std::make_unique<ImportDefinitionsStore>(*m_client, m_bus, *m_model);
        m_bus.fire(UserInfoModelEvent{}); // the new store takes the signed-in customer
        // Lets what the event queued run to its end, so a test starts with a store that knows its
        // customer.
        drainMicrotasks();
        m_root.provideExternal<ImportDefinitionsStore>(m_definitions.get());
    }
    // Takes things down in the order of use: the window with its widgets first, then whatever
    // their closing queued, while the store still exists. Store and router hold on to the base
    // fixture's client and bus, so the base goes last.
    void TearDown() override
    {
        m_window.reset();
        drainMicrotasks();
        m_definitions.reset();
        m_router.reset();
        RecordEditorWindowTest::TearDown();
    }

    // The server's pushes reach the bus as the program's push router forwards them.
    void listenToPushes()
    {
        m_router = std::make_unique<ZTPushRouter>(*m_client, m_bus);
        m_router->open();
        // Waits until the server sees an open stream, either the persister's own or the general
        // notifier, since a change written before that could go by without reaching the bus.
        ASSERT_TRUE(waitUntil([this] {
            const QString open = m_server.sockets().openStreams().join(u' ');
            return open.contains(kPersister) || open.contains(u"corvaneEntityNotifier");
        }));
    }
    JsonMapPtr stored(qint64 id) const { return m_served->records.record(kClass, id); }
    QString json(qint64 id) const { return QString::fromUtf8(writeJson(JsonValue(stored(id)))); }
    // The payload for a definition that is not stored yet. It sets a customer and a name but no
    // id, and saving it is expected to insert.
    QString newJson() const
    {
        std::unique_ptr<IDatabaseObject> record =
            IDatabaseObject::forClass(EntityClass::CorvaneImportDefinition);
        record->customerId = kPorvelt;
        record->name = u"Import definition"_qs;
        return record->toString();
    }
    // The payload is the record's JSON for the editor and the id as text for the viewer. The
    // result is null when the registry makes a widget of another class than W, so callers check
    // it.
    template <class W>
    W *open(const QString &tag, const QString &payload)
    {
        ZTApplicationInfo info;
        info.componentId = kEditorId;
        info.componentTag = tag;
        info.payload = payload;
        return qobject_cast<W *>(showComponent(m_registry, info, {1200, 800}));
    }
    // Waits for the rows as well, because each card is made by a delayed builder and a test that
    // reads built() too early would find none.
    ZTImportDefinitionRecordEditorSlideout *openEditor(const QString &payload)
    {
        auto *editor = open<ZTImportDefinitionRecordEditorSlideout>(
            Tags::importDefinitionRecordEditorSlideout, payload);
        // EXPECT and not ASSERT, as googletest's fatal checks can only be used in functions that
        // return void. A null editor is passed on for the test to catch.
        if (editor)
            EXPECT_TRUE(waitUntil([editor] { return editor->fieldRows()->isBuilt(); }));
        return editor;
    }
    // Counts from the last clearRequests(), or from the start of the test if there was none.
    int calls(const QString &method) const
    {
        return int(m_server.calls(kPersister, method).size());
    }
    // The stored "fields" value's text.
    QString storedFields(qint64 id) const
    {
        for (const JsonValue &entry : *stored(id)->value(u"metadata").toList()) {
            const JsonMapPtr map = entry.toMap();
            if (map->value(u"key").toString() == u"fields")
                return map->value(u"value").toString();
        }
        // Reached when the record has no "fields" entry; the empty text then fails the caller's
        // comparison.
        return {};
    }
    // The array text of the stored "fields" value, the uuids the editor made as "<new>".
    QString storedArray(qint64 id) const
    {
        // The stored text is an object with the single key "value", whose value is again JSON
        // text: {"value":"[]"} comes out as []. Anything else is returned with a message in front,
        // so that the failed comparison shows what was stored.
        const JsonValue blob = parseJson(QByteArrayView(storedFields(id).toUtf8()));
        const JsonMapPtr map = blob.toMap();
        if (!map || map->size() != 1)
            return QStringLiteral("not an object of one key: ") + storedFields(id);
        QString array = map->value(u"value").toString();
        // The seeded uuids begin with 27400000, and the lookahead passes them by. Any other uuid
        // of 36 characters was made during the test and differs from run to run, so it is replaced
        // by a fixed word. This reaches the uuids of transformations and parameters too.
        static const QRegularExpression made(
            QStringLiteral(R"("uuid":"(?!27400000)[0-9a-f-]{36}")"));
        array.replace(made, QStringLiteral(R"("uuid":"<new>")"));
        return array;
    }
    // Lent to the widgets as a plain pointer. Members of a derived fixture are destroyed before
    // those of its base, where the window lives, which is why TearDown lets the window go by hand
    // first.
    std::unique_ptr<ImportDefinitionsStore> m_definitions;
    // Null unless the test called listenToPushes(); the reset in TearDown does nothing then.
    std::unique_ptr<ZTPushRouter> m_router;
};

// An unchanged open and save stores the JSON as it was, apart from the repairs: "fieldtype"
// gone, types and values normalised, identities only where missing (a uuid held twice made
// unique), the item that is no object kept in its place; every other value stays as stored.
TEST_F(ImportDefinitionSlideoutsTest, AnUnchangedSaveKeepsTheStoredJsonApartFromRepairs)
{
    struct Case
    {
        qint64 id;
        QString fields;
    };
    const Case cases[] = {
        {kFilialenImport, kFilialenFields},
        {kArtikelen, kArtikelenFields},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        // The list grows over the whole test, and the wait below asks for exactly one stop, so
        // each case has to start empty.
        stops.clear();
        // Taken before the editor opens, to have the version and the metadata to compare the save
        // with.
        const JsonMapPtr before = stored(c.id);
        auto *editor = openEditor(json(c.id));
        ASSERT_NE(editor, nullptr);
        press(editor->saveButton());
        ASSERT_TRUE(waitUntil([&] { return stops == QStringList{kEditorId}; }));
        EXPECT_EQ(storedArray(c.id), c.fields);
        const JsonMapPtr after = stored(c.id);
        // One save raises the version by one, even if nothing was edited.
        EXPECT_EQ(after->value(u"version").toInt(), before->value(u"version").toInt() + 1);
        // Every other metadata entry, with its id, as stored.
        const JsonListPtr was = before->value(u"metadata").toList();
        const JsonListPtr is = after->value(u"metadata").toList();
        // The entries are compared by position, so the count must agree first; a dropped or added
        // entry ends the test here.
        ASSERT_EQ(is->size(), was->size());
        for (size_t i = 0; i < is->size(); ++i) {
            if ((*was)[i].toMap()->value(u"key").toString() != u"fields")
                EXPECT_EQ(writeJson((*is)[i]), writeJson((*was)[i]));
        }
        // Lets the editor go before the next case opens another one under the same component id.
        dispose();
    }
}

// Validate sends the field list with the record and shows the server's finding at its field;
// the message is the one of the locale sent.
TEST_F(ImportDefinitionSlideoutsTest, ValidateShowsTheStartRowFindingAtItsField)
{
    auto *editor = openEditor(json(kFilialenImport));
    ASSERT_NE(editor, nullptr);
    // Set through the session instead of typed, so the test does not depend on the field's input.
    // The server refuses a start row of 0.
    editor->session()->setValue(u"startrow"_qs, qint64(0));
    press(editor->validateButton());
    ASSERT_TRUE(waitUntil([&] { return errors == QStringList{u"1 invalid field"_qs}; }));
    ASSERT_TRUE(editor->validationReport().has_value());
    // The two checks before the element access are fatal, since reading a missing report or an
    // empty list would bring the test down.
    ASSERT_EQ(editor->validationReport()->report.size(), 1);
    EXPECT_EQ(editor->validationReport()->report[0].instancePath, u"/startrow"_qs);
    // The expected message is asked for in en_US, so a request that sent another locale would show
    // here as a different text.
    EXPECT_EQ(editor->validationReport()->report[0].message,
              RecordEdits::startRowMessage(u"en_US"_qs));
    const QList<RecordedRequest> sent = m_server.calls(kPersister, u"validate"_qs);
    // One press makes one request, and its argument is the whole record.
    ASSERT_EQ(sent.size(), 1);
    const JsonMapPtr record = sent[0].argument(u"importDefinition").toMap();
    ASSERT_NE(record, nullptr);
    QString fields;
    for (const JsonValue &entry : *record->value(u"metadata").toList()) {
        if (entry.toMap()->value(u"key").toString() == u"fields")
            fields = entry.toMap()->value(u"value").toString();
    }
    // The list travels inside the record's metadata as the same text that the editor's field list
    // gives for itself.
    EXPECT_EQ(fields, QString::fromUtf8(writeJson(editor->fieldList().toBlob().value())));
    // Validating leaves the editor open.
    EXPECT_TRUE(stops.isEmpty());
}

// Save inserts a new definition and updates a stored one by its id, then closes and the lock
// goes back once when the editor goes; an older version is refused as another user's change and
// keeps the editor open.
TEST_F(ImportDefinitionSlideoutsTest, SaveStoresByTheIdAndReleasesTheLockOnce)
{
    // Makes a payload one version behind what the server holds; everything else in it is up to
    // date.
    JsonMapPtr stale = stored(kFilialenImport);
    CorvaneImportDefinition older = CorvaneImportDefinition::fromJson(JsonValue(stale));
    older.version -= 1;
    struct Case
    {
        const char *what;
        QString payload;
        int inserts;
        int updates;
        bool closes;
        // The ids expected to be unlocked once the editor is gone. It is empty for a new
        // definition, which has no stored record to lock.
        QList<qint64> unlocked;
    };
    // All payloads are made here, before the first case runs. The first case inserts another
    // record, so the second still carries the current version; its save then raises that, which
    // leaves the older payload two versions behind by its turn.
    const Case cases[] = {
        {"a new definition", newJson(), 1, 0, true, {}},
        {"a stored definition", json(kFilialenImport), 0, 1, true, {kFilialenImport}},
        {"an older version", QString::fromUtf8(older.toJsonText()), 0, 1, false, {kFilialenImport}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Requests, locks, stops and errors all gather over the test, and the counts below are
        // meant for one case alone.
        m_server.clearRequests();
        m_served->locks.clear();
        stops.clear();
        errors.clear();
        auto *editor = openEditor(c.payload);
        ASSERT_NE(editor, nullptr);
        press(editor->saveButton());
        if (c.closes) {
            ASSERT_TRUE(waitUntil([&] { return stops == QStringList{kEditorId}; }));
        } else {
            // The refusal comes back as a message, not as a stop, so this is the signal that the
            // save has been answered.
            ASSERT_TRUE(waitUntil([&] {
                return errors.size() == 1 &&
                       errors.first().startsWith(u"Someone else changed this record"_qs);
            }));
            EXPECT_TRUE(stops.isEmpty());
        }
        EXPECT_EQ(calls(u"insert"_qs), c.inserts);
        // The refused save counts here too: the update was sent and the server turned it down.
        EXPECT_EQ(calls(u"update"_qs), c.updates);
        EXPECT_TRUE(unlocked().isEmpty()) << "released when the editor goes";
        dispose();
        // Unlocking ends after dispose() returns, so it is waited for where it is expected. The
        // list must equal the expected one, so a second unlock of the same id would fail the
        // check.
        if (!c.unlocked.isEmpty())
            ASSERT_TRUE(waitUntil([&] { return unlocked() == c.unlocked; }));
        EXPECT_EQ(unlocked(), c.unlocked);
    }
}

// From the press until the save settled a second press sends nothing; Cancel closes at once
// and the lock goes back only after the held save, once.
TEST_F(ImportDefinitionSlideoutsTest, ASecondPressIsIgnoredAndCancelWaitsForTheHeldSave)
{
    auto *editor = openEditor(json(kFilialenImport));
    ASSERT_NE(editor, nullptr);
    // The last argument is the id of the record whose lock is watched.
    expectHeldSaveTakesNoSecondPressAndCancelWaits(editor, kEditorId, kPersister, kFilialenImport);
}

// Duplicate puts a copy with a new uuid before its field, remove takes fields away; the rows of
// the fields that stay are kept; removing every field stores "[]". Unticking "Active" dims the
// list at once.
TEST_F(ImportDefinitionSlideoutsTest, FieldEditsKeepTheRowsOfTheFieldsThatStay)
{
    auto *editor = openEditor(newJson());
    ASSERT_NE(editor, nullptr);
    // A new definition opens with three fields, the second of them named "active".
    ASSERT_EQ(editor->fieldList().size(), 3);
    // The row objects themselves are kept for comparison, since a row rebuilt with the same
    // content would be a different pointer.
    const QList<ZTDelayedBuilder *> before = editor->fieldRows()->rows();
    const JsonObjectV2 second = *editor->fieldList().fieldAt(1);
    // Called directly, as a press on the card's duplicate button would end up here. The field
    // passed in tells the editor which one to copy.
    editor->onDuplicate(second);
    ASSERT_EQ(editor->fieldList().size(), 4);
    const QList<ZTDelayedBuilder *> after = editor->fieldRows()->rows();
    ASSERT_EQ(after.size(), 4);
    // With rows r0, r1, r2 before, the list must now read r0, new, r1, r2. Keeping the old rows
    // means that the cards in them are not built again.
    EXPECT_EQ(after[0], before[0]);
    EXPECT_FALSE(before.contains(after[1])) << "the copy's row is new";
    EXPECT_EQ(after[2], before[1]);
    EXPECT_EQ(after[3], before[2]);
    // Index 1 is now the copy; the field it was made from has moved to index 2.
    const JsonObjectV2 copy = *editor->fieldList().fieldAt(1);
    EXPECT_EQ(copy.getString(u"fieldname"_qs), u"active"_qs);
    EXPECT_NE(copy.getString(u"uuid"_qs), second.getString(u"uuid"_qs));
    ASSERT_TRUE(waitUntil([&] { return editor->fieldRows()->isBuilt(); }));

    editor->session()->setValue(u"active"_qs, false);
    // Checked without a wait, as the dimming has to follow the session value in the same call.
    EXPECT_TRUE(editor->fieldRows()->isDimmed());
    editor->session()->setValue(u"active"_qs, true);
    EXPECT_FALSE(editor->fieldRows()->isDimmed());

    // The list moves up after each removal, so index 0 is the next field until none is left.
    while (!editor->fieldList().isEmpty())
        editor->onRemove(*editor->fieldList().fieldAt(0));
    EXPECT_TRUE(editor->fieldRows()->rows().isEmpty());
    press(editor->saveButton());
    ASSERT_TRUE(waitUntil([&] { return stops == QStringList{kEditorId}; }));
    // The id is given by the server and not known here; the record just inserted is the last one
    // of its class.
    const JsonMapPtr inserted =
        stored(m_served->records.recordsOf(kClass).last()->value(u"id").toInt());
    QString fields;
    for (const JsonValue &entry : *inserted->value(u"metadata").toList()) {
        if (entry.toMap()->value(u"key").toString() == u"fields")
            fields = entry.toMap()->value(u"value").toString();
    }
    // An empty list is still stored as a list, wrapped in the object like a full one, so the entry
    // neither goes missing nor turns into empty text.
    EXPECT_EQ(fields, uR"({"value":"[]"})"_qs);
}

// A field card's transform menu offers what the field lacks; the entry picked is in the field
// list the editor saves, and the card's buttons are the editor's duplicate and remove.
TEST_F(ImportDefinitionSlideoutsTest, TheCardsEditTheListTheEditorSaves)
{
    auto *editor = openEditor(json(kFilialenImport));
    ASSERT_NE(editor, nullptr);
    // The four rows match the stored items in order: "filiaalnummer", the text item, "postcode"
    // and "plaats". The text item takes up a row as well, so a row's index is also its index in
    // the field list.
    const QList<ZTDelayedBuilder *> rows = editor->fieldRows()->rows();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(qobject_cast<ZTImportDefinitionField *>(rows[1]->built()), nullptr)
        << "the item that is no field has no card";
    auto *postcode = qobject_cast<ZTImportDefinitionField *>(rows[2]->built());
    ASSERT_NE(postcode, nullptr);
    ASSERT_NE(postcode->transformButton(), nullptr);
    press(postcode->transformButton());
    ASSERT_TRUE(waitUntil([&] { return postcode->transformMenu() != nullptr; }));
    QStringList offered;
    for (QAction *action : postcode->transformMenu()->actions())
        offered << action->text();
    // "postcode" already holds padding, prefix, suffix and replace, four of the eight functions,
    // and the menu offers the other four.
    EXPECT_EQ(offered,
              (QStringList{u"isempty"_qs, u"isnotempty"_qs, u"lowercase"_qs, u"uppercase"_qs}));
    // The last entry is "uppercase". Triggering an action from code does not close the menu as a
    // click would, hence the close() after it.
    postcode->transformMenu()->actions().last()->trigger();
    postcode->transformMenu()->close();
    const JsonObjectV2 field = *editor->fieldList().fieldAt(2);
    // Four stored entries and the new one. They are read from the editor's list and not from the
    // card, which shows that both work on the same field.
    ASSERT_EQ(ZTTransformation::entriesOf(field).size(), 5);
    EXPECT_EQ(ZTTransformation::entriesOf(field).last().getString(u"function"_qs), u"uppercase"_qs);

    // The rows are asked for again, as the list fetched earlier is only a snapshot.
    auto *plaats = qobject_cast<ZTImportDefinitionField *>(editor->fieldRows()->rows()[3]->built());
    ASSERT_NE(plaats, nullptr);
    press(plaats->duplicateButton());
    ASSERT_EQ(editor->fieldList().size(), 5);
    // The copy sits at index 3 and the field it came from at index 4, both with the same name.
    EXPECT_EQ(editor->fieldList().fieldAt(3)->getString(u"fieldname"_qs), u"plaats"_qs);
    // The card still stands for the original, so the field at index 4 has to go and not the copy
    // in front of it. The name cannot tell them apart, which is why the check at the end looks at
    // the uuid.
    press(plaats->removeButton());
    ASSERT_EQ(editor->fieldList().size(), 4);

    press(editor->saveButton());
    ASSERT_TRUE(waitUntil([&] { return stops == QStringList{kEditorId}; }));
    const JsonValue saved = parseJson(QByteArrayView(storedArray(kFilialenImport).toUtf8()));
    // Four items again: one added, one removed, and the text item still among them.
    ASSERT_TRUE(saved.toList() && saved.toList()->size() == 4);
    const JsonMapPtr savedPostcode = (*saved.toList())[2].toMap();
    ASSERT_NE(savedPostcode, nullptr);
    EXPECT_EQ(savedPostcode->value(u"transformations").toList()->size(), 5);
    EXPECT_EQ((*saved.toList())[3].toMap()->value(u"uuid").toString(), u"<new>"_qs)
        << "the copy stays, with its new uuid";
}

// The viewer reads the store's record without writing into it, and a newer version shows with
// its own field list.
TEST_F(ImportDefinitionSlideoutsTest, TheViewerShowsANewerVersionWithItsOwnFields)
{
    // Has to come before the write further down, because the viewer learns of the new version
    // through a push.
    listenToPushes();
    runTask(m_definitions->fetchById(kArtikelen));
    ASSERT_NE(m_definitions->findById(kArtikelen), nullptr);
    // This record needs repairs to its types and values, so if the viewer normalised the store's
    // object and not its own copy, this text would no longer match.
    const QString storedText = m_definitions->findById(kArtikelen)->toString();
    auto *viewer = open<ZTImportDefinitionRecordViewerSlideout>(
        Tags::importDefinitionRecordViewerSlideout, QString::number(kArtikelen));
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(waitUntil(
        [&] { return viewer->fieldRows()->isBuilt() && viewer->fieldList().size() == 4; }));
    EXPECT_EQ(m_definitions->findById(kArtikelen)->toString(), storedText);

    JsonMapPtr newer = stored(kArtikelen);
    CorvaneImportDefinition record = CorvaneImportDefinition::fromJson(JsonValue(newer));
    // The array is JSON text within JSON text, hence the escaped quotes. A single field named "x"
    // cannot be mistaken for the four that were there.
    record.setField(u"fields"_qs,
                    JsonBlob::fromString(uR"({"value":"[{\"fieldname\":\"x\"}]"})"_qs),
                    u"JsonBlob"_qs);
    // Written straight to the server's records, as a save by someone else would be, without an
    // editor in this test.
    m_served->records.write(kClass, record.toMap());
    ASSERT_TRUE(waitUntil([&] { return viewer->fieldList().size() == 1; }));
    // The rows are built after the list has changed, so they get a wait of their own.
    EXPECT_TRUE(waitUntil(
        [&] { return viewer->fieldRows()->rows().size() == 1 && viewer->fieldRows()->isBuilt(); }));
}

} // namespace test_import_definition_slideouts
} // namespace zt
