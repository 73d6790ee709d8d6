/*
 * Lets the user edit a list of filters, one row per filter with a field, a condition and a value.
 * An edit changes the row's own copy at once and reaches the list after a delay; the list swaps it
 * in by id and hands all rows to its owner. A removal hands over the remaining rows but leaves the
 * list's own state alone until setFilters() is called. That method matches rows by id, so existing
 * widgets and their unsent edits survive a refresh.
 */
#include "widgets/filters/zt_list_filter_list.h"

#include "core/configuration/zt_customer_callback_providers.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_server_utils/type_helper.h"
#include "pkg_state_management/zt_placement.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "widgets/filters/zt_list_filter_simple.h"
#include "widgets/form/zt_form_field_model.h"
#include "widgets/l10n/widgets_text.h"
#include "widgets/metadata/metadata_type_registrations.h"
#include "widgets/metadata/zt_metadata_container.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

namespace zt {

using namespace Qt::StringLiterals;

namespace {

// The text is looked up on each call, so the caption follows the current language. The Maximum
// policy keeps it from growing wider than its text.
QWidget *caption(WidgetsText::Member text)
{
    auto *label = new ZTLabel(
        [text]() -> QString { return (WidgetsText::current().*text)() + u':'; }, ViewType::form);
    label->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    return label;
}

// A drop-down in label mode whose face shows the chosen entry.
void setChoices(ZTDropdown *dropdown, QList<ZTDropdownOption> options, const QString &shown)
{
    // The face holds a fixed copy of the shown text. Choosing an entry does not change it, so the
    // caller has to run this again after each choice.
    dropdown->setOptions(
        {.options = std::move(options),
         .mode = ZTDropdownMode::label,
         .child = new ZTDropdownSelectedItem({.label = [shown] { return shown; }})});
}

} // namespace

// ---- a row

ZTListFilterListItem::ZTListFilterListItem(const ZTComponentContext &context,
                                           ListFilterObject filter,
                                           std::function<void(const ListFilterObject &)> onChanged,
                                           std::function<void(const ListFilterObject &)> onRemoved,
                                           Params params, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_filter(std::move(filter))
    , m_onChanged(std::move(onChanged))
    , m_onRemoved(std::move(onRemoved))
    , m_params(params)
    , m_definitions(params.definitions ? params.definitions : context.stores.definitions)
{
    // The value editor lays out in the row's own narrow form.
    auto *scope = new ZTProvider(this);
    // Provided before any editor exists, as rebuildValue() creates them further down.
    scope->provide<ZTFormFieldModel>([](const ZTProvider &) {
        return std::make_shared<ZTFormFieldModel>(
            ZTFormFieldValues{.dataWidth = 275, .labelWidth = 75});
    });

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 20, 20, 20);
    outer->setSpacing(10);

    auto *top = new QHBoxLayout;
    auto *fieldPart = new QVBoxLayout;
    m_search = new ZTListFilterSimple<CorvaneMetadataDefinition>(
        {.caching = m_context.stores.caching},
        [this](ZTListFilter<CorvaneMetadataDefinition> f) { ON_FieldSearch(std::move(f)); });
    fieldPart->addWidget(m_search, 0, Qt::AlignRight);
    auto *fieldRow = new QHBoxLayout;
    fieldRow->addWidget(caption(&WidgetsText::listFilterField));
    fieldRow->addSpacing(20);
    // Both drop-downs start empty; the rebuild calls at the end of the constructor fill them.
    m_field = new ZTDropdown({});
    fieldRow->addWidget(m_field);
    fieldPart->addLayout(fieldRow);
    top->addLayout(fieldPart);
    top->addSpacing(40);
    auto *conditionRow = new QHBoxLayout;
    conditionRow->addWidget(caption(&WidgetsText::listFilterCondition));
    conditionRow->addSpacing(20);
    m_condition = new ZTDropdown({});
    conditionRow->addWidget(m_condition);
    top->addLayout(conditionRow);
    top->setAlignment(conditionRow, Qt::AlignBottom);
    top->addStretch(1);
    outer->addLayout(top);

    auto *bottom = new QHBoxLayout;
    // Holds at most one current editor, which rebuildValue() exchanges when the field changes.
    m_valueBox = new QVBoxLayout;
    m_valueBox->setContentsMargins(0, 0, 0, 0);
    bottom->addLayout(m_valueBox);
    bottom->addSpacing(40);
    bottom->addStretch(1);
    bottom->addWidget(new ZTIconButton({.onPressed = [this] { remove(); },
                                        .icon = ZTFileIcons::trash,
                                        .tooltip = currentText(&WidgetsText::remove)}),
                      0, Qt::AlignBottom);
    outer->addLayout(bottom);

    // Comes last, because these calls use the drop-downs and the value layout created above.
    rebuildField();
    rebuildCondition();
    rebuildValue();
}

ZTListFilterListItem::~ZTListFilterListItem()
{
    // A waiting report has captured this row, so it must not fire once the row is gone. The unsent
    // edit is dropped; flushReport() has to be called earlier to keep it.
    m_debounce.cancelAll();
}

void ZTListFilterListItem::setFilter(const ListFilterObject &filter)
{
    // A waiting report means the user's edit is newer than the incoming filter, so the edit wins.
    // An equal filter, typically the row's own report coming back from the owner, must not rebuild
    // either, or the editor would be replaced while the user types.
    if (hasPendingReport() || filter == m_filter)
        return;
    m_filter = filter;
    rebuildField();
    rebuildCondition();
    rebuildValue();
}

bool ZTListFilterListItem::hasPendingReport() const
{
    // The row itself is the debounce key, shared by all its edits: field, condition and value go
    // out in one report.
    return m_debounce.isPending(this);
}

bool ZTListFilterListItem::flushReport()
{
    return m_debounce.flush(this);
}

void ZTListFilterListItem::cancelReport()
{
    m_debounce.cancel(this);
}

void ZTListFilterListItem::report()
{
    // m_filter is read when the delay ends, not now, so the report carries the state after the
    // latest edit.
    m_debounce.run(this, m_params.reportDelay, [this] {
        if (m_onChanged)
            m_onChanged(m_filter);
    });
}

// Narrows the offered fields and clears the current choice. The value editor disappears with it,
// while the condition stays, as it does not depend on the field.
void ZTListFilterListItem::ON_FieldSearch(ZTListFilter<CorvaneMetadataDefinition> narrowing)
{
    ZTTracerMixin::finest(logger(), u"filter on: narrowing the fields"_s);
    m_narrowing = std::move(narrowing);
    m_filter.field.reset(); // not reported: the next choice of a field is
    rebuildField();
    rebuildValue();
}

// The application's own label provider takes precedence over the default one.
QString ZTListFilterListItem::labelOf(const CorvaneMetadataDefinition &definition) const
{
    ZTHookContext context;
    context.application = m_context.application;
    const ZTCustomerCallbackProviders *callbacks = m_context.callbacks;
    return callbacks && callbacks->labelProvider ? callbacks->labelProvider(context, definition)
                                                 : defaultLabelProvider(context, definition);
}

// The kNoField entry comes first and is the only one when there is no definitions store.
QStringList ZTListFilterListItem::fieldNames() const
{
    QStringList names{QString::fromLatin1(kNoField)};
    if (!m_definitions)
        return names;
    QList<RecordPtr<CorvaneMetadataDefinition>> definitions =
        m_definitions->findCached(m_definitions->findIds({}));
    // Runs before the inactive definitions are dropped below, so the search function may receive
    // those too.
    if (m_narrowing)
        definitions = m_narrowing(definitions);
    for (const auto &definition : std::as_const(definitions)) {
        if (definition->active)
            names.append(definition->name);
    }
    return names;
}

void ZTListFilterListItem::rebuildField()
{
    QList<ZTDropdownOption> options;
    const QString current = m_filter.field.value_or(QString::fromLatin1(kNoField));
    // Starts as the raw name: if the chosen field is not among the offered ones, for instance
    // because the search narrowed it away, the face still shows something.
    QString shown = current;
    // The drop-down keeps these callbacks; the guarded pointer turns a late selection into a no-op
    // once the row is deleted.
    QPointer<ZTListFilterListItem> self(this);
    for (const QString &name : fieldNames()) {
        QString text = name;
        if (m_definitions && name != QLatin1StringView(kNoField)) {
            // If the store does not know the name, the name itself serves as the label.
            if (const auto definition = m_definitions->findByName(name))
                text = labelOf(*definition);
        }
        if (name == current)
            shown = text;
        options.append(ZTDropdownOption{.value = name,
                                        .label = [text] { return text; },
                                        .onSelect =
                                            [self](const QVariant &value) {
                                                if (self)
                                                    self->chooseField(value.toString());
                                            }});
    }
    setChoices(m_field, options, shown);
}

void ZTListFilterListItem::rebuildCondition()
{
    QList<ZTDropdownOption> options;
    QPointer<ZTListFilterListItem> self(this);
    for (const QString &name : ListFilterConditions::toList()) {
        options.append(ZTDropdownOption{.value = name,
                                        .label = [name] { return name; },
                                        .onSelect =
                                            [self](const QVariant &value) {
                                                if (self)
                                                    self->chooseCondition(value.toString());
                                            }});
    }
    // The face shows the stored condition even if it is not in the list of choices.
    setChoices(m_condition, options, m_filter.condition);
}

// Replaces the value editor with one that suits the current field. Without a store or a matching
// definition the row has no editor at all.
void ZTListFilterListItem::rebuildValue()
{
    if (m_value) {
        // Deletion waits for the event loop, so the old editor is hidden now; otherwise it would
        // show beside the new one.
        m_value->hide();
        m_value->deleteLater(); // the edit that got here may be its own
    }
    m_value = nullptr;
    const auto definition =
        m_definitions ? m_definitions->findByName(m_filter.field.value_or(QString())) : nullptr;
    if (!definition)
        return;
    // The filter's own value comes first, then the definition's default, then empty text. With an
    // empty value and a default of 5 the editor opens with 5, but the default is not written to
    // m_filter here.
    QString text;
    if (!m_filter.value.isNull() && !m_filter.valueText().isEmpty())
        text = m_filter.valueText();
    else if (const JsonValue fallback = definition->settings[u"defaultValue"]; !fallback.isNull())
        text = fallback.toDisplayString();

    // Input types without a registered editor get a plain text field, as wide as the form's data
    // column.
    if (!ZTMetadataTypeRegistrations::instance().hasEditor(definition->inputType)) {
        auto *input = new ZTTextInput(
            {.text = text, .onChanged = [this](const QString &edited) { editValue(edited); }});
        input->setMinimumWidth(275);
        m_value = input;
    } else {
        // The container edits a field of an entity, not a bare text, so a record made just for
        // this row carries the value. It lists only the chosen definition.
        std::shared_ptr<IDatabaseObject> record =
            IDatabaseObject::forClass(EntityClass::CorvaneDummyRecord);
        record->metadataDefinitionIds = QList<qint64>{definition->id.value_or(0)};
        // Stored text may not fit the value type. That is logged and the editor is still built, so
        // the user can enter a new value.
        try {
            record->setField(definition->name,
                             ClientTypeHelper::instance().unstringify(definition->valueType, text));
        } catch (const std::exception &error) {
            logger().log(Level::WARNING,
                         u"the value \"%1\" of %2 cannot be read: %3"_s.arg(
                             text, definition->name, QString::fromUtf8(error.what())));
        }
        auto settings = std::make_shared<ZTMetadataSettings>();
        settings->mode = ZTMetadataContainerMode::edit;
        settings->viewType = ViewType::list;
        settings->metadataDefinitionsStore = m_definitions.data();
        settings->setEntity(record);
        // Turns the editor's typed value back into text, the form in which the filter stores it; a
        // value without a text form counts as empty. From there it takes the same path as the
        // plain field.
        settings->valueChangedCallback = [this](IMetadataEditorComponent &,
                                                IMetadataEditorState &state) {
            editValue(ClientTypeHelper::instance().stringify(state.getValue()).value_or(QString()));
        };
        m_value = new ZTMetadataContainer(m_context, settings);
    }
    m_valueBox->addWidget(m_value);
}

// Null when there is no editor, or when the editor contains no text input.
ZTTextInput *ZTListFilterListItem::valueInput() const
{
    if (auto *plain = qobject_cast<ZTTextInput *>(m_value.data()))
        return plain;
    // A text field's editor holds its own.
    return m_value ? m_value->findChild<ZTTextInput *>() : nullptr;
}

void ZTListFilterListItem::chooseField(const QString &name)
{
    ZTTracerMixin::trace(logger(), name);
    // Choosing the same field again keeps its value. After a field search the field is unset, so
    // picking the former one counts as a change and clears the value.
    if (m_filter.field && *m_filter.field == name)
        return;
    m_filter.field = name;
    // Cleared: the new field's editor starts from its default value.
    m_filter.value = QString();
    // Needed even though the choices are the same: the face text is fixed until it is set again.
    rebuildField();
    rebuildValue();
    report();
}

void ZTListFilterListItem::chooseCondition(const QString &condition)
{
    ZTTracerMixin::trace(logger(), condition);
    if (condition == m_filter.condition)
        return;
    // An empty choice is stored as "contains", so this method never leaves the condition empty.
    m_filter.condition = condition.isEmpty() ? u"contains"_s : condition;
    rebuildCondition();
    report();
}

void ZTListFilterListItem::editValue(const QString &text)
{
    // An editor may announce a value that has not changed; that must not cause a report.
    if (text == m_filter.valueText())
        return;
    m_filter.value = text;
    report(); // no rebuild: the editor keeps its state
}

void ZTListFilterListItem::remove()
{
    ZTTracerMixin::trace(logger());
    // The list still holds this filter until its owner passes new rows, so a late report would be
    // accepted and bring the removed filter back to the owner.
    cancelReport();
    if (m_onRemoved)
        m_onRemoved(m_filter);
}

void ZTListFilterListItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Mid), 1));
    // The line sits on the last pixel row, since y = height() would fall outside the widget.
    painter.drawLine(0, height() - 1, width(), height() - 1);
}

