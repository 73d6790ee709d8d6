/*
 * Runs the spreadsheet preview widget against a scripted demo server, from a file id through a
 * temporary copy and a request for sample rows to the grid, the empty text or the error text. The
 * fixture signs in, fills the file store and offers client, model and store through one scope;
 * place() then builds the widget over that scope in a window of its own. Loading starts by itself,
 * so replies are scripted before place(), and tests wait for the loadFinished signal before
 * looking at the display. Held replies let a test change or delete the widget while a call is
 * still open.
 */
#include "../../../../tests/server/tests/demo_client_fixture.h"
#include "../../../core/tests/models/user_info/user_info_fixture.h"

#include "core/composition/zt_provide_core.h"
#include "core/stores/customers_store.h"
#include "core/stores/files_store.h"
#include "pkg_core/json_value.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/animations/zt_circular_progress_indicator.h"
#include "test_server/answer_sequence.h"
#include "widgets/common/zt_scope_context.h"
#include "widgets/data_grid/zt_spreadsheet_data_grid.h"
#include "zt_scope_window.h"

#include <QLocale>
#include <QSignalSpy>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace zt {
namespace {

using Display = ZTSpreadsheetDataGrid::Display;

// The two calls of one load: the first copies the stored file to a temporary one, the second reads
// rows from it. Tests use these names to script replies and to count requests.
const QString kTempFiles = QStringLiteral("corvaneTempFile");
const QString kCopy = QStringLiteral("createFromFileId");
const QString kProcessor = QStringLiteral("corvaneSpreadsheetProcessor");
const QString kSamples = QStringLiteral("getRowSamples");

// Signed in as Porvelt's anna over the demo tenant, with the user-info model set and the file
// store holding the Najaar 2027 spreadsheets; client, model and store in the root scope.
class SpreadsheetPreviewTest : public DemoClientTest
{
protected:
    static constexpr qint64 kPrices = 505; // prijslijst.xlsx
    static constexpr qint64 kEmpty = 509;  // leeg.csv
    static constexpr qint64 kHeader = 510; // kop.csv

    void SetUp() override
    {
        DemoClientTest::SetUp();
        m_locale = QLocale();
        // The widget's texts follow the default locale, so it is fixed to English here; the old
        // one is saved first and put back in TearDown.
        QLocale::setDefault(QLocale(QLocale::English));
        ASSERT_TRUE(signIn(demo_accounts::kAnna));
        m_session.signedIn = true;
        m_customers = std::make_unique<CustomersStore>(*m_client, m_bus);
        m_model = std::make_unique<ZTUserInfoModel>(*m_client, m_session, m_bus, m_configuration,
                                                    nullptr, *m_customers);
        // Made first, so that it hears the signed-in user's customer.
        m_files = std::make_unique<FilesStore>(*m_client, m_bus, *m_model);
        const std::optional<CorvaneUser> user =
            runTask(m_client->corvaneUserPersister.findByAuthId(102));
        ASSERT_TRUE(user);
        runTask(m_model->set(std::make_shared<const CorvaneUser>(*user)));
        drainMicrotasks();
        // The widget takes its file from the store and does not fetch a missing one, so the
        // records must be there before it is placed.
        for (const qint64 id : {kPrices, kEmpty, kHeader})
            ASSERT_TRUE(runTask(m_files->fetchById(id))) << id;
        // The scope gets plain pointers while the fixture keeps ownership, so these objects must
        // outlive any widget that uses the scope.
        m_scope.provideExternal<Client>(m_client.get());
        provideServices(m_scope, *m_client);
        m_scope.provideExternal<ZTUserInfoModel>(m_model.get());
        m_scope.provideExternal<FilesStore>(m_files.get());
        // Signing in and fetching have made requests of their own. Clearing them lets the tests
        // count the preview's calls from zero.
        m_server.clearRequests();
    }

    void TearDown() override
    {
        // The preview is a child of the window and also held by a unique_ptr, so it goes first; a
        // window destroyed earlier would delete it a second time.
        m_preview.reset();
        m_window.reset();
        drainMicrotasks();
        // Reverse order of construction: the file store refers to the model, and the model to the
        // customers store. The drains around these lines run queued work before and after they are
        // gone.
        m_files.reset();
        m_model.reset();
        m_customers.reset();
        drainMicrotasks();
        QLocale::setDefault(m_locale);
    }

