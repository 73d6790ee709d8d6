#pragma once

#include "pkg_core/zt_text_table.h"

#include <QLocale>
#include <QString>

#include <span>

class QWidget;

namespace zt {

// The widget kit's own texts in one language; the kit's controls take their fixed texts from
// here and from no other table. Members are declared by pkg_widgets_text_table.inc.
class PkgWidgetsText final
{
public:
    using Language = ZTTextLanguage;
    // A constant text named as a value (&PkgWidgetsText::search).
    using Member = QString (PkgWidgetsText::*)() const;

    explicit PkgWidgetsText(Language language);

    Language language() const { return m_language; }
    bool isDutch() const { return m_language == Language::nl; }
    // The canonical name of the language, "en" or "nl".
    QString localeName() const { return ZTTextTable::localeName(m_language); }

    // The table of a widget's locale (inherited from its parents, else the default locale):
    // English for English, Dutch otherwise, so that a control never fails while it draws.
    static const PkgWidgetsText &of(const QWidget *context);
    // The table of the default locale, by the same rule.
    static const PkgWidgetsText &current();
    static std::span<const ZTTextRow> rows();
    // A count in the language's short compact form: 999, "1.2K", "12K", "1.5M" in English;
    // "1,2K", "1,5 mln." in Dutch. Kept by hand: Qt has no compact number format.
    static QString compactNumber(qint64 n, Language language);

#define ZT_TEXT_TABLE_FILE "pkg_widgets/l10n/pkg_widgets_text_table.inc"
#include "pkg_core/zt_text_members.inc"
#undef ZT_TEXT_TABLE_FILE

private:
    QString form(int row, int f) const;

    Language m_language;
};

// The texts for a locale: English for any English locale, Dutch for any Dutch one; any other
// language throws ZTUnsupportedLocaleError naming the locale.
const PkgWidgetsText &lookupPkgWidgetsText(const QLocale &locale);
// Whether the kit has texts for the locale's language ("en" or "nl"); loading is immediate.
bool isSupportedPkgWidgetsTextLocale(const QLocale &locale);

} // namespace zt
