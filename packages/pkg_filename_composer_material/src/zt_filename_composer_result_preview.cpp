#include "pkg_filename_composer_material/zt_filename_composer_result_preview.h"

#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/decorations/zt_rounded_border_input.h"
#include "pkg_widgets/l10n/pkg_widgets_text.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zt {

ZTFilenameComposerResultPreview::ZTFilenameComposerResultPreview(ZTFilenameComposerModel *model,
                                                                 QWidget *trailing, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_trailing(trailing)
{
    auto *row = new QWidget;
    auto *line = tightRow(row, 10);
    m_text = new ZTText(QString(), {.fadeOverflow = true});
    // The name as plain text, never markup; a template may hold "<b>".
    m_tooltip = new ZTTooltip([this] { return name(); }, m_text);
    line->addWidget(m_tooltip, 1);
    if (trailing)
        line->addWidget(trailing);
    auto *column = tightColumn(this);
    column->addWidget(new ZTBorderContainer(PkgWidgetsText::of(this).filenamePreview(), row));
    if (m_model)
        connect(m_model, &ZTChangeNotifier::changed, this, [this] { refresh(); });
    refresh();
}

QString ZTFilenameComposerResultPreview::name() const
{
    return m_model ? m_model->getFilename() : QString();
}

void ZTFilenameComposerResultPreview::refresh()
{
    m_text->setText(name());
}

} // namespace zt
