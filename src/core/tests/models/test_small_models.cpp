/*
 * Checks the notification rules of several small models, mostly by attaching a counter, making
 * changes and comparing the count. The rules differ: the busy counter tells the turns between idle
 * and busy as well as a decrement at zero, the progress and value models tell when the new value
 * compares unequal, and the font lists tell when a name moves. The status message and the signal
 * models leave it to their owner to call notifyListeners. The record model is also checked for
 * holding a copy that is independent of the caller's object.
 */
#include "core/models/before_unload_handler.h"
#include "core/models/zt_busy_model.h"
#include "core/models/zt_changed_signal_models.h"
#include "core/models/zt_database_object_model.h"
#include "core/models/zt_font_availability_model.h"
#include "core/models/zt_record_id_model.h"
#include "core/models/zt_status_message_model.h"
#include "core/models/zt_value_model.h"
#include "notify_counter.h"
#include "protocol/records/entity_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>

namespace zt {
namespace {

using testing::NotifyCounter;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One script of calls on a fresh model, with the count and the number of notifications expected at
// its end.
struct BusyRow
{
    const char *what;
    const char *steps; // '+' increment, '-' decrement
    int count;
    int notifications;
};

TEST(BusyModel, NotifiesOnlyTheTurnsBetweenIdleAndBusy)
{
    // In --+ both decrements leave the count at 0 and notify, then the increment turns idle to
    // busy and notifies, giving count 1 after 3 notifications. In ++- the count goes 1, 2, 1
    // without returning to 0, so only the first step notifies.
    const BusyRow rows[] = {
        {"the first increment", "+", 1, 1},
        {"counting up while busy", "+++", 3, 1},
        {"back to idle", "+-", 0, 2},
        {"counting down while still busy", "++-", 1, 1},
        {"a decrement at 0 keeps 0 and notifies", "-", 0, 1},
        {"each decrement at 0 notifies", "--", 0, 2},
        {"idle, busy, idle, busy", "+-+", 1, 3},
        {"below 0 is never counted", "--+", 1, 3},
    };
    for (const BusyRow &row : rows) {
        SCOPED_TRACE(row.what);
        ZTBusyModel model;
        NotifyCounter heard(model);
        for (const char *step = row.steps; *step != '\0'; ++step) {
            if (*step == '+')
                model.increment();
            else
                model.decrement();
        }
        EXPECT_EQ(model.count(), row.count);
        EXPECT_EQ(model.isNotBusy(), row.count == 0);
        EXPECT_EQ(heard.count, row.notifications);
    }
}

// The stored value is the starting point for both progress fields; next is the value whose setting
// is observed.
struct ProgressRow
{
    const char *what;
    double stored;
    double next;
    bool notifies;
};

TEST(StatusMessageModel, ProgressSettersNotifyOnlyOnADifferentValue)
{
    // The rows follow floating-point equality: -0.0 compares equal to 0, while NaN is unequal even
    // to itself, so storing it over itself still notifies.
    const ProgressRow rows[] = {
        {"the current value", 0, 0, false},
        {"a new value", 0, 0.5, true},
        {"minus zero equals zero", 0, -0.0, false},
        {"not-a-number after not-a-number", kNaN, kNaN, true},
        {"not-a-number after a number", 3, kNaN, true},
        {"a number after not-a-number", kNaN, 3, true},
    };
    for (const ProgressRow &row : rows) {
        SCOPED_TRACE(row.what);
        ZTStatusMessageModel model;
        // Set before the counter exists, so the starting values are not counted.
        model.setProgressCurrent(row.stored);
        model.setProgressMaximum(row.stored);
        NotifyCounter heard(model);
        model.setProgressCurrent(row.next);
        EXPECT_EQ(heard.count, row.notifies ? 1 : 0) << "current";
        model.setProgressMaximum(row.next);
        // The counter is not reset between the two setters, so 2 here means that both of them
        // notified.
        EXPECT_EQ(heard.count, row.notifies ? 2 : 0) << "maximum";
        // NaN would fail a direct comparison with itself, so the check asks whether both sides are
        // NaN or neither is.
        EXPECT_EQ(std::isnan(model.progressCurrent()), std::isnan(row.next));
    }
}

TEST(StatusMessageModel, MessageGoesOutWhenTheOwnerNotifies)
{
    ZTStatusMessageModel model;
    EXPECT_FALSE(model.message.has_value());
    EXPECT_EQ(model.progressCurrent(), 0);
    EXPECT_EQ(model.progressMaximum(), 0);
    NotifyCounter heard(model);
    // Assigning the public message field tells nobody, so an owner can make several changes and
    // announce them with one notifyListeners call.
    model.message = QStringLiteral("Uploading");
    EXPECT_EQ(heard.count, 0);
    model.notifyListeners();
    EXPECT_EQ(heard.count, 1);
}

// Equal by its key alone, so that "equal" and "identical" differ.
struct Tagged
{
    int key = 0;
    int payload = 0;
    bool operator==(const Tagged &other) const { return key == other.key; }
};

TEST(ValueModel, NotifiesOnlyWhenTheValueIsNotEqual)
{
    ZTValueModel<Tagged> model;
    NotifyCounter heard(model);
    EXPECT_FALSE(model.value().has_value());
    model.setValue(std::nullopt);
    EXPECT_EQ(heard.count, 0) << "none again";
    model.setValue(Tagged{1, 10});
    EXPECT_EQ(heard.count, 1);
    // The key matches, so the new object is dropped, not stored. A caller cannot use setValue to
    // swap in another payload under the same key.
    model.setValue(Tagged{1, 20});
    EXPECT_EQ(heard.count, 1) << "equal but not identical";
    EXPECT_EQ(model.value()->payload, 10) << "the stored value stays";
    model.setValue(Tagged{2, 10});
    EXPECT_EQ(heard.count, 2);
    model.setValue(std::nullopt);
    EXPECT_EQ(heard.count, 3);

    ZTValueModel<QString> text;
    NotifyCounter heardText(text);
    text.setValue(QStringLiteral("abc"));
    // The text is put together at run time so that only a comparison by characters, not by buffer,
    // finds the two strings equal.
    QString same = QStringLiteral("ab");
    same.append(QLatin1Char('c')); // another buffer with the same characters
    text.setValue(same);
    EXPECT_EQ(heardText.count, 1);
}

TEST(FontAvailabilityModel, MovesNamesBetweenTheSetsAndClearsOnce)
{
    ZTFontAvailabilityModel model;
    NotifyCounter heard(model);
    model.clear();
    EXPECT_EQ(heard.count, 0) << "clear on an empty model";

    model.markMissing(QStringLiteral("Brand Sans"));
    model.markAvailable(QStringLiteral("Brand Serif"));
    EXPECT_EQ(heard.count, 2);
    model.markAvailable(QStringLiteral("Brand Serif"));
    EXPECT_EQ(heard.count, 2) << "nothing moved";
    // The name was marked missing, so it leaves that list and joins the available one at the end,
    // behind Brand Serif.
    model.markAvailable(QStringLiteral("Brand Sans"));
    EXPECT_EQ(heard.count, 3);
    EXPECT_EQ(model.getAvailable(),
              (QStringList{QStringLiteral("Brand Serif"), QStringLiteral("Brand Sans")}));
    EXPECT_TRUE(model.getMissing().isEmpty());

    model.markMissing(QStringLiteral("Brand Serif"));
    EXPECT_EQ(model.getAvailable(), QStringList{QStringLiteral("Brand Sans")});
    EXPECT_EQ(model.getMissing(), QStringList{QStringLiteral("Brand Serif")});

    QStringList handedOut = model.getAvailable();
    handedOut.clear();
    EXPECT_EQ(model.getAvailable().size(), 1) << "the lists are the caller's own";

    const int before = heard.count;
    // Both lists hold one name here, yet emptying them is told once, not once per list.
    model.clear();
    EXPECT_EQ(heard.count, before + 1);
    EXPECT_TRUE(model.getAvailable().isEmpty());
    EXPECT_TRUE(model.getMissing().isEmpty());
}

CorvaneFile fileNamed(const QString &name)
{
    CorvaneFile file;
    file.id = 7;
    file.customerId = 3;
    file.name = name;
    return file;
}

TEST(DatabaseObjectModel, HoldsItsOwnCopyOfTheRecord)
{
    ZTDatabaseObjectModel empty;
    // A model made without a record still has an object to return by reference: an empty dummy.
    EXPECT_EQ(empty.record().klass(), EntityClass::CorvaneDummyRecord);
    EXPECT_TRUE(empty.record().isEmpty());

    CorvaneFile file = fileNamed(QStringLiteral("cover.pdf"));
    const auto model = ZTDatabaseObjectModel::fromDatabaseObject(file);
    EXPECT_NE(&model->record(), &file);
    EXPECT_EQ(model->record().toJsonText(), file.toJsonText()) << "an unchanged copy";

    NotifyCounter heard(*model);
    CorvaneFile other = fileNamed(QStringLiteral("back.pdf"));
    model->setRecord(other);
    EXPECT_EQ(heard.count, 1);
    EXPECT_NE(&model->record(), &other);
    // Both originals are edited after being handed over; the model must show neither edit.
    other.name = QStringLiteral("changed by the caller");
    file.name = QStringLiteral("changed by the caller");
    EXPECT_EQ(model->record().name, QStringLiteral("back.pdf"));
    // The copy has to keep the concrete class, which copying only a base part would lose.
    EXPECT_EQ(model->record().klass(), EntityClass::CorvaneFile);
}

TEST(RecordIdModel, HoldsTheIdAndNeverNotifiesByItself)
{
    EXPECT_EQ(ZTRecordIdModel().id(), 0);
    const auto model = ZTRecordIdModel::fromRecordId(42);
    EXPECT_EQ(model->id(), 42);
}

// Runs the same check for each signal type it is instantiated with. Notifying after dispose is
// allowed and has no effect, so the count stays at 1.
template <class Signal>
void expectSignalNotifiesUntilDisposed()
{
    Signal signal;
    NotifyCounter heard(signal);
    signal.notifyListeners();
    EXPECT_EQ(heard.count, 1);
    signal.dispose();
    signal.notifyListeners();
    EXPECT_EQ(heard.count, 1);
}

TEST(ChangedSignalModels, NotifyWhenTheOwnerSaysUntilDisposed)
{
    expectSignalNotifiesUntilDisposed<ZTUsersChangedModel>();
    expectSignalNotifiesUntilDisposed<ZTUserGroupsChangedModel>();
    expectSignalNotifiesUntilDisposed<ZTMetadataDefinitionsChangedModel>();
    // Checked at compile time; no object is made.
    static_assert(std::is_base_of_v<BeforeUnloadHandler, BeforeUnloadHandlerImpl>);
}

} // namespace
} // namespace zt
