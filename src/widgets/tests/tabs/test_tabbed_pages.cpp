/*
 * Checks the tabbed pages widget without a container or store: the colour of a tab label, its
 * reaction to the shared form models, updates through setParams() and selection by click. The
 * colour rule is tested first as a plain function of theme, validation report, history diff and
 * tag. The later tests build real widgets from shared page objects and record every onChanged
 * call, since whether a change is reported matters as much as the index it leads to.
 */
#include "widgets/tabs/zt_tab_views.h"
#include "widgets/tabs/zt_tabbed_pages.h"

#include "core/apps/zt_tab_page.h"

#include "pkg_core/json_value.h"
#include "pkg_core_ui/zt_shared_models.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/common/zt_text.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>

#include <gtest/gtest.h>

using namespace zt;

namespace {

// A null pointer means that there is no report at all. Any other text must be a JSON object,
// because the toMap() result is dereferenced unchecked.
std::optional<JsonMap> reportOf(const char *json)
{
    if (!json)
        return std::nullopt;
    return *parseJson(QByteArrayView(json)).toMap();
}

// Works like reportOf, but the text must be a JSON array of operations.
std::optional<JsonList> diffOf(const char *json)
{
    if (!json)
        return std::nullopt;
    return *parseJson(QByteArrayView(json)).toList();
}

struct ColourCase
{
    const char *name;
    bool dark;
    const char *report;
    const char *diff;
    std::optional<QString> tag;
    QRgb colour;
};

// The id serves three times: as page id, in capitals as the title, and as the tag looked up in
// report and diff. "address" thus shows "ADDRESS" but is searched for in lower case.
std::shared_ptr<ZTTabPage> plainPage(const QString &id, QWidget *content = nullptr)
{
    return std::make_shared<ZTTabPage>(id, fixedText(id.toUpper()), content,
                                       std::optional<QString>(id));
}

} // namespace

TEST(ZTTabbedPages, TabLabelColors)
{
    constexpr QRgb nearBlack = 0xDE000000; // 87 %
    constexpr QRgb nearWhite = 0xB3FFFFFF; // 70 %
    constexpr QRgb red = 0xFFDC3545, green = 0xFF198754, amber = 0xFFFFC107, blue = 0xFF2196F3;
    const QString address = QStringLiteral("address");
    // The rows fix an order of precedence. Without a tag the theme's default applies; then a
    // report that contains the tag anywhere in its text gives red; only then do the operations
    // whose path begins with the tag decide. Both searches go by text and not by whole words, so
    // "emailaddresses" and "/addressbook/1" count for "address". With an add and a remove
    // together, add wins whatever their order in the list.
    const ColourCase cases[] = {
        {"nothing set, light", false, nullptr, nullptr, address, nearBlack},
        {"nothing set, dark", true, nullptr, nullptr, address, nearWhite},
        {"no tag: the report is not read", false, R"({"address": "bad"})", nullptr, std::nullopt,
         nearBlack},
        {"report names the tag as a key", false, R"({"address": "bad"})", nullptr, address, red},
        {"report names it inside a longer word of a value", false, R"({"e": "emailaddresses"})",
         nullptr, address, red},
        {"report wins over the diff", false, R"({"address": 1})",
         R"([{"op": "add", "path": "/address/street"}])", address, red},
        {"report without the tag falls through to the diff", false, R"({"name": 1})",
         R"([{"op": "replace", "path": "/address"}])", address, amber},
        {"add and remove: add first", false, nullptr,
         R"([{"op": "remove", "path": "/address/a"}, {"op": "add", "path": "/address/b"}])",
         address, green},
        {"remove", false, nullptr, R"([{"op": "remove", "path": "/address"}])", address, red},
        {"move only", false, nullptr, R"([{"op": "move", "path": "/address/x", "from": "/y"}])",
         address, blue},
        {"copy only", false, nullptr, R"([{"op": "copy", "path": "/address", "from": "/y"}])",
         address, blue},
        {"a tag that is a prefix of another section", false, nullptr,
         R"([{"op": "add", "path": "/addressbook/1"}])", address, green},
        {"operations elsewhere", true, nullptr, R"([{"op": "add", "path": "/name"}])", address,
         nearWhite},
    };
    for (const ColourCase &c : cases) {
        SCOPED_TRACE(c.name);
        // rgba() includes the alpha channel, which matters because the two default colours are
        // partly transparent.
        EXPECT_EQ(
            ZTTabbedPages::tabLabelColor(c.dark, reportOf(c.report), diffOf(c.diff), c.tag).rgba(),
            c.colour);
    }
}

