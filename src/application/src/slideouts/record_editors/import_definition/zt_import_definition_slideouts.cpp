/*
 * Builds the two slideouts that edit and view an import definition, with the record's form beside
 * its list of import fields. Editor and viewer both open the stored list through openFields and
 * hand it to ZTImportDefinitionFieldRows, which turns it into rows built one after another from
 * the event loop. In the editor, adding, duplicating and removing change m_fields first and then
 * call showList, so the rows follow the list; shapeSend writes that list into the record to be
 * sent. The viewer opens its list again when the id or version of the shown record changes.
 */
#include "application/slideouts/record_editors/import_definition/zt_import_definition_slideouts.h"

#include "application/slideouts/record_editors/import_definition/zt_import_definition_field.h"
#include "application/slideouts/record_editors/import_definition/zt_import_definition_metadata.h"
#include "application/slideouts/record_editors/zt_record_editor_rows.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/import_definitions_store.h"
#include "l10n/corvane_text.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core/zt_uuid_factory.h"
#include "pkg_core_ui/zt_component_registrar.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/animations/zt_circular_progress_indicator.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/common/zt_small_controls.h"
#include "pkg_widgets/common/zt_text.h"
#include "widgets/fabs/zt_fabs.h"
#include "widgets/layout/zt_layout_controls.h"
#include "widgets/metadata/zt_metadata_container.h"

#include <QBoxLayout>
#include <QLayout>
#include <QVBoxLayout>

namespace zt {

namespace import_definition_slideouts {

constexpr std::chrono::milliseconds kRowDelay{100};
constexpr int kFirstRowWidth = 600;

// The key of an item's row: its field's "uuid"; an item without one keys by its place.
QString rowKey(const std::optional<JsonObjectV2> &field, qsizetype index)
{
    // An item at place 3 without a uuid gets the key "#3". showList looks for the leading '#' to
    // tell such keys from uuids, so the two places must agree on the prefix.
    const QString uuid = field ? field->getString(u"uuid") : QString();
    return uuid.isEmpty() ? QStringLiteral("#") + QString::number(index) : uuid;
}

// What an item that no row can edit shows: its JSON text, plain.
QWidget *itemCard(const JsonValue &item)
{
    auto *text = new ZTText(QString::fromUtf8(writeJson(item)), {.softWrap = true});
    auto *inner = new QWidget;
    auto *layout = new QVBoxLayout(inner);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(text);
    return new ZTCard({.child = inner});
}

// The sheet settings and the field list side by side at the top, one below the other in a
// slideout too narrow for both.
class SideBySide final : public QWidget
{
public:
    // From this width on the two lie side by side; at 999 they are stacked.
    static constexpr int kBothFrom = 1000;
    SideBySide(QWidget *left, QWidget *right)
        : m_row(new QBoxLayout(QBoxLayout::LeftToRight, this))
    {
        m_row->setContentsMargins(0, 0, 0, 0);
        m_row->setSpacing(20);
        // Equal stretch shares the width evenly, and the top alignment keeps the shorter of the
        // two from being centred against the taller one.
        m_row->addWidget(left, 1, Qt::AlignTop);
        m_row->addWidget(right, 1, Qt::AlignTop);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        const auto direction =
            width() >= kBothFrom ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        // The direction changes only when the width crosses kBothFrom: going from 1100 to 1050
        // leaves it alone, going from 1010 to 990 puts the form above the fields.
        if (m_row->direction() != direction)
            m_row->setDirection(direction);
    }

private:
    QBoxLayout *m_row;
};

// The frame's form goes left, the field list right.
void besideForm(QWidget *form, QWidget *fields)
{
    // A form that sits in no layout has no slot to hand over, so nothing is moved then.
    QWidget *holder = form->parentWidget();
    if (!holder || !holder->layout())
        return;
    // The placeholder holds the form's slot. Making the SideBySide takes the form out of its old
    // parent, and the slot would be lost with it if nothing stood there. replaceWidget hands the
    // old layout item back to its caller, which is why both results are deleted; the widgets
    // themselves live on.
    auto *placeholder = new QWidget;
    delete holder->layout()->replaceWidget(form, placeholder);
    delete holder->layout()->replaceWidget(placeholder, new SideBySide(form, fields));
    delete placeholder;
}

IUuidFactory &uuidsOf(const ZTComponentContext &context)
{
    // A factory given in the context wins over the shared instance.
    return context.uuids ? *context.uuids : ZTUuidFactory::instance();
}

// The field list of a record as an editor or viewer opens it; the items that are no object are
// logged once, here.
ZTImportFieldList openFields(const IDatabaseObject &record, IUuidFactory &uuids,
                             std::optional<qint64> customerId, const Logger &logger)
{
    ZTImportFieldList fields = ZTImportFieldList::open(record, uuids, customerId);
    if (!fields.isReadable())
        logger.log(Level::WARNING, QStringLiteral("the field list of import definition %1 is "
                                                  "unreadable; it is kept as stored")
                                       .arg(record.id.value_or(0)));
    // Places are counted from 0, and a record that has no id yet is logged as 0.
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (!fields.fieldAt(i))
            logger.log(Level::WARNING,
                       QStringLiteral("item %1 of import definition %2 is no field; it is kept")
                           .arg(i)
                           .arg(record.id.value_or(0)));
    }
    return fields;
}

} // namespace import_definition_slideouts

