#pragma once

#include "core/composition/zt_component_context.h"
#include "pkg_core/logging.h"
#include "pkg_core_ui/zt_post_frame_callback_mixin.h"
#include "pkg_widgets/common/zt_text.h"
#include "protocol/records/entity_records.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

class QVBoxLayout;

namespace zt {

class MetadataDefinitionsStore;
class UserGroupsStore;
class UsersStore;
class ZTCorvaneFormField;
class ZTDropdown;
class ZTIconButton;
class ZTPickListDialog;

// What the three id-list fields take. The record is the owner's own copy (never a store's);
// the field and its dialog change its id list in place, and it must outlive the field.
struct ZTIdListFieldParams
{
    IDatabaseObject &record;
    bool disabled = false;
    bool editable = false;
    // Told after the dialog has closed; without it the users and user-groups fields offer no
    // change button.
    std::function<void(IDatabaseObject &)> onChanged = {};
    // The metadata-definitions field's row label and button tooltip.
    ZTTextProvider label = {};
    // Of the dialog's closing buttons.
    std::chrono::milliseconds closeDelay{500};
};

// A form row that shows an id list of a record as one line per named record ("•", an en space
// and the name; "--" when none) and, when offered, the `more` button that opens a pick-list
// dialog over the record. Names are plain text; the same name twice gives one line.
class ZTIdListField : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTIdListField")
    using Params = ZTIdListFieldParams;

    ~ZTIdListField() override;

    // "•", U+2002 and the name.
    static QString lineOf(const QString &name);
    // The names without repeats, first occurrence kept.
    static QStringList distinct(const QStringList &names);

    // The lines as shown.
    QStringList lines() const;
    // nullptr when no button is offered.
    ZTIconButton *moreButton() const { return m_more; }
    ZTCorvaneFormField *row() const { return m_row; }
    // The dialog while it is open.
    ZTPickListDialog *dialog() const;
    // Shows the record's names again (the owner changed the record or the stores).
    void refresh();
    // What a press on the button does.
    void openPicker();

Q_SIGNALS:
    // After the lines were rebuilt.
    void refreshed();

protected:
    // How a kind of field differs from the others.
    struct Kind
    {
        ZTTextProvider label; // unset: the params' label
        // Whether the change button needs the change callback besides being editable.
        bool buttonNeedsCallback = true;
        bool linesDimmed = true; // when the field is disabled
        QString dialogName;      // of the log line ("USERSPICKER")
    };
    ZTIdListField(Params params, Kind kind, QWidget *parent);
    // The names the lines show, in the store's order.
    virtual QStringList names() const = 0;
    virtual ZTPickListDialog *makeDialog() = 0;

    IDatabaseObject &record() const { return m_params.record; }
    // The field's dialog over the record and the store.
    template <class Dialog, class Store>
    Dialog *dialogOver(Store *store)
    {
        return new Dialog({.record = m_params.record,
                           .store = store,
                           .width = Dialog::widthFor(this),
                           .closeDelay = m_params.closeDelay});
    }

private:
    static QCoro::Task<void> runPicker(QPointer<ZTIdListField> self);

    Params m_params;
    Kind m_kind;
    ZTCorvaneFormField *m_row = nullptr;
    QVBoxLayout *m_lines = nullptr;
    ZTIconButton *m_more = nullptr;
    QPointer<ZTPickListDialog> m_dialog;
};

// The record's users: the active cached users it lists. After the first frame it fetches, by
// id, the listed users the store does not hold, and shows their names once they came.
class ZTUsersField final : public ZTIdListField, private ZTPostFrameCallbackMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTUsersField")

    ZTUsersField(const ZTComponentContext &context, Params params, QWidget *parent = nullptr);

    bool isInitialized() const { return m_initialized; }

protected:
    QStringList names() const override;
    ZTPickListDialog *makeDialog() override;

private:
    void ON_Initialize();
    static QCoro::Task<void> fetchMissing(QPointer<ZTUsersField> self, QPointer<UsersStore> store,
                                          QList<qint64> ids);

    // The context's; read into m_store after the first frame.
    QPointer<UsersStore> m_users;
    QPointer<UsersStore> m_store;
    bool m_initialized = false;
};

// The record's user groups: the active groups of the store (filled at sign-in) it lists.
class ZTUserGroupsField final : public ZTIdListField
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTUserGroupsField")

    ZTUserGroupsField(const ZTComponentContext &context, Params params, QWidget *parent = nullptr);

protected:
    QStringList names() const override;
    ZTPickListDialog *makeDialog() override;

private:
    QPointer<UserGroupsStore> m_store;
};

// The record's metadata definitions under the owner's label, inactive ones too; never dimmed.
// The button is offered whenever the field is editable.
class ZTMetadataDefinitionsField final : public ZTIdListField
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTMetadataDefinitionsField")

    ZTMetadataDefinitionsField(const ZTComponentContext &context, Params params,
                               QWidget *parent = nullptr);

protected:
    QStringList names() const override;
    ZTPickListDialog *makeDialog() override;

private:
    QPointer<MetadataDefinitionsStore> m_store;
};

// A filter control: a check-box drop-down of user groups. Each group's check state is its
// "__selected" field, on the owner's copies of the groups; a tick writes it and hands the owner
// the whole list. Whenever a check state changed the drop-down takes new options (an open menu
// keeps its rows, which already show the new state).
class ZTUserGroupsSelector final : public QWidget
{
    Q_OBJECT
public:
    struct Params
    {
        // The owner's copies, in this order; they must outlive the selector.
        QList<CorvaneUserGroup> *userGroups = nullptr;
        std::function<void(QList<CorvaneUserGroup> &)> onUserGroupsChanged = {};
    };
    static inline const QString kSelectedField = QStringLiteral("__selected");

    explicit ZTUserGroupsSelector(Params params, QWidget *parent = nullptr);

    static bool isSelected(const IDatabaseObject &group);
    // The combined hash of every group's check state: the drop-down's key.
    size_t selectionKey() const;
    ZTDropdown *dropdown() const { return m_dropdown; }
    // What a check-box report of the group at that index does.
    void setChecked(qsizetype index, const QVariant &value);

private:
    void rebuild();

    Params m_params;
    ZTDropdown *m_dropdown = nullptr;
    size_t m_key = 0;
};

} // namespace zt
