/*
 * Builds the desktop from a JSON configuration: the user's state picks a section, the section
 * lists component tags for each area, and the registry turns the tags into widgets. At
 * construction it shows what is at hand, then starts a load; a change of the model and a finished
 * load both end in rebuild. Rebuilding compares tags first, so components whose area did not
 * change stay alive with their state. The body is permanent, while header, footer and offstage
 * exist only as long as they have components.
 */
#include "application/desktop/zt_desktop.h"

#include "application/routes/my_home_page.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/desktop/zt_desktop_configuration_model.h"
#include "core/events/app_events.h"
#include "core/models/zt_configuration_model.h"
#include "core/models/zt_font_availability_model.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/event_bus_extension.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_state_management/zt_consumer.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace zt {
namespace {

const QColor kDividerGrey(0xFF9E9E9E);

// The enum value is the index into m_areas, so a new area also needs a slot there.
int areaIndex(ZTDesktop::Area area)
{
    return static_cast<int>(area);
}

// The footer bar: its decoration for the current theme painted over its whole box.
class DesktopFooterBar final : public QWidget
{
public:
    // Keeps the function and not a finished decoration: it is called at each paint with the theme
    // of that moment.
    explicit DesktopFooterBar(ZTDesktop::FooterDecoration decoration)
        : m_decoration(std::move(decoration))
    {
        setObjectName(QStringLiteral("ztDesktopFooter"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_decoration)
            return;
        QPainter painter(this);
        m_decoration(*this, ThemeQt::current()).paint(painter, QRectF(rect()));
    }

private:
    ZTDesktop::FooterDecoration m_decoration;
};

// A grey vertical line between two footer components.
class DesktopFooterDivider final : public QWidget
{
public:
    DesktopFooterDivider()
    {
        // footerDividers() finds the dividers by this name, while placeComponents recognises them
        // by their type.
        setObjectName(QStringLiteral("ztDesktopFooterDivider"));
        setFixedWidth(ZTDesktop::kDividerWidth);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const int x = width() / 2;
        painter.fillRect(
            QRect(x, ZTDesktop::kDividerInset, 1, height() - 2 * ZTDesktop::kDividerInset),
            kDividerGrey);
    }
};

// True for policies that carry the expand flag in both directions, such as Expanding; the usual
// Preferred can grow but does not count.
bool fillsBoth(const QWidget &component)
{
    const QSizePolicy policy = component.sizePolicy();
    return (policy.horizontalPolicy() & QSizePolicy::ExpandFlag) &&
           (policy.verticalPolicy() & QSizePolicy::ExpandFlag);
}

} // namespace

ZTDesktop::ZTDesktop(const ZTComponentContext &context, QWidget *parent,
                     FooterDecoration footerDecoration)
    : QWidget(parent)
    , m_footerDecoration(std::move(footerDecoration))
    , m_column(new QVBoxLayout(this))
    , m_context(context)
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // The body is always there and takes the height the other areas leave.
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("ztDesktopBody"));
    auto *layers = new QGridLayout(body);
    layers->setContentsMargins(0, 0, 0, 0);
    layers->setSpacing(0);
    m_column->addWidget(body, 1);
    // Must be set before attach(), which already rebuilds and places components in this body.
    m_areas[areaIndex(Area::desktop)].container = body;
    attach();
}

ZTDesktop::~ZTDesktop()
{
    // The bus was given this object as a handler, so it has to be released before the desktop
    // goes.
    EventBusExtension::unregisterHandler(this, &ZTDesktop::ON_UserIsImpersonating);
}

ZTDesktop::FooterDecoration ZTDesktop::primaryTopBorder()
{
    // Takes the colour from the theme passed in at each paint, so the border follows a change of
    // theme without being set again.
    return [](const QWidget &, const ThemeData &theme) {
        ZTDecoration decoration;
        decoration.top = ZTBorderSide{theme.colorScheme.primary, double(kTopBorderWidth)};
        return decoration;
    };
}

// These names are the keys of the lists in the configuration; with another spelling the lists
// would not be found and the area would stay empty.
QString ZTDesktop::listName(Area area)
{
    switch (area) {
    case Area::header:
        return QStringLiteral("header");
    case Area::desktop:
        return QStringLiteral("desktop");
    case Area::footer:
        return QStringLiteral("footer");
    case Area::offstage:
        return QStringLiteral("offstage");
    }
    return {};
}

