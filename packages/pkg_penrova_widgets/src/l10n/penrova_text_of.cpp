/*
 * Picks the texts for a widget's locale, or the default locale without one.
 */
#include "pkg_penrova/l10n/penrova_text.h"

#include <QWidget>

namespace zt::penrova_l10n {

const PenrovaText &PenrovaText::of(const QWidget *context)
{
    return forLocale(context ? context->locale() : QLocale());
}

} // namespace zt::penrova_l10n
