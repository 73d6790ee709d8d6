#include "application/applications/file_system/zt_file_copy_to_parts.h"

#include "core/apps/tags/zt_slideout_tags.h"
#include "core/models/zt_paging_model.h"
#include "pkg_widgets/animations/zt_spinner.h"
#include "pkg_widgets/common/zt_linear_progress_indicator.h"
#include "widgets/data_paging/zt_data_pager.h"
#include "widgets/data_paging/zt_data_pager_limit_select.h"
#include "widgets/form/zt_corvane_form_field.h"
#include "widgets/scaffold/zt_bars.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zt {

namespace {

constexpr int kProgressGap = 10;
constexpr int kProgressWidth = 600;
constexpr QRgb kProgressGreen = 0xFF4CAF50;

} // namespace

ZTFileCopyProgressBlock::ZTFileCopyProgressBlock(qsizetype fileCount, QWidget *parent)
    : QWidget(parent)
{
    auto *progress = new QVBoxLayout(this);
    progress->setContentsMargins(0, kProgressGap, 0, 0);
    progress->setSpacing(kProgressGap);
    progress->addWidget(new ZTProcessingAnimation, 0, Qt::AlignHCenter);
    m_bar = new ZTLinearProgressIndicator({.color = QColor::fromRgba(kProgressGreen),
                                           .value = 0,
                                           .maximum = double(fileCount),
                                           .width = kProgressWidth});
    progress->addWidget(m_bar, 0, Qt::AlignHCenter);
    m_text = new QLabel;
    m_text->setTextFormat(Qt::PlainText);
    progress->addWidget(m_text, 0, Qt::AlignHCenter);
}

void ZTFileCopyProgressBlock::setProgress(int index, const QString &text)
{
    m_bar->setValue(index);
    m_text->setText(text);
}

QWidget *copyToFormRow(ApplicationText::Member label, QWidget *child)
{
    return new ZTCorvaneFormField({.label = currentText(label),
                                   .child = child,
                                   .dividerLines = ZTFormFieldDividerLines::bottomOnly});
}

QWidget *copyToListToolbar(IApplication *application)
{
    auto *gap = new QWidget;
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const QColor line = QColor::fromRgba(0x80000000);
    return new ZTApplicationSubToolbar(
        {.children = {new ZTDataPagerLimitSelect(
                          {.id = ZTComponentTags::fileCopyToSlideout,
                           .tooltip = currentText(&ApplicationText::pagerNumberOfItems),
                           .application = application}),
                      new ZTVerticalDivider(line), gap, new ZTVerticalDivider(line),
                      new ZTDataPager}});
}

} // namespace zt
