/*
 * Builds the metadata forms whose settings go beyond plain fields: option lists, field groups,
 * shop order buttons and the stock viewer. In an option form the model's settings hold the truth:
 * options() wraps them, renderOptions() draws a row for each option, and a row writes its edits
 * back into its option's object. Long lists make just the first rows at once; the others are blank
 * places turned into rows when painted or asked for. The other forms keep their picks in members
 * and merge them into JSON in settings(). Work that would delete the widget now calling is queued
 * for a later turn.
 */
#include "widgets/metadata_forms/zt_metadata_option_forms.h"

#include "core/configuration/zt_bilingual_labels.h"
#include "core/metadata/zt_metadata_option_forms.h"
#include "core/models/zt_changed_signal_models.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core/zt_uuid_factory.h"
#include "pkg_server_utils/json_blob.h"
#include "pkg_state_management/zt_placement.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_label.h"
#include "widgets/fabs/zt_fabs.h"
#include "widgets/filters/zt_list_filter_simple.h"
#include "widgets/l10n/widgets_text.h"
#include "widgets/layout/zt_layout_controls.h"
#include "widgets/metadata/zt_metadata_container.h"
#include "widgets/metadata/zt_metadata_settings.h"
#include "widgets/pickers/zt_pick_list_dialogs.h"
#include "widgets/pickers/zt_picklist.h"
#include "widgets/pickers/zt_record_id_fields.h"

#include <QHBoxLayout>
#include <QMetaObject>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <functional>

namespace zt {

using namespace Qt::StringLiterals;

namespace zt_metadata_option_forms_widget {

using W = WidgetsText;

// The name under which a row shows its option's "active".
const QString kActiveField = u"optionActive"_s;

// A definition of a row's own field: negative ids, which the row's lookup answers.
CorvaneMetadataDefinition rowField(qint64 id, const QString &sortKey, const QString &name,
                                   const QString &inputType, const QString &valueType,
                                   const QString &english, const QString &dutch, qint64 customerId)
{
    // The label carries both languages, so the caption can follow the locale without the
    // definition being made again.
    CorvaneMetadataDefinition d = CorvaneMetadataDefinition::empty();
    d.id = id;
    d.sortKey = sortKey;
    d.name = name;
    d.inputType = inputType;
    d.valueType = valueType;
    d.customerId = customerId;
    d.label = JsonBlob::fromMap(JsonValue(getLabelObject(english, dutch)));
    return d;
}

QString locale()
{
    return WidgetsText::current().regionalLocaleName();
}

// Tests can hand in their own factory through the context; without one the shared instance serves.
// A reference is returned, so the caller owns nothing.
IUuidFactory &uuidsOf(const ZTComponentContext &context)
{
    return context.uuids ? *context.uuids : ZTUuidFactory::instance();
}

// A label field's value as an object: a map, or the JSON text of one; anything else empty.
JsonObjectV2 labelObjectOf(const JsonValue &value)
{
    // Cloned, so the result can be stored in an option without tying it to the value it came from.
    if (value.isObject())
        return value.toObject().clone();
    if (value.isMap())
        return JsonObjectV2::fromMap(value);
    if (value.isString()) {
        try {
            const JsonObjectV2 parsed = JsonObjectV2::fromJsonString(value.toString());
            // Text can be valid JSON and still be no label: "12" holds a number, so it falls
            // through to the empty object below.
            if (parsed.data().isMapLike())
                return parsed;
        } catch (const std::exception &) {
            // Plain text is no label object.
        }
    }
    return JsonObjectV2();
}

// The place of an option whose row is not made yet: blank, a row high. The first time it is
// drawn it asks for its row, one turn later (not while the window paints).
class WaitingRow final : public QWidget
{
public:
    // The height must be above zero: Qt sends no paint event to a widget without area, and the row
    // would then not be asked for by drawing.
    WaitingRow(JsonObjectV2 option, qsizetype position, int height,
               std::function<void(QWidget *)> onDrawn, QWidget *parent)
        : QWidget(parent)
        , option(std::move(option))
        , position(position)
        , m_onDrawn(std::move(onDrawn))
    {
        setFixedHeight(height);
    }

