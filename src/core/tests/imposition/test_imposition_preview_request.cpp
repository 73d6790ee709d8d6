/*
 * Runs the preview request against a demo server and checks both ends: what the server received
 * and which drawing the request then shows. The fixture signs in and ties a request to a
 * parameters model and a filename composer, and a test changes one of those or calls refresh. It
 * then waits until the expected number of requests has been sent and none is open. Failures are
 * heard through listeners on the fixture's event bus. The last test needs no server and checks how
 * a drawing's pictures are filtered.
 */
#include "../../../../tests/server/tests/demo_client_fixture.h"
#include "../heard_on_bus.h"

#include "core/events/app_events.h"
#include "core/imposition/zt_imposition_parameters_model.h"
#include "core/imposition/zt_imposition_preview_request.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_filename_composer/zt_filename_composer_model.h"
#include "protocol/exceptions/corvane_exception.h"
#include "test_server/answer_sequence.h"

namespace zt {
namespace test_imposition_preview_request {

using namespace Qt::StringLiterals;

constexpr qint64 kVouwblad = 3981;
constexpr qint64 kPorvelt = 2;

// The request works on the fixture's own model, composer and bus, so a test drives it by changing
// m_parameters or m_composer. Keep requests local to the test body, so that they end before these
// members.
class ImpositionPreviewRequestTest : public DemoClientTest
{
protected:
    void SetUp() override
    {
        // The base class must run first, since signing in uses what it sets up. A failed ASSERT
        // here makes gtest skip the test body.
        DemoClientTest::SetUp();
        ASSERT_TRUE(signIn(demo_accounts::kAnna));
    }
    std::unique_ptr<ZTImpositionPreviewRequest> make(Client *client = nullptr)
    {
        // Without an argument the fixture's signed-in client is used; the time-out test passes its
        // own.
        return std::make_unique<ZTImpositionPreviewRequest>(
            m_parameters, &m_composer,
            ZTImpositionPreviewRequest::Options{.client = client ? client : m_client.get(),
                                                .bus = &m_bus,
                                                .customerId = [] { return kPorvelt; },
                                                .fileId = kVouwblad});
    }
    // Waits until the request has been answered (or given up).
    static bool settled(const ZTImpositionPreviewRequest &request, int requests)
    {
        // The count covers the request object's whole life, so callers pass a running total. Both
        // conditions are needed: the count alone can be reached while the answer is still on its
        // way. Since the count must match exactly, a surplus request makes the wait fail.
        return waitUntil([&] { return request.requestCount() == requests && !request.isAsking(); });
    }
    const QList<ImpositionPreviews::Request> &requests() const
    {
        return m_served->previews.requests();
    }

