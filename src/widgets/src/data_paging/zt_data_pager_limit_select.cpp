/*
 * Lets the user choose how many rows a paging model takes at once and keeps that choice in stored
 * settings. placed() finds the model, follow() listens to it, and the first placement with both a
 * model and an application starts one load of the stored size. A stored size arrives through
 * ON_CookieSettings() and a picked one through select(); both end in setTake(), which passes the
 * number to the model. The model's change signal then leads to refresh(), which rebuilds the
 * drop-down only if its face would differ.
 */
#include "widgets/data_paging/zt_data_pager_limit_select.h"
#include "widgets/lists/zt_list_scope.h"

#include "core/models/zt_paging_model.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_state_management/zt_placement.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "pkg_widgets/icons/zt_control_icons.h"

#include <QHBoxLayout>

namespace zt {

using namespace Qt::StringLiterals;

const QStringList &ZTDataPagerLimitSelect::pageSizes()
{
    static const QStringList sizes = u"10,15,20,25,50,100,250"_s.split(u',');
    return sizes;
}

// Text that is no integer, such as an empty string, gives 10. An integer is taken as it is, even
// one that pageSizes() doesn't offer: "30" gives 30.
int ZTDataPagerLimitSelect::sizeOf(const QString &text)
{
    bool ok = false;
    const int size = text.toInt(&ok, 10);
    return ok ? size : 10;
}

ZTDataPagerLimitSelect::ZTDataPagerLimitSelect(Params params, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
    , m_cookieSettingsName(u"zt-data-pager-limit-select-"_s + m_params.id)
{
    m_settings.setName(m_cookieSettingsName);
    tightRow(this);
    // The drop-down is made with its first face (refresh): one made bare would be built twice.
    if (m_params.model || parent)
        placed();
    else
        refresh();
    // Also at each show: a list that makes a fresh paging model moves its toolbar, not this.
    whenPlaced(this, [this] { placed(); }, {.onShow = true, .parentedOnly = true});
}

void ZTDataPagerLimitSelect::placed()
{
    m_application = m_params.application;
    follow(m_params.model ? m_params.model : listPagingAbove(this));
    if (!m_model)
        return;
    // Only the first model gets the smallest size, 10, as a start value. If the user has since
    // chosen 50, a later model is set to 50 here, not back to 10.
    if (!m_defaultApplied) {
        m_defaultApplied = true;
        setTake(sizeOf(pageSizes().first()));
    } else {
        // A list that made a fresh paging model (another folder) keeps the size chosen.
        setTake(m_take);
    }
    m_settings.settings().set(u"value"_s, JsonValue());
    // The flag is set before the load starts, so the placements that follow at each show don't
    // begin a second one. Without an application it stays unset and a later placement can try
    // again.
    if (!m_requested && m_application) {
        m_requested = true;
        zt::detach(loadStored(), "page size load");
    }
}

void ZTDataPagerLimitSelect::follow(ZTPagingModel *model)
{
    // The same model is skipped only while its connection is alive, so repeated placements neither
    // connect twice nor rebuild.
    if (model == m_model && m_connection)
        return;
    disconnect(m_connection);
    m_model = model;
    if (model)
        m_connection =
            connect(model, &ZTChangeNotifier::changed, this, &ZTDataPagerLimitSelect::refresh);
    refresh();
}

QCoro::Task<> ZTDataPagerLimitSelect::loadStored()
{
    // The widget can be destroyed while the coroutine waits, so no member may be touched after
    // co_await until this pointer is checked.
    QPointer<ZTDataPagerLimitSelect> self(this);
    const JsonObjectV2 settings = co_await m_settings.load(*m_application);
    if (!self)
        co_return; // the select went meanwhile: the stored size is dropped
    ON_CookieSettings(settings);
}

void ZTDataPagerLimitSelect::ON_CookieSettings(const JsonObjectV2 &settings)
{
    ZTTracerMixin::trace(logger());
    m_restored = true;
    QString size;
    // Unreadable settings give the first size, "10". A stored null keeps the model's current take,
    // or 10 without a model. With no stored value the middle of the list is used: seven sizes, 7 /
    // 2 = 3, so "25".
    if (m_settings.lastLoadUnreadable()) {
        size = pageSizes().first();
    } else if (settings.containsKey(u"value")) {
        const JsonValue value = settings[u"value"];
        size = value.isNull() ? QString::number(m_model ? m_model->take() : 10)
                              : value.toDisplayString();
    } else {
        size = pageSizes().mid(pageSizes().size() / 2).first();
    }
    setTake(sizeOf(size));
}

void ZTDataPagerLimitSelect::select(const QString &size)
{
    ZTTracerMixin::trace(logger(), size);
    JsonObjectV2 chosen;
    chosen.set(u"value"_s, size);
    m_settings.settings() = chosen;
    if (m_application)
        zt::detach(m_settings.save(*m_application), "page size save");
    setTake(sizeOf(size));
}

void ZTDataPagerLimitSelect::setTake(int take)
{
    // The size is remembered even when there is no model or it already has this take, because
    // placed() hands m_take to a later model.
    m_take = take;
    if (m_model && m_model->take() != take)
        m_model->setTake(take);
}

bool ZTDataPagerLimitSelect::isInert() const
{
    // With fewer rows than the smallest page, every offered size would show the same single page.
    // Nine filtered rows make the drop-down inert, ten make it usable.
    return !m_model || m_model->filteredIds().size() < sizeOf(pageSizes().first());
}

QString ZTDataPagerLimitSelect::shownSize() const
{
    return QString::number(m_model ? m_model->take() : sizeOf(pageSizes().first()));
}

void ZTDataPagerLimitSelect::refresh()
{
    const bool inert = isInert();
    const QString shown = shownSize();
    // The model notifies at every listing; the face is made anew only when what it shows changed.
    if (m_face && m_face->size == shown && m_face->inert == inert)
        return;
    m_face = Face{shown, inert};
    QList<ZTDropdownOption> options;
    // The drop-down's options keep this callback, so it holds a guarded pointer instead of a bare
    // this.
    QPointer<ZTDataPagerLimitSelect> self(this);
    for (const QString &size : pageSizes()) {
        options.append(ZTDropdownOption{.value = size,
                                        .label = [size] { return size; },
                                        .onSelect =
                                            [self](const QVariant &value) {
                                                if (self)
                                                    self->select(value.toString());
                                            },
                                        .icon = ZTControlIcons::list});
    }
    std::optional<ZTTextStyle> style;
    if (inert)
        style = ZTTextStyle{.color = ZTDropdown::inertColor(),
                            .fontSize = std::nullopt,
                            .fontWeight = std::nullopt};
    auto *face = new ZTDropdownSelectedItem({.label = [shown] { return shown; }, .style = style});
    ZTDropdown::Options next{.options = options,
                             .mode = ZTDropdownMode::icon,
                             .tooltip = m_params.tooltip,
                             .child = face,
                             .disabled = inert};
    // An existing drop-down gets new options in place, so it is added to the layout just once.
    // That layout comes from tightRow() in the constructor, which must run before the first
    // refresh.
    if (m_dropdown) {
        m_dropdown->setOptions(std::move(next));
        return;
    }
    m_dropdown = new ZTDropdown(std::move(next), this);
    layout()->addWidget(m_dropdown);
}

} // namespace zt
