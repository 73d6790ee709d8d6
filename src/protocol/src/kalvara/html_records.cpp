/*
 * Expands the column macro for the user session and stylesheet records, pairing each type with a
 * column list.
 */
#include "protocol/kalvara/html_records.h"

namespace zt {

// Logo and background both use the logo's column list, so a column added to or removed from it
// affects both records.
ZT_KALVARA_COLUMNS(HtmlCreateUserSessionPayload, ZT_HTML_CREATE_USER_SESSION_PAYLOAD_COLUMNS)
ZT_KALVARA_COLUMNS(HtmlCreateUserSessionResponse, ZT_HTML_CREATE_USER_SESSION_RESPONSE_COLUMNS)
ZT_KALVARA_COLUMNS(HtmlGetUserStylesheetsResponseGeneral,
                   ZT_HTML_GET_USER_STYLESHEETS_RESPONSE_GENERAL_COLUMNS)
ZT_KALVARA_COLUMNS(HtmlGetUserStylesheetsResponseStyle,
                   ZT_HTML_GET_USER_STYLESHEETS_RESPONSE_STYLE_COLUMNS)
ZT_KALVARA_COLUMNS(HtmlGetUserStylesheetsResponseLogo,
                   ZT_HTML_GET_USER_STYLESHEETS_RESPONSE_LOGO_COLUMNS)
ZT_KALVARA_COLUMNS(HtmlGetUserStylesheetsResponseBackground,
                   ZT_HTML_GET_USER_STYLESHEETS_RESPONSE_LOGO_COLUMNS)
ZT_KALVARA_COLUMNS(HtmlGetUserStylesheetsResponse, ZT_HTML_GET_USER_STYLESHEETS_RESPONSE_COLUMNS)

} // namespace zt
