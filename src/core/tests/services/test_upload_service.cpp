/*
 * Sends single files through the upload service to the demo server and checks the response, the
 * stored objects, the records and the calls the server received. An upload asks for a description,
 * transfers the bytes, has them verified and only then writes its record. The second fixture adds
 * filing: a PDF uploaded to a folder is moved into a subfolder named after its trim size. Server
 * state and recorded requests last for a whole test, so counts are taken from the last time the
 * requests were cleared.
 */
#include "../../../../tests/server/tests/demo_client_fixture.h"

#include "core/configuration/zt_customer_callback_providers.h"
#include "core/services/upload_service.h"
#include "l10n/corvane_text.h"
#include "protocol/client/server_client_exception.h"
#include "protocol/records/entity_records.h"
#include "test_server/answer_sequence.h"

namespace zt {
namespace {

// The demo customer Porvelt (2): folder 402 "Voorjaar 2027" under 401 "Campagnes" holds
// folder-voorjaar.pdf (501), poster-a2.pdf (502), hero-tulpen.jpg (503) and the lists' files
// (600-656).
constexpr qint64 kPorvelt = 2;
constexpr qint64 kVoorjaar = 402;
// The customer's id followed by the folder names. It has no slash at the end, so a file's path is
// built by adding "/name".
const QString kVoorjaarPath = QStringLiteral("2/Campagnes/Voorjaar 2027");
const QString kUploadFileClass = QStringLiteral("CorvaneFile");
const QString kUploadFolderClass = QStringLiteral("CorvaneFolder");
// The box is in points of 1/72 inch: 595.276 x 25.4 / 72 is 210 mm and 841.89 x 25.4 / 72 is 297
// mm. That gives the folder name "210x297" used below.
const QByteArray kA4 = QByteArrayLiteral("%PDF-1.4\n/TrimBox [0 0 595.276 841.89]\n%%EOF\n");

class UploadServiceTest : public DemoClientTest
{
protected:
    void SetUp() override
    {
        DemoClientTest::SetUp();
        ASSERT_TRUE(signIn(demo_accounts::kAnna));
        // Drops the requests of the sign-in, so that a test counts only its own.
        m_server.clearRequests();
        // Says yes for Voorjaar 2027 and whatever lies below it, and no for other folders.
        m_providers.categorizeUploadByTrimbox = [](const QString &path) {
            return path.startsWith(kVoorjaarPath);
        };
    }

    // Arguments that succeed as they stand: a folder of the signed-in user's customer and a limit
    // of 1000 bytes. Tests change single fields to provoke a case. fileSize is taken from the
    // bytes, so the two agree.
    UploadArguments arguments(const QString &name, const QByteArray &bytes)
    {
        UploadArguments args;
        args.bytes = bytes;
        args.fileSize = bytes.size();
        args.customerId = kPorvelt;
        args.maxFileSize = 1000;
        args.name = name;
        args.parentId = kVoorjaar;
        args.timeouts = UploadTimeouts{std::chrono::seconds(5), std::chrono::seconds(5),
                                       std::chrono::seconds(5)};
        return args;
    }

    UploadResponse upload(UploadArguments args)
    {
        // The temporary service lives until the end of this statement, thus until the task is
        // done. An error of the task is thrown from here, which the tests for failures rely on.
        return runTask(UploadService(*m_client).doUpload(std::move(args)));
    }

    qsizetype callCount(const QString &endpoint, const QString &method) const
    {
        return m_server.calls(endpoint, method).size();
    }

    // The files of one folder by name.
    QStringList namesIn(const QString &className, qint64 parentId) const
    {
        // Also lists subfolders when given the folder class. Duplicate names are kept, so a test
        // can count them.
        QStringList names;
        for (const qint64 id : m_served->records.idsOf(className, kPorvelt, parentId))
            names.append(m_served->records.record(className, id)->value(u"name").toString());
        return names;
    }

    // Gives 0 when nothing has that name. A failed upload has the id 0 as well, so comparing the
    // two proves nothing unless the id is also checked to be above 0.
    qint64 idOf(const QString &className, qint64 parentId, const QString &name) const
    {
        for (const qint64 id : m_served->records.idsOf(className, kPorvelt, parentId)) {
            if (m_served->records.record(className, id)->value(u"name").toString() == name)
                return id;
        }
        return 0;
    }

