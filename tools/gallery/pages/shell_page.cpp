// The desktop shell: a home frame whose drawer launches demo applications as tabs; each
// application frames itself, opens slideouts (normal, modal, full width), a dialog and pushes.
// One interactive page and one page per screenshot scene, each set up without the launch delay.
#include "gallery/gallery_context.h"
#include "gallery/gallery_page.h"
#include "pkg_widgets/common/zt_box_layouts.h"

#include "application/registry/zt_widget_factory.h"
#include "core/apps/zt_application_component_mixin.h"
#include "core/apps/zt_application_events.h"
#include "core/apps/zt_application_launcher_service.h"
#include "core/apps/zt_applications_store.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core/zt_uuid_factory.h"
#include "pkg_core_ui/event_bus_extension.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/dialog/zt_dialog.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "widgets/drawer/zt_drawer_menu.h"
#include "widgets/scaffold/zt_application_scaffold.h"
#include "widgets/scaffold/zt_bars.h"
#include "widgets/slideout/zt_slideout.h"
#include "widgets/tabs/zt_application_caption.h"
#include "widgets/tabs/zt_dialog_component.h"
#include "widgets/tabs/zt_tabbed_application_container.h"

#include <QLabel>
#include <QVBoxLayout>

namespace shell_page {

using namespace zt;

// Demo applications run in a real shell around one ZTEventBus: ShellPage provides the bus, the
// scaffold model, the widget factory and the application store in one scope, then builds its frame
// on them. ShellFactory turns a component tag into a demo widget and hands other tags to the
// client's factory. The drawer and the buttons start applications through the launcher service,
// while the scenes fire the start event themselves and settle the page before going on. Component
// ids tie it together: a DemoApp acts on events that carry its own id, and finds its slideout
// through the parent id and the store.
const QString kFilesTag = QStringLiteral("zt-demo-files-app");
const QString kCampaignsTag = QStringLiteral("zt-demo-campaigns-app");
const QString kReportsTag = QStringLiteral("zt-demo-reports-app");
const QString kDetailsTag = QStringLiteral("zt-demo-details-slideout");
const QString kDialogTag = QStringLiteral("zt-demo-dialog");
// isDemo() leaves this tag out, so ShellFactory passes it on to the client's factory. The drawer
// entry "Not installed" and the unknown application scene rely on that.
const QString kNothingTag = QStringLiteral("zt-nothing");

// A new id for each launch keeps two tabs of the same tag apart: their events, their store entries
// and their children all go by id.
QString newId()
{
    return ZTUuidFactory::instance().newUuid();
}

// Leaves componentId unset. Whoever uses the result fills it in before it reaches the bus:
// launch() and ShellPage::open() through copyWith(id), the child and dialog openers by assignment.
// The unique part separates variants of one tag, such as the image bank and the archive under the
// Files tag.
ZTApplicationInfo demoInfo(const QString &tag, const QString &unique = {})
{
    ZTApplicationInfo info;
    info.componentTag = tag;
    info.componentUnique = unique;
    return info;
}

// What the page gives the demo components it builds.
struct DemoDependencies
{
    // Both pointers are borrowed from the ShellPage scope and may be null, so code that uses them
    // checks first.
    ZTEventBus *bus = nullptr;
    ZTScaffoldModel *model = nullptr;
};

// Fills in the bus alone; the other fields of the context keep their defaults.
ZTComponentContext busContext(ZTEventBus *bus)
{
    ZTComponentContext context;
    context.bus = bus;
    return context;
}

// The tag is tested before the unique part, and whatever matches nothing is called "Files". So the
// Files tag with "imagebank" gives "Image bank", the Files tag with no unique part gives "Files",
// and the Campaigns tag gives "Campaigns" whatever its unique part is.
QString demoCaption(const ZTApplicationInfo &info)
{
    if (info.componentTag == kCampaignsTag)
        return QStringLiteral("Campaigns");
    if (info.componentTag == kReportsTag)
        return QStringLiteral("Reports");
    if (info.componentUnique == u"imagebank")
        return QStringLiteral("Image bank");
    if (info.componentUnique == u"archive")
        return QStringLiteral("Archive");
    return QStringLiteral("Files");
}

// Opens an application as the drawer does: a fresh id, the launcher's exchange on the bus.
void launch(ZTEventBus *bus, const ZTApplicationInfo &info)
{
    // The drawer entries hold the bus in a QPointer, which turns null once the bus is gone; a
    // click after that does nothing.
    if (!bus)
        return;
    // One id serves twice: as the componentId of the new application and as the id the launcher
    // works under. A child slideout differs there, as it launches under the id of its parent.
    const QString id = newId();
    (new ZTApplicationLauncherService(info.copyWith(id), id, *bus))->doLaunch();
}

// A slideout of a demo application: its caption, the payload and a close button.
class DemoSlideout final : public QWidget, public ZTApplicationComponentMixin
{
public:
    DemoSlideout(ZTApplicationInfo info, DemoDependencies dependencies)
        : m_info(std::move(info))
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        // A copy for the close handler, which captures this id and a guarded bus pointer and so
        // does not depend on the slideout itself.
        const QString id = m_info.componentId;
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 20, 0, 0);
        // The payload is the caption of the opening application, so a slideout opened from Files
        // reads "Details of Files".
        column->addWidget(
            new ZTText(QStringLiteral("Details of %1").arg(m_info.payload), {.softWrap = true}), 0,
            Qt::AlignTop);
        column->addStretch(1);
        layout->addWidget(new ZTSlideout(
            {.caption = new ZTApplicationCaption(busContext(dependencies.bus), {.componentId = id}),
             .content = content,
             .buttons = {new ZTIconButton({.onPressed =
                                               [id, bus = QPointer<ZTEventBus>(dependencies.bus)] {
                                                   // The button only asks for a stop, by id. The
                                                   // slideout leaves the frame of its parent in
                                                   // DemoApp::onStopped, once the stopped event
                                                   // arrives.
                                                   if (bus)
                                                       bus->fire(ZTApplicationStopEvent{id});
                                               },
                                           .icon = ZTControlIcons::close,
                                           .label = fixedText(QStringLiteral("Close"))})},
             .padding = true}));
    }
    std::function<QString()> caption(QWidget *) const override
    {
        // Modal wins over full width: with both flags set the caption is "Modal details".
        const QString text = m_info.modal       ? QStringLiteral("Modal details")
                             : m_info.fullWidth ? QStringLiteral("Full-width details")
                                                : QStringLiteral("Details");
        return fixedText(text);
    }

