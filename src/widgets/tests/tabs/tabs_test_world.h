/*
 * Wires an event bus, a component factory, a scaffold model and an applications store into one
 * provider scope and places a tab container on top. The helpers of World fire launch or stop
 * events on that bus and then call settle(), so a test can read tabs(), trace or the container
 * right after the call without waiting itself. SmallFactory builds the components for the tags
 * below. The recorder is subscribed before the container exists, so trace also holds what the
 * container's creation causes.
 */
#pragma once

// A desktop for the tab tests: the real bus, the real applications store, a small component
// table, a scaffold model and the container under test, with every launch-protocol event
// written down in the order it was delivered.

#include "widgets/common/zt_scope_context.h"
#include "widgets/scaffold/zt_scaffold_model.h"
#include "widgets/tabs/zt_dialog_component.h"
#include "widgets/tabs/zt_tabbed_application_container.h"

#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/apps/zt_application_component_mixin.h"
#include "core/apps/zt_application_events.h"
#include "core/apps/zt_application_launcher_service.h"
#include "core/apps/zt_applications_store.h"

#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_state_management/zt_provider.h"

#include <QCoreApplication>
#include <QHash>
#include <QStringList>

#include <chrono>
#include <memory>
#include <vector>

namespace zt::tabtest {

inline const QString kAppTag = QStringLiteral("zt-test-app");
inline const QString kOtherAppTag = QStringLiteral("zt-other-test-app");
inline const QString kThirdAppTag = QStringLiteral("zt-third-test-app");
inline const QString kSlideoutTag = QStringLiteral("zt-test-slideout");
inline const QString kDialogTag = QStringLiteral("zt-test-dialog");
// Has no row in SmallFactory: factory() gives nullopt for it and create() a null pointer.
inline const QString kMissingTag = QStringLiteral("zt-nothing");

// An application or slideout whose caption is a fixed text.
class CaptionedComponent final : public QWidget, public ZTApplicationComponentMixin
{
public:
    explicit CaptionedComponent(QString caption)
        : m_caption(std::move(caption))
    {}
    std::function<QString()> caption(QWidget *) const override
    {
        // The function holds its own copy of the text, so it can still be called after the
        // component is gone.
        return [text = m_caption] { return text; };
    }
    QString m_caption;
};

// A dialog that closes itself when answered.
class SelfClosingDialog final : public ZTDialog, public ZTDialogComponent
{
public:
    SelfClosingDialog()
        : ZTDialog({.width = 300, .height = 100})
    {}
    // Returns the one answer object the dialog holds, so an answer given through it reaches this
    // very instance.
    ZTModalAnswer<QString> &dialogAnswer() override { return m_answer; }
    ZTModalAnswer<QString> m_answer{this};
};

// The component registry of the tests: a few rows, exact tags.
class SmallFactory final : public IWidgetFactory
{
public:
    SmallFactory()
    {
        // Works in two steps: the outer lambda fixes the caption of a row, the inner one is the
        // constructor stored in the table. For kAppTag and the key "a1" it makes a widget named
        // "a1" with the caption "Test app"; without a key the name is empty. The parent argument
        // is ignored, so the widget comes back without a parent and the caller has to place or
        // delete it.
        const auto captioned = [](const QString &caption) {
            return [caption](const ZTComponentContext &, const std::optional<QString> &key,
                             const std::optional<JsonMap> &, QWidget *) {
                auto *w = new CaptionedComponent(caption);
                w->setObjectName(key.value_or(QString()));
                return static_cast<QWidget *>(w);
            };
        };
        m_rows.insert(kAppTag, captioned(QStringLiteral("Test app")));
        m_rows.insert(kOtherAppTag, captioned(QStringLiteral("Other app")));
        m_rows.insert(kThirdAppTag, captioned(QStringLiteral("Third app")));
        m_rows.insert(kSlideoutTag, captioned(QStringLiteral("Panel")));
        // The two fallback tags are ordinary rows. The table never turns an unregistered tag into
        // one of them by itself; a caller has to ask for the fallback tag.
        m_rows.insert(ZTComponentTags::unknownApp,
                      captioned(QStringLiteral("Unknown application")));
        m_rows.insert(ZTComponentTags::unknownSlideout,
                      captioned(QStringLiteral("Unknown slideout")));
        m_rows.insert(kDialogTag, [](const ZTComponentContext &, const std::optional<QString> &,
                                     const std::optional<JsonMap> &, QWidget *) {
            return static_cast<QWidget *>(new SelfClosingDialog);
        });
    }
    std::optional<Constructor> factory(const QString &tag) const override
    {
        auto it = m_rows.find(tag);
        // The constructor is copied out of the table, so the result does not depend on the row
        // staying in place.
        return it == m_rows.end() ? std::nullopt : std::optional<Constructor>(*it);
    }
    QWidget *create(const QString &tag, const ZTComponentContext &context,
                    const std::optional<QString> &key = {},
                    const std::optional<JsonMap> &parameters = {},
                    QWidget *parent = nullptr) const override
    {
        // The parent is passed on, but the rows above ignore it, so the new widget has none here
        // either.
        auto it = m_rows.find(tag);
        return it == m_rows.end() ? nullptr : (*it)(context, key, parameters, parent);
    }
    bool isRegistered(const QString &tag) const override { return m_rows.contains(tag); }

private:
    QHash<QString, Constructor> m_rows;
};

// Runs deferred tasks, zero timers and deferred deletes until nothing is left to do.
inline void settle()
{
    // One pass is not enough, since a timer or a delete may queue further microtasks. The fixed 30
    // rounds keep a task that queues itself again from hanging the test. Deferred deletes are sent
    // explicitly because processEvents() alone does not run them outside a running event loop.
    for (int round = 0; round < 30; ++round) {
        drainMicrotasks();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Picks up what the deletes of the last round queued.
    drainMicrotasks();
}

// Fills four fields and leaves the rest at their defaults; the callers set componentUnique,
// parentId or modal on the result where they need it.
inline ZTApplicationInfo appInfo(const QString &id, const QString &tag, const QString &payload = {},
                                 const QString &push = {})
{
    ZTApplicationInfo info;
    info.componentId = id;
    info.componentTag = tag;
    info.payload = payload;
    info.pushValue = push;
    return info;
}

// Owns the whole set-up. Tests use the public pointers directly, but these belong to the scope or
// the host and are valid just as long as the World.
class World
{
public:
    World()
        : m_scope(new ZTProvider(&m_host))
    {
        bus = m_scope->provide<ZTEventBus>(
            [](const ZTProvider &) { return std::make_shared<ZTEventBus>(); });
        // Provided by address, as the factory is a member of World and not made by the scope.
        m_scope->provideExternal<IWidgetFactory>(&factory);
        scaffold = m_scope->provide<ZTScaffoldModel>(
            [](const ZTProvider &) { return std::make_shared<ZTScaffoldModel>(); });
        // The store takes the bus by reference, so bus has to be assigned before this.
        store = m_scope->provide<ZTApplicationsStore>(
            [this](const ZTProvider &) { return std::make_shared<ZTApplicationsStoreImpl>(*bus); });
        record();
        m_host.resize(1000, 700);
        container = new ZTTabbedApplicationContainer(
            context(), {.closeTooltip = [] { return QStringLiteral("Close"); }}, &m_host);
        container->resize(1000, 700);
        // Lets the start-up tasks of the container finish, so a test begins at rest. The trace is
        // not cleared; a test that compares all of it has to allow for entries from here.
        settle();
    }
    ~World()
    {
        // The container goes first, while the store and the bus from its context still exist.
        // Clearing the store and settling afterwards runs the remaining tasks and deletes before
        // the scope is destroyed with m_host.
        delete container;
        store->clear();
        settle();
    }
    World(const World &) = delete;
    World &operator=(const World &) = delete;

    // The second argument is the application the launch is addressed to: a tab or dialog passes
    // its own id, a slideout the id of its parent. The delay of 0 ms lets settle() see the launch
    // through without real waiting.
    void launch(const ZTApplicationInfo &info, const QString &applicationId)
    {
        (new ZTApplicationLauncherService(info, applicationId, *bus, std::chrono::milliseconds(0)))
            ->doLaunch();
        settle();
    }
    // `unique` tells apart tabs of one tag (else a second one replaces or re-activates the first).
    void open(const QString &id, const QString &tag = kAppTag, const QString &payload = {},
              const QString &unique = {})
    {
        ZTApplicationInfo info = appInfo(id, tag, payload);
        info.componentUnique = unique;
        launch(info, id);
    }
    // A start page: lands only while no tab is open.
    void openStartPage(const QString &id)
    {
        // Does not go through launch(), because the start page flag has to be set on the launcher
        // before doLaunch().
        auto *launcher = new ZTApplicationLauncherService(appInfo(id, kOtherAppTag), id, *bus,
                                                          std::chrono::milliseconds(0));
        launcher->setStartPage(true);
        launcher->doLaunch();
        settle();
    }
    void openSlideout(const QString &id, const QString &parent)
    {
        // For "s1" on "a1" the component id is "s1", while both the parent id and the application
        // addressed are "a1".
        ZTApplicationInfo info = appInfo(id, kSlideoutTag);
        info.parentId = parent;
        launch(info, parent);
    }
    void openDialog(const QString &id, const QString &tag = kDialogTag)
    {
        ZTApplicationInfo info = appInfo(id, tag);
        // The modal flag, not the tag, marks the launch as a dialog, so another tag can be passed
        // to try a component that is no dialog.
        info.modal = true;
        launch(info, id);
    }
    void stop(const QString &id)
    {
        bus->fire(ZTApplicationStopEvent{id});
        settle();
    }

    // "a1[s1]* b1": the tabs in order, a child in brackets, the active one starred.
    QString tabs() const
    {
        // With tabs a1 and b1, slideout s1 on a1 and a1 active, the parts are "a1[s1]*" and "b1".
        // The star follows the bracket, and an empty store gives an empty string.
        QStringList parts;
        for (const ZTTabbedApplicationPtr &tab : store->tabs()) {
            QString part = tab->id;
            if (tab->info.childApp)
                part += u'[' + tab->info.childApp->componentId + u']';
            if (store->activeId() == tab->id)
                part += u'*';
            parts << part;
        }
        return parts.join(u' ');
    }

    QWidget &host() { return m_host; }
    const ZTProvider &scope() const { return *m_scope; }
    // The context of what the world's scope holds.
    ZTComponentContext context() const { return componentContextOf(*m_scope); }

    // Declared before m_host and therefore destroyed after it, so the address held by the scope
    // stays valid to the end.
    SmallFactory factory;
    ZTEventBus *bus = nullptr;
    ZTScaffoldModel *scaffold = nullptr;
    ZTApplicationsStore *store = nullptr;
    ZTTabbedApplicationContainer *container = nullptr;
    // Grows by one line for each recorded event. Tests may clear it before the step they look at.
    QStringList trace;

private:
    // E cannot be deduced from a lambda, so callers name it. That also gives the generic lambdas
    // in record() their argument type.
    template <class E>
    void note(std::function<QString(const E &)> line)
    {
        m_subscriptions.push_back(
            bus->listen<E>(&m_recorder, [this, line](const E &e) { trace << line(e); }));
    }
    void record()
    {
        // Shows a missing info as "-", so a request that found nothing reads "InfoResponse(a1,
        // found=-)".
        const auto idOf = [](const std::optional<ZTApplicationInfo> &info) {
            return info ? info->componentId : QStringLiteral("-");
        };
        note<ZTApplicationStartingEvent>([](const auto &) { return QStringLiteral("Starting"); });
        note<ZTApplicationStartEvent>(
            [](const auto &e) { return QStringLiteral("Start(%1)").arg(e.applicationId); });
        note<ZTApplicationStartDeclinedEvent>(
            [](const auto &e) { return QStringLiteral("Declined(%1)").arg(e.applicationId); });
        note<ZTApplicationStartedEvent>(
            [](const auto &e) { return QStringLiteral("Started(%1)").arg(e.applicationId); });
        note<ZTApplicationInfoRequestEvent>(
            [](const auto &e) { return QStringLiteral("InfoRequest(%1)").arg(e.applicationId); });
        note<ZTApplicationInfoResponseEvent>([idOf](const auto &e) {
            return QStringLiteral("InfoResponse(%1, found=%2)")
                .arg(e.applicationId, idOf(e.foundInfo));
        });
        note<ZTApplicationPushEvent>([](const auto &e) {
            return QStringLiteral("Push(%1, %2)").arg(e.componentId, e.pushValue);
        });
        note<ZTApplicationStopEvent>(
            [](const auto &e) { return QStringLiteral("Stop(%1)").arg(e.componentId); });
        note<ZTApplicationStoppedEvent>(
            [](const auto &e) { return QStringLiteral("Stopped(%1)").arg(e.info.componentId); });
        note<ZTApplicationActivateEvent>(
            [](const auto &e) { return QStringLiteral("Activate(%1)").arg(e.info.componentId); });
        note<ZTApplicationDeactivateEvent>(
            [](const auto &e) { return QStringLiteral("Deactivate(%1)").arg(e.info.componentId); });
        note<ZTApplicationTabChangedEvent>(
            [](const auto &) { return QStringLiteral("TabChanged"); });
        note<ZTApplicationNotFoundEvent>(
            [](const auto &e) { return QStringLiteral("NotFound(%1)").arg(e.message); });
        note<ZTApplicationCountEvent>([](const auto &) { return QStringLiteral("Count"); });
        note<ZTApplicationPayloadEvent>([](const auto &) { return QStringLiteral("Payload"); });
    }

    // Has to stay ahead of m_scope, whose initializer takes its address. As the scope's parent it
    // also deletes the scope, after m_subscriptions and m_recorder have gone.
    QWidget m_host;
    ZTProvider *m_scope;
    QObject m_recorder;
    std::vector<ZTEventBusSubscription> m_subscriptions;
};

} // namespace zt::tabtest
