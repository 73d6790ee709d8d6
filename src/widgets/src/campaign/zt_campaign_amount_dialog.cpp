/*
 * Asks the user for a whole number between two bounds, optionally under a filterable list of brand
 * cards whose amounts can be tapped into the field. The model holds the text, the filter and the
 * decision whether a number may be confirmed; the widgets pass input to it and redraw on its
 * changed and filterChanged signals. Callers use ask(), which opens the dialog and resumes with
 * the number, or with nothing after Cancel.
 */
#include "widgets/campaign/zt_campaign_amount_dialog.h"

#include "l10n/shared_text.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/input/zt_number_input.h"
#include "pkg_widgets/l10n/pkg_widgets_text.h"
#include "protocol/vo/value_objects.h"
#include "widgets/metadata/zt_brand_list_cards.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace zt {

namespace {

const QColor kAmountCancelRed = QColor::fromRgba(ZTCampaignAmountDialogModel::kCancelRed);

} // namespace

ZTCampaignAmountDialog::ZTCampaignAmountDialog(ZTCampaignAmountDialogModel::Options options,
                                               QWidget *parent)
    : ZTDialog({.width = 400}, parent)
    , m_answer(this)
{
    setObjectName(QStringLiteral("campaignAmountDialog"));
    // Copied before options is moved into the model below: the header, the hint callback and the
    // number field still need these values afterwards.
    const QString title = options.title;
    const QString hint = options.hint;
    const QString value = options.value;
    // The number field takes its bounds as double, which holds whole numbers exactly up to 2^53.
    const double minimum = double(options.minimum);
    const double maximum = double(options.maximum);
    // The field's messages in the dialog's language; none for a number within the bounds.
    options.validate = [this](const QString &text, qint64 low, qint64 high) {
        // The texts are looked up at every validation through this dialog, so the model needs no
        // widget of its own. A validator already set in the options is replaced.
        return ZTNumberInput::validate(text, ZTNumberKind::whole, double(low), double(high),
                                       PkgWidgetsText::of(this));
    };
    m_model = new ZTCampaignAmountDialogModel(std::move(options), this);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    if (m_model->hasBrandArea()) {
        m_filter = new ZTBrandListFilterSimple(
            {.width = kFilterWidth,
             .disabled = !m_model->brandFilterEnabled(),
             .text = m_model->filter(),
             .onChange = [this](const QString &text) { m_model->setFilter(text); }});
        column->addWidget(m_filter, 0, Qt::AlignLeft);
        m_brandArea = new QScrollArea;
        m_brandArea->setObjectName(QStringLiteral("campaignBrandArea"));
        m_brandArea->setWidgetResizable(true);
        m_brandArea->setFrameShape(QFrame::NoFrame);
        column->addWidget(m_brandArea);
        connect(m_model, &ZTCampaignAmountDialogModel::filterChanged, this,
                [this] { renderBrands(); });
        // The first cards are built before m_number exists. That works because their callback
        // reads m_number on a tap, not while the card is made.
        renderBrands();
    }
    // Edits flow one way, from the field into the model. When submit() returns no number, Enter
    // leaves the dialog open.
    m_number =
        new ZTNumberInput({.kind = ZTNumberKind::whole,
                           .text = value,
                           .label = {},
                           .hint = [hint] { return hint; },
                           .onChanged = [this](const QString &text) { m_model->setText(text); },
                           .onSubmit =
                               [this] {
                                   // Enter confirms only what OK would.
                                   if (const std::optional<qint64> n = m_model->submit())
                                       m_answer.closeAfter(n, std::chrono::milliseconds(0));
                               },
                           .minimum = minimum,
                           .maximum = maximum});
    column->addWidget(m_number);

    const SharedText &texts = SharedText::current();
    // Cancel closes with an engaged answer that holds nullopt. The label is a copy, so it keeps
    // the language in which the dialog was built.
    m_cancel = new ZTIconButton(
        {.onPressed = [this] { m_answer.closeAfter(std::nullopt, std::chrono::milliseconds(0)); },
         .label = [text = texts.cancel()] { return text; },
         .color = kAmountCancelRed,
         .labelColor = kAmountCancelRed});
    m_cancel->setObjectName(QStringLiteral("campaignAmountCancel"));
    m_ok = new ZTIconButton({.onPressed =
                                 [this] {
                                     if (const std::optional<qint64> n = m_model->ok())
                                         m_answer.closeAfter(n, std::chrono::milliseconds(0));
                                 },
                             .label = [text = texts.campaignAmountOk()] { return text; }});
    m_ok->setObjectName(QStringLiteral("campaignAmountOk"));
    connect(m_model, &ZTCampaignAmountDialogModel::changed, this, [this] { renderOk(); });
    // The changed signal reports later edits, so the button's first colour and state must be set
    // by hand.
    renderOk();
    setParts(new ZTDialogHeader([title] { return title; }),
             new ZTDialogBody({.children = {content}, .flex = 0}),
             new ZTDialogFooter({.children = {ZTDialogFooter::flexibleSpace(), m_cancel, m_ok}}));
}

ZTCampaignAmountDialog::~ZTCampaignAmountDialog() = default;

void ZTCampaignAmountDialog::renderOk()
{
    const QColor color = QColor::fromRgba(m_model->okColor());
    m_ok->setColors(color, color);
    m_ok->setDisabledButton(!m_model->okEnabled());
}

void ZTCampaignAmountDialog::renderBrands()
{
    if (!m_brandArea)
        return;
    // The cards of the brands matching now; a tap puts its amount into the number field.
    auto *cards = new QWidget;
    auto *column = new QVBoxLayout(cards);
    // With no margins, no spacing and fixed card heights, n cards take exactly n times
    // int(kCardHeight).
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The cards are built from the list held by the model's options. It must be set whenever
    // matchingBrands() returns a brand, since the loop dereferences it.
    const BrandListItems *document = m_model->options().brands.get();
    for (const BrandListItem &brand : m_model->matchingBrands()) {
        // The model takes the amount first, then the field shows the model's text, so both hold
        // the same string.
        auto *card = new ZTBrandListItemCard(*document, brand, [this](qint64 amount) {
            m_model->tapAmount(amount);
            m_number->setText(m_model->text());
        });
        card->setFixedHeight(int(ZTCampaignAmountDialogModel::kCardHeight));
        column->addWidget(card);
    }
    // The area stretches its content to the viewport; this takes up the spare height, so a few
    // cards stay at the top.
    column->addStretch(1);
    m_brandArea->setWidget(cards); // the area deletes the cards before
    m_cards = cards;
    m_brandArea->setFixedHeight(int(m_model->brandAreaHeight()));
}

QCoro::Task<std::optional<qint64>>
ZTCampaignAmountDialog::ask(QWidget *opener, ZTCampaignAmountDialogModel::Options options,
                            std::function<void(const QString &)> keepFilter)
{
    auto *dialog = new ZTCampaignAmountDialog(std::move(options));
    // An empty callback is not connected, because calling an empty std::function throws. With the
    // opener as context, the connection ends when the opener is destroyed.
    if (keepFilter)
        connect(&dialog->model(), &ZTCampaignAmountDialogModel::filterChanged, opener,
                [keepFilter](const QString &filter) { keepFilter(filter); });
    // Two levels of optional: the outer one is empty when the dialog went away without an answer,
    // the inner one after Cancel. Confirming 12 gives 12; both other cases give nullopt.
    const std::optional<Answer> answer =
        co_await ModalHost::open<Answer>(opener, dialog, dialog->answer());
    co_return answer ? *answer : std::nullopt;
}

} // namespace zt