private:
    ZTApplicationInfo m_info;
};

// A dialog the container opens over its barrier; it closes through its answer.
class DemoDialog final : public ZTDialog, public ZTDialogComponent
{
public:
    // The button's handler names m_answer while the base class is still being built, before that
    // member exists. This works because the lambda captures only this and reads the member when
    // the button is pressed; do not use m_answer directly in the base's arguments.
    DemoDialog()
        : ZTDialog({.width = 360,
                    .header = new ZTDialogHeader(fixedText(QStringLiteral("Demo dialog"))),
                    .body = new ZTDialogBody(
                        {.children = {new ZTText(QStringLiteral("Opened through the launcher."),
                                                 {.softWrap = true})}}),
                    .footer = new ZTDialogFooter(
                        {.children = {new ZTIconButton(
                             {.onPressed = [this] { m_answer.closeAfter(QStringLiteral("ok")); },
                              .icon = ZTControlIcons::check,
                              .label = fixedText(QStringLiteral("OK"))})}})})
        , m_answer(this)
    {}
    ZTModalAnswer<QString> &dialogAnswer() override { return m_answer; }

private:
    ZTModalAnswer<QString> m_answer;
};

// A demo application: its frame with actions and a drawer of the same actions; it shows its
// child slideout when the container reports it started, and lets it go when it stopped.
class DemoApp final : public QWidget, public ZTApplicationComponentMixin
{
public:
    DemoApp(ZTApplicationInfo info, DemoDependencies dependencies)
        : m_info(std::move(info))
        , m_dependencies(dependencies)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_pushed = new QLabel;
        // A pushed value is shown letter for letter. By default QLabel guesses the format and
        // would render text that looks like markup.
        m_pushed->setTextFormat(Qt::PlainText);
        auto *body = new QWidget;
        auto *column = new QVBoxLayout(body);
        column->setContentsMargins(20, 20, 20, 20);
        column->addWidget(new ZTText(
            QStringLiteral("%1: the content of the application.").arg(demoCaption(m_info)),
            {.softWrap = true}));
        column->addWidget(m_pushed);
        column->addStretch(1);