    const JsonObjectV2 option;
    // The option's index as removeOption() takes it, which can differ from the place on screen,
    // since the rows follow displayOrder().
    const qsizetype position;

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Paint events repeat with scrolling and exposing, and more can come before the queued
        // call runs. The flag keeps it to one request for each place.
        if (m_asked)
            return;
        m_asked = true;
        // Dropped with this place when the rows are laid out anew meanwhile.
        QMetaObject::invokeMethod(
            this, [this] { m_onDrawn(this); }, Qt::QueuedConnection);
    }

private:
    std::function<void(QWidget *)> m_onDrawn;
    bool m_asked = false;
};

// Tells the height of a made row whenever it changes, so the waiting places match it.
class RowHeightWatch final : public QObject
{
public:
    // The row is the parent, so the watch goes with it and needs no owner. renderOptions() sets a
    // new one on each new first row.
    RowHeightWatch(QWidget *row, std::function<void(int)> onHeight)
        : QObject(row)
        , m_onHeight(std::move(onHeight))
    {
        row->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Qt updates the geometry before it sends the resize event, so height() is the new height
        // here. A change of width alone reports too; fitWaitingRows() then finds nothing to do.
        if (event->type() == QEvent::Resize)
            m_onHeight(static_cast<QWidget *>(watched)->height());
        // False passes the event on, so the row still lays itself out.
        return false;
    }

private:
    std::function<void(int)> m_onHeight;
};

} // namespace zt_metadata_option_forms_widget

// ---- option row

ZTMetadataFormComboBoxOption::ZTMetadataFormComboBoxOption(const ZTComponentContext &context,
                                                           Params params, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_params(std::move(params))
{
    namespace Here = zt_metadata_option_forms_widget;
    using W = WidgetsText;
    // Without a user the definitions get customer id 0.
    const ZTUserInfoModel *user = m_context.userInfo;
    const qint64 customer = user ? user->customerId().value_or(0) : 0;
    const WidgetsText &en = W::of(W::Language::en);
    const WidgetsText &nl = W::of(W::Language::nl);
    const QList<CorvaneMetadataDefinition> own = {
        Here::rowField(-1, u"Z01"_s, u"sortKey"_s, u"TextInput"_s, u"String"_s, en.formSortKey(),
                       nl.formSortKey(), customer),
        Here::rowField(-2, u"Z02"_s, Here::kActiveField, u"CheckBox"_s, u"bool"_s, en.formActive(),
                       nl.formActive(), customer),
        Here::rowField(-3, u"Z03"_s, u"label"_s, u"LocaleTextInput"_s, u"String"_s, en.formLabel(),
                       nl.formLabel(), customer),
        Here::rowField(-4, u"Z04"_s, u"value"_s, u"TextInput"_s, u"String"_s,
                       CorvaneText::of(CorvaneText::Language::en).formValue(),
                       CorvaneText::of(CorvaneText::Language::nl).formValue(), customer)};
    // The container's settings point at this lookup without owning it, so it has to outlive the
    // container; the destructor sees to that.
    m_definitions = std::make_unique<ZTMetadataFormDefinitions>(own, m_context.stores.definitions);

    auto record = std::shared_ptr<IDatabaseObject>(
        IDatabaseObject::forClass(EntityClass::CorvaneDummyRecord));
    // The option's flag is a field of its own: as the record's "active" column it would make
    // the whole row read-only for an inactive option, which could then not be made active.
    JsonObjectV2 shown = m_params.option.clone();
    // Works on the clone, so the model's option keeps its "active" key. {"active": false, "value":
    // "x"} is shown as {"optionActive": false, "value": "x"}, and valueChanged() turns the name
    // back. An option without the key gets neither.
    if (shown.containsKey(u"active")) {
        shown.set(Here::kActiveField, shown[u"active"]);
        shown.remove(u"active");
    }
    record->attach(JsonValue(shown));
    record->metadataDefinitionIds = m_definitions->ids();

    auto s = std::make_shared<ZTMetadataSettings>();
    s->mode = m_params.mode;
    // The constness of the pointer picks the overload: the container gets a writable record in
    // edit mode and a const one in the other modes.
    if (m_params.mode == ZTMetadataContainerMode::edit)
        s->setEntity(record);
    else
        s->setEntity(std::shared_ptr<const IDatabaseObject>(record));
    s->metadataDefinitionsStore = m_definitions.get();
    s->viewType = ViewType::form;
    s->showInactive = true;
    s->showSystemFields = false;
    s->showFileType = false;
    s->withTopBorder = false;
    QPointer<ZTMetadataFormComboBoxOption> self(this);
    // The editor and its state are not needed, as valueChanged() reads the whole container again.
    s->valueChangedCallback = [self](IMetadataEditorComponent &, IMetadataEditorState &) {
        if (self)
            self->valueChanged();
    };

    // The card joins the row before the container is made in it: the container then finds the
    // form's services at once and is not built a second time when the form shows, and no part
    // of the row moves again once it sits in the window (each such move costs the window).
    auto *inside = new QWidget;
    auto *row = new QHBoxLayout(inside);
    row->setContentsMargins(8, 4, 4, 4);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 4);
    column->addWidget(new ZTCard({.child = inside}));
    m_container = new ZTMetadataContainer(m_context, s, {}, inside);
    row->addWidget(m_container, 1);
    if (m_params.mode == ZTMetadataContainerMode::edit) {
        m_remove = new ZTCircularRemoveButton(
            [self] {
                if (self && self->m_params.onRemove)
                    self->m_params.onRemove();
            },
            currentText(&SharedText::remove), inside);
        row->addWidget(m_remove, 0, Qt::AlignTop | Qt::AlignRight);
    }
}

