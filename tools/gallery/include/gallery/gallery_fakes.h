#pragma once

#include "core/models/i_configuration_customer.h"
#include "core/models/zt_user_session.h"

#include <QString>

namespace zt::gallery {

// A session that stays signed in for the page's life; signing out does nothing.
class SignedInSession final : public IUserSession
{
public:
    bool isSignedIn() const override { return true; }
    QCoro::Task<void> signOutThisDevice() override { co_return; }
};

// The customer configuration of the page's run only.
class PageConfiguration final : public IConfigurationCustomer
{
public:
    QString customer() const override { return m_customer; }
    void setCustomer(QString customer) override { m_customer = std::move(customer); }

private:
    QString m_customer;
};

} // namespace zt::gallery
