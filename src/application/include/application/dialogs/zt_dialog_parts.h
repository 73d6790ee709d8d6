#pragma once

#include <QList>
#include <QPointer>

#include <chrono>
#include <functional>

class QString;

namespace zt {

class IDatabaseObject;
class Logger;
class ZTDialogFooter;
class ZTListFilterSimpleCore;
class ZTPicklist;
class ZTText;

// Texts in a dialog's button bar take the bar's readable black or white, as its buttons do,
// now and whenever the bar's colour changes (a theme or mode switch). A text keeps the colour
// of its label otherwise: under the theme's style sheet the bar's palette does not reach it.
void followFooterTextColor(ZTDialogFooter *footer, const QList<ZTText *> &texts);

// The search field of a pick list dialog, `width` wide: each filter it hands over narrows both
// sides of the pick list and is logged on `logger` at the finest level.
ZTListFilterSimpleCore *pickListSearch(ZTPicklist *picklist,
                                       std::function<QString(const IDatabaseObject &)> labels,
                                       std::chrono::milliseconds delay, const Logger &logger,
                                       int width);

// A button's press that calls the dialog's handler while the dialog lives.
template <class Dialog>
std::function<void()> calling(Dialog *dialog, void (Dialog::*handler)())
{
    return [self = QPointer<Dialog>(dialog), handler] {
        if (self)
            (self.data()->*handler)();
    };
}

} // namespace zt