// The container belongs to this row and is deleted in its destructor, so the pointer must not be
// kept longer than the row.
ZTMetadataContainer *ZTMetadataFormComboBoxOption::container() const
{
    return m_container;
}

// Left to QWidget, the container would be deleted with the other children after the members, and
// m_definitions would already be gone.
ZTMetadataFormComboBoxOption::~ZTMetadataFormComboBoxOption()
{
    // Before the lookup it reads.
    delete m_container;
}

// Copies what the container now holds into the option, key by key, and then tells the host.
// Setting keys on the existing object, instead of replacing it, keeps the row tied to the object
// in the model's settings.
void ZTMetadataFormComboBoxOption::valueChanged()
{
    ZTTracerMixin::trace(logger());
    if (!m_container)
        return;
    try {
        const ZTMetadataFetchResult fetched = m_container->fetchData();
        // Nothing was fetched, so the option stays as it was and onChanged is not called.
        if (!fetched.record)
            return;
        const JsonMapPtr flat = fetched.record->toFlatJson();
        // A key missing from the fetched record leaves the option's value alone. "name" has no
        // field in the row, but comes along if the option had it.
        for (const QString &key : {u"name"_s, u"sortKey"_s, u"value"_s}) {
            if (flat->contains(key))
                m_params.option.set(key, flat->value(key));
        }
        const QString active = zt_metadata_option_forms_widget::kActiveField;
        // The way back from the constructor's rename: "optionActive" true is stored as "active"
        // true, and the helper name does not reach the settings.
        if (flat->contains(active))
            m_params.option.set(u"active"_s, flat->value(active));
        // The locale field may deliver a map or JSON text; the option gets an object in both
        // cases. Anything unreadable as a label is stored as an empty object.
        if (flat->contains(u"label"_s))
            m_params.option.set(u"label"_s, zt_metadata_option_forms_widget::labelObjectOf(
                                                flat->value(u"label"_s)));
    } catch (const std::exception &error) {
        logger().log(Level::WARNING, u"option not read: %1"_s.arg(QString::fromUtf8(error.what())));
        return;
    }
    if (m_params.onChanged)
        m_params.onChanged();
}

// ---- forms with options

