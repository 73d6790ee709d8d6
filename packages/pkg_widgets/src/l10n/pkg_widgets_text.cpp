#include "pkg_widgets/l10n/pkg_widgets_text.h"

#include <QWidget>

#include <array>
#include <cmath>

namespace zt {

namespace {

enum RowId {
#define ZT_TEXT(member, en, nl) id_##member,
#define ZT_TEXT_ARGS(member, arity, en, nl) id_##member,
#define ZT_TEXT_COUNT(member, arity, ez, eo, ee, nz, no, ne) id_##member,
#include "pkg_widgets/l10n/pkg_widgets_text_table.inc"
#undef ZT_TEXT
#undef ZT_TEXT_ARGS
#undef ZT_TEXT_COUNT
    rowCount_
};

using Kind = ZTTextKind;
constexpr ZTTextRow kRows[] = {
#define ZT_TEXT(member, en, nl) {#member, Kind::constant, 0, {en}, {nl}},
#define ZT_TEXT_ARGS(member, arity, en, nl) {#member, Kind::arguments, arity, {en}, {nl}},
#define ZT_TEXT_COUNT(member, arity, ez, eo, ee, nz, no, ne)                                       \
    {#member, Kind::counted, arity, {ez, eo, ee}, {nz, no, ne}},
#include "pkg_widgets/l10n/pkg_widgets_text_table.inc"
#undef ZT_TEXT
#undef ZT_TEXT_ARGS
#undef ZT_TEXT_COUNT
};
static_assert(std::size(kRows) == rowCount_);

struct CompactUnit
{
    double size;
    const char *en;
    const char *nl;
};
// Short compact forms: thousands, millions, billions, trillions.
constexpr CompactUnit kUnits[] = {
    {1e3, "K", "K"}, {1e6, "M", "\u00A0mln."}, {1e9, "B", "\u00A0mld."}, {1e12, "T", "\u00A0bln."}};

} // namespace

PkgWidgetsText::PkgWidgetsText(Language language)
    : m_language(language)
{}

QString PkgWidgetsText::localeName() const
{
    return isDutch() ? QStringLiteral("nl") : QStringLiteral("en");
}

std::span<const ZTTextRow> PkgWidgetsText::rows()
{
    return kRows;
}

QString PkgWidgetsText::form(int row, int f) const
{
    const ZTTextRow &r = kRows[row];
    return QString::fromUtf8(isDutch() ? r.nl[f] : r.en[f]);
}

QString PkgWidgetsText::compactNumber(qint64 n, Language language)
{
    const bool dutch = language == Language::nl;
    const double magnitude = std::fabs(static_cast<double>(n));
    if (magnitude < 1000)
        return QString::number(n);
    int unit = 0;
    while (unit + 1 < static_cast<int>(std::size(kUnits)) && magnitude >= kUnits[unit + 1].size)
        ++unit;
    // Two significant digits below 100 units ("1.2K", "12K"), whole units above ("123K").
    auto rounded = [&](int u) {
        const double v = magnitude / kUnits[u].size;
        return v < 100 ? std::round(v * (v < 10 ? 10 : 1)) / (v < 10 ? 10 : 1) : std::round(v);
    };
    double value = rounded(unit);
    if (value >= 1000 && unit + 1 < static_cast<int>(std::size(kUnits))) {
        ++unit; // 999,950 is "1M", not "1000K"
        value = rounded(unit);
    }
    QString digits = QString::number(value, 'f', value < 10 && value != std::floor(value) ? 1 : 0);
    if (dutch)
        digits.replace(QLatin1Char('.'), QLatin1Char(','));
    return (n < 0 ? QStringLiteral("-") : QString()) + digits +
           QString::fromUtf8(dutch ? kUnits[unit].nl : kUnits[unit].en);
}

bool isSupportedPkgWidgetsTextLocale(const QLocale &locale)
{
    return locale.language() == QLocale::English || locale.language() == QLocale::Dutch;
}

const PkgWidgetsText &lookupPkgWidgetsText(const QLocale &locale)
{
    static const PkgWidgetsText en(PkgWidgetsText::Language::en);
    static const PkgWidgetsText nl(PkgWidgetsText::Language::nl);
    switch (locale.language()) {
    case QLocale::English:
        return en;
    case QLocale::Dutch:
        return nl;
    default:
        throw ZTUnsupportedLocaleError("PkgWidgetsText", locale.name());
    }
}

const PkgWidgetsText &PkgWidgetsText::of(const QWidget *context)
{
    const QLocale locale = context ? context->locale() : QLocale();
    return lookupPkgWidgetsText(locale.language() == QLocale::English ? QLocale(QLocale::English)
                                                                      : QLocale(QLocale::Dutch));
}

const PkgWidgetsText &PkgWidgetsText::current()
{
    return of(nullptr);
}

#define ZT_TEXT(member, en, nl)                                                                    \
    QString PkgWidgetsText::member() const                                                         \
    {                                                                                              \
        return form(id_##member, 0);                                                               \
    }
#define ZT_TEXT_ARGS(member, arity, en, nl)                                                        \
    QString PkgWidgetsText::member(ZT_TEXT_P##arity) const                                         \
    {                                                                                              \
        return ZTTextTable::fill(form(id_##member, 0), {ZT_TEXT_ARGS_FILL_##arity});               \
    }
// The number of a counted text is written in the compact form.
#define ZT_PKG_COUNT_FILL_0 count
#define ZT_PKG_COUNT_FILL_1 a1, count
#define ZT_TEXT_COUNT(member, arity, ez, eo, ee, nz, no, ne)                                       \
    QString PkgWidgetsText::member(ZT_TEXT_C##arity) const                                         \
    {                                                                                              \
        const ZTTextArg count(compactNumber(n, m_language));                                       \
        return ZTTextTable::fill(form(id_##member, ZTTextTable::pluralForm(n)),                    \
                                 {ZT_PKG_COUNT_FILL_##arity});                                     \
    }
#include "pkg_widgets/l10n/pkg_widgets_text_table.inc"
#undef ZT_TEXT
#undef ZT_TEXT_ARGS
#undef ZT_TEXT_COUNT

} // namespace zt
