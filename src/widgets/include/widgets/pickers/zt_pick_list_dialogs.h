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
#include <optional>

namespace zt {

class MetadataDefinitionsStore;
class UserGroupsStore;
class UsersStore;
class ZTButton;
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
    using Items = ZTPickListModel::Items;

    ~ZTPickListDialog() override;

    ZTModalAnswer<bool> &answer() { return m_answer; }
    ZTPicklist *picklist() const { return m_picklist; }
    const QList<ZTButton *> &closingButtons() const { return m_buttons; }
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

    // Made by each dialog at the end of its constructor, once its stores are set.
    void build(ZTPickLabelProvider labels, QList<ZTButton *> buttons);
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
    QList<QWidget *> m_headerExtras;
    ZTTextProvider m_title;
    bool m_abandoned = false;
};

// Edits the record's metadata definition ids: offered the active definitions it does not list,
// chosen those it lists (inactive too), with a search field. Cancel puts back the list the
// record had when the dialog opened and answers false; Apply keeps what was picked and answers
// true at once.
class ZTMetadataDefinitionsPickerDialog final : public ZTPickListDialog
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTMetadataDefinitionsPickerDialog")
    static constexpr int kFilterWidth = 200;

    struct Params
    {
        IDatabaseObject &record; // the owner's copy; it must outlive the dialog
        MetadataDefinitionsStore *store = nullptr;
        int width = kDefaultWidth;
        std::chrono::milliseconds closeDelay = ZTModalAnswer<bool>::kDefaultDelay;
        std::chrono::milliseconds filterDelay{1000};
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

protected:
    Items offered() const override;
    Items chosenNow() const override;
    void write() override;

private:
    IDatabaseObject &m_record;
    std::optional<QList<qint64>> m_openedWith;
    QPointer<MetadataDefinitionsStore> m_store;
    ZTListFilterSimpleCore *m_filter = nullptr;
};

// Edits the record's user ids. The first time, when the store holds one user or none, it
// fetches the users once and lists them when they came. A user reads as its "email" field, or
// its name without one.
class ZTUsersPickerDialog final : public ZTPickListDialog
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTUsersPickerDialog")

    struct Params
    {
        IDatabaseObject &record;
        UsersStore *store = nullptr;
        int width = kDefaultWidth;
        std::chrono::milliseconds closeDelay = ZTModalAnswer<bool>::kDefaultDelay;
    };
    explicit ZTUsersPickerDialog(Params params, QWidget *parent = nullptr);

    static QString userLabel(const IDatabaseObject &user);
    bool hasFetched() const { return m_fetched; }
    ZTButton *closeButton() const { return closingButtons().value(0); }
    void ON_CloseClick();

protected:
    Items offered() const override;
    Items chosenNow() const override;
    void write() override;

private:
    static QCoro::Task<void> fetchUsers(QPointer<ZTUsersPickerDialog> self,
                                        QPointer<UsersStore> store);

    IDatabaseObject &m_record;
    QPointer<UsersStore> m_store;
    bool m_fetched = false;
};

// Edits the record's user-group ids; a group reads as its description.
class ZTUserGroupsPickerDialog final : public ZTPickListDialog
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTUserGroupsPickerDialog")

    struct Params
    {
        IDatabaseObject &record;
        UserGroupsStore *store = nullptr;
        int width = kDefaultWidth;
        std::chrono::milliseconds closeDelay = ZTModalAnswer<bool>::kDefaultDelay;
    };
    explicit ZTUserGroupsPickerDialog(Params params, QWidget *parent = nullptr);

    static QString groupLabel(const IDatabaseObject &group);
    ZTButton *closeButton() const { return closingButtons().value(0); }
    void ON_CloseClick();

protected:
    Items offered() const override;
    Items chosenNow() const override;
    void write() override;

private:
    IDatabaseObject &m_record;
    QPointer<UserGroupsStore> m_store;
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

    ZTButton *closeButton() const { return closingButtons().value(0); }
    void ON_CloseClick();

protected:
    Items offered() const override;
    Items chosenNow() const override;
    void write() override;

private:
    QPointer<ZTUserInfoModel> m_userInfo;
    QPointer<UserGroupsStore> m_store;
};

} // namespace zt