// No user, or one not signed in, sees "public"; a signed-in user who is both valid and active sees
// "private"; one who is signed in but inactive, say, sees "blocked".
QString ZTDesktop::sectionName(const ZTUserInfoModel *users)
{
    // Signed in counts only while the streaming connection is up.
    if (users == nullptr || !users->isSignedIn())
        return QStringLiteral("public");
    if (users->isValid() && users->isActive())
        return QStringLiteral("private");
    return QStringLiteral("blocked");
}

// A missing section becomes an empty map, which gives no tags and so clears the areas.
JsonMap ZTDesktop::section(const JsonMap &configuration, const QString &name)
{
    const JsonMapPtr found = configuration.value(name).toMap();
    return found ? *found : JsonMap();
}

// Keeps the order of the list, because it decides the placement and the layering. Entries that are
// not strings are passed over: ["a", 5, "b"] gives a and b.
QStringList ZTDesktop::tagsOf(const JsonMap &section, Area area)
{
    QStringList tags;
    const JsonListPtr list = section.value(listName(area)).toList();
    if (!list)
        return tags;
    for (const JsonValue &entry : *list) {
        if (entry.isString())
            tags.append(entry.toString());
    }
    return tags;
}

// A user acting for a customer comes first, then the customer of the command line, then the user's
// own. With "x" on the command line, a user who acts for "y" gets the name from the user model,
// and "x" again once that ends.
std::optional<QString> ZTDesktop::customerNameFor(const ZTUserInfoModel *users,
                                                  const QString &commandLineCustomer)
{
    if (users != nullptr && users->impersonateFor())
        return MyHomePage::customerName(*users);
    if (!commandLineCustomer.isEmpty())
        return commandLineCustomer;
    return users != nullptr ? MyHomePage::customerName(*users) : std::nullopt;
}

bool ZTDesktop::event(QEvent *event)
{
    // A new theme arrives as a new palette.
    if (event->type() == QEvent::PaletteChange && area(Area::footer))
        applyFooterTheme(*area(Area::footer));
    return QWidget::event(event);
}

// The footer's height and its components' default text colour, from the current theme.
void ZTDesktop::applyFooterTheme(QWidget &footer)
{
    // Runs when the footer is made and again at each palette change of the desktop. The palette
    // set here belongs to the footer, so it does not trigger another round through event().
    const ThemeData &theme = ThemeQt::current();
    const auto *extension = theme.extension<ZTDesktopThemeExtension>();
    footer.setFixedHeight(extension ? qRound(extension->footerHeight) : kFallbackFooterHeight);
    const QColor text = extension && extension->footerTextColor
                            ? *extension->footerTextColor
                            : theme.colorScheme.onTertiaryContainer;
    // Starts from the footer's present palette so that the other roles survive; the three roles
    // cover plain text, input text and button text.
    QPalette palette = footer.palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, text);
    footer.setPalette(palette);
}

void ZTDesktop::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), ThemeQt::current().scaffoldBackgroundColor);
}

// Listens to the configuration model and the bus, then starts a load.
void ZTDesktop::attach()
{
    ZTDesktopConfigurationModel *model = m_context.desktopConfiguration;
    ZTEventBus *bus = m_context.bus;
    if (bus != nullptr)
        EventBusExtension::registerHandler(*bus, this, &ZTDesktop::ON_UserIsImpersonating);
    if (model != nullptr) {
        // Calls rebuild now and on every change of the configuration.
        m_consumer = new ZTConsumer<ZTDesktopConfigurationModel>(
            this, std::tie(*model), [this](ZTDesktopConfigurationModel &) { rebuild(); });
    } else {
        // Without a model no change will be reported, so the default configuration is shown once
        // here.
        rebuild();
    }
    const ZTConfigurationModel *commandLine = m_context.configuration;
    // Comes after the first rebuild, so there is something to see while the load is running.
    startLoad(
        customerNameFor(m_context.userInfo, commandLine ? commandLine->customer() : QString()),
        false);
}

// Prefers the user model that came with the event over the one in the context. The command-line
// customer is not asked here, unlike at the start, and the load is forced.
void ZTDesktop::ON_UserIsImpersonating(const UserIsImpersonatingEvent &event)
{
    const ZTUserInfoModel *users =
        event.userInfoModel ? event.userInfoModel.data() : m_context.userInfo;
    startLoad(users ? MyHomePage::customerName(*users) : std::nullopt, true);
}

void ZTDesktop::startLoad(const std::optional<QString> &customerName, bool force)
{
    // Counts each start, also one that ends early for lack of a loader; m_loadsInstalled counts
    // those that brought a configuration. Loads can overlap, as nothing here cancels an earlier
    // one.
    ++m_loadsStarted;
    detach(runLoad(QPointer<ZTDesktop>(this), customerName, force),
           "loading the desktop configuration");
}