ZTMetadataFormOptions::ZTMetadataFormOptions(ZTMetadataFormKind kind, QString key,
                                             MetadataFormParameters parameters, QWidget *parent,
                                             QString identity, bool removalCalls)
    : ZTMetadataFormBase(kind, std::move(key), std::move(parameters), parent)
    , m_identity(std::move(identity))
    , m_removalCalls(removalCalls)
{
    // Has to come before renderOptions(), which puts each option's identity into its row's object
    // name. Here and below, this-> reaches the base's parameters(), because the constructor
    // argument of the same name has been moved from.
    options().fillIdentities(
        zt_metadata_option_forms_widget::uuidsOf(this->parameters().context()));
    const bool edit = this->parameters().mode() == ZTMetadataContainerMode::edit;
    if (edit) {
        m_refresh = new ZTRotatingIconButton({.onPressed = [this] { refresh(); }});
        extras()->addWidget(m_refresh, 0, Qt::AlignHCenter);
    }
    // The layout of this widget holds one item per option, a made row or a waiting place.
    // rowCount() and rowAt() rely on that, so nothing else may be added to it.
    m_rows = new QWidget;
    tightColumn(m_rows);
    extras()->addWidget(m_rows);
    if (edit) {
        m_add = new ZTAddFab([this] { addOption(); });
        extras()->addWidget(m_add, 0, Qt::AlignHCenter);
    }
    if (this->parameters().debug())
        extras()->addSpacing(10);
    renderOptions();
}

// Made anew for each call, because refresh() gives the model another settings object; a list kept
// from before would go on working on the old one.
ZTOptionList ZTMetadataFormOptions::options() const
{
    return ZTOptionList(model()->settings(), m_identity);
}

// Waiting places are left out. With five options of which three have been made, this gives three
// rows while rowCount() gives five.
QList<ZTMetadataFormComboBoxOption *> ZTMetadataFormOptions::rows() const
{
    QList<ZTMetadataFormComboBoxOption *> made;
    const QLayout *layout = m_rows->layout();
    for (int i = 0; i < layout->count(); ++i) {
        if (auto *row = qobject_cast<ZTMetadataFormComboBoxOption *>(layout->itemAt(i)->widget()))
            made.append(row);
    }
    return made;
}

qsizetype ZTMetadataFormOptions::rowCount() const
{
    return m_rows->layout()->count();
}

// The index counts places on screen, not stored positions. A place still waiting is made into a
// row right away, so a caller gets the row without it ever having been drawn. Out of range gives
// null.
ZTMetadataFormComboBoxOption *ZTMetadataFormOptions::rowAt(qsizetype index)
{
    if (index < 0 || index >= rowCount())
        return nullptr;
    QWidget *widget = m_rows->layout()->itemAt(int(index))->widget();
    if (auto *row = qobject_cast<ZTMetadataFormComboBoxOption *>(widget))
        return row;
    return makeWaitingRow(widget);
}

// Gives the row m_rows as its parent but does not put it into the layout; renderOptions() appends
// it and makeWaitingRow() inserts it at the place it fills.
ZTMetadataFormComboBoxOption *ZTMetadataFormOptions::makeRow(const JsonObjectV2 &option,
                                                             qsizetype position)
{
    QPointer<ZTMetadataFormOptions> self(this);
    auto *row = new ZTMetadataFormComboBoxOption(
        this->parameters().context(),
        {.option = option,
         // The edit lives in the model's object; the host reads it with the settings.
         .onChanged =
             [self] {
                 if (self)
                     ZTTracerMixin::trace(self->logger());
             },
         .onRemove =
             [self, position] {
                 if (self)
                     self->removeOption(position);
             },
         .mode = parameters().mode()},
        m_rows);
    row->setObjectName(u"option-%1-%2"_s.arg(option.getString(m_identity)).arg(position));
    return row;
}

