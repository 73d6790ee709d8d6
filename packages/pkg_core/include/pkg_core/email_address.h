#pragma once

#include <QString>

namespace zt::EmailAddresses {

// The longest address taken is one less; the local part before "@" is at most kMaxLocalLength.
inline constexpr int kMaxLength = 255;
inline constexpr int kMaxLocalLength = 64;

// Whether text is a syntactically valid e-mail address: shorter than 255 characters; a local part
// of at most 64 characters made of dot-separated atoms (letters beyond ASCII allowed) or one
// quoted string; "@"; a domain of at least two labels, or an IPv4 address ("[192.0.2.1]") or an
// IPv6 address ("[IPv6:2001:db8::1]") in square brackets. Nothing is looked up.
bool isValid(const QString &text);

} // namespace zt::EmailAddresses
