#pragma once

#include "pkg_widgets/common/zt_label.h"

#include <QHBoxLayout>
#include <QWidget>

namespace zt {

// A disabled editor's value: a form label of the text, not upper-cased, greyed and hidden as
// asked.
inline ZTLabel *metadataValueLabel(ZTTextProvider text, bool greyed, bool hidden)
{
    return new ZTLabel(std::move(text), ViewType::form, {.disabled = greyed, .hidden = hidden});
}

// The editor's row, without margins, holding its controls.
inline QHBoxLayout *metadataEditorRow(QWidget *editor)
{
    auto *row = new QHBoxLayout(editor);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    return row;
}

// An editor whose control takes the form field's width (the field box keeps any other at its
// own width, at the left).
inline void metadataEditorFillsWidth(QWidget *editor)
{
    editor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

} // namespace zt
