#pragma once

#include "pkg_core/logging.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace zt {

class BrandListItem;
class BrandListItems;

// The state of one amount (or maximum) dialog of a store order's item: the number typed and
// its message, pristine until the first change, OK's state and colour, and for the amount the
// store's brands under a filter the screen keeps for its life. Closing gives the integer to
// save, or none: only OK, and Enter where OK would, confirm; Cancel and any other close save
// nothing.
class ZTCampaignAmountDialogModel final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTCampaignAmountDialog")

    static constexpr std::uint32_t kOkGrey = 0xFFDCDCDC;
    static constexpr std::uint32_t kOkGreen = 0xFF198754;
    static constexpr std::uint32_t kCancelRed = 0xFFDC3545;
    static constexpr double kCardHeight = 160;
    static constexpr int kCardsShown = 3;

    // The number field's message for a text: none for an integer within the bounds.
    using Validate =
        std::function<std::optional<QString>(const QString &text, qint64 minimum, qint64 maximum)>;

    struct Options
    {
        QString title;
        QString hint;
        QString value; // the item's current value
        qint64 minimum = 0;
        qint64 maximum = 10;
        // The amount dialog's brands, when the store offers them; none for the maximum dialog.
        std::shared_ptr<const BrandListItems> brands;
        QString filter; // the filter the screen kept
        Validate validate;
    };

    explicit ZTCampaignAmountDialogModel(Options options, QObject *parent = nullptr);
    ~ZTCampaignAmountDialogModel() override;

    const Options &options() const { return m_options; }
    const QString &text() const { return m_text; }
    const std::optional<QString> &message() const { return m_message; }
    bool isPristine() const { return m_pristine; }
    bool okEnabled() const { return !m_message.has_value(); }
    // Grey while disabled or pristine, green otherwise.
    std::uint32_t okColor() const { return okEnabled() && !m_pristine ? kOkGreen : kOkGrey; }

    // A typed change: not pristine any more, checked again.
    void setText(const QString &text);
    // A brand card's amount put into the field; the dialog stays open.
    void tapAmount(qint64 amount);

    bool hasBrandArea() const { return static_cast<bool>(m_options.brands); }
    bool brandFilterEnabled() const;
    const QString &filter() const { return m_options.filter; }
    // Trimmed, inner blanks one; the screen keeps it for the next dialog.
    void setFilter(const QString &typed);
    // The brands whose name holds the filter (both without diacritics, in lower case), in order.
    QList<BrandListItem> matchingBrands() const;
    // 160 for each matching brand, at most three.
    double brandAreaHeight() const;

    // OK: the integer, none while OK is disabled. Enter: the same.
    std::optional<qint64> ok() const;
    std::optional<qint64> submit() const { return ok(); }

Q_SIGNALS:
    // The text, its message or the pristine flag changed.
    void changed();
    void filterChanged(const QString &filter);

private:
    void check();

    Options m_options;
    QString m_text;
    std::optional<QString> m_message;
    bool m_pristine = true;
};

} // namespace zt