        QList<QWidget *> actions;
        QList<ZTDrawerMenuItem> items;
        struct Action
        {
            ZTIcons icon;
            QString label;
            std::function<void()> run;
        };
        // One list feeds both the bar buttons and the drawer entries, so an action added here
        // appears in both places with the same icon, label and effect.
        const QList<Action> all = {
            {ZTControlIcons::arrowLeft, QStringLiteral("Slideout"),
             [this] { openChild(false, false); }},
            {ZTControlIcons::arrowLeft, QStringLiteral("Modal"),
             [this] { openChild(true, false); }},
            {ZTControlIcons::arrowLeft, QStringLiteral("Full width"),
             [this] { openChild(false, true); }},
            {ZTControlIcons::check, QStringLiteral("Dialog"), [this] { openDialog(); }},
            {ZTControlIcons::arrowRight, QStringLiteral("Push"), [this] { pushToFiles(); }},
        };
        const QColor onBar = ThemeQt::current().colorScheme.onSecondary;
        for (const Action &action : all) {
            actions << new ZTIconButton({.onPressed = action.run,
                                         .icon = action.icon,
                                         .label = fixedText(action.label),
                                         .color = onBar,
                                         .labelColor = onBar});
            // Copied because action refers into a list that ends with the constructor, while the
            // drawer entry keeps its callback for later. The entry passes an application info,
            // which these actions ignore.
            auto run = action.run;
            items << *ZTDrawerMenuItem::render(
                action.icon, {}, fixedText(action.label),
                [run](const ZTApplicationInfo &) { run(); }, true);
        }
        // Calling the virtual caption() from the constructor is sound here: the class is final and
        // m_info is already set. The fixed drawer flag is read once, at this point, and room for
        // the close button is left out only when a model exists and its drawer is fixed.
        m_scaffold = new ZTApplicationScaffold(
            {.caption = caption(this),
             .actions = actions,
             .body = body,
             .drawer =
                 new ZTDrawerMenu({.header = new QWidget, .items = items, .size = {500, 800}}),
             .menuIconEnabled = true,
             .closeButtonRoom = !(dependencies.model && dependencies.model->fixedDrawer())},
            this);
        layout->addWidget(m_scaffold);
        // Without a bus the application still shows its frame, but it hears of no starts, stops or
        // pushes and its buttons open nothing.
        if (ZTEventBus *b = dependencies.bus) {
            EventBusExtension::registerHandler(*b, this, &DemoApp::onStarted);
            EventBusExtension::registerHandler(*b, this, &DemoApp::onStopped);
            EventBusExtension::registerHandler(*b, this, &DemoApp::onPush);
        }
    }
    // Mirrors the registrations in the constructor, so the bus cannot call into a destroyed
    // application. A handler added there needs its line here too.
    ~DemoApp() override
    {
        EventBusExtension::unregisterHandler(this, &DemoApp::onStarted);
        EventBusExtension::unregisterHandler(this, &DemoApp::onStopped);
        EventBusExtension::unregisterHandler(this, &DemoApp::onPush);
    }

    std::function<QString()> caption(QWidget *) const override
    {
        return fixedText(demoCaption(m_info));
    }

    // Started from the buttons, this goes through the launcher; the method of the same name in
    // ShellPage fires the start event directly for the scenes.
    void openChild(bool modal, bool fullWidth)
    {
        ZTApplicationInfo child = demoInfo(kDetailsTag);
        child.componentId = newId();
        // onStopped() compares this id with its own to recognise its child, so without it the
        // slideout would stay in the frame after it stopped.
        child.parentId = m_info.componentId;
        child.modal = modal;
        child.fullWidth = fullWidth;
        child.payload = demoCaption(m_info);
        // The launch runs under the id of this application, not that of the child, because
        // onStarted() waits for its own id before it shows the slideout.
        if (m_dependencies.bus)
            (new ZTApplicationLauncherService(child, m_info.componentId, *m_dependencies.bus))
                ->doLaunch();
    }
    // The dialog launches under its own id and gets no parent id, so the slideout handling of the
    // applications passes it over.
    void openDialog() const
    {
        ZTApplicationInfo dialog = demoInfo(kDialogTag);
        dialog.componentId = newId();
        dialog.modal = true;
        if (m_dependencies.bus)
            (new ZTApplicationLauncherService(dialog, dialog.componentId, *m_dependencies.bus))
                ->doLaunch();
    }
    void pushToFiles() const
    {
        ZTApplicationInfo files = demoInfo(kFilesTag);
        // A small JSON text as sample data. onPush() does not parse it but puts it behind "Pushed:
        // " as it arrives.
        files.pushValue = QStringLiteral("{\"id\": 7}");
        launch(m_dependencies.bus, files);
    }
    // The child the container attached, now shown in the slideout area.
    void showChild()
    {
        // A missing store, an unknown tab and a tab without a child all end in a null slideout,
        // which empties the area. The widget belongs to the child's entry in the store; this
        // method only looks it up.
        auto *store = maybeOf<ZTApplicationsStore>(this);
        const auto tab = store ? store->fetch(m_info.componentId) : nullptr;
        m_scaffold->setSlideout(tab && tab->info.childApp ? tab->info.childApp->componentRef.data()
                                                          : nullptr);
    }

