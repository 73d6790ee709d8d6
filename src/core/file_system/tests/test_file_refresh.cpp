#include "../../../../tests/server/tests/demo_client_fixture.h"
#include "../../tests/heard_on_bus.h"

#include "core/events/app_events.h"
#include "core/file_system/zt_file_previews.h"
#include "core/file_system/zt_file_refresh.h"
#include "core/stores/files_store.h"
#include "l10n/corvane_text.h"
#include "pkg_core/zt_microtask.h"

namespace zt {
namespace test_file_refresh {

using namespace Qt::StringLiterals;

constexpr qint64 kBlocks = 2440; // "etalage-blokken.pdf"

// The file editor's Refresh over the loopback server; the test hands the server's notice on as
// the editor does.
class FileRefreshTest : public DemoClientTest
{
protected:
    void SetUp() override
    {
        DemoClientTest::SetUp();
        ASSERT_TRUE(signIn(u"anna@porvelt.example"_s, u"demo-anna-102"_s));
        m_previews = std::make_unique<ZTFilePreviews>(m_client.get());
        m_refresh = std::make_unique<ZTFileRefresh>(
            ZTFileRefresh::Options{.client = m_client.get(), .bus = &m_bus}, *m_previews);
    }
    CorvaneFile file(std::optional<qint64> id) const
    {
        CorvaneFile made =
            CorvaneFile::fromJson(JsonValue(m_served->records.record(u"CorvaneFile"_s, kBlocks)));
        made.id = id;
        return made;
    }
    int renders() const
    {
        return int(m_server.calls(u"corvanePdflibBlocks"_s, u"toVolatilePDF"_s).size());
    }
    QStringList errors()
    {
        drainMicrotasks();
        QStringList texts;
        for (const SimpleErrorEvent &e : m_errors.events)
            texts << e.message;
        return texts;
    }

    ZTEventBus m_bus;
    HeardOnBus<SimpleErrorEvent> m_errors{m_bus};
    std::unique_ptr<ZTFilePreviews> m_previews;
    std::unique_ptr<ZTFileRefresh> m_refresh;
};

// Rendered: it refreshes until the update that the file's notice starts has ended, from the
// volatile storage.
TEST_F(FileRefreshTest, ARenderEndsWithTheUpdateItsNoticeStarts)
{
    m_refresh->start(file(kBlocks), 2, u"en_US"_s);
    EXPECT_TRUE(m_refresh->isRefreshing());
    EXPECT_EQ(m_previews->storage(), CorvaneFileStorageEnum::volatile_);
    ASSERT_TRUE(waitUntil([&] { return renders() == 1; }));
    drainMicrotasks();
    EXPECT_TRUE(m_refresh->isRefreshing()) << "until the notice's update";
    m_refresh->noticed();
    runTask(m_previews->update(file(kBlocks), nullptr, nullptr));
    EXPECT_FALSE(m_refresh->isRefreshing());
    EXPECT_TRUE(errors().isEmpty());
}

// A file without an id, or a render the server refuses, ends the Refresh at once with a
// message: the form is not held behind the spinner until the time-out.
TEST_F(FileRefreshTest, AFileWithoutAnIdOrARefusalEndsAtOnceWithAMessage)
{
    struct Case
    {
        const char *what;
        std::optional<qint64> id;
        bool refused;
        int renders;
        CorvaneText::Member message; // in the language of the moment
    };
    const Case cases[] = {
        {"no id", std::nullopt, false, 0, &CorvaneText::fileRefreshNeedsSave},
        {"id 0", 0, false, 0, &CorvaneText::fileRefreshNeedsSave},
        {"refused", kBlocks, true, 1, &CorvaneText::fileRefreshRefused},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_server.clearRequests();
        m_errors.events.clear();
        if (c.refused)
            m_server.setResult(u"corvanePdflibBlocks"_s, u"toVolatilePDF"_s, JsonValue(false));
        m_refresh->start(file(c.id), 2, u"en_US"_s);
        ASSERT_TRUE(waitUntil([&] { return !m_refresh->isRefreshing(); }, 2000));
        EXPECT_EQ(renders(), c.renders);
        EXPECT_EQ(errors(), QStringList{(CorvaneText::current().*c.message)()});
    }
}

} // namespace test_file_refresh
} // namespace zt
