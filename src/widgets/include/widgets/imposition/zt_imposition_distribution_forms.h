#pragma once

#include "widgets/imposition/zt_imposition_form.h"

namespace zt {

// How the pages lie on the sheet: type, the two anchors (the horizontal one shown, never
// changed here), the grid, the bleed and the two gutters (stored as the texts the spins report).
// Every change is stored at once.
class ZTImpositionDistributionForm final : public ZTImpositionForm
{
    Q_OBJECT
public:
    explicit ZTImpositionDistributionForm(ZTImpositionParametersModel *model,
                                          QWidget *parent = nullptr);

    ZTImpositionValueButton *typeButton() const { return m_type; }
    ZTImpositionValueButton *horizontalAnchorButton() const { return m_horizontalAnchor; }
    ZTImpositionValueButton *verticalAnchorButton() const { return m_verticalAnchor; }
    ZTIntegerInput *gridX() const { return m_gridX; }
    ZTIntegerInput *gridY() const { return m_gridY; }
    ZTIntegerInput *bleed() const { return m_bleed; }
    ZTIntegerInput *gutterX() const { return m_gutterX; }
    ZTIntegerInput *gutterY() const { return m_gutterY; }

protected:
    void refresh() override;

private:
    ZTImpositionValueButton *m_type = nullptr;
    ZTImpositionValueButton *m_horizontalAnchor = nullptr;
    ZTImpositionValueButton *m_verticalAnchor = nullptr;
    ZTIntegerInput *m_gridX = nullptr;
    ZTIntegerInput *m_gridY = nullptr;
    ZTIntegerInput *m_bleed = nullptr;
    ZTIntegerInput *m_gutterX = nullptr;
    ZTIntegerInput *m_gutterY = nullptr;
};

// How each page sits in its box: facing and orientation, and the rotation, shown only.
class ZTImpositionFitboxForm final : public ZTImpositionForm
{
    Q_OBJECT
public:
    explicit ZTImpositionFitboxForm(ZTImpositionParametersModel *model, QWidget *parent = nullptr);

    ZTImpositionValueButton *facingButton() const { return m_facing; }
    ZTImpositionValueButton *orientationButton() const { return m_orientation; }
    ZTIntegerInput *rotation() const { return m_rotation; }

protected:
    void refresh() override;

private:
    ZTImpositionValueButton *m_facing = nullptr;
    ZTImpositionValueButton *m_orientation = nullptr;
    ZTIntegerInput *m_rotation = nullptr;
};

} // namespace zt
