#pragma once

namespace zt {

// Delivers every polish request still queued, for a form about to be polished as a whole.
// Qt queues a polish request for each widget it makes, and every layout request posted to a
// widget whose polish request is still queued searches the whole queue of posted events. A
// form makes thousands of widgets at once, and its first show posts a layout request for
// nearly each one that has a layout: with the polish requests left queued, that show pays
// with the square of its widgets. Polishing the form polishes all of its widgets anyway; the
// requests of others' widgets only come a little earlier than they would have.
void deliverQueuedPolishRequests();

} // namespace zt
