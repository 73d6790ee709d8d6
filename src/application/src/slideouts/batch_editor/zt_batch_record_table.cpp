/*
 * Shows a batch of records as rows of name, current value and new value for one metadata
 * definition, and creates the cell widgets only when a row comes into view. show() resets the rows
 * and builds those in view; later paints of the viewport queue more through buildLater(),
 * buildRow() fills them and fitBuiltRows() adjusts their heights. Edits live in sessions keyed by
 * definition and record, which show() does not clear, so they return when the same pair is shown
 * again. In uniform mode the third column views a copy holding the common value, otherwise it
 * holds an editor. Failure and paste marks are kept by record id, so they also reach rows built
 * later.
 */
#include "application/slideouts/batch_editor/zt_batch_record_table.h"

#include "application/l10n/application_text.h"
#include "core/edit/zt_record_edit_session.h"
#include "core/metadata/input_types.h"
#include "core/metadata/metadata_parameters.h"
#include "core/metadata/zt_metadata_editor_rules.h"
#include "core/mixins/zt_message_mixins.h"
#include "l10n/corvane_text.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPaintEvent>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace zt {

namespace zt_batch_record_table {

constexpr int kRowHeight = 42;
constexpr int kColumnSpacing = 20;
const QColor kErrorRed = QColor::fromRgba(0xFFDC3545);

// Stands in wherever no viewer or editor can be made, so that a cell is not left empty.
QLabel *placeholder(QWidget *parent)
{
    auto *label = new QLabel(QStringLiteral("--"), parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The cells' widgets keep the column spacing on their right. Done in the delegate, not as a
// style sheet of the table: every cell widget moved into a subtree with a style sheet of its own
// is styled again, which made opening the table several times slower.
class SpacedCells final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // A cell 200 px wide gives its widget 180 px; the height stays that of the cell.
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &) const override
    {
        editor->setGeometry(option.rect.adjusted(0, 0, -kColumnSpacing, 0));
    }
};

// A missing value reads "null", which keeps it apart from an empty text.
QString valueText(const FieldValue &value)
{
    return isNone(value) ? QStringLiteral("null") : ZTMetadataEditorRules::textOf(value);
}

} // namespace zt_batch_record_table

ZTBatchRecordTable::ZTBatchRecordTable(const ZTComponentContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
{
    auto *layout = tightColumn(this);
    m_table = new QTableWidget(0, 3, this);
    setHeadings();
    QFont heading = m_table->horizontalHeader()->font();
    heading.setWeight(QFont::Medium);
    m_table->horizontalHeader()->setFont(heading);
    m_table->horizontalHeader()->setMinimumHeight(zt_batch_record_table::kRowHeight);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setMinimumSectionSize(zt_batch_record_table::kRowHeight);
    m_table->verticalHeader()->setDefaultSectionSize(zt_batch_record_table::kRowHeight);
    // Heights are set row by row as rows are built: measuring every row would build them all.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->setShowGrid(false);
    // The slideout scrolls: the table shows every row at its full height.
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // setItemDelegate() does not take ownership, so the table is also made the delegate's parent.
    m_table->setItemDelegate(new zt_batch_record_table::SpacedCells(m_table));
    layout->addWidget(m_table);
    // A row comes into view when the viewport paints it: opening, scrolling, resizing.
    m_table->viewport()->installEventFilter(this);
}

ZTBatchRecordTable::~ZTBatchRecordTable() = default;

void ZTBatchRecordTable::setHeadings()
{
    const ApplicationText &texts = ApplicationText::current();
    m_table->setHorizontalHeaderLabels(
        {texts.name(), texts.batchEditorCurrentValue(), texts.batchEditorNewValue()});
}

// Only watches: the paint is passed on in every case, and rows found unbuilt are queued, not built
// here.
bool ZTBatchRecordTable::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_table->viewport() && event->type() == QEvent::Paint) {
        const QRect area = static_cast<QPaintEvent *>(event)->rect();
        if (hasUnbuiltRows(area))
            buildLater(area);
    }
    return QWidget::eventFilter(watched, event);
}

void ZTBatchRecordTable::changeEvent(QEvent *event)
{
    // A language change retranslates; the rows and their editors stay.
    if (event->type() == QEvent::LanguageChange)
        setHeadings();
    QWidget::changeEvent(event);
}

