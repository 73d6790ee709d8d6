#pragma once

#include "pkg_core/json_value.h"

#include <QString>

#include <exception>
#include <memory>

namespace zt {

class Protocol;

// A server's typed error as the tests' stand-in for the server exception record.
struct TestServerError final : std::exception
{
    QString message;
    qint64 errorType = 0;
    static TestServerError fromJson(const JsonMap &json);
    const char *what() const noexcept override { return "TestServerError"; }
};

// The protocol a test client speaks to the loopback server: the process's records, with the
// server's typed error decoded as TestServerError. Made here so that a test that only needs a
// client does not compile the codec.
std::shared_ptr<Protocol> makeTestClientProtocol();

} // namespace zt
