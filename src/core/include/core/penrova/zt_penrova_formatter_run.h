#pragma once

#include "pkg_core/logging.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "protocol/records/entity_records_fwd.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace zt {

class Client;
class FilesStore;
class IPenrovaCanvasPort;
class ZTDatabaseObjectModel;
class ZTEventBus;
class ZTFontAvailabilityModel;

// The pauses of a run: before the first file, before each load and before each reformat (and
// before the end); the watchdog of one step (a load, a reformat, a save with its PDF request).
struct ZTPenrovaFormatterTimings
{
    std::chrono::milliseconds start{1000};
    std::chrono::milliseconds pause{100};
    std::chrono::milliseconds watchdog{60000};
};

// What a run works with. The store, the fonts and the record model (optional: it holds the
// current file, for the canvas's placeholders) outlive the run; the bus hears the reports of
// failed server calls.
struct ZTPenrovaFormatterServices
{
    QPointer<Client> client;
    FilesStore *files = nullptr;
    QPointer<ZTEventBus> bus;
    const ZTFontAvailabilityModel *fonts = nullptr;
    ZTDatabaseObjectModel *record = nullptr;
};

// Rebuilds the PDFs of layout files one at a time over a canvas: each file is looked up, its
// layout loaded onto the canvas and laid out again, the layout and the file stored and the
// PDF asked of the server from the canvas's token tree. An eight-state machine "formatter"
// ("start", "nextRecord", "loadRecord", "rendering", "saveRecord", "ready", "finished",
// "error") drives it. A file that is missing, a failed look-up, a layout the canvas refuses, a
// false or failed call and a step that outlasts the watchdog count the file as failed and the
// run goes on with the next; after a refused layout update nothing more is sent for that file.
// Cancel empties the queue; the file under way still finishes. Everything on the UI thread.
class ZTPenrovaFormatterRun final : public QObject, public ZTTracerMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTPenrovaFormatterRun")

    using Services = ZTPenrovaFormatterServices;
    using Timings = ZTPenrovaFormatterTimings;

    // The canvas must outlive the run.
    ZTPenrovaFormatterRun(IPenrovaCanvasPort &canvas, Services services, QList<qint64> records,
                          Timings timings = {}, QObject *parent = nullptr);
    ~ZTPenrovaFormatterRun() override;

    // Once: after the start pause the machine starts in "start"; with no records it is never
    // started and the run ends at once. Later calls do nothing.
    void schedule();
    // Empties the queue; the file under way goes on through its steps.
    void cancel();

    // "" before the machine starts.
    QString stateName() const;
    bool isFinished() const { return m_finished; }
    // The ids still to do, in order; an id leaves when its file has been saved or has failed.
    const QList<qint64> &queue() const { return m_queue; }
    // Files found so far; the length of the records at the start.
    int loadedCount() const { return m_loaded; }
    int recordCount() const { return m_recordCount; }
    // The files that failed, by name (the id where the file was never found), without repeats.
    const QStringList &failedNames() const { return m_failedNames; }
    // "Not formatted: <names>" in the current language; empty without failures.
    QString failureText() const;

Q_SIGNALS:
    // A file was found, the queue changed or the run ended.
    void changed();
    // Emitted exactly once, when the run has ended ("finished", or no records at all).
    void finished();

private:
    struct Current;
    void buildMachine();
    void enter(const QString &state);
    void take(const char *transition);
    // Counts the current file as failed for that reason and takes "error".
    void fail(const QString &reason);
    void armWatchdog();
    // Whether the step started as generation `step` may still go on.
    bool stillOn(quint64 step) const;
    QCoro::Task<> runNext(quint64 step);
    QCoro::Task<> runLoad(quint64 step);
    QCoro::Task<> runRender(quint64 step);
    QCoro::Task<> runSave(quint64 step);
    QCoro::Task<> pauseThen(quint64 step, std::chrono::milliseconds pause, const char *transition);
    void finish();

    IPenrovaCanvasPort &m_canvas;
    Services m_services;
    Timings m_timings;
    struct Machine;
    std::unique_ptr<Machine> m_machine;
    std::unique_ptr<Current> m_current;
    QList<qint64> m_queue;
    QStringList m_failedNames;
    QTimer m_watchdog;
    quint64 m_step = 0;
    int m_loaded = 0;
    int m_recordCount = 0;
    bool m_scheduled = false;
    bool m_finished = false;
};

} // namespace zt
