// The trunk order form as anna opens it from the demo shop's "Starterspakket" over the loopback
// test server at ZT_GALLERY_HOST: its groups as panels with "Drukwerk" open, in the files
// application's frame.
#include "application/slideouts/zt_shop_order_trunk_form_slideout.h"
#include "core/apps/tags/zt_slideout_tags.h"
#include "core/apps/zt_slideout_parameters.h"
#include "core/shop/zt_shop_trunk_order_form.h"
#include "gallery/gallery_context.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_widgets/panels/zt_expansion_panel_list.h"
#include "widgets/scaffold/zt_application_scaffold.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace zt::gallery {
namespace trunk_form_page {

constexpr qint64 kStarterspakket = 1475;

QCoro::Task<> signInAnnaForTheTrunk()
{
    co_await signInAs(QStringLiteral("anna@porvelt.example"), QStringLiteral("demo-anna-102"));
}

// The form beside the shop, answering its caption.
class TrunkFormPage final : public SignedInComponentPage
{
public:
    explicit TrunkFormPage(QWidget *parent)
        : SignedInComponentPage(parent)
    {
        ZTApplicationInfo info;
        info.componentId = QStringLiteral("gallery-trunk-form");
        info.componentTag = ZTComponentTags::shopOrderTrunkFormSlideout;
        info.parentId = QStringLiteral("gallery-files");
        info.modal = true;
        info.payload =
            ZTShopOrderTrunkFormSlideoutParameters::of(EntityClass::CorvaneFile, kStarterspakket)
                .toJsonText();
        auto *host = new QWidget(this);
        auto *hostLayout = new QVBoxLayout(host);
        hostLayout->setContentsMargins(0, 0, 0, 0);
        m_slideout =
            qobject_cast<ZTShopOrderTrunkFormSlideout *>(ZTShopOrderTrunkFormSlideout::create(
                gallery::contextAt(host), info.componentId, info.toMap(), host));
        hostLayout->addWidget(m_slideout);
        m_component = m_slideout;
        auto *body = new QLabel(QStringLiteral("Shop"), this);
        body->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        body->setContentsMargins(24, 24, 24, 24);
        layout()->addWidget(new ZTApplicationScaffold(
            {.caption = [] { return QStringLiteral("Files and folders"); },
             .body = body,
             .slideout = host},
            this));
    }

    // Ready once both groups show and "Drukwerk" is open, as a tap on its header opens it.
    bool drukwerkOpen() const
    {
        ZTShopTrunkOrderForm *form = m_slideout ? m_slideout->form() : nullptr;
        if (!form || m_slideout->panels()->panelCount() < 2)
            return false;
        if (form->openPanel() != 1)
            form->togglePanel(1);
        return true;
    }

private:
    QPointer<ZTShopOrderTrunkFormSlideout> m_slideout;
};

const PageRegistration trunkFormPage{
    {.name = QStringLiteral("desktop-trunk-form"),
     .title = QStringLiteral("The trunk order form of Starterspakket, Drukwerk open"),
     .build = [](QWidget *parent) -> QWidget * { return new TrunkFormPage(parent); },
     .size = {1280, 768},
     .prepare = &signInAnnaForTheTrunk,
     .settleMs = 1500,
     .ready =
         [](QWidget *page) {
             auto *trunk = dynamic_cast<TrunkFormPage *>(page);
             return trunk && trunk->drukwerkOpen();
         }}};

} // namespace trunk_form_page
} // namespace zt::gallery
