#pragma once

#include "core/dialogs/zt_field_select_columns.h"
#include "pkg_core/logging.h"
#include "pkg_widgets/dialog/zt_dialog.h"
#include "widgets/dialogs/zt_dialog_factories.h"
#include "widgets/pickers/zt_picklist.h"

// moc cannot parse the coroutine headers that the modal host brings.
#ifndef Q_MOC_RUN
#include "pkg_widgets/dialog/zt_modal_host.h"
#endif

#include <chrono>
#include <memory>
#include <optional>

namespace zt {

class IApplication;
class MetadataDefinitionsStore;
class ZTButton;
class ZTEventBus;
class ZTListFilterSimpleCore;

// The columns a list shows: a pick list of the definitions offered and shown, ordered and
// limited to the request's maximum, with Load and Save of named sets. Every transfer and move
// is handed to the request at once; Cancel hands back the list it was opened with. Answers
// "true" after Apply, "false" after Cancel.
class ZTFieldSelectDialog final : public ZTDialog
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTFieldSelectDialog")
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;
    static constexpr int kFilterWidth = 200;

    struct Services
    {
        const MetadataDefinitionsStore *definitions = nullptr;
        IApplication *application = nullptr; // the named sets
        ZTEventBus *bus = nullptr;
        std::chrono::milliseconds closeDelay{500}; // of the named-set dialogs
        std::chrono::milliseconds filterDelay{1000};
    };

    ZTFieldSelectDialog(ZTFieldSelectRequest request, Services services, QWidget *parent = nullptr);
    ~ZTFieldSelectDialog() override;

    ZTModalAnswer<QString> &answer() { return m_answer; }
    const ZTFieldSelectColumns &columns() const { return *m_columns; }
    ZTPicklist *picklist() const { return m_picklist; }
    ZTListFilterSimpleCore *filterField() const { return m_filter; }
    ZTButton *loadButton() const { return m_load; }
    ZTButton *saveButton() const { return m_save; }
    ZTButton *cancelButton() const { return m_cancel; }
    ZTButton *applyButton() const { return m_apply; }

    void ON_ApplyClick();
    void ON_CancelClick();
    QCoro::Task<> ON_SaveClick();
    QCoro::Task<> ON_LoadClick();

    // A field's label in the current language, its name without a definition.
    QString fieldLabel(const QString &name) const;

private:
    // Opens the save or load dialog of the named sets; its answer, none when it or this went.
    QCoro::Task<std::optional<QString>> openSetDialog(bool saving);
    void ON_PicklistChanged(bool ordered);
    void showColumns();
    void sync();

    ZTFieldSelectRequest m_request;
    Services m_services;
    std::unique_ptr<ZTFieldSelectColumns> m_columns;
    ZTModalAnswer<QString> m_answer;
    ZTPicklist *m_picklist = nullptr;
    ZTListFilterSimpleCore *m_filter = nullptr;
    ZTButton *m_load = nullptr;
    ZTButton *m_save = nullptr;
    ZTButton *m_cancel = nullptr;
    ZTButton *m_apply = nullptr;
    bool m_subDialogOpen = false;
};

} // namespace zt
