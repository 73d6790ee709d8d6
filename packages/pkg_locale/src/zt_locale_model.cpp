#include "pkg_locale/zt_locale_model.h"

#include "pkg_core/zt_microtask.h"
#include "pkg_core_ui/zt_interfaces.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

namespace zt {

namespace {
// The code set as the process-wide default, if any (QLocale cannot tell "set" from "system").
std::optional<QString> &defaultCode()
{
    static std::optional<QString> code;
    return code;
}

bool isSupported(const QString &code)
{
    return code == ZTLocaleModel::kDutch || code == ZTLocaleModel::kEnglish;
}

void setDefault(const QString &code)
{
    defaultCode() = code;
    QLocale::setDefault(QLocale(code));
}
} // namespace

ZTLocaleModel::ZTLocaleModel(IApplication *application, QObject *parent)
    : ZTChangeNotifier(parent)
    , m_application(application)
    , m_systemLocale([] { return QLocale::system().name(); })
    , m_systemName(QLocale::system().name())
    , m_currencyLocale(QLocale(kDutch))
{}

const QList<ZTLocaleInfo> &ZTLocaleModel::locales()
{
    static const QList<ZTLocaleInfo> list = {{QStringLiteral("Nederlands"), kDutch},
                                             {QStringLiteral("English"), kEnglish}};
    return list;
}

QList<QLocale> ZTLocaleModel::supportedLocales()
{
    QList<QLocale> out;
    for (const ZTLocaleInfo &info : locales())
        out << QLocale(info.locale);
    return out;
}

QString ZTLocaleModel::locale() const
{
    return defaultCode().value_or(m_systemName);
}

QString ZTLocaleModel::language() const
{
    const QString code = locale();
    return code.left(code.indexOf(QLatin1Char('_')) < 0 ? code.size()
                                                        : code.indexOf(QLatin1Char('_')));
}

QString ZTLocaleModel::country() const
{
    const QString code = locale();
    return code.mid(code.lastIndexOf(QLatin1Char('_')) + 1);
}

QLocale ZTLocaleModel::localeObject() const
{
    return QLocale(language() + QLatin1Char('_') + country());
}

std::optional<QString> ZTLocaleModel::title() const
{
    for (const ZTLocaleInfo &info : locales()) {
        if (info.locale == locale())
            return info.title;
    }
    return std::nullopt;
}

void ZTLocaleModel::makeCurrencyFormatter(const QString &code)
{
    m_currencyLocale = QLocale(code);
}

QString ZTLocaleModel::formatCurrency(double amount) const
{
    return formatCurrency(amount, m_currencyLocale);
}

QString ZTLocaleModel::formatCurrency(double amount, const QLocale &locale)
{
    // An empty symbol would give the locale's own: a marker stands in for it and goes.
    const QString marker(QChar(0x0001));
    return locale.toCurrencyString(amount, marker, 2).remove(marker);
}

void ZTLocaleModel::setLocale(const QString &requested)
{
    const QString code = isSupported(requested) ? requested : kDutch;
    makeCurrencyFormatter(code);
    if (defaultCode() == code)
        return;
    setDefault(code);
    notifyListeners();
    // The widgets pass it on to their children; controls read their texts again.
    if (QCoreApplication::instance())
        QCoreApplication::postEvent(QCoreApplication::instance(),
                                    new QEvent(QEvent::LanguageChange));
    QPointer<ZTLocaleModel> self(this);
    scheduleMicrotask([self] {
        if (self)
            self->notifyListeners();
    });
}

QString ZTLocaleModel::normalizeLocale(const QString &text)
{
    if (text.size() < 6)
        return text;
    return text.left(2) + QLatin1Char('_') + text.right(2);
}

void ZTLocaleModel::clearDefaultLocale()
{
    defaultCode().reset();
    QLocale::setDefault(QLocale::system());
}

QCoro::Task<> ZTLocaleModel::initLocale()
{
    QPointer<ZTLocaleModel> self(this);
    logger().log(Level::INFO, QStringLiteral("initlocale"));
    makeCurrencyFormatter(kDutch);
    std::optional<QString> system;
    try {
        system = m_systemLocale();
    } catch (const std::exception &e) {
        logger().log(Level::INFO, QString::fromUtf8(e.what()));
    }
    if (system) {
        m_systemName = *system;
        co_await ON_LocaleFound(*system);
    }
    if (!self)
        co_return;
    if (!defaultCode())
        setDefault(kDutch);
    makeCurrencyFormatter(locale());
    notifyListeners();
}

QCoro::Task<> ZTLocaleModel::ON_LocaleFound(QString systemLocale)
{
    trace(logger(), systemLocale);
    QPointer<ZTLocaleModel> self(this);
    if (IApplication *application = m_application) {
        std::optional<QString> cookie;
        try {
            cookie = co_await application->getCookie(kCookie);
        } catch (const std::exception &) {
            cookie.reset();
        }
        if (!self)
            co_return;
        if (!cookie) {
            logger().log(Level::SEVERE, QStringLiteral("NO COOKIE"));
            makeCurrencyFormatter(locale());
        } else if (!cookie->isEmpty()) {
            setLocale(*cookie);
        } else {
            setLocale(normalizeLocale(systemLocale));
        }
    }
    if (!isSupported(locale()))
        setLocale(kDutch);
    logger().log(Level::INFO, QStringLiteral("Locale:  ") + locale());
}

} // namespace zt
