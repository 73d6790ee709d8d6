#pragma once

#include "widgets/form/zt_form_field_decoration.h"
#include "widgets/form/zt_form_field_model.h"

#include "pkg_core/logging.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/decorations/zt_border_decoration.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace zt {

class ZTErrorBox;

// The row of every form: a label cell and a data cell side by side or stacked, divider lines or
// a formula and visibility decoration, and an optional validation message under it. The widths
// come from the nearest ZTFormFieldModel above the row (a model with the defaults when none is
// provided); the row follows that model in place whenever it notifies.
//
// A form shows hundreds of rows, and every widget and layout of a row costs its share of every
// show and layout pass, so the row is one widget: the cells are layouts of its own, the child
// sits in the row itself, the row paints the data cell's look, and a plain label is a single
// text label (a rich one, a JSON tree or a swatch, and a disabled one are a ZTLabel).
class ZTFormField : public QWidget
{
public:
    ZT_DECLARE_LOGGER("ZTFormField")

    static constexpr int kMinHeight = 42;
    // 20/3 in whole pixels.
    static constexpr int kVerticalPadding = 7;
    static constexpr int kLongPressMs = 500;

    struct Params
    {
        bool vertical = false; // when the model leaves the direction open
        std::optional<ZTFormFieldDecoration> decoration = std::nullopt;
        ZTFormFieldDividerLines dividerLines = ZTFormFieldDividerLines::none;
        ZTTextProvider label = {};
        ZTTextProvider tooltip = {}; // the label text when not given
        std::optional<QColor> labelColor = std::nullopt;
        QWidget *child = nullptr;
        // The child keeps the width it asks for, at the left, even where it would fill the
        // data cell (a row whose child is replaced keeps it as a box around it would).
        bool childKeepsItsWidth = false;
        bool disabled = false;
        bool hidden = false; // invisible, no space, no focus; the child keeps its state
        bool noBottomPadding = false;
        bool noTopPadding = false;
        std::optional<QString> validationMessage = std::nullopt;
        std::function<void()> onLongPress = {};
        int minHeight = kMinHeight;
        int longPressMs = kLongPressMs;
    };

    explicit ZTFormField(Params params, QWidget *parent = nullptr);
    ~ZTFormField() override;

    ZTFormFieldModel &model() const { return *m_model; }
    bool isVertical() const;
    bool isRowHidden() const { return m_params.hidden; }
    void setRowHidden(bool hidden);
    void setLabelColor(const std::optional<QColor> &color);
    std::optional<QColor> labelColor() const { return m_params.labelColor; }
    void setValidationMessage(const std::optional<QString> &message);
    // Other divider lines in place (a form whose last row changes with a flag).
    void setDividerLines(ZTFormFieldDividerLines lines);
    ZTFormFieldDividerLines dividerLines() const { return m_params.dividerLines; }

    // The widget that shows the label: its text label, or a ZTLabel for a rich or disabled one.
    QWidget *label() const { return m_label; }
    // The text label that draws the label's text, when it is shown as text.
    QLabel *labelTextLabel() const;
    // The label's text as shown now.
    QString labelText() const;
    // Reads the label's providers again (a label that counts something).
    void refreshLabel();
    // Where the label cell is, in the row: the band of the label, the whole cell wide.
    QRect labelPartRect() const;
    // Where the data cell is, in the row; it has the padding and look of the theme's form-field
    // extension.
    QRect dataRect() const;
    QMargins dataPadding() const;
    QWidget *child() const { return m_params.child; }
    // Another child in the data cell, placed as the first was; the one it replaces is deleted
    // later (its own report may be what asked for the change).
    void replaceChild(QWidget *child);
    // The red box under the row, or nullptr without a message.
    ZTErrorBox *messageBox() const { return m_messageBox; }
    // The divider-line border the row draws when it has no decoration of its own.
    std::optional<ZTDecoration> border() const { return m_border; }
    const std::optional<ZTFormFieldDecoration> &decoration() const { return m_params.decoration; }
    // The lines the decoration draws for the row as it is now, in the row's coordinates.
    QList<ZTStroke> decorationStrokes() const;
    // The widget the decoration is drawn on: over the row and the room right of it in the
    // row's parent, so the plus sign of a formula target shows where the parent leaves room.
    QWidget *decorationOverlay() const { return m_overlay; }

    void setVisible(bool visible) override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    // The row has moved to another scope: subclasses look up what they follow again.
    virtual void scopeChanged() {}

private:
    class DataCell;
    class LabelItem;
    class Overlay;

    void followModel();
    void applyModel();
    void applyTheme();
    void applyDividerLines();
    void buildLabel();
    void placeOverlay();

    Params m_params;
    QPointer<ZTFormFieldModel> m_model;
    std::unique_ptr<ZTFormFieldModel> m_ownModel;
    std::optional<ZTDecoration> m_border;
    std::optional<ZTBoxDecoration> m_dataLook;
    QVBoxLayout *m_outer = nullptr;
    QBoxLayout *m_content = nullptr;
    QHBoxLayout *m_labelCell = nullptr;
    QWidget *m_label = nullptr;
    double m_labelWidth = -1;
    QHBoxLayout *m_dataPart = nullptr;
    DataCell *m_dataCell = nullptr;
    ZTErrorBox *m_messageBox = nullptr;
    QPointer<QWidget> m_overlay;
    QMetaObject::Connection m_modelConnection;
    // The label's tooltip when it is a plain text label (a ZTLabel brings its own).
    std::unique_ptr<ZTTooltipPopup> m_tooltip;
    QTimer m_longPress;
};

} // namespace zt
