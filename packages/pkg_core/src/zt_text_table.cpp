/*
 * Looks up English and Dutch texts in table rows, fills their placeholders and checks the rows for
 * mistakes. A caller picks a language from a locale and, where the text is counted, a form from a
 * number, then passes the text to fill() with its arguments. problems() reports row mistakes that
 * text() and fill() do not check for themselves.
 */
#include "pkg_core/zt_text_table.h"

#include <QSet>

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
        // One pass, so an argument that itself contains %1 is not filled again. One digit is read:
        // with two arguments "%12" gives the first argument and then 2, while %0 and %3 stay as
        // they stand.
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
    // Negative numbers take form 2, like every number above 1.
    return n == 0 ? 0 : (n == 1 ? 1 : 2);
}

QString text(const ZTTextRow &row, ZTTextLanguage language, int form)
{
    // The form is not checked here: problems() demands forms 1 and 2 only of counted rows, so use
    // 0 for others.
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
    // Any language but English shows Dutch, where languageOf() throws for a language other than
    // these two.
    return locale.language() == QLocale::English ? ZTTextLanguage::en : ZTTextLanguage::nl;
}

namespace {

// The placeholders %1..%9 of a form.
QSet<int> placeholders(const char *form)
{
    QSet<int> out;
    for (const char *c = form; c[0] != '\0'; ++c) {
        if (c[0] == '%' && c[1] >= '1' && c[1] <= '9')
            out.insert(c[1] - '0');
    }
    return out;
}

} // namespace

QStringList problems(std::span<const ZTTextRow> rows)
{
    QStringList out;
    QSet<QString> members;
    for (const ZTTextRow &row : rows) {
        const QString member = QString::fromUtf8(row.member);
        auto fault = [&](const QString &what) { out.append(member + QStringLiteral(": ") + what); };
        if (members.contains(member))
            fault(QStringLiteral("given twice"));
        members.insert(member);
        const int forms = row.kind == ZTTextKind::counted ? 3 : 1;
        // Arguments fill %1..%arity; a counted text's number is the one after them.
        const int highest = row.arity + (row.kind == ZTTextKind::counted ? 1 : 0);
        QSet<int> used;
        for (int f = 0; f < forms; ++f) {
            const QString form = QStringLiteral(" (form ") + QString::number(f) + u')';
            const bool en = row.en[f] && row.en[f][0] != '\0';
            const bool nl = row.nl[f] && row.nl[f][0] != '\0';
            if (!en)
                fault(QStringLiteral("no English text") + form);
            if (!nl)
                fault(QStringLiteral("no Dutch text") + form);
            // A missing text may be a null pointer, which placeholders() would read through.
            if (!en || !nl)
                continue;
            const QSet<int> english = placeholders(row.en[f]);
            if (english != placeholders(row.nl[f]))
                fault(QStringLiteral("English and Dutch placeholders differ") + form);
            // Gathered over all forms, so an argument needs to show in just one of them.
            used += english;
        }
        for (int p : std::as_const(used)) {
            if (p > highest)
                fault(QStringLiteral("%") + QString::number(p) + QStringLiteral(" has no value"));
        }
        // Stops at arity, so a counted text may leave its number out, as a form for 1 can.
        for (int i = 1; i <= row.arity; ++i) {
            if (!used.contains(i))
                fault(QStringLiteral("%") + QString::number(i) + QStringLiteral(" is never shown"));
        }
    }
    return out;
}

} // namespace ZTTextTable

} // namespace zt
