#pragma once

#include "pkg_core/shared_enums.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace zt {

class ZTDropdown;

struct ZTBooleanOperationSelectorParams
{
    BooleanOperation operation = defaultBooleanOperation;
    QList<BooleanOperation> operations = {}; // offered, in this order
    // Told the chosen operation, the current one included.
    std::function<void(BooleanOperation)> onChanged = {};
};

// How several chosen filter values combine: a label drop-down showing the current operation's
// name ("any"), one entry per offered operation (the current one greyed), with the tooltip
// "Combination". The owner keeps the operation and gives it back through setParams.
class ZTBooleanOperationSelector final : public QWidget
{
    Q_OBJECT
public:
    explicit ZTBooleanOperationSelector(ZTBooleanOperationSelectorParams params,
                                        QWidget *parent = nullptr);

    void setParams(ZTBooleanOperationSelectorParams params);
    const ZTBooleanOperationSelectorParams &params() const { return m_params; }
    ZTDropdown *dropdown() const { return m_dropdown; }

private:
    void build();

    ZTBooleanOperationSelectorParams m_params;
    ZTDropdown *m_dropdown = nullptr;
};

} // namespace zt
