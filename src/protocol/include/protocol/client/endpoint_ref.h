#pragma once

#include "pkg_core/zt_microtask_stream.h"

#include <QString>

#include <any>

namespace zt {

class Client;

// Who an endpoint belongs to: the client itself for the server's own groups, a module caller
// for a module's groups. Every call ends at the caller's client.
class EndpointCaller
{
public:
    virtual ~EndpointCaller() = default;
    virtual Client &client() = 0;
};

// A proxy of one endpoint group: its wire name and its caller, nothing else.
class EndpointRef
{
public:
    EndpointRef(QString name, EndpointCaller &caller)
        : m_name(std::move(name))
        , m_caller(&caller)
    {}
    virtual ~EndpointRef() = default;
    EndpointRef(const EndpointRef &) = delete;
    EndpointRef &operator=(const EndpointRef &) = delete;

    const QString &name() const { return m_name; }
    EndpointCaller &caller() const { return *m_caller; }
    Client &client() const { return m_caller->client(); }

private:
    QString m_name;
    EndpointCaller *m_caller = nullptr;
};

// A group whose server pushes what happens on its side on a notification stream: the groups
// whose table entry has a "notifications" method (the generated proxies derive from this).
class NotifyingEndpointRef : public EndpointRef
{
public:
    using EndpointRef::EndpointRef;

    // A new "notifications" method stream: every record the server pushes on it, decoded by its
    // class name, until the listener cancels or the stream connection ends. The proxy keeps
    // nothing; each call opens a stream of its own.
    virtual ZTStream<std::any> notifications() const = 0;
};

// One endpoint group of the authentication module; its wire name is the module's prefix and
// the group's own name.
class EndpointAuthGroup : public EndpointRef
{
public:
    EndpointAuthGroup(EndpointCaller &caller, const QString &prefix, const QString &group)
        : EndpointRef(prefix + group, caller)
    {}
};

} // namespace zt
