#pragma once

#include <QString>

#include <optional>

namespace zt {

// One normalised form of a customer's name ("café & co" gives "CafeCo"; absent gives
// "Default"), by which the client picks the customer edition's theme.
QString normalizeCustomerName(const std::optional<QString> &name);
// The name of the customer's desktop configuration asset ("cafe_co"): the dash-case form with
// "_" for "-".
QString snakeCaseCustomerName(const std::optional<QString> &name);
// The customer's part of its scaffold tag and the key of its edition ("cafe-co"): "_" reads as
// "-" and a run of them as one, so "RQ" and "rq", "Fandel & Co", "fandel_co" and "fandel-co"
// each give one form.
QString dashCaseCustomerName(const std::optional<QString> &name);

} // namespace zt
