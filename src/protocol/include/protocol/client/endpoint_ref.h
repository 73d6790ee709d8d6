#pragma once

#include <QString>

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

} // namespace zt
