/*
 * Tests the machine through its public calls: text forms, timing of entries, lifetime, refused
 * operations and the row-built table. The current state is checked right after a call, while entry
 * handlers are checked only after the microtask queue has been drained. Most tests share a small
 * fixture with two states and two transitions.
 */
#include "pkg_state_machine/state_machine.h"

#include "pkg_core/zt_microtask.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace zt;

namespace {

// A machine with two states that is not yet started. Members are initialised in the order
// declared, so the machine must stay first and the states before the transitions that use them.
struct Machine
{
    std::shared_ptr<StateMachine> machine = StateMachine::create(QStringLiteral("shopcart"));
    std::shared_ptr<State> start = machine->newState(QStringLiteral("start"));
    std::shared_ptr<State> ready = machine->newState(QStringLiteral("ready"));
    // Since ready is in its own from list, the transition can be repeated once the machine is
    // there.
    std::shared_ptr<StateTransition> toReady =
        machine->newStateTransition(QStringLiteral("toReady"), {start, ready}, ready);
    std::shared_ptr<StateTransition> reset =
        machine->newStateTransition(QStringLiteral("reset"), {State::any()}, start);
    QStringList entries;
    std::vector<ZTStreamSubscription> subscriptions;

    Machine()
    {
        for (const auto &state : {start, ready}) {
            // The handler captures this, so the fixture must stay where it was built while its
            // subscriptions live.
            subscriptions.push_back(
                state->onEnter().listen([this, name = state->name()](const StateChange &change) {
                    entries << name + QStringLiteral(":") + change.payload.toString();
                }));
        }
    }
};

} // namespace

TEST(StateMachine, TextForms)
{
    Machine m;
    // Before start the none state is the active one, and its text replaces the name "__none__".
    EXPECT_EQ(m.machine->current()->toString(),
              "State: none - state machine has yet to start (active: true, machine: shopcart)");
    EXPECT_EQ(m.machine->toString(), "StateMachine: shopcart\n    start\n    ready\n");
    EXPECT_EQ(
        m.toReady->toString(),
        "StateTransition: toReady (machine: shopcart)\n    from: start, ready\n    to: ready\n");
    EXPECT_EQ((StateChange{m.machine->current(), m.start, {}}).toString(),
              "StateChange: (none) --> start\n");
    m.machine->start(m.start);
    EXPECT_EQ(m.machine->toString(), "StateMachine: shopcart\n >> start (active)\n    ready\n");
    EXPECT_EQ(m.ready->toString(), "State: ready (active: false, machine: shopcart)");
    // The payload line appears only for a valid QVariant; the integer 42 is printed through its
    // string conversion.
    EXPECT_EQ((StateChange{m.start, m.ready, 42}).toString(),
              "StateChange: start --> ready\n    payload: 42\n");
}

TEST(StateMachine, CurrentChangesAtOnceAndEntriesFollowInCallOrder)
{
    Machine m;
    m.machine->start(m.start);
    (*m.toReady)(QStringLiteral("a"));
    (*m.toReady)(QStringLiteral("b"));
    // Both calls have taken effect, yet no handler has run until the queue is drained.
    EXPECT_TRUE((*m.ready)());
    EXPECT_TRUE(m.entries.isEmpty());
    drainMicrotasks();
    // The start change carries an invalid payload, which turns into empty text after the colon.
    // The second "ready" comes from the move from ready to itself.
    EXPECT_EQ(m.entries, (QStringList{"start:", "ready:a", "ready:b"}));
}

TEST(StateMachine, TransitionFromAnEntryHandlerRunsTheNextEntryLater)
{
    Machine m;
    QStringList order;
    // The nested transition changes the state at once, but its entry is delivered later, so this
    // handler returns before the ready handler runs.
    auto onStart = m.start->onEnter().listen([&](const StateChange &) {
        (*m.toReady)();
        order << QStringLiteral("start handler returned");
    });
    auto onReady =
        m.ready->onEnter().listen([&](const StateChange &) { order << QStringLiteral("ready"); });
    m.machine->start(m.start);
    drainMicrotasks();
    EXPECT_EQ(order, (QStringList{"start handler returned", "ready"}));
}

TEST(StateMachine, EntriesBeforeTheFirstListenerAreHeld)
{
    auto machine = StateMachine::create(QStringLiteral("m"));
    auto first = machine->newState(QStringLiteral("first"));
    machine->start(first);
    // Delivers the change to the state while nobody listens; the entry stream then has to hold it
    // for the listener added below.
    drainMicrotasks();
    int entries = 0;
    auto subscription = first->onEnter().listen([&](const StateChange &) { ++entries; });
    drainMicrotasks();
    EXPECT_EQ(entries, 1);
}

