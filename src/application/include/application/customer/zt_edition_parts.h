#pragma once

#include "core/composition/zt_component_context.h"
#include "core/editions/zt_edition_look.h"
#include "pkg_core/logging.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace zt {

class ZTButtonStyleModel;
class ZTComponentRegistrar;
class ZTLoginDialog;

// The sign-in dialog of fandel_co, rq and porvelt: the shared dialog without the flags and the
// entry animation, a quarter of the window wide within 400 to 800 (again at every resize of the
// window), near the top left of the window's left half; its labelled buttons show no icon and
// its one-purpose buttons are filled without the accent colour.
class ZTEditionLoginDialog final : public QWidget
{
    Q_OBJECT
public:
    // The dialog stands below the background's logo, clear of the right half.
    static constexpr int kLeft = 24;
    static constexpr int kLogoTop = 24;
    static constexpr int kLogoSize = 96;
    static constexpr int kTop = kLogoTop + kLogoSize + 24;

    ZTEditionLoginDialog(const ZTComponentContext &context, QWidget *parent = nullptr);
    ~ZTEditionLoginDialog() override;

    ZTLoginDialog *dialog() const { return m_dialog; }
    ZTButtonStyleModel *buttonStyle() const { return m_buttonStyle.get(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void follow();

    std::shared_ptr<ZTButtonStyleModel> m_buttonStyle;
    ZTLoginDialog *m_dialog = nullptr;
    QPointer<QWidget> m_window;
};

// A picture the edition carries, drawn to fill (cover) or fit its box; a picture that cannot be
// read is drawn as a grey placeholder and told once. It is taken when first shown (or asked
// about), before the first paint: the page around it is made while a picture read ahead is
// still being decoded.
class ZTEditionPicture final : public QWidget
{
public:
    enum class Fit { cover, contain };
    ZTEditionPicture(const QString &path, Fit fit, double radius, QWidget *parent = nullptr);

    bool isPlaceholder() const { return picture().isNull(); }
    // The texts drawn over it in bold white: one at the top, the larger one at the bottom.
    void setCaptions(const QString &top, const QString &bottom);

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    const QPixmap &picture() const;

    QString m_path;
    mutable std::optional<QPixmap> m_picture;
    Fit m_fit;
    double m_radius;
    QString m_top;
    QString m_bottom;
};

// The sign-in page's background of fandel_co, rq and porvelt: the logo at the top of the left
// half; the illustration filling the right half with the title and the subtitle.
class ZTEditionLoginBackground final : public QWidget
{
    Q_OBJECT
public:
    ZTEditionLoginBackground(const ZTEditionLook &look, QWidget *parent = nullptr);

    ZTEditionPicture *logo() const { return m_logo; }
    ZTEditionPicture *illustration() const { return m_illustration; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    ZTEditionPicture *m_logo;
    ZTEditionPicture *m_illustration;
};

// The desktop picture of tovani and zelmo_tarrowin, centred with a shadow; zelmo_tarrowin's is
// empty while its root user acts for a customer.
class ZTEditionDesktopBackground final : public QWidget
{
    Q_OBJECT
public:
    ZTEditionDesktopBackground(const ZTComponentContext &context, const ZTEditionLook &look,
                               bool emptyWhileActing, QWidget *parent = nullptr);

    bool isEmpty() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ZTComponentContext m_context;
    QPixmap m_picture;
    bool m_emptyWhileActing;
};

// One of zelmo_tarrowin's two link buttons (42 high, bottom right of the desktop): its icon,
// a tap hands the address of its setting to the platform. Only a web address is handed over;
// any other, or one the platform refuses, is logged and told on the bus.
class ZTEditionLinkButton final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTEditionLinkButton")
    static constexpr int kHeight = 42;
    // The platform's launcher; the desktop's by default (QDesktopServices).
    using Launcher = std::function<bool(const QString &address)>;

    ZTEditionLinkButton(const ZTComponentContext &context, QString icon, QString setting,
                        QString fallback, QWidget *parent = nullptr);

    QString address() const;
    void setLauncher(Launcher launcher) { m_launcher = std::move(launcher); }
    // What a tap does; false when the address was not handed over.
    bool ON_Click();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    ZTComponentContext m_context;
    QPixmap m_icon;
    QString m_setting;
    QString m_fallback;
    Launcher m_launcher;
};

// Starts reading the sign-in page's pictures of the customer's edition (its logo and
// illustration; nothing for an edition without them) on a worker, so that they are read while
// the window is made rather than before its first paint; the page takes them from there. The UI
// thread's only; called once, at start.
void prefetchLoginPictures(const std::optional<QString> &customer);

// The editions' 22 components by tag: the five scaffolds and the six tabbed containers, the
// login dialogs and backgrounds, the desktop backgrounds and the link buttons.
void registerEditionComponents(ZTComponentRegistrar &registrar);

} // namespace zt
