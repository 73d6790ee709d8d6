/*
 * Checks two helpers: one finds the validation message that belongs to a field, the other sends
 * status lines over an event bus. The first is a plain function of a report and a field, matched
 * by the path of each error. The second is observed through a listener that must be in place
 * before the calls, and whose list is read after the microtasks have been drained.
 */
#include "core/mixins/zt_message_mixins.h"

#include "core/events/app_events.h"
#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "protocol/records/entity_records.h"
#include "protocol/results/results.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

CorvaneValidationError messageMixinError(const QString &path, const QString &message)
{
    CorvaneValidationError e;
    e.instancePath = path;
    e.message = message;
    return e;
}

TEST(ZTValidationErrorMessageMixin, PointerRule)
{
    struct Case
    {
        const char *path;
        bool belongs;
    };
    // A path belongs to the field when it is a slash and the name, followed by the end or by
    // another slash. Comparing only the start would let "/titles" through.
    const Case cases[] = {
        {"/title", true},       // the field itself
        {"/title/0", true},     // below it
        {"/title/a/b", true},   // deeper below it
        {"/titles", false},     // a longer name that starts alike
        {"/title2/x", false},   // ... also below that one
        {"title", false},       // not a pointer
        {"/", false},           // the record
        {"", false},            // no path
        {"/other/title", false} // the name further down another field
    };
    for (const Case &c : cases)
        EXPECT_EQ(ZTValidationErrorMessageMixin::matchesPointer(QString::fromUtf8(c.path),
                                                                QStringLiteral("title")),
                  c.belongs)
            << c.path;
}

TEST(ZTValidationErrorMessageMixin, DefinitionNamesTheField)
{
    CorvaneMetadataDefinition definition;
    definition.name = QStringLiteral("title");
    // The order matters: "/titles" is passed over, "/title/1" is the first match and is taken, and
    // "/title" after it is ignored.
    const QList<CorvaneValidationError> report{
        messageMixinError(QStringLiteral("/titles"), QStringLiteral("not this one")),
        messageMixinError(QStringLiteral("/title/1"), QStringLiteral("must be a text missing: 1")),
        messageMixinError(QStringLiteral("/title"), QStringLiteral("nor the second"))};
    // The message is cut before " missing: 1", so only the readable part is returned.
    EXPECT_EQ(ZTValidationErrorMessageMixin::fetchErrorMessage(report, definition),
              QStringLiteral("must be a text"));
    EXPECT_EQ(ZTValidationErrorMessageMixin::fetchErrorMessage({}, definition), QString());
}

// The status lines go out as events, each at once, in the order of the calls.
TEST(ZTStatusMessageMixin, UpdateAndClearFireOneEventEach)
{
    ZTEventBus bus;
    QList<StatusMessageEvent> heard;
    auto subscription = bus.listen<StatusMessageEvent>(
        &bus, [&heard](const StatusMessageEvent &e) { heard.append(e); });

    // Without a third argument the application's id also serves as the id of the line, which is
    // why app-1 appears twice in the text of the event.
    ZTStatusMessageMixin::statusMessageUpdate(bus, QStringLiteral("app-1"),
                                              QStringLiteral("3 files"));
    ZTStatusMessageMixin::statusMessageUpdate(bus, QStringLiteral("app-1"),
                                              QStringLiteral("Download: 1 KB, 50%"),
                                              QStringLiteral("download-progress"));
    ZTStatusMessageMixin::statusMessageClear(bus, QStringLiteral("app-1"),
                                             QStringLiteral("download-progress"));
    // Runs what is still queued, so that the list is complete before it is counted.
    drainMicrotasks();

    // Stops the test on a wrong count, because the lines below index the list.
    ASSERT_EQ(heard.size(), 3);
    EXPECT_EQ(heard[0].toString(), QStringLiteral("StatusMessageEvent(app-1, app-1, 3 files)"));
    EXPECT_EQ(heard[1].toString(),
              QStringLiteral("StatusMessageEvent(app-1, download-progress, Download: 1 KB, 50%)"));
    // Clearing is an update with an empty message under the same id, so it concerns the download
    // line and not the one sent under app-1.
    EXPECT_EQ(heard[2].toString(),
              QStringLiteral("StatusMessageEvent(app-1, download-progress, )"));
    EXPECT_TRUE(heard[2].message.isEmpty());
}

} // namespace
} // namespace zt
