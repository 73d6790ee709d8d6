#pragma once

// moc cannot parse the store headers; the classes it reads need none of them.
#ifndef Q_MOC_RUN
#include "core/composition/zt_component_context.h"
#include "core/lists/list_filter_object.h"
#include "core/lists/zt_list_filtering_model.h"
#endif
#include "pkg_core/logging.h"
#include "pkg_rate_limit/zt_keyed_debounce.h"
#include "protocol/records/entity_records.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>

class QScrollArea;
class QVBoxLayout;

namespace zt {

class MetadataDefinitionsStore;
class ZTDropdown;
class ZTTextInput;
template <class T>
class ZTListFilterSimple;

struct ZTListFilterRowParams
{
    // The quiet time after the last edit before the row reports.
    std::chrono::milliseconds reportDelay{750};
    // Without one the context's.
    const MetadataDefinitionsStore *definitions = nullptr;
};

// One field filter row: a field (a metadata definition, found through a search box), a
// condition and a value edited as the field's own editor edits it (a plain text input where its
// type has no editor yet), and a trash button. The row edits its own copy of the filter and
// reports it 750 ms after the last edit; removing the row reports at once.
class ZTListFilterListItem final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTListFilterListItem")
    using Params = ZTListFilterRowParams;
    static constexpr const char *kNoField = "--";

    ZTListFilterListItem(const ZTComponentContext &context, ListFilterObject filter,
                         std::function<void(const ListFilterObject &)> onChanged,
                         std::function<void(const ListFilterObject &)> onRemoved,
                         Params params = {}, QWidget *parent = nullptr);
    ~ZTListFilterListItem() override;

    const ListFilterObject &filter() const { return m_filter; }
    // Another filter to show (an undo, a loaded set); ignored while an edit is to be reported.
    void setFilter(const ListFilterObject &filter);
    bool hasPendingReport() const;
    // Reports a pending edit now; false when none was pending.
    bool flushReport();
    void cancelReport();

    // What the user does, as the controls do it.
    void chooseField(const QString &name);
    void chooseCondition(const QString &condition);
    void editValue(const QString &text);
    void remove();

    // The names the field drop-down offers: "--", then the active definitions the search box
    // lets through.
    QStringList fieldNames() const;
    ZTListFilterSimple<CorvaneMetadataDefinition> *fieldSearch() const { return m_search; }
    ZTDropdown *fieldDropdown() const { return m_field; }
    ZTDropdown *conditionDropdown() const { return m_condition; }
    // The value's editor, or null when the field names no known definition.
    QWidget *valueEditor() const { return m_value; }
    // The value's text field: the plain one, or the one inside a text field's editor.
    ZTTextInput *valueInput() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuildField();
    void rebuildCondition();
    void rebuildValue();
    void report();
    void ON_FieldSearch(ZTListFilter<CorvaneMetadataDefinition> narrowing);
    QString labelOf(const CorvaneMetadataDefinition &definition) const;

    ZTComponentContext m_context;
    ListFilterObject m_filter;
    std::function<void(const ListFilterObject &)> m_onChanged;
    std::function<void(const ListFilterObject &)> m_onRemoved;
    Params m_params;
    QPointer<const MetadataDefinitionsStore> m_definitions;
    ZTListFilter<CorvaneMetadataDefinition> m_narrowing;
    ZTKeyedDebounce m_debounce;
    ZTListFilterSimple<CorvaneMetadataDefinition> *m_search = nullptr;
    ZTDropdown *m_field = nullptr;
    ZTDropdown *m_condition = nullptr;
    QVBoxLayout *m_valueBox = nullptr;
    QPointer<QWidget> m_value;
};

// The scrolling list of the filter sheet's rows, one per filter, keyed by its id. A row's
// report becomes a new list with a copy of that row; a removal a new list without it, handed
// to the removed callback first (which may add a row to it), then to the changed callback.
class ZTListFilterList final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTListFilterList")
    using Rows = QList<ListFilterObject>;

    ZTListFilterList(const ZTComponentContext &context, Rows filters,
                     std::function<void(const Rows &)> onChanged,
                     std::function<void(Rows &)> onRemoved, ZTListFilterRowParams params = {},
                     QWidget *parent = nullptr);

    // The sheet's rows again: a row whose id stays keeps its widget and state.
    void setFilters(const Rows &filters);
    const Rows &filters() const { return m_filters; }
    QList<ZTListFilterListItem *> items() const;
    // Every row's pending report, now; cancels them.
    void flushReports();
    void cancelReports();

private:
    void ON_FilterChanged(const ListFilterObject &filter);
    void ON_FilterRemove(const ListFilterObject &filter);

    ZTComponentContext m_context;
    Rows m_filters;
    std::function<void(const Rows &)> m_onChanged;
    std::function<void(Rows &)> m_onRemoved;
    ZTListFilterRowParams m_params;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_rows = nullptr;
    QHash<QString, QPointer<ZTListFilterListItem>> m_items;
};

} // namespace zt
