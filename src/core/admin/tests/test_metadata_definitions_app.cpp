/*
 * Runs the list app's drawer, item info, add, connector and export flows for metadata definitions
 * on the RootListsTest fixture, and checks what comes out of them. A test opens a state or flows
 * with a selection, runs one action to its end, then reads the launched children in m_port, the
 * files in m_fileIo, the reported errors, and the locks and requests on the server side.
 * Definitions live twice, as served records and in the client's store, so a test that edits a
 * served record has to refetch the store and open the flows over that new store.
 */
#include "root_lists_world.h"

#include "l10n/corvane_text.h"
#include "protocol/exceptions/corvane_exception.h"
#include "test_server/answer_sequence.h"

namespace zt::list_app_flows_test {

namespace test_metadata_definitions_app {

// Keys the served records and filters the locks; the expected connector payloads spell the same
// text out as "@class".
const QString kDefinition = QStringLiteral("CorvaneMetadataDefinition");
// The connector payloads below contain 1904 and 1910 as literal text, so a change to kLabel or
// kFileLink has to be made there too.
constexpr qint64 kLabel = 1904;
constexpr qint64 kFileLink = 1910;
constexpr qint64 kDnaLink = 1911;
constexpr qint64 kFolderLink = 1912;
constexpr qint64 kInactiveFolderLink = 1913;

// Matches on the "name" key and returns the first hit. Entries that are not maps are skipped; a
// value that is no list, or a name that is not found, gives nullptr, so callers must check before
// dereferencing.
JsonMapPtr exportedById(const JsonValue &exported, const QString &name)
{
    if (const JsonList *list = exported.listIf()) {
        for (const JsonValue &object : *list) {
            if (object.toMap() && object.toMap()->value(u"name").toString() == name)
                return object.toMap();
        }
    }
    return nullptr;
}

JsonValue nested(const JsonMap &object, QStringView map, QStringView key)
{
    const JsonMapPtr inner = object.value(map).toMap();
    return inner ? inner->value(key) : JsonValue(u"<none>"_qs);
}

} // namespace test_metadata_definitions_app

using namespace test_metadata_definitions_app;

// Add always; Edit, Users, User groups and Export for a selection; Duplicate for exactly one;
// no Metadata.
TEST_F(RootListsTest, MetadataDefinitionsDrawer)
{
    struct Case
    {
        QList<qint64> selected;
        // "some" is the shared expectation for the four actions that need at least one selected
        // record; "duplicate" differs from it as soon as two are selected.
        bool some, duplicate;
    };
    for (const Case &c : {Case{{}, false, false}, Case{{kLabel}, true, true},
                          Case{{kLabel, kFileLink}, true, false}}) {
        SCOPED_TRACE(c.selected.size());
        ZTListAppState &state = open(ZTListAppKind::metadataDefinitions);
        state.ON_SelectionChanged(c.selected);
        // Lets work queued by the selection change finish before the flags are read.
        drainMicrotasks();
        EXPECT_TRUE(state.shouldRenderAdd());
        EXPECT_FALSE(state.shouldRenderMetadata());
        EXPECT_EQ(state.shouldRenderDuplicate(), c.duplicate);
        for (const bool shown : {state.shouldRenderEdit(), state.shouldRenderUsers(),
                                 state.shouldRenderUserGroups(), state.shouldRenderExport()})
            EXPECT_EQ(shown, c.some);
    }
}

// The definition named "active" is handed over without the standard "active"; any other lists
// all five; the stored record stays as it was.
TEST_F(RootListsTest, TheTransformLinksTheStandardDefinitionsButActiveOnActive)
{
    const qint64 active = definitionId(u"active"_qs);
    // The order counts: the payload's ids are compared as a list, not as a set.
    const QList<qint64> standard{definitionId(u"name"_qs), active, definitionId(u"inputType"_qs),
                                 definitionId(u"batchEditable"_qs), definitionId(u"sortKey"_qs)};
    // An id of 0 would make the comparisons below meaningless, so the test stops here.
    ASSERT_FALSE(standard.contains(0));
    ZTListAppFlows &flows = openFlows(ZTListAppKind::metadataDefinitions);
    // Text snapshot of the stored record; comparing it again at the end shows a transform that
    // edits the store's record instead of a copy.
    const QByteArray before = m_definitions->findById(active)->toJsonText();
    // The order of these two calls fixes the payload indexes below: 0 is the label definition, 1
    // is "active".
    flows.itemInfo(kLabel);
    flows.itemInfo(active);
    ASSERT_EQ(m_port.launched.size(), 2);
    EXPECT_EQ(idsOf(launchedPayload(0)->value(u"metadataDefinitionIds")), standard);
    QList<qint64> withoutActive = standard;
    withoutActive.removeAll(active);
    EXPECT_EQ(idsOf(launchedPayload(1)->value(u"metadataDefinitionIds")), withoutActive);
    EXPECT_EQ(m_definitions->findById(active)->toJsonText(), before);
}

// With the joker: its input type and label (the fields it links), an empty name, active, its
// groups, and four standard definitions, not "active". Without it: the singular caption in the
// language of the moment. Full width, no lock either way.
TEST_F(RootListsTest, AddTakesTheJokersFieldsOrTheCaption)
{
    runTask(openFlows(ZTListAppKind::metadataDefinitions).add());
    ASSERT_EQ(m_port.launched.size(), 1);
    EXPECT_EQ(m_port.launched[0].componentTag, u"zt-metadata-definition-record-editor-slideout"_qs);
    EXPECT_TRUE(m_port.launched[0].fullWidth);
    const JsonMapPtr joked = launchedPayload(0);
    EXPECT_EQ(joked->value(u"inputType").toString(), u"TextArea"_qs);
    EXPECT_EQ(nested(*joked, u"label", u"en_US").toString(), u"Joker"_qs);
    EXPECT_EQ(joked->value(u"name").toString(), QString());
    EXPECT_TRUE(joked->value(u"active").toBool());
    EXPECT_EQ(joked->value(u"customerId").toInt(), kRoot);
    EXPECT_EQ(idsOf(joked->value(u"userGroupIds")), QList<qint64>{211});
    EXPECT_EQ(joked->value(u"valueType").toString(), QString()) << "not linked by the joker";
    EXPECT_EQ(idsOf(joked->value(u"metadataDefinitionIds")),
              (QList<qint64>{definitionId(u"name"_qs), definitionId(u"inputType"_qs),
                             definitionId(u"batchEditable"_qs), definitionId(u"sortKey"_qs)}));

    // Removing the served record does not by itself change the store already fetched, hence the
    // refetch and the check that "*" is no longer found before the flows are opened again.
    ASSERT_TRUE(m_served->records.remove(kDefinition, kJoker));
    MetadataDefinitionsStore &withoutJoker = refetchedDefinitions();
    ASSERT_FALSE(withoutJoker.findByName(u"*"_qs));
    openDefinitionsOver(withoutJoker);
    // The flows are opened once, before this loop, and only the default locale changes between
    // rounds. A caption fixed at opening time would fail one of the two.
    for (const auto &[locale, caption] :
         {std::pair{QLocale(QLocale::English, QLocale::UnitedStates), u"Metadata-definition"_qs},
          std::pair{QLocale(QLocale::Dutch, QLocale::Netherlands), u"Metadata-definitie"_qs}}) {
        QLocale::setDefault(locale);
        m_port.launched.clear();
        runTask(m_flows->add());
        ASSERT_EQ(m_port.launched.size(), 1);
        const JsonMapPtr plain = launchedPayload(0);
        EXPECT_EQ(plain->value(u"name").toString(), caption);
        EXPECT_EQ(plain->value(u"inputType").toString(), QString());
    }
    EXPECT_EQ(calls("corvaneEntityLocks", "lock") + calls("corvaneEntityLocks", "lockMultiple"), 0);
}

// Users and User groups: one definition, locked, opens its connector with {"@class", "label",
// "@rid"} in that order; two, both locked, the batch connector with {"@class", "ids"}.
TEST_F(RootListsTest, UsersAndUserGroupsOpenTheirConnectors)
{
    struct Case
    {
        QList<qint64> selected;
        bool groups;
        // The payload is compared as text, so key order and spacing are part of the expectation.
        QString tag, payload;
    };
    const Case cases[] = {
        {{kLabel},
         false,
         u"zt-user-connector-slideout"_qs,
         uR"({"@class":"CorvaneMetadataDefinition","label":"label","@rid":1904})"_qs},
        {{kLabel},
         true,
         u"zt-user-group-connector-slideout"_qs,
         uR"({"@class":"CorvaneMetadataDefinition","label":"label","@rid":1904})"_qs},
        {{kLabel, kFileLink},
         false,
         u"zt-batch-user-connector-slideout"_qs,
         uR"({"@class":"CorvaneMetadataDefinition","ids":[1904,1910]})"_qs},
        {{kLabel, kFileLink},
         true,
         u"zt-batch-user-group-connector-slideout"_qs,
         uR"({"@class":"CorvaneMetadataDefinition","ids":[1904,1910]})"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag.toStdString());
        m_port.launched.clear();
        ZTListAppFlows &flows = openFlows(ZTListAppKind::metadataDefinitions, c.selected);
        runTask(c.groups ? flows.userGroups() : flows.users());
        ASSERT_EQ(m_port.launched.size(), 1);
        const ZTApplicationInfo &child = m_port.launched.first();
        EXPECT_EQ(child.componentTag, c.tag);
        EXPECT_EQ(child.payload, c.payload);
        EXPECT_TRUE(child.modal);
        EXPECT_FALSE(child.fullWidth);
        // Counts just the locks of this user on this class, in the order the server lists them,
        // which must equal the order of the selection.
        QList<qint64> held;
        for (const EntityLocks::Lock &lock : m_served->locks.locks()) {
            if (lock.userId == kRootRecord && lock.className == kDefinition)
                held.append(lock.recordId);
        }
        EXPECT_EQ(held, c.selected) << "the connector releases them when it closes";
        // The child is merely recorded here and never closes, so its locks stay. Each case selects
        // kLabel again, and leftovers could be counted in the next one.
        m_served->locks.clear();
    }
}

// The export asks one path per active link definition with a default, one after the other
// (files first), writes the defaults as those paths, null for the inactive definition's, and
// keeps its own keys; over real sockets.
TEST_F(RootListsTest, TheExportWritesLinkDefaultsAsPaths)
{
    runTask(openFlows(ZTListAppKind::metadataDefinitions,
                      {kFileLink, kDnaLink, kFolderLink, kInactiveFolderLink})
                .jsonExport());
    QList<qint64> asked;
    for (const RecordedRequest &r : m_server.requests()) {
        // Folder and file requests carry their id under different argument names, so the endpoint
        // decides which one is read. The ids are collected in order of arrival.
        if (r.method == u"getPathFragment")
            asked.append(
                r.argument(r.endpoint == u"corvaneFolderPersister" ? u"folderId" : u"fileId")
                    .toInt());
    }
    // Four definitions are selected but three ids are asked: the inactive one sends no request.
    EXPECT_EQ(asked, (QList<qint64>{1931, 1932, 1921}));
    ASSERT_EQ(m_fileIo.written.size(), 1);
    EXPECT_TRUE(
        isStampedName(m_fileIo.written.first().first, u"ZelmoTarrowin_metadata_definitions_"_qs));
    const JsonValue exported = writtenJson();
    const JsonMapPtr file = exportedById(exported, u"huisstijlLogo"_qs);
    const JsonMapPtr folder = exportedById(exported, u"huisstijlMap"_qs);
    const JsonMapPtr inactive = exportedById(exported, u"huisstijlMapOud"_qs);
    // exportedById gives nullptr for a definition absent from the export; stopping here protects
    // the dereferences below.
    ASSERT_TRUE(file && folder && inactive);
    const QString logoPath = nested(*file, u"settings", u"defaultValue").toString();
    EXPECT_TRUE(logoPath.endsWith(u"logo.png")) << logoPath.toStdString();
    // The default is stored in two places, "settings.defaultValue" and "inputValidation.default",
    // and the export must write the same path in both.
    EXPECT_EQ(nested(*file, u"inputValidation", u"default").toString(), logoPath);
    const QString folderPath = nested(*folder, u"settings", u"defaultValue").toString();
    EXPECT_TRUE(folderPath.contains(u"Logo's")) << folderPath.toStdString();
    EXPECT_EQ(nested(*folder, u"inputValidation", u"default").toString(), folderPath);
    EXPECT_TRUE(nested(*inactive, u"settings", u"defaultValue").isNull());
    // These keys must be gone from the exported record, while "createdAt" stays although
    // "createdBy" goes.
    for (const char *removed : {"id", "version", "customerId", "createdBy", "copyOfId"})
        EXPECT_FALSE(folder->contains(QString::fromLatin1(removed))) << removed;
    EXPECT_TRUE(folder->contains(u"createdAt"_qs));
}

// A failed path request, or a default that is no record id, stops the export before anything
// is written, and says so.
TEST_F(RootListsTest, TheExportStopsOnAFailedPathOrADefaultThatIsNoId)
{
    m_server.setAnswerSequence(u"corvaneFolderPersister"_qs, u"getPathFragment"_qs,
                               {answers::serverException(CorvaneException(
                                   CorvaneExceptionEnum::unknown, u"no such folder"_qs))});
    runTask(openFlows(ZTListAppKind::metadataDefinitions, {kFolderLink}).jsonExport());
    EXPECT_TRUE(m_fileIo.written.isEmpty());
    EXPECT_EQ(errors().size(), 1);

    const JsonMapPtr odd = m_served->records.record(kDefinition, kDnaLink);
    ASSERT_TRUE(odd);
    // Works on a deep copy, so the served record changes through write() and not behind its back.
    // The set() below replaces the whole "settings" map with one that holds a single key.
    const JsonMapPtr changed = JsonValue(odd).deepCopy().toMap();
    changed->set(QStringLiteral("settings"),
                 JsonValue(JsonMap::create({{QStringLiteral("defaultValue"), u"2 KB"_qs}})));
    m_served->records.write(kDefinition, changed);
    MetadataDefinitionsStore &odder = refetchedDefinitions();
    ASSERT_TRUE(odder.findById(kDnaLink));
    // Makes sure that the odd text survived the trip through the store; otherwise the export would
    // be run on some other default.
    ASSERT_EQ(odder.findById(kDnaLink)->settings.getString(u"defaultValue"), u"2 KB"_qs);
    // The first half left one error behind, and the comparison below expects exactly one.
    m_errors.events.clear();
    // The folder definition is selected, yet the expected error names "huisstijlWinkel": a bad
    // default on a link definition outside the selection stops the export as well.
    runTask(openDefinitionsOver(odder, {kFolderLink}).jsonExport());
    EXPECT_TRUE(m_fileIo.written.isEmpty());
    EXPECT_EQ(errors(),
              QStringList{CorvaneText::current().exportLinkDefaultNotAnId(u"huisstijlWinkel"_qs)});
    EXPECT_TRUE(m_server.calls(u"corvaneFilePersister"_qs, u"getPathFragment"_qs).isEmpty());
}

} // namespace zt::list_app_flows_test
