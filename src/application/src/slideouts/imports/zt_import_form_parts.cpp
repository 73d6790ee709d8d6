/*
 * Supplies small widgets shared by import forms: a framed spinner, a copy button and a column of
 * file names.
 */
#include "application/slideouts/imports/zt_import_form_parts.h"

#include "pkg_widgets/animations/zt_circular_progress_indicator.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "widgets/l10n/widgets_text.h"

#include <QBoxLayout>
#include <QHBoxLayout>

namespace zt {

QFrame *ZTImportFormParts::progressBox()
{
    QFrame *box = busyBox(kProgressHeight);
    auto *line = new QHBoxLayout(box);
    line->addWidget(new ZTCircularProgressIndicator({.size = 24, .strokeWidth = 4}), 0,
                    Qt::AlignCenter);
    return box;
}

ZTIconButton *ZTImportFormParts::copyButton(std::function<void()> onPressed)
{
    return new ZTIconButton({.onPressed = std::move(onPressed),
                             .icon = ZTFileIcons::copy,
                             .tooltip = [] { return WidgetsText::current().buttonCopy(); }});
}

void ZTImportFormParts::showFileNames(QBoxLayout *column, QStringList names)
{
    // takeAt() hands over the layout item but not its widget, so both are deleted here; a spacer
    // has a null widget, which delete accepts.
    while (QLayoutItem *item = column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // An empty list becomes one placeholder entry, so the row still shows a line.
    if (names.isEmpty())
        names << kNone;
    for (const QString &name : std::as_const(names)) {
        QLabel *label = plainText(name);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        column->addWidget(label);
    }
}

} // namespace zt
