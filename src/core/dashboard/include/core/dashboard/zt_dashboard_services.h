#pragma once

#include <QDateTime>
#include <QString>

#include <chrono>
#include <functional>

namespace zt {

class CustomersStore;
class FoldersStore;
class ZTBusyModel;
class ZTCustomerConfiguration;
class ZTEventBus;
class ZTServerCalls;
class ZTUserInfoModel;

// What the dashboard's tiles and the week e-mail read above themselves, handed in once by the
// screen from its context. A tile without the wrapper or the user-info model stays at "--".
struct ZTDashboardServices
{
    const ZTServerCalls *server = nullptr;
    // The root scope's, which outlive every screen.
    ZTUserInfoModel *userInfo = nullptr;
    CustomersStore *customers = nullptr;
    FoldersStore *folders = nullptr;
    ZTEventBus *bus = nullptr;
    const ZTCustomerConfiguration *configuration = nullptr;
    // The local time of the moment; the greeting follows it.
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
};

// How often each tile refreshes: a first delay, then the interval after every answer.
struct ZTTileTiming
{
    std::chrono::milliseconds firstDelay{0};
    std::chrono::milliseconds interval{15000};

    static ZTTileTiming users() { return {}; }
    static ZTTileTiming storage()
    {
        return {std::chrono::milliseconds(0), std::chrono::minutes(5)};
    }
    static ZTTileTiming header() { return {std::chrono::seconds(2), std::chrono::minutes(15)}; }
};

} // namespace zt
