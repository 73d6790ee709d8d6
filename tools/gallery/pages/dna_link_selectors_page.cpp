// The branch selectors as Porvelt's campaign user Carla sees them: her two stores in a drop-down
// whose face shows the active one, and the manager's selector below it (nothing to choose for a
// user who is no manager: the read-only viewer).
#include "core/models/zt_conditional_dna_link_models.h"
#include "core/models/zt_user_info_model.h"
#include "core/services/storage_usage_service.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "core/stores/simple_caching.h"
#include "gallery/gallery_context.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_text.h"
#include "protocol/client/client.h"
#include "widgets/pickers/zt_conditional_dna_link.h"

#include <QVBoxLayout>

namespace zt::gallery {
namespace dna_link_selectors_page {

using namespace Qt::StringLiterals;

// Loads the folders after the sign-in, because the store is looked up in the signed-in scope.
// build() cannot wait for a fetch, so what the selectors need from this store has to be there
// before it runs.
QCoro::Task<> prepare()
{
    co_await signInAs(u"carla@porvelt.example"_s, u"demo-carla-109"_s);
    co_await signedInWorld().controller->scope().read<FoldersStore>().fetch();
}

// Ignores the parent it is given and returns a page without one, so the caller has to place the
// page or delete it.
QWidget *build(QWidget *)
{
    const ZTProvider &root = signedInWorld().controller->scope();
    auto *page = new QWidget;
    // This scope gets no parent scope, so a lookup from the page finds what is handed over below
    // and does not fall through to the signed-in scope. A selector that comes to need another
    // service needs another line here.
    auto *scope = new ZTProvider(page);
    // The same instances as in the signed-in scope are passed on, not new ones, so the selectors
    // work on the folders that prepare() has fetched. maybeOf() gives a pointer, which is handed
    // on without a check.
    scope->provideExternal(root.maybeOf<ZTUserInfoModel>());
    scope->provideExternal(root.maybeOf<ZTEventBus>());
    scope->provideExternal(root.maybeOf<FilesStore>());
    scope->provideExternal(root.maybeOf<FoldersStore>());
    scope->provideExternal(root.maybeOf<SimpleCaching>());
    scope->provideExternal(root.maybeOf<IWidgetFactory>());
    scope->provideExternal(root.maybeOf<IUserRecordAccess>());
    // The paths of the stores the caches do not hold.
    scope->provideExternal(root.maybeOf<IFolderStackService>());
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    // Sets nothing but the weight; colour and font size stay unset, so the caption does not impose
    // its own.
    const auto caption = [](const QString &text) {
        return new ZTText(text, {.style = ZTTextStyle{.color = std::nullopt,
                                                      .fontSize = std::nullopt,
                                                      .fontWeight = 700}});
    };
    column->addWidget(caption(u"ZTConditionalDnaLinkSelectorUser"_s));
    // Made after the scope has been filled, so that a lookup during construction already finds the
    // stores. Both selectors get their context from the same page and so share one set of stores.
    auto *user = new ZTConditionalDnaLinkSelectorUser(gallery::contextAt(page));
    // The alignment keeps the selector at its own width; without it the column would stretch it
    // across the page.
    column->addWidget(user, 0, Qt::AlignLeft);
    column->addSpacing(20);
    column->addWidget(caption(u"ZTConditionalDnaLinkSelectorManager"_s));
    column->addWidget(new ZTConditionalDnaLinkSelectorManager(gallery::contextAt(page)), 0,
                      Qt::AlignLeft);
    // Takes up the height left over, which keeps the captions and selectors together at the top.
    column->addStretch(1);
    return page;
}

const PageRegistration registration{{.name = u"dna-link-selectors"_s,
                                     .title = u"Branch selectors of a campaign user"_s,
                                     .build = &build,
                                     .size = {720, 420},
                                     .prepare = &prepare,
                                     .settleMs = 1500}};

} // namespace dna_link_selectors_page
} // namespace zt::gallery
