#pragma once

#include "pkg_core/logging.h"
#include "pkg_state_management/zt_change_notifier.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace zt {

class ZTText;
class ZTValidationColorFollower;

// Whether a section of a form tab is hidden. Setting another value stores it and notifies;
// setting the same value does nothing.
class ZTMetadataTabSectionModel final : public ZTChangeNotifier
{
public:
    using ZTChangeNotifier::ZTChangeNotifier;

    bool hidden() const { return m_hidden; }
    void setHidden(bool hidden);

private:
    bool m_hidden = false;
};

// One block of a form tab's entries: a plain column of them, or a captioned box whose caption
// bar takes its colour from the form's validation report and history diff of the section's
// key. A captioned section hides while none of its entries is shown and it has no footnote.
class ZTMetadataTabSection final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTMetadataTabSection")

    static constexpr int kBarHeight = 42;
    static constexpr int kFootnoteHeight = 42;
    static constexpr int kVerticalSpacing = 10;
    static constexpr int kExtraWidth = 5;
    static constexpr QRgb kBorderColor = 0xFFEAEAEA;

    struct Params
    {
        // Reparented into the section's column, in this order.
        QList<QWidget *> items = {};
        // Place the items only at placeItems(): a form of many entries builds its sections
        // first and moves each entry once, into a section already in its window, because
        // every move re-styles the entry's whole subtree.
        bool placeItemsLater = false;
        // The width of a form row.
        double width = 0;
        std::optional<QString> caption = std::nullopt;
        std::optional<QString> footnote = std::nullopt;
        std::optional<QString> validationKey = std::nullopt;
        // The caption bar's colour while nothing names the key (the theme's primary colour).
        QColor fallbackColor = Qt::black;
    };

    explicit ZTMetadataTabSection(Params params, QWidget *parent = nullptr);

    // Moves the items not yet placed into the column; the constructor calls it unless told
    // to wait.
    void placeItems();
    int entryCount() const { return static_cast<int>(m_items.size()); }
    bool hasCaption() const { return m_caption.has_value(); }
    const ZTMetadataTabSectionModel &model() const { return *m_model; }
    // The caption bar (nullptr without a caption) and its colour now.
    QWidget *captionBar() const { return m_bar; }
    QColor barColor() const;
    ZTText *captionText() const { return m_captionText; }
    ZTText *footnoteText() const { return m_footnoteText; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildCaptioned(QVBoxLayout *outer);
    void updateHidden();
    void applyHidden();
    void recolour();

    std::optional<QString> m_caption;
    std::optional<QString> m_footnote;
    std::optional<QString> m_validationKey;
    QColor m_fallbackColor;
    QList<QPointer<QWidget>> m_items;
    // Where the items go: the section's own layout, or the captioned box's rows before the
    // footnote.
    QVBoxLayout *m_rows = nullptr;
    bool m_placed = false;
    ZTMetadataTabSectionModel *m_model;
    QWidget *m_bar = nullptr;
    ZTText *m_captionText = nullptr;
    ZTText *m_footnoteText = nullptr;
    // The section hid itself, so it may show itself again.
    bool m_hiddenBySelf = false;
    ZTValidationColorFollower *m_colors = nullptr;
};

} // namespace zt
