#pragma once

#include "pkg_core/json_value.h"

#include <QString>

#include <optional>

namespace zt {

// What the chat room decides about texts without a window: which messages are drawn in red,
// how a mention is put into the message field, what is sent and what comes back after a
// message that did not go out, and when the message list follows the newest message.
namespace ZTChatRules {

// Whether a message is drawn in red for the signed-in user: it holds "@" directly followed by
// the user's name. No name, or an empty one, is never mentioned.
bool mentions(const QString &message, const std::optional<QString> &userName);

// The field's text after a double click on a user: every earlier mention of that user removed
// (only a whole one, followed by a blank or the end, so that "@ann" leaves "@anna" alone),
// each double blank once reduced to one, trimmed, then " @<name> " appended, without leading
// blanks. An empty name changes nothing.
QString withMention(const QString &text, const QString &userName);

// The text that is sent: the field's text trimmed; none when that is empty.
std::optional<QString> toSay(const QString &text);

// The field's text after a message that did not go out: the message back in front of what was
// typed since (a blank between them), so that neither is lost.
QString restored(const QString &unsent, const QString &typedSince);

// Whether a scroll position stands at one of its edges (both hold when everything fits): the
// list then follows a new message to its end.
bool atEdge(int value, int minimum, int maximum);

// Whether an activation or deactivation of that component concerns the chat room built with
// those parameters: only when they are given and their "componentId" is that id.
bool isOwnActivation(const std::optional<JsonMap> &parameters, const QString &componentId);

} // namespace ZTChatRules

} // namespace zt
