#pragma once

#include "list_app_test_support.h"

#include "core/admin/zt_list_app_flows.h"
#include "core/services/i_file_io.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "protocol/exceptions/corvane_exception.h"
#include "test_server/answer_sequence.h"
#include "zt_captured_log.h"

#include <memory>
#include <optional>

namespace zt::list_app_flows_test {

// Shared by the list flows' test files (one unity batch in the sanitizer build).
inline const QString kLocks = QStringLiteral("corvaneEntityLocks");
// Porvelt's "campaign" and "uploader" groups.
inline constexpr qint64 kCampaign = 204;
inline constexpr qint64 kUploader = 203;

inline HttpReply failure()
{
    return answers::serverException(
        CorvaneException(CorvaneExceptionEnum::unknown, QStringLiteral("server down")));
}

// The screen's side: the children it was asked to open and the questions it was asked, each
// answered as the test says; a held question waits until the test completes `waiting`.
class FakePort final : public IListAppPort
{
public:
    QCoro::Task<std::optional<bool>> ask(ZTFlowQuestion question) override
    {
        asked.append(question);
        if (hold) {
            waiting = std::make_shared<ZTCompletion>();
            const std::shared_ptr<ZTCompletion> done = waiting;
            co_await *done;
        }
        co_return answer;
    }
    void launchChild(ZTApplicationInfo info) override { launched.append(std::move(info)); }
    bool isShown() const override { return shown; }

    QList<ZTApplicationInfo> launched;
    QList<ZTFlowQuestion> asked;
    std::optional<bool> answer;
    bool hold = false;
    std::shared_ptr<ZTCompletion> waiting;
    bool shown = true;
};

// A registry that knows every tag and builds nothing.
class AnyTagFactory final : public IWidgetFactory
{
public:
    std::optional<Constructor> factory(const QString &) const override { return std::nullopt; }
    QWidget *create(const QString &, const ZTComponentContext &, const std::optional<QString> &,
                    const std::optional<JsonMap> &, QWidget *) const override
    {
        return nullptr;
    }
    bool isRegistered(const QString &) const override { return true; }
};

// The downloads folder: what was written, under which name.
class FakeFileIo final : public IFileIo
{
public:
    QCoro::Task<QString> writeStringToDownloadFolderWithNotification(QString content,
                                                                     QString fileName) override
    {
        written.append({fileName, content});
        co_return fileName;
    }
    QList<std::pair<QString, QString>> written;
};

// One started list with its flows over a fake screen, for the account a test signs in.
class ListAppFlowsWorld : public ListAppWorldTest
{
protected:
    void TearDown() override
    {
        m_flows.reset();
        ListAppWorldTest::TearDown();
    }

    // A started list of that kind with its flows; the selection as the list reports it.
    ZTListAppFlows &openFlows(ZTListAppKind kind, const QList<qint64> &selected = {})
    {
        return openFlowsWith(kind, services(kind), selected);
    }
    // The same over services the test chose.
    ZTListAppFlows &openFlowsWith(ZTListAppKind kind, ZTListAppServices s,
                                  const QList<qint64> &selected = {})
    {
        m_flows.reset();
        s.fileIo = &m_fileIo;
        s.factory = &m_factory;
        open(kind, std::move(s));
        select(selected);
        m_flows = std::make_unique<ZTListAppFlows>(*m_state, m_port);
        m_server.clearRequests();
        return *m_flows;
    }
    void select(const QList<qint64> &ids)
    {
        m_state->ON_SelectionChanged(ids);
        drainMicrotasks();
    }

    QStringList errors()
    {
        drainMicrotasks();
        QStringList messages;
        for (const SimpleErrorEvent &e : m_errors.events)
            messages.append(e.message);
        return messages;
    }
    // The record ids anna holds locks on for the class, in lock order.
    QList<qint64> heldByAnna(const QString &className) const
    {
        QList<qint64> ids;
        for (const EntityLocks::Lock &lock : m_served->locks.locks()) {
            if (lock.userId == kAnnaRecord && lock.className == className)
                ids.append(lock.recordId);
        }
        return ids;
    }
    qint64 definitionId(const QString &name) const
    {
        const RecordPtr<CorvaneMetadataDefinition> definition = m_definitions->findByName(name);
        return definition ? definition->id.value_or(0) : 0;
    }
    qsizetype lockCalls(const char *method) const { return calls("corvaneEntityLocks", method); }

    FakeFileIo m_fileIo;
    AnyTagFactory m_factory;
    FakePort m_port;
    std::unique_ptr<ZTListAppFlows> m_flows;
};

// anna (user record 702), administrator of the demo's Porvelt (2); import definitions fetched
// too.
class ListAppFlowsTest : public ListAppFlowsWorld
{
protected:
    void SetUp() override
    {
        ListAppFlowsWorld::SetUp();
        signInAsAnna();
        runTask(m_importDefinitions->fetch());
        m_server.clearRequests();
    }
};

} // namespace zt::list_app_flows_test
