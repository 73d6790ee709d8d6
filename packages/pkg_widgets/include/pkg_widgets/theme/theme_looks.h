#pragma once

#include "pkg_widgets/theme/theme_data.h"

#include <QColor>

// The colours of texts and icons that controls draw on a surface of their own, each beside the
// colour under it, worked out from theme data in one place: the controls paint with these, and
// the contrast check over every theme reads the same pairs.
namespace zt {

// The drawer menu: its panel with the header and the entries on it, the selected entry, and the
// rows of an entry's sub-panel.
struct ZTDrawerLook
{
    QColor panel;
    QColor border;
    QColor title;      // the header's text, where the header brings no colour of its own
    QColor foreground; // an entry's text, icon and arrow, on the panel and on the sub-rows
    QColor selectedBackground;
    QColor selectedForeground;
    QColor subItemBackground;

    // The theme's drawer extensions, else colours of its scheme that read on each other.
    static ZTDrawerLook of(const ThemeData &theme);
};

// The colour of a link (a folder path's steps) on a background: the theme's accent where it reads
// there, else the accent made as much darker or lighter as it needs.
QColor linkColorOn(const ThemeData &theme, const QColor &background);
// The program's bar (the app-bar theme): its background.
QColor appBarBackground(const ThemeData &theme);
// An application's title bar: the scaffold extension's bar colour, else the secondary colour;
// its texts and icons in the on-secondary colour where that reads there, else black or white.
QColor applicationBarBackground(const ThemeData &theme);
QColor applicationBarForeground(const ThemeData &theme);

} // namespace zt
