#pragma once

#include "core/metadata/zt_metadata_editor_rules.h"
#include "l10n/shared_text.h"
#include "pkg_core/zt_formatters_mixin.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "pkg_widgets/l10n/pkg_widgets_text.h"
#include "widgets/metadata/zt_metadata_frames.h"

#include <QHBoxLayout>
#include <QWidget>

namespace zt {

// A disabled editor's value: a form label of the text, not upper-cased, greyed and hidden as
// asked.
inline ZTLabel *metadataValueLabel(ZTTextProvider text, bool greyed, bool hidden)
{
    return new ZTLabel(std::move(text), ViewType::form, {.disabled = greyed, .hidden = hidden});
}

// An editor whose control takes the form field's width (the field box keeps any other at its
// own width, at the left).
inline void metadataEditorFillsWidth(QWidget *editor)
{
    editor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

// The text a text editor shows of its field: the value, else "defaultValue", else "--".
inline QString metadataShownText(const FieldValue &stored)
{
    return ZTFormattersMixin::formatEmpty(ZTMetadataEditorRules::textOf(stored));
}

// A text editor's field: no label, the hint "--", dense, a border only in the list view.
inline ZTTextInput::Options metadataTextOptions(const QString &text, ViewType viewType)
{
    return {.text = text,
            .label = [] { return QString(); },
            .hint = [] { return QString(); },
            .border = viewType == ViewType::list,
            .isDense = true,
            .textAlign = Qt::AlignLeft};
}

// A disabled text editor's greyed label of the value shown, in its row.
inline ZTLabel *metadataDisabledTextLabel(const ZTMetadataEditorBase &editor, QHBoxLayout *row)
{
    auto *label = metadataValueLabel([&editor] { return metadataShownText(editor.storedValue()); },
                                     true, editor.hidden());
    row->addWidget(label);
    return label;
}

// Clear (the "close" icon) and Browse (the "more" icon) at the right end of the row, past a
// flexible space, ten apart; both disabled with the editor.
struct ZTMetadataClearBrowse
{
    ZTIconButton *clear;
    ZTIconButton *browse;
};
inline ZTMetadataClearBrowse metadataClearBrowse(QHBoxLayout *row, std::function<void()> onClear,
                                                 std::function<void()> onBrowse,
                                                 ZTTextProvider browseTooltip, bool disabled)
{
    auto *clear = new ZTIconButton({.onPressed = std::move(onClear),
                                    .icon = ZTControlIcons::close,
                                    .tooltip = currentText(&PkgWidgetsText::clear),
                                    .disabled = disabled});
    auto *browse = new ZTIconButton({.onPressed = std::move(onBrowse),
                                     .icon = ZTControlIcons::more,
                                     .tooltip = std::move(browseTooltip),
                                     .disabled = disabled});
    row->addStretch(1);
    row->addSpacing(10);
    row->addWidget(clear);
    row->addSpacing(10);
    row->addWidget(browse);
    return {clear, browse};
}

} // namespace zt
