#pragma once

// Needs pkg_state_management, which every client test program links through the libraries it
// tests.
#include "pkg_state_management/zt_provider.h"

#include <QVBoxLayout>
#include <QWidget>

#include <utility>

namespace zt::testing {

// A top-level window that reads a scope of the test's own, as the program's window reads the
// root controller's: what a test builds inside it finds what that scope provides while it is
// built, as in the program. What it places fills it.
class ScopeWindow final : public QWidget
{
public:
    explicit ScopeWindow(const ZTProvider &upstream, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_scope(new ZTProvider(this, &upstream))
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
    }

    // The window's own scope (empty until a test provides in it), linked to the upstream one.
    ZTProvider &scope() const { return *m_scope; }

    // Builds a W from the arguments with the window as its parent (the last constructor
    // argument) and lets it fill the window.
    template <class W, class... Args>
    W *place(Args &&...arguments)
    {
        auto *widget = new W(std::forward<Args>(arguments)..., this);
        layout()->addWidget(widget);
        return widget;
    }
    // Places a widget built elsewhere.
    template <class W>
    W *adopt(W *widget)
    {
        layout()->addWidget(widget);
        return widget;
    }

private:
    ZTProvider *m_scope;
};

} // namespace zt::testing