    ZTCustomerCallbackProviders m_providers;
};

// The limit itself is allowed: 999 bytes pass a limit of 999, and 1000 bytes raise an error whose
// text is in the chosen language.
TEST_F(UploadServiceTest, AFileAtTheLimitIsUploadedAndOneByteMoreIsRefusedBeforeAnyCall)
{
    const QByteArray atLimit(999, 'x');
    UploadArguments limit = arguments(u"limit.txt"_qs, atLimit);
    limit.maxFileSize = 999;
    const UploadResponse sent = upload(std::move(limit));
    EXPECT_TRUE(sent.success);
    ASSERT_TRUE(sent.description.has_value());
    EXPECT_EQ(m_served->uploads.object(kVoorjaarPath + u"/limit.txt"_qs), atLimit);
    EXPECT_EQ(sent.fileId, idOf(kUploadFileClass, kVoorjaar, u"limit.txt"_qs));
    EXPECT_GT(sent.fileId, 0);

    struct Case
    {
        CorvaneText::Language language;
        QString text;
    };
    for (const Case &c :
         {Case{CorvaneText::Language::en, u"File too large (1.0 KB). Maximum size is 999 B"_qs},
          Case{CorvaneText::Language::nl,
               u"Bestand is te groot (1.0 KB). Maximale grootte is 999 B"_qs}}) {
        // Drops the requests of the successful upload and of the previous language, so that the
        // check below sees only this refusal.
        m_server.clearRequests();
        UploadArguments over = arguments(u"over.txt"_qs, QByteArray(1000, 'x'));
        over.maxFileSize = 999;
        over.texts = &CorvaneText::of(c.language);
        try {
            upload(std::move(over));
            // Reached only when nothing was thrown; without it a missing error would go unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const UploadError &error) {
            EXPECT_EQ(error.message(), c.text);
        }
        EXPECT_TRUE(m_server.requests().isEmpty());
    }
}

// The name belongs to record 502 already. The response is a success with that record's id, and the
// missing description shows that nothing was sent.
TEST_F(UploadServiceTest, SkipsAnExistingNameWithItsRecordAndSendsNothing)
{
    UploadArguments args = arguments(u"poster-a2.pdf"_qs, QByteArrayLiteral("new"));
    args.skipExisting = true;
    const UploadResponse skipped = upload(std::move(args));
    EXPECT_TRUE(skipped.success);
    EXPECT_EQ(skipped.fileId, 502);
    // The size of the three bytes offered, not of the file already there.
    EXPECT_EQ(skipped.fileSize, 3);
    EXPECT_FALSE(skipped.description.has_value());
    EXPECT_EQ(callCount(u"corvaneStorage"_qs, u"getUploadDescription"_qs), 0);
    EXPECT_TRUE(m_served->uploads.paths().isEmpty());
    const QList<RecordedRequest> asked =
        m_server.calls(u"corvaneFilePersister"_qs, u"existsByName"_qs);
    ASSERT_EQ(asked.size(), 1);
    // The question covers the stored file as well as the record.
    EXPECT_TRUE(asked.first().argument(u"withPhysicalFile").toBool());
}

// The folder already has hero-tulpen.jpg, so the server picks "hero-tulpen (1).jpg". The response
// keeps the name asked for, while the description, the object and the record carry the server's
// name.
TEST_F(UploadServiceTest, ANameTheServerChangedGetsItsRecordUnderTheServersName)
{
    m_served->uploads.renameTaken = true;
    const UploadResponse sent = upload(arguments(u"hero-tulpen.jpg"_qs, QByteArrayLiteral("jpg")));
    EXPECT_TRUE(sent.success);
    EXPECT_EQ(sent.name, u"hero-tulpen.jpg"_qs);
    ASSERT_TRUE(sent.description.has_value());
    EXPECT_EQ(sent.description->name, u"hero-tulpen (1).jpg"_qs);
    // The id is the new record's, not the older namesake's (503).
    EXPECT_EQ(sent.fileId, idOf(kUploadFileClass, kVoorjaar, u"hero-tulpen (1).jpg"_qs));
    EXPECT_NE(sent.fileId, 503);
    EXPECT_GT(sent.fileId, 0);
    EXPECT_EQ(m_served->uploads.object(kVoorjaarPath + u"/hero-tulpen (1).jpg"_qs),
              QByteArrayLiteral("jpg"));
}

// A step that answers "no" gives a failed response with its description, whereas a call that fails
// with a server error throws.
TEST_F(UploadServiceTest, AFalseTransferVerificationInsertOrUpdateIsAFailedResponse)
{
    struct Case
    {
        const char *name;
        std::function<void()> arrange;
        bool verified; // the bytes were verified before the failing step
    };
    // Returns a function instead of setting the answer at once, so each fault is set up just
    // before its own upload and not while the table is built.
    const auto answerOnce = [this](const char *endpoint, const char *method, QByteArray answer) {
        return [this, endpoint, method, answer] {
            m_server.setAnswerSequence(QString::fromLatin1(endpoint), QString::fromLatin1(method),
                                       {HttpReply{200, answer}});
        };
    };
    const Case cases[] = {
        {"transfer.txt", [this] { m_served->uploads.uploadReply.status = 500; }, false},
        {"verification.txt", answerOnce("corvaneStorage", "verifyUpload", "false"), false},
        {"insert.txt", answerOnce("corvaneFilePersister", "insert", "0"), true},
        {"update.txt", answerOnce("corvaneFilePersister", "update", "false"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The reply set by the first case would stay and make the later ones fail at the transfer
        // instead of at their own step.
        m_served->uploads.uploadReply = HttpReply{200, {}, {}};
        c.arrange();
        m_server.clearRequests();
        const QString name = QString::fromLatin1(c.name);
        const UploadResponse failed = upload(arguments(name, QByteArrayLiteral("bytes")));
        EXPECT_FALSE(failed.success);
        // Holds for update.txt too: its insert was not made to fail, yet the response gives no id.
        EXPECT_EQ(failed.fileId, 0);
        EXPECT_TRUE(failed.description.has_value());
        if (!c.verified) {
            // Nothing is written before a true verification.
            EXPECT_EQ(callCount(u"corvaneFilePersister"_qs, u"insert"_qs), 0);
            EXPECT_EQ(idOf(kUploadFileClass, kVoorjaar, name), 0);
        }
    }
    // A failed call ends the upload with its error.
    m_served->uploads.uploadReply = HttpReply{200, {}, {}};
    // Same call as in the verification case, but with status 500 instead of the answer false.
    m_server.setAnswerSequence(u"corvaneStorage"_qs, u"verifyUpload"_qs, {answers::status(500)});
    EXPECT_THROW(upload(arguments(u"error.txt"_qs, QByteArrayLiteral("x"))),
                 ServerClientInternalServerError);
}

// A folder that does not exist ends in a failed response without a description. A folder asked for
// under another customer's id is an error from the server.
TEST_F(UploadServiceTest, AnUnknownFolderIsRejectedAndAnotherCustomersRefused)
{
    UploadArguments unknown = arguments(u"a.txt"_qs, QByteArrayLiteral("a"));
    unknown.parentId = 999;
    const UploadResponse rejected = upload(std::move(unknown));
    EXPECT_FALSE(rejected.success);
    EXPECT_FALSE(rejected.description.has_value());
    // Without a description there was nothing to transfer, so nothing is verified either.
    EXPECT_EQ(callCount(u"corvaneStorage"_qs, u"verifyUpload"_qs), 0);

    UploadArguments other = arguments(u"a.txt"_qs, QByteArrayLiteral("a"));
    // The folder stays 402, which is Porvelt's; only the customer changes.
    other.customerId = 3; // Wendrik
    EXPECT_THROW(upload(std::move(other)), ServerClientForbidden);
    EXPECT_TRUE(m_served->uploads.paths().isEmpty());
}

// For each PDF the server is asked once for template definitions. A PDF without any gets no
// update, a template gets one update that stores them, and another kind of file gets one update
// without being asked about.
TEST_F(UploadServiceTest, OnlyAPdfTemplateIsSavedWithItsDefinitions)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool imposition;
    };
    // An empty definition, {}, counts as no template. The name in capitals shows that the PDF
    // extension is matched in any case.
    const Case cases[] = {
        {"plain.pdf", QByteArrayLiteral("%PDF-1.4\n%%EOF\n"), false},
        {"empty-template.pdf", QByteArrayLiteral("%PDF-1.4\n%ZT-Template {}\n"), false},
        {"TEMPLATE.PDF",
         QByteArrayLiteral("%PDF-1.4\n%ZT-Template {\"sheets\":2}\n%ZT-Composer {\"parts\":[1]}\n"),
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_server.clearRequests();
        const UploadResponse sent = upload(arguments(QString::fromLatin1(c.name), c.bytes));
        ASSERT_TRUE(sent.success);
        EXPECT_EQ(callCount(u"corvaneImpositionGenerator"_qs, u"extractTemplateDefinition"_qs), 1);
        EXPECT_EQ(callCount(u"corvaneFilePersister"_qs, u"update"_qs), c.imposition ? 1 : 0);
        const JsonMapPtr stored = m_served->records.record(kUploadFileClass, sent.fileId);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->value(u"fileType").toString() == u"imposition", c.imposition);
        const QByteArray text = writeJson(JsonValue(stored));
        // The definitions are stored as text inside the record, so in the written JSON their
        // quotes are escaped: {\"sheets\":2}.
        EXPECT_EQ(text.contains("{\\\"sheets\\\":2}"), c.imposition) << text.constData();
        EXPECT_EQ(text.contains("{\\\"parts\\\":[1]}"), c.imposition);
    }
    // Any other file is saved once as it is.
    m_server.clearRequests();
    ASSERT_TRUE(upload(arguments(u"notes.txt"_qs, QByteArrayLiteral("n"))).success);
    EXPECT_EQ(callCount(u"corvaneFilePersister"_qs, u"update"_qs), 1);
    EXPECT_EQ(callCount(u"corvaneImpositionGenerator"_qs, u"extractTemplateDefinition"_qs), 0);
}

// Volatile storage keeps the bytes but makes no file record, so success comes with the id 0 and
// the persister is not called.
TEST_F(UploadServiceTest, AVolatileUploadAsksForNoRecordAndIsNotFiled)
{
    UploadArguments args = arguments(u"import.xlsx"_qs, QByteArrayLiteral("sheet"));
    args.storageId = CorvaneFileStorageEnum::volatile_;
    args.parentId = 102; // the user's own record id
    const UploadResponse sent = upload(std::move(args));
    EXPECT_TRUE(sent.success);
    EXPECT_EQ(sent.fileId, 0);
    ASSERT_TRUE(sent.description.has_value());
    // The object is looked up by the path in the description, because that path is the server's
    // choice.
    EXPECT_EQ(m_served->uploads.object(sent.description->pathFragment), QByteArrayLiteral("sheet"));
    for (const char *method : {"findByName", "insert", "update"})
        EXPECT_EQ(callCount(u"corvaneFilePersister"_qs, QString::fromLatin1(method)), 0) << method;
    // The hook would say yes to this folder. The storage alone decides here, before the folder's
    // path is even asked for.
    EXPECT_FALSE(runTask(UploadService(*m_client).shouldCategorizeByTrimbox(
        m_providers, kPorvelt, CorvaneFileStorageEnum::volatile_, kVoorjaar)));
    EXPECT_EQ(callCount(u"corvaneFolderPersister"_qs, u"getPathFragment"_qs), 0);
}

// Adds the steps around an upload that files it by trim size, and a folder that already holds a
// file of the same name.
class TrimboxFilingTest : public UploadServiceTest
{
protected:
    // Uploads into Voorjaar 2027 and files the upload as the upload screens do.
    qint64 uploadAndFile(const QString &name, const QByteArray &bytes)
    {
        // The question comes before the upload because its answer decides how the upload is sent.
        const bool filed = runTask(UploadService(*m_client).shouldCategorizeByTrimbox(
            m_providers, kPorvelt, CorvaneFileStorageEnum::persistent, kVoorjaar));
        EXPECT_TRUE(filed);
        UploadArguments args = arguments(name, bytes);
        // Previews are left out when the file will be filed afterwards; saving the filed record
        // asks for them instead.
        args.withThumbnailsAndPreviews = !filed;
        const UploadResponse sent = upload(std::move(args));
        EXPECT_TRUE(sent.success);
        runTask(UploadService(*m_client).doCategorizeByTrimbox(m_providers, kPorvelt, sent.fileId,
                                                               CorvaneFileStorageEnum::persistent));
        // The id the upload got. Filing may have removed that record by now, which is what the
        // tests look up.
        return sent.fileId;
    }