private:
    void onStarted(const ZTApplicationStartedEvent &event)
    {
        // All demo applications listen on the same bus and hear each other's starts, so the id
        // decides whose slideout to refresh.
        if (event.applicationId == m_info.componentId)
            showChild();
    }
    void onStopped(const ZTApplicationStoppedEvent &event)
    {
        // The event describes the application that stopped, so the test is on its parent: this
        // frame reacts when its child goes, not when it stops itself.
        if (event.info.parentId != m_info.componentId)
            return;
        // Close first, while the scaffold still has the slideout, then take the widget away.
        if (m_scaffold->isSlideoutOpen())
            m_scaffold->doCloseDrawerOrSlideout();
        // Runs even when the area was already closed, so the scaffold does not keep pointing at a
        // child that has stopped.
        m_scaffold->setSlideout(nullptr);
    }
    void onPush(const ZTApplicationPushEvent &event)
    {
        if (event.componentId == m_info.componentId)
            m_pushed->setText(QStringLiteral("Pushed: %1").arg(event.pushValue));
    }

    // Its componentId is what the three bus handlers compare with, so it has to be set before the
    // widget is made; nothing here changes it later.
    ZTApplicationInfo m_info;
    DemoDependencies m_dependencies;
    ZTApplicationScaffold *m_scaffold = nullptr;
    QLabel *m_pushed = nullptr;
};

// The demo components, then the client's own table (its placeholders among them).
class ShellFactory final : public IWidgetFactory
{
public:
    explicit ShellFactory(DemoDependencies dependencies)
        : m_dependencies(dependencies)
    {}

