// The screens of the applications store's tabs: built once per tab or slideout where they are
// shown, released when they leave the store, and gone with their builder.
#include "../../../core/tests/apps/apps_fixture.h"

#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/apps/zt_applications_store.h"
#include "core/models/zt_busy_model.h"
#include "pkg_core/zt_microtask.h"
#include "widgets/tabs/i_child_context_source.h"
#include "widgets/tabs/zt_tab_components.h"

#include <QPointer>
#include <QWidget>

#include <memory>

using namespace Qt::StringLiterals;

namespace zt {
namespace {

using testing::AppsFixture;
using testing::RecordedComponent;
namespace Tags = ZTComponentTags;

// A context of the fixture's registry and bus.
ZTComponentContext contextOf(const IWidgetFactory *components, ZTEventBus *bus)
{
    ZTComponentContext context;
    context.components = components;
    context.bus = bus;
    return context;
}

struct TabComponentsTest : AppsFixture
{
    TabComponentsTest()
        : store(bus)
        , screens(std::make_unique<ZTTabComponents>(contextOf(&components, &bus), store, &host))
    {}

    ZTApplicationsStoreImpl store;
    QWidget host;
    std::unique_ptr<ZTTabComponents> screens;
};

TEST_F(TabComponentsTest, EachTabAndSlideoutIsBuiltOnceUnderTheHostWithKeyAndMapForm)
{
    const ZTApplicationInfo users = info(u"a"_qs, Tags::usersApp, u"{\"id\":1}"_qs);
    store.add(tab(users));
    const RecordedComponent *component = built(store.fetch(u"a"_qs)->info);
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->tag, Tags::usersApp);
    EXPECT_EQ(component->key, std::optional<QString>(u"a"_qs));
    ASSERT_TRUE(component->parameters.has_value());
    EXPECT_EQ(ZTApplicationInfo::fromMap(*component->parameters).payload, users.payload);
    EXPECT_EQ(component->parentWidget(), &host);
    EXPECT_EQ(store.findForWidget(component)->componentId, u"a");

    store.attachChild(store.fetch(u"a"_qs), child(u"s"_qs, u"a"_qs));
    ASSERT_NE(built(*store.fetch(u"a"_qs)->info.childApp), nullptr);
    EXPECT_EQ(built(*store.fetch(u"a"_qs)->info.childApp)->tag, Tags::userRecordEditorSlideout);
    EXPECT_EQ(built(store.fetch(u"a"_qs)->info), component) << "the tab keeps its screen";
    EXPECT_EQ(builds, 2);