// Identifies a session or editor by definition and record: definition "color" with id 7 and record
// 12 give "color_7_12". Without a definition the same record gives "_0_12". A missing id counts as
// 0.
QString ZTBatchRecordTable::keyOf(qint64 recordId) const
{
    const QString name = m_cell ? m_cell->name : QString();
    const qint64 id = m_cell ? m_cell->id.value_or(0) : 0;
    return name + u'_' + QString::number(id) + u'_' + QString::number(recordId);
}

// Creates the session on first use and returns the same one afterwards, whether or not the row has
// been built. operator[] inserts an empty pointer for a new key, and the reference lets the new
// session be stored in that same slot.
std::shared_ptr<ZTRecordEditSession> ZTBatchRecordTable::sessionOf(const IDatabaseObject &record)
{
    const QString key = keyOf(record.id.value_or(0));
    std::shared_ptr<ZTRecordEditSession> &session = m_sessions[key];
    if (!session) {
        // The row's own copy: the store's record is never written.
        session = std::make_shared<ZTRecordEditSession>(
            std::shared_ptr<const IDatabaseObject>(record.cloneObject()));
        // Connected once, when the session is made, so one field change emits edited() once
        // however often the row is rebuilt.
        connect(session.get(), &ZTRecordEditSession::fieldValueChanged, this,
                [this] { Q_EMIT edited(); });
    }
    return session;
}

// Returns null when there is no factory, the tag is empty or unknown, the constructor is empty, or
// it throws a std::exception. Callers put a placeholder in the cell instead, so one failing
// component does not stop the other rows.
QWidget *ZTBatchRecordTable::build(const QString &tag, const JsonMap &parameters) const
{
    const auto *factory = m_context.components;
    const std::optional<IWidgetFactory::Constructor> constructor =
        factory && !tag.isEmpty() ? factory->factory(tag) : std::nullopt;
    if (!constructor || !*constructor)
        return nullptr;
    try {
        // Made where the table shows it: a cell widget made elsewhere is styled again when the
        // table takes it, once per widget of its subtree.
        return (*constructor)(m_context, std::nullopt, parameters, m_table->viewport());
    } catch (const std::exception &error) {
        logger().log(Level::WARNING, QStringLiteral("the component %1 failed: %2")
                                         .arg(tag, QString::fromUtf8(error.what())));
        return nullptr;
    }
}

QWidget *ZTBatchRecordTable::viewer(const std::shared_ptr<const IDatabaseObject> &record) const
{
    const IMetadataType *type = m_cell ? InputTypes::instance().find(m_cell->inputType) : nullptr;
    if (!type)
        return zt_batch_record_table::placeholder(m_table->viewport());
    JsonMap parameters;
    parameters.set(QStringLiteral("id"), m_cell->name);
    parameters.set(QStringLiteral("entity"), MetadataViewerParameters::entityValue(record));
    parameters.set(QStringLiteral("metadataDefinitionId"),
                   MetadataViewerParameters::definitionValue(*m_cell));
    QWidget *built = build(type->viewerTagName(), parameters);
    return built ? built : zt_batch_record_table::placeholder(m_table->viewport());
}

// Previews the record as it would look with the new value, on a clone so that the shown record
// keeps its own. A uniform value of none falls back to the definition's defaultValue: 5 with a
// default of 3 shows 5, none shows 3.
QWidget *ZTBatchRecordTable::newValueViewer(const IDatabaseObject &record) const
{
    std::shared_ptr<IDatabaseObject> copy = record.cloneObject();
    if (m_cell) {
        FieldValue value = m_uniformValue;
        if (isNone(value))
            value = fieldValueFromJson(m_cell->settings.getField(u"defaultValue"));
        try {
            copy->setField(m_cell->name, value, m_cell->valueType);
        } catch (const std::exception &) {
            // A value of another kind leaves the copy as it was.
        }
    }
    return viewer(copy);
}

// Makes the same lookups as build() without creating a widget. show() stores the answer in
// m_editorAvailable, so editorValue() and pasteTargets() can rely on it for rows that are not
// built yet. True also implies that m_cell is set.
bool ZTBatchRecordTable::hasEditor() const
{
    const IMetadataType *type = m_cell ? InputTypes::instance().find(m_cell->inputType) : nullptr;
    const auto *factory = m_context.components;
    if (!type || !factory)
        return false;
    const std::optional<IWidgetFactory::Constructor> constructor =
        factory->factory(type->inputTagName());
    return constructor && *constructor;
}