    // The constructor returned for a demo tag captures this factory and calls create() on it, so
    // it must not be used after the factory is gone.
    std::optional<Constructor> factory(const QString &tag) const override
    {
        if (isDemo(tag))
            return Constructor(
                [this, tag](const ZTComponentContext &context, const std::optional<QString> &key,
                            const std::optional<JsonMap> &parameters, QWidget *parent) {
                    return create(tag, context, key, parameters, parent);
                });
        return m_client.factory(tag);
    }
    QWidget *create(const QString &tag, const ZTComponentContext &context,
                    const std::optional<QString> &key, const std::optional<JsonMap> &parameters,
                    QWidget *parent) const override
    {
        if (!isDemo(tag))
            return m_client.create(tag, context, key, parameters, parent);
        // The launch data reaches the widget as a map. Without parameters the info is read from an
        // empty map. The context and the key play no part for demo tags, as the bus comes from
        // m_dependencies.
        const ZTApplicationInfo info = ZTApplicationInfo::fromMap(parameters.value_or(JsonMap{}));
        QWidget *made = nullptr;
        // The last branch covers the three application tags, which differ only in their caption. A
        // tag added to isDemo() without a branch of its own would also become a DemoApp.
        if (tag == kDetailsTag)
            made = new DemoSlideout(info, m_dependencies);
        else if (tag == kDialogTag)
            made = new DemoDialog;
        else
            made = new DemoApp(info, m_dependencies);
        // The demo constructors take no parent, so ownership passes to the given parent here.
        made->setParent(parent);
        return made;
    }
    bool isRegistered(const QString &tag) const override
    {
        return isDemo(tag) || m_client.isRegistered(tag);
    }

private:
    // The one list behind factory(), create() and isRegistered(), which keeps their answers in
    // agreement.
    static bool isDemo(const QString &tag)
    {
        return tag == kFilesTag || tag == kCampaignsTag || tag == kReportsTag ||
               tag == kDetailsTag || tag == kDialogTag;
    }
    DemoDependencies m_dependencies;
    ZTWidgetFactory m_client;
};

// The home frame: bar, drawer of applications, the tabbed container and a line for the
// not-found reports (the error popup is the desktop's).
class ShellPage final : public QWidget
{
public:
    // flags sets the app-wide layout flags before the frames are built.
    explicit ShellPage(const std::function<void(ZTScaffoldModel &)> &flags = {})
    {
        auto *scope = new ZTProvider(this);
        // The order of these provides matters: the bus and the model come first because the
        // factory below hands their pointers to the demo components, and the store reads the bus
        // from the scope.
        m_bus = scope->provide<ZTEventBus>(
            [](const ZTProvider &) { return std::make_shared<ZTEventBus>(); });
        m_model = scope->provide<ZTScaffoldModel>(
            [](const ZTProvider &) { return std::make_shared<ZTScaffoldModel>(); });
        scope->provide<IWidgetFactory>([this](const ZTProvider &) {
            return std::make_shared<ShellFactory>(DemoDependencies{m_bus, m_model});
        });
        m_store = scope->provide<ZTApplicationsStore>([](const ZTProvider &p) {
            return std::make_shared<ZTApplicationsStoreImpl>(p.read<ZTEventBus>());
        });
        navigatorKey().attach(this);
        if (flags) {
            // The flags must be in place, and the work they queued done, before the frames are
            // built: the drawer width, the header text and the room for the close button are each
            // read once, during construction.
            flags(*m_model);
            drainMicrotasks();
        }

        auto *body = new QWidget(this); // in the page's scope before the container looks
        auto *column = tightColumn(body);
        m_container = new ZTTabbedApplicationContainer(
            gallery::contextAt(body), {.closeTooltip = fixedText(QStringLiteral("Close"))}, body);
        column->addWidget(m_container, 1);
        m_notFound = new QLabel(body);
        // The message comes from an event and is shown as plain text, whatever characters it
        // holds.
        m_notFound->setTextFormat(Qt::PlainText);
        m_notFound->setContentsMargins(20, 6, 20, 6);
        m_notFound->setStyleSheet(QStringLiteral("color: #ED2E1C;"));
        m_notFound->hide();
        column->addWidget(m_notFound);
        EventBusExtension::registerHandler(*m_bus, this, &ShellPage::onNotFound);

        const QColor onBar = ThemeQt::current().colorScheme.onSecondary;
        // m_scaffold is still null here. The handler reads it when the button is pressed, by which
        // time the constructor has set it.
        auto *menu = new ZTIconButton({.onPressed = [this] { m_scaffold->openDrawer(); },
                                       .icon = ZTControlIcons::menu,
                                       .color = onBar});
        auto *title =
            new ZTText(QStringLiteral("Zelmo Media Manager"),
                       {.style = ZTTextStyle{.color = onBar, .fontSize = 18, .fontWeight = 500}});
        auto *bar = new ZTAppBar({.leading = menu,
                                  .title = title,
                                  .backgroundColor = ThemeQt::current().colorScheme.secondary,
                                  .foregroundColor = onBar});
        // The menu is twice the drawer: its sub-panel opens beside the entries.
        const int menuWidth = qRound(2 * m_model->drawerWidth());
        // With a drawer width of 280, for example, the menu becomes 560 wide. The header and the
        // entries use the model and the bus, so both must have been provided by now.
        m_drawer = new ZTDrawerMenu(
            {.header = header(), .items = drawerItems(), .size = {menuWidth, 800}});
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_scaffold = new ZTScaffold({.appBar = bar, .drawer = m_drawer, .body = body}, this);
        layout->addWidget(m_scaffold);
    }
    ~ShellPage() override { EventBusExtension::unregisterHandler(this, &ShellPage::onNotFound); }

