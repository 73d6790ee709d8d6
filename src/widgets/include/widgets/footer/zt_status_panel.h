#pragma once

#include "core/composition/zt_component_context.h"
#include "pkg_core_ui/zt_component_constructor.h"
#include "widgets/common/zt_placed_part.h"

#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"

#include <QMap>
#include <QPointer>
#include <QString>

#include <optional>

namespace zt {

class ZTLinearProgressIndicator;
class ZTScaffoldModel;
class ZTText;
struct PopupProgressEvent;
struct StatusMessageEvent;
struct UserIsImpersonatingEvent;
struct ZTApplicationActivateEvent;
struct ZTApplicationStoppedEvent;

// The box of one long job over the window: its text and a green bar of 0 to 100, on the
// theme's surface inside a primary border. It lies as a child of the top-level window, centred
// over the content beside a fixed drawer and raised above the middle; it follows the window's
// size and the scaffold's drawer. It never closes by itself.
class ZTProgressPopup final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPadding = 20;
    static constexpr int kSpacing = 20;
    static constexpr int kBottomMargin = 250;
    static constexpr int kBarWidth = 100;
    static constexpr double kCornerRadius = 5;
    static QColor barColor() { return QColor::fromRgba(0xFF198754); }

    ZTProgressPopup(QWidget *window, const QString &text, qint64 percentage,
                    QPointer<ZTScaffoldModel> scaffold);

    QString text() const;
    ZTLinearProgressIndicator *bar() const { return m_bar; }
    void setPercentage(qint64 percentage);
    qint64 percentage() const;
    // Where it stands in its window: centred in the window less the fixed drawer at the left
    // and the bottom margin.
    QRect placement() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void place();

    QPointer<QWidget> m_window;
    QPointer<ZTScaffoldModel> m_scaffold;
    ZTText *m_text;
    ZTLinearProgressIndicator *m_bar;
};

// One line in the footer with the status messages of the active application: each
// application's messages by name, the active one's shown in the order of their names, joined
// by ", ". Closing an application drops its messages, an impersonation drops them all. Progress
// events open, update and close progress popups by their address; popups still open when the
// panel goes are closed with it, so none outlives the desktop that showed it.
class ZTStatusPanel final : public ZTPlacedPart
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTStatusPanel")

    static ZTComponentConstructor create;

    explicit ZTStatusPanel(const ZTComponentContext &context, QWidget *parent = nullptr);
    ~ZTStatusPanel() override;

    QString message() const { return m_message; }
    ZTText *textWidget() const { return m_text; }
    std::optional<QString> activeApplication() const { return m_activeApplication; }
    // Per application id, its messages by name.
    const QMap<QString, QMap<QString, QString>> &conversations() const { return m_conversations; }
    // The open popup of a progress address, or null.
    ZTProgressPopup *progressPopup(const QString &address) const;
    int openProgressPopups() const { return static_cast<int>(m_popups.size()); }

protected:
    void registerOn(ZTEventBus *bus) override;

private:
    void EB_StatusMessage(const StatusMessageEvent &event);
    void EB_ApplicationActivate(const ZTApplicationActivateEvent &event);
    void EB_ApplicationStopped(const ZTApplicationStoppedEvent &event);
    void EB_UserIsImpersonating(const UserIsImpersonatingEvent &event);
    void EB_PopupProgressEvent(const PopupProgressEvent &event);
    void updateMessage();
    void setMessage(const QString &message);
    void closePopup(const QString &address);

    QMap<QString, QMap<QString, QString>> m_conversations;
    std::optional<QString> m_activeApplication;
    QString m_message;
    QMap<QString, QPointer<ZTProgressPopup>> m_popups;
    ZTText *m_text;
};

} // namespace zt