using namespace import_definition_slideouts;

// ---- rows

ZTImportDefinitionFieldRows::ZTImportDefinitionFieldRows(Params params, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
{
    // The stretch at the end takes the spare height, so the rows stay together at the top.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *column = new QWidget;
    m_column = tightColumn(column, m_params.mode == ZTMetadataContainerMode::view ? 10 : 0);
    if (m_params.mode == ZTMetadataContainerMode::edit) {
        // Only edit mode wraps the column so that it can be dimmed. In view mode m_disabled and
        // m_addRow stay unset, and the methods below test for that.
        m_disabled = new ZTDisabled(column);
        outer->addWidget(m_disabled);
        m_addRow = new ZTDelayedBuilder(
            [this]() -> QWidget * {
                return new ZTAddFab([this] {
                    if (m_params.onAdd)
                        m_params.onAdd();
                });
            },
            kRowDelay, nullptr, nullptr, ZTDelayedBuilder::Start::whenShown);
        // The button's builder reports like the rows do, because isBuilt waits for the button as
        // well.
        connect(m_addRow, &ZTDelayedBuilder::builtNow, this,
                &ZTImportDefinitionFieldRows::rowBuilt);
        m_column->addWidget(m_addRow, 0, Qt::AlignLeft);
    } else {
        outer->addWidget(column);
    }
    outer->addStretch(1);
}

// Makes the builder that later creates the row's widget; nothing but the builder and, for the
// first row, a spinner exists when this returns.
ZTDelayedBuilder *ZTImportDefinitionFieldRows::makeBuilder(const QString &key,
                                                           const JsonValue &item,
                                                           std::optional<JsonObjectV2> field,
                                                           bool first)
{
    QWidget *placeholder = nullptr;
    if (first) {
        placeholder = new QWidget;
        placeholder->setFixedWidth(kFirstRowWidth);
        auto *centre = new QVBoxLayout(placeholder);
        centre->addWidget(new ZTCircularProgressIndicator({}), 0, Qt::AlignCenter);
    }
    // The first row waits for its show; each other one is started by the row before it, so
    // the rows come one per pass of the event loop and the window answers meanwhile.
    auto *builder = new ZTDelayedBuilder(
        [this, field, item]() -> QWidget * {
            // The item and its field are held as copies, since the builder may run after the list
            // has changed. Without a field or without makeRow the row falls back to the item's
            // JSON text.
            return field && m_params.makeRow ? m_params.makeRow(*field) : itemCard(item);
        },
        first ? kRowDelay : std::chrono::milliseconds(0), placeholder, nullptr,
        first ? ZTDelayedBuilder::Start::whenShown : ZTDelayedBuilder::Start::manually);
    // The key doubles as object name, so a row can be found by its field's uuid.
    builder->setObjectName(key);
    // Remembers that this builder starts by itself once shown. showList must neither start nor
    // chain it, even when the row has since moved to another place.
    if (first)
        m_waitsForShow.insert(builder);
    connect(builder, &ZTDelayedBuilder::builtNow, this, &ZTImportDefinitionFieldRows::rowBuilt);
    return builder;
}

// Brings the rows in line with the list while reusing what is already there. With rows A, B, C
// shown and a list of A, C, D, the rows A and C are taken over, D gets a new builder and B is
// dropped.
void ZTImportDefinitionFieldRows::showList(const ZTImportFieldList &list)
{
    QHash<QString, QPointer<ZTDelayedBuilder>> kept;
    QList<QPointer<ZTDelayedBuilder>> rows;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const JsonValue item = list.itemAt(i);
        const std::optional<JsonObjectV2> field = list.fieldAt(i);
        // Taking a row out of m_byKey is what marks it as still needed: whatever is left there
        // after the loop has no item any more.
        const QString key = rowKey(field, i);
        // An item without a field keys by its place: its row is made again.
        QPointer<ZTDelayedBuilder> row = key.startsWith(u'#') ? nullptr : m_byKey.take(key);
        // The pointer is null for a uuid not shown so far, and also for a builder that was
        // destroyed meanwhile; both get a new one.
        if (!row)
            row = makeBuilder(key, item, field, i == 0);
        kept.insert(key, row);
        rows.append(row);
    }
    // A removal can come from a button inside the very row that goes, so the row must outlive the
    // running call. It is hidden at once and deleted when control is back in the event loop.
    for (const QPointer<ZTDelayedBuilder> &gone : std::as_const(m_byKey)) {
        if (gone) {
            gone->hide();
            gone->deleteLater();
        }
    }
    m_byKey = kept;
    // Every row out of the column, then in again in the list's order, before the add button.
    for (const QPointer<ZTDelayedBuilder> &row : std::as_const(rows))
        m_column->removeWidget(row);
    m_rows = rows;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        // Places 0 to i - 1 already hold their rows, so this one lands right behind them and
        // pushes the add button further down.
        m_column->insertWidget(int(i), m_rows[i]);
        ZTDelayedBuilder *previous = i > 0 ? m_rows[i - 1].data() : nullptr;
        // Finished rows need no start, and the first row's builder waits for its own show.
        if (m_rows[i]->isBuilt() || m_waitsForShow.contains(m_rows[i].data()))
            continue;
        // A row behind a finished one starts now, any other when its predecessor reports. With A
        // built and D and E new, D starts here and E follows D. The unique connection keeps a
        // second showList, run before D is done, from linking the same two rows twice.
        if (!previous || previous->isBuilt())
            m_rows[i]->start();
        else
            connect(previous, &ZTDelayedBuilder::builtNow, m_rows[i].data(),
                    &ZTDelayedBuilder::start, Qt::UniqueConnection);
    }
}

