#pragma once

#include "core/composition/zt_component_context.h"
#include "pkg_core/logging.h"
#include "pkg_data_grid/data_grid.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <optional>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include "core/services/spreadsheet_sample_service.h"
#include "pkg_core/zt_latest_query.h"

#include <qcoro/qcorotask.h>
#endif

class QLabel;
class QStackedLayout;

namespace zt {

class FilesStore;
class ZTCircularProgressIndicator;
class ZTUserInfoModel;

struct ZTSpreadsheetDataGridOptions
{
    // Each of the two server calls fails after this long without an answer.
    std::chrono::milliseconds timeout = ISpreadsheetSampleService::kTimeout;
    DataGridOptions grid{};
};

// The preview of a spreadsheet file stored on the server: the server makes a temporary copy,
// its spreadsheet processor samples up to `rows` rows of it, and the rows show in a data grid
// (row 0 as the sticky header; shorter rows padded with empty cells).
//
// It reads the sample service, the user-info model and the file store from the provider tree after
// its first shown frame and loads then, and again for each new file id; the latest file id wins and
// nothing arrives after the widget is gone. Without a file id, or for a file the store does not
// hold, it shows "Empty" at once and asks nothing. While loading: the green spinner; then the grid,
// "Empty" (no copy, no rows, or rows without a cell) or, after a failed or timed-out call, "The
// preview could not be loaded".
class ZTSpreadsheetDataGrid final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTSpreadsheetDataGrid")
    using Options = ZTSpreadsheetDataGridOptions;

    enum class Display { empty, loading, grid, failed };

    ZTSpreadsheetDataGrid(const ZTComponentContext &context, std::optional<qint64> fileId,
                          qint64 rows, QWidget *parent = nullptr, Options options = {});
    ~ZTSpreadsheetDataGrid() override;

    const std::optional<qint64> &fileId() const { return m_fileId; }
    qint64 rows() const { return m_rows; }
    // Another file id loads again.
    void setFileId(std::optional<qint64> fileId);

    Display display() const { return m_display; }
    // The text shown for empty and failed, in the language of the moment.
    QString shownText() const;
    DataGrid *grid() const { return m_grid; }
    ZTCircularProgressIndicator *spinner() const { return m_spinner; }

Q_SIGNALS:
    // A load of the current file id ended: grid, empty or failed.
    void loadFinished();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void ON_Initialize();
    void scheduleUpdate();
    QCoro::Task<> doUpdate();
    void show(const std::optional<QList<QList<QString>>> &rows);
    void setDisplay(Display display);
    void finish(Display display);

    std::optional<qint64> m_fileId;
    qint64 m_rows;
    Options m_options;
    ZTComponentContext m_context;
    ISpreadsheetSampleService *m_samples = nullptr;
    QPointer<ZTUserInfoModel> m_userInfo;
    QPointer<FilesStore> m_files;
    bool m_shown = false;
    bool m_initialized = false;
    // A newer file id within one turn loads once; a newer load makes every answer under way an
    // older one.
    ZTLatestQuery<bool> m_turn{this, "spreadsheet preview turn"};
    ZTLatestQuery<std::optional<QList<QList<QString>>>> m_query;
    Display m_display = Display::empty;
    QStackedLayout *m_stack;
    QLabel *m_text;
    QWidget *m_busy;
    ZTCircularProgressIndicator *m_spinner;
    DataGrid *m_grid;
};

} // namespace zt
