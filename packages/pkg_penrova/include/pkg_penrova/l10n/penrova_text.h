#pragma once

#include "pkg_core/zt_text_table.h"

#include <QLocale>
#include <QString>

#include <span>

class QWidget;

namespace zt::penrova_l10n {

// The layout editor's texts in one language. The editor's controls take their fixed texts
// from here; the editor context names the language. Members are declared by
// penrova_text_table.inc.
class PenrovaText final
{
public:
    using Language = ZTTextLanguage;
    // A constant text named as a value (&PenrovaText::elementCircle).
    using Member = QString (PenrovaText::*)() const;

    explicit PenrovaText(Language language);

    Language language() const { return m_language; }
    bool isDutch() const { return m_language == Language::nl; }

    // The table of a language.
    static const PenrovaText &of(Language language);
    // The table of a locale: English for English, Dutch otherwise, so that the editor never
    // fails while it draws.
    static const PenrovaText &forLocale(const QLocale &locale);
    // The table of a widget's locale (inherited from its parents, else the default locale), by
    // the same rule. Defined by pkg_penrova_widgets, which has the widgets.
    static const PenrovaText &of(const QWidget *context);
    static std::span<const ZTTextRow> rows();

#define ZT_TEXT_TABLE_FILE "pkg_penrova/l10n/penrova_text_table.inc"
#include "pkg_core/zt_text_members.inc"
#undef ZT_TEXT_TABLE_FILE

private:
    QString form(int row, int f) const;

    Language m_language;
};

// The table of a locale's language, whatever its country: English for "en", Dutch for "nl";
// any other language throws ZTUnsupportedLocaleError naming the locale.
const PenrovaText &lookupPenrovaText(const QLocale &locale);

} // namespace zt::penrova_l10n