ZTMetadataFormComboBoxOption *ZTMetadataFormOptions::makeWaitingRow(QWidget *place)
{
    // WaitingRow has no Q_OBJECT macro, so qobject_cast cannot recognise it.
    auto *waiting = dynamic_cast<zt_metadata_option_forms_widget::WaitingRow *>(place);
    auto *layout = static_cast<QVBoxLayout *>(m_rows->layout());
    const int index = layout->indexOf(place);
    // A place can be asked for twice: it is painted and queues its request, then rowAt() makes the
    // row first. The place has left the layout by the time the request arrives, its index is -1,
    // and no second row is made.
    if (!waiting || index < 0)
        return nullptr;
    ZTMetadataFormComboBoxOption *row = makeRow(waiting->option, waiting->position);
    // The new row takes the index and pushes the place one further, from where it is then removed,
    // so the neighbours keep their order.
    layout->insertWidget(index, row);
    // Qt leaves a child hidden when it is added to a parent that is already visible, until it is
    // shown explicitly.
    row->show();
    // Later: the place may be the one whose call this is.
    layout->removeWidget(place);
    // Out of the layout, the place is still a child of m_rows until its deletion runs; hidden, it
    // cannot cover the new row meanwhile.
    place->hide();
    place->deleteLater();
    return row;
}

// Made rows size themselves and are not touched. Leaving out places that already have the height
// avoids needless layout passes.
void ZTMetadataFormOptions::fitWaitingRows(int height)
{
    const QLayout *layout = m_rows->layout();
    for (int i = 0; i < layout->count(); ++i) {
        QWidget *widget = layout->itemAt(i)->widget();
        if (dynamic_cast<zt_metadata_option_forms_widget::WaitingRow *>(widget) &&
            widget->height() != height)
            widget->setFixedHeight(height);
    }
}

void ZTMetadataFormOptions::renderOptions()
{
    namespace Here = zt_metadata_option_forms_widget;
    // Deletes the rows at once, which also takes their items out of the layout. It must therefore
    // not run inside a call coming from one of these rows. Only direct children are listed, since
    // deeper ones go with their parents and would otherwise be deleted twice.
    qDeleteAll(m_rows->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    auto *layout = m_rows->layout();
    QPointer<ZTMetadataFormOptions> self(this);
    const auto onDrawn = [self](QWidget *place) {
        if (self)
            self->makeWaitingRow(place);
    };
    int height = 0;
    const QList<ZTOptionList::Entry> entries = options().displayOrder(Here::locale());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const ZTOptionList::Entry &entry = entries[i];
        // Uses the height that the first pass through the loop measured, so at least one row must
        // be made at once.
        if (i >= kRowsMadeAtOnce) {
            layout->addWidget(
                new Here::WaitingRow(entry.option, entry.position, height, onDrawn, m_rows));
            continue;
        }
        ZTMetadataFormComboBoxOption *row = makeRow(entry.option, entry.position);
        layout->addWidget(row);
        // Measured only if places will wait. The size hint is an estimate from before the row is
        // shown; the watch passes on the real height once the layout has set it.
        if (i == 0 && entries.size() > kRowsMadeAtOnce) {
            // Every row holds the same four fields: the first one's height is every row's.
            height = row->sizeHint().height();
            new Here::RowHeightWatch(row, [self](int shown) {
                if (self)
                    self->fitWaitingRows(shown);
            });
        }
    }
}

// The button sits outside m_rows, so the rows can be replaced during its own call. All are drawn
// anew, as the new option may fall anywhere in the display order.
void ZTMetadataFormOptions::addOption()
{
    ZTTracerMixin::trace(logger());
    if (!options().add(zt_metadata_option_forms_widget::uuidsOf(this->parameters().context())))
        return;
    renderOptions();
}

// Rows hold their position from when they were made, so a removal has to redraw them all: with
// options 0, 1 and 2, removing 1 turns 2 into 1, while its old row would still ask for 2.
void ZTMetadataFormOptions::removeOption(qsizetype position)
{
    if (!options().removeAt(position))
        return;
    // The row asking is among those replaced: they go once this call is over.
    QMetaObject::invokeMethod(
        this,
        [this] {
            renderOptions();
            // A form made with removalCalls reports the shorter list to the host, with the
            // validation renewed first; the others only redraw.
            if (m_removalCalls) {
                model()->setValidation(inputValidation());
                callHost();
            }
        },
        Qt::QueuedConnection);
}

// The order matters: the current settings go into the model before the container is rebuilt, and
// the rows are drawn after that. The old rows still edit the previous object, so leaving out
// renderOptions() would lose later edits. The button is outside m_rows, so no queueing is needed.
void ZTMetadataFormOptions::refresh()
{
    model()->setSettings(settings());
    model()->setValidation(inputValidation());
    // A new container offers the options as they are now in the default field; the rows follow
    // the model's new object.
    rebuildContainer();
    renderOptions();
    callHost();
}

