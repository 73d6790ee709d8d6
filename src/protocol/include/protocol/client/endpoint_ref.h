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

// A group whose server pushes what happens on its side on a notification stream.
class NotifyingEndpointRef : public EndpointRef
{
public:
    using EndpointRef::EndpointRef;

    // A new "notifications" method stream: every record the server pushes on it, decoded by its
    // class name, until the listener cancels or the stream connection ends. The proxy keeps
    // nothing; each call opens a stream of its own.
    ZTStream<std::any> notifications() const;
};

} // namespace zt
