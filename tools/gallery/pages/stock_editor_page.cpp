// The stock fields of the demo's "Flyer A5.pdf" signed in as anna: the stock record in its
// nested form (edit mode) and the server's stock figure with its tooltip (view mode).
#include "core/stores/metadata_definitions_store.h"
#include "gallery/gallery_context.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_state_management/zt_provider.h"
#include "protocol/client/client.h"
#include "widgets/metadata/zt_metadata_container.h"

#include <QCoro/QCoroTimer>
#include <QLabel>
#include <QVBoxLayout>

namespace zt::gallery {
namespace stock_editor_page {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

std::shared_ptr<const CorvaneFile> flyer;

QCoro::Task<> prepare()
{
    co_await signInAs(u"anna@porvelt.example"_s, u"demo-anna-102"_s);
    SignedInWorld &w = signedInWorld();
    auto &definitions = w.controller->scope().read<MetadataDefinitionsStore>();
    for (int i = 0; i < 50 && !definitions.findByName(u"voorraad"_s); ++i)
        co_await QCoro::sleepFor(100ms);
    if (const std::optional<CorvaneFile> file =
            co_await w.client->corvaneFilePersister.findById(2, 1471))
        flyer = std::make_shared<const CorvaneFile>(*file);
}

QWidget *build(QWidget *)
{
    const ZTProvider &root = signedInWorld().controller->scope();
    auto *page = new QWidget;
    new ZTProvider(page, &root);
    auto *column = new QVBoxLayout(page);
    column->setSpacing(0);
    if (!flyer) {
        column->addWidget(new QLabel(u"Flyer A5.pdf was not found"_s));
        return page;
    }
    for (const auto &[mode, field] :
         {std::pair{ZTMetadataContainerMode::edit, u"voorraad"_s},
          std::pair{ZTMetadataContainerMode::view, u"voorraadStand"_s}}) {
        auto s = std::make_shared<ZTMetadataSettings>();
        s->mode = mode;
        s->viewType = ViewType::form;
        s->fields = {field};
        // The figure has no editor, the type is not the page's subject; nor is the flyer's
        // order field, which has no editor either.
        s->hiddenFields = {mode == ZTMetadataContainerMode::edit ? u"voorraadStand"_s
                                                                 : u"voorraad"_s,
                           u"shop_bestellen_flyer"_s};
        s->showFileType = false;
        // The two forms read as one: the second takes the first one's bottom line.
        s->withTopBorder = mode == ZTMetadataContainerMode::edit;
        s->metadataDefinitionsStore = root.maybeOf<MetadataDefinitionsStore>();
        if (mode == ZTMetadataContainerMode::edit)
            s->setEntity(std::shared_ptr<IDatabaseObject>(flyer->cloneObject()));
        else
            s->setEntity(std::shared_ptr<const IDatabaseObject>(flyer));
        column->addWidget(new ZTMetadataContainer(gallery::contextAt(page), s, {}, page));
    }
    column->addStretch(1);
    return page;
}

const PageRegistration registration{{.name = u"stock-editor"_s,
                                     .title = u"Stock fields: the nested form and the figure"_s,
                                     .build = &build,
                                     .size = {900, 520},
                                     .prepare = &prepare,
                                     .settleMs = 1500}};

} // namespace stock_editor_page
} // namespace zt::gallery