// ---- group forms

ZTMetadataFormGroup::ZTMetadataFormGroup(ZTMetadataFormKind kind, QString key,
                                         MetadataFormParameters parameters, QWidget *parent,
                                         bool orderable)
    : ZTMetadataFormBase(kind, std::move(key), std::move(parameters), parent)
{
    auto *pad = new QWidget;
    auto *column = new QVBoxLayout(pad);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(0);
    QPointer<ZTMetadataFormGroup> self(this);
    auto *filter = new ZTListFilterSimple<IDatabaseObject>(
        {.labelProvider = &ZTMetadataDefinitionsPickerDialog::shownLabel,
         .caching = this->parameters().context().stores.caching},
        [self](ZTListFilter<IDatabaseObject> filter) {
            if (!self)
                return;
            ZTTracerMixin::trace(self->logger());
            self->logger().log(Level::FINEST,
                               u"filter on: "_s + (filter ? u"function"_s : u"none"_s));
            // m_picklist is looked up when the filter calls, which is how this can refer to the
            // pick list created further down.
            self->m_picklist->setFilter(std::move(filter));
        });
    column->addWidget(filter);
    column->addSpacing(kPadding);
    // The left sort function returns the items untouched, so the available column keeps the order
    // relist() gives it.
    m_picklist = new ZTPicklist(
        {.orderable = orderable,
         .leftLabelProvider = &ZTMetadataDefinitionsPickerDialog::shownLabel,
         .rightLabelProvider = &ZTMetadataDefinitionsPickerDialog::shownLabel,
         .leftSortFunction = [](const ZTPickListModel::Items &items) { return items; }});
    column->addWidget(m_picklist);
    extras()->addWidget(pad);

    const ZTOptionFormRules::DefinitionRefs refs = ZTOptionFormRules::resolveGroupFields(
        model()->settings()[u"fields"], this->parameters().context().stores.definitions);
    // The ids fill the chosen column; the kept part is not shown, only handed back to
    // groupFieldNames() when the settings are written.
    m_chosen = refs.ids;
    m_kept = refs.kept;
    bindStore();
    // The height depends on the window, which is not the final one until the form has been placed
    // in it.
    whenPlaced(this, [this] { fitHeight(); });
}

// Ties the form to the context's present store. The old connection is dropped first, so a store
// bound earlier no longer triggers relist(). Emptying both columns before relist() makes it start
// from m_chosen instead of reading the pick list back.
void ZTMetadataFormGroup::bindStore()
{
    disconnect(m_storeConnection);
    m_store = this->parameters().context().stores.definitions;
    if (m_store)
        m_storeConnection =
            connect(m_store, &ZTChangeNotifier::changed, this, &ZTMetadataFormGroup::relist);
    // Chosen as loaded; later lists start from what is chosen then.
    m_picklist->setLists({}, {});
    relist();
}

// Runs on binding and on every change of the store. Without a store the columns stay as they are.
void ZTMetadataFormGroup::relist()
{
    if (!m_store)
        return;
    // What the pick list holds now counts, so a change of the store keeps unsaved moves.
    if (!m_picklist->chosen().isEmpty() || !m_picklist->model().available().isEmpty()) {
        m_chosen.clear();
        for (const ZTPickListModel::Item &item : m_picklist->chosen()) {
            if (item && item->id)
                m_chosen.append(*item->id);
        }
    }
    ZTPickListModel::Items chosen;
    for (const qint64 id : m_chosen) {
        // Active or not, in the order of "fields".
        if (const auto d = m_store->findById(id))
            chosen.append(d);
    }
    ZTPickListModel::Items available;
    for (const auto &d : m_store->findAllForClass(u"CorvaneFile"_s)) {
        // Inactive definitions are not offered for choosing, though one already chosen stays in
        // its column. With active ids 3, 5 and 7 and 7 and 3 chosen, just 5 is available.
        if (d && d->active && d->id && !m_chosen.contains(*d->id))
            available.append(d);
    }
    m_picklist->setLists(available, chosen);
}