// ---- the list

ZTListFilterList::ZTListFilterList(const ZTComponentContext &context, Rows filters,
                                   std::function<void(const Rows &)> onChanged,
                                   std::function<void(Rows &)> onRemoved,
                                   ZTListFilterRowParams params, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_onChanged(std::move(onChanged))
    , m_onRemoved(std::move(onRemoved))
    , m_params(params)
{
    auto *outer = tightColumn(this);
    m_scroll = new QScrollArea;
    m_scroll->setWidgetResizable(true);
    // Shown at all times, so the width left for the rows does not jump when they outgrow the view.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->setFrameShape(QFrame::Box);
    auto *content = new QWidget;
    m_rows = tightColumn(content);
    // The stretch takes the spare height and keeps a few rows at the top.
    m_rows->addStretch(1);
    m_scroll->setWidget(content);
    outer->addWidget(m_scroll);
    setFilters(filters);
}

// Follows the order of m_filters, because the hash has none. Filters whose widget is missing are
// skipped.
QList<ZTListFilterListItem *> ZTListFilterList::items() const
{
    QList<ZTListFilterListItem *> out;
    for (const ListFilterObject &filter : m_filters) {
        if (ZTListFilterListItem *item = m_items.value(filter.id))
            out.append(item);
    }
    return out;
}

// Example: with rows A, B, C and filters C, A, D, the widgets of A and C are kept, D gets a new
// one, B is removed, and the order becomes C, A, D.
void ZTListFilterList::setFilters(const Rows &filters)
{
    m_filters = filters;
    QHash<QString, QPointer<ZTListFilterListItem>> kept;
    QWidget *content = m_scroll->widget();
    for (const ListFilterObject &filter : filters) {
        // A repeated id gets no second widget; the first occurrence decides what the row shows.
        if (kept.contains(filter.id))
            continue;
        // Taking the entry out means that whatever is left in m_items after the loop has no filter
        // any more. A null result covers both an unknown id and a widget that has been deleted.
        QPointer<ZTListFilterListItem> item = m_items.take(filter.id);
        if (item) {
            // The row may decline this while it has an unsent edit.
            item->setFilter(filter);
        } else {
            item = new ZTListFilterListItem(
                m_context, filter, [this](const ListFilterObject &f) { ON_FilterChanged(f); },
                [this](const ListFilterObject &f) { ON_FilterRemove(f); }, m_params, content);
        }
        kept.insert(filter.id, item);
    }
    for (const QPointer<ZTListFilterListItem> &gone : std::as_const(m_items)) {
        if (gone) {
            gone->hide();
            gone->deleteLater(); // its own removal may be what got here
        }
    }
    m_items = kept;
    // In the rows' order, the stretch last.
    while (m_rows->count() > 0)
        delete m_rows->takeAt(0);
    // Clearing the layout deleted only its layout items; the row widgets remain children of the
    // content widget and are placed again here. items() relies on m_filters and m_items both being
    // updated by now.
    for (ZTListFilterListItem *item : items()) {
        m_rows->addWidget(item);
        // A child created after its parent became visible starts hidden.
        item->show();
    }
    m_rows->addStretch(1);
}

void ZTListFilterList::flushReports()
{
    // Each report can lead the owner back into setFilters(). The loop runs over its own list, and
    // dropped rows are deleted later rather than at once, so the pointers stay valid meanwhile.
    for (ZTListFilterListItem *item : items())
        item->flushReport();
}

void ZTListFilterList::cancelReports()
{
    for (ZTListFilterListItem *item : items())
        item->cancelReport();
}

void ZTListFilterList::ON_FilterChanged(const ListFilterObject &filter)
{
    ZTTracerMixin::trace(logger(), filter.toString());
    if (m_filters.isEmpty())
        return;
    const auto at = std::find_if(m_filters.cbegin(), m_filters.cend(),
                                 [&](const ListFilterObject &f) { return f.id == filter.id; });
    if (at == m_filters.cend())
        return; // removed meanwhile
    // Works on a copy that is also what the owner receives, so a call to setFilters() from the
    // callback cannot change the argument under it.
    Rows changed = m_filters;
    changed[at - m_filters.cbegin()] = ListFilterObject::from(filter);
    m_filters = changed;
    if (m_onChanged)
        m_onChanged(changed);
}

// m_filters is left as it is: the row stays on screen until the owner answers with setFilters().
void ZTListFilterList::ON_FilterRemove(const ListFilterObject &filter)
{
    ZTTracerMixin::trace(logger(), filter.toString());
    Rows rest;
    for (const ListFilterObject &f : std::as_const(m_filters)) {
        if (f.id != filter.id)
            rest.append(ListFilterObject::from(f));
    }
    // Takes the list by reference and may alter it; the change callback then gets the result.
    // Removing B from A, B, C passes A, C to both, unless the first one edits it.
    if (m_onRemoved)
        m_onRemoved(rest);
    if (m_onChanged)
        m_onChanged(rest);
}

} // namespace zt
