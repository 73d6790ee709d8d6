/*
 * Holds the state of a dialog in which an amount is typed or tapped, with an optional list of
 * brands to filter. Each new text runs through the validator from the options, and its message is
 * kept for the view. Typing and tapping share setText, so both validate and signal alike, while ok
 * turns the text into the final number.
 */
#include "core/campaign/zt_campaign_amount_dialog_model.h"

#include "core/metadata/zt_brand_list_rules.h"
#include "pkg_core/string_extension.h"
#include "pkg_core/zt_tracer_mixin.h"

#include <algorithm>

namespace zt {

// The text is read from m_options because the options argument has been moved from by then, so
// m_options must stay declared before m_text.
ZTCampaignAmountDialogModel::ZTCampaignAmountDialogModel(Options options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_text(m_options.value)
{
    check();
}

ZTCampaignAmountDialogModel::~ZTCampaignAmountDialogModel() = default;

// Without a validator there is no message at all.
void ZTCampaignAmountDialogModel::check()
{
    m_message = m_options.validate
                    ? m_options.validate(m_text, m_options.minimum, m_options.maximum)
                    : std::nullopt;
}

void ZTCampaignAmountDialogModel::setText(const QString &text)
{
    // An equal text still counts the first time. With a start value of 5, tapping 5 ends the
    // pristine state and signals; tapping it again does nothing.
    if (text == m_text && !m_pristine)
        return;
    m_text = text;
    m_pristine = false;
    check();
    Q_EMIT changed();
}

void ZTCampaignAmountDialogModel::tapAmount(qint64 amount)
{
    setText(QString::number(amount));
}

bool ZTCampaignAmountDialogModel::brandFilterEnabled() const
{
    return m_options.brands && !m_options.brands->items.isEmpty();
}

void ZTCampaignAmountDialogModel::setFilter(const QString &typed)
{
    ZTTracerMixin::trace(logger(), typed);
    const QString filter = ZTBrandListRules::filterText(typed);
    // Compares the normalised filter, so typed text that normalises to the same filter sends no
    // signal.
    if (filter == m_options.filter)
        return;
    m_options.filter = filter;
    Q_EMIT filterChanged(filter);
}

QList<BrandListItem> ZTCampaignAmountDialogModel::matchingBrands() const
{
    if (!m_options.brands)
        return {};
    return ZTBrandListRules::matching(*m_options.brands, m_options.filter);
}

double ZTCampaignAmountDialogModel::brandAreaHeight() const
{
    // The area grows by one card per match up to the limit and is zero high without matches.
    return kCardHeight * double(std::min<qsizetype>(matchingBrands().size(), kCardsShown));
}

// The text wins if it is a whole number, so " 12 " gives 12. Text such as "1.5" falls back to the
// start value, and nothing is returned if that is no whole number either.
std::optional<qint64> ZTCampaignAmountDialogModel::ok() const
{
    if (!okEnabled())
        return std::nullopt;
    bool integer = false;
    const qint64 value = m_text.trimmed().toLongLong(&integer);
    if (integer)
        return value;
    bool current = false;
    const qint64 fallback = m_options.value.trimmed().toLongLong(&current);
    return current ? std::optional(fallback) : std::nullopt;
}

} // namespace zt