QWidget *ZTBatchRecordTable::rowEditor(const IDatabaseObject &record)
{
    const qint64 id = record.id.value_or(0);
    const IMetadataType *type = m_cell ? InputTypes::instance().find(m_cell->inputType) : nullptr;
    QWidget *built = nullptr;
    if (type) {
        const std::shared_ptr<ZTRecordEditSession> session = sessionOf(record);
        JsonMap parameters;
        parameters.set(QStringLiteral("id"), m_cell->name);
        parameters.set(QStringLiteral("key"), keyOf(id));
        // The editor starts from the session's copy, not from the record, so that edits or pastes
        // made before the row was built are not lost from view.
        parameters.set(QStringLiteral("entity"),
                       MetadataEditorParameters::entityValue(session->editedCopy()));
        parameters.set(QStringLiteral("metadataDefinitionId"),
                       MetadataViewerParameters::definitionValue(*m_cell));
        parameters.set(QStringLiteral("session"), MetadataViewerParameters::sessionValue(session));
        built = build(type->inputTagName(), parameters);
    }
    // Stores null when no editor could be made, so editor() does not hand out the placeholder as
    // if it were one.
    m_editors.insert(id, built);
    return built ? built : zt_batch_record_table::placeholder(m_table->viewport());
}

// Replaces the records, the definition and the mode together. The records must not be null, since
// their ids are read at once; if two share an id, m_rowOf keeps the later row. Sessions, failures
// and pasted ids are left as they are.
void ZTBatchRecordTable::show(QList<std::shared_ptr<const IDatabaseObject>> records,
                              std::optional<CorvaneMetadataDefinition> cell,
                              ZTBatchRecordEditorMode mode, const FieldValue &uniformValue)
{
    m_records = std::move(records);
    m_cell = std::move(cell);
    m_mode = mode;
    m_uniformValue = uniformValue;
    // Needs m_cell, so it comes after the definition has been taken over.
    m_editorAvailable = hasEditor();
    // These maps point to cell widgets that setRowCount(0) removes further down, so they are
    // emptied along with the rows.
    m_editors.clear();
    m_names.clear();
    m_rowOf.clear();
    m_unfitted.clear();
    // A timer queued for the previous rows may still fire. It then finds an empty area, for which
    // rowsIn() gives no rows, or an area painted since.
    m_pendingArea = QRect();
    for (int row = 0; row < m_records.size(); ++row)
        m_rowOf.insert(m_records.at(row)->id.value_or(0), row);
    m_built = QList<bool>(m_records.size(), false);
    // Emptied first, so that every row starts at the default height.
    m_table->setRowCount(0);
    m_table->setRowCount(int(m_records.size()));
    fitHeight();
    buildVisibleRows();
}

// Does nothing while the table is hidden; the first paint after it appears finds the unbuilt rows
// through the event filter.
void ZTBatchRecordTable::buildVisibleRows()
{
    if (!m_table->isVisible())
        return;
    // The viewport's part inside every ancestor: the slideout scrolls, not the table.
    QWidget *viewport = m_table->viewport();
    QRect area = viewport->rect();
    for (QWidget *above = viewport->parentWidget(); above; above = above->parentWidget()) {
        // Moves the ancestor's rectangle into viewport coordinates before cutting. An ancestor 400
        // px high that is scrolled down by 100 px covers y 100 to 499, which with rows of 42 px is
        // rows 2 to 11.
        area &= QRect(viewport->mapFrom(above, QPoint(0, 0)), above->size());
        if (above->isWindow())
            break;
    }
    buildRows(area);
}

// Returns the first and last row touching the area, both included; {0, -1} makes the callers'
// loops run zero times. rowAt() gives -1 outside the rows. With 10 rows of 42 px, an area from y
// 100 to 499 starts at row 2, and its bottom lies past the last row, so the end becomes 9. An area
// starting below the last row gets first = last + 1, which is an empty range too.
std::pair<int, int> ZTBatchRecordTable::rowsIn(const QRect &area) const
{
    const int last = int(m_records.size()) - 1;
    if (area.isEmpty() || last < 0)
        return {0, -1};
    int first = m_table->rowAt(area.top());
    int end = m_table->rowAt(area.bottom());
    if (first < 0)
        first = area.top() < 0 ? 0 : last + 1;
    if (end < 0)
        end = last;
    return {first, end};
}

bool ZTBatchRecordTable::hasUnbuiltRows(const QRect &area) const
{
    const auto [first, end] = rowsIn(area);
    for (int row = first; row <= end; ++row) {
        if (!m_built.at(row))
            return true;
    }
    return false;
}