// Has no effect in view mode, where there is no wrapper to dim.
void ZTImportDefinitionFieldRows::setDimmed(bool dimmed)
{
    if (m_disabled)
        m_disabled->setDisabledFlag(dimmed);
}

bool ZTImportDefinitionFieldRows::isDimmed() const
{
    return m_disabled && m_disabled->isDisabledFlag();
}

QList<ZTDelayedBuilder *> ZTImportDefinitionFieldRows::rows() const
{
    // An entry is null if its builder was destroyed outside showList, so callers have to test it.
    QList<ZTDelayedBuilder *> shown;
    for (const QPointer<ZTDelayedBuilder> &row : m_rows)
        shown.append(row);
    return shown;
}

// True when nothing is left to build. A destroyed row does not count as pending, an empty list in
// view mode is built from the start, and in edit mode the add button must be there too.
bool ZTImportDefinitionFieldRows::isBuilt() const
{
    for (const QPointer<ZTDelayedBuilder> &row : m_rows) {
        if (row && !row->isBuilt())
            return false;
    }
    return !m_addRow || m_addRow->isBuilt();
}

// ---- editor

const ZTRecordSlideoutTraits &ZTImportDefinitionRecordEditorSlideout::importDefinitionTraits()
{
    // Made at the first call and then shared by editor and viewer. The title is a function rather
    // than a stored text, because these traits stay for the whole run while the language is taken
    // from the texts passed in.
    static const ZTRecordSlideoutTraits traits =
        record_editor_rows::traitsOf<CorvaneImportDefinition, ImportDefinitionsStore>(
            EntityClass::CorvaneImportDefinition,
            [](const SharedText &texts) {
                return CorvaneText::of(texts.language()).importDefinition(1);
            },
            ZTImportDefinitionRecordEditorSlideout::logger(),
            ZTImportDefinitionRecordViewerSlideout::logger(),
            {QStringLiteral("active"), QStringLiteral("name")});
    return traits;
}

