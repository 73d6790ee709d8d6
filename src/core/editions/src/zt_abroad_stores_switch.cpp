/*
 * Drives a switch over the campaign model's abroadStoresCanOrder value; the model keeps the value
 * and this class adds only a saving flag. Changes of the model and of the busy count are passed on
 * as its own change, after which face() computes a fresh snapshot from the model, the week folder
 * and the user. doToggle takes the same snapshot as its guard, so a toggle is judged by what
 * face() would give at that moment.
 */
#include "core/editions/zt_abroad_stores_switch.h"

#include "core/campaign/zt_campaign_model.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/models/zt_busy_model.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/metadata_definitions_store.h"
#include "protocol/records/entity_records.h"

namespace zt {

ZTAbroadStoresSwitch::ZTAbroadStoresSwitch(ZTCampaignModel &model, QObject *parent)
    : ZTChangeNotifier(parent)
    , m_model(&model)
{
    connect(&model, &ZTChangeNotifier::changed, this, [this] { notifyListeners(); });
    // The screen's busy count is shared with other work: the model does not tell each change.
    if (ZTBusyModel *busy = model.services().busy)
        connect(busy, &ZTChangeNotifier::changed, this, [this] { notifyListeners(); });
}

bool ZTAbroadStoresSwitch::isShown() const
{
    if (!m_model || m_model->isDisposed())
        return false;
    const ZTCampaignServices &services = m_model->services();
    const RecordPtr<CorvaneFolder> &week = m_model->weekFolder();
    if (!week || !week->active || !services.configuration || !services.definitions ||
        !services.userInfo)
        return false;
    // An empty field name skips the lookup, and without a definition the switch stays hidden.
    const QString field = services.configuration->metaCampaignWeekAbroadToggle();
    const RecordPtr<CorvaneMetadataDefinition> definition =
        field.isEmpty() ? nullptr : services.definitions->findByName(field);
    return definition && week->hasMetadataDefinitionId(*definition) &&
           services.userInfo->isManager();
}

ZTAbroadStoresFace ZTAbroadStoresSwitch::face(const SharedText &texts) const
{
    ZTAbroadStoresFace face;
    face.shown = isShown();
    face.on = m_model && m_model->abroadStoresCanOrder();
    // shown is tested first: it is false without a model, so the two model calls behind it never
    // run on null.
    face.enabled = face.shown && !m_saving && !m_model->isBusy() && !m_model->isPushing();
    face.label =
        (face.on ? texts.campaignAbroadStoresOn() : texts.campaignAbroadStoresOff()).toUpper();
    return face;
}

QCoro::Task<> ZTAbroadStoresSwitch::doToggle(bool on)
{
    const ZTAbroadStoresFace now = face();
    if (!now.enabled || now.on == on)
        co_return;
    QPointer<ZTAbroadStoresSwitch> self(this);
    QPointer<ZTCampaignModel> model = m_model;
    // Set before the wait, so a second toggle during the save finds the face disabled and returns.
    m_saving = true;
    notifyListeners();
    try {
        co_await model->setAbroadStoresCanOrder(on);
    } catch (...) {
        // The switch comes back whatever the save did.
        if (self) {
            m_saving = false;
            notifyListeners();
        }
        throw;
    }
    if (!self)
        co_return;
    m_saving = false;
    notifyListeners();
}

} // namespace zt