    // Opens an application at once, as the launcher does after its delay.
    QString open(const ZTApplicationInfo &info)
    {
        const QString id = newId();
        // The same id goes in as the target of the event and into the info. It is returned so that
        // a scene can hang a child on the application.
        m_bus->fire(ZTApplicationStartEvent{id, info.copyWith(id)});
        settle();
        return id;
    }
    // Expects the id of an application that is already in the store, such as the one open()
    // returned, since the entry is used without a check.
    void openChild(const QString &parentId, bool modal, bool fullWidth)
    {
        // Null when the parent is not a DemoApp; the child is then started but not shown by this
        // method.
        auto *app = dynamic_cast<DemoApp *>(m_store->fetch(parentId)->info.componentRef.data());
        ZTApplicationInfo child = demoInfo(kDetailsTag);
        child.componentId = newId();
        child.parentId = parentId;
        child.modal = modal;
        child.fullWidth = fullWidth;
        child.payload = QStringLiteral("Files");
        // The event is addressed to the parent and carries the child, the same pairing
        // DemoApp::openChild() gives the launcher.
        m_bus->fire(ZTApplicationStartEvent{parentId, child});
        settle();
        // Comes after settle() because showChild() reads the child from the store, where the start
        // event must have placed it first.
        if (app)
            app->showChild();
    }
    // Carries a change through in one call: the first drain runs what the event queued, the redraw
    // takes up the new state, and the second drain runs what the redraw queued. Scenes can then
    // use the result on their next line.
    void settle()
    {
        drainMicrotasks();
        m_container->redraw();
        drainMicrotasks();
    }
    ZTScaffold *scaffold() const { return m_scaffold; }
    ZTDrawerMenu *drawer() const { return m_drawer; }
    ZTScaffoldModel *model() const { return m_model; }

private:
    QWidget *header() const
    {
        // Read once, so the short "Z" appears only if the icons-only flag was set through the
        // constructor's flags.
        auto *box =
            new QLabel(m_model->iconsOnly() ? QStringLiteral("Z") : QStringLiteral("Applications"));
        box->setTextFormat(Qt::PlainText);
        box->setFixedHeight(120);
        box->setContentsMargins(20, 0, 20, 0);
        QFont font = box->font();
        font.setPixelSize(20);
        box->setFont(font);
        return box;
    }
    QList<ZTDrawerMenuItem> drawerItems() const
    {
        // Copied into each entry. The guarded pointer lets an entry outlive the bus, as launch()
        // returns on null.
        const auto open = [bus = QPointer<ZTEventBus>(m_bus)](const ZTApplicationInfo &info) {
            launch(bus, info);
        };
        QList<ZTDrawerSubMenuItem> media;
        // Both entries start the same tag; the unique part alone sets them apart and gives each
        // its own caption.
        for (const auto &[unique, label] :
             {std::pair{QStringLiteral("imagebank"), QStringLiteral("Image bank")},
              std::pair{QStringLiteral("archive"), QStringLiteral("Archive")}}) {
            media << *ZTDrawerSubMenuItem::render(ZTControlIcons::menu, demoInfo(kFilesTag, unique),
                                                  fixedText(label), open, true);
        }
        media << *ZTDrawerSubMenuItem::render(ZTControlIcons::close, demoInfo(kNothingTag),
                                              fixedText(QStringLiteral("Not installed")), open,
                                              true);
        // The order counts: the sub-panel scene opens Media by its index, 3, after Files (0),
        // Campaigns (1) and Reports (2). An entry put before Media shifts that index.
        QList<ZTDrawerMenuItem> items;
        items << *ZTDrawerMenuItem::render(ZTControlIcons::menu, demoInfo(kFilesTag),
                                           fixedText(QStringLiteral("Files")), open, true);
        items << *ZTDrawerMenuItem::render(ZTControlIcons::arrowRight, demoInfo(kCampaignsTag),
                                           fixedText(QStringLiteral("Campaigns")), open, true);
        items << *ZTDrawerMenuItem::render(ZTControlIcons::check, demoInfo(kReportsTag),
                                           fixedText(QStringLiteral("Reports")), open, true);
        // Carries no application of its own, only the sub-entries collected above.
        items << *ZTDrawerMenuItem::render(ZTControlIcons::arrowLeft, {},
                                           fixedText(QStringLiteral("Media")), open, true, media);
        items << *ZTDrawerMenuItem::render(ZTControlIcons::close, demoInfo(kNothingTag),
                                           fixedText(QStringLiteral("zt-nothing")), open, true);
        return items;
    }
    void onNotFound(const ZTApplicationNotFoundEvent &event)
    {
        // A later report replaces the text of an earlier one; the line stays visible once shown.
        m_notFound->setText(event.message);
        m_notFound->show();
    }

