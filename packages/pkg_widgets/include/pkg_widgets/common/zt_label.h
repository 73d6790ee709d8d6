#pragma once

#include "pkg_widgets/common/zt_text.h"

#include "pkg_core/logging.h"

#include <memory>

namespace zt {

struct ZTLabelOptions
{
    ZTTextProvider tooltip = {};
    std::optional<ZTTextStyle> style = std::nullopt;
    std::optional<Qt::Alignment> textAlign = std::nullopt;
    bool disabled = false;
    bool hidden = false;
    bool toUpperCase = false;
    std::optional<bool> fadeOverflow = std::nullopt; // form view
    std::optional<bool> softWrap = std::nullopt;     // form view, when fadeOverflow is not given
    std::optional<double> width = std::nullopt;      // tile view: 220 when not given
    std::optional<double> height = std::nullopt;
};

// A value label that knows the view it is shown in: JSON becomes a tree (form) or a spaced
// line (tile, table), a hex colour a swatch, long table texts are cut. The texts are read when
// the label is shown, on a language change and on refresh().
class ZTLabel : public QWidget
{
public:
    ZT_DECLARE_LOGGER("ZTLabel")

    static constexpr int kCutLength = 64;
    static constexpr double kTileWidth = 220;
    static QColor tooltipColor() { return QColor::fromRgba(0xFF198754); }

    enum class Rendering { nothing, jsonTree, swatch, text };

    ZTLabel(ZTTextProvider text, ViewType viewType, ZTLabelOptions options = {},
            QWidget *parent = nullptr);

    // Reads the providers again and redraws.
    void refresh();

    Rendering rendering() const { return m_rendering; }
    // What the label now shows as text (transformed, upper-cased), when it shows text.
    QString shownText() const;
    // The tooltip of the content, fed the content's events; none without a message to show.
    ZTTooltipPopup *tooltip() const { return m_tooltip.get(); }
    // What the label shows: the ZTTextLabel of a text, the JSON tree, the swatch or nothing.
    QWidget *content() const { return m_content; }
    // The wrapper that dims a disabled label; none for an enabled one.
    ZTDisabled *disabledWrapper() const { return m_disabled; }
    ViewType viewType() const { return m_viewType; }

    // The rules, apart from any widget.
    static bool hasTooltip(const QString &text, const std::optional<QString> &tooltip);
    static Rendering renderingFor(const QString &text, ViewType viewType, bool hidden);
    static QString transformText(const QString &text, ViewType viewType);
    // The object a JSON text shows as: {"array": ...} around an array, {"error": text} when it
    // is no object.
    static QString jsonObjectText(const QString &text);

    // A label narrower than what it is offered (a fixed width) reports the height of its text
    // wrapped at its own width, the one it will be shown at.
    QSize sizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showTooltipCursor();

    ZTTextProvider m_text;
    ViewType m_viewType;
    ZTLabelOptions m_options;
    Rendering m_rendering = Rendering::nothing;
    QString m_shownText;
    QVBoxLayout *m_layout;
    ZTDisabled *m_disabled = nullptr;
    // Beside the content rather than a ZTTooltip around it: one widget fewer per label.
    std::unique_ptr<ZTTooltipPopup> m_tooltip;
    QWidget *m_content = nullptr;
    QWidget *m_top = nullptr; // the one child in the column
};

// A title: a form label in the theme's large-title size (a size in `style` wins).
class ZTHeading final : public ZTLabel
{
public:
    ZTHeading(ZTTextProvider text, std::optional<ZTTextStyle> style = std::nullopt,
              bool disabled = false, std::optional<double> width = std::nullopt,
              QWidget *parent = nullptr);
};

// A small counter over the child's top right corner.
class ZTBadge final : public QWidget
{
public:
    struct Options
    {
        QColor color = Qt::red;
        QColor textColor = Qt::white;
        double top = 0;
        double right = 0;
    };
    ZTBadge(QWidget *child, const QString &text, Options options, QWidget *parent = nullptr);
    ZTBadge(QWidget *child, const QString &text, QWidget *parent = nullptr)
        : ZTBadge(child, text, Options{}, parent)
    {}

    QWidget *child() const { return m_child; }
    QWidget *badge() const { return m_badge; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    QWidget *m_child;
    QWidget *m_badge;
    Options m_options;
};

// The child in the kit's monospace font (DejaVu Sans Mono, carried by the package).
class ZTMonospaceFont final : public QWidget
{
public:
    explicit ZTMonospaceFont(QWidget *child, QWidget *parent = nullptr);
    static QString family();
    QWidget *child() const { return m_child; }

private:
    QWidget *m_child;
};

// The child with icon and text colours inverted for the theme: black at 87 % when light,
// white at 70 % when dark.
class ZTInverseIconTextColors final : public QWidget
{
public:
    explicit ZTInverseIconTextColors(QWidget *child, QWidget *parent = nullptr);
    static QColor colorFor(bool darkTheme);
    QWidget *child() const { return m_child; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyColors();
    QWidget *m_child;
};

} // namespace zt
