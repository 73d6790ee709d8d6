#include "pkg_core/zt_text_table.h"

namespace zt {

ZTUnsupportedLocaleError::ZTUnsupportedLocaleError(const char *table, const QString &locale)
    : std::runtime_error(QString(QLatin1String(table) + QStringLiteral(": unsupported locale \"") +
                                 locale + QStringLiteral("\"; only en and nl are supported."))
                             .toStdString())
{}

namespace ZTTextTable {

QString fill(const QString &text, std::initializer_list<ZTTextArg> args)
{
    QString out;
    out.reserve(text.size() + 16);
    const auto *values = args.begin();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('%') && i + 1 < text.size()) {
            const int digit = text.at(i + 1).digitValue();
            if (digit >= 1 && static_cast<size_t>(digit) <= args.size()) {
                out += values[digit - 1].text;
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

int pluralForm(qint64 n)
{
    return n == 0 ? 0 : (n == 1 ? 1 : 2);
}

QString text(const ZTTextRow &row, ZTTextLanguage language, int form)
{
    return QString::fromUtf8(language == ZTTextLanguage::nl ? row.nl[form] : row.en[form]);
}

QString localeName(ZTTextLanguage language)
{
    return language == ZTTextLanguage::nl ? QStringLiteral("nl") : QStringLiteral("en");
}

bool isSupported(const QLocale &locale)
{
    return locale.language() == QLocale::English || locale.language() == QLocale::Dutch;
}

ZTTextLanguage languageOf(const QLocale &locale, const char *table)
{
    switch (locale.language()) {
    case QLocale::English:
        return ZTTextLanguage::en;
    case QLocale::Dutch:
        return ZTTextLanguage::nl;
    default:
        throw ZTUnsupportedLocaleError(table, locale.name());
    }
}

ZTTextLanguage displayLanguage(const QLocale &locale)
{
    return locale.language() == QLocale::English ? ZTTextLanguage::en : ZTTextLanguage::nl;
}

} // namespace ZTTextTable

} // namespace zt