TEST(StateMachine, AMachineDroppedBeforeItsChangeArrivesReleasesItsStates)
{
    std::weak_ptr<State> weakFirst;
    {
        auto machine = StateMachine::create(QStringLiteral("m"));
        auto first = machine->newState(QStringLiteral("first"));
        machine->start(first);
        // The queued change still refers to the state when this block ends, so the state may be
        // released only once the queue has been drained.
        weakFirst = first;
    }
    drainMicrotasks();
    EXPECT_TRUE(weakFirst.expired());
}

TEST(StateMachine, Failures)
{
    Machine m;
    try {
        (*m.toReady)();
        FAIL();
    } catch (const IllegalStateTransition &e) {
        // The none state is not in the from list of toReady, so the move is refused before start.
        EXPECT_EQ(
            e.toString(),
            R"(IllegalStateTransition: ("toReady") cannot transition from "__none__" to "ready".)");
    }
    (*m.reset)(); // the wildcard is allowed before start; start stays possible
    EXPECT_FALSE(m.machine->isStarted());
    EXPECT_TRUE((*m.start)());
    try {
        m.machine->newStateTransition(QStringLiteral("bad"), {m.start}, State::any());
        FAIL();
    } catch (const std::invalid_argument &e) {
        EXPECT_STREQ(e.what(), R"(Cannot transition to the wildcard state "State.any")");
    }
    // Leaves start, not the none state, as the reset above has already moved the machine.
    m.machine->start(m.ready);
    EXPECT_THROW(m.machine->start(m.ready), StateError);
    try {
        m.machine->newState(QStringLiteral("late"));
        FAIL();
    } catch (const IllegalStateMachineMutation &e) {
        EXPECT_EQ(e.toString(), "IllegalStateMachineMutation: Cannot create new state (late) once "
                                "the machine has been started.");
    }
    // The refused state was not added, and the none state is not counted.
    EXPECT_EQ(m.machine->states().size(), 2u);
}

TEST(StateMachine, StatesOfTheSameNameStayDistinct)
{
    auto machine = StateMachine::create(QStringLiteral("m"));
    auto a = machine->newState(QStringLiteral("same"));
    auto b = machine->newState(QStringLiteral("same"));
    auto onlyFromA = machine->newStateTransition(QStringLiteral("t"), {a}, a);
    machine->start(b);
    // Only b is current; a comparison by name would make both answer true and would let the
    // transition below through.
    EXPECT_FALSE((*a)());
    EXPECT_THROW((*onlyFromA)(), IllegalStateTransition);
}

TEST(StateMachine, DisposedMachineRefusesToMoveAfterSettingTheState)
{
    Machine m;
    m.machine->start(m.start);
    m.machine->dispose();
    drainMicrotasks();
    EXPECT_TRUE(m.machine->isDisposed());
    EXPECT_TRUE(m.start->isDisposed());
    // The transition still finds its machine, which is disposed but alive. The move sets the
    // current state and then throws from manageDisposable, hence the message and the last check.
    try {
        (*m.toReady)();
        FAIL();
    } catch (const StateError &e) {
        EXPECT_STREQ(e.what(),
                     "StateMachine.manageDisposable not allowed, object is already disposed");
    }
    EXPECT_TRUE((*m.ready)());
}

TEST(StateTable, RowsMakeStatesAndTransitionsNamedAfterTheirTargets)
{
    QStringList entered;
    StateTable table = StateTable::make(
        QStringLiteral("rows"), {{"start", {}}, {"busy", {"start"}}, {"ready", {"busy"}}}, "ready",
        [&](const QString &name, const StateChange &change) {
            // The star marks an entry that came from the none state, which here is only the one
            // caused by start.
            entered << name + (change.from->isNone() ? QStringLiteral("*") : QString());
        });
    EXPECT_TRUE(table.isIn(u"ready"));
    // The machine is in ready, and busy may be entered only from start.
    EXPECT_THROW(table.to(u"busy")(), IllegalStateTransition);
    // The row for start lists no sources, so it can be entered from any state, here from ready.
    table.to(u"start")();
    table.to(u"busy")();
    EXPECT_TRUE(table.isIn(u"busy"));
    EXPECT_THROW(table.to(u"nowhere"), std::out_of_range);
    drainMicrotasks();
    // The refused move to busy left no entry; the others arrive in call order across different
    // states.
    EXPECT_EQ(entered, (QStringList{"ready*", "start", "busy"}));
}