    // The first three pointers are borrowed from the scope, which holds the objects; the others
    // point to widgets in this page's tree.
    ZTEventBus *m_bus = nullptr;
    ZTScaffoldModel *m_model = nullptr;
    ZTApplicationsStore *m_store = nullptr;
    ZTTabbedApplicationContainer *m_container = nullptr;
    ZTScaffold *m_scaffold = nullptr;
    ZTDrawerMenu *m_drawer = nullptr;
    QLabel *m_notFound = nullptr;
};

// The two callbacks run at different times: layout inside the page's constructor, before the
// frames exist, and setup on the finished page. The page is returned without a parent.
QWidget *scene(const std::function<void(ShellPage &)> &setup,
               const std::function<void(ZTScaffoldModel &)> &layout = {})
{
    auto *page = new ShellPage(layout);
    // Sized before setup, so that tabs, drawers and slideouts are opened at the size of the
    // picture. Keep these numbers equal to kShellSize.
    page->resize(1280, 800);
    setup(*page);
    return page;
}

// Stays above the registrations: objects in one source file are initialised from top to bottom,
// and each registration copies this size.
const QSize kShellSize{1280, 800};

const gallery::PageRegistration shell{
    {.name = QStringLiteral("shell"),
     .title = QStringLiteral("Shell"),
     .build =
         [](QWidget *) { return scene([](ShellPage &page) { page.open(demoInfo(kFilesTag)); }); },
     .size = kShellSize}};
