#pragma once

// The first paint of a screen built on a record list against the bare list, as the record
// list's own benchmark waits for it: a full first page in the model, the view shown with room,
// then its rows drawn.
#include "bench_first_paint.h"
#include "pkg_core/zt_microtask.h"
#include "widgets/lists/zt_record_list.h"

#include <QAbstractItemView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>

namespace zt::bench {

// rows: the records the listing holds (a page shows at most that many). needsReady: the screen
// says when its list parameters are settled, and rows drawn before then are not its own.
inline bool paintFirstRows(const std::function<ZTRecordListWidget *()> &listOf, int rows,
                           int waitMs, bool needsReady = false)
{
    const auto shown = [&] {
        const ZTRecordListWidget *list = listOf();
        if (!list || !list->model() || !list->view() || (needsReady && !list->params().ready))
            return false;
        const int page = list->params().pageSize;
        return list->model()->rowCount() >= (page > 0 ? std::min(page, rows) : rows) &&
               list->view()->isVisible() && list->view()->viewport()->height() > 0;
    };
    if (!runUntil(shown, waitMs))
        return false;
    listOf()->view()->viewport()->repaint();
    return true;
}

// Times make() until its first rows are painted; each made widget is deleted outside the timing,
// and then settle (when given) waits for what the widget started and left running to end, so the
// next round is not charged with it (false: it never ended). world is null when its records
// could not be loaded.
template <class World, class Made>
void firstPaintOf(benchmark::State &state, World *world, Made (World::*make)(),
                  const char *notLoaded, bool (World::*settle)() = nullptr)
{
    if (!world) {
        state.SkipWithError(notLoaded);
        return;
    }
    const auto remove = [&](Made made) {
        delete made;
        drainMicrotasks();
        return !settle || (world->*settle)();
    };
    if (!remove((world->*make)())) { // warm
        state.SkipWithError("the warm-up's work did not end");
        return;
    }
    for (auto _ : state) {
        Made made = (world->*make)();
        state.PauseTiming();
        if (!made) {
            state.SkipWithError("the first rows were not painted");
            break;
        }
        if (!remove(made)) {
            state.SkipWithError("the round's work did not end");
            break;
        }
        state.ResumeTiming();
    }
}

} // namespace zt::bench
