#pragma once

#include "core/campaign/zt_campaign_amount_dialog_model.h"
#include "pkg_widgets/dialog/zt_dialog.h"
#include "pkg_widgets/dialog/zt_modal_host.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace zt {

class ZTBrandListFilterSimple;
class ZTIconButton;
class ZTNumberInput;

// A store order's amount (or maximum) dialog, an overlay over a 0x80000000 barrier that a press
// beside it does not close: the field's label as title, for the amount the brand filter (296
// wide) over the matching brands' cards (160 high each, at most three shown, then scrolled),
// the number field, a red Cancel and OK (grey while disabled or pristine, else green). OK and
// Enter answer the number where OK would; Cancel answers none.
class ZTCampaignAmountDialog final : public ZTDialog
{
    Q_OBJECT
public:
    using Answer = std::optional<qint64>;
    static constexpr int kFilterWidth = 296;

    explicit ZTCampaignAmountDialog(ZTCampaignAmountDialogModel::Options options,
                                    QWidget *parent = nullptr);
    ~ZTCampaignAmountDialog() override;

    ZTModalAnswer<Answer> &answer() { return m_answer; }
    ZTCampaignAmountDialogModel &model() { return *m_model; }
    ZTNumberInput *numberInput() const { return m_number; }
    ZTIconButton *okButton() const { return m_ok; }
    ZTIconButton *cancelButton() const { return m_cancel; }
    ZTBrandListFilterSimple *brandFilter() const { return m_filter; }
    QScrollArea *brandArea() const { return m_brandArea; }

    // Opens the dialog over the opener's window; the number to save, or none (Cancel, or the
    // window went). The filter typed is handed to `keepFilter` for the next dialog.
    static QCoro::Task<std::optional<qint64>>
    ask(QWidget *opener, ZTCampaignAmountDialogModel::Options options,
        std::function<void(const QString &)> keepFilter = {});

private:
    void renderOk();
    void renderBrands();

    ZTModalAnswer<Answer> m_answer;
    ZTCampaignAmountDialogModel *m_model = nullptr;
    ZTNumberInput *m_number = nullptr;
    ZTIconButton *m_ok = nullptr;
    ZTIconButton *m_cancel = nullptr;
    ZTBrandListFilterSimple *m_filter = nullptr;
    QScrollArea *m_brandArea = nullptr;
    QWidget *m_cards = nullptr;
};

} // namespace zt
