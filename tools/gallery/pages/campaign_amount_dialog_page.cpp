// A store order's amount dialog over its window: the title, the brand filter, the store's four
// brand cards in a scroll area three high, the number field, Cancel in red and OK grey while the
// number is as it came.
#include "gallery/gallery_page.h"
#include "protocol/vo/value_objects.h"
#include "widgets/campaign/zt_campaign_amount_dialog.h"

#include <QTimer>

#include <optional>

namespace zt::gallery {
namespace campaign_amount_dialog_page {

using namespace Qt::StringLiterals;

std::shared_ptr<const BrandListItems> storeBrands()
{
    BrandListItems document;
    document.names = {u"Stock"_s, u"Ordered"_s, u"Shelf"_s, QString(), QString()};
    document.actives = {true, true, true, false, false};
    document.items = {BrandListItem({1, 2, 3, 0, 0}, u"Crème Brûlée"_s, 6),
                      BrandListItem({2, 2, 2, 0, 0}, u"Appeltaart"_s, 6),
                      BrandListItem({0, 1, 0, 0, 0}, u"Crémant"_s, 1),
                      BrandListItem({4, 0, 0, 0, 0}, u"Bonbons"_s, 4)};
    return std::make_shared<const BrandListItems>(std::move(document));
}

// The page the dialog opens over; it holds the dialog's answer for its life.
class AmountDialogPage final : public QWidget
{
public:
    explicit AmountDialogPage(QWidget *parent)
        : QWidget(parent)
    {
        QTimer::singleShot(0, this, [this] {
            m_answer.emplace(ZTCampaignAmountDialog::ask(this, {.title = u"Amount"_s,
                                                                .hint = u"Amount"_s,
                                                                .value = u"5"_s,
                                                                .minimum = 0,
                                                                .maximum = 10,
                                                                .brands = storeBrands(),
                                                                .filter = {},
                                                                .validate = {}}));
        });
    }

private:
    std::optional<QCoro::Task<std::optional<qint64>>> m_answer;
};

bool dialogShows(QWidget *page)
{
    const auto *dialog = page ? page->window()->findChild<ZTCampaignAmountDialog *>() : nullptr;
    return dialog && dialog->isVisible();
}

const PageRegistration registration{
    {.name = u"campaign-amount-dialog"_s,
     .title = u"A store order's amount dialog with the store's brands"_s,
     .build = [](QWidget *parent) -> QWidget * { return new AmountDialogPage(parent); },
     .size = {900, 900},
     .ready = &dialogShows}};

} // namespace campaign_amount_dialog_page
} // namespace zt::gallery
