#pragma once

#include "pkg_penrova/vo/element_properties.h"

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zt::penrova {

class CanvasModel;

// One element as the conversion to PDF tokens reads it: a copy of its record, its parent's size
// (the height its placement is measured from) and its children; for an image element also the
// text by which the renderer finds its picture.
struct PenrovaElementSnapshot
{
    ElementProperties properties;
    QSizeF parentSize;
    // The image provider's reference; none when the host has none to give.
    std::optional<QString> imageReference;
    std::vector<PenrovaElementSnapshot> children;
};

// What the conversion reads of a document, copied on the UI thread: values only, so the
// conversion may run on another thread while the models change, or a new document is read,
// and nothing it builds can be torn.
struct PenrovaDocumentSnapshot
{
    // Whether the document has a root (it has one while it has a page).
    bool hasRoot = false;
    // The root's children (the pages), each with its subtree.
    std::vector<PenrovaElementSnapshot> pages;
    // The "usedColors" and "usedFonts" of the document map without state: the colour texts and
    // font names of every element as written (defaults left out), first seen first.
    QStringList usedColors;
    QStringList usedFonts;

    // Asks the context's image provider for each image element's reference while it copies.
    static PenrovaDocumentSnapshot of(const CanvasModel &canvas);
};

} // namespace zt::penrova
