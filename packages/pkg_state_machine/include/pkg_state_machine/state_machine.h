#pragma once

#include "pkg_state_machine/disposable.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace zt {

class State;
class StateMachine;
class StateTransition;

// One move of a machine. An invalid payload means none.
struct StateChange
{
    std::shared_ptr<State> from;
    std::shared_ptr<State> to;
    QVariant payload;

    QString toString() const;
};

class IllegalStateTransition final : public std::runtime_error
{
public:
    IllegalStateTransition(const StateTransition &transition, const State &from, const State &to);
    QString message() const { return QString::fromStdString(what()); }
    QString toString() const { return QStringLiteral("IllegalStateTransition: ") + message(); }
};

class IllegalStateMachineMutation final : public std::runtime_error
{
public:
    explicit IllegalStateMachineMutation(const QString &message)
        : std::runtime_error(message.toStdString())
    {}
    QString message() const { return QString::fromStdString(what()); }
    QString toString() const { return QStringLiteral("IllegalStateMachineMutation: ") + message(); }
};

class State final : public Disposable
{
public:
    // The wildcard of from lists: any state. Never a target.
    static const std::shared_ptr<State> &any();

    const QString &name() const { return m_name; }
    std::shared_ptr<StateMachine> machine() const { return m_machine.lock(); }
    // The changes that enter this state, delivered a deferred task after the machine's own
    // delivery. Changes that come before anyone listens are kept for the first listener.
    ZTStream<StateChange> onEnter() const { return m_entry.stream(); }
    // Whether this is its machine's current state.
    bool operator()() const;
    // The machine's own state before it leaves "__none__".
    bool isNone() const { return m_isNone; }
    QString toString() const;

private:
    friend class StateMachine;
    struct Key
    {};

public:
    State(Key, QString name, bool isNone);

private:
    QString m_name;
    bool m_isNone = false;
    std::weak_ptr<StateMachine> m_machine;
    ZTStreamController<StateChange> m_entry{{.holdUntilListened = true}};
};

class StateTransition final : public Disposable
{
public:
    const QString &name() const { return m_name; }
    // Moves the machine to the target and returns true; throws IllegalStateTransition when the
    // current state is not in the from list (by identity, or the wildcard).
    bool operator()(const QVariant &payload = {}) const;
    QString toString() const;

private:
    friend class StateMachine;
    struct Key
    {};

public:
    StateTransition(Key, QString name, std::weak_ptr<StateMachine> machine,
                    std::vector<std::shared_ptr<State>> from, std::shared_ptr<State> to);

private:
    QString m_name;
    std::weak_ptr<StateMachine> m_machine;
    std::vector<std::shared_ptr<State>> m_from;
    std::shared_ptr<State> m_to;
};

// A named finite state machine. The current state changes inside a transition call; the
// states' entry listeners hear of it two deferred tasks later, in call order.
class StateMachine final : public Disposable
{
public:
    static std::shared_ptr<StateMachine> create(QString name);

    std::shared_ptr<State> newState(const QString &name);
    std::shared_ptr<StateTransition> newStateTransition(const QString &name,
                                                        std::vector<std::shared_ptr<State>> from,
                                                        std::shared_ptr<State> to);
    void start(const std::shared_ptr<State> &initial);

    const QString &name() const { return m_name; }
    bool isStarted() const { return m_started; }
    const std::shared_ptr<State> &current() const { return m_current; }
    const std::vector<std::shared_ptr<State>> &states() const { return m_states; }
    QString toString() const;

private:
    friend class StateTransition;
    struct Key
    {};

public:
    StateMachine(Key, QString name);

private:
    std::shared_ptr<State> makeState(const QString &name, bool isNone);
    void move(const StateChange &change);

    QString m_name;
    bool m_started = false;
    std::shared_ptr<State> m_current;
    std::vector<std::shared_ptr<State>> m_states;
    ZTStreamController<StateChange> m_changes;
};

// One row of a machine whose transitions are named after their targets: the state, and the
// states the transition to it may start from (none: any).
struct StateRow
{
    const char *name;
    std::vector<const char *> from;
};

// A machine made from such rows: the states in row order, then the transitions, started in
// `initial`. Each entry handler hears the state's name and the change.
struct StateTable
{
    std::shared_ptr<StateMachine> machine;
    std::vector<std::shared_ptr<State>> states;
    std::vector<std::shared_ptr<StateTransition>> transitions;
    std::vector<ZTStreamSubscription> entries;

    static StateTable make(const QString &machineName, const std::vector<StateRow> &rows,
                           const char *initial,
                           std::function<void(const QString &, const StateChange &)> onEnter);
    // The transition to the named state; throws std::out_of_range for another name.
    StateTransition &to(QStringView name) const;
    // Whether the named state is the current one.
    bool isIn(QStringView name) const;
};

} // namespace zt
