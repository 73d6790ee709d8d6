/*
 * Builds the editor and viewer slideouts for folders, users, user groups, user settings and
 * customers, with the extra rows they share. Each pair uses one set of traits, and each
 * constructor ends with start(), after which the overrides supply definitions, controls and
 * stores. Picks of groups and users are written to the shown record and also kept apart, so that
 * applyChoices() can put them into the record being sent. The typed password stays out of the
 * shown record and joins only the sent one in shapeSend(). For a customer other than the signed-in
 * user's, ZTCustomerDefinitions fetches that customer's definitions and has the slideout drawn
 * again.
 */
#include "application/slideouts/record_editors/zt_record_editor_members.h"
#include "application/slideouts/record_editors/zt_record_editor_rows.h"

#include "application/l10n/application_text.h"
#include "core/configuration/zt_bilingual_labels.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/edit/zt_record_edit_session.h"
#include "core/editors/zt_record_editor_rules.h"
#include "core/events/app_events.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/customers_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/stores/user_groups_store.h"
#include "core/stores/user_settings_store.h"
#include "core/stores/users_store.h"
#include "l10n/corvane_text.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_server_utils/record_util.h"
#include "pkg_state_management/zt_placement.h"
#include "pkg_state_management/zt_provider.h"
#include "protocol/client/client.h"
#include "widgets/form/zt_corvane_form_field.h"
#include "widgets/metadata/zt_metadata_container.h"
#include "widgets/metadata/zt_metadata_text_fields.h"
#include "widgets/pickers/zt_record_id_fields.h"

#include <QVBoxLayout>

#include <algorithm>

