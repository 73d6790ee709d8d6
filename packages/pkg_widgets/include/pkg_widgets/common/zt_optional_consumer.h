#pragma once

#include "pkg_widgets/common/zt_small_controls.h"

#include "pkg_state_management/zt_consumer.h"

#include <QVBoxLayout>

#include <functional>

namespace zt {

// A consumer that tolerates a missing provider: without a provided T above `context` it shows
// `fallback` (or an empty 0 by 0 box); with one it shows what `builder` makes of it and, with
// `listen`, builds again on each change of T (after `debounceMs`).
template <class T>
class ZTOptionalConsumer final : public QWidget
{
public:
    using Builder = std::function<QWidget *(T &)>;
    struct Options
    {
        QWidget *fallback = nullptr;
        bool listen = true;
        int debounceMs = 0;
    };

    ZTOptionalConsumer(QWidget *context, Builder builder, Options options = {})
        : QWidget(context)
        , m_layout(new QVBoxLayout(this))
        , m_builder(std::move(builder))
    {
        m_layout->setContentsMargins(0, 0, 0, 0);
        if (!maybeOf<T>(this)) {
            show(options.fallback ? options.fallback : new ZTNothing);
            if (options.fallback == nullptr)
                setFixedSize(0, 0);
            return;
        }
        new ZTConsumer<T>(this, [this](T &value) { show(m_builder(value)); },
                          {.listen = options.listen, .debounceMs = options.debounceMs});
    }

    // What it shows now: the fallback or the built control.
    QWidget *content() const { return m_content; }

private:
    void show(QWidget *content)
    {
        delete m_content;
        m_content = content ? content : new ZTNothing;
        m_layout->addWidget(m_content);
    }

    QVBoxLayout *m_layout;
    Builder m_builder;
    QWidget *m_content = nullptr;
};

} // namespace zt
