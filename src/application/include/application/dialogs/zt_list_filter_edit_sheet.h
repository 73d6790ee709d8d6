#pragma once

#include "core/composition/zt_component_context.h"
#include "core/mixins/zt_cookie_settings.h"
#include "pkg_core/logging.h"
#include "pkg_rate_limit/zt_keyed_debounce.h"
#include "pkg_widgets/dialog/zt_dialog.h"
#include "pkg_widgets/dialog/zt_modal_host.h"

// moc cannot parse the store and coroutine headers.
#ifndef Q_MOC_RUN
#include "core/lists/list_filter_object.h"
#include "core/lists/zt_list_filtering_model.h"

#include <qcoro/qcorotask.h>
#endif

#include <QPointer>

#include <chrono>
#include <functional>
#include <memory>

namespace zt {

class IApplication;
class IUuidFactory;
class MetadataDefinitionsStore;
class ZTButton;
class ZTInlineFab;
class ZTListFilterList;
class ZTProvider;
struct ZTDialogFactories;

// The sheet on which a list's owner builds its field filter rows. It keeps them in the
// per-user setting "zt-list-filter-<owner's name>" under "<prefix>filters" (the JSON text of
// the rows' array) and hands every change of the rows to its owner 300 ms after the last one;
// the owner filters its records with doApplyFilter and those rows. Undo and Cancel go back to
// the stored rows and hand them over at once; Apply first delivers every pending edit, then
// stores the rows. Whatever closes the sheet delivers a pending hand-over first, so the owner
// always ends with the rows the sheet last showed.
class ZTListFilterEditSheet final : public ZTDialog
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTListFilterEditSheet")
    using Rows = QList<ListFilterObject>;

    struct Params
    {
        // The owner's own settings name and its key prefix ("" for none).
        QString settingsName;
        QString prefix = {};
        // The owner's part: it may be called as the sheet goes, so it checks that the owner
        // still lives.
        std::function<void(const Rows &rows)> onChanged = {};
        std::chrono::milliseconds handOverDelay{300};
        std::chrono::milliseconds rowReportDelay{750};
        // The opener's: the preferences, ids, dialogs and definitions the sheet and its rows
        // work with.
        ZTComponentContext context = {};
    };

    static ZTSheetPlacement placement() { return {}; }

    // The sheet of an opener, over the opener's context.
    ZTListFilterEditSheet(Params params, QWidget *opener);
    ~ZTListFilterEditSheet() override;

    // Opens the sheet along the bottom of the opener's window; ends when it has closed.
    static QCoro::Task<> open(QWidget *opener, Params params);

    // The filter function of rows, for a list-filtering model's slot.
    template <class R>
    static ZTListFilter<R> filterOf(Rows rows)
    {
        return [rows = std::move(rows)](const QList<RecordPtr<R>> &records) {
            return doApplyFilter<R>(records, rows);
        };
    }

    ZTModalAnswer<QString> &answer() { return m_answer; }
    const Rows &rows() const { return m_rows; }
    bool isLoaded() const { return m_settings.isLoaded(); }
    QString cookieSettingsName() const { return m_cookieSettingsName; }
    QString filtersKey() const { return m_params.prefix + QStringLiteral("filters"); }
    ZTListFilterList *list() const { return m_list; }
    bool hasPendingHandOver() const;

    ZTButton *loadButton() const { return m_load; }
    ZTButton *saveButton() const { return m_save; }
    ZTInlineFab *addButton() const { return m_add; }
    ZTButton *cancelButton() const { return m_cancel; }
    ZTButton *clearButton() const { return m_clear; }
    ZTButton *undoButton() const { return m_undo; }
    ZTButton *applyButton() const { return m_apply; }

Q_SIGNALS:
    // A load of the stored rows has been applied (the first one and each undo's).
    void loaded();
    void closing();

private:
    QCoro::Task<> loadStored(bool deliver);
    void ON_CookieSettings(const JsonObjectV2 &settings);
    void ON_FiltersChanged(const Rows &rows);
    void ON_FilterRemoved(Rows &rows);
    void ON_AddClick();
    void ON_ResetClick();
    void ON_UndoClick();
    void ON_CancelClick();
    void ON_ApplyClick();
    QCoro::Task<> ON_SaveClick();
    QCoro::Task<> ON_LoadClick();
    void rebuild();
    void handOver();
    void deliver();
    void close();
    ListFilterObject defaultRow() const;

    Params m_params;
    QString m_cookieSettingsName;
    ZTCookieSettings m_settings;
    Rows m_rows;
    ZTKeyedDebounce m_debounce;
    ZTModalAnswer<QString> m_answer;
    QPointer<QWidget> m_opener;
    ZTListFilterList *m_list = nullptr;
    ZTButton *m_load = nullptr;
    ZTButton *m_save = nullptr;
    ZTInlineFab *m_add = nullptr;
    ZTButton *m_cancel = nullptr;
    ZTButton *m_clear = nullptr;
    ZTButton *m_undo = nullptr;
    ZTButton *m_apply = nullptr;
    bool m_closing = false;
};

} // namespace zt