QWidget *ZTImportDefinitionRecordEditorSlideout::create(const ZTComponentContext &context,
                                                        const std::optional<QString> &,
                                                        const std::optional<JsonMap> &parameters,
                                                        QWidget *parent)
{
    return new ZTImportDefinitionRecordEditorSlideout(context, parameters, parent);
}

ZTImportDefinitionRecordEditorSlideout::ZTImportDefinitionRecordEditorSlideout(
    const ZTComponentContext &context, std::optional<JsonMap> parameters, QWidget *parent)
    : ZTRecordEditorSlideout(context, importDefinitionTraits(), std::move(parameters), parent)
{
    // The add callback tests this pointer, so a call that comes after the editor is gone does
    // nothing.
    QPointer<ZTImportDefinitionRecordEditorSlideout> self(this);
    m_rows = new ZTImportDefinitionFieldRows(
        {.mode = ZTMetadataContainerMode::edit,
         .makeRow = [this](JsonObjectV2 field) { return makeRow(std::move(field)); },
         .onAdd =
             [self] {
                 if (self)
                     self->onAdd();
             }});
    besideForm(container(), m_rows);
    // m_rows has to exist before this call: dependenciesRead and adjustSettings use it without a
    // null test.
    start();
}

IUuidFactory &ZTImportDefinitionRecordEditorSlideout::uuids() const
{
    return uuidsOf(m_context);
}

// Empty while the user is not known; dependenciesRead therefore waits for m_userInfo before it
// opens the list.
std::optional<qint64> ZTImportDefinitionRecordEditorSlideout::customerId() const
{
    return m_userInfo ? m_userInfo->customerId() : std::nullopt;
}

void ZTImportDefinitionRecordEditorSlideout::dependenciesRead()
{
    // The list is read once, from the editor's own copy, when the frame has taken the record
    // and the user is known (identities it makes carry the customer).
    if (m_opened || !session() || !m_userInfo)
        return;
    // Set before the list is read, so that a later call returns early and does not put the stored
    // list over the fields the user has changed since.
    m_opened = true;
    m_fields = openFields(*m_record, uuids(), customerId(), logger());
    m_rows->showList(m_fields);
}

// The method is const, yet it changes what is shown: m_rows is a pointer, and the widget behind it
// is dimmed or freed here.
void ZTImportDefinitionRecordEditorSlideout::adjustSettings(ZTMetadataSettings &settings) const
{
    ZTImportDefinitionMetadata::apply(settings, customerId());
    // The frame draws the form again at every change of "active": the field list follows.
    m_rows->setDimmed(!m_record->active);
}

// The list goes into the record handed in, not into m_record. In the store step that record is
// left as it came.
void ZTImportDefinitionRecordEditorSlideout::shapeSend(IDatabaseObject &record,
                                                       ZTSendStep step) const
{
    // Validate and Save send the field list as it is now.
    if (step != ZTSendStep::store)
        m_fields.writeInto(record);
}

// The callbacks hold the field and not its index, because places shift as other fields are added
// or removed; the index is looked up when the button is used. The disabled flag is read once, when
// the row is built, and later changes of "active" reach the rows through setDimmed.
QWidget *ZTImportDefinitionRecordEditorSlideout::makeRow(JsonObjectV2 field)
{
    QPointer<ZTImportDefinitionRecordEditorSlideout> self(this);
    return new ZTImportDefinitionField({.field = field,
                                        .mode = ZTMetadataContainerMode::edit,
                                        .onRemove =
                                            [self, field] {
                                                if (self)
                                                    self->onRemove(field);
                                            },
                                        .onDuplicate =
                                            [self, field] {
                                                if (self)
                                                    self->onDuplicate(field);
                                            },
                                        .disabled = !m_record->active,
                                        .services = ZTImportDefinitionServices::of(m_context)});
}

