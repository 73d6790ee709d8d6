/*
 * Checks how a caption widget gets its text over the event bus. CaptionBusScope supplies the bus,
 * writes down which component ids are asked for and plays the component that answers. Requests and
 * answers both travel in microtasks, so a check holds after drainMicrotasks(), and the second test
 * deletes the caption in the gap before it.
 */
#include "widgets/tabs/zt_application_caption.h"

#include "core/apps/zt_application_events.h"

#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_text.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace zt;

namespace {

class CaptionBusScope
{
public:
    CaptionBusScope()
        : m_scope(new ZTProvider(&m_host))
    {
        bus = m_scope->provide<ZTEventBus>(
            [](const ZTProvider &) { return std::make_shared<ZTEventBus>(); });
        m_requests = bus->listen<ZTApplicationCaptionRequestEvent>(
            &m_host,
            [this](const ZTApplicationCaptionRequestEvent &e) { requests << e.componentId; });
    }

    // Drains before returning, so the caller can check the caption at once.
    void answer(const QString &id, std::function<QString()> caption)
    {
        bus->fire(ZTApplicationCaptionResponseEvent{id, std::move(caption)});
        drainMicrotasks();
    }

    // Where a caption is placed, and its context with the bus.
    QWidget *host() { return &m_host; }
    ZTComponentContext context() const
    {
        // Just the bus is filled in; the other members keep their defaults.
        ZTComponentContext made;
        made.bus = bus;
        return made;
    }

    ZTEventBus *bus = nullptr;
    QStringList requests;

private:
    QWidget m_host;
    ZTProvider *m_scope;
    ZTEventBusSubscription m_requests;
};

} // namespace

TEST(ZTApplicationCaption, AsksOnceAndRedrawsOncePerCaptionFunction)
{
    CaptionBusScope scope;
    ZTApplicationCaption caption(
        scope.context(), {.componentId = QStringLiteral("a1"), .upperCase = true}, scope.host());
    // Attached before the first drain, so its count covers every redraw from the first answer on.
    QSignalSpy redrawn(&caption, &ZTApplicationCaption::redrawn);
    EXPECT_TRUE(scope.requests.isEmpty()); // asked in a microtask
    drainMicrotasks();
    EXPECT_EQ(scope.requests, QStringList({"a1"}));
    EXPECT_FALSE(caption.hasCaption());
    EXPECT_EQ(caption.text(), QString());

    QString language = QStringLiteral("Files");
    // Captures the string by reference, so changing language later changes what the function
    // returns without a new answer.
    const std::function<QString()> files = [&language] { return language; };
    struct Step
    {
        const char *name;
        QString id;
        std::function<QString()> function;
        int redraws;
        const char *shown;
    };
    // The redraw counts are running totals, not per step: 0, 1, 1, 1, 2. A new function that gives
    // the text already shown adds none. The last text has markup, which must appear literally and
    // in upper case.
    const Step steps[] = {
        {"another component's answer", QStringLiteral("b1"), files, 0, ""},
        {"the first answer", QStringLiteral("a1"), files, 1, "FILES"},
        {"the same function again", QStringLiteral("a1"), files, 1, "FILES"},
        {"another function giving the same text", QStringLiteral("a1"),
         [] { return QStringLiteral("Files"); }, 1, "FILES"},
        {"a function giving another text", QStringLiteral("a1"),
         [] { return QStringLiteral("<b>Bestanden</b>"); }, 2, "<B>BESTANDEN</B>"},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        scope.answer(s.id, s.function);
        EXPECT_EQ(redrawn.count(), s.redraws);
        EXPECT_EQ(caption.text(), QString::fromUtf8(s.shown));
    }
    EXPECT_EQ(caption.label()->textFormat(), Qt::PlainText);
    EXPECT_EQ(scope.requests, QStringList({"a1"}));

    // The text is read at each drawing.
    scope.answer(QStringLiteral("a1"), files);
    // The change alone reaches nobody; redraw() calls the stored function again and gets the new
    // word.
    language = QStringLiteral("Bestanden");
    caption.redraw();
    EXPECT_EQ(caption.text(), QStringLiteral("BESTANDEN"));
}

TEST(ZTApplicationCaption, GoneCaptionAsksNothingAndTakesNoAnswer)
{
    CaptionBusScope scope;
    auto *caption = new ZTApplicationCaption(scope.context(), {.componentId = QStringLiteral("a1")},
                                             scope.host());
    // Deleted before its first microtask has run, so the request is never sent.
    delete caption;
    drainMicrotasks();
    EXPECT_TRUE(scope.requests.isEmpty());

    caption = new ZTApplicationCaption(scope.context(), {.componentId = QStringLiteral("a1")},
                                       scope.host());
    drainMicrotasks();
    // Fired directly, because answer() would drain and deliver it before the delete below.
    scope.bus->fire(ZTApplicationCaptionResponseEvent{QStringLiteral("a1"),
                                                      [] { return QStringLiteral("x"); }});
    delete caption; // before the answer is delivered
    drainMicrotasks();
    // The one request is that of the second caption, sent before it was deleted.
    EXPECT_EQ(scope.requests, QStringList({"a1"}));
}
