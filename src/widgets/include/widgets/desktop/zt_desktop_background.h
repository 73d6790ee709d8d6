#pragma once

#include "core/composition/zt_component_context.h"
#include "pkg_core/json_value.h"
#include "pkg_core_ui/zt_component_constructor.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <optional>

namespace zt {

// One row of the fixed background: expanding rows share the free height; the others keep
// their height. The colours are its blocks, left to right.
struct ZTDesktopBackgroundInfo
{
    bool expand = true;
    double height = 0;
    QList<QColor> colors;
};

// One row: its colours as blocks of equal width side by side, as tall as the row.
class ZTDesktopBackgroundRow final : public QWidget
{
public:
    explicit ZTDesktopBackgroundRow(ZTDesktopBackgroundInfo info, QWidget *parent = nullptr);

    const ZTDesktopBackgroundInfo &info() const { return m_info; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ZTDesktopBackgroundInfo m_info;
};

// Places a row in the column: as an expanding member or at its own height.
class ZTDesktopBackgroundContainer final : public QWidget
{
public:
    explicit ZTDesktopBackgroundContainer(ZTDesktopBackgroundInfo info, QWidget *parent = nullptr);

    ZTDesktopBackgroundRow *row() const { return m_row; }

private:
    ZTDesktopBackgroundRow *m_row;
};

// The desktop's fixed background: three expanding rows of pale blocks over a 42 high row of
// strong ones. It fills whatever room it gets.
class ZTDesktopBackground final : public QWidget
{
public:
    static ZTComponentConstructor create;

    explicit ZTDesktopBackground(QWidget *parent = nullptr);

    // The rows, top to bottom.
    static QList<ZTDesktopBackgroundInfo> rows();
};

} // namespace zt
