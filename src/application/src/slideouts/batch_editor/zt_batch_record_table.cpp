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

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zt {

namespace zt_batch_record_table {

constexpr int kRowHeight = 42;
constexpr int kColumnSpacing = 20;
const QColor kErrorRed = QColor::fromRgba(0xFFDC3545);

QLabel *placeholder()
{
    auto *label = new QLabel(QStringLiteral("--"));
    label->setTextFormat(Qt::PlainText);
    return label;
}

QString valueText(const FieldValue &value)
{
    return isNone(value) ? QStringLiteral("null") : ZTMetadataEditorRules::textOf(value);
}

} // namespace zt_batch_record_table

ZTBatchRecordTable::ZTBatchRecordTable(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_table = new QTableWidget(0, 3, this);
    setHeadings();
    QFont heading = m_table->horizontalHeader()->font();
    heading.setWeight(QFont::Medium);
    m_table->horizontalHeader()->setFont(heading);
    m_table->horizontalHeader()->setMinimumHeight(zt_batch_record_table::kRowHeight);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setMinimumSectionSize(zt_batch_record_table::kRowHeight);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->setShowGrid(false);
    // The slideout scrolls: the table shows every row at its full height.
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setStyleSheet(QStringLiteral("QTableWidget::item { padding-right: %1px; }")
                               .arg(zt_batch_record_table::kColumnSpacing));
    layout->addWidget(m_table);
}

ZTBatchRecordTable::~ZTBatchRecordTable() = default;

void ZTBatchRecordTable::setHeadings()
{
    const ApplicationText &texts = ApplicationText::current();
    m_table->setHorizontalHeaderLabels(
        {texts.name(), texts.batchEditorCurrentValue(), texts.batchEditorNewValue()});
}

void ZTBatchRecordTable::changeEvent(QEvent *event)
{
    // A language change retranslates; the rows and their editors stay.
    if (event->type() == QEvent::LanguageChange)
        setHeadings();
    QWidget::changeEvent(event);
}

QString ZTBatchRecordTable::keyOf(qint64 recordId) const
{
    const QString name = m_cell ? m_cell->name : QString();
    const qint64 id = m_cell ? m_cell->id.value_or(0) : 0;
    return name + u'_' + QString::number(id) + u'_' + QString::number(recordId);
}

std::shared_ptr<ZTRecordEditSession> ZTBatchRecordTable::sessionOf(const IDatabaseObject &record)
{
    const QString key = keyOf(record.id.value_or(0));
    std::shared_ptr<ZTRecordEditSession> &session = m_sessions[key];
    if (!session) {
        // The row's own copy: the store's record is never written.
        session = std::make_shared<ZTRecordEditSession>(
            std::shared_ptr<const IDatabaseObject>(record.cloneObject()));
        connect(session.get(), &ZTRecordEditSession::fieldValueChanged, this,
                [this] { Q_EMIT edited(); });
    }
    return session;
}

QWidget *ZTBatchRecordTable::build(const QString &tag, const JsonMap &parameters) const
{
    const auto *factory = maybeOf<IWidgetFactory>(this);
    const std::optional<IWidgetFactory::Constructor> constructor =
        factory && !tag.isEmpty() ? factory->factory(tag) : std::nullopt;
    if (!constructor || !*constructor)
        return nullptr;
    try {
        return (*constructor)(std::nullopt, parameters, nullptr);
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
        return zt_batch_record_table::placeholder();
    JsonMap parameters;
    parameters.set(QStringLiteral("id"), m_cell->name);
    parameters.set(QStringLiteral("entity"), MetadataViewerParameters::entityValue(record));
    parameters.set(QStringLiteral("metadataDefinitionId"),
                   MetadataViewerParameters::definitionValue(*m_cell));
    QWidget *built = build(type->viewerTagName(), parameters);
    return built ? built : zt_batch_record_table::placeholder();
}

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
        parameters.set(QStringLiteral("entity"),
                       MetadataEditorParameters::entityValue(session->editedCopy()));
        parameters.set(QStringLiteral("metadataDefinitionId"),
                       MetadataViewerParameters::definitionValue(*m_cell));
        parameters.set(QStringLiteral("session"), MetadataViewerParameters::sessionValue(session));
        built = build(type->inputTagName(), parameters);
    }
    m_editors.insert(id, built);
    return built ? built : zt_batch_record_table::placeholder();
}

