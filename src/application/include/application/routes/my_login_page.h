#pragma once

#include <QWidget>

namespace zt {

class SessionRouter;

// The "login" route: with the title bar (no customer edition on the command line) a bar 56
// high headed "Zelmo Media Manager", and below it the sign-in desktop, whose footer bar has a
// 2-px top border in the theme's primary colour. The desktop's body shows the registry's
// sign-in dialog ("zt-login-dialog") centred; the desktop's other parts come later.
class MyLoginPage final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTitleBarHeight = 56;
    static constexpr int kFooterBorder = 2;

    MyLoginPage(bool showTitleBar, QWidget *parent);

    SessionRouter *router() const { return m_router; }
    // None without the title bar.
    QWidget *titleBar() const { return m_titleBar; }
    // The sign-in desktop: the body where its parts go, and the footer bar.
    QWidget *desktop() const { return m_desktop; }
    QWidget *footer() const { return m_footer; }
    QWidget *body() const { return m_body; }
    // The sign-in dialog in the body; none when the registry has no such component.
    QWidget *loginDialog() const { return m_dialog; }

private:
    SessionRouter *m_router = nullptr;
    QWidget *m_titleBar = nullptr;
    QWidget *m_desktop = nullptr;
    QWidget *m_footer = nullptr;
    QWidget *m_body = nullptr;
    QWidget *m_dialog = nullptr;
};

} // namespace zt
