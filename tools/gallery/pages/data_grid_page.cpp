// The data grid over the test server's generated table of 100,000 rows and 20 columns: as it
// opens, moved right and down by its keys (the cursor's bands show), and a grid of only its
// header row. Keys, clicks and the wheel work in the window (--page data-grid).
#include "gallery/gallery_page.h"

#include "pkg_data_grid/data_grid.h"
#include "pkg_widgets/animations/zt_shown_animation.h"
#include "test_server/spreadsheet_samples.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

namespace zt::gallery {
namespace data_grid_page {

DataGrid *dataGrid(const QList<QStringList> &rows)
{
    // Pictures show where a scroll ends, not a frame of it.
    auto *grid = new DataGrid(nullptr, {.scrollDuration = ZTAnimations::screenshotMode()
                                                              ? std::chrono::milliseconds(0)
                                                              : std::chrono::milliseconds(50)});
    grid->setRows(gridRowsOf(rows));
    return grid;
}

QWidget *large(QWidget *)
{
    return dataGrid(sampleTable(100'000, 20));
}

QWidget *scrolled(QWidget *)
{
    DataGrid *grid = dataGrid(sampleTable(100'000, 20));
    // Once shown and laid out (its scroll bars too), as a user would: six steps right, thirty
    // down.
    QTimer::singleShot(100, grid, [grid] {
        const auto press = [grid](Qt::Key key, int times) {
            for (int i = 0; i < times; ++i) {
                QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
                QApplication::sendEvent(grid, &event);
            }
        };
        press(Qt::Key_Right, 6);
        press(Qt::Key_Down, 30);
    });
    return grid;
}

QWidget *headerOnly(QWidget *)
{
    return dataGrid(sampleTable(1, 20));
}

const PageRegistration largeGrid{{.name = QStringLiteral("data-grid"),
                                  .title = QStringLiteral("Data grid, 100,000 by 20"),
                                  .build = &large,
                                  .size = {1280, 768}}};
const PageRegistration scrolledGrid{{.name = QStringLiteral("data-grid-scrolled"),
                                     .title = QStringLiteral("Data grid, scrolled right and down"),
                                     .build = &scrolled,
                                     .size = {1280, 768},
                                     .settleMs = 300}};
const PageRegistration headerOnlyGrid{{.name = QStringLiteral("data-grid-header-only"),
                                       .title = QStringLiteral("Data grid, header only"),
                                       .build = &headerOnly,
                                       .size = {1024, 300}}};

} // namespace data_grid_page
} // namespace zt::gallery
