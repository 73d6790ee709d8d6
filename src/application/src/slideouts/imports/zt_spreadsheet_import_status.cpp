#include "application/slideouts/imports/zt_spreadsheet_import_status.h"

#include "core/editors/zt_spreadsheet_import_status.h"

#include <QGridLayout>
#include <QLabel>

namespace zt {

ZTSpreadsheetImportStatus::ZTSpreadsheetImportStatus(ZTSpreadsheetImportStatusModel *model,
                                                     QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    auto *grid = new QGridLayout(this);
    // The same words in both languages.
    const QStringList heads = {QStringLiteral("Created"), QStringLiteral("Updated"),
                               QStringLiteral("Failed"), QStringLiteral("Invalid"),
                               QStringLiteral("Unhandled")};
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
        m_counts << count;
    }
    if (m_model)
        connect(m_model, &ZTChangeNotifier::changed, this, [this] { redraw(); });
    redraw();
}

QString ZTSpreadsheetImportStatus::countText(int column) const
{
    return m_counts.value(column) ? m_counts.value(column)->text() : QString();
}

void ZTSpreadsheetImportStatus::redraw()
{
    if (!m_model)
        return;
    const CorvaneSpreadsheetImportTalkback line = m_model->get();
    const QList<qint64> counts = {line.created, line.saved, line.failed, line.invalid,
                                  line.unhandled};
    for (int column = 0; column < kColumns; ++column)
        m_counts.at(column)->setText(QString::number(counts.at(column)));
}

} // namespace zt
