#pragma once

#include "application/slideouts/record_editors/zt_record_editor_rows.h"
#include "application/slideouts/record_editors/zt_record_editor_slideout.h"
#include "core/composition/zt_component_context.h"
#include "core/models/zt_changed_signal_models.h"
#include "pkg_core_ui/zt_component_constructor.h"

#include <memory>

namespace zt {

class MetadataDefinitionsStore;
class ZTMetadataEditorTextInput;

// The new-password row of a user form ("password", 6 to 127 characters): a password editor
// on a copy of the record, so the typed text never reaches the form's record; changed hears
// the text after every change (empty for none).
ZTMetadataEditorTextInput *newPasswordEditor(const ZTComponentContext &context,
                                             const IDatabaseObject &record,
                                             std::function<void(const QString &)> changed);

// The folder pair: a "Context" row naming the parent, the folder's user groups and users (their
// pickers for "admin", "dev" and "manager" and root users; the ids picked go into every read
// back of the form). The parent is only read: its context text is written on a copy.
class ZTFolderRecordEditorSlideout final : public ZTRecordEditorSlideout
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFolderRecordEditorSlideout")
    static const ZTRecordSlideoutTraits &folderTraits();
    static ZTComponentConstructor create;

    const IDatabaseObject &parent() const { return *m_parent; }
    const std::optional<QList<qint64>> &pickedUserGroupIds() const
    {
        return m_choices.userGroupIds();
    }
    const std::optional<QList<qint64>> &pickedUserIds() const { return m_choices.userIds(); }

protected:
    QList<ZTMetadataItem> extraControls() override;
    void applyChoices(IDatabaseObject &record) const override;
    void dependenciesRead() override;

private:
    ZTFolderRecordEditorSlideout(const ZTComponentContext &context,
                                 std::optional<JsonMap> parameters, QWidget *parent);

    std::shared_ptr<IDatabaseObject> m_parent;
    record_editor_rows::MemberChoices m_choices;
};

class ZTFolderRecordViewerSlideout final : public ZTRecordViewerSlideout
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFolderRecordViewerSlideout")
    static ZTComponentConstructor create;

protected:
    QList<CorvaneMetadataDefinition> extraDefinitions() const override;
    QList<ZTMetadataItem> extraControls() override;

private:
    ZTFolderRecordViewerSlideout(const ZTComponentContext &context,
                                 std::optional<JsonMap> parameters, QWidget *parent);
};

// The user pair: a new password (validation sees only its length, a save sends its Base64 text,
// a blank one sends the record's own entry) and the user's groups for root users and for
// administrators on another user's record. The typed password lives only in this editor.
class ZTUserRecordEditorSlideout final : public ZTRecordEditorSlideout
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTUserRecordEditorSlideout")
    static const ZTRecordSlideoutTraits &userTraits();
    static ZTComponentConstructor create;
    ~ZTUserRecordEditorSlideout() override;

    bool showsUserGroups() const;
    const std::optional<QList<qint64>> &pickedUserGroupIds() const { return m_pickedGroups; }
    // What the password editor reports.
    void onPasswordChanged(const QString &typed);

protected:
    QList<ZTMetadataItem> extraControls() override;
    void applyChoices(IDatabaseObject &record) const override;
    void shapeSend(IDatabaseObject &record, ZTSendStep step) const override;

private:
    ZTUserRecordEditorSlideout(const ZTComponentContext &context, std::optional<JsonMap> parameters,
                               QWidget *parent);
    void forgetTypedPassword();

    ZTUserGroupsChangedModel m_groupsChanged;
    std::optional<QList<qint64>> m_pickedGroups;
    QString m_typedPassword;
};

class ZTUserRecordViewerSlideout final : public ZTRecordViewerSlideout
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTUserRecordViewerSlideout")
    static ZTComponentConstructor create;

protected:
    QList<ZTMetadataItem> extraControls() override;

private:
    ZTUserRecordViewerSlideout(const ZTComponentContext &context, std::optional<JsonMap> parameters,
                               QWidget *parent);
};

