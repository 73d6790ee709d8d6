// The field dialog and the named field and filter sets, signed in as Porvelt's anna over the
// loopback test server at ZT_GALLERY_HOST: the Files list's columns with two named sets stored
// before, the save dialog with a set clicked, the load dialogs, and the workflow placeholder.
#include "application/dialogs/zt_field_select_dialog.h"
#include "application/dialogs/zt_named_set_dialogs.h"
#include "application/dialogs/zt_workflow_executor_dialog.h"
#include "core/dialogs/zt_named_set_store.h"
#include "core/lists/list_filter_object.h"
#include "core/stores/metadata_definitions_store.h"
#include "gallery/gallery_backdrop.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "widgets/pickers/zt_picklist.h"

#include <QTimer>
#include <QVBoxLayout>

namespace zt::gallery {
namespace named_set_dialogs_page {

// The settings names of the Files list over "Campagnes" and of its filter sheet.
const QString kNamedSetList = QStringLiteral("zt-file-system-app-Campagnes-porvelt");
// Built from kNamedSetList, so it has to stay below it: constants in one source file are
// initialised in order of declaration. The result is
// "zt-list-filter-zt-file-system-app-Campagnes-porvelt", and the filter sets are stored and looked
// up under it, apart from the field sets.
const QString kNamedSetSheet = QStringLiteral("zt-list-filter-") + kNamedSetList;

// Reads the scope through the signed-in controller on each call instead of keeping a reference. A
// page that uses it needs namedSetsStored as its prepare step, which does the signing in.
const ZTProvider &namedSetScope()
{
    return signedInWorld().controller->scope();
}

// Signed in, the definitions there, and two sets of each kind stored (again, as the same).
QCoro::Task<> namedSetsStored()
{
    // The sign-in is awaited before the scope is taken, because the stores and the application
    // used below all come from that scope.
    co_await signInAs(QStringLiteral("anna@porvelt.example"), QStringLiteral("demo-anna-102"));
    const ZTProvider &scope = namedSetScope();
    // The field selection dialog is handed this same definitions store, so the fetch is awaited
    // here and not left to the dialog.
    co_await scope.read<MetadataDefinitionsStore>().fetchIfEmpty();
    IApplication &application = scope.read<IApplication>();
    // Kind and settings name together have to match what the dialogs are given: field names go
    // with kNamedSetList, filter rows with kNamedSetSheet.
    ZTNamedSetStore fields(ZTNamedSetStore::Kind::fieldNames, kNamedSetList);
    co_await fields.load(application);
    // buildFieldSave looks for this set by its exact name, so renaming it here means renaming it
    // there too. Each save is awaited before the next begins, which keeps the order of storing
    // fixed.
    co_await fields.save(application, QStringLiteral("Mijn velden"), std::nullopt,
                         ZTNamedSetStore::valueOf(QStringList{QStringLiteral("title")}));
    co_await fields.save(application, QStringLiteral("Drukwerk"), std::nullopt,
                         ZTNamedSetStore::valueOf(QStringList{QStringLiteral("description"),
                                                              QStringLiteral("publicationDate")}));
    ZTNamedSetStore filters(ZTNamedSetStore::Kind::filterRows, kNamedSetSheet);
    co_await filters.load(application);
    // Makes one "name contains value" row. The id is derived from the value: "poster" gives
    // "row-poster" and "2027" gives "row-2027", so rows with different values have different ids.
    const auto row = [](const QString &value) {
        return ListFilterObject{.field = QStringLiteral("name"),
                                .condition = QStringLiteral("contains"),
                                .value = value,
                                .id = QStringLiteral("row-") + value};
    };
    co_await filters.save(application, QStringLiteral("Posters"), std::nullopt,
                          ZTNamedSetStore::valueOf(QList<ListFilterObject>{row(u"poster"_qs)}));
    co_await filters.save(application, QStringLiteral("Voorjaar"), std::nullopt,
                          ZTNamedSetStore::valueOf(QList<ListFilterObject>{row(u"2027"_qs)}));
}

// A page over the signed-in scope with the dialog on its barrier.
QWidget *namedSetPage(QWidget *parent, QWidget *dialog)
{
    auto *page = new QWidget(parent);
    // The provider is attached before onBarrier receives the page, so the signed-in scope is
    // already there when the dialog is placed.
    new ZTProvider(page, &namedSetScope());
    auto *column = new QVBoxLayout(page);
    // Without this the layout would keep the style's default margins, and a strip of bare page
    // would show around the barrier.
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(onBarrier(page, dialog));
    return page;
}

// Collects what the save and load dialogs take from the scope. The field selection dialog fills in
// its own services, since it needs the definitions as well. The pointers come from maybeOf and are
// passed on as they are.
ZTNamedSetDialog::Services namedSetServices()
{
    const ZTProvider &scope = namedSetScope();
    return {.application = scope.maybeOf<IApplication>(), .bus = scope.maybeOf<ZTEventBus>()};
}

QWidget *buildFieldSelect(QWidget *parent)
{
    const ZTProvider &scope = namedSetScope();
    // "name" is both among the shown fields and among those not offered, so the page covers a
    // column that is in the list without being up for choice. The settings name is the one under
    // which "Mijn velden" and "Drukwerk" are stored.
    auto *dialog = new ZTFieldSelectDialog(
        {.settingsName = kNamedSetList,
         .entityClass = QStringLiteral("CorvaneFile"),
         .shown = {QStringLiteral("name"), QStringLiteral("title"), QStringLiteral("description")},
         .notOffered = {QStringLiteral("name")},
         .maximum = 15},
        {.definitions = scope.maybeOf<MetadataDefinitionsStore>(),
         .application = scope.maybeOf<IApplication>(),
         .bus = scope.maybeOf<ZTEventBus>()});
    return namedSetPage(parent, dialog);
}

QWidget *buildFieldSave(QWidget *parent)
{
    // The field passed in, "title", is also the whole content of the stored set "Mijn velden" that
    // is clicked below.
    auto *dialog = new ZTFieldSelectSaveDialog(
        {.cookieSettingsName = kNamedSetList, .fields = {QStringLiteral("title")}},
        namedSetServices());
    // The set clicked once the list is there: its name in the field.
    QTimer::singleShot(800, dialog, [dialog] {
        // The comparison is exact, including case. If the rows are not there after 800 ms, nothing
        // matches and no click happens, so the page then shows the dialog with no set chosen.
        for (const ZTListbox::Item &row : dialog->list()->rows()) {
            if (row->name == QStringLiteral("Mijn velden"))
                dialog->list()->click(row);
        }
    });
    // The timer above is already running, but it fires from the event loop, so the dialog is on
    // its page before the click comes.
    return namedSetPage(parent, dialog);
}

QWidget *buildFieldLoad(QWidget *parent)
{
    // A load dialog gets no fields of its own, just the settings name that leads to the sets
    // stored by namedSetsStored.
    return namedSetPage(parent, new ZTFieldSelectLoadDialog({.cookieSettingsName = kNamedSetList},
                                                            namedSetServices()));
}

QWidget *buildFilterSave(QWidget *parent)
{
    // The filters are left empty: this page is about typing a new name, and "Najaar" is neither of
    // the stored "Posters" and "Voorjaar".
    auto *dialog = new ZTListFilterEditSaveDialog(
        {.cookieSettingsName = kNamedSetSheet, .filters = {}}, namedSetServices());
    // The dialog is the timer's context object, so the call is dropped if the dialog is destroyed
    // within the 800 ms.
    QTimer::singleShot(800, dialog, [dialog] {
        dialog->nameInput()->setText(QStringLiteral("Najaar"));
        // The change handler is called by hand with the same text, so that the dialog handles the
        // name as it would a typed one. Both strings have to stay equal, or the field and the
        // dialog would disagree.
        dialog->ON_TextChanged(QStringLiteral("Najaar"));
    });
    return namedSetPage(parent, dialog);
}

QWidget *buildFilterLoad(QWidget *parent)
{
    // Uses the sheet's name, not the list's: with kNamedSetList it would ask for filter sets where
    // the field sets are kept.
    return namedSetPage(parent, new ZTListFilterEditLoadDialog(
                                    {.cookieSettingsName = kNamedSetSheet}, namedSetServices()));
}

QWidget *buildWorkflowExecutor(QWidget *parent)
{
    // Goes straight on the parent and not through namedSetPage, which would need the signed-in
    // scope. That is why its registration can do without a prepare step.
    return onBarrier(parent, new ZTWorkflowExecutorDialog);
}

// The registrations that name namedSetsStored each run it for themselves, so any of these pages
// can be opened alone and in any order.
const PageRegistration fieldSelect{{.name = QStringLiteral("dialog-field-select"),
                                    .title = QStringLiteral("Dialogs: field selection"),
                                    .build = &buildFieldSelect,
                                    .size = {1024, 720},
                                    .prepare = &namedSetsStored,
                                    .settleMs = 1500}};
// The settle time has to stay above the 800 ms of the timer in buildFieldSave; 1500 leaves 700 ms
// for the click to show.
const PageRegistration fieldSave{{.name = QStringLiteral("dialog-field-select-save"),
                                  .title = QStringLiteral("Dialogs: save a field set"),
                                  .build = &buildFieldSave,
                                  .size = {800, 560},
                                  .prepare = &namedSetsStored,
                                  .settleMs = 1500}};
const PageRegistration fieldLoad{{.name = QStringLiteral("dialog-field-select-load"),
                                  .title = QStringLiteral("Dialogs: load a field set"),
                                  .build = &buildFieldLoad,
                                  .size = {800, 560},
                                  .prepare = &namedSetsStored,
                                  .settleMs = 1500}};
// The same margin holds here for the name that buildFilterSave fills in after 800 ms.
const PageRegistration filterSave{{.name = QStringLiteral("dialog-filter-set-save"),
                                   .title = QStringLiteral("Dialogs: save a filter set"),
                                   .build = &buildFilterSave,
                                   .size = {800, 560},
                                   .prepare = &namedSetsStored,
                                   .settleMs = 1500}};
const PageRegistration filterLoad{{.name = QStringLiteral("dialog-filter-set-load"),
                                   .title = QStringLiteral("Dialogs: load a filter set"),
                                   .build = &buildFilterLoad,
                                   .size = {800, 560},
                                   .prepare = &namedSetsStored,
                                   .settleMs = 1500}};
// No prepare step and no settle time: the dialog reads nothing from the server and no timer
// changes it.
const PageRegistration workflowExecutor{{.name = QStringLiteral("dialog-workflow-executor"),
                                         .title = QStringLiteral("Dialogs: workflow placeholder"),
                                         .build = &buildWorkflowExecutor,
                                         .size = {800, 400}}};

} // namespace named_set_dialogs_page
} // namespace zt::gallery
