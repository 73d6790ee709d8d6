/*
 * Installs a customer edition in the running app: configuration, callbacks, header and dialog
 * colours and, for family A, the compact menu. The constructor registers bus handlers and starts
 * init, which fetches the stores one after another and then lets apply write into the shared
 * services. User and impersonation events run init again, and a generation counter lets only the
 * newest run apply. Pushes about top folders fetch nothing and only notify listeners after a
 * delay. The cookie is read by a task of its own, so either task may end first, and both check
 * after waiting that the model still lives.
 */
#include "core/editions/zt_customer_scaffold_model.h"

#include "core/composition/zt_component_context.h"
#include "core/configuration/zt_customer_callback_providers.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/events/app_events.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/customers_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/shop_cart_store.h"
#include "core/stores/user_groups_store.h"
#include "core/theme/zt_theme_model.h"
#include "core/theme/zt_themes.h"
#include "pkg_colors/extensions/color_extension.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/event_bus_extension.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_server_utils/record_util.h"
#include "protocol/messages/push_messages.h"
#include "protocol/records/entity_records.h"

#include <QPointer>

#include <algorithm>

namespace zt {

using namespace Qt::StringLiterals;

// application and uuids are not asked for: without the first the compact menu is neither read nor
// saved, without the second the controller launches nothing, but the edition is still installed.
bool ZTCustomerScaffoldServices::isComplete() const
{
    return bus && userInfo && customers && userGroups && shopCart && folders && definitions &&
           configuration && callbacks && theme;
}

ZTCustomerScaffoldServices ZTCustomerScaffoldServices::of(const ZTComponentContext &context)
{
    return {.bus = context.bus,
            .userInfo = context.userInfo,
            .customers = context.stores.customers,
            .userGroups = context.stores.userGroups,
            .shopCart = context.stores.shopCart,
            .folders = context.stores.folders,
            .definitions = context.stores.definitions,
            .configuration = context.customerConfiguration,
            .callbacks = context.callbacks,
            .theme = context.theme,
            .application = context.application,
            .uuids = context.uuids};
}

// The controller reads the model's edition and services in its own constructor, so m_edition and
// m_services must be initialised before m_controller.
ZTCustomerScaffoldModel::ZTCustomerScaffoldModel(const EditionProfile &edition,
                                                 ZTCustomerScaffoldServices services,
                                                 ZTCustomerScaffoldOptions options, QObject *parent)
    : ZTChangeNotifier(parent)
    , m_edition(&edition)
    , m_services(services)
    , m_options(options)
    , m_controller(*this)
{
    ZTTracerMixin::trace(logger(), edition.scaffoldTag());
    // Leaving here keeps m_handlers false, so dispose has nothing to unregister. Code behind this
    // check, such as apply, uses the services without testing them for null.
    if (!m_services.isComplete()) {
        logger().log(Level::WARNING, u"The services of the edition's imports are not all "
                                     u"provided; %1 installs nothing"_s.arg(edition.scaffoldTag()));
        return;
    }
    ZTEventBus &bus = *m_services.bus;
    // A family A model that does not own the scaffold gets no folder handlers and reads no cookie,
    // but it still installs the edition.
    const bool familyA = edition.family == ZTEditionFamily::A && m_options.ownsScaffold;
    if (familyA) {
        EventBusExtension::registerHandler(bus, this, &ZTCustomerScaffoldModel::EB_EntityCreated);
        EventBusExtension::registerHandler(bus, this, &ZTCustomerScaffoldModel::EB_EntityChanged);
        EventBusExtension::registerHandler(bus, this, &ZTCustomerScaffoldModel::EB_EntityDeleted);
    }
    EventBusExtension::registerHandler(bus, this, &ZTCustomerScaffoldModel::EB_UserInfoModel);
    EventBusExtension::registerHandler(bus, this, &ZTCustomerScaffoldModel::EB_UserIsImpersonating);
    m_handlers = true;
    detach(init(), "the edition's imports");
    if (familyA && !edition.cookiePrefix.isEmpty()) {
        // Named once: the customer acted for, else the own, else "default".
        m_cookie.setName(ZTCookieSettings::nameFor(edition.cookiePrefix, m_services.userInfo));
        // Set before the task starts: a QCoro task runs at once up to its first wait, and without
        // an application object it clears the flag before detach is even reached.
        m_cookieReading = true;
        detach(loadCookieSettings(), "loading the compact menu");
    }
}

ZTCustomerScaffoldModel::~ZTCustomerScaffoldModel()
{
    dispose();
}

// The destructor calls this too, so after an explicit dispose the second call ends at the first
// test.
void ZTCustomerScaffoldModel::dispose()
{
    if (isDisposed())
        return;
    ZTTracerMixin::trace(logger());
    if (m_handlers) {
        EventBusExtension::unregisterHandler(this, &ZTCustomerScaffoldModel::EB_EntityCreated);
        EventBusExtension::unregisterHandler(this, &ZTCustomerScaffoldModel::EB_EntityChanged);
        EventBusExtension::unregisterHandler(this, &ZTCustomerScaffoldModel::EB_EntityDeleted);
        EventBusExtension::unregisterHandler(this, &ZTCustomerScaffoldModel::EB_UserInfoModel);
        EventBusExtension::unregisterHandler(this,
                                             &ZTCustomerScaffoldModel::EB_UserIsImpersonating);
        m_handlers = false;
    }
    ZTChangeNotifier::dispose();
}

std::optional<ZTEditionDrawerFlags> ZTCustomerScaffoldModel::drawerFlags() const
{
    // Works on a copy, so the edition's shared row keeps its own value. An edition without drawer
    // flags stays without them, whatever the compact menu says.
    std::optional<ZTEditionDrawerFlags> flags = m_edition->drawer;
    if (flags && m_edition->family == ZTEditionFamily::A)
        flags->fixedDrawerOnlyIcons = m_compactMenu;
    return flags;
}

void ZTCustomerScaffoldModel::setCompactMenu(bool compact)
{
    // An unchanged value ends here, so listeners are not notified for nothing. A change is not
    // stored in the cookie here; that takes the controller's doSaveCookieSettings.
    if (compact == m_compactMenu)
        return;
    m_compactMenu = compact;
    notifyListeners();
}

// Family A's key holds ids and versions, so a new version of a top folder changes it; family B's
// holds only the count. Sorting makes the store's order irrelevant: folders 9 (version 1) and 4
// (version 3) give (4, 3), (9, 1) either way round.
ZTDrawerKey ZTCustomerScaffoldModel::drawerKey() const
{
    ZTDrawerKey key;
    if (!m_services.folders)
        return key;
    const QList<RecordPtr<CorvaneFolder>> top = m_services.folders->findByParentId(std::nullopt);
    key.count = top.size();
    if (m_edition->family == ZTEditionFamily::A) {
        for (const RecordPtr<CorvaneFolder> &folder : top)
            key.folders.append({folder->id.value_or(0), folder->version});
        std::sort(key.folders.begin(), key.folders.end());
    }
    return key;
}

// ---- the imports

QCoro::Task<> ZTCustomerScaffoldModel::init()
{
    ZTTracerMixin::trace(logger());
    if (isDisposed() || !m_services.isComplete())
        co_return;
    // Numbers the run. If run 1 still waits for the folders when an event starts run 2,
    // m_generation is 2 by the time run 1 ends, so run 1 leaves without applying and run 2 does
    // it.
    const quint64 run = ++m_generation;
    ++m_running;
    QPointer<ZTCustomerScaffoldModel> self(this);
    const auto live = [&self] { return self && !self->isDisposed(); };
    // A copy in the coroutine's own frame, so the pointers can be read after a wait without
    // touching the model.
    const ZTCustomerScaffoldServices services = m_services;
    try {
        // One fetch at a time, with a test before each further one that the model still lives. A
        // std::exception skips the fetches that remain, yet the run goes on and applies what the
        // stores hold.
        co_await services.folders->fetch(std::nullopt);
        if (live())
            co_await services.shopCart->fetch();
        if (live())
            co_await services.userGroups->fetch();
        // Fetched only while the store is empty, so a later run fetches the other three again but
        // keeps loaded definitions.
        if (live() && services.definitions->isEmpty())
            co_await services.definitions->fetch();
    } catch (const std::exception &failure) {
        logger().log(Level::WARNING, u"The edition's imports went on after: "_s +
                                         QString::fromUtf8(failure.what()));
    }
    // The order counts: a destroyed model must not be touched at all, while a disposed one still
    // has its running count lowered before the run ends.
    if (!self)
        co_return;
    --m_running;
    if (isDisposed())
        co_return;
    if (run != m_generation) {
        ZTTracerMixin::finest(logger(),
                              u"run %1 ended after run %2 began"_s.arg(run).arg(m_generation));
        co_return;
    }
    apply();
}

// Notifies last, so listeners find the configuration, the hooks and the colours of the same
// edition in place.
void ZTCustomerScaffoldModel::apply()
{
    m_applied = m_generation;
    // Fresh instances start from the base, so every key and hook an edition shown before set
    // goes back to it.
    m_services.configuration->importFrom(*m_edition->configuration());
    m_services.callbacks->importFrom(*m_edition->hooks(m_services.definitions));
    m_headerBackground = customerColor(kHeaderBackgroundField);
    m_headerForeground = customerColor(kHeaderForegroundField);
    applyDialogColors();
    notifyListenersDebounced(int(m_options.notifyDelay.count()));
}

void ZTCustomerScaffoldModel::applyDialogColors()
{
    // From the theme's own colours: a customer without dialog colours shows the theme's.
    ThemeData light = ZTThemes::light(m_services.theme->theme());
    // The two colours are independent: a customer with only a background keeps the theme's
    // foreground.
    const std::optional<QColor> background = customerColor(kDialogBackgroundField);
    const std::optional<QColor> foreground = customerColor(kDialogForegroundField);
    if (background)
        light.colorScheme.secondary = *background;
    if (foreground)
        light.colorScheme.onSecondary = *foreground;
    // The themes' dialog extension fixes the header's colours from their palette, ahead of the
    // scheme: it takes the customer's too, or a dialog would never show them.
    for (ZTThemeExtension &extension : light.extensions) {
        // Edited through a reference, so the change is part of light when setLight takes it; other
        // extensions stay untouched.
        if (auto *dialog = std::get_if<ZTDialogThemeExtension>(&extension.value)) {
            if (background)
                dialog->headerColor = *background;
            if (foreground)
                dialog->onHeader = *foreground;
        }
    }
    m_services.theme->setLight(light);
}

// Nullopt leaves the theme's colour in place: there is no customer record, no active definition
// assigned to it, or a text that does not parse.
std::optional<QColor> ZTCustomerScaffoldModel::customerColor(QStringView field)
{
    const RecordPtr<CorvaneCustomer> customer =
        m_services.customers->findById(m_services.userInfo->customerId());
    if (!customer)
        return std::nullopt;
    const QString name = field.toString();
    const RecordPtr<CorvaneMetadataDefinition> definition =
        m_services.definitions->findByName(name);
    if (!definition || !definition->active || !customer->hasMetadataDefinitionId(*definition))
        return std::nullopt;
    QString text;
    try {
        text = customer->getString(name, kDefaultColorText.toString());
    } catch (const std::exception &) {
        // This marker is not blank, so it goes to the parser and is not replaced by the default
        // colour.
        text = u"<not a text>"_s;
    }
    // An assigned field without a value takes the default colour.
    if (text.trimmed().isEmpty())
        text = kDefaultColorText.toString();
    if (std::optional<QColor> color = ColorExtension::parseColorText(text))
        return color;
    // For customer 7 the key is "7/" and the field's name. Each later run reads the field again,
    // and the set keeps it from logging the same field twice, even if its text has changed
    // meanwhile.
    const QString warned = QString::number(customer->id.value_or(0)) + u'/' + name;
    if (!m_warnedColors.contains(warned)) {
        m_warnedColors.insert(warned);
        logger().log(Level::WARNING, u"The customer's %1 \"%2\" is no colour; the theme's own "
                                     u"is used"_s.arg(name, text));
    }
    return std::nullopt;
}

// ---- the cookie

QCoro::Task<> ZTCustomerScaffoldModel::loadCookieSettings()
{
    IApplication *application = m_services.application;
    if (!application) {
        logger().log(Level::WARNING, u"No application object: the compact menu is not read"_s);
        // Cleared here as well, because this path never reaches the line after the load.
        m_cookieReading = false;
        co_return;
    }
    QPointer<ZTCustomerScaffoldModel> self(this);
    // The settings' state is shared with the load, so it may end after the model went.
    ZTCookieSettings cookie = m_cookie;
    const JsonObjectV2 settings = co_await cookie.load(*application);
    if (!self || self->isDisposed())
        co_return;
    m_cookieReading = false;
    ZTTracerMixin::trace(logger());
    const JsonValue compact = settings.getField(u"compactMenu");
    // A missing value or one that is no boolean leaves the menu as it is. Listeners are notified
    // in any case, since the reading flag has changed.
    if (compact.isBool())
        m_compactMenu = compact.toBool();
    notifyListeners();
}

// ---- the bus

void ZTCustomerScaffoldModel::onFolderPush(const QString &className, qint64 customerId,
                                           const std::optional<qint64> &parentId)
{
    // Lets through only folders of the current customer that have no parent, the same level that
    // drawerKey looks at.
    if (className != u"CorvaneFolder" || customerId != m_services.userInfo->customerId() ||
        isRecordId(parentId))
        return;
    ZTTracerMixin::finest(logger());
    notifyListenersDebounced(int(m_options.folderDelay.count()));
}

void ZTCustomerScaffoldModel::EB_EntityCreated(const CorvaneEntityCreated &message)
{
    onFolderPush(message.className, message.customerId, message.parentId);
}

void ZTCustomerScaffoldModel::EB_EntityChanged(const CorvaneEntityChanged &message)
{
    onFolderPush(message.className, message.customerId, message.parentId);
}

void ZTCustomerScaffoldModel::EB_EntityDeleted(const CorvaneEntityDeleted &message)
{
    onFolderPush(message.className, message.customerId, message.parentId);
}

void ZTCustomerScaffoldModel::EB_UserInfoModel(const UserInfoModelEvent &)
{
    runAgain();
}

void ZTCustomerScaffoldModel::EB_UserIsImpersonating(const UserIsImpersonatingEvent &)
{
    runAgain();
}

void ZTCustomerScaffoldModel::runAgain()
{
    ZTTracerMixin::trace(logger());
    // Without a signed-in user nothing is fetched or reset: the edition applied last stays until a
    // later event finds one.
    if (isDisposed() || !m_services.userInfo->isSignedIn())
        return;
    detach(init(), "the edition's imports again");
}

} // namespace zt
