/*
 * Chooses an edition's pictures and login texts by its key, sizes the login dialog from the window
 * and decides whether a text is a launchable web address. A key that matches no branch gets a look
 * with every field at its initial value.
 */
#include "core/editions/zt_edition_look.h"

#include <QUrl>

#include <algorithm>

namespace zt {

using namespace Qt::StringLiterals;

ZTEditionLook ZTEditionLook::of(const EditionProfile &edition)
{
    // The folder is passed apart from the key, as the two can differ: zelmo-tarrowin keeps its
    // pictures in zelmo_tarrowin.
    const auto images = [](const QString &folder, const QString &file) -> QString {
        return u":/assets/images/"_s + folder + u'/' + file;
    };
    // fandel_co shows rq's pictures and title under a subtitle of its own.
    if (edition.key == u"rq" || edition.key == u"fandel-co") {
        return {.logo = images(u"rq"_s, u"logo.png"_s),
                .loginIllustration = images(u"rq"_s, u"login_illustration.png"_s),
                .loginTitle = u"RQ"_s,
                .loginSubtitle = edition.key == u"rq" ? u"POS op Maat"_s : u"POS Bestellingen"_s};
    }
    if (edition.key == u"porvelt") {
        return {.logo = images(u"porvelt"_s, u"logo.png"_s),
                .loginIllustration = images(u"porvelt"_s, u"login_illustration.png"_s),
                .loginTitle = u"Porvelt"_s,
                .loginSubtitle = u"POS Bestellingen"_s};
    }
    if (edition.key == u"tovani")
        return {.desktopBackground = images(u"tovani"_s, u"desktop-background.jpg"_s)};
    if (edition.key == u"zelmo-tarrowin")
        return {.desktopBackground = images(u"zelmo_tarrowin"_s, u"desktop-background.jpg"_s)};
    return {};
}

int ZTEditionLook::loginDialogWidth(int windowWidth)
{
    // Integer division drops the remainder before the limits apply: 1603 gives 400.
    return std::clamp(windowWidth / 4, kLoginDialogMinWidth, kLoginDialogMaxWidth);
}

bool ZTEditionLook::isLaunchable(const QString &address)
{
    // Strict parsing makes a malformed address invalid instead of repairing it; a relative path
    // then fails for want of a host.
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == u"http" || scheme == u"https");
}

} // namespace zt