const gallery::PageRegistration oneTab{
    {.name = QStringLiteral("shell-one-tab"),
     .title = QStringLiteral("Shell: one tab"),
     .build =
         [](QWidget *) { return scene([](ShellPage &page) { page.open(demoInfo(kFilesTag)); }); },
     .size = kShellSize}};
const gallery::PageRegistration tabs{
    {.name = QStringLiteral("shell-tabs"),
     .title = QStringLiteral("Shell: tabs"),
     .build =
         [](QWidget *) {
             // Gives the tabs Files, Image bank and Campaigns. The first two share a tag and
             // differ in their unique part.
             return scene([](ShellPage &page) {
                 page.open(demoInfo(kFilesTag));
                 page.open(demoInfo(kFilesTag, QStringLiteral("imagebank")));
                 page.open(demoInfo(kCampaignsTag));
             });
         },
     .size = kShellSize}};
const gallery::PageRegistration drawerSubpanel{
    {.name = QStringLiteral("shell-drawer-subpanel"),
     .title = QStringLiteral("Shell: drawer with its sub-panel"),
     .build =
         [](QWidget *) {
             return scene([](ShellPage &page) {
                 page.open(demoInfo(kCampaignsTag));
                 page.scaffold()->openDrawer();
                 // Called for its effect, as the result is dropped. Keep it between opening the
                 // drawer and opening the sub-panel, when the entries are on show.
                 page.drawer()->getPositions();
                 // Index 3 is Media in drawerItems(), the one entry with sub-entries.
                 page.drawer()->openSubDrawer(3);
             });
         },
     .size = kShellSize}};
const gallery::PageRegistration drawerIcons{
    {.name = QStringLiteral("shell-drawer-icons"),
     .title = QStringLiteral("Shell: fixed drawer, icons only"),
     .build =
         [](QWidget *) {
             return scene([](ShellPage &page) { page.open(demoInfo(kReportsTag)); },
                          [](ZTScaffoldModel &model) {
                              // Passed as the layout callback because these flags have to be set
                              // before the frame and the Reports application are built; an
                              // application built with a fixed drawer leaves out the room for the
                              // close button.
                              model.setFixedDrawer(true);
                              model.setFixedDrawerOnlyIcons(true);
                          });
         },
     .size = kShellSize}};
const gallery::PageRegistration slideout{{.name = QStringLiteral("shell-slideout"),
                                          .title = QStringLiteral("Shell: slideout"),
                                          .build =
                                              [](QWidget *) {
                                                  return scene([](ShellPage &page) {
                                                      // The inner call runs first: it opens Files and
                                                      // returns the id that becomes the parent of the
                                                      // slideout. With both flags false the caption is
                                                      // "Details".
                                                      page.openChild(page.open(demoInfo(kFilesTag)),
                                                                     false, false);
                                                  });
                                              },
                                          .size = kShellSize}};
const gallery::PageRegistration slideoutModal{
    {.name = QStringLiteral("shell-slideout-modal"),
     .title = QStringLiteral("Shell: modal slideout"),
     .build =
         [](QWidget *) {
             return scene([](ShellPage &page) {
                 // The first flag is modal, so the slideout is captioned "Modal details".
                 page.openChild(page.open(demoInfo(kFilesTag)), true, false);
             });
         },
     .size = kShellSize}};
const gallery::PageRegistration unknownApp{
    {.name = QStringLiteral("shell-unknown-app"),
     .title = QStringLiteral("Shell: unknown application"),
     .build =
         [](QWidget *) {
             return scene([](ShellPage &page) {
                 page.open(demoInfo(kFilesTag)); // a second tab shows the tab bar
                 // ShellFactory does not know this tag as a demo and asks the client's factory. A
                 // not-found event then brings up the line below the container through
                 // onNotFound().
                 page.open(demoInfo(kNothingTag));
             });
         },
     .size = kShellSize}};

} // namespace shell_page
