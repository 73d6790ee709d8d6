/*
 * Checks that a component tag leads to the right widget: by exact match, with key and parameters
 * handed on, and with a log line when no component carries it. One group of cases walks the
 * launchers, the metadata types and the tag list and compares them with the registry's table. The
 * others build the footer parts and the unknown-component placeholders and look at their texts,
 * parameter tree and close button. Cases that change the default locale put it back at their end,
 * since it holds for the whole process.
 */
#include "application/registry/zt_unknown_components.h"
#include "application/registry/zt_widget_factory.h"

#include "application/desktop/zt_maintenance_poller.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/apps/tags/zt_desktop_tags.h"
#include "core/apps/tags/zt_metadata_tags.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/apps/zt_application_events.h"
#include "core/apps/zt_applications_store.h"
#include "core/apps/zt_component_tags.h"
#include "core/apps/zt_launchers.h"
#include "core/metadata/input_types.h"
#include "core/metadata/zt_metadata_forms.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/json/zt_json_tree_model.h"
#include "widgets/footer/zt_about.h"
#include "widgets/footer/zt_development_indicator.h"
#include "widgets/footer/zt_program_log_dialog.h"
#include "widgets/metadata/metadata_type_registrations.h"
#include "widgets/tabs/zt_tab_components.h"
#include "zt_captured_log.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace zt {
namespace {

namespace Tags = ZTComponentTags;

TEST(ZTWidgetFactory, MatchesTagsExactlyAndLogsOnlyUnknownNonEmptyTags)
{
    const ZTWidgetFactory registry;
    const struct
    {
        QString tag;
        bool registered;
    } cases[] = {
        {Tags::unknownApp, true},
        {Tags::unknownSlideout, true},
        {Tags::unknownApp.toUpper(), false},
        {Tags::unknownApp + u' ', false},
        {u" "_s + Tags::unknownApp, false},
        {u"zt-unknown"_s, false}, // no prefix matching
        {u"zt-nothing"_s, false},
        {Tags::usersApp, true},
        {Tags::dashboardCampaignStatus, false}, // named by editions, no component carries it
        {QString(), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tag.toStdString());
        // A new capture for each case, so records of an earlier tag can't count here.
        testing::CapturedLog log(u"ZTWidgetFactory"_s);
        // Asked before factory() and create(), which do log, so the capture must still be empty
        // right after it.
        EXPECT_EQ(registry.isRegistered(c.tag), c.registered);
        EXPECT_TRUE(log.records.empty()) << "isRegistered never logs";

        EXPECT_EQ(registry.factory(c.tag).has_value(), c.registered);
        // No parent is given, so the unique_ptr is the owner; it simply stays null for an unknown
        // tag.
        std::unique_ptr<QWidget> built(registry.create(c.tag, ZTComponentContext{}));
        EXPECT_EQ(built != nullptr, c.registered);
        // An unknown tag is logged twice, once by factory() and once by create(). An empty tag
        // builds nothing either but is not logged.
        const QStringList expected =
            c.registered || c.tag.isEmpty()
                ? QStringList()
                : QStringList{u"No component for "_s + c.tag, u"No component for "_s + c.tag};
        EXPECT_EQ(log.messages(u"ZTWidgetFactory"_s, Level::SEVERE), expected);
        // The total is compared too: messages() is asked for one logger and one level, and a
        // record of another level would slip past it.
        EXPECT_EQ(log.records.size(), static_cast<size_t>(expected.size()));
    }
}

TEST(ZTWidgetFactory, CreatePassesKeyAndParametersUnchanged)
{
    const ZTWidgetFactory registry;
    // Neither key nor map is passed; both must arrive as nullopt, so that no map stays distinct
    // from an empty one.
    std::unique_ptr<QWidget> bare(registry.create(Tags::unknownSlideout, ZTComponentContext{}));
    auto *slideout = qobject_cast<ZTUnknownSlideout *>(bare.get());
    ASSERT_NE(slideout, nullptr);
    EXPECT_FALSE(slideout->key().has_value());
    EXPECT_FALSE(slideout->parameters().has_value()) << "no map given, none stored";

    JsonMap parameters;
    parameters.set(u"componentId"_s, u"id-1"_s);
    parameters.set(u"payload"_s, u"{\"id\":4}"_s);
    // A unique_ptr can't be copied out of an initializer list, so a lambda fills the vector and
    // the result can still be const.
    const std::vector<std::unique_ptr<QWidget>> built = [&] {
        std::vector<std::unique_ptr<QWidget>> out;
        out.emplace_back(
            registry.create(Tags::unknownSlideout, ZTComponentContext{}, u"id-1"_s, parameters));
        out.emplace_back(
            registry.create(Tags::unknownSlideout, ZTComponentContext{}, u"id-2"_s, parameters));
        // This one goes through factory(), whose function takes context, key, parameters and
        // parent in that order. The tag must be registered, or there is no function to
        // dereference.
        out.emplace_back((*registry.factory(Tags::unknownApp))(ZTComponentContext{}, u"id-3"_s,
                                                               parameters, nullptr));
        return out;
    }();
    const auto *first = qobject_cast<ZTUnknownSlideout *>(built.at(0).get());
    const auto *second = qobject_cast<ZTUnknownSlideout *>(built.at(1).get());
    const auto *app = qobject_cast<ZTUnknownApp *>(built.at(2).get());
    ASSERT_TRUE(first && second && app);
    EXPECT_EQ(first->key(), std::optional<QString>(u"id-1"_s));
    EXPECT_EQ(second->key(), std::optional<QString>(u"id-2"_s));
    EXPECT_EQ(app->key(), std::optional<QString>(u"id-3"_s));
    ASSERT_TRUE(first->parameters().has_value());
    EXPECT_EQ(first->parameters()->keys(), parameters.keys());
    // The payload must still be the text that was passed in, not a parsed object.
    EXPECT_EQ(first->parameters()->value(u"payload"), parameters.value(u"payload"));
}

// The drawer's entries the features declare launch what the registry builds: each entry's tag
// has a component, or is a row still pending (the drawer hides it until the component comes);
// each sub-menu an entry names is declared, once.
TEST(ZTWidgetFactory, EveryLauncherTagHasAComponentOrIsPending)
{
    const ZTWidgetFactory registry;
    const ZTLaunchers &launchers = ZTWidgetFactory::launchers();
    // Without entries the loops below would pass without checking anything.
    ASSERT_FALSE(launchers.entries().isEmpty());
    for (const QString &tag : launchers.tags()) {
        SCOPED_TRACE(tag.toStdString());
        const ZTWidgetFactory::Row *row = ZTWidgetFactory::row(tag);
        ASSERT_NE(row, nullptr) << "a launched tag without a row";
        EXPECT_EQ(row->kind, ZTComponentKind::Application);
        // This one tag may be launched without a component; another that lacks one fails here, and
        // the failure prints both tags.
        if (!registry.isRegistered(tag))
            EXPECT_EQ(tag, Tags::shopOrdersApp) << "launched without a component";
    }
    // The menus are collected in full before the entries are checked, since an entry refers to its
    // menu by id.
    QSet<QString> menus;
    for (const ZTLauncherMenu &menu : launchers.menus()) {
        EXPECT_FALSE(menus.contains(menu.id)) << menu.id.toStdString() << " declared twice";
        menus.insert(menu.id);
    }
    for (const ZTLauncherEntry &entry : launchers.entries()) {
        if (!entry.menu.isEmpty())
            EXPECT_TRUE(menus.contains(entry.menu)) << entry.menu.toStdString();
    }
}

// The metadata types register each of their tags once: one row per type and per component no
// type names, no tag built by two rows. Every tag the type table, the definition forms and the
// cells refer to has a component, but for the few named pending here, whose fields show the
// renderer's placeholder until their components come.
TEST(ZTWidgetFactory, EveryMetadataTagIsRegisteredOnceAndEveryReferenceHasAComponent)
{
    const ZTWidgetFactory registry;
    const ZTMetadataTypeRegistrations &types = ZTMetadataTypeRegistrations::instance();
    QSet<QString> rows;
    QSet<QString> built;
    for (const ZTMetadataTypeRegistration &row : types.rows()) {
        // A row without an input type is known by its two tags, joined as viewer|editor; a row
        // with one is known by the type itself.
        const QString key =
            row.inputType.isEmpty() ? row.viewerTag + u'|' + row.editorTag : row.inputType;
        EXPECT_FALSE(rows.contains(key)) << key.toStdString() << " has two rows";
        rows.insert(key);
        // A row can build up to two tags. The flag tells whether it has a constructor for that
        // tag: a row may refer to a tag it does not build, and such a mention must not count as a
        // second builder.
        const std::pair<QString, bool> made[] = {
            {ZTMetadataTypeRegistrations::viewerTagOf(row), bool(row.viewer)},
            {ZTMetadataTypeRegistrations::editorTagOf(row), bool(row.editor)}};
        for (const auto &[tag, constructed] : made) {
            if (!constructed)
                continue;
            EXPECT_FALSE(built.contains(tag)) << tag.toStdString() << " built by two rows";
            built.insert(tag);
        }
    }

    // Tags in this set are expected to have no component. One that gets its component must be
    // taken out, as the check at the end fails otherwise.
    const QSet<QString> pending{Tags::metadataEditorFileDrop};
    struct Reference
    {
        QString tag;
        const char *by;
    };
    // The references come from input types, system types, definition forms and cells; "by" carries
    // the source into the failure text.
    QList<Reference> references;
    for (const InputTypes::TypePtr &type : InputTypes::instance().all())
        references << Reference{type->inputTagName(), "an input type's editor"}
                   << Reference{type->viewerTagName(), "an input type's viewer"};
    for (const SystemTypes::TypePtr &type : SystemTypes::instance().all())
        references << Reference{type->inputTagName(), "a system type's editor"}
                   << Reference{type->viewerTagName(), "a system type's viewer"};
    for (const ZTMetadataFormKind kind : metadataFormKinds())
        references << Reference{metadataFormTag(metadataFormDescription(kind).inputType),
                                "a definition form"};
    for (const ZTMetadataTypeRegistration &row : types.rows()) {
        // A cell is looked up under the viewer tag of its row, so that is the tag that needs a
        // component.
        if (row.cell)
            references << Reference{ZTMetadataTypeRegistrations::viewerTagOf(row), "a cell"};
    }
    for (const Reference &reference : references) {
        // An empty tag refers to nothing, so there is nothing to resolve.
        if (reference.tag.isEmpty())
            continue;
        SCOPED_TRACE(reference.tag.toStdString() + " of " + reference.by);
        EXPECT_TRUE(Tags::all().contains(reference.tag)) << "no constant";
        // The two flags must differ: registered and not pending passes, as does pending and not
        // registered. Both true or both false fails.
        EXPECT_NE(registry.isRegistered(reference.tag), pending.contains(reference.tag))
            << "without a component, or pending though it has one";
    }
}

// Every tag the client names has one row of its kind; a row is registered exactly when its
// component exists (an area registered it), and the pending applications and slideouts open their
// kind's placeholder.
TEST(ZTWidgetFactory, EveryReferencedTagResolves)
{
    const ZTWidgetFactory registry;
    QSet<QString> named;
    for (const QString &tag : Tags::all()) {
        SCOPED_TRACE(tag.toStdString());
        EXPECT_FALSE(named.contains(tag)) << "named twice";
        named.insert(tag);
        const ZTWidgetFactory::Row *row = ZTWidgetFactory::row(tag);
        ASSERT_NE(row, nullptr) << "a named tag without a row";
        EXPECT_EQ(registry.isRegistered(tag), static_cast<bool>(row->constructor));
        if (row->kind == ZTComponentKind::Application || row->kind == ZTComponentKind::Slideout) {
            // The kind in the table and the "-slideout" part of the tag must agree, or a pending
            // slideout would open the application's placeholder.
            EXPECT_EQ(tag.contains(u"-slideout"_s), row->kind == ZTComponentKind::Slideout)
                << "the placeholder is picked by the tag";
        }
    }
    QSet<QString> rows;
    // The other direction: together with the loop above, tags and rows match one to one.
    for (const ZTWidgetFactory::Row &row : ZTWidgetFactory::table()) {
        EXPECT_TRUE(named.contains(row.tag)) << row.tag.toStdString() << " has no constant";
        EXPECT_FALSE(rows.contains(row.tag)) << row.tag.toStdString() << " has two rows";
        rows.insert(row.tag);
    }
    // What the areas register are tags of the table, each once.
    QSet<QString> registered;
    for (const ZTComponentTable::Row &area : ZTWidgetFactory::areaComponents()) {
        SCOPED_TRACE(area.tag.toStdString());
        EXPECT_TRUE(rows.contains(area.tag)) << "registered without a row";
        EXPECT_FALSE(registered.contains(area.tag)) << "registered twice";
        EXPECT_TRUE(static_cast<bool>(area.constructor));
        registered.insert(area.tag);
    }
    // The area tags are distinct rows of the table, so a registration that did not reach its row
    // would make this count come out lower.
    EXPECT_EQ(std::count_if(ZTWidgetFactory::table().begin(), ZTWidgetFactory::table().end(),
                            [](const ZTWidgetFactory::Row &row) { return bool(row.constructor); }),
              registered.size());

    ZTEventBus bus;
    QObject listener;
    QStringList notFound;
    // The callback writes to notFound by reference. The list is declared before the subscription
    // and so is destroyed after it.
    auto subscription = bus.listen<ZTApplicationNotFoundEvent>(
        &listener, [&](const ZTApplicationNotFoundEvent &e) { notFound << e.message; });
    ZTApplicationsStoreImpl store(bus);
    ZTComponentContext context;
    context.components = &registry;
    context.bus = &bus;
    ZTTabComponents screens(context, store, nullptr);
    int opened = 0;
    for (const ZTWidgetFactory::Row &row : ZTWidgetFactory::table()) {
        // What passes this test has no component yet and is of a kind that opens a placeholder.
        if (row.constructor ||
            (row.kind != ZTComponentKind::Application && row.kind != ZTComponentKind::Slideout))
            continue;
        SCOPED_TRACE(row.tag.toStdString());
        ZTApplicationInfo info;
        info.componentId = u"tab-"_s + row.tag;
        info.componentTag = row.tag;
        store.add(std::make_shared<ZTTabbedApplication>(info.componentId, info));
        const QWidget *component = store.fetch(info.componentId)->info.componentRef;
        const QString expected = applicationNotFoundMessage(row.tag);
        if (row.kind == ZTComponentKind::Slideout) {
            const auto *placeholder = qobject_cast<const ZTUnknownSlideout *>(component);
            ASSERT_NE(placeholder, nullptr);
            EXPECT_EQ(placeholder->messageLabel()->text(), expected);
        } else {
            // The fallback shows its picture only; the miss goes to the log.
            const auto *placeholder = qobject_cast<const ZTUnknownApp *>(component);
            ASSERT_NE(placeholder, nullptr);
            EXPECT_NE(placeholder->picture(), nullptr);
            EXPECT_TRUE(placeholder->findChildren<QLabel *>().isEmpty());
        }
        ++opened;
        // Queued work runs before the next entry is added; otherwise a not-found event could still
        // be waiting when the list is checked after the loop.
        drainMicrotasks();
    }
    // At least one application or slideout must still be pending, or the loop has tested nothing.
    // This line fails once each of them has a component.
    EXPECT_GT(opened, 0);
    EXPECT_TRUE(notFound.isEmpty()) << "the placeholder says it; no error popup over it";
}

// The footer's logo, run-mode indicator and maintenance poller rows build those parts.
TEST(ZTWidgetFactory, FooterRowsBuildTheirParts)
{
    const ZTWidgetFactory registry;
    const struct
    {
        QString tag;
        // The wanted class is a template argument of the cast, so it can't be stored as a value;
        // each row brings its own test instead.
        std::function<bool(QWidget *)> isPart;
    } rows[] = {
        {Tags::about, [](QWidget *w) { return qobject_cast<ZTAbout *>(w) != nullptr; }},
        {Tags::developmentIndicator,
         [](QWidget *w) { return qobject_cast<ZTDevelopmentIndicator *>(w) != nullptr; }},
        {Tags::maintenancePoller,
         [](QWidget *w) { return qobject_cast<ZTMaintenancePoller *>(w) != nullptr; }},
        // What the about card's Program log button opens, by tag, as a dialog.
        {Tags::programLogDialog,
         [](QWidget *w) {
             // The right widget class is not enough here: the widget must also implement
             // ZTDialogComponent.
             return qobject_cast<ZTProgramLogDialog *>(w) != nullptr &&
                    dynamic_cast<ZTDialogComponent *>(w) != nullptr;
         }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.tag.toStdString());
        std::unique_ptr<QWidget> built(
            registry.create(row.tag, ZTComponentContext{}, u"key"_s, JsonMap()));
        // qobject_cast of null gives null, so a tag that builds nothing fails the check instead of
        // crashing it.
        EXPECT_TRUE(row.isPart(built.get()));
    }
}

TEST(ZTUnknownComponents, CaptionsInBothLanguagesParametersAsATreeAndAClose)
{
    const QLocale before;
    const ZTWidgetFactory registry;
    JsonMap parameters;
    parameters.set(u"componentId"_s, u"slide-1"_s);
    // Markup in the tag shows whether the labels take their text literally.
    parameters.set(u"componentTag"_s, u"zt-<b>nothing</b>-slideout"_s);
    parameters.set(u"payload"_s, u"<i>x</i>"_s);

    QWidget window;
    ZTEventBus bus;
    ZTComponentContext context;
    context.bus = &bus;
    auto *slideout = qobject_cast<ZTUnknownSlideout *>(
        registry.create(Tags::unknownSlideout, context, u"slide-1"_s, parameters));
    auto *app = qobject_cast<ZTUnknownApp *>(registry.create(Tags::unknownApp, context));
    ASSERT_TRUE(slideout && app);
    // The window becomes the parent and deletes both widgets, so no unique_ptr holds them here.
    slideout->setParent(&window);
    app->setParent(&window);

    const struct
    {
        const char *locale;
        const char *app;
        const char *slideout;
    } languages[] = {
        {"en_GB", "Unknown application", "Unknown slideout"},
        {"nl_NL", "Onbekende applicatie", "Onbekende slideout"},
    };
    for (const auto &language : languages) {
        SCOPED_TRACE(language.locale);
        QLocale::setDefault(QLocale(QString::fromUtf8(language.locale)));
        QEvent change(QEvent::LanguageChange);
        // Setting the default locale sends the widgets nothing, hence the event by hand.
        // sendEvent() delivers it before returning, so the texts may be read at once.
        QCoreApplication::sendEvent(slideout, &change);
        QCoreApplication::sendEvent(app, &change);
        // caption() returns a function; calling it afresh must give the text in the current
        // language.
        EXPECT_EQ(app->caption(app)(), QString::fromUtf8(language.app));
        EXPECT_EQ(slideout->captionLabel()->text(), QString::fromUtf8(language.slideout));
        EXPECT_EQ(slideout->caption(slideout)(), QString::fromUtf8(language.slideout));
    }
    QLocale::setDefault(before);

    // With Qt's automatic text format the <b> in the tag could be taken for markup and vanish from
    // the message.
    for (const QLabel *label : {slideout->captionLabel(), slideout->messageLabel()})
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(slideout->messageLabel()->text(),
              u"Application not found (zt-<b>nothing</b>-slideout)"_s);
    // The map as a tree; a payload that is no JSON shows as an empty object.
    EXPECT_EQ(
        slideout->shown().toString(),
        uR"({"componentId":"slide-1","componentTag":"zt-<b>nothing</b>-slideout","payload":{}})"_s);
    ASSERT_NE(slideout->parametersModel(), nullptr);
    // One top-level row for each key: componentId, componentTag and payload.
    EXPECT_EQ(slideout->parametersModel()->rowCount(), 3);
    EXPECT_EQ(slideout->noParametersLabel(), nullptr);

    QObject listener;
    QStringList stops;
    auto subscription = bus.listen<ZTApplicationStopEvent>(
        &listener, [&](const ZTApplicationStopEvent &e) { stops << e.componentId; });
    window.show();
    QTest::mouseClick(slideout->closeButton()->ink(), Qt::LeftButton);
    // The queued work must run before the list of stops is read. One click must give exactly one
    // stop, with the slideout's own id.
    drainMicrotasks();
    EXPECT_EQ(stops, QStringList{u"slide-1"_s});
}

// An object payload shows nested beside the other keys; without a map the slideout says so, in
// the language of the moment, and Close still stops nothing it does not name.
TEST(ZTUnknownComponents, AnObjectPayloadShowsNestedAndNoMapSaysNoParameters)
{
    const QLocale before;
    const ZTWidgetFactory registry;
    JsonMap parameters;
    parameters.set(u"componentId"_s, u"slide-2"_s);
    parameters.set(u"componentTag"_s, u"zt-later-slideout"_s);
    parameters.set(u"payload"_s, u"{\"@class\":\"CorvaneFile\",\"ids\":[3,7]}"_s);
    std::unique_ptr<QWidget> built(
        registry.create(Tags::unknownSlideout, ZTComponentContext{}, {}, parameters));
    auto *slideout = qobject_cast<ZTUnknownSlideout *>(built.get());
    ASSERT_NE(slideout, nullptr);
    // The payload came in as text; shown() holds it parsed, so its list can be read as the
    // integers 3 and 7.
    const std::optional<JsonObjectV2> payload = slideout->shown().getObject(u"payload");
    ASSERT_TRUE(payload.has_value());
    EXPECT_EQ(payload->getIntegers(u"ids"), (QList<qint64>{3, 7}));
    EXPECT_EQ(slideout->shown().getString(u"componentTag"), u"zt-later-slideout"_s);

    QLocale::setDefault(QLocale(u"en_US"_s));
    std::unique_ptr<QWidget> bare(registry.create(Tags::unknownSlideout, ZTComponentContext{}));
    auto *empty = qobject_cast<ZTUnknownSlideout *>(bare.get());
    ASSERT_NE(empty, nullptr);
    // Without a map there is no tree view at all, and the label takes its place.
    EXPECT_EQ(empty->parametersView(), nullptr);
    ASSERT_NE(empty->noParametersLabel(), nullptr);
    EXPECT_EQ(empty->noParametersLabel()->text(), u"No parameters"_s);
    QLocale::setDefault(QLocale(u"nl_NL"_s));
    QEvent change(QEvent::LanguageChange);
    // The slideout was built in English and is not built anew, so the event itself must change the
    // text of its label.
    QCoreApplication::sendEvent(empty, &change);
    EXPECT_EQ(empty->noParametersLabel()->text(), u"Geen parameters"_s);
    QLocale::setDefault(before);
}

} // namespace
} // namespace zt