JsonObjectV2 ZTMetadataFormGroup::settings() const
{
    // The round trip through text gives a separate object, so setting "fields" does not change the
    // model's settings.
    JsonObjectV2 out = JsonObjectV2::fromJsonString(model()->settings().toString());
    QStringList names;
    // Without a store the columns say nothing about the choice, so the stored "fields" are passed
    // on as they are, or an empty list if there are none.
    if (m_store) {
        // The whole chosen column, whatever the filter shows.
        for (const ZTPickListModel::Item &item : m_picklist->chosen()) {
            if (item)
                names.append(item->name);
        }
        out.set(u"fields"_s, ZTOptionFormRules::groupFieldNames(names, m_kept));
    } else if (!out.containsKey(u"fields")) {
        out.set(u"fields"_s, JsonValue::newList());
    }
    return out;
}

void ZTMetadataFormGroup::fitHeight()
{
    // Takes the window's height, not the form's, so the pick list's own height does not feed back
    // into the result. Windows lower than kMinimumHeight plus kHeightLess get kMinimumHeight.
    const int height = window() ? window()->height() - kHeightLess : 0;
    m_picklist->setFixedHeight(std::max(kMinimumHeight, height));
}

// Setting the pick list's height can resize the form and lead back here; the second pass computes
// the same height from the window and changes nothing.
void ZTMetadataFormGroup::resizeEvent(QResizeEvent *event)
{
    ZTMetadataFormBase::resizeEvent(event);
    fitHeight();
}

// ---- shop order button forms

ZTMetadataFormShopOrderButton::ZTMetadataFormShopOrderButton(ZTMetadataFormKind kind, QString key,
                                                             MetadataFormParameters parameters,
                                                             QWidget *parent)
    : ZTMetadataFormBase(kind, std::move(key), std::move(parameters), parent)
{
    const MetadataDefinitionsStore *store = this->parameters().context().stores.definitions;
    const QString keys[2] = {u"objects"_s, u"fields"_s};
    // The first row is the order record, the second the order line name. drawRow(),
    // orderRecordIds() and orderLineNameIds() depend on this order.
    for (int i = 0; i < 2; ++i) {
        Row &row = m_rows[i];
        row.settingsKey = keys[i];
        const ZTOptionFormRules::DefinitionRefs refs =
            ZTOptionFormRules::resolveDefinitionRefs(model()->settings()[keys[i]], store);
        row.record = std::shared_ptr<IDatabaseObject>(
            IDatabaseObject::forClass(EntityClass::CorvaneDummyRecord));
        row.record->metadataDefinitionIds = refs.ids;
        row.kept = refs.kept;
        row.changed = new ZTMetadataDefinitionsChangedModel(this);
        // The holder stays in the form while the field inside it is replaced, so a redrawn field
        // comes back in the same place.
        row.holder = new QWidget;
        (new QVBoxLayout(row.holder))->setContentsMargins(0, 0, 0, 0);
        extras()->addWidget(row.holder);
        // Captures the index, not the local reference, and finds the row again in the member array
        // when the signal comes.
        connect(row.changed, &ZTChangeNotifier::changed, this, [this, i] { drawRow(m_rows[i]); });
        drawRow(row);
    }
}

// Each field works on a reference to its row's clone. QWidget would delete the fields only after
// m_rows and the clones in it are gone.
ZTMetadataFormShopOrderButton::~ZTMetadataFormShopOrderButton()
{
    // The fields go before the clones they work on.
    for (Row &row : m_rows)
        delete row.field;
}

// Both have to hold: edit mode, and a known user in one of the three groups. Without a user the
// rows are read-only.
bool ZTMetadataFormShopOrderButton::rowsEditable() const
{
    if (parameters().mode() != ZTMetadataContainerMode::edit)
        return false;
    const ZTUserInfoModel *user = this->parameters().context().userInfo;
    return user && user->isValidForUserGroups({u"admin"_s, u"dev"_s, u"manager"_s}, false);
}

