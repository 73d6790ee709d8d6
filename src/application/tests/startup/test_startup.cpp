#include "application/startup/zt_startup.h"

#include "core/application/corvane_application_impl.h"
#include "pkg_core/json_object_v2.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_preferences.h"
#include "protocol/client/client.h"
#include "protocol/client/session_key_store.h"
#include "zt_run_task.h"
#include "zt_until.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>

using namespace zt;
using namespace zt::startup;

namespace {

QStringList argv(std::initializer_list<const char *> arguments)
{
    QStringList list{QStringLiteral("/usr/bin/zmm")};
    for (const char *a : arguments)
        list << QString::fromUtf8(a);
    return list;
}

} // namespace

TEST(StartupCommandLine, GoodLinesFillTheOptions)
{
    struct Row
    {
        std::initializer_list<const char *> arguments;
        std::optional<QString> host;
        std::optional<QString> customer;
    };
    const QString local = QStringLiteral("http://127.0.0.1:8080/");
    const Row rows[] = {
        {{}, std::nullopt, std::nullopt},
        {{"-c", "Porvelt"}, std::nullopt, QStringLiteral("Porvelt")},
        {{"--customer", "Porvelt"}, std::nullopt, QStringLiteral("Porvelt")},
        {{"--customer=Porvelt"}, std::nullopt, QStringLiteral("Porvelt")},
        {{"-h", "http://127.0.0.1:8080"}, local, std::nullopt},
        {{"--host", "http://127.0.0.1:8080/"}, local, std::nullopt},
        {{"--host=https://media.example/api", "-c", "X"},
         QStringLiteral("https://media.example/api/"),
         QStringLiteral("X")},
        // The toolkit's own options pass; it reads them itself.
        {{"-platform", "offscreen", "-reverse", "-c", "X"}, std::nullopt, QStringLiteral("X")},
        // The last of a repeated option counts, as with any option parser.
        {{"-c", "A", "-c", "B"}, std::nullopt, QStringLiteral("B")},
    };
    for (const Row &row : rows) {
        const QStringList arguments = argv(row.arguments);
        const CommandLine line = parseCommandLine(arguments);
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        EXPECT_FALSE(line.exitCode.has_value());
        EXPECT_TRUE(line.err.isEmpty());
        EXPECT_EQ(line.options.host, row.host);
        EXPECT_EQ(line.options.customer, row.customer);
        EXPECT_FALSE(line.options.help);
    }
    // The program name may be missing altogether.
    EXPECT_FALSE(parseCommandLine({}).exitCode.has_value());
}

TEST(StartupCommandLine, HelpWinsAndBadLinesEndWithAHint)
{
    struct Row
    {
        std::initializer_list<const char *> arguments;
        int exitCode;
        const char *says; // in the usage (0) or the error line (1)
    };
    const Row rows[] = {
        {{"--help"}, 0, "--customer <name>"},
        {{"-c", "Porvelt", "--help", "-h", "http://127.0.0.1:1/"}, 0, "url for web-service calls"},
        {{"--help", "--no-such-option"}, 0, "customer name for gui"},
        {{"--no-such-option"}, 1, "no-such-option"},
        {{"-x"}, 1, "'x'"},
        {{"-c"}, 1, "'-c'"},
        {{"--host"}, 1, "'--host'"},
        {{"-h", "ftp://127.0.0.1/"}, 1, "http:// or https://"},
        {{"-h", "127.0.0.1:8080"}, 1, "http:// or https://"},
        {{"-h", "http:///nohost"}, 1, "http:// or https://"},
        {{"--host="}, 1, "empty"},
        {{"stray"}, 1, "'stray'"},
    };
    for (const Row &row : rows) {
        const QStringList arguments = argv(row.arguments);
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const CommandLine line = parseCommandLine(arguments);
        ASSERT_TRUE(line.exitCode.has_value());
        EXPECT_EQ(*line.exitCode, row.exitCode);
        if (row.exitCode == 0) {
            EXPECT_TRUE(line.options.help);
            EXPECT_TRUE(line.out.startsWith(u"Usage: zmm [options]\n")) << line.out.toStdString();
            EXPECT_TRUE(line.out.contains(QString::fromUtf8(row.says)));
            EXPECT_TRUE(line.err.isEmpty());
        } else {
            EXPECT_TRUE(line.out.isEmpty());
            const QStringList lines = line.err.split(u'\n', Qt::SkipEmptyParts);
            ASSERT_EQ(lines.size(), 2) << line.err.toStdString();
            EXPECT_TRUE(lines[0].startsWith(u"zmm: "));
            EXPECT_TRUE(lines[0].contains(QString::fromUtf8(row.says))) << lines[0].toStdString();
            EXPECT_EQ(lines[1], QStringLiteral("Try 'zmm --help' for the usage."));
        }
    }
}