// The range is worked out once and heights are fitted only after its last row is built, so that a
// row growing does not shift the others while they are being picked.
void ZTBatchRecordTable::buildRows(const QRect &area)
{
    const auto [first, end] = rowsIn(area);
    for (int row = first; row <= end; ++row) {
        if (!m_built.at(row))
            buildRow(row);
    }
    fitBuiltRows();
}

void ZTBatchRecordTable::buildLater(const QRect &area)
{
    // Not within the paint that found the rows: their widgets and heights change the layout.
    m_pendingArea = m_pendingArea.united(area);
    if (m_buildPending)
        return;
    m_buildPending = true;
    // With this as context the call is dropped if the table is destroyed first. The flag and the
    // area are reset before the rows are built, so a paint caused by the building can queue a new
    // pass.
    QTimer::singleShot(0, this, [this] {
        m_buildPending = false;
        buildRows(std::exchange(m_pendingArea, QRect()));
    });
}

void ZTBatchRecordTable::buildRow(int row)
{
    // Marked before the widgets are made, so that a paint arriving meanwhile does not count the
    // row as unbuilt.
    m_built[row] = true;
    const std::shared_ptr<const IDatabaseObject> &record = m_records.at(row);
    const qint64 id = record->id.value_or(0);
    auto *name = new QLabel(record->name, m_table->viewport());
    name->setTextFormat(Qt::PlainText);
    // Entered before styleName(), which finds the label through this map. That call applies marks
    // set by setResults() or setPasted() while the row was still unbuilt.
    m_names.insert(id, name);
    m_table->setCellWidget(row, 0, name);
    styleName(id);
    m_table->setCellWidget(row, 1, viewer(record));
    m_table->setCellWidget(row, 2,
                           m_mode == ZTBatchRecordEditorMode::uniform ? newValueViewer(*record)
                                                                      : rowEditor(*record));
    m_unfitted.append(row);
}

// Gives each waiting row the largest size hint of its cells, but at least kRowHeight: hints of 20,
// 60 and 48 make 60. The flag is set for a row that shrinks as well, since the table's total
// height is then out of date too.
void ZTBatchRecordTable::fitBuiltRows()
{
    bool grown = false;
    for (const int row : std::exchange(m_unfitted, {})) {
        if (row >= m_table->rowCount())
            continue;
        int height = zt_batch_record_table::kRowHeight;
        for (int column = 0; column < m_table->columnCount(); ++column) {
            if (const QWidget *cell = m_table->cellWidget(row, column))
                height = std::max(height, cell->sizeHint().height());
        }
        if (height != m_table->rowHeight(row)) {
            m_table->setRowHeight(row, height);
            grown = true;
        }
    }
    if (grown)
        fitHeight();
}

// Fixes the table at header plus rows, as it has no scroll bars of its own: a header of 42 px and
// rows of 42, 60 and 42 make 186 px. Must run again after a row height changes, or the last rows
// are cut off.
void ZTBatchRecordTable::fitHeight()
{
    const QHeaderView *header = m_table->horizontalHeader();
    int height = std::max(header->sizeHint().height(), header->minimumHeight());
    for (int row = 0; row < m_table->rowCount(); ++row)
        height += m_table->rowHeight(row);
    m_table->setFixedHeight(height + 2 * m_table->frameWidth());
}

// Keeps the value in either mode, but only uniform mode displays it. setCellWidget() deletes the
// viewer it replaces, so pointers to old viewers must not be kept.
void ZTBatchRecordTable::setUniformValue(const FieldValue &value)
{
    m_uniformValue = value;
    if (m_mode != ZTBatchRecordEditorMode::uniform)
        return;
    for (int row = 0; row < m_records.size(); ++row) {
        if (!m_built.at(row))
            continue; // built with the value when it comes into view
        m_table->setCellWidget(row, 2, newValueViewer(*m_records.at(row)));
        m_unfitted.append(row);
    }
    fitBuiltRows();
}

// Replaces the earlier failures as a whole, so a record that is valid, saved or absent from the
// results loses its red mark. The message is the one for this field, else the first in the report,
// else the general text that the record was not saved.
void ZTBatchRecordTable::setResults(const QHash<qint64, ZTBatchRecordResult> &results)
{
    using Kind = ZTBatchRecordResult::Kind;
    m_failures.clear();
    const QString field = m_cell ? m_cell->name : QString();
    for (auto it = results.begin(); it != results.end(); ++it) {
        if (it->kind == Kind::valid || it->kind == Kind::saved)
            continue;
        QString message =
            ZTValidationErrorMessageMixin::fetchErrorMessage(it->validation.report, field);
        if (message.isEmpty() && !it->validation.report.isEmpty())
            message = it->validation.report.first().message;
        if (message.isEmpty())
            message = CorvaneText::current().recordNotSaved();
        m_failures.insert(it.key(), message);
    }
    for (auto it = m_names.begin(); it != m_names.end(); ++it)
        styleName(it.key());
}