    // Declared before its listeners: members are built in order and destroyed in reverse, so the
    // bus outlives both.
    ZTEventBus m_bus;
    HeardOnBus<SimpleErrorEvent> m_errors{m_bus};
    HeardOnBus<FatalErrorEvent> m_fatal{m_bus};
    ZTImpositionParametersModel m_parameters;
    ZTFilenameComposerModel m_composer;
};

// The first drawing is asked with the layout and inline styles and the switches off; the page
// boxes' switch asks again with the same definition.
TEST_F(ImpositionPreviewRequestTest, TheFirstRequestAndThePageBoxes)
{
    const auto request = make();
    EXPECT_TRUE(request->isPlaceholder()) << "until the first answer";
    ASSERT_TRUE(settled(*request, 1));
    ASSERT_EQ(requests().size(), 1);
    const ImpositionPreviews::Request &first = requests().first();
    EXPECT_EQ(first.customerId, kPorvelt);
    EXPECT_EQ(first.fileId, kVouwblad);
    EXPECT_EQ(first.storageId, 1) << "the volatile storage";
    EXPECT_TRUE(first.showLayout);
    EXPECT_TRUE(first.withInlineStyles);
    EXPECT_FALSE(first.showDebugInfo || first.showDimensions || first.showPageBoxes);
    // The definition travels as the model's own text, so unknown keys and the form of the numbers
    // reach the server unchanged.
    EXPECT_EQ(first.templateDefinition, m_parameters.toJsonText());
    EXPECT_FALSE(request->isPlaceholder());
    EXPECT_TRUE(request->svg().startsWith(u"<svg"));
    // Checked before the switch is turned on, so that the trimbox found later must come from the
    // second answer.
    EXPECT_FALSE(request->svg().contains(u"trimbox"));

    m_parameters.setShowPageBoxes(true);
    ASSERT_TRUE(settled(*request, 2));
    EXPECT_TRUE(requests().last().showPageBoxes);
    // The page boxes' switch is sent beside the definition and isn't part of it, so the text stays
    // equal.
    EXPECT_EQ(requests().last().templateDefinition, first.templateDefinition);
    EXPECT_TRUE(request->svg().contains(u"trimbox"));
    EXPECT_TRUE(m_errors.events.isEmpty());
}

// Changes made in one turn make one request, for the last of them; a composition's change asks
// too.
TEST_F(ImpositionPreviewRequestTest, OneTurnSendsOneRequest)
{
    const auto request = make();
    // No event loop has run since make, so the first drawing hasn't been sent yet. These three
    // changes join it, which is why the total is one request and not two or four.
    m_parameters.setColumns(ZTImpositionNumber::integer(2));
    m_parameters.setRows(ZTImpositionNumber::integer(3));
    m_parameters.setShowDebugInfo(true);
    ASSERT_TRUE(settled(*request, 1));
    ASSERT_EQ(requests().size(), 1);
    EXPECT_EQ(requests().first().templateDefinition, m_parameters.toJsonText());
    EXPECT_TRUE(requests().first().showDebugInfo);

    m_composer.clear();
    ASSERT_TRUE(settled(*request, 2));
    EXPECT_EQ(requests().size(), 2);
}

// An empty answer and a failure give the exact placeholder; only the failure is said, a
// time-out too.
TEST_F(ImpositionPreviewRequestTest, EmptyFailedAndLateAnswersGiveThePlaceholder)
{
    EXPECT_EQ(ZTImpositionPreviewRequest::placeholder(),
              u"<svg\n   xmlns=\"http://www.w3.org/2000/svg\"\n   id=\"svg2\"\n"
              u"   class=\"ZTSvgComponent\"\n   height=\"240\"\n   width=\"320\"></svg>");
    struct Case
    {
        const char *name;
        ImpositionPreviews::Answer answer;
        bool said;
    };
    int asked = 0;
    const auto request = make();
    // Gets a real drawing first, so that a later placeholder must come from the answer under test
    // and not from the start.
    ASSERT_TRUE(settled(*request, ++asked));
    for (const Case &c : {Case{"empty", ImpositionPreviews::Answer::empty, false},
                          Case{"fail", ImpositionPreviews::Answer::fail, true}}) {
        SCOPED_TRACE(c.name);
        // Clears errors from the previous round, as the count below is meant for this answer
        // alone.
        m_errors.events.clear();
        m_served->previews.switches.answer = c.answer;
        // Asks again with nothing changed in the models; the switch on the server is the only
        // difference.
        request->refresh();
        ASSERT_TRUE(settled(*request, ++asked));
        EXPECT_TRUE(request->isPlaceholder());
        EXPECT_EQ(m_errors.events.size(), c.said ? 1 : 0);
        // A good answer must replace the placeholder again, which shows that a failure doesn't
        // stick. It also gives the next case a real drawing to lose.
        m_served->previews.switches.answer = ImpositionPreviews::Answer::ok;
        request->refresh();
        ASSERT_TRUE(settled(*request, ++asked));
        EXPECT_FALSE(request->isPlaceholder());
    }

    Client::Options quick;
    quick.timeouts.answer = std::chrono::milliseconds(200);
    // A second client with a 200 ms limit on answers, so that the fixture's client keeps its own
    // timeouts. It reads the same key folder and talks to the same server.
    Client impatient(
        m_server.address(), folderKeyStore(m_folder.path()),
        [](const std::exception &, const QString &) {}, quick);
    // Set only now, because it holds up each createSvg call from here on and the cases above need
    // their answers.
    m_server.setReply(u"corvaneImpositionGenerator"_s, u"createSvg"_s, answers::stall());
    m_errors.events.clear();
    const auto late = make(&impatient);
    ASSERT_TRUE(settled(*late, 1));
    EXPECT_TRUE(late->isPlaceholder());
    ASSERT_EQ(m_errors.events.size(), 1) << "a time-out is said too";
    // A time-out goes out as a simple error, not a fatal one.
    EXPECT_TRUE(m_fatal.events.isEmpty());
}

// Two changes whose answers come back newest first show the second change's drawing.
TEST_F(ImpositionPreviewRequestTest, AnOlderAnswerIsDropped)
{
    const auto request = make();
    // The first drawing is finished before the signal is connected, so it isn't in the count of
    // drawings.
    ASSERT_TRUE(settled(*request, 1));
    int drawings = 0;
    QObject::connect(request.get(), &ZTImpositionPreviewRequest::svgChanged,
                     [&drawings] { ++drawings; });
    // The server keeps back answers until it has two, then sends them newest first.
    m_served->previews.switches.hold = 2;
    m_parameters.setColumns(ZTImpositionNumber::integer(2));
    // Waits until the first change has reached the server. Without this, both changes would fall
    // into one turn and make a single request.
    ASSERT_TRUE(waitUntil([&] { return requests().size() == 2; }));
    m_parameters.setColumns(ZTImpositionNumber::integer(4));
    ASSERT_TRUE(settled(*request, 3));
    EXPECT_EQ(m_served->previews.heldCount(), 0);
    // Two answers arrive but the signal comes once: the answer for 2 columns arrives after the one
    // for 4 and is dropped.
    EXPECT_EQ(drawings, 1) << "the first change's answer is not shown";
    // 4 columns by the default 1 row make 4 cells; the older drawing would have 2.
    EXPECT_EQ(request->svg().count(u"class=\"cell\""), 4);
}

// A drawing keeps only the pictures written into it.
TEST(ImpositionPreviewDrawing, PicturesFromOutsideAreLeftOut)
{
    // The pairs cover a file path, an upper-case tag with single quotes and a closing tag, a
    // relative link with a line break between attributes, and a data picture, which is kept. The
    // rect next to a removed image must survive.
    const QList<std::pair<QString, QString>> cases{
        {u"<svg><rect/></svg>"_s, u"<svg><rect/></svg>"_s},
        {u"<svg><image href=\"file:///etc/passwd\"/><rect/></svg>"_s, u"<svg><rect/></svg>"_s},
        {u"<svg><IMAGE xlink:href='http://x.example/a.png' width='1'></IMAGE></svg>"_s,
         u"<svg></svg>"_s},
        {u"<svg><image xlink:href=\"logo.png\"\n width=\"3\"/></svg>"_s, u"<svg></svg>"_s},
        {u"<svg><image href=\"data:image/png;base64,AAAA\"/></svg>"_s,
         u"<svg><image href=\"data:image/png;base64,AAAA\"/></svg>"_s},
    };
    for (const auto &[given, kept] : cases)
        EXPECT_EQ(ZTImpositionPreviewRequest::withoutOutsideReferences(given), kept)
            << given.toStdString();
}

} // namespace test_imposition_preview_request
} // namespace zt