    // A folder 210x297 in Voorjaar 2027 holding a4.pdf with stored bytes "old".
    qint64 existingA4()
    {
        // The folder needs exactly the name that filing derives from kA4, otherwise a second
        // folder would be made beside it.
        const JsonMapPtr folder =
            JsonMap::create({{u"customerId"_qs, kPorvelt},
                             {u"name"_qs, u"210x297"_qs},
                             {u"parentId"_qs, kVoorjaar},
                             {u"active"_qs, true},
                             {u"createdAt"_qs, u"2026-01-02T03:04:05.000Z"_qs}});
        const qint64 folderId = m_served->records.write(kUploadFolderClass, folder);
        const JsonMapPtr file =
            JsonMap::create({{u"customerId"_qs, kPorvelt},
                             {u"name"_qs, u"a4.pdf"_qs},
                             {u"parentId"_qs, folderId},
                             {u"active"_qs, true},
                             {u"createdAt"_qs, u"2026-01-02T03:04:05.000Z"_qs}});
        const qint64 fileId = m_served->records.write(kUploadFileClass, file);
        // Records and stored bytes are kept apart, so the object is set separately, under the path
        // the two records spell out.
        m_served->uploads.setObject(kVoorjaarPath + u"/210x297/a4.pdf"_qs, "old");
        return fileId;
    }

