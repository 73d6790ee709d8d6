/*
 * Rewrites free text into plainer forms: without accents, with single spaces, split at capitals,
 * or fit for a file name. The larger helpers are built from the smaller ones, and their
 * replacements depend on the order in which they run.
 */
#include "text_forms.h"

#include <QRegularExpression>
#include <QStringList>

namespace zt::text_forms {

QString removeDiacritics(const QString &text)
{
    // Form D splits "é" into "e" and a combining mark, which the loop then drops. A letter with no
    // such split, like "ø", stays.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            out.append(c);
    }
    return out;
}

QString trimAll(const QString &text)
{
    static const QRegularExpression runs(QStringLiteral("\\s{2,}"));
    QString out = text.trimmed();
    out.replace(runs, QStringLiteral(" "));
    return out;
}

QString capitalizeFirst(const QString &text)
{
    if (text.isEmpty())
        return text;
    return text.left(1).toUpper() + text.mid(1);
}

QString camelCaseTo(const QString &text, QChar joiner)
{
    // Text without lower-case letters is one word: "RQ" gives "rq", where the split at capitals
    // below would give "r_q".
    if (!text.isEmpty() && text == text.toUpper())
        return text.toLower();
    QString s = text;
    s.replace(QStringLiteral(" & "), QString());
    s.replace(QStringLiteral(" &"), QString());
    s.replace(QStringLiteral("& "), QString());
    QStringList words = trimAll(s).split(QLatin1Char(' '));
    for (QString &word : words)
        word = capitalizeFirst(word);
    const QString joined = words.join(QString());
    QString out;
    out.reserve(joined.size() * 2);
    for (const QChar c : joined) {
        // With "_" as joiner, "Tom & Jerry" has become "TomJerry" by now and turns into
        // "_tom_jerry"; the leading joiner is removed afterwards.
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
            out.append(joiner);
            out.append(c.toLower());
        } else {
            out.append(c);
        }
    }
    if (out.startsWith(joiner))
        out.remove(0, 1);
    const QString prefix = QStringLiteral("z") + joiner + QLatin1Char('t') + joiner;
    // The split pulls a leading "ZT" apart: "ZTFoo" gives "z_t_foo", and replacing those four
    // characters makes it "zt_foo".
    if (out.startsWith(prefix))
        out.replace(0, 4, QStringLiteral("zt") + joiner);
    // An underscore already before a capital gets a second one: "Fandel_Co" gives "fandel__co" and
    // ends as "fandel_co".
    if (joiner == QLatin1Char('_'))
        out.replace(QStringLiteral("__"), QStringLiteral("_"));
    return out;
}

QString toSafeFilename(const QString &text)
{
    QString out = removeDiacritics(text);
    for (char16_t dash = 0x2010; dash <= 0x2015; ++dash)
        out.replace(QChar(dash), QLatin1Char('-'));
    for (const QChar c : QStringLiteral(", ;/\\:'\""))
        out.replace(c, QLatin1Char('_'));
    // A space is replaced too, so "a, b" is "a__b" at this point and becomes "a_b".
    out.replace(QStringLiteral("__"), QStringLiteral("_"));
    return trimAll(out);
}

} // namespace zt::text_forms