TEST(StartupCommandLine, LogTextsLeaveOutUserInfo)
{
    const QStringList arguments =
        argv({"-h", "http://ann:s3cret@10.1.2.3:81/api/", "--host=https://bob:pw9@x.example/"});
    const QString shown = argumentsForLog(arguments);
    EXPECT_EQ(shown, QStringLiteral("[/usr/bin/zmm, -h, http://10.1.2.3:81/api/, "
                                    "--host=https://x.example/]"));
    // A refused host is named in the error line without its password either.
    const CommandLine refused = parseCommandLine(argv({"-h", "ftp://ann:s3cret@10.1.2.3/"}));
    EXPECT_FALSE(refused.err.contains(u"s3cret"));
    EXPECT_TRUE(refused.err.contains(u"ftp://10.1.2.3/"));
}

TEST(StartupHost, PlainHttpOffThisMachineIsFlagged)
{
    const std::pair<const char *, bool> rows[] = {
        {"http://127.0.0.1:8080/", false}, {"http://localhost:8080/", false},
        {"http://LOCALHOST/", false},      {"http://[::1]:81/", false},
        {"http://127.8.9.1/", false},      {"https://media.example/", false},
        {"http://media.example/", true},   {"http://10.0.0.4:8080/", true},
        {"HTTP://media.example/", true},   {"http://localhost.evil.example/", true},
    };
    for (const auto &[address, flagged] : rows)
        EXPECT_EQ(ZTConfigurationModel::isUnencryptedRemote(QString::fromUtf8(address)), flagged)
            << address;
}

TEST(StartupWindowGeometry, StoredTextsAndTheirDefaults)
{
    struct Row
    {
        const char *width, *height, *dx, *dy;
        WindowGeometry expected;
    };
    const Row rows[] = {
        {"", "", "", "", {1280, 768, 0, 0}},
        {"1500", "900", "40", "30", {1500, 900, 40, 30}},
        {"1500.6", "900.2", "-20.5", "12", {1500, 900, -20, 12}},
        {"wide", "900", "x", "30", {1280, 900, 0, 30}},
        {"0", "-5", "nan", "inf", {1280, 768, 0, 0}},
        {"1e9", "768", "1e12", "-1e12", {1280, 768, 0, 0}},
    };
    for (const Row &row : rows) {
        const WindowGeometry got =
            WindowGeometry::fromTexts(QString::fromUtf8(row.width), QString::fromUtf8(row.height),
                                      QString::fromUtf8(row.dx), QString::fromUtf8(row.dy));
        EXPECT_EQ(got, row.expected)
            << row.width << " " << row.height << " " << row.dx << " " << row.dy;
    }
}

TEST(StartupWindowGeometry, ReadsTheFourPreferencesBeforeSignInAndShowsTheWindowThere)
{
    QTemporaryDir folder;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    ZTEventBus bus;
    Client client(QUrl(QStringLiteral("http://127.0.0.1:9/")),
                  std::make_shared<SessionKeyStore>(
                      SessionKeyStore::Options{.runMode = QStringLiteral("production"),
                                               .keyPrefix = {},
                                               .useSecretStore = false,
                                               .fileFolder = folder.path()}),
                  {});
    CorvaneApplicationImpl application(bus, client);

    EXPECT_EQ(runTask(readWindowGeometry(application)), WindowGeometry{});

    runTask(ZTPreferences::set(QStringLiteral("window.width"), QStringLiteral("1400")));
    runTask(ZTPreferences::set(QStringLiteral("window.height"), QStringLiteral("tall")));
    runTask(ZTPreferences::set(QStringLiteral("window.dx"), QStringLiteral("15")));
    runTask(ZTPreferences::set(QStringLiteral("window.dy"), QStringLiteral("25")));
    const WindowGeometry geometry = runTask(readWindowGeometry(application));
    EXPECT_EQ(geometry, (WindowGeometry{1400, 768, 15, 25}));

    QWidget window;
    showWindow(window, geometry);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.size(), QSize(1400, 768));
    EXPECT_EQ(window.pos(), QPoint(15, 25));
}