    // Changes that bring nothing new build nothing: activation, a matching start.
    store.activate(QString());
    store.add(tab(info(u"a2"_qs, Tags::usersApp, u"{\"id\":1}"_qs)));
    EXPECT_EQ(builds, 2);
}

// Whatever way a screen leaves the store, it is released; a screen the replacing info still
// holds stays.
TEST_F(TabComponentsTest, ScreensThatLeaveTheStoreAreReleased)
{
    store.add(tab(info(u"a"_qs, Tags::usersApp, u"{\"id\":1}"_qs)));
    store.add(tab(info(u"b"_qs, Tags::fileSystemApp)));
    store.attachChild(store.fetch(u"b"_qs), child(u"s1"_qs, u"b"_qs));
    QPointer<QWidget> replacedTab = store.fetch(u"a"_qs)->info.componentRef;
    QPointer<QWidget> tabB = store.fetch(u"b"_qs)->info.componentRef;
    QPointer<QWidget> firstChild = store.fetch(u"b"_qs)->info.childApp->componentRef;

    store.add(tab(info(u"a3"_qs, Tags::usersApp, u"{\"id\":2}"_qs)));
    store.attachChild(store.fetch(u"b"_qs), child(u"s2"_qs, u"b"_qs));
    runDeletions();
    EXPECT_TRUE(replacedTab.isNull()) << "a tab replaced in place";
    EXPECT_TRUE(firstChild.isNull()) << "a replaced slideout";
    EXPECT_FALSE(tabB.isNull()) << "the tab re-added with its new slideout keeps its screen";

    QPointer<QWidget> secondChild = store.fetch(u"b"_qs)->info.childApp->componentRef;
    ASSERT_FALSE(secondChild.isNull());
    store.stop(u"s2"_qs);
    runDeletions();
    EXPECT_TRUE(secondChild.isNull()) << "a stopped slideout";
    EXPECT_FALSE(tabB.isNull());

    QPointer<QWidget> tabA3 = store.fetch(u"a3"_qs)->info.componentRef;
    store.stop(u"b"_qs);
    runDeletions();
    EXPECT_TRUE(tabB.isNull()) << "a stopped tab";
    store.clear();
    runDeletions();
    EXPECT_TRUE(tabA3.isNull()) << "cleared";
}

// An unknown tag opens its kind's placeholder, which says so itself: no not-found event (the
// error popup) over it. Only where nothing at all can be built is the tag reported, once.
TEST_F(TabComponentsTest, UnknownTagsOpenTheirKindsPlaceholderAndOnlyNothingIsReported)
{
    store.add(tab(info(u"a"_qs, u"zt-nothing"_qs)));
    store.attachChild(store.fetch(u"a"_qs), child(u"s"_qs, u"a"_qs, u"zt-nothing-slideout"_qs));
    drainMicrotasks();
    const ZTApplicationInfo &open = store.fetch(u"a"_qs)->info;
    ASSERT_NE(built(open), nullptr);
    EXPECT_EQ(built(open)->tag, Tags::unknownApp);
    EXPECT_EQ(built(open)->key, std::optional<QString>(u"a"_qs));
    ASSERT_NE(built(*open.childApp), nullptr);
    EXPECT_EQ(built(*open.childApp)->tag, Tags::unknownSlideout);
    EXPECT_EQ(ZTApplicationInfo::fromMap(*built(*open.childApp)->parameters).componentTag,
              u"zt-nothing-slideout");
    EXPECT_TRUE(notFoundMessages.isEmpty());

    ZTApplicationsStoreImpl bare(bus);
    QWidget place;
    ZTTabComponents nothing(contextOf(nullptr, &bus), bare, &place);
    bare.add(tab(info(u"b"_qs, u"zt-nothing"_qs)));
    bare.activate(u"b"_qs);
    drainMicrotasks();
    EXPECT_TRUE(bare.fetch(u"b"_qs)->info.componentRef.isNull());
    EXPECT_EQ(notFoundMessages, QStringList{u"Application not found (zt-nothing)"_qs})
        << "reported once, not at every change";
}

// What it built goes with it; a tab opened before it followed the store is built at once.
TEST_F(TabComponentsTest, ScreensGoWithTheirBuilderAndEarlierTabsAreBuiltAtOnce)
{
    store.add(tab(info(u"a"_qs, Tags::usersApp)));
    QPointer<QWidget> shown = store.fetch(u"a"_qs)->info.componentRef;
    ASSERT_FALSE(shown.isNull());
    screens.reset();
    EXPECT_TRUE(shown.isNull());
    EXPECT_TRUE(store.fetch(u"a"_qs)->info.componentRef.isNull());

    screens = std::make_unique<ZTTabComponents>(contextOf(&components, &bus), store, &host);
    EXPECT_NE(built(store.fetch(u"a"_qs)->info), nullptr);
}

// A tab that gives its children its own busy model, and a child that keeps the busy model of the
// context it was built with.
class OwnBusyTab final : public QWidget, public IChildContextSource
{
public:
    OwnBusyTab(const ZTComponentContext &context, QWidget *parent)
        : QWidget(parent)
        , m_children(context)
    {
        m_children.busy = &busy;
    }
    const ZTComponentContext &childContext() const override { return m_children; }
    ZTBusyModel busy;

private:
    ZTComponentContext m_children;
};

class BusyRecorder final : public QWidget
{
public:
    BusyRecorder(const ZTComponentContext &context, QWidget *parent)
        : QWidget(parent)
        , busy(context.busy)
        , bus(context.bus)
    {}
    ZTBusyModel *busy;
    ZTEventBus *bus;
};

// A tab's child is built with the context its tab gives its children, also as a placeholder;
// a tab that gives none hands on the shell's.
TEST_F(TabComponentsTest, ChildrenWorkInTheContextTheirTabGivesThem)
{
    const auto make = [](auto construct) {
        return [construct](const ZTComponentContext &context, const std::optional<QString> &,
                           const std::optional<JsonMap> &,
                           QWidget *parent) -> QWidget * { return construct(context, parent); };
    };
    const auto recorder = make([](const ZTComponentContext &c, QWidget *p) -> QWidget * {
        return new BusyRecorder(c, p);
    });
    const ZTComponentTable table(
        {{Tags::usersApp, make([](const ZTComponentContext &c, QWidget *p) -> QWidget * {
              return new OwnBusyTab(c, p);
          })},
         {Tags::fileSystemApp,
          make([](const ZTComponentContext &, QWidget *p) -> QWidget * { return new QWidget(p); })},
         {Tags::userRecordEditorSlideout, recorder},
         {Tags::unknownSlideout, recorder}});
    ZTBusyModel shellBusy;
    ZTComponentContext shell = contextOf(&table, &bus);
    shell.busy = &shellBusy;
    screens = std::make_unique<ZTTabComponents>(shell, store, &host);

    store.add(tab(info(u"own"_qs, Tags::usersApp)));
    store.add(tab(info(u"plain"_qs, Tags::fileSystemApp)));
    const auto *own = dynamic_cast<OwnBusyTab *>(store.fetch(u"own"_qs)->info.componentRef.data());
    ASSERT_NE(own, nullptr);
    const struct
    {
        const char *what;
        QString tab;
        QString tag;
        const ZTBusyModel *busy;
    } cases[] = {
        {"a slideout of a tab with a context of its own", u"own"_qs, Tags::userRecordEditorSlideout,
         &own->busy},
        {"the placeholder of an unknown slideout there", u"own"_qs, u"zt-nothing-slideout"_qs,
         &own->busy},
        {"a slideout of a tab without one", u"plain"_qs, Tags::userRecordEditorSlideout,
         &shellBusy},
    };
    for (const auto &c : cases) {
        store.attachChild(store.fetch(c.tab), child(c.tab + c.tag, c.tab, c.tag));
        const auto *built =
            dynamic_cast<BusyRecorder *>(store.fetch(c.tab)->info.childApp->componentRef.data());
        ASSERT_NE(built, nullptr) << c.what;
        EXPECT_EQ(built->busy, c.busy) << c.what;
        EXPECT_EQ(built->bus, &bus) << c.what << ": the other services are the tab's";
    }
    screens.reset(); // before the table it builds from
}

} // namespace
} // namespace zt
