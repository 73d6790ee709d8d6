/*
 * Loads and saves a settings object as JSON text in an application cookie. Both coroutines hold
 * their own pointer to the shared state, so it outlives the owner while they wait. Counters let a
 * load, or a save waiting for another task, notice that a newer one has begun.
 */
#include "core/mixins/zt_cookie_settings.h"

#include "core/models/zt_user_info_model.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "protocol/records/entity_records.h"

#include <QPointer>

namespace zt {

ZTCookieSettings::ZTCookieSettings()
    : m_state(std::make_shared<State>())
{}

QString ZTCookieSettings::workingCustomerName(const ZTUserInfoModel *model)
{
    if (model) {
        // The impersonated customer comes first; one without a name is passed over.
        for (const RecordPtr<CorvaneCustomer> &customer :
             {model->impersonateFor(), model->customer()}) {
            if (customer && !customer->name.isEmpty())
                return customer->name;
        }
    }
    return QStringLiteral("default");
}

QCoro::Task<JsonObjectV2> ZTCookieSettings::load(IApplication &application)
{
    const std::shared_ptr<State> state = m_state;
    const quint64 load = ++state->loads;
    state->loaded = false;
    std::optional<JsonObjectV2> stored;
    bool unreadable = false;
    try {
        const QString text = co_await application.getCookie(settingName());
        if (!text.isEmpty()) {
            stored = JsonObjectV2::fromJsonString(text);
            try {
                // Parsed again only to learn whether the text is valid JSON; the settings come
                // from the line above either way.
                parseJson(text);
            } catch (const JsonParseError &) {
                unreadable = true;
            }
        }
    } catch (...) {
        // The owner keeps its defaults.
    }
    // If load 2 starts while load 1 waits, load 1 finds 1 != 2, changes nothing and returns the
    // current settings.
    if (load == state->loads) {
        if (stored)
            state->settings = *stored;
        state->unreadable = unreadable;
        state->loaded = true;
    }
    JsonObjectV2 result = state->settings; // the handle is shared, never moved from
    co_return result;
}

QCoro::Task<> ZTCookieSettings::save(IApplication &application, ZTCompletion after)
{
    // Taken now: the owner may change or go while the save waits.
    const std::shared_ptr<State> state = m_state;
    const quint64 save = ++state->saves;
    QString name = settingName();
    QString text = state->settings.toString();
    if (!after.isCompleted()) {
        // The application may end while the save waits (the program closing); nothing is
        // stored then.
        QPointer<QObject> alive(dynamic_cast<QObject *>(&application));
        // An application that is no QObject gives a null pointer from the start, which must not be
        // taken for one that has gone.
        const bool guarded = alive != nullptr;
        co_await after;
        if (save != state->saves || (guarded && !alive))
            co_return;
    }
    co_await application.setCookie(std::move(name), std::move(text));
}

} // namespace zt
