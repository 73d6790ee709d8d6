/*
 * Drives the storage indicators against the demo server: the customer-wide bar with its label, and
 * the file count and byte size of one folder. A test builds an indicator from the fixture's
 * context, waits until the asynchronous answer shows, then checks texts, bar and the requests the
 * server recorded. m_served changes the data behind the answers, m_server scripts failures and
 * keeps the request record, and m_bus carries pushes. A call count taken after clearRequests()
 * covers just what happened since, which is how the tests prove that a repaint asks nothing.
 */
#include "../signed_in_widget_test.h"

#include "pkg_widgets/common/zt_linear_progress_indicator.h"
#include "protocol/messages/push_messages.h"
#include "test_server/answer_sequence.h"
#include "widgets/l10n/widgets_text.h"
#include "widgets/scaffold/zt_scaffold_model.h"
#include "widgets/storage/zt_storage_indicators.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>

namespace zt {
namespace {

constexpr qint64 kVoorjaarFolder = 402; // 63 files
constexpr qint64 kLogos = 405;          // two files
constexpr qint64 kCampagnes = 401;      // folders only

// The scaffold model beside the signed-in scope.
class StorageIndicatorsTest : public SignedInWidgetTest
{
protected:
    void SetUp() override
    {
        // The base creates m_scope, which is null until then, so it has to run before the model is
        // provided.
        SignedInWidgetTest::SetUp();
        m_scope->provideExternal<ZTScaffoldModel>(&m_scaffold);
    }

    // Handed to the scope by address. TearDown deletes the host and its scope before the fixture's
    // members go, so the model outlives its users.
    ZTScaffoldModel m_scaffold;
};

TEST_F(StorageIndicatorsTest, TheCustomerBarShowsAtLeastOnePercentAndRefreshes)
{
    m_served->uploads.extraBytesUsed.insert(kPorvelt, 400'000'000);
    auto *indicator = new ZTCustomerStorageUsedIndicator(
        context(),
        {.capacity = 100'000'000'000, .refreshInterval = std::chrono::milliseconds(60'000)},
        m_host.get());
    // -1 means that no answer has come yet; 0 is a real value, which a failed query also gives.
    EXPECT_EQ(indicator->bytesUsed(), -1);
    EXPECT_EQ(indicator->label()->text(), QString());
    EXPECT_EQ(indicator->bar()->backgroundColor(), ZTLinearProgressIndicator::defaultBackground());
    ASSERT_TRUE(waitUntil([&] { return indicator->bytesUsed() == 400'000'000; }));
    // 400 MB of 100 GB is 0.004, so the bar is raised to its minimum of 0.01.
    EXPECT_DOUBLE_EQ(indicator->bar()->fraction(), 0.01);
    EXPECT_EQ(indicator->label()->text(), u"400.0 MB / 100.0 GB"_qs);
    EXPECT_EQ(indicator->bar()->backgroundColor(), QColor::fromRgba(0xFF198754));
    EXPECT_TRUE(indicator->refreshTimer()->isActive());
    EXPECT_EQ(indicator->refreshTimer()->parent(), indicator);

