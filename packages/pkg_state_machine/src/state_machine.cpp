/*
 * Implements a finite state machine that changes its current state inside the call and announces
 * the change through streams. A transition checks its from list and hands a StateChange to the
 * machine, which stores the target and publishes the change; the target state picks it out of that
 * stream and passes it to its own entry stream. The machine holds its states and transitions as
 * managed children while they point back weakly, so a caller must keep the machine. States and
 * transitions have to be made before start. StateTable builds a whole machine from rows of names.
 */
#include "pkg_state_machine/state_machine.h"

#include <algorithm>

namespace zt {

namespace {
QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}
} // namespace

QString StateChange::toString() const
{
    QString text = QStringLiteral("StateChange: ") +
                   (from->isNone() ? QStringLiteral("(none)") : from->name()) +
                   QStringLiteral(" --> ") + to->name() + QLatin1Char('\n');
    if (payload.isValid())
        text += QStringLiteral("    payload: ") + payload.toString() + QLatin1Char('\n');
    return text;
}

IllegalStateTransition::IllegalStateTransition(const StateTransition &transition, const State &from,
                                               const State &to)
    : std::runtime_error(QString(QStringLiteral("(") + quoted(transition.name()) +
                                 QStringLiteral(") cannot transition from ") + quoted(from.name()) +
                                 QStringLiteral(" to ") + quoted(to.name()) + QLatin1Char('.'))
                             .toStdString())
{}

State::State(Key, QString name, bool isNone)
    : Disposable(QStringLiteral("State"))
    , m_name(std::move(name))
    , m_isNone(isNone)
{}

const std::shared_ptr<State> &State::any()
{
    // One instance serves all machines, because from lists are matched by pointer. It never gets a
    // machine, so asking whether it is current gives false.
    static const auto wildcard =
        std::make_shared<State>(Key{}, QStringLiteral("__wildcard__"), false);
    return wildcard;
}

bool State::operator()() const
{
    auto machine = m_machine.lock();
    return machine && machine->current().get() == this;
}

QString State::toString() const
{
    auto machine = m_machine.lock();
    return QStringLiteral("State: ") +
           (m_isNone ? QStringLiteral("none - state machine has yet to start") : m_name) +
           QStringLiteral(" (active: ") +
           ((*this)() ? QStringLiteral("true") : QStringLiteral("false")) +
           QStringLiteral(", machine: ") + (machine ? machine->name() : QString()) +
           QLatin1Char(')');
}

StateTransition::StateTransition(Key, QString name, std::weak_ptr<StateMachine> machine,
                                 std::vector<std::shared_ptr<State>> from,
                                 std::shared_ptr<State> to)
    : Disposable(QStringLiteral("StateTransition"))
    , m_name(std::move(name))
    , m_machine(std::move(machine))
    , m_from(std::move(from))
    , m_to(std::move(to))
{}

bool StateTransition::operator()(const QVariant &payload) const
{
    // The lock also keeps the machine alive until the move is done.
    auto machine = m_machine.lock();
    if (!machine)
        throw StateError(QStringLiteral("StateTransition.call not allowed, machine is gone"));
    // Taken before the move, so that from still names the state being left.
    StateChange change{machine->current(), m_to, payload};
    // An empty from list matches nothing, so such a transition always throws; StateTable::make
    // puts the wildcard in for this reason.
    const bool allowed = std::any_of(m_from.begin(), m_from.end(), [&](const auto &state) {
        return state == change.from || state == State::any();
    });
    if (!allowed)
        throw IllegalStateTransition(*this, *change.from, *m_to);
    machine->move(change);
    return true;
}

QString StateTransition::toString() const
{
    auto machine = m_machine.lock();
    QStringList from;
    for (const auto &state : m_from)
        from << state->name();
    return QStringLiteral("StateTransition: ") + m_name + QStringLiteral(" (machine: ") +
           (machine ? machine->name() : QString()) + QStringLiteral(")\n    from: ") +
           from.join(QStringLiteral(", ")) + QStringLiteral("\n    to: ") + m_to->name() +
           QLatin1Char('\n');
}

StateMachine::StateMachine(Key, QString name)
    : Disposable(QStringLiteral("StateMachine"))
    , m_name(std::move(name))
{}

std::shared_ptr<StateMachine> StateMachine::create(QString name)
{
    // The none state is made here and not in the constructor, because makeState calls
    // shared_from_this, which needs an owning shared_ptr to exist already.
    auto machine = std::make_shared<StateMachine>(Key{}, std::move(name));
    machine->manageStreamController(machine->m_changes);
    // Managed like the other states but not added to m_states, so states() and toString() leave it
    // out.
    machine->m_current = machine->makeState(QStringLiteral("__none__"), true);
    machine->manageDisposable(machine->m_current);
    return machine;
}

