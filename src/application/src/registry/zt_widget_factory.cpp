/*
 * Builds the lookup from component tag to constructor and creates widgets through it.
 * registrations() collects what the areas register, areaConstructors() indexes those rows by tag,
 * table() joins them with the list of known tags, and registeredComponents() keeps the rows that
 * have a constructor. Each step is a function-local static that pulls in the one before, so the
 * first lookup builds the chain and later ones reuse it. A register function must therefore not
 * call back into these lookups, as entering a static's initialiser again while it runs is
 * undefined behaviour.
 */
#include "application/registry/zt_widget_factory.h"

#include "application/applications/zt_applications_components.h"
#include "application/applications/zt_features.h"
#include "application/desktop/zt_application_desktop_components.h"
#include "application/footer/zt_application_footer_components.h"
#include "application/login/zt_login_components.h"
#include "application/notifications/zt_notifications_components.h"
#include "application/registry/zt_metadata_form_components.h"
#include "application/registry/zt_placeholder_components.h"
#include "application/scaffold/zt_scaffold_components.h"
#include "application/slideouts/zt_slideout_components.h"
#include "core/apps/zt_component_tags.h"
#include "core/apps/zt_feature_registrar.h"
#include "pkg_core_ui/zt_component_registrar.h"
#include "pkg_core_ui/zt_component_table.h"
#include "widgets/desktop/zt_desktop_components.h"
#include "widgets/footer/zt_footer_components.h"
#include "widgets/metadata/metadata_type_registrations.h"

#include <QHash>

namespace zt {

namespace {

using ComponentConstructor = IWidgetFactory::Constructor;

// The constructors of ZTWidgetFactory::areaComponents() by tag.
const QHash<QString, ComponentConstructor> &areaConstructors()
{
    static const QHash<QString, ComponentConstructor> byTag = [] {
        QHash<QString, ComponentConstructor> index;
        for (const ZTComponentTable::Row &row : ZTWidgetFactory::areaComponents()) {
            // The first row of a tag wins; a plain insert() would let a later one replace it.
            if (!index.contains(row.tag))
                index.insert(row.tag, row.constructor);
        }
        return index;
    }();
    return byTag;
}

// A tag has a component when an area registered it; the others are pending.
QList<ZTWidgetFactory::Row> buildRegistryTable()
{
    QList<ZTWidgetFactory::Row> rows;
    for (const ZTComponentTags::Row &named : ZTComponentTags::rows()) {
        // value() gives an empty constructor for a tag that no area registered, which marks the
        // row as pending. The loop runs over the known tags, so a tag that is registered but
        // absent from ZTComponentTags::rows() gets no row.
        ComponentConstructor constructor = areaConstructors().value(named.tag);
        rows.append({named.tag, named.kind, std::move(constructor)});
    }
    return rows;
}

// The rows with a component, looked up by tag; built once from the table.
const ZTComponentTable &registeredComponents()
{
    static const ZTComponentTable lookup = [] {
        QList<ZTComponentTable::Row> rows;
        for (const ZTWidgetFactory::Row &row : ZTWidgetFactory::table()) {
            if (row.constructor)
                rows.append({row.tag, row.constructor});
        }
        return ZTComponentTable(rows);
    }();
    return lookup;
}

} // namespace

namespace {

// One line per folder that has components, the features in their own list.
const ZTFeatureRegistrar &registrations()
{
    static const ZTFeatureRegistrar registrar = [] {
        ZTFeatureRegistrar r;
        ZTComponentRegistrar &components = r.components;
        registerPlaceholderComponents(components);
        registerLoginComponents(components);
        registerDesktopComponents(components);
        registerApplicationDesktopComponents(components);
        registerFooterComponents(components);
        registerApplicationFooterComponents(components);
        registerNotificationsComponents(components);
        registerScaffoldComponents(components);
        registerMetadataComponents(components);
        registerMetadataFormComponents(components);
        // Takes the whole registrar, not just its components, and so is the one call here that can
        // also fill the launchers returned by launchers().
        registerFeatures(r);
        registerApplicationsComponents(components);
        registerSlideoutComponents(components);
        return r;
    }();
    return registrar;
}

} // namespace

const QList<ZTComponentTable::Row> &ZTWidgetFactory::areaComponents()
{
    return registrations().components.rows();
}

const ZTLaunchers &ZTWidgetFactory::launchers()
{
    return registrations().launchers;
}

const QList<ZTWidgetFactory::Row> &ZTWidgetFactory::table()
{
    static const QList<Row> rows = buildRegistryTable();
    return rows;
}

const ZTWidgetFactory::Row *ZTWidgetFactory::row(const QString &tag)
{
    // The index points into the list that table() keeps until the program ends; that list is
    // const, so the pointers stay valid. Pending rows are found too, with an empty constructor,
    // and an unknown tag gives null.
    static const QHash<QString, const Row *> byTag = [] {
        QHash<QString, const Row *> index;
        for (const Row &entry : table())
            index.insert(entry.tag, &entry);
        return index;
    }();
    return byTag.value(tag, nullptr);
}

std::optional<IWidgetFactory::Constructor> ZTWidgetFactory::factory(const QString &tag) const
{
    // Pending tags are left out of this lookup, so a tag that has a row() does not necessarily
    // have a factory.
    return registeredComponents().factory(tag);
}

QWidget *ZTWidgetFactory::create(const QString &tag, const ZTComponentContext &context,
                                 const std::optional<QString> &key,
                                 const std::optional<JsonMap> &parameters, QWidget *parent) const
{
    return registeredComponents().create(tag, context, key, parameters, parent);
}

bool ZTWidgetFactory::isRegistered(const QString &tag) const
{
    return registeredComponents().isRegistered(tag);
}

} // namespace zt
