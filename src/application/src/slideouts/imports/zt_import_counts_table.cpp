/*
 * Draws import counters as a heading row over a row of numbers, reading them afresh through a
 * callback whenever the model reports a change.
 */
#include "application/slideouts/imports/zt_import_counts_table.h"

#include <QGridLayout>
#include <QLabel>

namespace zt {

ZTImportCountsTable::ZTImportCountsTable(ZTChangeNotifier *model,
                                         std::function<ImportCounterFields()> counts,
                                         std::chrono::milliseconds redrawDelay, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_counts(std::move(counts))
{
    auto *grid = new QGridLayout(this);
    const QStringList heads = {QStringLiteral("Created"), QStringLiteral("Updated"),
                               QStringLiteral("Failed"), QStringLiteral("Invalid"),
                               QStringLiteral("Unhandled")};
    // Row 0 holds the heading and row 1 the number, so m_cells is indexed by column.
    for (int column = 0; column < kColumns; ++column) {
        auto *head = new QLabel(heads.at(column));
        head->setTextFormat(Qt::PlainText);
        QFont bold = head->font();
        bold.setBold(true);
        head->setFont(bold);
        grid->addWidget(head, 0, column);
        auto *count = new QLabel;
        count->setTextFormat(Qt::PlainText);
        grid->addWidget(count, 1, column);
        m_cells << count;
    }
    m_redraw.setSingleShot(true);
    m_redraw.setInterval(redrawDelay);
    connect(&m_redraw, &QTimer::timeout, this, [this] { redraw(); });
    if (m_model)
        connect(m_model, &ZTChangeNotifier::changed, this, [this, redrawDelay] {
            // Starting a running timer restarts it, so bursts are drawn once. With a delay of 200
            // ms and changes at 0 and 150 ms, the redraw comes at 350 ms.
            if (redrawDelay.count() > 0)
                m_redraw.start();
            else
                redraw();
        });
    redraw();
}

// A column out of range yields a null label and so an empty text.
QString ZTImportCountsTable::countText(int column) const
{
    return m_cells.value(column) ? m_cells.value(column)->text() : QString();
}

void ZTImportCountsTable::redraw()
{
    if (!m_model || !m_counts)
        return;
    const ImportCounterFields line = m_counts();
    // The order must match the headings, with saved under Updated, and kColumns may not exceed
    // these five values.
    const QList<qint64> counts = {line.created, line.saved, line.failed, line.invalid,
                                  line.unhandled};
    for (int column = 0; column < kColumns; ++column)
        m_cells.at(column)->setText(QString::number(counts.at(column)));
}

} // namespace zt