// Holds the desktop through a guarded pointer and the name by value, because the coroutine can
// outlive both the widget and the caller's arguments.
QCoro::Task<void> ZTDesktop::runLoad(QPointer<ZTDesktop> self, std::optional<QString> name,
                                     bool force)
{
    LoadConfigurationOptions options;
    options.customerName = name.value_or(QString());
    options.force = force;
    const ZTDesktopConfigurationLoader *loader = self ? self->m_context.desktopLoader : nullptr;
    if (!loader) {
        logger().log(Level::FINE,
                     QStringLiteral("No configuration to load: the tree lacks a loader"));
        co_return;
    }
    const bool installed = co_await loader->load(std::move(options));
    // The desktop may have been destroyed during the wait, so the pointer is tested again before
    // use. If nothing was installed, the present view stays.
    if (!self || !installed)
        co_return;
    ++self->m_loadsInstalled;
    self->rebuild();
}

void ZTDesktop::rebuild()
{
    const ZTDesktopConfigurationModel *model = m_context.desktopConfiguration;
    const JsonMapPtr configuration =
        model ? model->configuration() : ZTDesktopConfigurationModel::defaultConfiguration();
    const ZTUserInfoModel *users = m_context.userInfo;
    m_section = sectionName(users);
    const JsonMap shown = section(configuration ? *configuration : JsonMap(), m_section);
    // Depends on being signed in and not on the section, so a blocked user's footer has dividers
    // too.
    const bool dividers = users != nullptr && users->isSignedIn();
    for (Area area : {Area::header, Area::desktop, Area::footer, Area::offstage})
        buildArea(area, tagsOf(shown, area), dividers);
}

// Keeps the area's components while its tags stay; the footer only places its components
// again when the dividers come or go.
void ZTDesktop::buildArea(Area area, const QStringList &tags, bool dividers)
{
    AreaState &state = m_areas[areaIndex(area)];
    // The built flag tells an area that was never built from one that was built with an empty
    // list; the tags alone would look the same.
    const bool sameTags = state.built && state.tags == tags;
    if (sameTags && (area != Area::footer || dividers == m_footerDividers))
        return;
    if (area == Area::footer)
        m_footerDividers = dividers;
    if (!sameTags) {
        // The old components go before new ones are made, so two of the same kind never live side
        // by side here. One that was already destroyed elsewhere is a null pointer by now, and
        // deleting that does nothing.
        for (const QPointer<QWidget> &component : std::as_const(state.components))
            delete component.data();
        state.components.clear();
        // Recorded even if a tag yields no component, so a failed one is not tried again until the
        // list changes.
        state.tags = tags;
        state.built = true;
        for (QWidget *component : makeComponents(tags))
            state.components.append(component);
    }
    if (area != Area::desktop && state.components.isEmpty()) {
        // No empty bar: an area without components is not there.
        delete state.container.data();
        state.container = nullptr;
        return;
    }
    if (!state.container)
        state.container = makeContainer(area);
    placeComponents(area);
}

// Returns the components in the order of the tags, but possibly fewer of them, so the positions of
// the two lists need not match. The desktop is the first parent; placing a component in a layout
// hands it to the area's container.
QList<QWidget *> ZTDesktop::makeComponents(const QStringList &tags) const
{
    QList<QWidget *> made;
    const IWidgetFactory *registry = m_context.components;
    if (registry == nullptr)
        return made;
    for (const QString &tag : tags) {
        // The registry logs a tag it has no component for.
        const std::optional<IWidgetFactory::Constructor> constructor = registry->factory(tag);
        if (!constructor || !*constructor)
            continue;
        // A component that fails to build is left out; the others still show.
        try {
            if (QWidget *component = (*constructor)(m_context, std::nullopt, std::nullopt,
                                                    const_cast<ZTDesktop *>(this)))
                made.append(component);
        } catch (const std::exception &error) {
            logger().log(Level::SEVERE, QStringLiteral("Component %1 failed: %2")
                                            .arg(tag, QString::fromUtf8(error.what())));
        }
    }
    return made;
}