TEST(StartupFeatureFlags, TenLinesBetweenDots)
{
    const QStringList lines = featureFlagLines();
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines.first(), QStringLiteral("."));
    EXPECT_EQ(lines.last(), QStringLiteral("."));
    EXPECT_EQ(lines[1], QStringLiteral("FilesStore.featureFilesStoreUseStreamingFetch: false"));
    EXPECT_EQ(lines[3], QStringLiteral("ZTCampaignApp.featureCampaignUseDrawerMenu:  true"));
    EXPECT_EQ(lines[5], QStringLiteral("ZTCampaignApp.featureUseGridControlForTable: false"));
    EXPECT_EQ(lines[8], QStringLiteral("ZTMetadataTabs.featureUseFilteredItemsCache: true"));
    for (qsizetype i = 1; i < 9; ++i) {
        if (i != 3) {
            EXPECT_EQ(lines[i].count(QStringLiteral(":  ")), 0) << lines[i].toStdString();
        }
    }
}

TEST(StartupJsonBlob, BlobsAreWrittenAsTheirTextOtherValuesUnchanged)
{
    const JsonBlob blob = JsonBlob::fromString(QStringLiteral(R"({"b":1,"a":[true]})"));
    const JsonValue encoded =
        jsonBlobStringEncoder(JsonValue(JsonOtherPtr(std::make_shared<JsonBlobValue>(blob))));
    EXPECT_EQ(encoded.toString(), QStringLiteral(R"({"b":1,"a":[true]})"));
    EXPECT_TRUE(encoded.isString());
    const JsonValue number(qint64(7));
    EXPECT_EQ(jsonBlobStringEncoder(number), number);
    const JsonValue text(QStringLiteral("{}"));
    EXPECT_EQ(jsonBlobStringEncoder(text), text);

    // Registered, the blob inside a map is written as a JSON text, not as a nested object.
    static const bool registered = [] {
        JsonObjectV2::addStringEncoder(&jsonBlobStringEncoder);
        return true;
    }();
    (void)registered;
    auto map = JsonMap::create(
        {{QStringLiteral("m"), JsonOtherPtr(std::make_shared<JsonBlobValue>(blob))}});
    EXPECT_EQ(JsonObjectV2(JsonValue(map)).toString(),
              QStringLiteral(R"({"m":"{\"b\":1,\"a\":[true]}"})"));
}

TEST(StartupBuildStamp, YearOfTheStamp)
{
    EXPECT_EQ(buildYear(QStringLiteral("Build 2026-05-15 - 03:11:41")), QStringLiteral("2026"));
    EXPECT_EQ(buildYear(QStringLiteral("Build")), QString());
    EXPECT_EQ(buildYear(buildStamp()).size(), 4);
}

// What waits for the first picture runs once, after the paint has been done, and not at all
// when its context goes first.
TEST(StartupAfterFirstPaint, RunsOnceAfterThePaintUnlessItsContextWent)
{
    class Painted final : public QWidget
    {
    public:
        int paints = 0;

    protected:
        void paintEvent(QPaintEvent *) override { ++paints; }
    };
    Painted window;
    window.resize(80, 60);
    int calls = 0;
    int paintsBeforeCall = 0;
    QObject context;
    startup::afterFirstPaint(context, [&] {
        ++calls;
        paintsBeforeCall = window.paints;
    });
    int gone = 0;
    {
        QObject shortLived;
        startup::afterFirstPaint(shortLived, [&] { ++gone; });
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0) << "nothing painted yet";

    window.show();
    ASSERT_TRUE(zt::waitUntil([&] { return calls == 1; }));
    EXPECT_GE(paintsBeforeCall, 1) << "called once the paint was over";
    window.update();
    ASSERT_TRUE(zt::waitUntil([&] { return window.paints >= 2; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(gone, 0);
}
