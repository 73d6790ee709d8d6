/*
 * Keeps the layout measurements of a form field and derives row widths and changed copies from
 * them. setValues replaces the whole set and notifies, while the copy methods leave this model as
 * it is and return new models without a QObject parent. The lookup functions return what maybeOf
 * finds for a context.
 */
#include "widgets/form/zt_form_field_model.h"

#include "pkg_core_ui/zt_shared_models.h"
#include "pkg_state_management/zt_provider.h"

namespace zt {

ZTFormFieldModel *ZTFormFieldModel::above(const QObject *context)
{
    return maybeOf<ZTFormFieldModel>(context);
}

ZTValidationReportModel *formValidationReportAbove(const QObject *context)
{
    return maybeOf<ZTValidationReportModel>(context);
}

ZTHistoryDiffModel *formHistoryDiffAbove(const QObject *context)
{
    return maybeOf<ZTHistoryDiffModel>(context);
}

ZTFormFieldModel::ZTFormFieldModel(ZTFormFieldValues values, QObject *parent)
    : ZTChangeNotifier(parent)
    , m_values(values)
{}

void ZTFormFieldModel::setValues(const ZTFormFieldValues &values)
{
    m_values = values;
    // Listeners are told even when the new values equal the old ones.
    notifyListeners();
}

double ZTFormFieldModel::rowWidth() const
{
    const ZTFormFieldValues &v = m_values;
    return v.leftPadding + v.labelWidth + v.betweenPadding + v.dataWidth + v.rightPadding;
}

double ZTFormFieldModel::slideoutWidth() const
{
    return rowWidth() + 40;
}

std::shared_ptr<ZTFormFieldModel> ZTFormFieldModel::copyWith(const ZTFormFieldChanges &c) const
{
    ZTFormFieldValues v = m_values;
    // A change that is not set keeps the present value; betweenPadding is carried over as it is.
    v.dataWidth = c.dataWidth.value_or(v.dataWidth);
    v.labelWidth = c.labelWidth.value_or(v.labelWidth);
    v.leftPadding = c.leftPadding.value_or(v.leftPadding);
    v.rightPadding = c.rightPadding.value_or(v.rightPadding);
    v.spacing = c.spacing.value_or(v.spacing);
    if (c.vertical)
        v.vertical = c.vertical;
    return std::make_shared<ZTFormFieldModel>(v);
}

std::shared_ptr<ZTFormFieldModel> ZTFormFieldModel::copyWithForColumns(double width) const
{
    ZTFormFieldValues v = m_values;
    const double sides = v.leftPadding + v.labelWidth + v.betweenPadding + v.rightPadding;
    // Two rows side by side, with 60 left over: width 1000 and sides 120 give (1000 - 60 - 240) /
    // 2 = 350. The width must be at least 60 + 2 * sides for a result that is not negative.
    v.dataWidth = (width - 60 - 2 * sides) / 2;
    // Spacing and vertical go back to their defaults instead of following this model.
    v.spacing = ZTFormFieldValues{}.spacing;
    v.vertical = ZTFormFieldValues{}.vertical;
    return std::make_shared<ZTFormFieldModel>(v);
}

} // namespace zt
