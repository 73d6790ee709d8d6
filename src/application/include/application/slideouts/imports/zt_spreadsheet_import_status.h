#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;

namespace zt {

class ZTSpreadsheetImportStatusModel;

// The counts of one import as a small table: "Created", "Updated" (the saved count), "Failed",
// "Invalid", "Unhandled" over one row of numbers, drawn again at every change of the model.
class ZTSpreadsheetImportStatus final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kColumns = 5;

    explicit ZTSpreadsheetImportStatus(ZTSpreadsheetImportStatusModel *model,
                                       QWidget *parent = nullptr);

    // The shown number of a column, left to right.
    QString countText(int column) const;

private:
    void redraw();

    QPointer<ZTSpreadsheetImportStatusModel> m_model;
    QList<QLabel *> m_counts;
};

} // namespace zt
