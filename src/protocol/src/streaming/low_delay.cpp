#include "protocol/streaming/low_delay.h"

#include <QAbstractSocket>
#include <QWebSocket>

namespace zt {

void setLowDelay(QWebSocket &socket)
{
    for (QAbstractSocket *tcp : socket.findChildren<QAbstractSocket *>())
        tcp->setSocketOption(QAbstractSocket::LowDelayOption, 1);
}

} // namespace zt