    // While a file is being replaced, the original waits under a path with ".replaced-" in it. One
    // that is left over means the replacement was neither completed nor undone.
    bool nothingAside() const
    {
        for (const QString &path : m_served->uploads.paths()) {
            if (path.contains(u".replaced-"))
                return false;
        }
        return true;
    }
};

// Folder 403 lies outside the path the hook accepts, so the answer is no, after a single request
// for that folder's path.
TEST_F(TrimboxFilingTest, AsksTheHookWithTheFoldersPath)
{
    EXPECT_FALSE(runTask(UploadService(*m_client).shouldCategorizeByTrimbox(
        m_providers, kPorvelt, CorvaneFileStorageEnum::persistent, 403)));
    const QList<RecordedRequest> asked =
        m_server.calls(u"corvaneFolderPersister"_qs, u"getPathFragment"_qs);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first().argument(u"folderId").toInt(), 403);
}

// Filing moves the bytes, so nothing stays at the old path. The record in the new folder is a
// different one: the record the upload made is gone.
TEST_F(TrimboxFilingTest, FilesIntoANewFolderNamedAfterTheTrimbox)
{
    const qint64 uploadedId = uploadAndFile(u"a4.pdf"_qs, kA4);
    const qint64 folderId = idOf(kUploadFolderClass, kVoorjaar, u"210x297"_qs);
    ASSERT_GT(folderId, 0);
    EXPECT_EQ(namesIn(kUploadFileClass, folderId), QStringList{u"a4.pdf"_qs});
    EXPECT_FALSE(m_served->records.record(kUploadFileClass, uploadedId));
    EXPECT_EQ(m_served->uploads.object(kVoorjaarPath + u"/210x297/a4.pdf"_qs), kA4);
    EXPECT_FALSE(m_served->uploads.object(kVoorjaarPath + u"/a4.pdf"_qs));
    EXPECT_TRUE(nothingAside());
}

// The existing record keeps its id and gets the new bytes, while the record of the upload is
// removed. Whatever refers to the old id therefore sees the new content.
TEST_F(TrimboxFilingTest, ReplacesTheContentOfASameNamedFileInAnExistingFolder)
{
    const qint64 existingId = existingA4();
    const qint64 folderId = idOf(kUploadFolderClass, kVoorjaar, u"210x297"_qs);
    const qint64 uploadedId = uploadAndFile(u"a4.pdf"_qs, kA4);
    // The folder is reused, not created a second time.
    EXPECT_EQ(namesIn(kUploadFolderClass, kVoorjaar).count(u"210x297"_qs), 1);
    EXPECT_EQ(namesIn(kUploadFileClass, folderId), QStringList{u"a4.pdf"_qs});
    EXPECT_TRUE(m_served->records.record(kUploadFileClass, existingId));
    EXPECT_FALSE(m_served->records.record(kUploadFileClass, uploadedId));
    EXPECT_EQ(m_served->uploads.object(kVoorjaarPath + u"/210x297/a4.pdf"_qs), kA4);
    EXPECT_FALSE(m_served->uploads.object(kVoorjaarPath + u"/a4.pdf"_qs));
    EXPECT_TRUE(nothingAside());
    // The existing record was saved for its new content.
    const QList<RecordedRequest> saves = m_server.calls(u"corvaneFilePersister"_qs, u"update"_qs);
    ASSERT_FALSE(saves.isEmpty());
    // The upload itself saves no update for a PDF without a template, so this one comes from the
    // filing.
    EXPECT_TRUE(saves.last().argument(u"withThumbnailsAndPreviews").toBool());
}

// Whichever step fails, both files must be back at their paths with their own bytes and both
// records must still exist.
TEST_F(TrimboxFilingTest, AFailedRenameOrVerificationPutsTheOriginalBack)
{
    const qint64 existingId = existingA4();
    UploadArguments args = arguments(u"a4.pdf"_qs, kA4);
    // Uploaded once and without filing, so that filing can be tried repeatedly on the same record.
    // It also comes before the faults are set, which would otherwise hit the upload's own
    // verification.
    const UploadResponse sent = upload(std::move(args));
    ASSERT_TRUE(sent.success);
    const auto file = [&] {
        runTask(UploadService(*m_client).doCategorizeByTrimbox(m_providers, kPorvelt, sent.fileId,
                                                               CorvaneFileStorageEnum::persistent));
    };
    const std::function<void()> failures[] = {
        // The original moves aside, then the upload's rename fails.
        [this] { m_served->uploads.failRenameAfter = 1; },
        // The upload is renamed onto the target, then its verification fails.
        [this] {
            m_server.setAnswerSequence(u"corvaneStorage"_qs, u"verifyUpload"_qs,
                                       {HttpReply{200, "false"}});
        },
    };
    // The second round starts from what the first left behind, so it also shows that filing can be
    // tried again after a failure.
    for (const auto &fail : failures) {
        fail();
        // Filing throws on a false verification, unlike an upload, which returns a failed response
        // for it.
        EXPECT_THROW(file(), UploadError);
        EXPECT_EQ(m_served->uploads.object(kVoorjaarPath + u"/210x297/a4.pdf"_qs),
                  QByteArrayLiteral("old"));
        EXPECT_EQ(m_served->uploads.object(kVoorjaarPath + u"/a4.pdf"_qs), kA4);
        EXPECT_TRUE(m_served->records.record(kUploadFileClass, existingId));
        EXPECT_TRUE(m_served->records.record(kUploadFileClass, sent.fileId));
        EXPECT_TRUE(nothingAside());
    }
}

// The hook agrees to filing, but this PDF has no trim box. It stays where it was uploaded, and no
// folder named after a zero size appears.
TEST_F(TrimboxFilingTest, ATrimboxWithoutSizeFilesNothing)
{
    const qint64 uploadedId = uploadAndFile(u"nobox.pdf"_qs, QByteArrayLiteral("%PDF-1.4\n"));
    EXPECT_EQ(idOf(kUploadFolderClass, kVoorjaar, u"0x0"_qs), 0);
    EXPECT_TRUE(m_served->records.record(kUploadFileClass, uploadedId));
    EXPECT_EQ(callCount(u"corvaneStorage"_qs, u"rename"_qs), 0);
}

} // namespace
} // namespace zt
