#pragma once

namespace zt {

class Client;

// The server-call wrapper of a component context: what the core flows, persisters, locks and
// stores a screen builds call the server over. A screen hands it on and calls no endpoint
// itself; it holds the program's client, which outlives every screen.
class ZTServerCalls final
{
public:
    explicit ZTServerCalls(Client &client)
        : m_client(&client)
    {}

    // For the core objects a screen builds (flows, persisters, locks, stores of a customer).
    Client &client() const { return *m_client; }

private:
    Client *m_client;
};

} // namespace zt
