#pragma once

#include "pkg_core/zt_microtask.h"
#include "pkg_widgets/dialog/zt_modal_window.h"

#include <QPointer>
#include <QTimer>

// moc cannot parse the coroutine headers; classes with Q_OBJECT may include this one.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace zt {

// How a dialog ends with its answer. The dialog holds one; ModalHost listens to it.
template <class T>
class ZTModalAnswer
{
public:
    static constexpr std::chrono::milliseconds kDefaultDelay{500};

    explicit ZTModalAnswer(ZTDialog *frame)
        : m_frame(frame)
    {}

    // The first answer sets the frame busy (dimmed, no input) and hands the value on after the
    // delay; answers after it are ignored, so the dialog closes once.
    void closeAfter(T value, std::chrono::milliseconds delay = kDefaultDelay)
    {
        if (m_answered)
            return;
        m_answered = true;
        m_frame->setProcessing(true);
        QTimer::singleShot(delay, m_frame, [this, value = std::move(value)]() mutable {
            m_value = std::move(value);
            if (m_deliver)
                m_deliver(*m_value);
        });
    }
    bool isAnswered() const { return m_answered; }
    // The answer once handed on.
    const std::optional<T> &value() const { return m_value; }
    void onAnswer(std::function<void(const T &)> deliver) { m_deliver = std::move(deliver); }

private:
    ZTDialog *m_frame;
    bool m_answered = false;
    std::optional<T> m_value;
    std::function<void(const T &)> m_deliver;
};

// The one way to open a modal dialog and await its answer. The dialog (a ZTDialog with a
// ZTModalAnswer<T>) opens over a 0x80000000 barrier on the opener's window; a dialog opened
// from an open one stacks over it. The task ends when the dialog has finished, with its
// answer, or with none when the window went first. The task resumes later in the event loop,
// never inside a destructor; an opener checks that it still lives after co_await.
// Outside ModalHost: a nested struct with member initialisers cannot be a default argument
// of its enclosing class's members.
struct ModalHostOptions
{
    // A press on the barrier closes the dialog without an answer.
    bool dismissOnBarrier = false;
    // Shown as a sheet along the bottom of the opener's window instead of centred.
    std::optional<ZTSheetPlacement> sheet = std::nullopt;
};

class ModalHost final
{
public:
    using Options = ModalHostOptions;

    template <class T>
    static QCoro::Task<std::optional<T>> open(QWidget *opener, ZTDialog *dialog,
                                              ZTModalAnswer<T> &answer, Options options = {})
    {
        struct Outcome
        {
            std::optional<T> value;
            ZTCompletion done;
        };
        auto outcome = std::make_shared<Outcome>();
        auto *window = new ZTModalWindow(dialog, opener);
        QPointer<ZTModalWindow> guard(window);
        answer.onAnswer([outcome, guard](const T &value) {
            if (!guard || guard->isFinishing())
                return;
            outcome->value = value;
            guard->finish();
        });
        window->onEnded([outcome] { outcome->done.complete(); });
        window->setDismissOnBarrier(options.dismissOnBarrier);
        window->setSheet(options.sheet);
        window->openOver();
        co_await outcome->done;
        co_return outcome->value;
    }
};

} // namespace zt