std::shared_ptr<State> StateMachine::makeState(const QString &name, bool isNone)
{
    auto state = std::make_shared<State>(State::Key{}, name, isNone);
    state->m_machine = std::static_pointer_cast<StateMachine>(shared_from_this());
    state->manageStreamController(state->m_entry);
    // The handler belongs to the state's own subscription; a shared_ptr captured there would make
    // the state keep itself alive.
    State *raw = state.get();
    // A change still on its way when the machine is gone is dropped: held for a first listener,
    // it would keep the state (its own target) alive for ever.
    state->listenToStream<StateChange>(m_changes.stream(), [raw](const StateChange &change) {
        // Every state hears every change of the machine, and only the target forwards it. A
        // transition from a state to itself counts as an entry too.
        if (change.to.get() == raw && !raw->m_machine.expired())
            raw->m_entry.add(change);
    });
    return state;
}

std::shared_ptr<State> StateMachine::newState(const QString &name)
{
    if (m_started) {
        throw IllegalStateMachineMutation(QStringLiteral("Cannot create new state (") + name +
                                          QStringLiteral(") once the machine has been started."));
    }
    auto state = makeState(name, false);
    // Comes before the push so that a disposed machine throws with m_states unchanged.
    manageDisposable(state);
    m_states.push_back(state);
    return state;
}

std::shared_ptr<StateTransition>
StateMachine::newStateTransition(const QString &name, std::vector<std::shared_ptr<State>> from,
                                 std::shared_ptr<State> to)
{
    if (m_started) {
        throw IllegalStateMachineMutation(QStringLiteral("Cannot create new state transition (") +
                                          name +
                                          QStringLiteral(") once the machine has been started."));
    }
    if (to == State::any())
        throw std::invalid_argument(R"(Cannot transition to the wildcard state "State.any")");
    // The shared pointer becomes a weak one inside the transition. The machine owns the transition
    // through manageDisposable, so a strong pointer back would form a cycle.
    auto transition = std::make_shared<StateTransition>(
        StateTransition::Key{}, name, std::static_pointer_cast<StateMachine>(shared_from_this()),
        std::move(from), std::move(to));
    manageDisposable(transition);
    return transition;
}

void StateMachine::start(const std::shared_ptr<State> &initial)
{
    if (m_started)
        throw StateError(QStringLiteral("Machine has already been started."));
    // Set before the move, so the machine counts as started even if the move throws. The state
    // being left need not be the none state: a wildcard transition may already have run.
    m_started = true;
    move(StateChange{m_current, initial, {}});
}

void StateMachine::move(const StateChange &change)
{
    // The target becomes current first. On a machine that is disposing or disposed the next call
    // throws StateError, which leaves the new state in place and publishes nothing.
    m_current = change.to;
    // For a state that is already a child this changes nothing; one that is not is taken into the
    // machine's care.
    manageDisposable(change.to);
    m_changes.add(change);
}

QString StateMachine::toString() const
{
    QString text = QStringLiteral("StateMachine: ") + m_name + QLatin1Char('\n');
    for (const auto &state : m_states) {
        // Compared by pointer, so of two states with the same name only the current one is marked.
        // While the none state is current no line is marked.
        if (state == m_current)
            text += QStringLiteral(" >> ") + state->name() + QStringLiteral(" (active)");
        else
            text += QStringLiteral("    ") + state->name();
        text += QLatin1Char('\n');
    }
    return text;
}

StateTable StateTable::make(const QString &machineName, const std::vector<StateRow> &rows,
                            const char *initial,
                            std::function<void(const QString &, const StateChange &)> onEnter)
{
    StateTable table;
    table.machine = StateMachine::create(machineName);
    // Finds the first state with the name; an unknown name, whether in a from list or as the
    // initial state, ends the whole build with std::out_of_range.
    const auto stateNamed = [&table](const char *name) {
        for (const auto &state : table.states) {
            if (state->name() == QLatin1String(name))
                return state;
        }
        throw std::out_of_range(name);
    };
    for (const StateRow &row : rows) {
        const QString name = QString::fromLatin1(row.name);
        table.states.push_back(table.machine->newState(name));
        // The handler holds its own copies of the callback and the name, since it runs after make
        // has returned. Listening starts before the machine does.
        table.entries.push_back(table.states.back()->onEnter().listen(
            [onEnter, name](const StateChange &change) { onEnter(name, change); }));
    }
    // A second pass, so that a row may name a source from a later row. With rows a (from b) and b,
    // state b already exists when the transition to a is built.
    for (const StateRow &row : rows) {
        std::vector<std::shared_ptr<State>> from;
        for (const char *source : row.from)
            from.push_back(stateNamed(source));
        if (from.empty())
            from.push_back(State::any());
        table.transitions.push_back(table.machine->newStateTransition(
            QString::fromLatin1(row.name), std::move(from), stateNamed(row.name)));
    }
    // Has to come last, because a started machine refuses new states and transitions.
    table.machine->start(stateNamed(initial));
    return table;
}

StateTransition &StateTable::to(QStringView name) const
{
    // With a repeated row name the first transition wins. The reference stays valid only as long
    // as something, such as this table, holds the transition.
    for (const auto &transition : transitions) {
        if (transition->name() == name)
            return *transition;
    }
    throw std::out_of_range(name.toString().toStdString());
}

bool StateTable::isIn(QStringView name) const
{
    // A table that was never filled has no machine and answers false for any name.
    return machine && machine->current() && machine->current()->name() == name;
}

} // namespace zt