namespace zt {

namespace record_editor_rows {

// Makes a definition for a field that the slideouts add themselves. The label is a pointer to a
// text method, called once on the English and once on the Dutch texts, so the definition carries
// both languages whatever the current one is. With an empty inputType, the input and value types
// stay as empty() set them.
CorvaneMetadataDefinition ownDefinition(const QString &name, ApplicationText::Member label,
                                        const QString &inputType)
{
    CorvaneMetadataDefinition definition = CorvaneMetadataDefinition::empty();
    definition.name = name;
    definition.sortKey = QStringLiteral("Z01");
    if (!inputType.isEmpty()) {
        definition.inputType = inputType;
        definition.valueType = QStringLiteral("String");
    }
    definition.label = JsonBlob::fromString(
        getLabelObject((ApplicationText::of(SharedText::Language::en).*label)(),
                       (ApplicationText::of(SharedText::Language::nl).*label)())
            .toString());
    return definition;
}

// One definition for the folder viewer and for both user group slideouts, so the description has
// the same label and input in each.
CorvaneMetadataDefinition descriptionDefinition()
{
    return ownDefinition(QStringLiteral("description"), &ApplicationText::recordDescription,
                         QStringLiteral("TextInput"));
}

const QList<ZTUserGroupRef> &folderPickerGroups()
{
    static const QList<ZTUserGroupRef> groups{QStringLiteral("admin"), QStringLiteral("dev"),
                                              QStringLiteral("manager")};
    return groups;
}

// Decides whether the group and user rows can be changed in the editors. Without user info the
// answer is no, so the rows stay read-only when the signed-in user is not known.
bool mayPick(const ZTUserInfoModel *userInfo)
{
    return userInfo && userInfo->isValidForUserGroups(folderPickerGroups());
}

// A plain text row for the parent's context, which the user cannot edit. It expects the "context"
// field to have been filled in by parentWithContext().
QWidget *contextRow(const IDatabaseObject &parent, bool active)
{
    const QString context = parent.getString(QStringLiteral("context"));
    return new ZTCorvaneFormField(
        {.label = [] { return ApplicationText::current().recordContext(); },
         .child = new ZTText(context, {.disabled = !active}),
         .disabled = !active,
         .dividerLines = ZTFormFieldDividerLines::bottomOnly});
}

// The parent as a copy that carries the context text.
std::shared_ptr<IDatabaseObject> parentWithContext(const IDatabaseObject &folder,
                                                   const FoldersStore *folders)
{
    // No store and an unknown parent id both end in null, which the next steps treat as a folder
    // without a parent.
    const RecordPtr<CorvaneFolder> stored = folders ? folders->findById(folder.parentId) : nullptr;
    // The stored folder is cloned because the context text is written into the object below, and
    // the store's own record must not pick up that field. Without a stored parent an empty folder
    // takes its place, so callers can dereference the result.
    std::shared_ptr<IDatabaseObject> parent =
        stored ? std::shared_ptr<IDatabaseObject>(stored->cloneObject())
               : std::shared_ptr<IDatabaseObject>(
                     IDatabaseObject::forClass(EntityClass::CorvaneFolder));
    // The rule is given null and not the empty folder, so it can tell a missing parent from a real
    // one.
    parent->setField(QStringLiteral("context"),
                     ZTRecordEditorRules::folderContextText(stored ? parent.get() : nullptr));
    return parent;
}

// Puts the context row before the two id rows. When the getter has no record the list is empty,
// since there is nothing to read the values or the active state from.
QList<ZTMetadataItem> MemberChoices::rows(const ZTComponentContext &context,
                                          const std::function<IDatabaseObject *()> &record,
                                          const IDatabaseObject &parent, bool editable)
{
    const IDatabaseObject *shown = record();
    if (!shown)
        return {};
    return QList<ZTMetadataItem>{
               {false, QStringLiteral("context"), contextRow(parent, shown->active)}} +
           idRows(context, record, editable);
}

// Makes the group and user rows and ties them to the record. A pick goes from the row's copy into
// this object and the current record, and then the notifier makes the row rebuild itself from that
// record. The getter is called anew at every step, so a record replaced in the meantime is the one
// that is read and written.
QList<ZTMetadataItem> MemberChoices::idRows(const ZTComponentContext &context,
                                            const std::function<IDatabaseObject *()> &record,
                                            bool editable)
{
    const IDatabaseObject *shown = record();
    if (!shown)
        return {};
    IdListRow *groups = idListRow<ZTUserGroupsField>(
        context, *shown, editable, [this, record](const IDatabaseObject &copy) {
            // Asked before any member is touched: the getters passed in by the slideouts return
            // null once the slideout is gone, and this object is a member of that slideout.
            IDatabaseObject *target = record();
            if (!target)
                return;
            // An absent list is stored as an empty one. The optional then tells two cases apart:
            // unset means that nothing was picked, empty means that the last group was removed.
            // apply() depends on this difference.
            m_groups = copy.userGroupIds.value_or(QList<qint64>());
            target->userGroupIds = m_groups;
            m_groupsChanged.notifyListeners();
        });
    IdListRow *users = idListRow<ZTUsersField>(context, *shown, editable,
                                               [this, record](const IDatabaseObject &copy) {
                                                   IDatabaseObject *target = record();
                                                   if (!target)
                                                       return;
                                                   m_users = copy.userIds.value_or(QList<qint64>());
                                                   target->userIds = m_users;
                                                   m_usersChanged.notifyListeners();
                                               });
    // The row is also the connection's context object, so the connection ends when the row is
    // deleted and the plain pointer in the lambda is not used after that. Rows made again for a
    // redrawn record make their own connections.
    QObject::connect(&m_groupsChanged, &ZTChangeNotifier::changed, groups, [record, groups] {
        if (const IDatabaseObject *target = record())
            groups->rebuild(*target);
    });
    QObject::connect(&m_usersChanged, &ZTChangeNotifier::changed, users, [record, users] {
        if (const IDatabaseObject *target = record())
            users->rebuild(*target);
    });
    return {{true, QStringLiteral("userGroups"), groups}, {true, QStringLiteral("users"), users}};
}

// Packs the services into functions that look up their answer when called, so labels or settings
// loaded later are still seen. The lambdas keep plain pointers to the application and the
// configuration, so both have to live as long as the returned context is used. A missing one gives
// false or an empty region field.
ZTFileFormRules::Context
fileRulesContext(const ZTComponentContext &context,
                 std::function<const ZTMetadataContainer *()> container,
                 std::function<const MetadataDefinitionsStore *()> definitions)
{
    IApplication *application = context.application;
    ZTCustomerConfiguration *configuration = context.customerConfiguration;
    return {
        .hasLabels = [application] { return application && !application->labels().isEmpty(); },
        .regionField =
            [configuration] { return configuration ? configuration->metaDnaRegio() : QString(); },
        .edits =
            [container = std::move(container)](const QString &field) {
                // The container is fetched on each call, because the slideout may have none yet or
                // may have built another since.
                const ZTMetadataContainer *shown = container();
                if (!shown)
                    return false;
                const QList<ZTMetadataEntry> &entries = shown->layout().entries;
                // A field counts as edited only when the user can really change it: "name" in the
                // layout but disabled gives false, just like a name that is not laid out.
                return std::any_of(
                    entries.begin(), entries.end(), [&field](const ZTMetadataEntry &entry) {
                        return entry.fieldName == field && !entry.hidden && !entry.disabled;
                    });
            },
        .definitions = std::move(definitions),
    };
}

// The same two rows as in the editors, but read-only and with an empty callback, so no notifiers
// or connections are needed.
QList<ZTMetadataItem> viewerIdRows(const ZTComponentContext &context, const IDatabaseObject &record)
{
    return {{false, QStringLiteral("userGroups"),
             idListRow<ZTUserGroupsField>(context, record, false, {})},
            {false, QStringLiteral("users"), idListRow<ZTUsersField>(context, record, false, {})}};
}

// Copies a list only if it was picked here; otherwise the record keeps the ids it came with. For
// example, removing the only group 7 leaves m_groups set but empty, and the record is sent with an
// empty list, not with 7.
void MemberChoices::apply(IDatabaseObject &record) const
{
    if (m_groups)
        record.userGroupIds = m_groups;
    if (m_users)
        record.userIds = m_users;
}

} // namespace record_editor_rows

using namespace record_editor_rows;

// ---- folder

const ZTRecordSlideoutTraits &ZTFolderRecordEditorSlideout::folderTraits()
{
    // Function-local static: made on first use and then shared by the editor and the viewer, whose
    // constructor calls this method too. The traits of the other record types below work in the
    // same way.
    static const ZTRecordSlideoutTraits traits = traitsOf<CorvaneFolder, FoldersStore>(
        EntityClass::CorvaneFolder, [](const SharedText &texts) { return texts.folder(1); },
        ZTFolderRecordEditorSlideout::logger(), ZTFolderRecordViewerSlideout::logger(),
        {QStringLiteral("active"), QStringLiteral("name")});
    return traits;
}

// Matches the creation signature of the component registry. The unnamed optional string is part of
// that signature and is not used by this slideout.
QWidget *ZTFolderRecordEditorSlideout::create(const ZTComponentContext &context,
                                              const std::optional<QString> &,
                                              const std::optional<JsonMap> &parameters,
                                              QWidget *parent)
{
    return new ZTFolderRecordEditorSlideout(context, parameters, parent);
}

// m_parent starts as an empty folder, because extraControls() dereferences it without a check and
// may be asked for rows before dependenciesRead() has found the real parent.
ZTFolderRecordEditorSlideout::ZTFolderRecordEditorSlideout(const ZTComponentContext &context,
                                                           std::optional<JsonMap> parameters,
                                                           QWidget *parent)
    : ZTRecordEditorSlideout(context, folderTraits(), std::move(parameters), parent)
    , m_parent(IDatabaseObject::forClass(EntityClass::CorvaneFolder))
{
    start();
}

// Looks the parent up again whenever the dependencies are read, since the folder store may arrive
// or change after construction.
void ZTFolderRecordEditorSlideout::dependenciesRead()
{
    m_parent = parentWithContext(*m_record, m_folders);
}

QList<ZTMetadataItem> ZTFolderRecordEditorSlideout::extraControls()
{
    QPointer<ZTFolderRecordEditorSlideout> self(this);
    return m_choices.rows(
        m_context, [self]() -> IDatabaseObject * { return self ? self->m_record.get() : nullptr; },
        *m_parent, mayPick(m_userInfo));
}

void ZTFolderRecordEditorSlideout::applyChoices(IDatabaseObject &record) const
{
    m_choices.apply(record);
}

QWidget *ZTFolderRecordViewerSlideout::create(const ZTComponentContext &context,
                                              const std::optional<QString> &,
                                              const std::optional<JsonMap> &parameters,
                                              QWidget *parent)
{
    return new ZTFolderRecordViewerSlideout(context, parameters, parent);
}

ZTFolderRecordViewerSlideout::ZTFolderRecordViewerSlideout(const ZTComponentContext &context,
                                                           std::optional<JsonMap> parameters,
                                                           QWidget *parent)
    : ZTRecordViewerSlideout(context, ZTFolderRecordEditorSlideout::folderTraits(),
                             std::move(parameters), parent)
{
    start();
}

QList<CorvaneMetadataDefinition> ZTFolderRecordViewerSlideout::extraDefinitions() const
{
    return {descriptionDefinition()};
}

QList<ZTMetadataItem> ZTFolderRecordViewerSlideout::extraControls()
{
    // The viewer keeps no parent between calls; it is looked up each time the rows are made and is
    // needed only while contextRow() reads the text.
    const std::shared_ptr<IDatabaseObject> parent = parentWithContext(*m_record, m_folders);
    return QList<ZTMetadataItem>{
               {false, QStringLiteral("context"), contextRow(*parent, m_record->active)}} +
           viewerIdRows(m_context, *m_record);
}

// Makes a password input that reports each change through the callback and nowhere else. Its
// parameters are first gathered in a map, the form in which the metadata editors take them, and
// then wrapped. The widget is returned without a parent, so the caller has to place it.
ZTMetadataEditorTextInput *newPasswordEditor(const ZTComponentContext &context,
                                             const IDatabaseObject &record,
                                             std::function<void(const QString &)> changed)
{
    CorvaneMetadataDefinition password =
        ownDefinition(QStringLiteral("password"), &ApplicationText::recordPassword);
    // The rule asks for 6 to 127 characters: five are refused, six are accepted.
    password.inputValidation = JsonBlob::fromString(QStringLiteral(
        R"({"type":"string","minLength":6,"maxLength":127,"additionalProperties":false})"));
    // The editor works on a copy of its own, so the typed text never reaches the form's record.
    auto copy = std::shared_ptr<IDatabaseObject>(record.cloneObject());
    JsonMap map;
    map.set(QStringLiteral("mode"),
            ZTMetadataEditorTextInput::modeValue(ZTMetadataEditorTextInput::Mode::password));
    map.set(QStringLiteral("entity"), MetadataEditorParameters::entityValue(copy));
    map.set(QStringLiteral("metadataDefinitionId"),
            MetadataViewerParameters::definitionValue(password));
    map.set(QStringLiteral("valueChangedCallback"),
            MetadataEditorParameters::callbackValue(
                [changed = std::move(changed)](IMetadataEditorComponent &,
                                               IMetadataEditorState &state) {
                    // The editor's value is a variant. Anything that is not a string, such as a
                    // cleared field, is reported as an empty string, so the callback gets text in
                    // every case.
                    const FieldValue value = state.getValue();
                    const QString *typed = std::get_if<QString>(&value);
                    changed(typed ? *typed : QString());
                }));
    // The hint, the generator and the copy notice read the signed-in user and the services.
    MetadataEditorParameters parameters = MetadataEditorParameters::fromMap(map);
    parameters.setContext(context);
    return new ZTMetadataEditorTextInput(QStringLiteral("password"), std::move(parameters));
}

// ---- user

const ZTRecordSlideoutTraits &ZTUserRecordEditorSlideout::userTraits()
{
    static const ZTRecordSlideoutTraits traits = traitsOf<CorvaneUser, UsersStore>(
        EntityClass::CorvaneUser, [](const SharedText &texts) { return texts.user(1); },
        ZTUserRecordEditorSlideout::logger(), ZTUserRecordViewerSlideout::logger(),
        {QStringLiteral("active"), QStringLiteral("name")});
    return traits;
}

QWidget *ZTUserRecordEditorSlideout::create(const ZTComponentContext &context,
                                            const std::optional<QString> &,
                                            const std::optional<JsonMap> &parameters,
                                            QWidget *parent)
{
    return new ZTUserRecordEditorSlideout(context, parameters, parent);
}

ZTUserRecordEditorSlideout::ZTUserRecordEditorSlideout(const ZTComponentContext &context,
                                                       std::optional<JsonMap> parameters,
                                                       QWidget *parent)
    : ZTRecordEditorSlideout(context, userTraits(), std::move(parameters), parent)
{
    start();
}

ZTUserRecordEditorSlideout::~ZTUserRecordEditorSlideout()
{
    // The typed password does not outlive the editor.
    forgetTypedPassword();
}

// Runs when the slideout is destroyed and whenever a new password input is made. Without the
// second case, a password typed in an earlier input could be sent while the new input shows
// nothing.
void ZTUserRecordEditorSlideout::forgetTypedPassword()
{
    m_typedPassword.fill(QChar(u'\0'));
    m_typedPassword.clear();
}

// A root user sees the groups row on every user record, an administrator on all but their own, and
// others do not see it. For an administrator with user id 5, record 5 gives false, record 8 gives
// true, and a new record without an id gives true as well.
bool ZTUserRecordEditorSlideout::showsUserGroups() const
{
    if (!m_userInfo)
        return false;
    if (m_userInfo->isRootUser())
        return true;
    // An administrator never changes the groups of their own user record.
    return m_userInfo->isAdministrator() &&
           (!isRecordId(m_record->id) || m_record->id != m_userInfo->userId());
}

void ZTUserRecordEditorSlideout::onPasswordChanged(const QString &typed)
{
    // Kept in the slideout and not in m_record; shapeSend() is where it enters a record.
    m_typedPassword = typed;
}

// Called for each drawing of the record. The password row is there every time, the groups row only
// when showsUserGroups() allows it, and mayPick() decides whether that row can be changed.
QList<ZTMetadataItem> ZTUserRecordEditorSlideout::extraControls()
{
    QList<ZTMetadataItem> items;
    // A new editor starts empty: what is sent is what is shown.
    forgetTypedPassword();
    QPointer<ZTUserRecordEditorSlideout> self(this);
    auto *editor = newPasswordEditor(m_context, *m_record, [self](const QString &typed) {
        if (self)
            self->onPasswordChanged(typed);
    });
    items << ZTMetadataItem{true, QStringLiteral("password"), editor};
    if (showsUserGroups()) {
        IdListRow *groups = idListRow<ZTUserGroupsField>(
            m_context, *m_record, mayPick(m_userInfo), [self](const IDatabaseObject &picked) {
                if (!self)
                    return;
                // As in MemberChoices, an empty list is a real pick that clears the groups, while
                // an unset m_pickedGroups means that the user picked nothing.
                self->m_pickedGroups = picked.userGroupIds.value_or(QList<qint64>());
                self->m_record->userGroupIds = self->m_pickedGroups;
                self->m_groupsChanged.notifyListeners();
            });
        // No null check on self is needed here: the notifier that sends the signal is a member of
        // the same slideout. The row as context object ends the connection when the row goes.
        connect(&m_groupsChanged, &ZTChangeNotifier::changed, groups,
                [self, groups] { groups->rebuild(*self->m_record); });
        items << ZTMetadataItem{true, QStringLiteral("userGroups"), groups};
    }
    return items;
}

// Needed because the record being sent is not necessarily the one the pick was written to. Without
// a pick, the groups it already has are left as they are.
void ZTUserRecordEditorSlideout::applyChoices(IDatabaseObject &record) const
{
    if (m_pickedGroups)
        record.userGroupIds = m_pickedGroups;
}

void ZTUserRecordEditorSlideout::shapeSend(IDatabaseObject &record, ZTSendStep step) const
{
    // Validation sees only the new password's length; a save validates and stores its Base64.
    std::optional<QString> password;
    // The two steps take different forms of the password, so the step has to be checked. In any
    // other step the optional stays empty and the password field of the record is not touched.
    if (step == ZTSendStep::validate)
        password = ZTRecordEditorRules::passwordForValidate(m_typedPassword);
    else if (step == ZTSendStep::save)
        password = ZTRecordEditorRules::passwordForSave(m_typedPassword);
    if (password)
        record.setField(QStringLiteral("password"), *password);
}

QWidget *ZTUserRecordViewerSlideout::create(const ZTComponentContext &context,
                                            const std::optional<QString> &,
                                            const std::optional<JsonMap> &parameters,
                                            QWidget *parent)
{
    return new ZTUserRecordViewerSlideout(context, parameters, parent);
}

ZTUserRecordViewerSlideout::ZTUserRecordViewerSlideout(const ZTComponentContext &context,
                                                       std::optional<JsonMap> parameters,
                                                       QWidget *parent)
    : ZTRecordViewerSlideout(context, ZTUserRecordEditorSlideout::userTraits(),
                             std::move(parameters), parent)
{
    start();
}

// Shows the groups but no password row, and the groups row is read-only whatever rights the
// signed-in user has.
QList<ZTMetadataItem> ZTUserRecordViewerSlideout::extraControls()
{
    return {{false, QStringLiteral("userGroups"),
             idListRow<ZTUserGroupsField>(m_context, *m_record, false, {})}};
}

// ---- user group

const ZTRecordSlideoutTraits &ZTUserGroupRecordEditorSlideout::userGroupTraits()
{
    static const ZTRecordSlideoutTraits traits = traitsOf<CorvaneUserGroup, UserGroupsStore>(
        EntityClass::CorvaneUserGroup, [](const SharedText &texts) { return texts.userGroup(1); },
        ZTUserGroupRecordEditorSlideout::logger(), ZTUserGroupRecordViewerSlideout::logger(),
        {QStringLiteral("active"), QStringLiteral("name")});
    return traits;
}

QWidget *ZTUserGroupRecordEditorSlideout::create(const ZTComponentContext &context,
                                                 const std::optional<QString> &,
                                                 const std::optional<JsonMap> &parameters,
                                                 QWidget *parent)
{
    return new ZTUserGroupRecordEditorSlideout(context, parameters, parent);
}

ZTUserGroupRecordEditorSlideout::ZTUserGroupRecordEditorSlideout(const ZTComponentContext &context,
                                                                 std::optional<JsonMap> parameters,
                                                                 QWidget *parent)
    : ZTRecordEditorSlideout(context, userGroupTraits(), std::move(parameters), parent)
{
    start();
}

// The description is not among the extra controls; it is added as a definition, in the same way in
// the viewer below, so that both show it as an ordinary metadata field.
QList<CorvaneMetadataDefinition> ZTUserGroupRecordEditorSlideout::extraDefinitions() const
{
    return {descriptionDefinition()};
}

QWidget *ZTUserGroupRecordViewerSlideout::create(const ZTComponentContext &context,
                                                 const std::optional<QString> &,
                                                 const std::optional<JsonMap> &parameters,
                                                 QWidget *parent)
{
    return new ZTUserGroupRecordViewerSlideout(context, parameters, parent);
}

ZTUserGroupRecordViewerSlideout::ZTUserGroupRecordViewerSlideout(const ZTComponentContext &context,
                                                                 std::optional<JsonMap> parameters,
                                                                 QWidget *parent)
    : ZTRecordViewerSlideout(context, ZTUserGroupRecordEditorSlideout::userGroupTraits(),
                             std::move(parameters), parent)
{
    start();
}

QList<CorvaneMetadataDefinition> ZTUserGroupRecordViewerSlideout::extraDefinitions() const
{
    return {descriptionDefinition()};
}

// ---- user setting

const ZTRecordSlideoutTraits &ZTUserSettingRecordEditorSlideout::userSettingTraits()
{
    static const ZTRecordSlideoutTraits traits = traitsOf<CorvaneUserSetting, UserSettingsStore>(
        EntityClass::CorvaneUserSetting,
        [](const SharedText &texts) {
            // This name comes from the application's texts and not from the shared ones. It is
            // taken in the language of the texts passed in, which need not be the current
            // language.
            return ApplicationText::of(texts.language()).recordUserSetting();
        },
        ZTUserSettingRecordEditorSlideout::logger(), ZTUserSettingRecordViewerSlideout::logger(),
        {QStringLiteral("active"), QStringLiteral("name"), QStringLiteral("setting")});
    return traits;
}

QWidget *ZTUserSettingRecordEditorSlideout::create(const ZTComponentContext &context,
                                                   const std::optional<QString> &,
                                                   const std::optional<JsonMap> &parameters,
                                                   QWidget *parent)
{
    return new ZTUserSettingRecordEditorSlideout(context, parameters, parent);
}

ZTUserSettingRecordEditorSlideout::ZTUserSettingRecordEditorSlideout(
    const ZTComponentContext &context, std::optional<JsonMap> parameters, QWidget *parent)
    : ZTRecordEditorSlideout(context, userSettingTraits(), std::move(parameters), parent)
{
    start();
}

QWidget *ZTUserSettingRecordViewerSlideout::create(const ZTComponentContext &context,
                                                   const std::optional<QString> &,
                                                   const std::optional<JsonMap> &parameters,
                                                   QWidget *parent)
{
    return new ZTUserSettingRecordViewerSlideout(context, parameters, parent);
}

ZTUserSettingRecordViewerSlideout::ZTUserSettingRecordViewerSlideout(
    const ZTComponentContext &context, std::optional<JsonMap> parameters, QWidget *parent)
    : ZTRecordViewerSlideout(context, ZTUserSettingRecordEditorSlideout::userSettingTraits(),
                             std::move(parameters), parent)
{
    start();
}

// ---- customer

ZTCustomerDefinitions::ZTCustomerDefinitions(QObject *parent)
    : QObject(parent)
{}

// The store exists only if loadFor() had to make one, so it is empty for new customers and for the
// signed-in user's own.
ZTCustomerDefinitions::~ZTCustomerDefinitions()
{
    if (m_store)
        m_store->dispose();
}

// Fetches the definitions of the shown customer, at most once per object. If a service is still
// missing it returns before setting m_started, so the next dependenciesRead() can try again; after
// that, repeated calls do nothing.
void ZTCustomerDefinitions::loadFor(const IDatabaseObject &customer,
                                    const ZTComponentContext &context)
{
    ZTEventBus *bus = context.bus;
    ZTUserInfoModel *userInfo = context.userInfo;
    if (m_started || !context.server || !bus || !userInfo)
        return;
    m_started = true;
    // A new customer and the signed-in user's own customer need no store of their own;
    // definitions() then falls back to the common store. With signed-in customer 3, record 3 stops
    // here, while record 9 gets a store for 9.
    if (!isRecordId(customer.id) || customer.id == userInfo->customerId())
        return;
    m_loading = true;
    const qint64 customerId = *customer.id;
    // Fixed to that customer, so a change of the signed-in user's customer never refills it.
    m_store = context.definitionsFor(customerId);
    QPointer<ZTCustomerDefinitions> self(this);
    QPointer<ZTEventBus> events(bus);
    // The coroutine takes all it needs as parameters and captures nothing. Parameters are copied
    // into the coroutine's frame, whereas captures would live in this local lambda, which is gone
    // once loadFor() returns while the fetch may still be waiting.
    auto run = [](QPointer<ZTCustomerDefinitions> self, QPointer<ZTEventBus> events,
                  MetadataDefinitionsStore *store, qint64 customerId) -> QCoro::Task<> {
        co_await store->fetchForCustomer(customerId);
        // The slideout can be closed during the fetch. The store belongs to this object, so after
        // the wait neither may be used until the weak pointer has been checked.
        if (!self)
            co_return;
        self->m_loading = false;
        // The wrapper logged a failure and ended the fetch; a customer without a single
        // definition has none of its fields to show, so nothing may be stored over them.
        if (store->length() == 0) {
            self->m_failed = true;
            // The bus is checked on its own, because it can disappear during the fetch too. The
            // failure stays recorded even if nobody can be told.
            if (events)
                events->fire(SimpleErrorEvent{
                    ApplicationText::current().recordDefinitionsNotLoaded(), std::nullopt});
        }
        // Sent after success and after failure alike, with both flags already updated, so that the
        // redraw it triggers sees the final state.
        Q_EMIT self->loaded();
    };
    detach(run(self, events, m_store.get(), customerId), "fetching a customer's definitions");
}

const ZTRecordSlideoutTraits &ZTCustomerRecordEditorSlideout::customerTraits()
{
    static const ZTRecordSlideoutTraits traits = traitsOf<CorvaneCustomer, CustomersStore>(
        EntityClass::CorvaneCustomer, [](const SharedText &texts) { return texts.customer(1); },
        ZTCustomerRecordEditorSlideout::logger(), ZTCustomerRecordViewerSlideout::logger(),
        {QStringLiteral("active"), QStringLiteral("name"), QStringLiteral("orderPrefix")});
    return traits;
}

QWidget *ZTCustomerRecordEditorSlideout::create(const ZTComponentContext &context,
                                                const std::optional<QString> &,
                                                const std::optional<JsonMap> &parameters,
                                                QWidget *parent)
{
    return new ZTCustomerRecordEditorSlideout(context, parameters, parent);
}

// The signal is connected before start(), so a load begun during the start cannot finish
// unnoticed. m_own has the slideout as parent and is deleted with it.
ZTCustomerRecordEditorSlideout::ZTCustomerRecordEditorSlideout(const ZTComponentContext &context,
                                                               std::optional<JsonMap> parameters,
                                                               QWidget *parent)
    : ZTRecordEditorSlideout(context, customerTraits(), std::move(parameters), parent)
    , m_own(new ZTCustomerDefinitions(this))
{
    connect(m_own, &ZTCustomerDefinitions::loaded, this, [this] { showRecord(); });
    start();
}

void ZTCustomerRecordEditorSlideout::dependenciesRead()
{
    // May be called again whenever dependencies are read; loadFor() itself sees to it that only
    // one fetch is started.
    m_own->loadFor(*m_record, context());
}

// Another customer's store takes precedence as soon as it exists, even while it is still empty and
// loading. The signed-in customer's definitions are therefore not shown on that record in the
// meantime.
const MetadataDefinitionsStore *ZTCustomerRecordEditorSlideout::definitions() const
{
    return m_own->store() ? m_own->store() : m_definitions.data();
}

// Works only on the copy meant for the store. For a customer other than the signed-in user's, the
// ids of the definitions in the common store are gathered and removed from the record. With
// signed-in customer 3 and definitions 11 and 12, record 9 loses the ids 11 and 12, and record 3
// is left as it is.
void ZTCustomerRecordEditorSlideout::shapeSend(IDatabaseObject &record, ZTSendStep step) const
{
    if (step != ZTSendStep::store)
        return;
    // Without user info this is empty and equals no real id, so the record is then treated as
    // another customer's. A new customer, not having an id, is treated likewise.
    const std::optional<qint64> effective = m_userInfo ? m_userInfo->customerId() : std::nullopt;
    if (isRecordId(record.id) && record.id == effective)
        return;
    QList<qint64> rootIds;
    // Uses m_definitions directly and not definitions(), which would return the other customer's
    // own store here and so remove the wrong ids.
    if (m_definitions)
        m_definitions->forEachRecord([&rootIds](const RecordPtr<CorvaneMetadataDefinition> &d) {
            if (d->id)
                rootIds << *d->id;
        });
    ZTRecordEditorRules::removeRootIds(record, rootIds);
}

QWidget *ZTCustomerRecordViewerSlideout::create(const ZTComponentContext &context,
                                                const std::optional<QString> &,
                                                const std::optional<JsonMap> &parameters,
                                                QWidget *parent)
{
    return new ZTCustomerRecordViewerSlideout(context, parameters, parent);
}

ZTCustomerRecordViewerSlideout::ZTCustomerRecordViewerSlideout(const ZTComponentContext &context,
                                                               std::optional<JsonMap> parameters,
                                                               QWidget *parent)
    : ZTRecordViewerSlideout(context, ZTCustomerRecordEditorSlideout::customerTraits(),
                             std::move(parameters), parent)
    , m_own(new ZTCustomerDefinitions(this))
{
    // The first drawing can happen before the definitions are in; this draws the record again once
    // the fetch has ended.
    connect(m_own, &ZTCustomerDefinitions::loaded, this, [this] { showRecord(); });
    start();
}

void ZTCustomerRecordViewerSlideout::dependenciesRead()
{
    m_own->loadFor(*m_record, context());
}

// The same choice as in the editor, so both slideouts show a customer with the same set of fields.
const MetadataDefinitionsStore *ZTCustomerRecordViewerSlideout::definitions() const
{
    return m_own->store() ? m_own->store() : m_definitions.data();
}

} // namespace zt
