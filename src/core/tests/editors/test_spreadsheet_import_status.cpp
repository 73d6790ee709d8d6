/*
 * Fires import talkbacks on a bus and checks which of them the status model takes over, how often
 * it tells its listeners, and that it stops after dispose.
 */
#include "core/editors/zt_spreadsheet_import_status.h"
#include "pkg_core/zt_microtask.h"

#include <gtest/gtest.h>

namespace zt {
namespace test_spreadsheet_import_status {

using namespace Qt::StringLiterals;

// The created count also goes into the message, so a test can tell from either which talkback the
// model holds.
CorvaneSpreadsheetImportTalkback talkback(const QString &address, qint64 created)
{
    CorvaneSpreadsheetImportTalkback line;
    line.invalid = line.saved = line.failed = line.unhandled = 0;
    line.talkbackAddress = address;
    line.created = created;
    line.message = u"row "_s + QString::number(created);
    return line;
}

// Only talkbacks to the model's own address count; before any, the counts read 0.
TEST(SpreadsheetImportStatus, TheModelKeepsTheLastTalkbackOfItsOwnAddress)
{
    ZTEventBus bus;
    ZTSpreadsheetImportStatusModel model(bus, u"a-1"_s);
    int told = 0;
    QObject::connect(&model, &ZTChangeNotifier::changed, [&told] { ++told; });
    EXPECT_EQ(model.get().created, 0);
    EXPECT_TRUE(model.get().talkbackAddress.isEmpty());

    // Of these three only the second matches. "a-10" begins with "a-1" and shows that the whole
    // address is compared, not a prefix.
    bus.fire(talkback(u"other"_s, 9));
    bus.fire(talkback(u"a-1"_s, 2));
    bus.fire(talkback(u"a-10"_s, 7));
    // The bus delivers in microtasks, so the model has seen nothing until they are drained.
    drainMicrotasks();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(model.get().created, 2);
    EXPECT_EQ(model.get().message, u"row 2"_s);

    model.dispose();
    bus.fire(talkback(u"a-1"_s, 3));
    drainMicrotasks();
    EXPECT_EQ(model.get().created, 2) << "nothing after dispose";
}

} // namespace test_spreadsheet_import_status
} // namespace zt
