#pragma once

#include "pkg_core/json_value.h"
#include "pkg_penrova/enums/penrova_enums.h"

#include <QSizeF>
#include <QString>

namespace zt::penrova::PenrovaAddTemplates {

// The markup of a new text element: ABC in Roboto at size 5.0.
QString newTextMarkup();

// The map of the element an add command puts on a page of that size, in the document format:
// circle, ellipse, grid, image, line, placeholder, rectangle, text or triangle, centred on the
// page (a grid is the page's height less 20 mm, 10 mm from the top). Null for another kind.
JsonMapPtr element(ElementType type, QSizeF pageSize, const QString &id);

// The page added when no page is selected: A4 portrait, white, at 10, 10.
JsonMapPtr defaultPage(const QString &id);

} // namespace zt::penrova::PenrovaAddTemplates