void ZTBatchRecordTable::show(QList<std::shared_ptr<const IDatabaseObject>> records,
                              std::optional<CorvaneMetadataDefinition> cell,
                              ZTBatchRecordEditorMode mode, const FieldValue &uniformValue)
{
    m_records = std::move(records);
    m_cell = std::move(cell);
    m_mode = mode;
    m_uniformValue = uniformValue;
    m_editors.clear();
    m_names.clear();
    // Filled while hidden: a cell widget added to a shown table posts its own show, layout and
    // update events, which the event queue then sorts through row by row.
    const bool shown = m_table->isVisibleTo(this);
    m_table->hide();
    m_table->clearContents();
    m_table->setRowCount(int(m_records.size()));
    for (int row = 0; row < m_records.size(); ++row) {
        const std::shared_ptr<const IDatabaseObject> &record = m_records.at(row);
        const qint64 id = record->id.value_or(0);
        auto *name = new QLabel(record->name);
        name->setTextFormat(Qt::PlainText);
        m_names.insert(id, name);
        m_table->setCellWidget(row, 0, name);
        styleName(id);
        m_table->setCellWidget(row, 1, viewer(record));
        m_table->setCellWidget(row, 2,
                               mode == ZTBatchRecordEditorMode::uniform ? newValueViewer(*record)
                                                                        : rowEditor(*record));
    }
    m_table->setVisible(shown);
    fitHeight();
}

void ZTBatchRecordTable::fitHeight()
{
    m_table->resizeRowsToContents();
    const QHeaderView *header = m_table->horizontalHeader();
    int height = std::max(header->sizeHint().height(), header->minimumHeight());
    for (int row = 0; row < m_table->rowCount(); ++row)
        height += m_table->rowHeight(row);
    m_table->setFixedHeight(height + 2 * m_table->frameWidth());
}

void ZTBatchRecordTable::setUniformValue(const FieldValue &value)
{
    m_uniformValue = value;
    if (m_mode != ZTBatchRecordEditorMode::uniform)
        return;
    for (int row = 0; row < m_records.size(); ++row)
        m_table->setCellWidget(row, 2, newValueViewer(*m_records.at(row)));
    fitHeight();
}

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

void ZTBatchRecordTable::setPasted(const QList<qint64> &ids)
{
    m_pasted = ids;
    for (auto it = m_names.begin(); it != m_names.end(); ++it)
        styleName(it.key());
}

void ZTBatchRecordTable::styleName(qint64 recordId)
{
    QLabel *name = m_names.value(recordId);
    if (!name)
        return;
    QFont font = name->font();
    font.setWeight(m_pasted.contains(recordId) ? QFont::Medium : QFont::Normal);
    name->setFont(font);
    const auto failure = m_failures.constFind(recordId);
    // The theme's style sheet wins over a palette: the red goes in as a style sheet of its own.
    QString style = QStringLiteral("font-weight: %1;").arg(font.weight());
    if (failure != m_failures.cend())
        style += QStringLiteral("color: %1;").arg(zt_batch_record_table::kErrorRed.name());
    name->setStyleSheet(style);
    name->setToolTip(failure != m_failures.cend() ? *failure : QString());
}

std::optional<FieldValue> ZTBatchRecordTable::editorValue(qint64 recordId) const
{
    const auto *state = dynamic_cast<const IMetadataEditorState *>(editor(recordId));
    if (!state)
        return std::nullopt;
    return state->getValue();
}

QList<ZTPasteTarget> ZTBatchRecordTable::pasteTargets() const
{
    QList<ZTPasteTarget> targets;
    for (const auto &record : m_records) {
        const qint64 id = record->id.value_or(0);
        ZTPasteTarget target{id, record->name, {}, {}};
        if (dynamic_cast<IMetadataEditorState *>(editor(id))) {
            QPointer<QWidget> held = m_editors.value(id);
            target.valueText = [held] {
                const auto *state = dynamic_cast<const IMetadataEditorState *>(held.data());
                return state ? zt_batch_record_table::valueText(state->getValue()) : QString();
            };
            target.setText = [held](const QString &text) {
                if (auto *state = dynamic_cast<IMetadataEditorState *>(held.data()))
                    state->setValue(text);
            };
        }
        targets << target;
    }
    return targets;
}

QLabel *ZTBatchRecordTable::nameLabel(qint64 recordId) const
{
    return m_names.value(recordId);
}

QWidget *ZTBatchRecordTable::editor(qint64 recordId) const
{
    return m_editors.value(recordId);
}

} // namespace zt
