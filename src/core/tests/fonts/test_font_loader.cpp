/*
 * Checks a font load from the folder lookup to the registered font, against a server on the
 * loopback address. ZTFontLoaderMixin::doLoadFonts finds the "Fonts" folder, lists its files, asks
 * for the font info of the active ones and notes in the availability model which it has; the
 * registry then gets a link for each font, downloads it and checks it. Two bus events mark the
 * begin and the end of a load that has files. The server's call and download lists and the event
 * list keep growing during a test, so a count after a second load includes the first.
 */
#include "core/mixins/zt_font_loader_mixin.h"
#include "font_fixture.h"

#include <QFontDatabase>

#include <stdexcept>

namespace zt {
namespace {

using namespace Qt::StringLiterals;

class FontLoaderTest : public FontsTest
{
protected:
    // The tests read the outcome right after this call, so it runs the load to its end. A test
    // that has to step in halfway starts the task itself.
    void load()
    {
        runTask(
            ZTFontLoaderMixin::doLoadFonts(*m_client, m_bus, m_user, m_availability, *m_registry));
    }
    // Counts since the start of the test, not since the last load.
    int infoCalls() const { return int(m_server.calls(u"corvaneFontInfo"_s, u"getInfo"_s).size()); }
    QStringList downloaded() const
    {
        QStringList names;
        for (const FontDownload &d : m_fontFiles->downloads())
            names.append(d.fileName);
        return names;
    }
};

// The other tests take their bytes from the same installed fonts. When these are absent, this
// failure names the package to install.
TEST_F(FontLoaderTest, TheTestFontsAreInstalled)
{
    ASSERT_FALSE(FontFiles::dejaVu(u"DejaVuSans.ttf"_s).isEmpty())
        << "fonts-dejavu-core (scripts/install-deps.sh)";
}

TEST_F(FontLoaderTest, ADuplicateIsRegisteredOnceAndTwoVariantsShareTheirFamily)
{
    const qint64 folder = m_fontFiles->addFolder(3);
    m_fontFiles->addFont(3, folder, dejaVu(u"DejaVuSans.ttf"_s, u"DejaVu Sans"_s));
    TestFontFile copy = dejaVu(u"DejaVuSans.ttf"_s, u"DejaVu Sans"_s);
    // Same bytes under another name, so the hash is equal. The file counts as available, but adds
    // neither a download nor a font id.
    copy.name = u"DejaVuSans copy.ttf"_s;
    m_fontFiles->addFont(3, folder, copy);
    m_fontFiles->addFont(3, folder, dejaVu(u"DejaVuSans-Bold.ttf"_s, u"DejaVu Sans"_s, u"bold"_s));
    TestFontFile inactive = dejaVu(u"DejaVuSerif.ttf"_s, u"DejaVu Serif"_s);
    // Left out before its info is requested: four files in the folder, three info calls.
    inactive.active = false;
    m_fontFiles->addFont(3, folder, inactive);

    load();
    EXPECT_EQ(events(), (QStringList{u"toLoad"_s, u"loaded"_s}));
    EXPECT_EQ(infoCalls(), 3) << "the inactive file is not asked for";
    EXPECT_EQ(
        m_availability.getAvailable(),
        (QStringList{u"DejaVuSans.ttf"_s, u"DejaVuSans copy.ttf"_s, u"DejaVuSans-Bold.ttf"_s}));
    EXPECT_EQ(m_registry->families(), QStringList{u"DejaVu Sans"_s});
    // The weight word "bold" becomes 500 here. The duplicate adds no variant, as it has the weight
    // and style of the first file.
    EXPECT_EQ(
        m_registry->variantsOf(u"DejaVu Sans"_s),
        (QList<ZTFontVariant>{{.weight = 400, .italic = false}, {.weight = 500, .italic = false}}));
    EXPECT_EQ(downloaded(), (QStringList{u"DejaVuSans.ttf"_s, u"DejaVuSans-Bold.ttf"_s}))
        << "the copy with the same hash is dropped before it is fetched";
    EXPECT_EQ(m_registry->addedFontIds().size(), 2);
    EXPECT_EQ(m_registry->addedFamilyNames(), QStringList{u"DejaVu Sans"_s});

    // A second load after an upload adds only the new file; the family is requested again
    // without fetching what it already has.
    m_fontFiles->addFont(
        3, folder, dejaVu(u"DejaVuSans-Oblique.ttf"_s, u"DejaVu Sans"_s, u"normal"_s, u"italic"_s));
    load();
    // Three calls from the first load plus one for the new file; names that are already available
    // are not asked for again.
    EXPECT_EQ(infoCalls(), 4);
    EXPECT_EQ(downloaded().size(), 3);
    // Regular at 400, bold at 500 and now italic at 400.
    EXPECT_EQ(m_registry->variantsOf(u"DejaVu Sans"_s).size(), 3);
    EXPECT_EQ(m_registry->addedFontIds().size(), 3);
    // Two events for each of the two loads.
    EXPECT_EQ(events().size(), 4);
}

TEST_F(FontLoaderTest, AWrongHashAShortFileAndAnOverlongFileAreRefused)
{
    const qint64 folder = m_fontFiles->addFolder(3);
    struct Case
    {
        const char16_t *file;
        const char16_t *family;
        FontInfoFault fault;
    };
    // The sound font comes last, so it is registered only if the three refusals before it do not
    // stop the load. The order also fixes which warning stands at which index below.
    const Case cases[] = {
        {u"DejaVuSerif.ttf", u"DejaVu Serif", FontInfoFault::wrongHash},
        {u"DejaVuSansMono.ttf", u"DejaVu Sans Mono", FontInfoFault::shortFile},
        {u"DejaVuSansCondensed.ttf", u"DejaVu Sans Condensed", FontInfoFault::longFile},
        {u"DejaVuSans.ttf", u"DejaVu Sans", FontInfoFault::none},
    };
    for (const Case &c : cases) {
        TestFontFile font = dejaVu(QString::fromUtf16(c.file), QString::fromUtf16(c.family));
        font.fault = c.fault;
        m_fontFiles->addFont(3, folder, font);
    }
    // Has to exist before the load, or the warnings would go by unseen.
    testing::CapturedLog log(u"ZTFontRegistry"_s);
    load();
    // The faults show only in the bytes received, so a refusal saves no download.
    EXPECT_EQ(downloaded().size(), 4) << "every file is fetched and checked";
    EXPECT_EQ(m_registry->addedFamilyNames(), QStringList{u"DejaVu Sans"_s});
    const QStringList warnings = log.messages(u"ZTFontRegistry"_s, Level::WARNING);
    ASSERT_EQ(warnings.size(), 3) << warnings.join(u'\n').toStdString();
    EXPECT_TRUE(warnings[0].contains(u"SHA-256"));
    EXPECT_TRUE(warnings[1].contains(u"bytes instead of"));
    EXPECT_TRUE(warnings[2].contains(u"longer than"));
    for (const QString &w : warnings)
        EXPECT_FALSE(w.contains(u"http")) << "a link is never logged";
    EXPECT_EQ(events(), (QStringList{u"toLoad"_s, u"loaded"_s}));
}

// The registry gone while a font downloads: the load ends, and nothing is left waiting for an
// answer that cannot come.
TEST_F(FontLoaderTest, ARegistryGoneWhileAFontDownloadsEndsTheLoad)
{
    const qint64 folder = m_fontFiles->addFolder(3);
    TestFontFile font = dejaVu(u"DejaVuSans.ttf"_s, u"DejaVu Sans"_s);
    font.fault = FontInfoFault::heldDownload;
    m_fontFiles->addFont(3, folder, font);
    bool ended = false;
    // A coroutine lambda reaches its captures through the closure object. The closure is therefore
    // a named variable that outlives the task, not a temporary.
    const auto loading = [&]() -> QCoro::Task<> {
        co_await ZTFontLoaderMixin::doLoadFonts(*m_client, m_bus, m_user, m_availability,
                                                *m_registry);
        ended = true;
    };
    QCoro::Task<> task = loading();
    // Waits until the server has seen the request, so the registry goes in the middle of the
    // download and not before it.
    ASSERT_TRUE(waitUntil([&] { return downloaded().size() == 1; }));
    // TearDown resets the pointer again, which does nothing on an empty one.
    m_registry.reset();
    EXPECT_TRUE(waitUntil([&] { return ended; }));
    EXPECT_EQ(events(), (QStringList{u"toLoad"_s, u"loaded"_s}));
}

TEST_F(FontLoaderTest, TheSessionKeyGoesOnlyToTheServersOwnOrigin)
{
    const qint64 folder = m_fontFiles->addFolder(3);
    TestFontFile own = dejaVu(u"DejaVuSans.ttf"_s, u"DejaVu Sans"_s);
    // Served by the same origin as the API; the second font keeps the setting for the separate
    // storage host.
    own.onStorageHost = false;
    m_fontFiles->addFont(3, folder, own);
    m_fontFiles->addFont(3, folder, dejaVu(u"DejaVuSerif.ttf"_s, u"DejaVu Serif"_s));
    load();
    const QList<FontDownload> gets = m_fontFiles->downloads();
    ASSERT_EQ(gets.size(), 2);
    EXPECT_FALSE(gets[0].onStorageHost);
    // The header must belong to account 11, as which the fixture signed in. The storage host gets
    // no header at all, yet both fonts load.
    EXPECT_EQ(m_server.accountOf(gets[0].authorization), 11);
    EXPECT_TRUE(gets[1].onStorageHost);
    EXPECT_TRUE(gets[1].authorization.isEmpty());
    EXPECT_EQ(m_registry->addedFontIds().size(), 2);
}

TEST_F(FontLoaderTest, FontLoadedFollowsEveryAnnouncedLoadAlsoAfterAFailure)
{
    struct Case
    {
        const char *what;
        FontInfoFault fault;
        const char16_t *style;
    };
    const Case cases[] = {
        {"a failed font-info call", FontInfoFault::failedCall, u"normal"},
        {"a style the registry does not know", FontInfoFault::none, u"oblique"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_events.clear();
        m_records.clear();
        // Without this, the names made available in the first case would not be asked for again in
        // the second.
        m_availability.clear();
        FontFiles files(m_server, m_records);
        // Clearing the records also took the link between account and customer, so it is laid
        // again.
        m_records.setAccountCustomer(11, 3);
        const qint64 folder = files.addFolder(3);
        TestFontFile font =
            dejaVu(u"DejaVuSans.ttf"_s, u"DejaVu Sans"_s, u"normal"_s, QString::fromUtf16(c.style));
        font.fault = c.fault;
        files.addFont(3, folder, font);
        // A sound font behind the faulty one. It must not be loaded either, unlike after a failed
        // link, which costs just its own font.
        files.addFont(3, folder, dejaVu(u"DejaVuSerif.ttf"_s, u"DejaVu Serif"_s));
        load();
        EXPECT_EQ(events(), (QStringList{u"toLoad"_s, u"loaded"_s}));
        EXPECT_TRUE(m_registry->families().isEmpty()) << "the load ends at the failure";
    }
}

TEST_F(FontLoaderTest, AFailedLinkRequestEndsAndOnlyItsFontIsLeftOut)
{
    const qint64 folder = m_fontFiles->addFolder(3);
    TestFontFile noLink = dejaVu(u"DejaVuSerif.ttf"_s, u"DejaVu Serif"_s);
    noLink.fault = FontInfoFault::failedLink;
    m_fontFiles->addFont(3, folder, noLink);
    m_fontFiles->addFont(3, folder, dejaVu(u"DejaVuSans.ttf"_s, u"DejaVu Sans"_s));
    load();
    // Both links are requested, so the failure of the first does not stop the second. Only one
    // download follows.
    EXPECT_EQ(m_server.calls(u"corvaneStorage"_s, u"getFontLink"_s).size(), 2);
    EXPECT_EQ(m_registry->families(), QStringList{u"DejaVu Sans"_s});
    EXPECT_EQ(downloaded(), QStringList{u"DejaVuSans.ttf"_s});
    EXPECT_EQ(events(), (QStringList{u"toLoad"_s, u"loaded"_s}));
}

TEST_F(FontLoaderTest, AFontTheServerDoesNotKnowStaysMissing)
{
    const qint64 folder = m_fontFiles->addFolder(3);
    TestFontFile unknown = dejaVu(u"DejaVuSerif.ttf"_s, u"DejaVu Serif"_s);
    unknown.fault = FontInfoFault::emptyName;
    m_fontFiles->addFont(3, folder, unknown);
    load();
    EXPECT_EQ(m_availability.getMissing(), QStringList{u"DejaVuSerif.ttf"_s});
    EXPECT_TRUE(m_availability.getAvailable().isEmpty());
    EXPECT_TRUE(downloaded().isEmpty());
    // A missing file is tried again: the second load gives its own pair of events, and the name is
    // still listed once.
    load();
    EXPECT_EQ(m_availability.getMissing(), QStringList{u"DejaVuSerif.ttf"_s});
    EXPECT_TRUE(m_registry->families().isEmpty());
    EXPECT_EQ(events(), (QStringList{u"toLoad"_s, u"loaded"_s, u"toLoad"_s, u"loaded"_s}));
}

TEST_F(FontLoaderTest, NothingIsListedWithoutACustomerOrAFontsFolder)
{
    // No customer: no call at all.
    m_user.customer.reset();
    load();
    EXPECT_TRUE(m_server.calls(u"corvaneFolderPersister"_s, u"findByName"_s).isEmpty());
    EXPECT_TRUE(m_server.calls(u"corvanePublicApi"_s, u"findFolderByName"_s).isEmpty());

    // No "Fonts" folder, signed in or not: the load ends before listing files.
    m_user.customer = 3;
    for (const bool signedIn : {true, false}) {
        m_user.signedIn = signedIn;
        load();
    }
    // Each round takes its own route: the persister when signed in, the public API when not. Hence
    // one lookup on each.
    EXPECT_EQ(m_server.calls(u"corvaneFolderPersister"_s, u"findByName"_s).size(), 1);
    EXPECT_EQ(m_server.calls(u"corvanePublicApi"_s, u"findFolderByName"_s).size(), 1);
    EXPECT_TRUE(m_server.calls(u"corvanePublicApi"_s, u"findFilesByParentId"_s).isEmpty());
    // The signed-in route lists files through a stream and not a call, so both kinds are checked.
    EXPECT_TRUE(openedStreams(kFilePersister, u"findByParentId"_s).isEmpty());

    // An empty folder: no event.
    const qint64 folder = m_fontFiles->addFolder(3);
    // signedIn is still false from the last round of the loop, so this load and the next take the
    // public route. That gives the two listings counted below.
    load();
    EXPECT_TRUE(events().isEmpty());

    // The public listing of a folder with a font loads it.
    m_fontFiles->addFont(3, folder, dejaVu(u"DejaVuSans.ttf"_s, u"DejaVu Sans"_s));
    load();
    EXPECT_EQ(m_server.calls(u"corvanePublicApi"_s, u"findFilesByParentId"_s).size(), 2);
    EXPECT_EQ(m_availability.getAvailable(), QStringList{u"DejaVuSans.ttf"_s});
    EXPECT_EQ(events(), (QStringList{u"toLoad"_s, u"loaded"_s}));
}

TEST(DynamicFontTest, StyleAndWeightGiveTheVariant)
{
    const auto font = [](const QString &style, const QString &weight) {
        return ZTDynamicFont(3, u"ab"_s, 2, u"F"_s, 9, style, weight).variant();
    };
    // Only the style decides on italic. The word "italic" as a weight is accepted and counts as
    // 400.
    EXPECT_EQ(font(u"italic"_s, u"italic"_s), (ZTFontVariant{.weight = 400, .italic = true}));
    EXPECT_EQ(font(u"normal"_s, u"bold"_s), (ZTFontVariant{.weight = 500, .italic = false}));
    EXPECT_EQ(font(u"normal"_s, u"normal"_s), (ZTFontVariant{.weight = 400, .italic = false}));
    // The lambda both builds the font and asks for its variant, so the exception may come from
    // either. ADD_FAILURE is reached only when nothing is thrown.
    try {
        font(u"oblique"_s, u"normal"_s);
        ADD_FAILURE();
    } catch (const std::invalid_argument &e) {
        EXPECT_STREQ(e.what(), "Unknown style: oblique");
    }
    try {
        font(u"normal"_s, u"light"_s);
        ADD_FAILURE();
    } catch (const std::invalid_argument &e) {
        EXPECT_STREQ(e.what(), "Unknown weight: light");
    }
}

} // namespace
} // namespace zt
