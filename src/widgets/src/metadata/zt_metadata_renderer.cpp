/*
 * Turns one record and its settings into a layout of entries for the view type: form, list, shop,
 * order line, table, tile or grid. The fields are collected from the definition store and the
 * extra definitions, filtered, in some views sorted, and given a tag; the tag then leads either to
 * a widget from the factory or, in tables, tiles and grids, to a cell face without a widget.
 * Notifiers for validation errors and visibility are kept by field name and created while
 * rendering, so the later update methods reach just the fields that have one. Field plans let
 * renderers for other records reuse rows that do not depend on the record.
 */
#include "widgets/metadata/zt_metadata_renderer.h"

#include "core/apps/tags/zt_metadata_tags.h"
#include "core/configuration/zt_bilingual_labels.h"
#include "core/configuration/zt_customer_callback_providers.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/metadata/input_types.h"
#include "core/mixins/zt_message_mixins.h"
#include "core/stores/i_metadata_definition_lookup.h"
#include "core/stores/i_store_user_info.h"
#include "pkg_core/enum_names.h"
#include "widgets/l10n/widgets_text.h"
#include "widgets/metadata/metadata_type_registrations.h"

#include <algorithm>
#include <unordered_map>

namespace zt {

using namespace Qt::StringLiterals;

namespace {

using Definitions = QList<CorvaneMetadataDefinition>;

// Gives fields without a stored definition, such as the system fields, the form the shared code
// expects; everything but the name keeps its empty value.
CorvaneMetadataDefinition blankDefinition(const QString &name)
{
    CorvaneMetadataDefinition definition = CorvaneMetadataDefinition::empty();
    definition.name = name;
    return definition;
}

bool hasName(const Definitions &definitions, const QString &name)
{
    return std::any_of(definitions.begin(), definitions.end(),
                       [&name](const CorvaneMetadataDefinition &d) { return d.name == name; });
}

QList<CorvaneValidationError> exactErrors(const std::optional<CorvaneValidationResult> &result,
                                          const QString &name)
{
    QList<CorvaneValidationError> errors;
    if (!result)
        return errors;
    // Only errors on the field itself match. For title the path is /title, so /title/0 is left
    // out, and so is an error without a path.
    const QString path = u'/' + name;
    for (const CorvaneValidationError &error : result->report) {
        if (error.instancePath.value_or(QString()) == path)
            errors.append(error);
    }
    return errors;
}

bool recordListsDefinition(const IDatabaseObject &record, std::optional<qint64> id)
{
    // A record without a list of ids lists nothing. A missing id is looked up as 0.
    return record.metadataDefinitionIds && record.metadataDefinitionIds->contains(id.value_or(0));
}

// A layout's entries in the making, each under its key: a key already there keeps its place and
// takes the new entry. The places are kept by key, as a form puts hundreds of entries.
class KeyedEntries
{
public:
    void put(ZTMetadataEntry entry)
    {
        // The place is the list's size before appending. After a and b, a second a finds place 0
        // and replaces that entry, while b stays at 1.
        const auto [at, added] = m_places.try_emplace(entry.key, m_entries.size());
        if (added) {
            m_entries.append(std::move(entry));
            return;
        }
        ZTMetadataEntry &existing = m_entries[at->second];
        // The entry put aside takes its component along: nothing else owns it yet.
        if (existing.component && existing.component != entry.component &&
            !existing.component->parent())
            existing.component->deleteLater();
        existing = std::move(entry);
    }
    // Ends the collecting: the list is moved out while the places stay behind, so nothing may be
    // put afterwards.
    QList<ZTMetadataEntry> take() { return std::move(m_entries); }

private:
    QList<ZTMetadataEntry> m_entries;
    std::unordered_map<QString, qsizetype> m_places;
};

} // namespace

void ZTMetadataHiddenNotifier::setValue(bool value)
{
    // Listeners hear about changes only, so callers can set the value again freely.
    if (value == m_value)
        return;
    m_value = value;
    notifyListeners();
}

void ZTMetadataErrorsNotifier::setValue(QList<CorvaneValidationError> value)
{
    // Unlike the hidden notifier this one tells its listeners even if the list is unchanged;
    // callers that want to avoid needless updates have to compare first.
    m_value = std::move(value);
    notifyListeners();
}

// Returns the kept rows if whatever they were built from is the same, otherwise null. The pointer
// leads into the plan and stays usable until the next keep() replaces it.
const QList<ZTMetadataEntry> *ZTMetadataFieldPlans::find(const ZTMetadataSettings &settings,
                                                         const Looked &looked,
                                                         const QString &locale) const
{
    if (!m_plan)
        return nullptr;
    // QList copies share one buffer until one is changed, so equal data pointers with equal sizes
    // mean equal content. The plan holds its own copy, which keeps the buffer alive and its
    // address from being reused for another list. Equal lists built separately count as different
    // and merely cost a new plan.
    const Plan &p = *m_plan;
    // The extra definitions are the same list object (a list's rows all copy its own), never
    // compared field by field.
    const bool sameExtras =
        p.extraDefinitions.size() == settings.extraDefinitions.size() &&
        (p.extraDefinitions.isEmpty() ||
         p.extraDefinitions.constData() == settings.extraDefinitions.constData());
    // The looked-up definitions are compared too, so a definition changed in the store makes the
    // plan unusable even though the settings are the same.
    const bool same = sameExtras && p.store == settings.metadataDefinitionsStore &&
                      p.viewType == settings.viewType && p.mode == settings.mode &&
                      p.showInactive == settings.showInactive && p.locale == locale &&
                      p.fields == settings.fields && p.hiddenFields == settings.hiddenFields &&
                      p.looked == looked;
    return same ? &p.entries : nullptr;
}

void ZTMetadataFieldPlans::keep(const ZTMetadataSettings &settings, Looked looked, QString locale,
                                QList<ZTMetadataEntry> entries)
{
    // There is one plan at a time; a new one replaces the previous plan completely.
    m_plan = Plan{.store = settings.metadataDefinitionsStore,
                  .viewType = settings.viewType,
                  .mode = settings.mode,
                  .showInactive = settings.showInactive,
                  .fields = settings.fields,
                  .hiddenFields = settings.hiddenFields,
                  .extraDefinitions = settings.extraDefinitions,
                  .looked = std::move(looked),
                  .locale = std::move(locale),
                  .entries = std::move(entries),
                  .definitionValues = {}};
    // The values run parallel to the entries, with a null value for an entry without a definition,
    // so one index serves both lists.
    m_plan->definitionValues.reserve(m_plan->entries.size());
    for (const ZTMetadataEntry &entry : std::as_const(m_plan->entries))
        m_plan->definitionValues.append(
            entry.definition ? MetadataViewerParameters::definitionValue(*entry.definition)
                             : JsonValue());
    ++m_kept;
}

const ZTMetadataEntry *ZTMetadataLayout::find(const QString &key) const
{
    // Returns the first match. The pointer leads into entries and is invalid once that list
    // changes.
    for (const ZTMetadataEntry &entry : entries) {
        if (entry.key == key)
            return &entry;
    }
    return nullptr;
}

QStringList ZTMetadataLayout::keys() const
{
    QStringList keys;
    for (const ZTMetadataEntry &entry : entries)
        keys.append(entry.key);
    return keys;
}

ZTMetadataRenderer::ZTMetadataRenderer(ZTMetadataSettingsPtr settings,
                                       ZTMetadataRendererDependencies dependencies)
    : m_settings(std::move(settings))
    , m_dependencies(std::move(dependencies))
{
    // With defaults in place of null, the other methods can dereference m_settings without a
    // check.
    if (!m_settings)
        m_settings = std::make_shared<const ZTMetadataSettings>();
}

ZTMetadataRenderer::~ZTMetadataRenderer()
{
    // The notifiers are shared pointers and may outlive the renderer in other hands, so they are
    // disposed of here explicitly.
    for (const auto &notifier : std::as_const(m_hiddenNotifiers))
        notifier->dispose();
    for (const auto &notifier : std::as_const(m_validationNotifiers))
        notifier->dispose();
}

QString ZTMetadataRenderer::locale() const
{
    return WidgetsText::current().regionalLocaleName();
}

// ---- field collection

QList<CorvaneMetadataDefinition> ZTMetadataRenderer::fetchNormalFields() const
{
    const ZTMetadataSettings &s = *m_settings;
    const IDatabaseObject &record = s.record();
    const IMetadataDefinitionLookup *store = s.metadataDefinitionsStore;
    Definitions found;
    // Forms, and other views without named fields, start from the definitions the record lists, in
    // the order of its ids. Ids the store does not know are skipped.
    if (s.viewType == ViewType::form || s.fields.isEmpty()) {
        if (store && record.metadataDefinitionIds) {
            for (const qint64 id : *record.metadataDefinitionIds) {
                if (const auto definition = store->findDefinitionById(id))
                    found.append(*definition);
            }
        }
        // The file type has no stored definition and joins as a blank one.
        if (isFile() && s.showFileType)
            found.append(blankDefinition(QStringLiteral("fileType")));
    } else if (store) {
        for (const QString &name : s.fields) {
            const auto definition = store->findDefinitionByName(name);
            if (!definition)
                continue;
            // The shop shows a named field only if the record lists its definition; the other
            // views take the name alone as enough.
            if (s.viewType == ViewType::shop && !recordListsDefinition(record, definition->id))
                continue;
            found.append(*definition);
        }
    }
    // An extra definition does not override a field already found under the same name.
    for (const CorvaneMetadataDefinition &extra : s.extraDefinitions) {
        if (!hasName(found, extra.name))
            found.append(extra);
    }
    if (s.viewType != ViewType::table)
        return found;
    // Table columns follow the order of the fields setting, not the order of discovery. With a and
    // b found, an extra c and the fields c, a, the result is c, a. Without named fields a table
    // has no columns, whatever was found above.
    Definitions columns;
    for (const QString &name : s.fields) {
        for (const CorvaneMetadataDefinition &definition : found) {
            if (definition.name == name) {
                columns.append(definition);
                break;
            }
        }
    }
    return columns;
}

QList<CorvaneMetadataDefinition> ZTMetadataRenderer::filtered(const Definitions &definitions) const
{
    const ZTMetadataSettings &s = *m_settings;
    Definitions kept;
    for (const CorvaneMetadataDefinition &definition : definitions) {
        if (!definition.active && !s.showInactive)
            continue;
        // A field without groups is open to everyone. A field limited to groups is dropped when
        // the group check says no and also when no check was supplied.
        const QList<qint64> groups = definition.userGroupIds.value_or(QList<qint64>());
        if (!groups.isEmpty() &&
            !(m_dependencies.isValidForUserGroups && m_dependencies.isValidForUserGroups(groups)))
            continue;
        if (s.hiddenFields.contains(definition.name))
            continue;
        kept.append(definition);
    }
    return kept;
}

QList<CorvaneMetadataDefinition> ZTMetadataRenderer::sorted(Definitions definitions)
{
    // The sort is stable, so definitions with equal sort strings keep the order in which they were
    // collected.
    std::stable_sort(definitions.begin(), definitions.end(),
                     [](const CorvaneMetadataDefinition &a, const CorvaneMetadataDefinition &b) {
                         return a.sortString() < b.sortString();
                     });
    return definitions;
}

bool ZTMetadataRenderer::showWhenFileType(const QString &name) const
{
    // The setting concerns fileType alone; other names pass.
    return name != u"fileType" || m_settings->showFileType;
}

bool ZTMetadataRenderer::isFile() const
{
    return m_settings->record().klass() == EntityClass::CorvaneFile;
}

bool ZTMetadataRenderer::hasLabels() const
{
    return m_settings->labels && !m_settings->labels->isEmpty();
}

QStringList ZTMetadataRenderer::systemFieldsOfRecord() const
{
    QStringList names;
    // The names come in the order of the record's own keys.
    for (const QString &key : m_settings->record().keys()) {
        if (SystemTypes::instance().isSystemField(key) && showWhenFileType(key))
            names.append(key);
    }
    return names;
}

// The sorted normal fields whose input type the input-type registry knows; the others are left
// out of the form and the shop, each logged once.
QList<CorvaneMetadataDefinition> ZTMetadataRenderer::knownSortedFields() const
{
    Definitions known;
    for (const CorvaneMetadataDefinition &definition : sorted(filtered(fetchNormalFields()))) {
        if (InputTypes::instance().contains(definition.inputType)) {
            known.append(definition);
            continue;
        }
        const QString name = definition.name;
        // The names already logged are remembered in this renderer, so rendering again does not
        // repeat the message.
        if (!m_unknownLogged.contains(name)) {
            m_unknownLogged.insert(name);
            logger().log(Level::INFO, QStringLiteral("field %1 of unknown input type \"%2\" is "
                                                     "left out")
                                          .arg(name, definition.inputType));
        }
    }
    return known;
}

// The rows of the normal fields a table, grid or tile shows: the entry of each filtered
// definition. With field plans and named fields they do not depend on the record and are kept
// for the next renderer; not when a definition is limited to user groups, as the group check
// may answer otherwise later.
QList<ZTMetadataEntry> ZTMetadataRenderer::cellFieldEntries(QList<JsonValue> *definitions) const
{
    // The list stays empty unless the rows come from a plan or go into one. renderCells() then
    // finds no ready value for a row and has cellFor() make it.
    if (definitions)
        definitions->clear();
    const ZTMetadataSettings &s = *m_settings;
    ZTMetadataFieldPlans *plans = m_dependencies.fieldPlans.get();
    // Without named fields, and in the form and the shop, the choice of fields depends on the ids
    // the record lists, so such rows cannot serve another record.
    const bool keepable = plans && !s.fields.isEmpty() && s.viewType != ViewType::form &&
                          s.viewType != ViewType::shop;
    ZTMetadataFieldPlans::Looked looked;
    QString language;
    if (keepable) {
        if (s.metadataDefinitionsStore) {
            // A name that is not found is kept as an empty result. If the definition turns up in
            // the store later, the comparison fails and the rows are built anew.
            for (const QString &name : s.fields)
                looked.append(s.metadataDefinitionsStore->findDefinitionByName(name));
        }
        language = locale();
        if (const QList<ZTMetadataEntry> *kept = plans->find(s, looked, language)) {
            if (definitions)
                *definitions = plans->definitionValues();
            return *kept;
        }
    }
    const Definitions fetched = fetchNormalFields();
    // Checked on the fetched definitions, not the filtered ones: a field that the group check
    // drops now might be allowed for the next renderer, and a kept plan would go on leaving it
    // out.
    const bool grouped = std::any_of(fetched.begin(), fetched.end(), [](const auto &definition) {
        return !definition.userGroupIds.value_or(QList<qint64>()).isEmpty();
    });
    QList<ZTMetadataEntry> entries;
    for (const CorvaneMetadataDefinition &definition : filtered(fetched))
        entries.append(fieldEntry(definition));
    if (keepable && !grouped) {
        // The entries are copied, not moved, because they are also returned. looked and language
        // are not needed again.
        plans->keep(s, std::move(looked), std::move(language), entries);
        if (definitions)
            *definitions = plans->definitionValues();
    }
    return entries;
}

// ---- tags, flags, components

QString ZTMetadataRenderer::tagOf(const CorvaneMetadataDefinition &definition,
                                  bool systemFallback) const
{
    // Edit mode uses the input tag and has no fallback. In view mode an input type without a
    // viewer tag may, if asked for, take the viewer of the system type of that name. An empty tag
    // means nothing suitable was found.
    const IMetadataType *type = InputTypes::instance().find(definition.inputType);
    if (m_settings->mode == ZTMetadataContainerMode::edit)
        return type ? type->inputTagName() : QString();
    if (type && !type->viewerTagName().isEmpty())
        return type->viewerTagName();
    if (systemFallback) {
        if (const IMetadataType *system = SystemTypes::instance().find(definition.inputType))
            return system->viewerTagName();
    }
    return QString();
}

QString ZTMetadataRenderer::systemTagOf(const QString &name) const
{
    // System types are found by field name here, whereas tagOf() searches by input type.
    const IMetadataType *type = SystemTypes::instance().findByField(name);
    if (!type)
        return QString();
    return m_settings->mode == ZTMetadataContainerMode::edit ? type->inputTagName()
                                                             : type->viewerTagName();
}

bool ZTMetadataRenderer::componentDisabled(const QString &name) const
{
    const ZTMetadataSettings &s = *m_settings;
    if (s.disabled || s.disabledFields.contains(name))
        return true;
    // The target fields of formulas are disabled as well, but just for files outside the system
    // folders and with a formula provider present.
    if (isFile() && s.isNotInSomeSystemFolder() && m_dependencies.callbacks &&
        m_dependencies.callbacks->formulaProvider) {
        return m_dependencies.callbacks->formulaProvider->formulaTargetFields().contains(name);
    }
    return false;
}

bool ZTMetadataRenderer::isVisibilityTarget(const QString &name,
                                            const IDatabaseObject &record) const
{
    const ZTMetadataRendererDependencies &d = m_dependencies;
    // The provider needs the user and the configuration. If one of them is missing, no field
    // counts as a target and nothing is hidden.
    if (!d.callbacks || !d.callbacks->visibilityProvider || !d.userInfo || !d.configuration)
        return false;
    return d.callbacks->visibilityProvider->isVisibilityTarget(
        name, record, m_settings->rootFolderName, *d.userInfo, *d.configuration, m_settings->mode);
}

bool ZTMetadataRenderer::calculateHidden(const QString &name, const IDatabaseObject &record) const
{
    const ZTMetadataRendererDependencies &d = m_dependencies;
    // Same conditions as in isVisibilityTarget(), so a missing dependency leaves the field
    // visible.
    if (!d.callbacks || !d.callbacks->visibilityProvider || !d.userInfo || !d.configuration)
        return false;
    return d.callbacks->visibilityProvider->doCalculateHidden(
        name, record, m_settings->rootFolderName, *d.userInfo, *d.configuration, m_settings->mode);
}

// A table shows a field the visibility provider hides now as the system dummy.
bool ZTMetadataRenderer::hiddenInTable(const QString &name) const
{
    const ZTMetadataSettings &s = *m_settings;
    // The target check comes first, so the hidden state is calculated just for fields the provider
    // is concerned with. No notifier is involved.
    return s.viewType == ViewType::table && s.useVisibilityProvider &&
           isVisibilityTarget(name, s.record()) && calculateHidden(name, s.record());
}

bool ZTMetadataRenderer::isHiddenByVisibilityProvider(const QString &name, const QString &tag)
{
    const ZTMetadataSettings &s = *m_settings;
    // Returning here creates no notifier, so hasHiddenNotifier() stays false for a field that is
    // no target.
    if (!isVisibilityTarget(name, s.record()))
        return false;
    // The provider's calculation counts in a form or for the system dummy. In other cases a target
    // is recorded as visible, which still gives it a notifier for doUpdateVisibilityTargets().
    const bool hidden =
        s.useVisibilityProvider &&
        (tag == ZTComponentTags::metadataViewerSystemDummy || s.viewType == ViewType::form) &&
        calculateHidden(name, s.record());
    hiddenNotifier(name).setValue(hidden);
    return hidden;
}

// Does not return null: a missing factory, an unknown tag, a constructor that yields nothing and
// one that throws a standard exception all end in a placeholder, so one faulty component does not
// stop the layout. The widget is built without a parent.
QWidget *ZTMetadataRenderer::build(const QString &tag, const QString &key,
                                   const JsonMap &parameters)
{
    const ViewType viewType = m_settings->viewType;
    if (!m_dependencies.factory)
        return new ZTMetadataPlaceholder(tag, viewType);
    const std::optional<IWidgetFactory::Constructor> constructor =
        m_dependencies.factory->factory(tag);
    if (!constructor || !*constructor)
        return new ZTMetadataPlaceholder(tag, viewType);
    try {
        if (QWidget *component = (*constructor)(componentContext(), key, parameters, nullptr))
            return component;
        logger().log(Level::WARNING, QStringLiteral("the component %1 built nothing").arg(tag));
    } catch (const std::exception &error) {
        logger().log(Level::WARNING, QStringLiteral("the component %1 failed: %2")
                                         .arg(tag, QString::fromUtf8(error.what())));
    }
    return new ZTMetadataPlaceholder(tag, viewType);
}

const ZTComponentContext &ZTMetadataRenderer::componentContext() const
{
    // The function returns a reference, so the empty fallback has to be static to outlive the
    // call.
    static const ZTComponentContext none;
    return m_dependencies.context ? *m_dependencies.context : none;
}

const std::shared_ptr<ZTRecordEditSession> &ZTMetadataRenderer::session() const
{
    // A session from the dependencies takes precedence over the one in the settings. The result
    // may be an empty pointer.
    return m_dependencies.session ? m_dependencies.session : m_settings->session;
}

// Parameters common to editors, viewers and cells. A held definition value from a field plan is
// used as it is, which saves making it again for each row of a list; without one it is made from
// the definition.
JsonMap ZTMetadataRenderer::baseParameters(const CorvaneMetadataDefinition &definition,
                                           const JsonValue *held) const
{
    JsonMap parameters;
    parameters.set(u"id"_s, definition.name);
    parameters.set(u"viewtype"_s, MetadataViewerParameters::viewTypeValue(m_settings->viewType));
    parameters.set(u"metadataDefinitionId"_s,
                   held ? *held : MetadataViewerParameters::definitionValue(definition));
    parameters.set(u"container"_s, JsonValue());
    if (session())
        parameters.set(u"session"_s, MetadataViewerParameters::sessionValue(session()));
    return parameters;
}

// An editor writes only into the session (without one, its host reads it back); the field's
// editor key is kept when the registry built it.
QWidget *ZTMetadataRenderer::buildEditor(const QString &tag, const QString &name,
                                         JsonMap parameters)
{
    const ZTMetadataSettings &s = *m_settings;
    parameters.set(u"key"_s, name);
    parameters.set(u"entity"_s, MetadataEditorParameters::entityValue(s.editedEntity));
    parameters.set(u"valueChangedCallback"_s,
                   MetadataEditorParameters::callbackValue(s.valueChangedCallback));
    parameters.set(u"suggestionsCallback"_s, JsonValue());
    // The field's own editor parameters are applied last, so they can override the ones set
    // before, including disabled or entity.
    if (const auto own = s.editorParameters.constFind(name); own != s.editorParameters.cend()) {
        for (const auto &[key, value] : *own)
            parameters.set(key, value);
    }
    QWidget *component = build(tag, name, parameters);
    // Placeholders are not registered, so editorOf() does not return one. The old key is removed
    // first, which leaves one editor per name.
    if (!dynamic_cast<ZTMetadataPlaceholder *>(component)) {
        forgetEditorKey(name);
        m_editorKeys.append({name, component});
    }
    return component;
}

QString ZTMetadataRenderer::shownTagOf(const CorvaneMetadataDefinition &definition,
                                       QString tag) const
{
    const ZTMetadataSettings &s = *m_settings;
    const IDatabaseObject &record = s.record();
    // Checked before the record's own definitions and in edit mode too, so a hidden table field
    // becomes the dummy in either mode.
    if (hiddenInTable(definition.name))
        return ZTComponentTags::metadataViewerSystemDummy;
    static const QList<EntityClass> linked{EntityClass::CorvaneUser, EntityClass::CorvaneUserGroup,
                                           EntityClass::CorvaneFile, EntityClass::CorvaneFolder,
                                           EntityClass::CorvaneShopCartItem};
    // For these record classes a viewer makes sense only if the record lists the definition. A
    // file listing 3 and 5 shows definition 7 as the dummy, unless the field is called name or is
    // among the extra definitions. Records of other classes keep the tag.
    if (s.mode == ZTMetadataContainerMode::view && definition.name != u"name" &&
        !recordListsDefinition(record, definition.id) &&
        !hasName(s.extraDefinitions, definition.name) && linked.contains(record.klass()))
        return ZTComponentTags::metadataViewerSystemDummy;
    return tag;
}

QWidget *ZTMetadataRenderer::instantiateComponent(const CorvaneMetadataDefinition &definition,
                                                  QString tag)
{
    const ZTMetadataSettings &s = *m_settings;
    // The host may supply its own widget, which skips the tag choice, the hidden check and the
    // parameters below. A null result means the usual way applies.
    if (m_dependencies.onInstantiateComponent) {
        if (QWidget *own = m_dependencies.onInstantiateComponent(s, definition, tag))
            return own;
    }
    tag = shownTagOf(definition, std::move(tag));

    // Needs the final tag, since isHiddenByVisibilityProvider() treats the dummy differently. The
    // call also creates the notifier that the form and the shop read right after this method.
    const bool hidden = isFile() && s.isNotInSomeSystemFolder() &&
                        isHiddenByVisibilityProvider(definition.name, tag);
    JsonMap parameters = baseParameters(definition);
    parameters.set(u"hidden"_s, hidden);
    parameters.set(u"disabled"_s, componentDisabled(definition.name));
    if (s.mode == ZTMetadataContainerMode::edit)
        return buildEditor(tag, definition.name, parameters);
    // The address of the diff becomes part of the key, so viewers with and without a history diff
    // have different keys. Without a diff, title with id 12 gives title_12_0.
    const quintptr diff = s.historyDiff ? reinterpret_cast<quintptr>(&*s.historyDiff) : 0;
    const QString key =
        QStringLiteral("%1_%2_%3").arg(definition.name).arg(definition.id.value_or(0)).arg(diff);
    parameters.set(u"key"_s, key);
    parameters.set(u"entity"_s, MetadataViewerParameters::entityValue(s.entity));
    return build(tag, key, parameters);
}

QWidget *ZTMetadataRenderer::instantiateSystemComponent(const QString &name, const QString &tag)
{
    const ZTMetadataSettings &s = *m_settings;
    const IDatabaseObject &record = s.record();
    // Also evaluated in view mode, where the result is not passed on, because the call sets up the
    // field's notifier.
    const bool hidden =
        isFile() && s.isNotInSomeSystemFolder() && isHiddenByVisibilityProvider(name, tag);
    JsonMap parameters = baseParameters(blankDefinition(name));
    if (s.mode == ZTMetadataContainerMode::edit) {
        parameters.set(u"hidden"_s, hidden);
        parameters.set(u"disabled"_s, componentDisabled(name));
        return buildEditor(tag, name, parameters);
    }
    const qint64 id = record.id.value_or(0);
    // Two keys are in use. The parameter holds name and id, such as _loginTime_12; the component's
    // own key below adds version and state, as in _loginTime_12_3_true, and so changes with the
    // record's version.
    parameters.set(u"key"_s, QStringLiteral("%1_%2").arg(name).arg(id));
    parameters.set(u"disabled"_s, s.disabled);
    parameters.set(u"entity"_s, MetadataViewerParameters::entityValue(s.entity));
    const QString key = QStringLiteral("%1_%2_%3_%4")
                            .arg(name)
                            .arg(id)
                            .arg(record.version)
                            .arg(record.active ? u"true"_s : u"false"_s);
    return build(tag, key, parameters);
}

// The cell counterpart of instantiateComponent(): same choice of tag, but no widget, no host hook
// and no notifier.
ZTMetadataCell ZTMetadataRenderer::cellOf(const CorvaneMetadataDefinition &definition, QString tag)
{
    return cellFor(definition, shownTagOf(definition, std::move(tag)));
}

ZTMetadataCell ZTMetadataRenderer::systemCellOf(const QString &name)
{
    // The dummy tag makes cellFor() return an empty cell, so a hidden system field leaves its
    // column blank.
    const QString tag =
        hiddenInTable(name) ? ZTComponentTags::metadataViewerSystemDummy : systemTagOf(name);
    return cellFor(blankDefinition(name), tag);
}

ZTMetadataCell ZTMetadataRenderer::cellFor(const CorvaneMetadataDefinition &definition,
                                           const QString &tag, const JsonValue *held)
{
    // The dummy stands in for a value the record does not show: its cell shows none either.
    if (tag == ZTComponentTags::metadataViewerSystemDummy)
        return {};
    const ZTMetadataSettings &s = *m_settings;
    JsonMap parameters = baseParameters(definition, held);
    parameters.set(u"disabled"_s, componentDisabled(definition.name));
    parameters.set(u"entity"_s, MetadataViewerParameters::entityValue(s.entity));
    // Registrations passed in through the dependencies take the place of the shared instance.
    const ZTMetadataTypeRegistrations &registrations =
        m_dependencies.registrations ? *m_dependencies.registrations
                                     : ZTMetadataTypeRegistrations::instance();
    // The stores and cell states go along in the context, so a cell can look up names and paths
    // without a widget.
    return registrations.cell(tag, MetadataViewerParameters::fromMap(parameters),
                              {.users = m_dependencies.users,
                               .definitions = s.metadataDefinitionsStore,
                               .files = m_dependencies.files,
                               .folders = m_dependencies.folders,
                               .states = m_dependencies.cellStates});
}

QString ZTMetadataRenderer::translateSystemField(const QString &name)
{
    using Member = WidgetsText::Member;
    struct Row
    {
        const char16_t *compared;
        const char16_t *field;
        Member text; // nullptr: the empty text
    };
    static const Row rows[] = {
        {u"FileDrop", u"_fileDrop", &WidgetsText::metadataSystemFileDrop},
        {u"FileType", u"fileType", &WidgetsText::metadataSystemFileType},
        {u"LoginTime", u"_loginTime", &WidgetsText::metadataSystemLoginTime},
        {u"PersistTime", u"_persistTime", &WidgetsText::metadataSystemPersistTime},
        {u"SystemDummy", u"_systemDummy", nullptr},
    };
    // The first pass drops the first character and capitalises the next, so _fileDrop becomes
    // FileDrop and matches. For fileType this yields IleType, which matches nothing, and the
    // second pass finds it by its full name. Names of one character or none leave nothing to
    // capitalise.
    QString compared = name.mid(1);
    if (!compared.isEmpty())
        compared[0] = compared[0].toUpper();
    for (const bool byName : {false, true}) {
        for (const Row &row : rows) {
            // The text is fetched through the member pointer at the time of the call, so it
            // follows the current language. _systemDummy matches a row without text and gives an
            // empty label; a name in no row is returned unchanged.
            if ((byName ? name : compared) == QStringView(byName ? row.field : row.compared))
                return row.text ? (WidgetsText::current().*row.text)() : QString();
        }
    }
    return name;
}

std::optional<ZTFormFieldDecoration>
ZTMetadataRenderer::generateFieldDecoration(const ZTMetadataLayoutContext &context,
                                            const CorvaneMetadataDefinition &definition,
                                            ZTFormFieldDividerLines lines) const
{
    // Without a data width there is no decoration. The same goes for records that are not files
    // and for files in system folders.
    if (context.form.dataWidth <= 0)
        return std::nullopt;
    const ZTMetadataSettings &s = *m_settings;
    if (!isFile() || s.isInSomeSystemFolder())
        return std::nullopt;
    const ZTMetadataRendererDependencies &d = m_dependencies;
    ZTFormFieldDecoration decoration{.dividerLines = lines,
                                     .formulaColor = context.focusColor,
                                     .visibilityColor = context.highlightColor};
    if (d.callbacks && d.callbacks->formulaProvider) {
        decoration.isFormulaSource =
            d.callbacks->formulaProvider->formulaSourceFields().contains(definition.name);
        decoration.isFormulaTarget =
            d.callbacks->formulaProvider->formulaTargetFields().contains(definition.name);
    }
    if (s.useVisibilityProvider && d.callbacks && d.callbacks->visibilityProvider && d.userInfo) {
        decoration.isVisibilitySource = d.callbacks->visibilityProvider->isVisibilitySource(
            definition.name, s.record(), s.rootFolderName, *d.userInfo, s.mode);
        // A field that is both source and target is marked as source only.
        decoration.isVisibilityTarget =
            !decoration.isVisibilitySource && isVisibilityTarget(definition.name, s.record());
    }
    // A decoration without a mark is not returned, so callers can take its presence as a sign that
    // there is something to draw.
    if (decoration.isFormulaSource || decoration.isFormulaTarget || decoration.isVisibilitySource ||
        decoration.isVisibilityTarget)
        return decoration;
    return std::nullopt;
}

// ---- editor keys and notifiers

QWidget *ZTMetadataRenderer::editorOf(const QString &name) const
{
    // Null means that no editor was registered under the name, for instance because a placeholder
    // was built.
    for (const auto &[key, editor] : m_editorKeys) {
        if (key == name)
            return editor;
    }
    return nullptr;
}

void ZTMetadataRenderer::forgetEditorKey(const QString &name)
{
    m_editorKeys.removeIf([&name](const auto &entry) { return entry.first == name; });
}

// Creates the notifier on first use; the renderers call it for that alone. The order list grows
// together with the map, so each name in it has a notifier. The reference is to the shared object,
// not to the map's slot, and survives later insertions.
ZTMetadataErrorsNotifier &ZTMetadataRenderer::validationNotifier(const QString &name)
{
    auto &notifier = m_validationNotifiers[name];
    if (!notifier) {
        notifier = std::make_shared<ZTMetadataErrorsNotifier>();
        m_validationOrder.append(name);
    }
    return *notifier;
}

ZTMetadataHiddenNotifier &ZTMetadataRenderer::hiddenNotifier(const QString &name)
{
    // Asking creates the notifier, so code that merely wants to read should call
    // hasHiddenNotifier() first. Otherwise a field that is no target would gain one.
    auto &notifier = m_hiddenNotifiers[name];
    if (!notifier)
        notifier = std::make_shared<ZTMetadataHiddenNotifier>();
    return *notifier;
}

bool ZTMetadataRenderer::hasValidationNotifier(const QString &name) const
{
    return m_validationNotifiers.contains(name);
}

bool ZTMetadataRenderer::hasHiddenNotifier(const QString &name) const
{
    return m_hiddenNotifiers.contains(name);
}

QList<CorvaneValidationError> ZTMetadataRenderer::rowErrors(const QString &name)
{
    // Errors set for this field come first. Without them the whole report of the settings is
    // returned, not narrowed down to the name.
    const QList<CorvaneValidationError> &own = validationNotifier(name).value();
    if (!own.isEmpty())
        return own;
    return m_settings->validationResult ? m_settings->validationResult->report
                                        : QList<CorvaneValidationError>();
}

// Sends the settings' validation result to the fields of a form: the definitions the record lists
// and the extra ones. Missing notifiers are created on the way, and existing ones notify even when
// their errors have not changed.
void ZTMetadataRenderer::doUpdateValidationReportTargets()
{
    const ZTMetadataSettings &s = *m_settings;
    logger().log(Level::FINEST, QStringLiteral("doUpdateValidationReportTargets"));
    if (s.viewType != ViewType::form)
        return;
    QStringList names;
    const IDatabaseObject &record = s.record();
    if (s.metadataDefinitionsStore && record.metadataDefinitionIds) {
        for (const qint64 id : *record.metadataDefinitionIds) {
            if (const auto definition = s.metadataDefinitionsStore->findDefinitionById(id))
                names.append(definition->name);
        }
    }
    for (const CorvaneMetadataDefinition &extra : s.extraDefinitions)
        names.append(extra.name);
    // Fields without a matching error receive an empty list, which clears what they showed before.
    for (const QString &name : names)
        validationNotifier(name).setValue(exactErrors(s.validationResult, name));
}

void ZTMetadataRenderer::doUpdateValidationReport(
    const std::optional<CorvaneValidationResult> &result)
{
    logger().log(Level::FINEST, QStringLiteral("doUpdateValidationReport"));
    const IMetadataDefinitionLookup *store = m_settings->metadataDefinitionsStore;
    const QList<CorvaneValidationError> all =
        result ? result->report : QList<CorvaneValidationError>();
    // Goes through the notifiers in the order of their creation and creates none, so fields that
    // were not rendered are not considered.
    for (const QString &name : std::as_const(m_validationOrder)) {
        ZTMetadataErrorsNotifier &notifier = *m_validationNotifiers.value(name);
        // Extra and system fields are usually not in the store. For them the exact path alone
        // decides; for a stored field the message lookup over the whole report decides whether it
        // has findings.
        const bool stored = store && store->findDefinitionByName(name);
        if (!stored) {
            // As for a stored field: a field that had no findings and has none hears nothing
            // (each page of a form runs its first checks, and every row would be set anew).
            QList<CorvaneValidationError> errors = exactErrors(result, name);
            if (!errors.isEmpty() || !notifier.value().isEmpty())
                notifier.setValue(std::move(errors));
        } else if (!ZTValidationErrorMessageMixin::fetchErrorMessage(all, name).isEmpty()) {
            notifier.setValue(exactErrors(result, name));
        } else if (!notifier.value().isEmpty()) {
            // An empty list is sent only if there was something to clear, so fields that stay
            // without errors do not notify.
            notifier.setValue({});
        }
    }
}

// Takes the record as an argument, so visibility can be calculated for values other than those in
// the settings' record.
void ZTMetadataRenderer::doUpdateVisibilityTargets(const IDatabaseObject &record)
{
    logger().log(Level::FINEST, QStringLiteral("doUpdateVisibilityTargets"));
    for (auto it = m_hiddenNotifiers.cbegin(); it != m_hiddenNotifiers.cend(); ++it) {
        // A field that is no target for this record keeps its last value. For the others
        // setValue() notifies only when the result differs.
        if (!isVisibilityTarget(it.key(), record))
            continue;
        it.value()->setValue(calculateHidden(it.key(), record));
    }
}

// ---- layouts

ZTMetadataLayout ZTMetadataRenderer::renderForViewtype(const ZTMetadataLayoutContext &context)
{
    // A record list renders once per row drawn: the text only when it is written.
    if (logger().isLoggable(Level::FINEST))
        logger().log(Level::FINEST,
                     QStringLiteral("renderForViewtype %1").arg(enumName(m_settings->viewType)));
    // There is no default case, so the compiler can point out a view type that is not handled. A
    // value outside the enum gives an empty layout.
    switch (m_settings->viewType) {
    case ViewType::form:
        return renderAsForm(context);
    case ViewType::list:
        return renderAsList();
    case ViewType::shop:
        return renderAsShop(context);
    case ViewType::orderLine:
        return renderAsOrderLine(context);
    case ViewType::table:
        return renderAsTable();
    case ViewType::tile:
        return renderAsTile();
    case ViewType::grid:
        return renderAsGrid();
    }
    return {};
}

// The stricter of the two checks: besides the record and the settings it considers an inactive
// definition and the list of disabled fields. System rows have no definition and pass null.
bool ZTMetadataRenderer::fullDisabled(const CorvaneMetadataDefinition *definition,
                                      const QString &name) const
{
    return (definition && !definition->active) || shortDisabled() ||
           m_settings->disabledFields.contains(name);
}

bool ZTMetadataRenderer::shortDisabled() const
{
    return !m_settings->record().active || m_settings->disabled;
}

ZTFormFieldDividerLines ZTMetadataRenderer::lines(ZTFormFieldDividerLines when) const
{
    return m_settings->withDividers ? when : ZTFormFieldDividerLines::none;
}

// A row of a normal field: its name, definition, tag, label and help.
ZTMetadataEntry ZTMetadataRenderer::fieldEntry(const CorvaneMetadataDefinition &definition) const
{
    ZTMetadataEntry entry;
    entry.key = definition.name;
    entry.fieldName = definition.name;
    entry.definition = definition;
    entry.tag = tagOf(definition, true);
    entry.label = translationFromJsonString(definition.label, locale());
    entry.help = translationFromJsonString(definition.help, locale());
    return entry;
}

// A complete row with its component already built. The help repeats the label or stays empty, as
// the caller asks.
ZTMetadataEntry ZTMetadataRenderer::systemRow(const QString &name, bool withHelp)
{
    ZTMetadataEntry entry;
    entry.key = name;
    entry.fieldName = name;
    entry.label = translateSystemField(name);
    entry.help = withHelp ? entry.label : QString();
    entry.disabled = fullDisabled(nullptr, name);
    entry.dividerLines = lines(ZTFormFieldDividerLines::bottomOnly);
    entry.tag = systemTagOf(name);
    entry.component = instantiateSystemComponent(name, entry.tag);
    return entry;
}

// Collects the form's rows in a fixed order: normal fields, system fields, suffix items. Since
// entries are keyed, a later row under an existing name takes over the earlier row's place.
QList<ZTMetadataEntry> ZTMetadataRenderer::collectFieldsForForm(const ZTMetadataLayoutContext &ctx)
{
    const ZTMetadataSettings &s = *m_settings;
    const bool edit = s.mode == ZTMetadataContainerMode::edit;
    const ZTFormFieldDividerLines rowLines = lines(ZTFormFieldDividerLines::bottomOnly);
    KeyedEntries entries;
    for (const CorvaneMetadataDefinition &definition : knownSortedFields()) {
        ZTMetadataEntry entry = fieldEntry(definition);
        // Must come before the hidden state is read below, because building the component may
        // create the notifier and set its value.
        entry.component = instantiateComponent(definition, entry.tag);
        validationNotifier(definition.name);
        // Covers targets that got no notifier while the component was built, such as fields of
        // records that are not files. They start visible and can be updated later.
        if (!hasHiddenNotifier(definition.name) && isVisibilityTarget(definition.name, s.record()))
            hiddenNotifier(definition.name);
        entry.validationAware = true;
        entry.vertical = InputTypes::isVerticalFormField(s.mode, definition.inputType);
        entry.decoration = generateFieldDecoration(ctx, definition, rowLines);
        entry.disabled = fullDisabled(&definition, definition.name);
        // The first check keeps hiddenNotifier() from creating a notifier for fields that are no
        // target.
        entry.hidden =
            hasHiddenNotifier(definition.name) && hiddenNotifier(definition.name).value();
        entry.dividerLines = rowLines;
        entries.put(std::move(entry));
    }
    // View mode shows the system fields regardless of the setting; edit mode needs
    // showSystemFields.
    if (!edit || s.showSystemFields) {
        for (const QString &name : systemFieldsOfRecord())
            entries.put(systemRow(name, true));
    }
    for (ZTMetadataEntry &suffix : suffixRows(!edit, false))
        entries.put(std::move(suffix));
    return entries.take();
}

// The suffix entries: components of the mode's kind as rows under "$sfx_<n>", the other items
// as they are, under "$ext_<n>" in edit mode and "$sfx_<n>" (counting on) in view mode. The
// shop takes every item as it is, leaving out an editor without the editor flag (edit) or a
// viewer with it (view).
QList<ZTMetadataEntry> ZTMetadataRenderer::suffixRows(bool view, bool shop)
{
    QList<ZTMetadataEntry> rows;
    QList<ZTMetadataEntry> others;
    // Two counters keep the prefixes apart. In edit mode a plain item, an editor and another plain
    // item get $ext_0, $sfx_0 and $ext_1, and the editor's row comes first in the result.
    int sfx = 0;
    int ext = 0;
    for (const ZTMetadataItem &item : m_settings->suffixItems) {
        QWidget *widget = item.widget;
        auto *editor = dynamic_cast<IMetadataEditorComponent *>(widget);
        auto *viewer = dynamic_cast<IMetadataViewerComponent *>(widget);
        ZTMetadataEntry entry;
        entry.kind = ZTMetadataEntry::Kind::widget;
        entry.component = widget;
        if (shop) {
            // A widget that is neither viewer nor editor is not left out by this rule, whatever
            // its flag says.
            if (view ? (viewer && item.editor) : (editor && !item.editor))
                continue;
            entry.key = (view ? u"$sfx_"_s : u"$ext_"_s) + QString::number(view ? sfx++ : ext++);
            rows.append(std::move(entry));
            continue;
        }
        // The casts bring both interfaces to their common base; a null pointer stays null, so a
        // widget of the other kind counts as a plain item.
        IMetadataComponent *component = view ? static_cast<IMetadataComponent *>(viewer)
                                             : static_cast<IMetadataComponent *>(editor);
        if (component) {
            // The component already exists and brings its own definition, so the row is labelled
            // from there and no tag is needed.
            const CorvaneMetadataDefinition definition = component->metadataDefinition();
            entry.kind = ZTMetadataEntry::Kind::row;
            entry.key = u"$sfx_"_s + QString::number(sfx++);
            entry.fieldName = definition.name;
            entry.definition = definition;
            entry.label = translationFromJsonString(definition.label, locale());
            entry.help = translationFromJsonString(definition.help, locale());
            entry.validationAware = !view;
            entry.disabled = view ? shortDisabled() : fullDisabled(nullptr, definition.name);
            entry.dividerLines = lines(ZTFormFieldDividerLines::bottomOnly);
            // With a notifier in place, doUpdateValidationReport() reaches the suffix editor as
            // well.
            if (entry.validationAware)
                validationNotifier(definition.name);
            rows.append(std::move(entry));
        } else if (view) {
            // Plain items of view mode count on after the rows, in their order.
            others.append(std::move(entry));
        } else {
            entry.key = u"$ext_"_s + QString::number(ext++);
            others.append(std::move(entry));
        }
    }
    // The numbers of the plain items continue after the last row, so they can be assigned only
    // once the loop is done. A plain item, a viewer and another plain item become $sfx_1, $sfx_0
    // and $sfx_2.
    if (view) {
        for (ZTMetadataEntry &other : others)
            other.key = u"$sfx_"_s + QString::number(sfx++);
    }
    rows.append(others);
    return rows;
}

ZTMetadataLayout ZTMetadataRenderer::renderAsForm(const ZTMetadataLayoutContext &context)
{
    const ZTMetadataSettings &s = *m_settings;
    ZTMetadataLayout layout;
    layout.viewType = ViewType::form;
    // Tabs need the setting, at least one label and a file outside the system folders.
    layout.tabbed = s.withTabs && hasLabels() && isFile() && s.isNotInSomeSystemFolder();
    layout.entries = collectFieldsForForm(context);
    layout.topBorder = s.withDividers && s.withTopBorder;
    // The width is the sum of the paddings, the label and the data column, independent of the
    // entries.
    layout.width = formWidth(context.form);
    return layout;
}

double ZTMetadataRenderer::formWidth(const ZTFormFieldValues &f)
{
    // A negative data width counts as 0: paddings of 10, 8 and 10 with a label of 120 and a data
    // width of -1 make 148.
    return f.leftPadding + f.labelWidth + f.betweenPadding + std::max(0.0, f.dataWidth) +
           f.rightPadding;
}

// Works like the form but sets no width, tabs or vertical rows, and takes the suffix items by the
// shop's own rule.
ZTMetadataLayout ZTMetadataRenderer::renderAsShop(const ZTMetadataLayoutContext &context)
{
    const ZTMetadataSettings &s = *m_settings;
    const bool edit = s.mode == ZTMetadataContainerMode::edit;
    const ZTFormFieldDividerLines rowLines = lines(ZTFormFieldDividerLines::bottomOnly);
    ZTMetadataLayout layout;
    layout.viewType = ViewType::shop;
    KeyedEntries entries;
    for (const CorvaneMetadataDefinition &definition : knownSortedFields()) {
        ZTMetadataEntry entry = fieldEntry(definition);
        entry.component = instantiateComponent(definition, entry.tag);
        validationNotifier(definition.name);
        entry.validationAware = true;
        entry.decoration = generateFieldDecoration(context, definition, rowLines);
        entry.disabled = fullDisabled(&definition, definition.name);
        // Only notifiers created while building the component count here; unlike the form, the
        // shop adds none for the remaining targets.
        entry.hidden =
            hasHiddenNotifier(definition.name) && hiddenNotifier(definition.name).value();
        entry.dividerLines = rowLines;
        entries.put(std::move(entry));
    }
    if (!edit || s.showSystemFields) {
        for (const QString &name : systemFieldsOfRecord())
            entries.put(systemRow(name, true));
    }
    for (ZTMetadataEntry &suffix : suffixRows(!edit, true))
        entries.put(std::move(suffix));
    layout.entries = entries.take();
    layout.topBorder = s.withDividers && s.withTopBorder;
    return layout;
}

ZTMetadataLayout ZTMetadataRenderer::renderAsList()
{
    const ZTMetadataSettings &s = *m_settings;
    ZTMetadataLayout layout;
    layout.viewType = ViewType::list;
    layout.topBorder = s.withDividers;
    // Fields of an unknown input type are kept here, unlike in the form and the shop. The entries
    // are appended without keys being compared, so equal names stay separate rows.
    for (const CorvaneMetadataDefinition &definition : sorted(filtered(fetchNormalFields()))) {
        ZTMetadataEntry entry = fieldEntry(definition);
        entry.component = instantiateComponent(definition, entry.tag);
        entry.disabled = shortDisabled();
        entry.dividerLines = lines(ZTFormFieldDividerLines::bottomOnly);
        layout.entries.append(std::move(entry));
    }
    if (s.mode == ZTMetadataContainerMode::view && s.showSystemFields) {
        for (const QString &name : systemFieldsOfRecord()) {
            ZTMetadataEntry entry = systemRow(name, false);
            // Replaces the value from systemRow(): in a list the disabled fields of the settings
            // have no influence on the row's state.
            entry.disabled = shortDisabled();
            layout.entries.append(std::move(entry));
        }
    }
    // The list's suffix items follow the form's view-mode rule in either mode.
    for (ZTMetadataEntry &suffix : suffixRows(true, false)) {
        if (suffix.kind == ZTMetadataEntry::Kind::row)
            suffix.disabled = shortDisabled();
        layout.entries.append(std::move(suffix));
    }
    return layout;
}

// Produces rows and cells as two lists of equal length for tables, grids and tiles. The first
// fieldRows rows are normal fields and the rest system fields, which lets the callers treat the
// two parts differently.
ZTMetadataCells ZTMetadataRenderer::renderCells()
{
    const ZTMetadataSettings &s = *m_settings;
    ZTMetadataCells out;
    out.labelled = s.viewType == ViewType::tile;
    QList<JsonValue> definitions;
    out.rows = cellFieldEntries(&definitions);
    out.fieldRows = out.rows.size();
    out.cells.reserve(out.rows.size());
    for (qsizetype i = 0; i < out.rows.size(); ++i) {
        const ZTMetadataEntry &row = out.rows.at(i);
        // The pointer leads into the local list and is used just for this call. If no plan was
        // involved the list is empty, and null makes cellFor() create the value.
        const JsonValue *held =
            i < definitions.size() && !definitions.at(i).isNull() ? &definitions.at(i) : nullptr;
        // The tag is adjusted for each record at this point, because the rows may come from a plan
        // built for another record and carry the general tag.
        out.cells.append(cellFor(*row.definition, shownTagOf(*row.definition, row.tag), held));
    }
    if (s.mode != ZTMetadataContainerMode::view || !s.showSystemFields)
        return out;
    // Appends to both lists in one step and so keeps their indexes aligned.
    const auto system = [&](const QString &name, QString label) {
        ZTMetadataEntry entry;
        entry.kind = out.labelled ? ZTMetadataEntry::Kind::row : ZTMetadataEntry::Kind::cell;
        entry.key = name;
        entry.fieldName = name;
        entry.label = std::move(label);
        entry.tag = systemTagOf(name);
        out.rows.append(std::move(entry));
        out.cells.append(systemCellOf(name));
    };
    // A tile shows every system field the record holds; a table or grid those named in `fields`.
    if (out.labelled) {
        // The order is that of the system types, and a field without a value in the record is
        // skipped. Tables and grids go by the named fields instead, so their columns stay the same
        // from row to row.
        for (const QString &name : SystemTypes::instance().fieldNames()) {
            if (!isNone(s.record().getField(name)) && showWhenFileType(name))
                system(name, translateSystemField(name));
        }
    } else {
        for (const QString &name : s.fields) {
            if (SystemTypes::instance().isSystemField(name))
                system(name, {});
        }
    }
    return out;
}

ZTMetadataLayout ZTMetadataRenderer::renderAsTile()
{
    const ZTMetadataSettings &s = *m_settings;
    ZTMetadataLayout layout;
    layout.viewType = ViewType::tile;
    layout.bottomBorder = s.withDividers;
    const QList<CorvaneValidationError> errors =
        s.validationResult ? s.validationResult->report : QList<CorvaneValidationError>();
    ZTMetadataCells made = renderCells();
    // Room made once: a grown list copies its entries (each with its definition).
    layout.entries.reserve(made.rows.size());
    for (qsizetype i = 0; i < made.rows.size(); ++i) {
        ZTMetadataEntry entry = made.rows.at(i);
        // Normal rows of a tile carry the complete validation report, not just their own errors,
        // and no help text. System rows get neither change.
        if (i < made.fieldRows) {
            entry.help.clear();
            entry.validationErrors = errors;
        }
        entry.disabled = shortDisabled();
        entry.dividerLines = lines(ZTFormFieldDividerLines::topOnly);
        // The cell is moved out because it is not needed in the list again, whereas the row is
        // copied.
        entry.cell = std::move(made.cells[i]);
        layout.entries.append(std::move(entry));
    }
    return layout;
}

// Wraps a widget supplied by the host under the key the host chose; no definition or label is
// involved.
ZTMetadataEntry ZTMetadataRenderer::itemEntry(const ZTMetadataItem &item)
{
    ZTMetadataEntry entry;
    entry.kind = ZTMetadataEntry::Kind::widget;
    entry.key = item.key;
    entry.component = item.widget;
    return entry;
}

// The cells of the normal fields, then, in view mode with showSystemFields, those of the system
// fields named in `fields`.
void ZTMetadataRenderer::appendCells(ZTMetadataLayout &layout)
{
    ZTMetadataCells made = renderCells();
    layout.entries.reserve(layout.entries.size() + made.rows.size());
    for (qsizetype i = 0; i < made.rows.size(); ++i) {
        ZTMetadataEntry entry = made.rows.at(i);
        // System rows already arrive as cells without a label in a table or grid, so only the
        // normal ones have to be converted.
        if (i < made.fieldRows) {
            entry.kind = ZTMetadataEntry::Kind::cell;
            entry.label.clear();
            entry.help.clear();
        }
        entry.cell = std::move(made.cells[i]);
        layout.entries.append(std::move(entry));
    }
}

ZTMetadataLayout ZTMetadataRenderer::renderAsTable()
{
    const ZTMetadataSettings &s = *m_settings;
    const IDatabaseObject &record = s.record();
    ZTMetadataLayout layout;
    layout.viewType = ViewType::table;
    // Prefix items, cells and suffix items appear from left to right in this order.
    for (const ZTMetadataItem &prefix : s.prefixItems)
        layout.entries.append(itemEntry(prefix));
    appendCells(layout);
    for (const ZTMetadataItem &suffix : s.suffixItems)
        layout.entries.append(itemEntry(suffix));
    // The key changes with the version, the columns and the selection, so a changed row is told
    // apart from its earlier state. Record 12 in version 3 with the fields a and b, not selected,
    // gives meta1_12_3_[a, b]_false. The last two values are inserted in one call, so a percent
    // sign in a field name is not taken for a placeholder.
    layout.rowKey = QStringLiteral("meta1_%1_%2_[%3]_%4")
                        .arg(record.id.value_or(0))
                        .arg(record.version)
                        .arg(s.fields.join(u", "), s.selected ? u"true"_s : u"false"_s);
    layout.selected = s.selected;
    // Without a callback the colour keeps its default.
    if (m_dependencies.rowColorCallback)
        layout.color = m_dependencies.rowColorCallback(record);
    return layout;
}

ZTMetadataLayout ZTMetadataRenderer::renderAsGrid()
{
    const ZTMetadataSettings &s = *m_settings;
    ZTMetadataLayout layout;
    layout.viewType = ViewType::grid;
    // In a grid both item lists come before the cells, unlike in a table, where the suffix items
    // follow them.
    for (const QList<ZTMetadataItem> *items : {&s.prefixItems, &s.suffixItems}) {
        for (const ZTMetadataItem &item : *items)
            layout.entries.append(itemEntry(item));
    }
    appendCells(layout);
    layout.selected = s.selected;
    // The id alone identifies a grid row; version and selection are not part of the key. A record
    // without an id gives 0.
    layout.rowKey = QString::number(s.record().id.value_or(0));
    return layout;
}

qint64 ZTMetadataRenderer::amountOf(const QString &text)
{
    bool ok = false;
    // Spaces around the number are allowed: " 5 " gives 5. Empty text, 2.5, letters and numbers
    // too large for 64 bits give 1, while 0 and negative numbers are returned as entered.
    const qint64 amount = text.trimmed().toLongLong(&ok);
    return ok ? amount : 1;
}

// Builds no entries and no components: the layout carries the order line's data and measurements,
// and which controls it has.
ZTMetadataLayout ZTMetadataRenderer::renderAsOrderLine(const ZTMetadataLayoutContext &context)
{
    const ZTMetadataSettings &s = *m_settings;
    const IDatabaseObject &record = s.record();
    ZTMetadataLayout layout;
    layout.viewType = ViewType::orderLine;
    layout.hasAmountInput = s.mode == ZTMetadataContainerMode::edit;
    layout.hasDeleteButton = s.showDeleteButton;
    layout.deleteDisabled = s.disabled;
    layout.width = context.width;
    // The name gets what the fixed parts leave over. For a width of 800 in edit mode with a delete
    // button this is 800 - 42 - 24 - 60 - 180 - 40 = 454; in view mode without the button it is
    // 658.
    layout.nameWidth = context.width - 42 - (layout.hasDeleteButton ? 24 : 0) - 60 -
                       (layout.hasAmountInput ? 180 : 0) - 40;
    layout.name = record.name;
    try {
        layout.amount = record.getInteger(QStringLiteral("amount"));
    } catch (const std::exception &) {
        // If the amount cannot be read as an integer, the line counts as one piece, the same
        // fallback as in amountOf().
        layout.amount = 1;
    }
    try {
        layout.thumbnailFileId = record.getInteger(QStringLiteral("belongsToId"));
    } catch (const std::exception &) {
        // 0 stands for no file when belongsToId cannot be read.
        layout.thumbnailFileId = 0;
    }
    // Made from the order line's own id, version and state, not from the file id, as in
    // ZTFileThumbnail_12_3_true. A new version of the line therefore gives a new key.
    layout.thumbnailKey = QStringLiteral("ZTFileThumbnail_%1_%2_%3")
                              .arg(record.id.value_or(0))
                              .arg(record.version)
                              .arg(record.active ? u"true"_s : u"false"_s);
    return layout;
}

} // namespace zt
