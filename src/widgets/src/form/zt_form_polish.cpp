#include "widgets/form/zt_form_polish.h"

#include <QCoreApplication>
#include <QEvent>

namespace zt {

void deliverQueuedPolishRequests()
{
    // One pass over the queue, whatever is in it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::PolishRequest);
}

} // namespace zt
