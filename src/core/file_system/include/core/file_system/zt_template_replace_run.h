#pragma once

#include "core/editors/zt_connector_run.h"
#include "core/file_system/zt_template_actions.h"
#include "pkg_core/logging.h"
#include "protocol/records/entity_records.h"
#include "protocol/results/results.h"

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace zt {

class Client;
class ZTEventBus;

// The template a replace gives its files: a layout definition that belongs to the template
// file ("penrova"), else the PDF blocks the server finds in it ("blocks"), else none.
struct ZTTemplateChoice
{
    qint64 templateId = 0;
    std::optional<CorvanePenrovaDefinition> definition;
    QList<CorvanePdfBlockDim> blocks;

    ZTTemplateKind kind() const
    {
        if (!blocks.isEmpty())
            return ZTTemplateKind::blocks;
        return definition ? ZTTemplateKind::penrova : ZTTemplateKind::none;
    }
};

struct ZTTemplateReplaceSummary
{
    int total = 0;
    int changed = 0;
    int unchanged = 0;
    int failed = 0;
    // Nothing of the ids has a template type after the run: the ids are to be queued again.
    bool nothingToFormat = false;
};

// A template replace over many files, one at a time: each file read from the server, changed
// (templateChange), for a layout first its own definition inserted or updated with the
// template's layout, then the file updated by the version just read, so another client's write
// in between is refused rather than lost, and a file becomes "penrova" only once its definition
// is saved. A failed or refused call is reported and counted; the run goes on. After the last
// file the ids the files store then holds with a template type are rebuilt: on the server (the
// snackbar) when its generator runs, else by the formatter, else named as not formatted. No such
// file: "No PDF templates to format".
//
// The template lookups are numbered: only the latest one's answer is kept, whatever the order
// the answers come in.
class ZTTemplateReplaceRun final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTPenrovaDefinitionReplaceSlideout")

    struct Options
    {
        QPointer<Client> client;
        QPointer<ZTEventBus> bus;
        qint64 customerId = 0; // the signed-in user's effective customer
        // The active "PdflibBlocksTemplateLink" definitions in sort order, read at each file.
        std::function<QList<CorvaneMetadataDefinition>()> linkDefinitions = {};
        ZTCachedFile cached = {};
        // The configuration's: the generator queue was enabled and had consumers.
        std::function<bool()> generatorFlag = {};
        // Opens the formatter over those layouts and waits until it closes; none: no formatter.
        std::function<QCoro::Task<>(QList<qint64> layoutIds)> formatter = {};
        std::function<void(const QString &text)> snackbar = {};
        std::chrono::milliseconds step{50}; // between two files
        SharedText::Language language = SharedText::current().language();
    };

    explicit ZTTemplateReplaceRun(Options options, QObject *parent = nullptr);
    ~ZTTemplateReplaceRun() override;

    const ZTTemplateChoice &choice() const;
    // Looks the template file up again (its definition, else its blocks); a lookup that an
    // earlier one's answer overtakes is dropped. A failed lookup keeps the choice as it was.
    QCoro::Task<> lookUp(qint64 templateId);

    bool isRunning() const;
    int done() const;
    // Runs over the ids with the choice of this moment; a second run while one goes answers an
    // empty summary. onlyExisting: only files that already have the kind's file type.
    QCoro::Task<ZTTemplateReplaceSummary> run(QList<qint64> ids, bool onlyExisting);
    // Runs release once: now, or when the file under way has settled (the run object may be
    // gone by then).
    void releaseWhenSettled(std::function<void()> release);

Q_SIGNALS:
    void choiceChanged();
    void progressChanged(int done, int total);
    void runningChanged(bool running);

private:
    struct Shared;
    static QCoro::Task<> lookUpIn(std::shared_ptr<Shared> shared, qint64 templateId);
    static QCoro::Task<ZTTemplateReplaceSummary> runOver(std::shared_ptr<Shared> shared,
                                                         QList<qint64> ids, bool onlyExisting);
    static QCoro::Task<ZTConnectorOutcome>
    one(std::shared_ptr<Shared> shared, ZTTemplateChoice choice, qint64 id, bool onlyExisting);
    static QCoro::Task<bool> formatAfter(std::shared_ptr<Shared> shared, QList<qint64> ids);

    std::shared_ptr<Shared> m_shared;
};

} // namespace zt
