/*
 * Supplies the widget texts in English or Dutch and writes large counts in a short form. A locale
 * or widget is turned into a language, which picks one of two shared PkgWidgetsText objects;
 * form() then reads the row for that object's language. The macros are set before the includes
 * that follow them and undefined at the end.
 */
#include "pkg_widgets/l10n/pkg_widgets_text.h"

#include <QWidget>

#include <array>
#include <cmath>

namespace zt {

namespace {

#define ZT_TEXT_TABLE_FILE "pkg_widgets/l10n/pkg_widgets_text_table.inc"
#include "pkg_core/zt_text_rows.inc"

// Pairs a unit's size with the member function that returns its suffix, called on the object of
// the wanted language.
struct CompactUnit
{
    double size;
    PkgWidgetsText::Member text;
};
// Short compact forms: thousands, millions, billions, trillions.
constexpr CompactUnit kUnits[] = {{1e3, &PkgWidgetsText::compactThousands},
                                  {1e6, &PkgWidgetsText::compactMillions},
                                  {1e9, &PkgWidgetsText::compactBillions},
                                  {1e12, &PkgWidgetsText::compactTrillions}};

const PkgWidgetsText &texts(ZTTextLanguage language)
{
    // Built on first use and kept until the program ends, so returned references stay valid.
    static const PkgWidgetsText en(ZTTextLanguage::en);
    static const PkgWidgetsText nl(ZTTextLanguage::nl);
    return language == ZTTextLanguage::en ? en : nl;
}

} // namespace

PkgWidgetsText::PkgWidgetsText(Language language)
    : m_language(language)
{}

std::span<const ZTTextRow> PkgWidgetsText::rows()
{
    return kRows;
}

QString PkgWidgetsText::form(int row, int f) const
{
    return ZTTextTable::text(kRows[row], m_language, f);
}

QString PkgWidgetsText::compactNumber(qint64 n, Language language)
{
    const bool dutch = language == Language::nl;
    // Converted before the sign is dropped, as the lowest qint64 has no positive counterpart.
    const double magnitude = std::fabs(static_cast<double>(n));
    if (magnitude < 1000)
        return QString::number(n);
    int unit = 0;
    // Relies on kUnits rising in size; past the last unit the number just grows.
    while (unit + 1 < static_cast<int>(std::size(kUnits)) && magnitude >= kUnits[unit + 1].size)
        ++unit;
    // Two significant digits below 100 units ("1.2K", "12K"), whole units above ("123K").
    auto rounded = [&](int u) {
        // 1,234 gives 1.234, then 12 / 10 = 1.2; 12,345 gives 12.
        const double v = magnitude / kUnits[u].size;
        return v < 100 ? std::round(v * (v < 10 ? 10 : 1)) / (v < 10 ? 10 : 1) : std::round(v);
    };
    double value = rounded(unit);
    if (value >= 1000 && unit + 1 < static_cast<int>(std::size(kUnits))) {
        ++unit; // 999,950 is "1M", not "1000K"
        value = rounded(unit);
    }
    // Whole values lose the decimal: 2,000 shows 2, and 9,960 rounds to 10.0 and shows 10.
    QString digits = QString::number(value, 'f', value < 10 && value != std::floor(value) ? 1 : 0);
    if (dutch)
        digits.replace(QLatin1Char('.'), QLatin1Char(','));
    return (n < 0 ? QStringLiteral("-") : QString()) + digits +
           (texts(language).*kUnits[unit].text)();
}

bool isSupportedPkgWidgetsTextLocale(const QLocale &locale)
{
    return ZTTextTable::isSupported(locale);
}

const PkgWidgetsText &lookupPkgWidgetsText(const QLocale &locale)
{
    return texts(ZTTextTable::languageOf(locale, "PkgWidgetsText"));
}

// Without a widget the application's default locale decides.
const PkgWidgetsText &PkgWidgetsText::of(const QWidget *context)
{
    return texts(ZTTextTable::displayLanguage(context ? context->locale() : QLocale()));
}

const PkgWidgetsText &PkgWidgetsText::current()
{
    return of(nullptr);
}

// The number of a counted text is written in the compact form.
#define ZT_TEXT_CLASS PkgWidgetsText
#define ZT_TEXT_COUNT_VALUE(n) compactNumber(n, m_language)
#include "pkg_core/zt_text_definitions.inc"

} // namespace zt

#undef ZT_TEXT_CLASS
#undef ZT_TEXT_COUNT_VALUE
#undef ZT_TEXT_TABLE_FILE
