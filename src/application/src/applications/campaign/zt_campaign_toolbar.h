#pragma once

#include <QPointer>
#include <QWidget>

namespace zt {

class ZTCampaignScreenState;

// The campaign tab's sub-toolbar: the two distribution filters (each only with its configured
// field, its definition and values) and the view type (table, tile). It is made anew only when
// what it shows changed: the filters' values, the chosen values, the view type or the busy flag.
class ZTCampaignToolbar final : public QWidget
{
public:
    explicit ZTCampaignToolbar(ZTCampaignScreenState &state, QWidget *parent = nullptr);

    void render(bool force = false);

private:
    QWidget *filterControl(int filter, bool busy);

    ZTCampaignScreenState &m_state;
    QPointer<QWidget> m_bar;
    QStringList m_shape;
};

} // namespace zt
