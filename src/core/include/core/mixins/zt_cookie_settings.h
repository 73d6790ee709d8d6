#pragma once

#include "pkg_core/json_object_v2.h"
#include "pkg_core/zt_microtask.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>

namespace zt {

class IApplication;
class ZTUserInfoModel;

// One JSON object of per-user view settings (view type, fields, filters, splitter weights)
// that a list, picker, dialog or model owns. It is stored as the per-user setting named
// name() + "-" + clientTag(), its value the compact JSON text of the object. The owner sets
// the name (as a rule a "zt-..." prefix and the working customer's name, see nameFor), may
// write its defaults into settings(), loads, reads its keys with its current values as the
// defaults, and writes them back into settings() before it saves.
class ZTCookieSettings final
{
public:
    ZTCookieSettings();

    // The fixed word after the hyphen of every stored name; never changed, since stored
    // settings are found by it.
    static QString clientTag() { return QStringLiteral("desktop"); }
    // The customer the user works for: the one acted for, else the own; "default" while
    // neither is known.
    static QString workingCustomerName(const ZTUserInfoModel *model);
    // prefix + the working customer's name.
    static QString nameFor(const QString &prefix, const ZTUserInfoModel *model)
    {
        return prefix + workingCustomerName(model);
    }

    void setName(QString name) { m_state->name = std::move(name); }
    const QString &name() const { return m_state->name; }
    QString settingName() const { return m_state->name + u'-' + clientTag(); }

    // The object a load gave (a reference taken before a load still points to the old one).
    JsonObjectV2 &settings() { return m_state->settings; }
    const JsonObjectV2 &settings() const { return m_state->settings; }
    // False from the start of a load until it has ended, well or not.
    bool isLoaded() const { return m_state->loaded; }
    // The last load found a stored text that is no JSON (settings() is then an empty object).
    bool lastLoadUnreadable() const { return m_state->unreadable; }

    // Reads the stored setting: a non-empty text replaces settings() by the object made of it
    // (bad JSON gives an empty object, logged); an empty answer or a failed read keeps it.
    // Never fails. When a newer load has started meanwhile, this one changes nothing and
    // leaves the outcome to it.
    QCoro::Task<JsonObjectV2> load(IApplication &application);
    // Writes settings() as they are now under the setting name, once `after` has completed,
    // unless a later save has been asked for meanwhile (it carries newer settings); the
    // application object's failures pass on.
    QCoro::Task<> save(IApplication &application, ZTCompletion after = ZTCompletion::completed());

private:
    // Shared with running loads, so that a load may end after its owner is gone.
    struct State
    {
        QString name;
        JsonObjectV2 settings;
        bool loaded = false;
        bool unreadable = false;
        quint64 loads = 0;
        quint64 saves = 0;
    };
    std::shared_ptr<State> m_state;
};

} // namespace zt
