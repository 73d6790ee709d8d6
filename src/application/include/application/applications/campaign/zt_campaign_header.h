#pragma once

#include "core/composition/zt_component_context.h"

#include <QPointer>
#include <QWidget>

class QLabel;

namespace zt {

class CorvaneFile;
class ZTCampaignModel;
class ZTConditionalDnaLinkSelector;
class ZTListFilterSimpleCore;
struct ZTCampaignFacts;
template <class T>
class ZTListFilteringModel;

// The campaign tab's title-bar row, its shown items apart by dividers: the selected year and
// week (none while a DNA or invalid-manager warning shows), the store user's and the manager's
// branch selectors (each in a slot of its own, made when its rule comes and kept until it goes,
// so it asks for the branches once), and the search field, made once for the tab's life, which
// fills the list's first filter slot.
class ZTCampaignHeader final : public QWidget
{
public:
    static constexpr int kSearchWidth = 250;

    // The selectors are built with the tab's children's context; the filtering model outlives
    // the header.
    ZTCampaignHeader(const ZTComponentContext &context,
                     ZTListFilteringModel<CorvaneFile> &filtering, QWidget *parent = nullptr);

    void render(const ZTCampaignFacts &facts, const ZTCampaignModel &model);

    ZTListFilterSimpleCore *listFilter() const { return m_search; }
    // None while its rule leaves it out.
    ZTConditionalDnaLinkSelector *userSelector() const;
    ZTConditionalDnaLinkSelector *managerSelector() const;

private:
    ZTComponentContext m_context;
    QLabel *m_folderNames = nullptr;
    QWidget *m_userSlot = nullptr;
    QWidget *m_managerSlot = nullptr;
    ZTListFilterSimpleCore *m_search = nullptr;
    QPointer<ZTConditionalDnaLinkSelector> m_userSelector;
    QPointer<ZTConditionalDnaLinkSelector> m_managerSelector;
};

} // namespace zt