    ZTSpreadsheetDataGrid &place(std::optional<qint64> fileId, qint64 rows = 4096,
                                 std::chrono::milliseconds timeout = 10s)
    {
        // The previous preview goes before its window is replaced, for the same reason as in
        // TearDown. The reference returned by an earlier place() is invalid from here on.
        m_preview.reset();
        m_window = std::make_unique<testing::ScopeWindow>(m_scope);
        // A scroll duration of zero takes animation out of the tests, and the timeout is a
        // parameter so that stalled calls can end quickly.
        m_preview = std::make_unique<ZTSpreadsheetDataGrid>(
            componentContextOf(m_scope), fileId, rows, m_window.get(),
            ZTSpreadsheetDataGrid::Options{.timeout = timeout, .grid = {.scrollDuration = 0ms}});
        m_window->adopt(m_preview.get());
        m_window->resize(640, 400);
        m_window->show();
        return *m_preview;
    }

    // Waits for the preview's next finished load; false when none came.
    static bool loaded(ZTSpreadsheetDataGrid &preview, QSignalSpy &spy, int count = 1)
    {
        // The count is the total since the spy was made, not the number of new signals: a test
        // waiting for a second load with the same spy passes 2.
        return waitUntil([&] { return spy.size() >= count; }) &&
               preview.display() != Display::loading;
    }

    // A reply of these rows that waits until release() sends it.
    HttpReply heldRows(const QList<QStringList> &rows)
    {
        const JsonListPtr list = makeJsonList();
        for (const QStringList &row : rows) {
            const JsonListPtr cells = makeJsonList();
            for (const QString &text : row)
                cells->emplace_back(text);
            list->emplace_back(cells);
        }
        HttpReply reply{200, writeJson(JsonValue(list))};
        // The server hands over its send function when the request arrives, so a filled m_release
        // also tells the test that the call is under way. There is one slot: a second held reply
        // would replace the first.
        reply.hold = [this](std::function<void()> send) { m_release = std::move(send); };
        return reply;
    }

    qsizetype callsOf(const QString &endpoint, const QString &method) const
    {
        return m_server.calls(endpoint, method).size();
    }

