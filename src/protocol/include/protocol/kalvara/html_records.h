#pragma once

#include "protocol/kalvara/kalvara_record.h"

// The Html area: user sessions of the back end's HTML pages and their style sheets.
// Each column list gives the keys in the order in which the record writes them. Twins that
// share a list are distinct types all the same.

namespace zt {

#define ZT_HTML_CREATE_USER_SESSION_PAYLOAD_COLUMNS(C, X)                                          \
    C(QString, username)                                                                           \
    C(QString, password)

ZT_KALVARA_RECORD(HtmlCreateUserSessionPayload, ZT_HTML_CREATE_USER_SESSION_PAYLOAD_COLUMNS,
                  static constexpr const char *kHiddenKey = "password";)

#define ZT_HTML_CREATE_USER_SESSION_RESPONSE_COLUMNS(C, X)                                         \
    ZT_KALVARA_ERROR_COLUMNS(C)                                                                    \
    C(QString, url)                                                                                \
    C(QString, session)

ZT_KALVARA_RECORD(HtmlCreateUserSessionResponse, ZT_HTML_CREATE_USER_SESSION_RESPONSE_COLUMNS)

#define ZT_HTML_GET_USER_STYLESHEETS_RESPONSE_GENERAL_COLUMNS(C, X)                                \
    C(qint64, width)                                                                               \
    C(qint64, columnsImage)                                                                        \
    C(qint64, heightImage)

ZT_KALVARA_RECORD(HtmlGetUserStylesheetsResponseGeneral,
                  ZT_HTML_GET_USER_STYLESHEETS_RESPONSE_GENERAL_COLUMNS)

#define ZT_HTML_GET_USER_STYLESHEETS_RESPONSE_STYLE_COLUMNS(C, X)                                  \
    C(QString, name)                                                                               \
    C(QString, fontname)                                                                           \
    C(qint64, fontsize)                                                                            \
    C(QString, fontweight)                                                                         \
    C(QString, fontstyle)                                                                          \
    C(QString, fontdecoration)                                                                     \
    C(QString, fontalign)                                                                          \
    C(QString, backcolor)                                                                          \
    C(QString, fontcolor)                                                                          \
    C(QString, linkcolor)                                                                          \
    C(QString, altcolor)                                                                           \
    C(qint64, height)

ZT_KALVARA_RECORD(HtmlGetUserStylesheetsResponseStyle,
                  ZT_HTML_GET_USER_STYLESHEETS_RESPONSE_STYLE_COLUMNS)

#define ZT_HTML_GET_USER_STYLESHEETS_RESPONSE_LOGO_COLUMNS(C, X)                                   \
    C(QString, url)                                                                                \
    C(qint64, width)                                                                               \
    C(qint64, height)

ZT_KALVARA_RECORD(HtmlGetUserStylesheetsResponseLogo,
                  ZT_HTML_GET_USER_STYLESHEETS_RESPONSE_LOGO_COLUMNS)

ZT_KALVARA_RECORD(HtmlGetUserStylesheetsResponseBackground,
                  ZT_HTML_GET_USER_STYLESHEETS_RESPONSE_LOGO_COLUMNS)

#define ZT_HTML_GET_USER_STYLESHEETS_RESPONSE_COLUMNS(C, X)                                        \
    ZT_KALVARA_ERROR_COLUMNS(C)                                                                    \
    C(std::optional<HtmlGetUserStylesheetsResponseGeneral>, general)                               \
    C(std::optional<QList<HtmlGetUserStylesheetsResponseStyle>>, styles)                           \
    C(std::optional<HtmlGetUserStylesheetsResponseLogo>, logo)                                     \
    C(std::optional<HtmlGetUserStylesheetsResponseBackground>, background)

ZT_KALVARA_RECORD(HtmlGetUserStylesheetsResponse, ZT_HTML_GET_USER_STYLESHEETS_RESPONSE_COLUMNS)

} // namespace zt
