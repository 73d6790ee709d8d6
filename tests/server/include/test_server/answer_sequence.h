#pragma once

#include "test_server/http_exchange.h"

namespace zt {

class CorvaneException;

// Replies for LoopbackServer::setAnswerSequence, the usual answers a failing or odd server gives.
namespace answers {

// 200 with a JSON null: "no such record" for a method with a nullable result, "done" for void.
HttpReply nullResult();
// The server's typed error as the body (wrapped with its class name), with any status.
HttpReply serverException(const CorvaneException &error, int status = 500);
// A status with a plain-text body (empty unless given): the client raises its status error.
HttpReply status(int code, QByteArray body = {});
// Nothing at all: the connection stays open until the client's time-out ends the call.
HttpReply stall();

} // namespace answers

} // namespace zt