    QLocale m_locale;
    ZTEventBus m_bus;
    user_info_test::FakeUserSession m_session;
    user_info_test::FakeConfiguration m_configuration;
    std::unique_ptr<CustomersStore> m_customers;
    std::unique_ptr<ZTUserInfoModel> m_model;
    std::unique_ptr<FilesStore> m_files;
    ZTProvider m_scope;
    std::unique_ptr<testing::ScopeWindow> m_window;
    std::unique_ptr<ZTSpreadsheetDataGrid> m_preview; // inside m_window
    std::function<void()> m_release;
};

TEST_F(SpreadsheetPreviewTest, TenRowsAskedWith4096ShowAsAGridUnderTheirHeader)
{
    // One header and nine data rows. The grid keeps the header as row 0, so its row count is 10
    // and the last price is in row 9.
    QList<QStringList> rows = QList<QStringList>{{u"Artikel"_s, u"Prijs"_s}};
    for (int r = 1; r < 10; ++r)
        rows << QStringList{QStringLiteral("A%1").arg(r), QStringLiteral("%1,00").arg(r)};
    m_served->spreadsheets.setRows(kPrices, rows);
    auto &preview = place(kPrices);
    QSignalSpy finished(&preview, &ZTSpreadsheetDataGrid::loadFinished);
    ASSERT_TRUE(loaded(preview, finished));
    EXPECT_EQ(preview.display(), Display::grid);
    DataGrid *grid = preview.grid();
    ASSERT_TRUE(grid->isVisible());
    EXPECT_EQ(grid->rowCount(), 10);
    EXPECT_EQ(grid->columnCount(), 2);
    EXPECT_EQ(grid->model()->cell(0, 0).text(), u"Artikel") << "row 0 is the header";
    EXPECT_EQ(grid->model()->cell(9, 1).text(), u"9,00");

    const QList<RecordedRequest> copies = m_server.calls(kTempFiles, kCopy);
    const QList<RecordedRequest> samples = m_server.calls(kProcessor, kSamples);
    ASSERT_EQ(copies.size(), 1);
    // One load makes exactly one call of each kind; a repeated load would show up here.
    ASSERT_EQ(samples.size(), 1);
    EXPECT_EQ(copies[0].argument(u"customerId").toInt(), 2);
    EXPECT_EQ(copies[0].argument(u"fileId").toInt(), kPrices);
    // The fallback of -1 makes a model without a user fail the comparison instead of matching by
    // chance.
    EXPECT_EQ(copies[0].argument(u"userId").toInt(), m_model->userId().value_or(-1));
    // The row limit is passed on as given, although this file has far fewer rows.
    EXPECT_EQ(samples[0].argument(u"rows").toInt(), 4096);
}

TEST_F(SpreadsheetPreviewTest, NoCopyNoRowsOrRowsWithoutCellsShowEmptyInEitherLanguage)
{
    struct Case
    {
        const char *what;
        qint64 fileId;
        std::function<void()> script;
    };
    // Three ways to end up with nothing to show: an empty list of rows, a copy call that answers
    // null, and rows that have no cells. None of them counts as a failure.
    const Case cases[] = {
        {"no rows: []", kEmpty, [] {}},
        {"a null copy", kPrices,
         [this] { m_server.setReply(kTempFiles, kCopy, answers::nullResult()); }},
        {"rows without a cell", kPrices,
         [this] {
             m_served->spreadsheets.setRows(kPrices, {{}, {}});
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_server.clearScripts();
        // Each case starts from the demo's normal answers; its own script comes after that and
        // before place(), which starts the load.
        m_served->install();
        c.script();
        auto &preview = place(c.fileId);
        QSignalSpy finished(&preview, &ZTSpreadsheetDataGrid::loadFinished);
        ASSERT_TRUE(loaded(preview, finished));
        EXPECT_EQ(preview.display(), Display::empty);
        EXPECT_EQ(preview.shownText(), u"Empty");
    }
    // The text is worked out when it is asked for, so the widget left over from the last case
    // changes language without loading again.
    QLocale::setDefault(QLocale(QLocale::Dutch));
    EXPECT_EQ(m_preview->shownText(), u"Leeg");
}

TEST_F(SpreadsheetPreviewTest, ARaggedAnswerIsPaddedToItsLongestRowHeaderIncluded)
{
    // The rows have 2, 1, 3 and 0 cells, so the grid becomes 4 by 3. The header gains an empty
    // third cell, and the row without cells becomes a row of empty ones.
    m_served->spreadsheets.setRows(
        kPrices, QList<QStringList>{{u"A"_s, u"B"_s}, {u"1"_s}, {u"1"_s, u"2"_s, u"3"_s}, {}});
    auto &preview = place(kPrices);
    QSignalSpy finished(&preview, &ZTSpreadsheetDataGrid::loadFinished);
    ASSERT_TRUE(loaded(preview, finished));
    ASSERT_EQ(preview.display(), Display::grid);
    const DataGridModel &model = *preview.grid()->model();
    ASSERT_EQ(model.rowCount(), 4);
    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.cell(0, 2).text(), u"");
    EXPECT_EQ(model.cell(2, 2).text(), u"3") << "nothing of a long row is dropped";
    EXPECT_EQ(model.cell(3, 0).text(), u"");

    // The demo's own price list has a short and a long row.
    m_served->install();
    // The preview already shows this file, so another id is set in between to make the second call
    // a change. The load for that other id is overtaken and sends no loadFinished, so the count of
    // 2 belongs to the price list.
    preview.setFileId(kHeader);
    preview.setFileId(kPrices);
    ASSERT_TRUE(loaded(preview, finished, 2));
    EXPECT_EQ(preview.grid()->rowCount(), 41);
    EXPECT_EQ(preview.grid()->columnCount(), 8);
}

TEST_F(SpreadsheetPreviewTest, AFailedOrStalledCallShowsTheErrorTextNotEmpty)
{
    struct Case
    {
        const char *what;
        QString endpoint;
        QString method;
        HttpReply reply;
    };
    // Both calls are tried with an error status and with no answer at all. Each must end in the
    // failed display, unlike the null copy above, which is a valid answer and shows as empty.
    const Case cases[] = {
        {"failed copy", kTempFiles, kCopy, answers::status(500)},
        {"failed samples", kProcessor, kSamples, answers::status(502)},
        {"stalled copy", kTempFiles, kCopy, answers::stall()},
        {"stalled samples", kProcessor, kSamples, answers::stall()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_server.clearScripts();
        m_served->install();
        m_server.setReply(c.endpoint, c.method, c.reply);
        // A stalled call ends only through the timeout, so it is cut to 300 ms here; the default
        // of 10 s would hold up each stalled case.
        auto &preview = place(kPrices, 4096, 300ms);
        QSignalSpy finished(&preview, &ZTSpreadsheetDataGrid::loadFinished);
        ASSERT_TRUE(loaded(preview, finished));
        EXPECT_EQ(preview.display(), Display::failed);
        EXPECT_EQ(preview.shownText(), u"The preview could not be loaded");
        EXPECT_FALSE(preview.spinner()->isVisible());
    }
    QLocale::setDefault(QLocale(QLocale::Dutch));
    EXPECT_EQ(m_preview->shownText(), u"Het voorbeeld kon niet worden geladen");
}

TEST_F(SpreadsheetPreviewTest, NoFileIdOrAFileTheStoreLacksShowsEmptyAtOnceAndCallsNothing)
{
    // No id, and an id that SetUp did not put into the store. Neither leads to a request, yet
    // loadFinished still comes after place() has returned, or the spy would miss it.
    for (const std::optional<qint64> fileId :
         {std::optional<qint64>(), std::optional<qint64>(511)}) {
        SCOPED_TRACE(fileId.value_or(0));
        auto &preview = place(fileId);
        QSignalSpy finished(&preview, &ZTSpreadsheetDataGrid::loadFinished);
        ASSERT_TRUE(loaded(preview, finished));
        EXPECT_EQ(preview.display(), Display::empty);
        // The wait gives a late change of display time to happen, so the second check covers more
        // than the first moment.
        runEventsFor(50);
        EXPECT_EQ(preview.display(), Display::empty) << "no spinner follows";
    }
    EXPECT_EQ(callsOf(kTempFiles, kCopy), 0);
    EXPECT_EQ(callsOf(kProcessor, kSamples), 0);
}

TEST_F(SpreadsheetPreviewTest, ANewFileIdWhileLoadingWinsOverTheOlderAnswer)
{
    // The sequence holds one reply, so only the first request for rows is held back; the one for
    // the new file gets the demo's normal answer.
    m_server.setAnswerSequence(kProcessor, kSamples,
                               {heldRows(QList<QStringList>{{u"old"_s}, {u"answer"_s}})});
    auto &preview = place(kPrices);
    QSignalSpy finished(&preview, &ZTSpreadsheetDataGrid::loadFinished);
    ASSERT_TRUE(waitUntil([&] { return static_cast<bool>(m_release); }));
    EXPECT_EQ(preview.display(), Display::loading);
    EXPECT_TRUE(preview.spinner()->isVisible());
    EXPECT_TRUE(preview.spinner()->isRunning());

    preview.setFileId(kHeader);
    ASSERT_TRUE(loaded(preview, finished));
    ASSERT_EQ(preview.display(), Display::grid);
    EXPECT_EQ(preview.grid()->rowCount(), 1) << "kop.csv: its header only";
    // The older answer is let go once the newer file is on screen, the order in which it could
    // overwrite the grid.
    m_release();
    // Two loads with a copy and a samples call each make four requests. The extra events after
    // this let the released answer reach the client before the checks.
    ASSERT_TRUE(waitUntil([&] { return m_server.requests().size() >= 4; }));
    runEventsFor(100);
    // An overtaken load changes neither the signal count nor the grid, which still shows the
    // header cell of the second file.
    EXPECT_EQ(finished.size(), 1) << "the older answer is dropped";
    EXPECT_EQ(preview.grid()->model()->cell(0, 0).text(), u"Filiaal");
}

TEST_F(SpreadsheetPreviewTest, AWidgetDeletedMidCallTakesNoAnswer)
{
    m_server.setAnswerSequence(kProcessor, kSamples, {heldRows(QList<QStringList>{{u"late"_s}})});
    auto &preview = place(kPrices);
    // The reference dangles after the reset below, so the QPointer is what shows that the widget
    // is really gone.
    QPointer<ZTSpreadsheetDataGrid> watched(&preview);
    ASSERT_TRUE(waitUntil([&] { return static_cast<bool>(m_release); }));
    m_preview.reset();
    EXPECT_FALSE(watched);
    // The answer arrives for a widget that no longer exists. The test passes if nothing touches it
    // while events run and no further call for rows is made.
    m_release();
    runEventsFor(150);
    EXPECT_EQ(callsOf(kProcessor, kSamples), 1);
}

} // namespace
} // namespace zt
