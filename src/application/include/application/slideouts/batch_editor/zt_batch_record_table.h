#pragma once

#include "core/composition/zt_component_context.h"
#include "core/editors/zt_batch_edit_rules.h"
#include "core/editors/zt_batch_run.h"
#include "pkg_core/logging.h"
#include "protocol/records/entity_records.h"

#include <QHash>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <memory>
#include <optional>
#include <utility>

class QLabel;
class QTableWidget;

namespace zt {

class ZTRecordEditSession;

// The batch record editor's table: a row per record with its name, its current value and, in
// uniform mode, a view of the value it will get, in unique mode an editor of the field on the
// row's own copy. A row's widgets are built when the row first comes into view (the table shows
// every row at full height inside the slideout's scrolling), so that a batch of hundreds opens
// as fast as its visible part. The values live in the rows' edit sessions, kept by
// "<name>_<id>_<record id>" for the life of the table: a paste writes into them whether the
// row's editor is built or not, and a value typed or pasted survives a switch of mode. Failed
// rows show their name red with their own message as tooltip; pasted rows bold. A cell whose
// type has no component shows "--".
class ZTBatchRecordTable final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTBatchRecordTable")

    explicit ZTBatchRecordTable(const ZTComponentContext &context, QWidget *parent = nullptr);
    ~ZTBatchRecordTable() override;

    // The rows for the records; the cell definition is none while no field is chosen.
    void show(QList<std::shared_ptr<const IDatabaseObject>> records,
              std::optional<CorvaneMetadataDefinition> cell, ZTBatchRecordEditorMode mode,
              const FieldValue &uniformValue);
    // Uniform mode: the third column shows this value for every record.
    void setUniformValue(const FieldValue &value);
    // The names of the records with findings or failures turn red, each with its message.
    void setResults(const QHash<qint64, ZTBatchRecordResult> &results);
    void setPasted(const QList<qint64> &ids);
    // Unique mode: the record's value in its row's edit session (typed or pasted, else the
    // record's own); none when the field's type has no editor.
    std::optional<FieldValue> editorValue(qint64 recordId) const;
    // What the paste reaches of each record, in the table's order: its row's edit session.
    QList<ZTPasteTarget> pasteTargets();

    QTableWidget *table() const { return m_table; }
    // A built row's widgets; null while the row has not come into view.
    QLabel *nameLabel(qint64 recordId) const;
    QWidget *editor(qint64 recordId) const;
    bool isRowBuilt(qint64 recordId) const;

Q_SIGNALS:
    // A row's editor changed its value.
    void edited();

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setHeadings();
    QString keyOf(qint64 recordId) const;
    std::shared_ptr<ZTRecordEditSession> sessionOf(const IDatabaseObject &record);
    QWidget *build(const QString &tag, const JsonMap &parameters) const;
    QWidget *viewer(const std::shared_ptr<const IDatabaseObject> &record) const;
    QWidget *newValueViewer(const IDatabaseObject &record) const;
    QWidget *rowEditor(const IDatabaseObject &record);
    bool hasEditor() const;
    void styleName(qint64 recordId);
    void fitHeight();
    // The first and last row within the viewport's rectangle (none: first past last).
    std::pair<int, int> rowsIn(const QRect &area) const;
    bool hasUnbuiltRows(const QRect &area) const;
    // Builds the widgets of the rows within the viewport's rectangle that have none yet.
    void buildRows(const QRect &area);
    void buildLater(const QRect &area);
    void buildVisibleRows();
    void buildRow(int row);
    // The rows built since the last fit grow to their widgets' height.
    void fitBuiltRows();

    ZTComponentContext m_context;
    QTableWidget *m_table = nullptr;
    QList<std::shared_ptr<const IDatabaseObject>> m_records;
    std::optional<CorvaneMetadataDefinition> m_cell;
    ZTBatchRecordEditorMode m_mode = ZTBatchRecordEditorMode::uniform;
    FieldValue m_uniformValue;
    QHash<QString, std::shared_ptr<ZTRecordEditSession>> m_sessions;
    QHash<qint64, int> m_rowOf; // record id -> row
    QList<bool> m_built;        // by row
    QList<int> m_unfitted;      // rows built, their height not yet fitted
    QRect m_pendingArea;        // painted rows waiting to be built
    bool m_buildPending = false;
    bool m_editorAvailable = false;
    QHash<qint64, QPointer<QWidget>> m_editors;
    QHash<qint64, QPointer<QLabel>> m_names;
    QHash<qint64, QString> m_failures;
    QList<qint64> m_pasted;
};

} // namespace zt