void ZTImportDefinitionRecordEditorSlideout::onAdd()
{
    ZTTracerMixin::trace(logger());
    // The list changes before the rows are shown again. Rows whose uuid is already on screen are
    // reused, so a click does not rebuild the whole list.
    m_fields.addField(uuids(), customerId(), ZTDateTime::now());
    m_rows->showList(m_fields);
}

void ZTImportDefinitionRecordEditorSlideout::onDuplicate(const JsonObjectV2 &field)
{
    ZTTracerMixin::trace(logger());
    // The rows are touched only if a copy was really made.
    if (m_fields.duplicateAt(m_fields.indexOf(field), uuids()))
        m_rows->showList(m_fields);
}

void ZTImportDefinitionRecordEditorSlideout::onRemove(const JsonObjectV2 &field)
{
    ZTTracerMixin::trace(logger());
    const qsizetype index = m_fields.indexOf(field);
    // A field that is no longer in the list gives a negative index, for instance when the callback
    // of a row already on its way out runs once more.
    if (index < 0)
        return;
    m_fields.remove(index);
    m_rows->showList(m_fields);
}

// ---- viewer

QWidget *ZTImportDefinitionRecordViewerSlideout::create(const ZTComponentContext &context,
                                                        const std::optional<QString> &,
                                                        const std::optional<JsonMap> &parameters,
                                                        QWidget *parent)
{
    return new ZTImportDefinitionRecordViewerSlideout(context, parameters, parent);
}

ZTImportDefinitionRecordViewerSlideout::ZTImportDefinitionRecordViewerSlideout(
    const ZTComponentContext &context, std::optional<JsonMap> parameters, QWidget *parent)
    : ZTRecordViewerSlideout(context,
                             ZTImportDefinitionRecordEditorSlideout::importDefinitionTraits(),
                             std::move(parameters), parent)
{
    m_rows = new ZTImportDefinitionFieldRows(
        {.mode = ZTMetadataContainerMode::view,
         .makeRow = [this](JsonObjectV2 field) -> QWidget * {
             return new ZTImportDefinitionField(
                 {.field = std::move(field),
                  .mode = ZTMetadataContainerMode::view,
                  .disabled = !m_record->active,
                  .services = ZTImportDefinitionServices::of(m_context)});
         },
         .onAdd = {}});
    // The rows must exist before this call, since extraControls fills them without a null test.
    // They find their place only afterwards, as the form they go beside comes from the frame.
    start();
    // The frame made its form with the first record; the field list goes beside it.
    if (container() && container()->parentWidget())
        besideForm(container()->parentWidget(), m_rows);
}

QList<CorvaneMetadataDefinition> ZTImportDefinitionRecordViewerSlideout::extraDefinitions() const
{
    // Before the user is known, the definitions are asked for without a customer.
    return ZTImportDefinitionMetadata::definitions(m_userInfo ? m_userInfo->customerId()
                                                              : std::nullopt);
}

// Used for the moment at which it is called: it adds no control to the form and returns an empty
// list, but refreshes the field rows on the way.
QList<ZTMetadataItem> ZTImportDefinitionRecordViewerSlideout::extraControls()
{
    // The frame asks at every record it shows: a new record (a newer version in the store)
    // brings its own field list. The store's record is only read.
    const std::pair<std::optional<qint64>, qint64> shown{m_record->id, m_record->version};
    // Showing id 7 at version 3 twice opens the list once; version 4 of the same record, or
    // another id, opens it again. Without this test, each redraw would read the list anew and log
    // its warnings again.
    if (m_readFrom != shown) {
        m_readFrom = shown;
        m_fields = openFields(*m_record, uuidsOf(m_context),
                              m_userInfo ? m_userInfo->customerId() : std::nullopt, logger());
        m_rows->showList(m_fields);
    }
    return {};
}

// Puts both classes under their tags, so it has to run before either slideout is asked for by tag.
void registerImportDefinitionSlideouts(ZTComponentRegistrar &registrar)
{
    namespace Tags = ZTComponentTags;
    registrar.add<ZTImportDefinitionRecordEditorSlideout>(
        Tags::importDefinitionRecordEditorSlideout);
    registrar.add<ZTImportDefinitionRecordViewerSlideout>(
        Tags::importDefinitionRecordViewerSlideout);
}

} // namespace zt