// Replaces the previous list; an empty one removes the paste marks. Rows not built yet pick up
// theirs in buildRow().
void ZTBatchRecordTable::setPasted(const QList<qint64> &ids)
{
    m_pasted = ids;
    for (auto it = m_names.begin(); it != m_names.end(); ++it)
        styleName(it.key());
}

// Does nothing for a row without a label. Pasted makes the name medium weight and failed makes it
// red: a failed row that was not pasted gets "font-weight: 400;color: #dc3545;", one that is both
// gets 500. A label that already has a style sheet also enters the branch, so that losing its last
// mark empties the sheet again.
void ZTBatchRecordTable::styleName(qint64 recordId)
{
    QLabel *name = m_names.value(recordId);
    if (!name)
        return;
    const bool pasted = m_pasted.contains(recordId);
    const auto failure = m_failures.constFind(recordId);
    const bool failed = failure != m_failures.cend();
    // A style sheet of its own costs a restyle of the label: a plain row keeps the theme's.
    if (pasted || failed || !name->styleSheet().isEmpty()) {
        QFont font = name->font();
        font.setWeight(pasted ? QFont::Medium : QFont::Normal);
        name->setFont(font);
        // The theme's style sheet wins over a palette: the red goes in as a style sheet.
        QString style;
        if (pasted || failed)
            style = QStringLiteral("font-weight: %1;").arg(font.weight());
        if (failed)
            style += QStringLiteral("color: %1;").arg(zt_batch_record_table::kErrorRed.name());
        name->setStyleSheet(style);
    }
    name->setToolTip(failed ? *failure : QString());
}

// Gives nullopt when the record is not shown or the definition has no editor. Otherwise the
// session's value wins over the record's. It looks sessions up with constFind(), so unlike
// sessionOf() reading never creates one.
std::optional<FieldValue> ZTBatchRecordTable::editorValue(qint64 recordId) const
{
    const auto row = m_rowOf.constFind(recordId);
    if (!m_editorAvailable || row == m_rowOf.cend())
        return std::nullopt;
    const std::shared_ptr<const IDatabaseObject> &record = m_records.at(*row);
    const auto session = m_sessions.constFind(keyOf(recordId));
    return session != m_sessions.cend() ? (*session)->value(m_cell->name)
                                        : record->getField(m_cell->name);
}

// Gives one target per record, in row order. Without an editor both functions stay empty, which
// callers must check before calling them. The QPointer lets a target outlive the table: reading
// then gives an empty text and writing does nothing.
QList<ZTPasteTarget> ZTBatchRecordTable::pasteTargets()
{
    QList<ZTPasteTarget> targets;
    QPointer<ZTBatchRecordTable> self(this);
    const QString locale = QLocale().name();
    for (const auto &record : std::as_const(m_records)) {
        const qint64 id = record->id.value_or(0);
        ZTPasteTarget target{id, record->name, {}, {}};
        if (m_editorAvailable) {
            target.valueText = [self, id] {
                const std::optional<FieldValue> value = self ? self->editorValue(id) : std::nullopt;
                return value ? zt_batch_record_table::valueText(*value) : QString();
            };
            // Into the row's session, built or not; a built editor shows it from there.
            target.setText = [self, record, locale](const QString &text) {
                if (!self || !self->m_cell)
                    return;
                const CorvaneMetadataDefinition &cell = *self->m_cell;
                self->sessionOf(*record)->setValue(
                    cell.name, ZTBatchEditRules::pastedValue(cell, text, locale));
            };
        }
        targets << target;
    }
    return targets;
}

// Null until the row has been built.
QLabel *ZTBatchRecordTable::nameLabel(qint64 recordId) const
{
    return m_names.value(recordId);
}

// Null for a row that is not built, has only a placeholder, or is shown in uniform mode, where no
// editors are made.
QWidget *ZTBatchRecordTable::editor(qint64 recordId) const
{
    return m_editors.value(recordId);
}

bool ZTBatchRecordTable::isRowBuilt(qint64 recordId) const
{
    const auto row = m_rowOf.constFind(recordId);
    return row != m_rowOf.cend() && m_built.at(*row);
}

} // namespace zt
