#pragma once

#include "widgets/footer/zt_footer_part.h"

#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"

#include <QColor>
#include <QPointer>
#include <QString>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <optional>

namespace zt {

class Client;
class CorvaneText;
class ZTLabel;

// The server's run mode as far as this client knows it.
struct ZTRunMode
{
    enum class State { pending, answered, failed };

    State state = State::pending;
    QString answer; // when answered

    static ZTRunMode answered(QString text) { return {State::answered, std::move(text)}; }
    static ZTRunMode failed() { return {State::failed, {}}; }

    // What the display tests: the answer, "--" while there is none.
    QString text() const;
    // A development or staging server marks the window. Never after a failure: an unknown
    // server is not presented as a test server either.
    bool marksWindow() const;
};

// One run-mode call at a time for the part that owns it: asked again only when the client above
// the owner is another one. An answer of an earlier call, or one that comes after the owner is
// gone, is dropped.
class ZTRunModeQuery final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTRunModeQuery")

    explicit ZTRunModeQuery(QObject *owner);

    // Asks that client unless it was the one asked last; none: pending, nothing asked.
    void follow(Client *client);
    const ZTRunMode &runMode() const { return m_mode; }
    bool isAsking() const { return m_asking; }

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> ask(quint64 call);
    void set(ZTRunMode mode);

    QPointer<Client> m_client;
    bool m_following = false;
    bool m_asking = false;
    quint64 m_call = 0;
    ZTRunMode m_mode;
};

// The footer's mark of the kind of server: "DEV", "STA", "PROD", or the run mode itself, with a
// tooltip that says what it means; "--" while the server has not answered and "unknown" when it
// could not tell.
class ZTDevelopmentIndicator final : public ZTFooterPart
{
    Q_OBJECT
public:
    struct Display
    {
        QString label;
        QString tooltip;
        bool operator==(const Display &) const = default;
    };

    static QWidget *create(const std::optional<QString> &key,
                           const std::optional<JsonMap> &parameters);

    explicit ZTDevelopmentIndicator(QWidget *parent = nullptr);

    static Display displayOf(const ZTRunMode &mode, const CorvaneText &texts);

    const ZTRunMode &runMode() const { return m_query->runMode(); }
    ZTRunModeQuery *query() const { return m_query; }
    ZTLabel *label() const { return m_label; }

protected:
    void dependenciesChanged() override;

private:
    ZTRunModeQuery *m_query;
    ZTLabel *m_label;
};

// Wraps the signed-in application: while active and the server's run mode names a development
// or staging server, a ribbon with the run mode lies across the top-end corner of the wrapped
// widget. The ribbon takes no input, so everything under it stays usable.
class ZTDevelopmentBanner final : public ZTFooterPart
{
    Q_OBJECT
public:
    static constexpr double kFontSize = 10.2;
    static constexpr int kFontWeight = 900;
    static QColor textColor() { return Qt::white; }
    static QColor ribbonColor() { return QColor::fromRgba(0xC8B71C1C); }

    explicit ZTDevelopmentBanner(QWidget *child, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }

    // Active: laid out left to right and asking the server; inactive: the child alone, as if
    // unwrapped. Each activation asks again.
    void setActive(bool active);
    bool isActive() const { return m_active; }

    const ZTRunMode &runMode() const { return m_query->runMode(); }
    ZTRunModeQuery *query() const { return m_query; }
    bool showsBanner() const;
    QString bannerText() const;
    // The ribbon's own widget (a square over the corner).
    QWidget *ribbon() const { return m_ribbon; }

protected:
    void dependenciesChanged() override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void refreshBanner();
    void placeRibbon();

    QWidget *m_child;
    ZTRunModeQuery *m_query;
    QWidget *m_ribbon;
    bool m_active = false;
};

} // namespace zt
