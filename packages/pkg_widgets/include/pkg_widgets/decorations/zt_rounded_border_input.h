#pragma once

#include "pkg_widgets/theme/theme_values.h"

#include <QColor>
#include <QString>
#include <QWidget>

namespace zt {

class ZTDisabled;

// An outline with round corners.
struct ZTOutlineBorder
{
    QColor color;
    double radius = 5;
    double width = 1; // the toolkit's standard side
    bool operator==(const ZTOutlineBorder &) const = default;
};

// The look of a bordered, labelled input box.
struct ZTInputDecoration
{
    QString labelText;
    ZTTextStyle labelStyle;
    ZTOutlineBorder enabledBorder; // the outline while enabled
    ZTOutlineBorder border;        // the outline otherwise
    bool operator==(const ZTInputDecoration &) const = default;
};

ZTOutlineBorder ZTRoundedBorderInput(const QColor &color);
// The decoration in `color` for the theme in force at `context` (the current theme).
ZTInputDecoration ZTRoundedBorderInputDecoration(const QColor &color, const QWidget *context,
                                                 const QString &label);

// Frames a child with a labelled, rounded outline like an input field, in the theme's primary
// colour; the label sits in a gap of the top line.
class ZTBorderContainer final : public QWidget
{
public:
    ZTBorderContainer(const QString &label, QWidget *child, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    ZTInputDecoration inputDecoration() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    QWidget *m_child;
    ZTDisabled *m_disabled;
};

} // namespace zt
