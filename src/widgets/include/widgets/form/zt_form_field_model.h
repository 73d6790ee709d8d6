#pragma once

#include "pkg_state_management/zt_change_notifier.h"

#include <memory>
#include <optional>

namespace zt {

class ZTHistoryDiffModel;
class ZTValidationReportModel;

// Which divider lines a form row draws, in this order. noneWithPadding draws no line but keeps
// the vertical padding that lined rows have; none has neither.
enum class ZTFormFieldDividerLines { none, both, topOnly, bottomOnly, noneWithPadding };

// The widths and paddings that every row of one form shares.
struct ZTFormFieldValues
{
    static constexpr double kVerticalPadding = 20.0 / 3.0;

    double dataWidth = 450;                      // 0 or less: the data cell takes its child's width
    double labelWidth = 150;                     // the label text gets this less 2 when above 0
    double leftPadding = 0;                      // left of the label
    double betweenPadding = 20;                  // between label and data cell (horizontal rows)
    double rightPadding = 0;                     // right of the data cell (horizontal rows)
    double topPadding = kVerticalPadding;        // the form's own padding, carried along
    double bottomPadding = kVerticalPadding;     // likewise
    double spacing = 0;                          // between the label part and the data part
    std::optional<bool> vertical = std::nullopt; // absent: each row's own direction

    bool operator==(const ZTFormFieldValues &) const = default;
};

// What copyWith changes; the rest is copied.
struct ZTFormFieldChanges
{
    std::optional<double> dataWidth = std::nullopt;
    std::optional<double> labelWidth = std::nullopt;
    std::optional<double> leftPadding = std::nullopt;
    std::optional<double> rightPadding = std::nullopt;
    std::optional<double> spacing = std::nullopt;
    std::optional<bool> vertical = std::nullopt;
};

// The layout model of a form. The root scope provides one with the defaults; dialogs,
// slideouts and editors provide their own in their scope. Rows follow it in place whenever it
// notifies.
class ZTFormFieldModel final : public ZTChangeNotifier
{
    Q_OBJECT
public:
    explicit ZTFormFieldModel(ZTFormFieldValues values = {}, QObject *parent = nullptr);

    // The layout of the form a widget sits in: the nearest dialog, slideout, editor or form that
    // provides its own, else the root scope's defaults. One of the look-ups through the widget
    // tree that stay (docs/design.md): a row follows the form it is placed in.
    static ZTFormFieldModel *above(const QObject *context);

    const ZTFormFieldValues &values() const { return m_values; }
    // Replaces the values and notifies the rows.
    void setValues(const ZTFormFieldValues &values);

    // The width a slideout gives itself for this form: the row's widths plus 20 on each side.
    double slideoutWidth() const;
    // The width of a row's content (and of its validation message box).
    double rowWidth() const;

    std::shared_ptr<ZTFormFieldModel> copyWith(const ZTFormFieldChanges &changes) const;
    // A model for a form of two columns in `width`: the data width that leaves both columns
    // their label and paddings and 60 between them; spacing and direction back to defaults.
    std::shared_ptr<ZTFormFieldModel> copyWithForColumns(double width) const;

private:
    ZTFormFieldValues m_values;
};

// The validation report and the history diff of the metadata container a form row sits in (the
// root scope's empty ones outside a container). Look-ups through the widget tree that stay, as
// the layout above: a row follows the form it is placed in.
ZTValidationReportModel *formValidationReportAbove(const QObject *context);
ZTHistoryDiffModel *formHistoryDiffAbove(const QObject *context);

} // namespace zt
