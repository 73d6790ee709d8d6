#pragma once

#include "core/editions/zt_edition_profile.h"

#include <QString>

namespace zt {

// What an edition's sign-in page and desktop show besides its scaffold: its pictures (resource
// paths, empty where it has none) and the login background's two lines.
struct ZTEditionLook
{
    QString logo = {};
    QString loginIllustration = {};
    QString desktopBackground = {};
    QString loginTitle = {};
    QString loginSubtitle = {};
    // Where the link buttons go, from the settings (editions/homepage, editions/companyPage).
    static inline const QString kHomepageSetting = QStringLiteral("editions/homepage");
    static inline const QString kCompanyPageSetting = QStringLiteral("editions/companyPage");
    static inline const QString kHomepageDefault = QStringLiteral("https://www.example.com/");
    static inline const QString kCompanyPageDefault =
        QStringLiteral("https://www.example.com/company/");
    static inline const QString kHomepageIcon = QStringLiteral(":/assets/icons/zelmotarrowin.png");
    static inline const QString kCompanyPageIcon = QStringLiteral(":/assets/icons/linkedin.png");

    static ZTEditionLook of(const EditionProfile &edition);

    // The edition login dialog's width: a quarter of the window's, within 400 to 800.
    static int loginDialogWidth(int windowWidth);
    static constexpr int kLoginDialogMinWidth = 400;
    static constexpr int kLoginDialogMaxWidth = 800;
    // Only these schemes are handed to the platform's launcher.
    static bool isLaunchable(const QString &address);
};

} // namespace zt
