#pragma once

#include "core/dialogs/zt_named_set_store.h"
#include "core/lists/list_filter_object.h"
#include "pkg_core/logging.h"
#include "pkg_widgets/dialog/zt_dialog.h"
#include "widgets/pickers/zt_picklist.h"

// moc cannot parse the coroutine headers that the modal host brings.
#ifndef Q_MOC_RUN
#include "pkg_widgets/dialog/zt_modal_host.h"
#endif

#include <chrono>
#include <functional>
#include <optional>

namespace zt {

class IApplication;
class ZTButton;
class ZTEventBus;
class ZTListbox;
class ZTTextInput;

// A dialog body whose filler (one of the children) takes the height the others leave.
ZTDialogBody *fillingDialogBody(const QList<QWidget *> &children, QWidget *filler);

// The save and load dialogs of a list's named sets: the stored sets in a list box and, to
// save, a name. Save stores the dialog's list under the name and Apply takes the clicked
// set's; each waits for nothing but the write, then closes after the delay with the JSON text
// of the list. A failed write is reported and the dialog stays open. Cancel answers "[]" at
// once.
class ZTNamedSetDialog : public ZTDialog
{
    Q_OBJECT
public:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 420;
    using Kind = ZTNamedSetStore::Kind;
    enum class Mode { save, load };

    struct Services
    {
        IApplication *application = nullptr;
        ZTEventBus *bus = nullptr; // where a failed write is reported
        std::chrono::milliseconds closeDelay{500};
    };

    ~ZTNamedSetDialog() override;

    ZTModalAnswer<QString> &answer() { return m_answer; }
    const ZTNamedSetStore &store() const { return m_store; }
    ZTListbox *list() const { return m_list; }
    // Save only.
    ZTTextInput *nameInput() const { return m_input; }
    const QString &name() const { return m_name; }
    // Save or Apply.
    ZTButton *confirmButton() const { return m_confirm; }
    ZTButton *cancelButton() const { return m_cancel; }

    void ON_ItemClick(const QString &name);
    void ON_TextChanged(const QString &text);
    void ON_ConfirmClick();
    void cancel();

protected:
    struct Frame
    {
        Kind kind;
        Mode mode;
        QString listName;
        ZTTextProvider title;
        JsonValue value = {}; // save: the list stored
        // The tooltip of a set, from its value; none: no tooltip.
        std::function<QString(const JsonValue &)> tooltip = {};
    };
    ZTNamedSetDialog(Frame frame, Services services, QWidget *parent);

private:
    QCoro::Task<> load();
    QCoro::Task<> save();
    void showSets();
    void sync();
    QString answerText(const JsonValue &value) const;

    Frame m_frame;
    Services m_services;
    ZTNamedSetStore m_store;
    ZTModalAnswer<QString> m_answer;
    ZTListbox *m_list = nullptr;
    ZTTextInput *m_input = nullptr;
    ZTButton *m_confirm = nullptr;
    ZTButton *m_cancel = nullptr;
    QString m_name;
    std::optional<QString> m_clicked;
    JsonValue m_chosen; // load: the clicked set's value
    bool m_processing = false;
};

// The field dialog's named sets of field names, kept per list settings name.
class ZTFieldSelectSaveDialog final : public ZTNamedSetDialog
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFieldSelectSaveDialog")
    struct Params
    {
        QString cookieSettingsName = {};
        QStringList fields = {};
        // A field's label in the set's tooltip; none: its name.
        std::function<QString(const QString &)> fieldLabel = {};
    };
    ZTFieldSelectSaveDialog(Params params, Services services, QWidget *parent = nullptr);
};

class ZTFieldSelectLoadDialog final : public ZTNamedSetDialog
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFieldSelectLoadDialog")
    struct Params
    {
        QString cookieSettingsName = {};
        std::function<QString(const QString &)> fieldLabel = {};
    };
    ZTFieldSelectLoadDialog(Params params, Services services, QWidget *parent = nullptr);
};

// The filter sheet's named sets of rows, kept per sheet settings name.
class ZTListFilterEditSaveDialog final : public ZTNamedSetDialog
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTListFilterEditSaveDialog")
    struct Params
    {
        QString cookieSettingsName = {};
        QList<ListFilterObject> filters = {};
    };
    ZTListFilterEditSaveDialog(Params params, Services services, QWidget *parent = nullptr);
};

class ZTListFilterEditLoadDialog final : public ZTNamedSetDialog
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTListFilterEditLoadDialog")
    struct Params
    {
        QString cookieSettingsName = {};
    };
    ZTListFilterEditLoadDialog(Params params, Services services, QWidget *parent = nullptr);
};

} // namespace zt