TEST(ZTTabbedPages, PlainTabFollowsTheFormModels)
{
    QWidget host;
    ZTProvider scope(&host);
    // Both models are provided on host before the pages are created under it. The pages are never
    // handed the models, so their place below host is what connects them.
    auto *report = scope.provide<ZTValidationReportModel>(
        [](const ZTProvider &) { return std::make_shared<ZTValidationReportModel>(); });
    auto *diff = scope.provide<ZTHistoryDiffModel>(
        [](const ZTProvider &) { return std::make_shared<ZTHistoryDiffModel>(); });
    // A stack object with a parent has to be declared after that parent: it is then destroyed
    // first and leaves the parent's child list, so host does not delete it as well.
    ZTTabbedPages pages(
        {.pages = {plainPage(QStringLiteral("address")), plainPage(QStringLiteral("name"))}},
        &host);
    auto *tab = qobject_cast<QWidget *>(pages.tabView(QStringLiteral("address")));
    auto *plain = dynamic_cast<ZTPlainTab *>(tab);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->objectName(), QStringLiteral("tab_address"));
    EXPECT_EQ(plain->height(), 56);
    EXPECT_EQ(plain->label()->shownText(), QStringLiteral("ADDRESS"));
    EXPECT_EQ(plain->labelColor(), ZTInverseIconTextColors::colorFor(false));

    // The QPointer turns null when the label is destroyed, which shows that a model change
    // replaces the label. A pointer from label() must not be kept across such a change.
    QPointer<ZTLabel> before = plain->label();
    diff->setDiff(diffOf(R"([{"op": "add", "path": "/address/city"}])"));
    EXPECT_TRUE(before.isNull()); // built again
    EXPECT_EQ(plain->labelColor().rgba(), 0xFF198754u);
    // The diff with its add is still set, so the change from green to red also shows that the
    // report outranks it.
    report->setReport(reportOf(R"({"errors": ["address missing"]})"));
    EXPECT_EQ(plain->labelColor().rgba(), 0xFFDC3545u);
    EXPECT_EQ(pages.pageView(QStringLiteral("name"))->objectName(), QStringLiteral("page_name"));
}

TEST(ZTTabbedPages, NewSettingsUpdateInPlaceAndDriveTheController)
{
    QList<int> reported;
    // Created without a parent; each content widget is placed in its page and from then on shares
    // that page's lifetime.
    auto *a = new QWidget, *b = new QWidget, *c = new QWidget;
    const auto pa = plainPage(QStringLiteral("a"), a), pb = plainPage(QStringLiteral("b"), b),
               pc = plainPage(QStringLiteral("c"), c);
    const auto onChanged = [&reported](int index) { reported << index; };
    // Starting at index 1 is not reported: the list is still empty until the jump to 0 below.
    ZTTabbedPages pages({.pages = {pa, pb}, .initialIndex = 1, .onChanged = onChanged});
    EXPECT_EQ(pages.index(), 1);
    EXPECT_EQ(b->parentWidget(), pages.currentPageView());
    EXPECT_TRUE(pages.tabBarArea()->isVisibleTo(&pages));
    QWidget *tabA = pages.tabView(QStringLiteral("a"));

    // Same count, another initial index: jumps and reports like a tap.
    pages.setParams({.pages = {pa, pb}, .initialIndex = 0, .onChanged = onChanged});
    EXPECT_EQ(pages.index(), 0);
    EXPECT_EQ(reported, QList<int>({0}));
    // Same index again, or none: nothing.
    pages.setParams({.pages = {pa, pb}, .initialIndex = 0, .onChanged = onChanged});
    // -1 stands for no requested index, so the current one stays.
    pages.setParams({.pages = {pa, pb}, .initialIndex = -1, .onChanged = onChanged});
    EXPECT_EQ(reported, QList<int>({0}));
    EXPECT_EQ(pages.index(), 0);
    // Another count: starts over at the initial index, reports nothing, keeps the shown tabs.
    pages.setParams({.pages = {pa, pb, pc}, .initialIndex = 2, .onChanged = onChanged});
    EXPECT_EQ(pages.index(), 2);
    EXPECT_EQ(reported, QList<int>({0}));
    // The same tab widget survives although the number of pages went from two to three.
    EXPECT_EQ(pages.tabView(QStringLiteral("a")), tabA);
    EXPECT_EQ(pages.tabStrip()->cells().size(), 3);
    EXPECT_EQ(c->parentWidget(), pages.currentPageView());

    // A tap reports; one page hides the bar; a page that goes takes its content along.
    pages.navigateTo(1);
    EXPECT_EQ(reported, QList<int>({0, 1}));
    QPointer<QWidget> gone(a);
    pages.setParams({.pages = {pb}, .initialIndex = 0, .onChanged = onChanged});
    // Removed pages are deleted later through posted events, and no event loop runs here, so the
    // deferred deletes are delivered by hand before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
    EXPECT_FALSE(pages.tabBarArea()->isVisibleTo(&pages));
    pages.setParams({.showTabs = false, .pages = {pb, pc}, .initialIndex = 0});
    // Two pages would normally bring the bar back, but showTabs = false keeps it hidden.
    EXPECT_FALSE(pages.tabBarArea()->isVisibleTo(&pages));
}

TEST(ZTTabbedPages, ClickOnATabSelectsIt)
{
    QList<int> reported;
    ZTTabbedPages pages({.pages = {plainPage(QStringLiteral("a")), plainPage(QStringLiteral("b"))},
                         .initialIndex = 0,
                         .onChanged = [&reported](int index) { reported << index; }});
    pages.resize(400, 300);
    pages.show();
    // The click needs a window that is really shown and laid out; the width checked below also
    // depends on it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pages));
    QWidget *second = pages.tabStrip()->cells().at(1);
    EXPECT_EQ(second->height(), 56);
    // Two tabs in a width of 400 get 200 each.
    EXPECT_EQ(second->width(), 200); // the tabs share the width
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_EQ(reported, QList<int>({1}));
    EXPECT_EQ(pages.index(), 1);
    QTest::mouseClick(second, Qt::LeftButton); // the selected tab again: nothing
    EXPECT_EQ(reported, QList<int>({1}));
}