// The user-group pair: the group's own "description" column as a field.
class ZTUserGroupRecordEditorSlideout final : public ZTRecordEditorSlideout
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTUserGroupRecordEditorSlideout")
    static const ZTRecordSlideoutTraits &userGroupTraits();
    static ZTComponentConstructor create;

protected:
    QList<CorvaneMetadataDefinition> extraDefinitions() const override;

private:
    ZTUserGroupRecordEditorSlideout(const ZTComponentContext &context,
                                    std::optional<JsonMap> parameters, QWidget *parent);
};

class ZTUserGroupRecordViewerSlideout final : public ZTRecordViewerSlideout
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTUserGroupRecordViewerSlideout")
    static ZTComponentConstructor create;

protected:
    QList<CorvaneMetadataDefinition> extraDefinitions() const override;

private:
    ZTUserGroupRecordViewerSlideout(const ZTComponentContext &context,
                                    std::optional<JsonMap> parameters, QWidget *parent);
};

// The user-setting pair, the frame as it is; the viewer always shows "setting".
class ZTUserSettingRecordEditorSlideout final : public ZTRecordEditorSlideout
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTUserSettingRecordEditorSlideout")
    static const ZTRecordSlideoutTraits &userSettingTraits();
    static ZTComponentConstructor create;

private:
    ZTUserSettingRecordEditorSlideout(const ZTComponentContext &context,
                                      std::optional<JsonMap> parameters, QWidget *parent);
};

class ZTUserSettingRecordViewerSlideout final : public ZTRecordViewerSlideout
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTUserSettingRecordViewerSlideout")
    static ZTComponentConstructor create;

private:
    ZTUserSettingRecordViewerSlideout(const ZTComponentContext &context,
                                      std::optional<JsonMap> parameters, QWidget *parent);
};

// A customer's definitions, for a stored customer other than the effective one: a store of the
// slideout's own, loaded by fetchForCustomer and gone with the slideout; busy until they came.
class ZTCustomerDefinitions final : public QObject
{
    Q_OBJECT
public:
    ZTCustomerDefinitions(QObject *parent = nullptr);
    ~ZTCustomerDefinitions() override;

    // Starts the load when the record is a stored customer other than the effective one.
    void loadFor(const IDatabaseObject &customer, const ZTComponentContext &context);
    const MetadataDefinitionsStore *store() const { return m_store.get(); }
    bool isLoading() const { return m_loading; }
    bool hasFailed() const { return m_failed; }

Q_SIGNALS:
    void loaded();

private:
    std::unique_ptr<MetadataDefinitionsStore> m_store;
    bool m_started = false;
    bool m_loading = false;
    bool m_failed = false;
};

// The customer pair: another customer's fields by that customer's own definitions; before
// another customer is stored, the ids of the application-wide definitions leave its list.
class ZTCustomerRecordEditorSlideout final : public ZTRecordEditorSlideout
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTCustomerRecordEditorSlideout")
    static const ZTRecordSlideoutTraits &customerTraits();
    static ZTComponentConstructor create;

    const MetadataDefinitionsStore *ownDefinitions() const { return m_own->store(); }

protected:
    void shapeSend(IDatabaseObject &record, ZTSendStep step) const override;
    const MetadataDefinitionsStore *definitions() const override;
    bool isLoading() const override { return m_own->isLoading(); }
    bool isBlocked() const override { return m_own->hasFailed(); }
    void dependenciesRead() override;

private:
    ZTCustomerRecordEditorSlideout(const ZTComponentContext &context,
                                   std::optional<JsonMap> parameters, QWidget *parent);

    ZTCustomerDefinitions *m_own;
};

class ZTCustomerRecordViewerSlideout final : public ZTRecordViewerSlideout
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTCustomerRecordViewerSlideout")
    static ZTComponentConstructor create;

    const MetadataDefinitionsStore *ownDefinitions() const { return m_own->store(); }

protected:
    const MetadataDefinitionsStore *definitions() const override;
    bool isLoading() const override { return m_own->isLoading(); }
    void dependenciesRead() override;

private:
    ZTCustomerRecordViewerSlideout(const ZTComponentContext &context,
                                   std::optional<JsonMap> parameters, QWidget *parent);

    ZTCustomerDefinitions *m_own;
};

} // namespace zt
