// The selection dialogs over the loopback test server at ZT_GALLERY_HOST (the demo tenant): the
// file dialog signed in as anna with Porvelt's logo preselected, the folder dialog inside
// Huisstijl (sixteen folders, paged), and the several-records dialog signed in as bas, whose
// region is Noord, listing only the Noord stores.
#include "core/stores/files_store.h"
#include "gallery/gallery_context.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_core/zt_detach.h"
#include "pkg_locale/zt_locale_model.h"
#include "protocol/generic/i_database_object.h"
#include "widgets/dialogs/zt_selection_dialogs.h"

#include <QCoro/QCoroTimer>
#include <QPointer>

namespace zt::gallery {
namespace selection_dialogs_page {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

const QSize kSelectionSize{1280, 800};
constexpr qint64 kLogoFile = 507;
constexpr qint64 kHuisstijl = 404;
constexpr qint64 kDnaFolder = 1004;
const QString kRegionField = u"regio"_s;

// The signed-in world's own locale model takes the language of the system as it starts; the
// picture is of the language the gallery was asked for.
QCoro::Task<> signInKeepingTheLocale(QString email, QString password)
{
    ZTLocaleModel *locales = scope().maybeOf<ZTLocaleModel>();
    const QString asked = locales ? locales->locale() : QString();
    co_await signInAs(std::move(email), std::move(password));
    if (locales && !asked.isEmpty())
        locales->setLocale(asked);
}

QCoro::Task<> signInAnna()
{
    co_await signInKeepingTheLocale(u"anna@porvelt.example"_s, u"demo-anna-102"_s);
}

QCoro::Task<> signInBas()
{
    co_await signInKeepingTheLocale(u"bas@porvelt.example"_s, u"demo-bas-103"_s);
}

// The dialog lies over the window, beside the page: the picture waits until it left its
// progress indicators.
bool dialogReady(QWidget *page)
{
    return noSpinnerShows(page->window());
}

// Opens the dialog over the page once it shows; the page's screenshot shows it there.
template <class Open>
QWidget *openOver(QWidget *parent, Open open)
{
    auto *page = new SignedInComponentPage(parent);
    const QPointer<QWidget> guarded(page);
    detach(
        [](QPointer<QWidget> page, Open open) -> QCoro::Task<> {
            co_await QCoro::sleepFor(50ms);
            if (page)
                co_await open(page.data());
        }(guarded, std::move(open)),
        "the gallery's selection dialog");
    return page;
}

QWidget *selectFile(QWidget *parent)
{
    return openOver(parent, [](QWidget *page) -> QCoro::Task<> {
        co_await ZTFileSelectDialog::pick(page, gallery::contextAt(page),
                                          {.fileRecordId = kLogoFile});
    });
}

QWidget *selectFolder(QWidget *parent)
{
    return openOver(parent, [](QWidget *page) -> QCoro::Task<> {
        co_await ZTFolderSelectDialog::pick(page, gallery::contextAt(page),
                                            {.folderRecordId = kHuisstijl, .openFolder = true});
    });
}

QWidget *selectDna(QWidget *parent)
{
    // bas works for the Noord region: the link editor hands the dialog that region's filter.
    const ZTListFilter<CorvaneFile> noord = [](const QList<RecordPtr<CorvaneFile>> &records) {
        QList<RecordPtr<CorvaneFile>> kept;
        for (const RecordPtr<CorvaneFile> &record : records) {
            if (record->getString(kRegionField) == u"Noord")
                kept.append(record);
        }
        return kept;
    };
    return openOver(parent, [noord](QWidget *page) -> QCoro::Task<> {
        co_await ZTFixedFolderFilesSelectDialog::pick(
            page, gallery::contextAt(page),
            {.fileRecordIds = {1240},
             .options = {
                 .folderRecordId = kDnaFolder,
                 .fields = {u"name"_s, kRegionField, u"filiaalnaam"_s, u"dna_n_a_w_adres"_s},
                 .listFilter = noord}});
    });
}

const PageRegistration filePage{{.name = u"select-file"_s,
                                 .title = u"The file selection dialog"_s,
                                 .build = &selectFile,
                                 .size = kSelectionSize,
                                 .prepare = &signInAnna,
                                 .settleMs = 4000,
                                 .ready = &dialogReady}};
const PageRegistration folderPage{{.name = u"select-folder"_s,
                                   .title = u"The folder selection dialog"_s,
                                   .build = &selectFolder,
                                   .size = kSelectionSize,
                                   .prepare = &signInAnna,
                                   .settleMs = 4000,
                                   .ready = &dialogReady}};
const PageRegistration dnaPage{{.name = u"select-dna"_s,
                                .title = u"The several-records selection dialog over the DNA"_s,
                                .build = &selectDna,
                                .size = kSelectionSize,
                                .prepare = &signInBas,
                                .settleMs = 3000,
                                .ready = &dialogReady}};

} // namespace selection_dialogs_page
} // namespace zt::gallery
