/*
 * Checks that RunModeService and CustomerImageService use only the answer to their latest
 * question, in whatever order the answers arrive. The fake services return coroutines that wait on
 * a held call, and the test completes these calls one by one in the order it wants. After each
 * answer the microtasks have to be drained, or the waiting coroutine may not have run on. The
 * lists of held calls are cleared between cases, because the tests address calls by index.
 */
#include "core/services/customer_image_service.h"
#include "core/services/file_download_service.h"
#include "core/services/run_mode_service.h"
#include "core/services/server_info_service.h"
#include "pkg_core/zt_microtask.h"
#include "zt_until.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace zt {
namespace {

using namespace Qt::StringLiterals;

// One call of a fake service: it waits until the test answers it.
template <class T>
struct HeldCall
{
    // Completing this wakes the waiting coroutine, which then reads answer, so answer has to be
    // set first.
    ZTCompletion answered;
    T answer;
};

// The pointer is taken by value and so lives in the coroutine's own frame. The call stays valid
// while it is awaited, even after the test has cleared its list.
template <class T>
QCoro::Task<T> heldAnswer(std::shared_ptr<HeldCall<T>> call)
{
    co_await call->answered;
    co_return call->answer;
}

// Answers every call still held, so that no coroutine waits for ever.
template <class T>
void answerAll(QList<std::shared_ptr<HeldCall<T>>> &calls)
{
    // A call nobody answered ends with the answer it was created with, which is nothing(). Calls
    // answered earlier but still listed are completed a second time.
    for (const auto &call : std::as_const(calls))
        call->answered.complete();
    calls.clear();
    // Lets the woken coroutines finish while the fakes they came from still exist.
    drainMicrotasks();
}

CallFailure refusal()
{
    CallFailure failure;
    failure.text = u"refused"_s;
    return failure;
}

// A server whose run-mode calls the test answers, in any order.
class HeldRunModes final : public IServerInfoService
{
public:
    QUrl serverAddress() const override { return QUrl(u"https://media.example.org/"_s); }
    QCoro::Task<CallResult<QString>> runMode() override
    {
        // The call is listed as soon as runMode() is called, so a test can count the questions
        // before it answers one. It starts out with nothing() as its answer.
        auto call = std::make_shared<HeldCall<CallResult<QString>>>(
            HeldCall<CallResult<QString>>{{}, CallResult<QString>::nothing()});
        calls.append(call);
        return heldAnswer(call);
    }
    void answer(qsizetype index, CallResult<QString> answer)
    {
        // The index follows the order of asking since calls was last cleared, and must be within
        // the list.
        calls.at(index)->answer = std::move(answer);
        calls.at(index)->answered.complete();
    }

    QList<std::shared_ptr<HeldCall<CallResult<QString>>>> calls;
};

class RunModeAnswersTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        answerAll(m_first.calls);
        answerAll(m_second.calls);
    }

    HeldRunModes m_first;
    HeldRunModes m_second;
};

// The answer of the server followed before is dropped whenever it comes; the owner going
// drops the answer of its own call.
TEST_F(RunModeAnswersTest, OnlyTheServerFollowedLastIsShown)
{
    struct Case
    {
        const char *what;
        bool firstAnswersFirst;
    };
    for (const Case c :
         {Case{"overtaken answer comes first", true}, Case{"overtaken answer comes last", false}}) {
        SCOPED_TRACE(c.what);
        QObject owner;
        // The service belongs to owner and is deleted with it, so there is no delete here.
        auto *modes = new RunModeService(&owner);
        modes->follow(&m_first);
        modes->follow(&m_second);
        modes->follow(&m_second); // the same server again: nothing more is asked
        ASSERT_EQ(m_first.calls.size(), 1);
        ASSERT_EQ(m_second.calls.size(), 1);
        EXPECT_TRUE(modes->isAsking());
        // "development" comes from the server that was given up. It arrives before or after
        // "production" depending on the case, and must not show in either.
        if (c.firstAnswersFirst)
            m_first.answer(0, CallResult<QString>::answered(u"development"_s));
        m_second.answer(0, CallResult<QString>::answered(u"production"_s));
        if (!c.firstAnswersFirst)
            m_first.answer(0, CallResult<QString>::answered(u"development"_s));
        drainMicrotasks();
        EXPECT_FALSE(modes->isAsking());
        EXPECT_EQ(modes->runMode().state, ZTRunMode::State::answered);
        EXPECT_EQ(modes->runMode().answer, u"production"_s);
        // Makes index 0 mean the next iteration's call again, and keeps the counts of one above
        // true.
        m_first.calls.clear();
        m_second.calls.clear();
    }

    // Gone while its call waits: the late answer reaches nothing.
    auto owner = std::make_unique<QObject>();
    auto *modes = new RunModeService(owner.get());
    QSignalSpy changed(modes, &RunModeService::changed);
    modes->follow(&m_first);
    // Counted after follow(), which may itself emit changed, so that just a signal caused by the
    // late answer would raise it.
    const qsizetype before = changed.size();
    // Deletes the service while its coroutine still waits. From here on modes dangles, so only the
    // spy is asked.
    owner.reset();
    m_first.answer(0, CallResult<QString>::answered(u"staging"_s));
    drainMicrotasks();
    EXPECT_EQ(changed.size(), before);
}

