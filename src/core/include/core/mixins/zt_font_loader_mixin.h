#pragma once

#include "core/fonts/zt_dynamic_font.h"
#include "pkg_core/logging.h"
#include "protocol/records/entity_records_fwd.h"

#include <QList>

#include <qcoro/qcorotask.h>

namespace zt {

class Client;
class IStoreUserInfo;
class ZTEventBus;
class ZTFontAvailabilityModel;
class ZTFontRegistry;

// Makes the fonts of the working customer's "Fonts" folder usable by the text engine: lists
// the folder's active files (through the public API when nobody is signed in), asks the
// font-info endpoint what each holds, keeps the availability model, and registers the fonts
// by family with the run-time font registry, then requests every registered family.
// FontsToLoadEvent goes out before the first file; FontLoadedEvent always follows it, after a
// failure too.
class ZTFontLoaderMixin
{
public:
    ZT_DECLARE_LOGGER("ZTFontLoaderMixin")

    // Ends when the load has ended, also after a failure; never throws. Nothing is listed
    // without a customer id or without a "Fonts" folder. Every argument must outlive the
    // load.
    static QCoro::Task<> doLoadFonts(Client &client, ZTEventBus &bus,
                                     const IStoreUserInfo &userInfo,
                                     ZTFontAvailabilityModel &availability,
                                     ZTFontRegistry &registry);

private:
    static QCoro::Task<QList<CorvaneFile>> listFonts(Client &client,
                                                     const IStoreUserInfo &userInfo);
    static QCoro::Task<> loadFonts(Client &client, ZTEventBus &bus,
                                   ZTFontAvailabilityModel &availability, ZTFontRegistry &registry,
                                   QList<CorvaneFile> files);
    // What a load does between its two events: the font infos, then the registration.
    static QCoro::Task<> collectAndRegister(Client &client, ZTFontAvailabilityModel &availability,
                                            ZTFontRegistry &registry,
                                            const QList<CorvaneFile> &files);
};

} // namespace zt