void ZTMetadataFormShopOrderButton::drawRow(Row &row)
{
    // The old field goes first, because the next line replaces the clone it refers to.
    delete row.field;
    row.shown = row.record->cloneObject();
    // The address tells which row this is, so the argument has to be an element of m_rows and not
    // a copy.
    const bool first = &row == &m_rows[0];
    QPointer<ZTMetadataFormShopOrderButton> self(this);
    const int index = first ? 0 : 1;
    row.field = new ZTMetadataDefinitionsField(
        this->parameters().context(),
        {.record = *row.shown,
         .editable = rowsEditable(),
         .onChanged =
             [self, index](IDatabaseObject &picked) {
                 if (!self)
                     return;
                 Row &target = self->m_rows[index];
                 // Only the ids are taken over from the clone. The row's record is what settings()
                 // reads, so a pick counts from here on, before the field is redrawn.
                 target.record->metadataDefinitionIds = picked.metadataDefinitionIds;
                 // Drawn again from a fresh clone once the field's own call is over.
                 QMetaObject::invokeMethod(
                     target.changed, [changed = target.changed] { changed->notifyListeners(); },
                     Qt::QueuedConnection);
             },
         .label = currentText(first ? &WidgetsText::formExtraFieldOrderRecord
                                    : &WidgetsText::formExtraFieldOrderLineName)},
        row.holder);
    row.holder->layout()->addWidget(row.field);
}

QList<qint64> ZTMetadataFormShopOrderButton::orderRecordIds() const
{
    return m_rows[0].record->metadataDefinitionIds.value_or(QList<qint64>());
}

QList<qint64> ZTMetadataFormShopOrderButton::orderLineNameIds() const
{
    return m_rows[1].record->metadataDefinitionIds.value_or(QList<qint64>());
}

// Starts from the plain fields' settings and puts both reference lists in. Each is built from the
// picked ids and the kept part of the stored value, so what could not be shown as an id is passed
// along too.
JsonObjectV2 ZTMetadataFormShopOrderButton::settings() const
{
    JsonObjectV2 out = fieldSettings();
    for (const Row &row : m_rows) {
        out.remove(row.settingsKey);
        out.set(row.settingsKey,
                ZTOptionFormRules::definitionRefsValue(
                    row.record->metadataDefinitionIds.value_or(QList<qint64>()), row.kept));
    }
    return out;
}

// ---- stock viewer form

ZTMetadataFormStockItemViewer::ZTMetadataFormStockItemViewer(QString key,
                                                             MetadataFormParameters parameters,
                                                             QWidget *parent)
    : ZTMetadataFormBase(ZTMetadataFormKind::stockItemViewer, std::move(key), std::move(parameters),
                         parent)
{
    // Index 0 puts the notice above everything the base form has placed in the column.
    column()->insertWidget(
        0, new ZTLabel(currentText(&CorvaneText::formNoConfigurableFields), ViewType::form));
    bind();
}

void ZTMetadataFormStockItemViewer::bind()
{
    const MetadataDefinitionsStore *store = this->parameters().context().stores.definitions;
    m_boundTo = store;
    // Read from the parameters, not from the model, whose settings are replaced below with an
    // object holding only "value". Without settings the stored value is null.
    const JsonValue stored =
        parameters().settings() ? (*parameters().settings())[u"value"] : JsonValue();
    // The choice is made between the stored value and the store's "StockItem" definitions; without
    // a store that list is empty.
    m_value = ZTOptionFormRules::chooseStockViewerValue(
        stored, store ? store->findAllByInputType(u"StockItem"_s)
                      : QList<RecordPtr<CorvaneMetadataDefinition>>());
    JsonObjectV2 shown;
    shown.set(u"value"_s, m_value);
    // The model gets the value and its validation before the container is rebuilt, so that the new
    // container starts from them.
    model()->setSettings(shown);
    model()->setValidation(inputValidation());
    rebuildContainer();
}

// Gives back "value" alone; other keys in the stored settings are not carried over.
JsonObjectV2 ZTMetadataFormStockItemViewer::settings() const
{
    JsonObjectV2 out;
    out.set(u"value"_s, m_value);
    return out;
}

} // namespace zt
