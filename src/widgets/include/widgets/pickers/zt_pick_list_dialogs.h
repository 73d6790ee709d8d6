#pragma once

#include "pkg_core/logging.h"
#include "pkg_widgets/dialog/zt_dialog.h"
#include "widgets/pickers/zt_picklist.h"

// moc cannot parse the coroutine headers that the modal host brings.
#ifndef Q_MOC_RUN
#include "pkg_widgets/dialog/zt_modal_host.h"
#endif

#include <QPointer>

#include <chrono>
#include <functional>
#include <optional>

namespace zt {

class MetadataDefinitionsStore;
class UserGroupsStore;
class UsersStore;
class ZTButton;
class ZTChangeNotifier;
class ZTListFilterSimpleCore;
class ZTUserInfoModel;

// What the four pick-list dialogs share: a 480 high frame with a pick list (no maximum, the
// ordering column, both lists in their own order, the dialog's own labels and so the name-mode
// toggle) that writes its target after every transfer and every move, and closing buttons that
// are all inert from the first press on. Each answers once with a bool.
class ZTPickListDialog : public ZTDialog
{
    Q_OBJECT
public:
    static constexpr int kHeight = 480;
    static constexpr int kDefaultWidth = 640; // without a form-field model above the opener
    using Item = ZTPickListModel::Item;
    using Items = ZTPickListModel::Items;

    ~ZTPickListDialog() override;

    ZTModalAnswer<bool> &answer() { return m_answer; }
    ZTPicklist *picklist() const { return m_picklist; }
    const QList<ZTButton *> &closingButtons() const { return m_buttons; }
    // The Close button of the dialogs that have one (all but the definitions picker).
    ZTButton *closeButton() const { return m_close; }
    // What Close does: answers true after the close delay.
    void ON_CloseClick();
    // Stops writing the target and answers false at once: for an opener that goes while the
    // dialog is open, whose target goes with it.
    void abandon();

    // The slideout width of the form-field model above the widget, else kDefaultWidth.
    static int widthFor(const QWidget *opener);
    // What an opener logs: "<name> DIALOG RETURNED true", "false" or "null" (no answer).
    static QString returnedLine(const QString &name, const std::optional<bool> &result);

protected:
    struct Frame
    {
        ZTTextProvider title;
        int width = kDefaultWidth;
        std::chrono::milliseconds closeDelay = ZTModalAnswer<bool>::kDefaultDelay;
        QList<QWidget *> headerExtras = {};
    };
    ZTPickListDialog(Frame frame, QWidget *parent);

    // Made by each dialog at the end of its constructor, once its stores are set; without
    // buttons, the Close button alone. The lists are refilled whenever the store changes.
    void build(ZTPickLabelProvider labels, ZTChangeNotifier *store, QList<ZTButton *> buttons = {});
    // The lists from the target and the stores, in the stores' order.
    virtual Items offered() const = 0;
    virtual Items chosenNow() const = 0;
    // Writes the chosen list into the target.
    virtual void write() = 0;
    // The lists again (after a fetch); kept by the pick list when nothing changed.
    void refill();
    // The first press of a closing button: every button inert, the answer after the delay.
    void closeWith(bool value, std::chrono::milliseconds delay);
    std::chrono::milliseconds closeDelay() const { return m_closeDelay; }
    bool isWriting() const { return !m_abandoned; }

private:
    ZTModalAnswer<bool> m_answer;
    std::chrono::milliseconds m_closeDelay;
    ZTPicklist *m_picklist = nullptr;
    QList<ZTButton *> m_buttons;
    ZTButton *m_close = nullptr;
    QList<QWidget *> m_headerExtras;
    ZTTextProvider m_title;
    bool m_abandoned = false;
};

// What the users and user-groups pickers take.
template <class Store>
struct ZTIdListPickerParams
{
    IDatabaseObject &record; // the owner's copy; it must outlive the dialog
    Store *store = nullptr;
    int width = ZTPickListDialog::kDefaultWidth;
    std::chrono::milliseconds closeDelay = ZTModalAnswer<bool>::kDefaultDelay;
};

// A pick-list dialog over one id list of a record: offered the store's active records the
// list does not name, chosen those it names (inactive too), both in the store's order. Every
// change rewrites the list from the chosen column; ids the store does not hold stay after it.
class ZTIdListPickerDialog : public ZTPickListDialog
{
    Q_OBJECT
public:
    using IdList = std::optional<QList<qint64>> IDatabaseObject::*;

protected:
    struct Target
    {
        IDatabaseObject &record;
        IdList ids;
        // The store's records in its order; none once the store has gone.
        std::function<Items()> records;
    };
    ZTIdListPickerDialog(Frame frame, Target target, QWidget *parent);

