#pragma once

#include "pkg_widgets/icons/zt_icons.h"

#include <QColor>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace zt {

class ZTDashboardCounterFace;

// One counter card: the icon over its caption on the left, two figure lines on the right, and
// "Refresh failed" (the failure as its tooltip) under them while the last refresh failed. A
// click runs the tap, when there is one. Its face paints icon and texts itself: forty cards of
// labels and layouts made the dashboard slow to open.
class ZTDashboardCounterCard final : public QWidget
{
    Q_OBJECT
public:
    ZTDashboardCounterCard(ZTIcons icon, std::optional<QColor> iconColor,
                           QWidget *parent = nullptr);

    void setCaption(const QString &caption, const QString &tooltip);
    void setLines(const QString &first, const QString &second);
    // Empty: the last refresh did not fail.
    void setFailure(const QString &failure);
    void setTap(std::function<void()> tap) { m_tap = std::move(tap); }

    QString caption() const;
    QString firstLine() const;
    QString secondLine() const;
    bool showsFailure() const;
    // The failure "Refresh failed" shows as its tooltip; empty: none.
    QString failure() const;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    ZTDashboardCounterFace *m_face;
    std::function<void()> m_tap;
};

// A list of names over the window beside its opener, closed by a click beside it.
void showNameList(QWidget *opener, const QStringList &names);

// A label of the tiles: plain text at a point size.
QLabel *dashboardTileLabel(QWidget *parent, double pointSize, Qt::Alignment alignment);
// The tile's one content (its card) in a column of its own, without margins; gives the content.
QWidget *placeInDashboardColumn(QWidget *host, QWidget *content);

} // namespace zt
