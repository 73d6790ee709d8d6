#include "application/applications/test_workbench/zt_test_pages.h"

#include "application/applications/test_workbench/zt_test_metadata_page.h"
#include "core/test_workbench/zt_test_metadata_page_specs.h"
#include "core/test_workbench/zt_test_page_list.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zt {

ZTTestAppServices ZTTestAppServices::of(const ZTComponentContext &context)
{
    return {.context = context,
            .userInfo = context.userInfo,
            .folders = context.stores.folders,
            .configuration = context.customerConfiguration,
            .definitions = context.stores.definitions};
}

QWidget *ZTTestPages::make(const QString &entry, const ZTTestAppServices &services, QWidget *parent)
{
    if (const ZTTestMetadataPageSpec *spec = ZTTestMetadataPageSpecs::find(entry))
        return new ZTTestMetadataPage(*spec, services, parent);
    return notImplemented(entry, parent);
}

QWidget *ZTTestPages::notImplemented(const QString &entry, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("workbench-not-implemented"));
    box->setFixedSize(400, 100);
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, Qt::red);
    palette.setColor(QPalette::WindowText, Qt::yellow);
    box->setPalette(palette);
    auto *text = new QLabel(ZTTestPageList::notImplementedText(entry));
    text->setTextFormat(Qt::PlainText);
    text->setAlignment(Qt::AlignCenter);
    text->setPalette(palette);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(text);
    return box;
}

} // namespace zt
