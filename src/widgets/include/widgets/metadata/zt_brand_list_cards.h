#pragma once

#include "pkg_core/logging.h"
#include "pkg_rate_limit/zt_keyed_debounce.h"
#include "pkg_server_utils/json_blob.h"
#include "protocol/vo/value_objects.h"

#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace zt {

class ZTDisabled;
class ZTIconButton;
class ZTTextInput;

// A chip of a brand card: "<label>:" and "<amount> +" on the primary colour, lighter while
// the pointer is over it; a press hands the amount on.
class ZTBrandListItemButton final : public QWidget
{
    Q_OBJECT
public:
    ZTBrandListItemButton(std::function<void()> onPressed, qint64 amount,
                          std::function<QString()> label, QWidget *parent = nullptr);

    bool isHovered() const { return m_hovered; }
    qint64 amount() const { return m_amount; }
    QString label() const { return m_label(); }
    QColor background() const;
    void press();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    QSize sizeHint() const override;

private:
    std::function<void()> m_onPressed;
    qint64 m_amount;
    std::function<QString()> m_label;
    bool m_hovered = false;
};

// One brand: its name in bold, the "Total" chip and a chip per active slot in slot order.
class ZTBrandListItemCard final : public QWidget
{
    Q_OBJECT
public:
    ZTBrandListItemCard(const BrandListItems &document, const BrandListItem &item,
                        std::function<void(qint64)> onAmount, QWidget *parent = nullptr);
    QList<ZTBrandListItemButton *> chips() const;
};

// The brand list's search box: 32 high, round, a text input and a clear button. Every change
// is handed on once 1000 ms passed without another (a submit waits the same), dimmed and
// inert while disabled.
class ZTBrandListFilterSimple final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTBrandListFilterSimple")
    struct Params
    {
        double width = 296;
        bool disabled = false;
        QString text = {};
        std::function<void(const QString &)> onChange = {};
        std::chrono::milliseconds delay{1000};
    };
    explicit ZTBrandListFilterSimple(Params params, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    ZTTextInput *input() const { return m_input; }
    ZTIconButton *clearButton() const { return m_clear; }
    ZTDisabled *disabledWrapper() const { return m_disabled; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void ON_Change(const QString &text);
    void ON_Search();
    void ON_Clear();
    // The text the box holds, once the delay passed without another change.
    void handOn();

    Params m_params;
    QString m_text;
    ZTKeyedDebounce m_debounce;
    ZTDisabled *m_disabled = nullptr;
    ZTTextInput *m_input = nullptr;
    ZTIconButton *m_clear = nullptr;
};

// A brand list as a searchable stack of cards: the filter box, then the matching brands'
// cards in the value's order in a scrolling area itemHeight high per match, at most three.
// The value is read once; an owner makes a new list for a new value.
class ZTBrandList final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTBrandList")
    struct Params
    {
        std::optional<JsonBlob> value = std::nullopt;
        std::function<void(qint64)> onAmount = {};
        int itemHeight = 160;
        std::chrono::milliseconds filterDelay{1000};
    };
    explicit ZTBrandList(Params params, QWidget *parent = nullptr);

    const BrandListItems &items() const { return m_items; }
    QString filter() const { return m_filter; }
    ZTBrandListFilterSimple *filterBox() const { return m_filterBox; }
    QScrollArea *cardArea() const { return m_area; }
    QList<ZTBrandListItemCard *> cards() const;
    // What the filter box hands on.
    void ON_FilterChange(const QString &text);

private:
    void showCards();

    Params m_params;
    BrandListItems m_items;
    QString m_filter;
    ZTBrandListFilterSimple *m_filterBox = nullptr;
    QScrollArea *m_area = nullptr;
    QWidget *m_cards = nullptr;
};

} // namespace zt
