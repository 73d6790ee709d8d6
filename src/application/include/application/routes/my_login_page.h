#pragma once

#include "application/desktop/zt_desktop.h"
#include "core/composition/zt_component_context.h"

#include <QWidget>

namespace zt {

class SessionRouter;

// The "login" route: with the title bar (no customer edition on the command line) a bar 56
// high headed "Zelmo Media Manager", and below it the sign-in desktop, whose footer bar has a
// 2-px top border in the theme's primary colour. The desktop places the components of the
// configuration's "public" section (the sign-in dialog among them) by their tags.
class MyLoginPage final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTitleBarHeight = 56;

    MyLoginPage(const ZTComponentContext &context, bool showTitleBar, QWidget *parent);

    SessionRouter *router() const { return m_router; }
    // None without the title bar.
    QWidget *titleBar() const { return m_titleBar; }
    // The sign-in desktop, its body and its footer bar (none while the footer list is empty).
    ZTDesktop *desktop() const { return m_desktop; }
    QWidget *footer() const;
    QWidget *body() const;
    // The sign-in dialog in the body; none when the configuration or the registry has none.
    QWidget *loginDialog() const;

private:
    SessionRouter *m_router = nullptr;
    QWidget *m_titleBar = nullptr;
    ZTDesktop *m_desktop = nullptr;
};

} // namespace zt