    // The next query starts when the timer fires.
    m_served->uploads.extraBytesUsed.insert(kPorvelt, 5'000'000'000);
    // The configured minute is too long to wait for. Changing the interval of a running QTimer
    // restarts it, so it fires after about 1 ms and the query finds the new 5 GB, a fraction of
    // 0.05.
    indicator->refreshTimer()->setInterval(1);
    ASSERT_TRUE(waitUntil([&] { return indicator->bytesUsed() == 5'000'000'000; }));
    EXPECT_DOUBLE_EQ(indicator->bar()->fraction(), 0.05);

    // Icons only: the used amount alone, smaller.
    m_scaffold.setFixedDrawer(true);
    m_scaffold.setFixedDrawerOnlyIcons(true);
    ASSERT_TRUE(waitUntil([&] { return indicator->label()->text() == u"5.0 GB"_qs; }));
    EXPECT_EQ(indicator->label()->font().pixelSize(), 8);

    // A repaint asks nothing.
    m_server.clearRequests();
    indicator->repaint();
    indicator->bar()->repaint();
    // Gives a request that painting might have started the time to reach the server before the
    // calls are counted.
    runEventsFor(50);
    EXPECT_EQ(calls("corvaneStorage", "getStorageUsed"), 0);
}

TEST_F(StorageIndicatorsTest, AFailedCustomerQueryShowsNothingUsedAndRearms)
{
    m_server.setAnswerSequence(u"corvaneStorage"_qs, u"getStorageUsed"_qs, {answers::status(500)});
    // With empty settings the 100.0 GB in the label comes from the default capacity.
    auto *indicator = new ZTCustomerStorageUsedIndicator(context(), {}, m_host.get());
    ASSERT_TRUE(waitUntil([&] { return indicator->bytesUsed() == 0; }));
    EXPECT_EQ(indicator->label()->text(), u"0 B / 100.0 GB"_qs);
    EXPECT_DOUBLE_EQ(indicator->bar()->fraction(), 0.01);
    EXPECT_TRUE(indicator->refreshTimer()->isActive());
    const QList<RecordedRequest> asked = m_server.calls(u"corvaneStorage"_qs, u"getStorageUsed"_qs);
    // One request: the failure is not retried at once but left to the timer.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().argument(u"folderId").isNull());
}

TEST_F(StorageIndicatorsTest, FolderIndicatorsCountAndMeasureTheirFolder)
{
    // 1500 bytes show as 1.5 KB, as the units are decimal. The other two folders hold no stored
    // bytes and show 0 B.
    m_served->uploads.setObject(u"2/Huisstijl/Logo's/logo-porvelt.png"_qs, QByteArray(1500, 'x'));
    struct Case
    {
        qint64 folderId;
        QString files;
        QString bytes;
    };
    for (const Case &c :
         {Case{kVoorjaarFolder, u"63 files"_qs, u"0 B"_qs},
          Case{kCampagnes, u"1 file"_qs, u"0 B"_qs}, Case{kLogos, u"2 files"_qs, u"1.5 KB"_qs}}) {
        SCOPED_TRACE(c.folderId);
        auto *count = new ZTFolderFileCountIndicator(context(), c.folderId, m_host.get());
        auto *bytes = new ZTFolderStorageUsedIndicator(context(), c.folderId, m_host.get());
        EXPECT_EQ(count->text(), u"--"_qs);
        // EXPECT instead of ASSERT, so that after a timeout the deletes below and the remaining
        // folders still run.
        EXPECT_TRUE(waitUntil([&] { return count->text() == c.files; }))
            << count->text().toStdString();
        EXPECT_TRUE(waitUntil([&] { return bytes->text() == c.bytes; }))
            << bytes->text().toStdString();
        delete count;
        delete bytes;
    }
    const QList<RecordedRequest> counted =
        m_server.calls(u"corvaneFolderPersister"_qs, u"getFileCount"_qs);
    ASSERT_FALSE(counted.isEmpty());
    EXPECT_EQ(counted.first().argument(u"userId").toInt(), m_model->userId().value_or(-1));

    // One file: singular; a push about a file of the folder asks again, a repaint never.
    auto *count = new ZTFolderFileCountIndicator(context(), kLogos, m_host.get());
    ASSERT_TRUE(waitUntil([&] { return count->text() == u"2 files"_qs; }));
    // The record goes before the push is fired, so the query that the push sets off already finds
    // one file instead of two.
    m_served->records.remove(u"CorvaneFile"_qs, 508);
    m_server.clearRequests();
    count->repaint();
    runEventsFor(30);
    EXPECT_EQ(calls("corvaneFolderPersister", "getFileCount"), 0);
    CorvaneEntityDeleted deleted;
    deleted.id = 508;
    deleted.customerId = kPorvelt;
    deleted.parentId = kLogos;
    deleted.className = u"CorvaneFile"_qs;
    m_bus.fire(deleted);
    ASSERT_TRUE(waitUntil([&] { return count->text() == u"1 file"_qs; }));
    EXPECT_EQ(calls("corvaneFolderPersister", "getFileCount"), 1);
    // Dutch follows a language change without asking again.
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    QEvent change(QEvent::LanguageChange);
    // sendEvent delivers synchronously, so the text can be checked on the next line without
    // waiting. The count of 1 is already known and just its wording changes.
    QCoreApplication::sendEvent(count, &change);
    EXPECT_EQ(count->text(), u"1 bestand"_qs);
    // English again, as the checks below expect "1 file".
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(calls("corvaneFolderPersister", "getFileCount"), 1);

    // A failure shows "??"; a new folder id asks again.
    m_server.setAnswerSequence(u"corvaneFolderPersister"_qs, u"getFileCount"_qs,
                               {answers::status(500)});
    count->setFolderId(kVoorjaarFolder);
    ASSERT_TRUE(waitUntil([&] { return count->text() == u"??"_qs; }));
    // The sequence held a single 500, which the previous folder used up, so this query is answered
    // from the served data again.
    count->setFolderId(kCampagnes); // its one file: the joker "*"
    ASSERT_TRUE(waitUntil([&] { return count->text() == u"1 file"_qs; }));
}

} // namespace
} // namespace zt