TEST_F(RunModeAnswersTest, AFailedCallMarksTheModeFailedAndNoServerLeavesItPending)
{
    QObject owner;
    auto *modes = new RunModeService(&owner);
    modes->follow(&m_first);
    m_first.answer(0, CallResult<QString>::failed(refusal()));
    drainMicrotasks();
    EXPECT_EQ(modes->runMode().state, ZTRunMode::State::failed);
    EXPECT_FALSE(modes->runMode().marksWindow());
    // Following no server takes effect at once, without draining, and replaces the earlier failure
    // by pending.
    modes->follow(nullptr);
    EXPECT_EQ(modes->runMode().state, ZTRunMode::State::pending);
    EXPECT_FALSE(modes->isAsking());
}

// Downloads whose record calls the test answers; a link is asked at once and there is none.
class HeldDownloads final : public IFileDownloadService
{
public:
    using Version = CallResult<std::optional<qint64>>;

    QCoro::Task<std::optional<QString>> fileLink(qint64, qint64 fileId, qint64 version) override
    {
        // Recorded even though no link is given, so a test can see which file and version a
        // resolution got as far as asking for.
        linksAsked.append({fileId, version});
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<QString>> previewLink(qint64, qint64, qint64) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<QString>> pageLink(qint64, qint64, qint64, CorvaneFileStorageEnum,
                                                 qint64) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<QString>> thumbnailLink(qint64, qint64, qint64) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<QString>> fontLink(qint64, qint64) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<Version> fileVersion(qint64, qint64, QString) override
    {
        // The one held call of this fake: a resolution stops here until the test supplies the
        // version.
        auto call = std::make_shared<HeldCall<Version>>(HeldCall<Version>{{}, Version::nothing()});
        versions.append(call);
        return heldAnswer(call);
    }
    QCoro::Task<std::optional<QByteArray>> authorizationFor(QUrl) override
    {
        co_return std::nullopt;
    }
    bool isOwnOrigin(const QUrl &) const override { return true; }

    void answer(qsizetype index, Version version)
    {
        versions.at(index)->answer = std::move(version);
        versions.at(index)->answered.complete();
    }

    QList<std::shared_ptr<HeldCall<Version>>> versions;
    QList<std::pair<qint64, qint64>> linksAsked; // file and version
};

// Two different ids, so that linksAsked tells which of two resolutions went on.
constexpr qint64 kHeldLogo = 507;
constexpr qint64 kHeldBackground = 503;

class CustomerImageAnswersTest : public ::testing::Test
{
protected:
    void TearDown() override { answerAll(m_downloads.versions); }

    HeldDownloads m_downloads;
};

// Whatever order the record calls answer in, only the latest resolution asks for its link and
// tells of it; a cancelled one and a failed record call tell nothing.
TEST_F(CustomerImageAnswersTest, OnlyTheLatestResolutionGoesOn)
{
    using Version = HeldDownloads::Version;
    struct Case
    {
        const char *what;
        bool olderAnswersFirst;
    };
    for (const Case c : {Case{"older answers first", true}, Case{"older answers last", false}}) {
        SCOPED_TRACE(c.what);
        m_downloads.linksAsked.clear();
        CustomerImageService images(u"customer logo"_s, {}, nullptr);
        QSignalSpy linked(&images, &CustomerImageService::linked);
        images.resolve(&m_downloads, 2, kHeldLogo);
        // Starts the second resolution while the first still waits for its version, which makes
        // the first one outdated.
        images.resolve(&m_downloads, 2, kHeldBackground);
        ASSERT_EQ(m_downloads.versions.size(), 2);
        if (c.olderAnswersFirst)
            m_downloads.answer(0, Version::answered(4));
        m_downloads.answer(1, Version::answered(7));
        if (!c.olderAnswersFirst)
            m_downloads.answer(0, Version::answered(4));
        // linked is expected even though fileLink answers no link, so the signal marks the end of
        // the resolution and not that a link was found.
        ASSERT_TRUE(waitUntil([&] { return !linked.isEmpty(); }));
        // Gives an outdated resolution the chance to emit a second linked before the count is
        // checked.
        drainMicrotasks();
        EXPECT_EQ(linked.size(), 1);
        // Just the background with its version 7; the logo with version 4 was dropped before it
        // asked for a link.
        EXPECT_EQ(m_downloads.linksAsked, (QList<std::pair<qint64, qint64>>{{kHeldBackground, 7}}));
        m_downloads.versions.clear();
    }

    struct Ending
    {
        const char *what;
        bool cancel;
        Version answer;
    };
    // The cancelled case gets a good version, so it can stop only because of cancel(). The other
    // is not cancelled and stops because its record call failed.
    const Ending endings[] = {
        {"cancelled", true, Version::answered(4)},
        {"failed record call", false, Version::failed(refusal())},
    };
    for (const Ending &e : endings) {
        SCOPED_TRACE(e.what);
        m_downloads.linksAsked.clear();
        CustomerImageService images(u"customer logo"_s, {}, nullptr);
        QSignalSpy linked(&images, &CustomerImageService::linked);
        QSignalSpy failed(&images, &CustomerImageService::failed);
        images.resolve(&m_downloads, 2, kHeldLogo);
        if (e.cancel)
            images.cancel();
        m_downloads.answer(0, e.answer);
        drainMicrotasks();
        EXPECT_TRUE(linked.isEmpty());
        // A failed record call is silent as well: failed is not emitted for it, and no link is
        // asked for.
        EXPECT_TRUE(failed.isEmpty());
        EXPECT_TRUE(m_downloads.linksAsked.isEmpty());
        m_downloads.versions.clear();
    }
}

} // namespace
} // namespace zt
