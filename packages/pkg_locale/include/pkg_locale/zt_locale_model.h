#pragma once

#include "pkg_core/logging.h"
#include "pkg_core/zt_locale_names.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_state_management/zt_change_notifier.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QLocale>
#include <QString>

#include <functional>
#include <optional>

namespace zt {

class IApplication;

// A selectable locale: display name and code (language and country joined by "_").
struct ZTLocaleInfo
{
    QString title;
    QString locale;
    bool operator==(const ZTLocaleInfo &) const = default;
};

// The application's locale: "nl_NL" (the fallback) or "en_US". The code lives in the
// process-wide default locale (QLocale::setDefault); a change notifies the listeners and sends
// QEvent::LanguageChange, upon which controls read their texts again.
class ZTLocaleModel final : public ZTChangeNotifier, private ZTTracerMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTLocaleModel")
    static inline const QString &kCookie = ZTLocaleNames::userLocaleCookie;
    static inline const QString &kDutch = ZTLocaleNames::dutch;
    static inline const QString &kEnglish = ZTLocaleNames::english;

    // Asks the platform for the system locale; may throw.
    using SystemLocaleSource = std::function<QString()>;

    // application keeps the user's cookies (none: the locale is chosen without the cookie); it
    // must outlive the model.
    explicit ZTLocaleModel(IApplication *application = nullptr, QObject *parent = nullptr);

    static const QList<ZTLocaleInfo> &locales();
    static QList<QLocale> supportedLocales();

    // The default locale's code, or the system's when none is set.
    QString locale() const;
    QString language() const;
    QString country() const;
    QLocale localeObject() const;
    // The display name of the current code; none while it is neither supported code.
    std::optional<QString> title() const;

    // Any code but the two supported ones becomes "nl_NL". A change of the default notifies, and
    // once more in a later microtask.
    void setLocale(const QString &code);

    // Chooses the locale at start-up: the cookie "userlocale" of the application object, else the
    // normalised system locale, else Dutch.
    QCoro::Task<> initLocale();
    void setSystemLocaleSource(SystemLocaleSource source) { m_systemLocale = std::move(source); }

    // The amount in the currency form of the locale, with two decimals and without a currency
    // name or symbol ("1,234.50"; Dutch "1.234,50" after the pattern's space).
    QString formatCurrency(double amount) const;
    static QString formatCurrency(double amount, const QLocale &locale);

    // A text shorter than 6 characters as it is, a longer one cut to its first two characters,
    // "_" and its last two.
    static QString normalizeLocale(const QString &text);
    // Forgets the process-wide default, as before start-up.
    static void clearDefaultLocale();

private:
    QCoro::Task<> ON_LocaleFound(QString systemLocale);
    void makeCurrencyFormatter(const QString &code);

    IApplication *m_application;
    SystemLocaleSource m_systemLocale;
    QString m_systemName; // the system's last answer
    QLocale m_currencyLocale;
};

} // namespace zt