    Items offered() const override;
    Items chosenNow() const override;
    void write() override;
    IDatabaseObject &record() const { return m_target.record; }
    IdList ids() const { return m_target.ids; }

private:
    bool lists(const IDatabaseObject &candidate) const;

    Target m_target;
};

// Edits the record's metadata definition ids, with a search field. Cancel puts back the list
// the record had when the dialog opened and answers false; Apply keeps what was picked and
// answers true at once.
class ZTMetadataDefinitionsPickerDialog final : public ZTIdListPickerDialog
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTMetadataDefinitionsPickerDialog")
    static constexpr int kFilterWidth = 200;

    struct Params
    {
        IDatabaseObject &record;
        MetadataDefinitionsStore *store = nullptr;
        int width = kDefaultWidth;
        std::chrono::milliseconds closeDelay = ZTModalAnswer<bool>::kDefaultDelay;
        std::chrono::milliseconds filterDelay{1000}; // of the search field
    };
    explicit ZTMetadataDefinitionsPickerDialog(Params params, QWidget *parent = nullptr);

    // The definition's label in the current language (its name without one): what the rows
    // show and what the search field matches besides the name.
    static QString shownLabel(const IDatabaseObject &record);

    ZTListFilterSimpleCore *filterField() const { return m_filter; }
    ZTButton *cancelButton() const { return closingButtons().value(0); }
    ZTButton *applyButton() const { return closingButtons().value(1); }

    void ON_ApplyClick();
    void ON_CancelClick();

private:
    std::optional<QList<qint64>> m_openedWith;
    ZTListFilterSimpleCore *m_filter = nullptr;
};

// Edits the record's user ids. The first time, when the store holds one user or none, it
// fetches the users once and lists them when they came. A user reads as its "email" field, or
// its name without one.
class ZTUsersPickerDialog final : public ZTIdListPickerDialog
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTUsersPickerDialog")
    using Params = ZTIdListPickerParams<UsersStore>;
    explicit ZTUsersPickerDialog(Params params, QWidget *parent = nullptr);

    static QString userLabel(const IDatabaseObject &user);
    bool hasFetched() const { return m_fetched; }

private:
    static QCoro::Task<void> fetchUsers(QPointer<ZTUsersPickerDialog> self,
                                        QPointer<UsersStore> store);

    bool m_fetched = false;
};

// Edits the record's user-group ids; a group reads as its description.
class ZTUserGroupsPickerDialog final : public ZTIdListPickerDialog
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTUserGroupsPickerDialog")
    using Params = ZTIdListPickerParams<UserGroupsStore>;
    explicit ZTUserGroupsPickerDialog(Params params, QWidget *parent = nullptr);

    static QString groupLabel(const IDatabaseObject &group);
};

// Sets the groups a root user tries the client as (the user-info model's debug groups, by
// name) after every transfer and move; the model's listeners hear each change at once. Only
// what the client shows changes: the server still answers for the real session.
class ZTDebugUserGroupsPickerDialog final : public ZTPickListDialog
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTDebugUserGroupsPickerDialog")

    struct Params
    {
        ZTUserInfoModel *userInfo = nullptr;
        UserGroupsStore *store = nullptr;
        int width = kDefaultWidth;
        std::chrono::milliseconds closeDelay = ZTModalAnswer<bool>::kDefaultDelay;
    };
    explicit ZTDebugUserGroupsPickerDialog(Params params, QWidget *parent = nullptr);

protected:
    Items offered() const override;
    Items chosenNow() const override;
    void write() override;

private:
    QPointer<ZTUserInfoModel> m_userInfo;
    QPointer<UserGroupsStore> m_store;
};

} // namespace zt
