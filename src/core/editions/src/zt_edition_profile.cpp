/*
 * Maps a customer's name to the edition it runs: one fixed row per edition with its tags,
 * factories and style choices, and a separate default row for everyone else. Lookups return
 * references to function-local statics, so callers may hold them for as long as the program runs.
 * The rows carry factory functions rather than objects, so a configuration or set of hooks is
 * built when its factory is called.
 */
#include "core/editions/zt_edition_profile.h"

#include "core/editions/zt_edition_configurations.h"
#include "pkg_server_utils/customer_name_util.h"

namespace zt {

using namespace Qt::StringLiterals;

namespace {

template <class C>
std::unique_ptr<ZTCustomerConfiguration> makeConfiguration()
{
    return std::make_unique<C>();
}

// Takes the lookup without using it, so hooks that need no definitions share one signature with
// makeRqHooks.
template <class H>
std::unique_ptr<ZTCustomerCallbackProviders> makeHooks(const IMetadataDefinitionLookup *)
{
    return std::make_unique<H>();
}

std::unique_ptr<ZTCustomerCallbackProviders> makeRqHooks(const IMetadataDefinitionLookup *d)
{
    return std::make_unique<RqCallbackProviders>(d);
}

const ZTButtonStyleModelInit kFilledPlain{.style = ZTButtonStyle::filled, .withAccentColor = false};
const ZTButtonStyleModelInit kIconAccent{.style = ZTButtonStyle::icon, .withAccentColor = true};
const ZTEditionDrawerFlags kFixedDrawer{
    .fixedDrawer = true, .fixedDrawerOnlyIcons = false, .showTabs = false};
const ZTEditionDrawerFlags kSlidingDrawer{
    .fixedDrawer = false, .fixedDrawerOnlyIcons = false, .showTabs = true};

// fandel_co has no hooks of its own: its scaffold installs the default ones, so no hook of an
// edition shown before stays.
const QList<EditionProfile> &table()
{
    // The values are matched to the members by position, so a new member in the middle shifts
    // every row. Each key has to be spelled as dashCaseCustomerName returns it, or find() will not
    // reach the row.
    static const QList<EditionProfile> rows{
        {u"fandel-co"_s, ZTEditionFamily::A, u"fandel-co"_s, u"zt-fandel-en-co-scaffold-"_s,
         makeConfiguration<FandelCoConfiguration>, makeHooks<ZTCustomerCallbackProviders>,
         ZTDashboardSet::campaign, kFilledPlain, kFixedDrawer},
        {u"rq"_s, ZTEditionFamily::A, u"rq"_s, u"zt-rq-scaffold-"_s,
         makeConfiguration<RqConfiguration>, makeRqHooks, ZTDashboardSet::campaign, kFilledPlain,
         kFixedDrawer},
        // porvelt has no cookie prefix of its own.
        {u"porvelt"_s, ZTEditionFamily::A, u"porvelt"_s, u"zt-rq-scaffold-"_s,
         makeConfiguration<PorveltConfiguration>, makeHooks<PorveltCallbackProviders>,
         ZTDashboardSet::campaign, kFilledPlain, kFixedDrawer},
        {u"tovani"_s, ZTEditionFamily::B, u"tovani"_s, QString(),
         makeConfiguration<TovaniConfiguration>, makeHooks<TovaniCallbackProviders>,
         ZTDashboardSet::status, kIconAccent, kSlidingDrawer},
        {u"zelmo-tarrowin"_s, ZTEditionFamily::B, u"zelmo-tarrowin"_s, QString(),
         makeConfiguration<ZelmoTarrowinConfiguration>, makeHooks<ZelmoTarrowinCallbackProviders>,
         ZTDashboardSet::status, kIconAccent, kSlidingDrawer},
    };
    return rows;
}

} // namespace

QString EditionProfile::scaffoldTag() const
{
    // A stem of "rq" gives "zt-rq-scaffold".
    return u"zt-"_s + tagStem + u"-scaffold"_s;
}

const EditionProfile &EditionProfile::find(const std::optional<QString> &customerName)
{
    if (!customerName)
        return defaultEdition();
    // Rows are compared with the dashed form of the name, not the name itself; a name that fits no
    // row ends at the default edition, just as a missing one does.
    const QString key = dashCaseCustomerName(customerName);
    for (const EditionProfile &row : table()) {
        if (row.key == key)
            return row;
    }
    return defaultEdition();
}

const EditionProfile &EditionProfile::defaultEdition()
{
    // Kept out of table(), so editions() does not list it and the search cannot return it for an
    // empty key. It names no button style and no drawer flags.
    static const EditionProfile row{QString(),
                                    ZTEditionFamily::none,
                                    u"default"_s,
                                    QString(),
                                    makeConfiguration<ZTCustomerConfiguration>,
                                    makeHooks<ZTCustomerCallbackProviders>,
                                    ZTDashboardSet::none,
                                    std::nullopt,
                                    std::nullopt};
    return row;
}

const QList<EditionProfile> &EditionProfile::editions()
{
    return table();
}

} // namespace zt