// Each case inserts its container at a place that keeps header, body, footer and offstage in this
// order, whichever appears first. The desktop area gives null, but buildArea does not ask for it
// since the constructor has set its body.
QWidget *ZTDesktop::makeContainer(Area area)
{
    QWidget *container = nullptr;
    switch (area) {
    case Area::header: {
        container = new QWidget;
        container->setObjectName(QStringLiteral("ztDesktopHeader"));
        tightRow(container);
        m_column->insertWidget(0, container);
        break;
    }
    case Area::footer: {
        container = new DesktopFooterBar(m_footerDecoration);
        applyFooterTheme(*container);
        auto *row = new QHBoxLayout(container);
        row->setContentsMargins(kFooterPadding, 0, kFooterPadding, 0);
        row->setSpacing(0);
        // Looked up each time because a header shifts the body: without one the body is at 0 and
        // the footer goes to 1, with one they are at 1 and 2.
        const int bodyAt = m_column->indexOf(m_areas[areaIndex(Area::desktop)].container);
        m_column->insertWidget(bodyAt + 1, container);
        break;
    }
    case Area::offstage: {
        // Built and live, but without space and input.
        container = new QWidget;
        container->setObjectName(QStringLiteral("ztDesktopOffstage"));
        container->setFixedHeight(0);
        container->setEnabled(false);
        container->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *row = new QHBoxLayout(container);
        row->setContentsMargins(0, 0, 0, 0);
        m_column->addWidget(container);
        break;
    }
    case Area::desktop:
        break;
    }
    return container;
}

void ZTDesktop::placeComponents(Area area)
{
    AreaState &state = m_areas[areaIndex(area)];
    QLayout *layout = state.container->layout();
    // The old dividers go; the components are placed again in list order.
    while (QLayoutItem *item = layout->takeAt(0)) {
        // Taking an item out of the layout does not delete its widget, so only the dividers are
        // destroyed and the components live on to be placed again.
        if (auto *divider = dynamic_cast<DesktopFooterDivider *>(item->widget()))
            delete divider;
        delete item;
    }
    switch (area) {
    case Area::header:
        for (QWidget *component : components(area))
            static_cast<QHBoxLayout *>(layout)->addWidget(component, 0, Qt::AlignTop);
        // The stretch at the end takes the spare width and keeps the components to the left.
        static_cast<QHBoxLayout *>(layout)->addStretch();
        break;
    case Area::desktop: {
        // Layers over each other, the first at the bottom; a component that asks for all the
        // space gets it, the others stand in the middle.
        auto *layers = static_cast<QGridLayout *>(layout);
        for (QWidget *component : components(area)) {
            layers->addWidget(component, 0, 0,
                              fillsBoth(*component) ? Qt::Alignment() : Qt::AlignCenter);
            // All share one grid cell, so the stacking order decides what is on top; raising them
            // in list order puts the last one there.
            component->raise();
        }
        break;
    }
    case Area::footer: {
        auto *row = static_cast<QHBoxLayout *>(layout);
        const QList<QWidget *> parts = components(area);
        // If no part wants to expand, a stretch on both sides centres the group; if one does, it
        // takes the spare width itself and the stretches would compete with it.
        bool anyExpands = false;
        for (QWidget *part : parts)
            anyExpands =
                anyExpands || (part->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag);
        if (!anyExpands)
            row->addStretch();
        for (qsizetype i = 0; i < parts.size(); ++i) {
            // Dividers stand between parts only: three parts get two, a single part none.
            if (i > 0 && m_footerDividers)
                row->addWidget(new DesktopFooterDivider);
            row->addWidget(parts[i], 0, Qt::AlignVCenter);
        }
        if (!anyExpands)
            row->addStretch();
        break;
    }
    case Area::offstage:
        for (QWidget *component : components(area))
            static_cast<QHBoxLayout *>(layout)->addWidget(component);
        break;
    }
}

// Null for an area that has no components at present, except for the body; callers must check.
QWidget *ZTDesktop::area(Area area) const
{
    return m_areas[areaIndex(area)].container;
}

// Leaves out components that were destroyed elsewhere, so callers get no null pointers.
QList<QWidget *> ZTDesktop::components(Area area) const
{
    QList<QWidget *> shown;
    for (const QPointer<QWidget> &component : m_areas[areaIndex(area)].components) {
        if (component)
            shown.append(component);
    }
    return shown;
}

// The tags as configured, including those for which no component could be made.
const QStringList &ZTDesktop::tags(Area area) const
{
    return m_areas[areaIndex(area)].tags;
}

QList<QWidget *> ZTDesktop::footerDividers() const
{
    QList<QWidget *> dividers;
    if (QWidget *footer = area(Area::footer)) {
        // Looks at direct children only, so a widget of the same name inside a component is not
        // counted.
        for (QWidget *child : footer->findChildren<QWidget *>(
                 QStringLiteral("ztDesktopFooterDivider"), Qt::FindDirectChildrenOnly))
            dividers.append(child);
    }
    return dividers;
}

} // namespace zt
