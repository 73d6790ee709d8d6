#pragma once

class QWebSocket;

namespace zt {

// Turns off the delay of small writes on the socket's own TCP connection, once it is open: a
// request frame and its short answer must not wait for the peer's delayed acknowledgement.
// The web socket keeps its TCP socket as a child; without one nothing changes.
void setLowDelay(QWebSocket &socket);

} // namespace zt
