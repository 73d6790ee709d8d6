/*
 * Registers three gallery pages of the filename composer dialog: with its default parts, with the
 * edit dialog of one part open, and with all part types active. Each page starts from
 * defaultParts, adds parts where it needs them, and passes the list to modelOf, which builds the
 * model the dialog works on. The dialog is then placed on a backdrop by onBarrier. The data is
 * fixed sample data, so no sign-in or server is involved. The edit page also needs a running event
 * loop, because its second dialog opens after the build has returned.
 */
#include "gallery/gallery_backdrop.h"
#include "gallery/gallery_page.h"
#include "pkg_core/json_value.h"
#include "pkg_core/zt_detach.h"
#include "pkg_filename_composer_material/zt_filename_composer_dialog.h"
#include "pkg_filename_composer_material/zt_filename_composer_list.h"
#include "pkg_filename_composer_material/zt_filename_composer_part_edit_dialog.h"

#include <QTimer>

namespace filename_composer_page {

using namespace zt;
using Type = ZTFilenameComposerPartType;

// The seven default parts with sample values of an imposition template.
QList<ZTFilenameComposerPartData> defaultParts()
{
    // The arguments are the type, its sample value, its template (empty here) and whether the part
    // is active.
    return {ZTFilenameComposerPartData(Type::prefix_hard, u"VB"_qs, {}, true),
            ZTFilenameComposerPartData(Type::sheet_size, u"SRA3"_qs, {}, true),
            ZTFilenameComposerPartData(Type::sides, u"ez"_qs, {}, true),
            ZTFilenameComposerPartData(Type::page_size, u"A4"_qs, {}, true),
            ZTFilenameComposerPartData(Type::common_marker, u"Algemeen pakket"_qs, {}, true),
            ZTFilenameComposerPartData(Type::sequence, u"0000"_qs, {}, true),
            ZTFilenameComposerPartData(Type::duplication, u"1x printen"_qs, {}, true)};
}

// A composition of these parts first, then every other type inactive.
std::shared_ptr<ZTFilenameComposerModel> modelOf(const QList<ZTFilenameComposerPartData> &first)
{
    // Data is stored for the whole list before the first part is added. The second loop then adds
    // the types in list order, so the order of the argument decides the order of the composition.
    ZTFilenameComposer composer({}, ZTFilenameComposerSeed({.prefix = u"concept"_qs}));
    for (const ZTFilenameComposerPartData &part : first)
        composer.setItemData(part);
    for (const ZTFilenameComposerPartData &part : first)
        composer.addItem(part.partType());
    return std::make_shared<ZTFilenameComposerModel>(std::move(composer));
}

QWidget *build(QWidget *parent)
{
    return gallery::onBarrier(parent, new ZTFilenameComposerDialog(modelOf(defaultParts())));
}

QList<ZTFilenameComposerPartData> withField1()
{
    QList<ZTFilenameComposerPartData> parts = defaultParts();
    // Appended after the seven defaults, and the one sample part with a template, which gives the
    // edit dialog something to show.
    parts.append(ZTFilenameComposerPartData(Type::field1, u"2"_qs, u"v{data}"_qs, true));
    return parts;
}

// The composer with field1 and, once shown, field1's edit dialog over it.
QWidget *buildEdit(QWidget *parent)
{
    auto *dialog = new ZTFilenameComposerDialog(modelOf(withField1()));
    QWidget *page = gallery::onBarrier(parent, dialog);
    // A zero timer runs once control is back in the event loop, after this function has returned
    // the page. With the dialog as context, the call is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, dialog, [dialog] {
        ZTFilenameComposerList *list = dialog->list();
        for (int i = 0; i < list->rowCount(); ++i) {
            // The row is found by type, so its position may change. ON_Edit is started and not
            // awaited, which leaves the event loop free while the edit dialog is open.
            if (list->row(i)->type() == Type::field1)
                detach(list->row(i)->ON_Edit(), "the gallery's edit of field1");
        }
    });
    return page;
}

bool editShows(QWidget *page)
{
    // Searches from the window and not from the page, so the edit dialog is also found when it is
    // parented elsewhere in the window.
    return page->window()->findChild<ZTFilenameComposerPartEditDialog *>() != nullptr;
}

// Every type active: the list scrolls and the add box is disabled.
QWidget *buildAllActive(QWidget *parent)
{
    QList<ZTFilenameComposerPartData> parts = defaultParts();
    for (const Type type : ZTFilenameComposerPartTypes::all()) {
        // Skips types that defaultParts already supplies, so none is listed twice. This relies on
        // defaultParts covering the whole default selection: a type missing there would be skipped
        // here too and stay inactive.
        if (!ZTFilenameComposerPartTypes::defaultSelection().contains(type))
            parts.append(ZTFilenameComposerPartData(type, {}, {}, true));
    }
    return gallery::onBarrier(parent, new ZTFilenameComposerDialog(modelOf(parts)));
}

const gallery::PageRegistration registration{{.name = u"filename-composer"_qs,
                                              .title = u"Filename composer"_qs,
                                              .build = &build,
                                              .size = {640, 760}}};
// The ready check ties the picture to the edit dialog, which does not exist yet when buildEdit
// returns.
const gallery::PageRegistration editRegistration{
    {.name = u"filename-composer-edit"_qs,
     .title = u"Filename composer: editing field1 and its template"_qs,
     .build = &buildEdit,
     .size = {640, 760},
     .settleMs = 300,
     .ready = &editShows}};
const gallery::PageRegistration allActiveRegistration{
    {.name = u"filename-composer-all-active"_qs,
     .title = u"Filename composer: every part active, the add box disabled"_qs,
     .build = &buildAllActive,
     .size = {640, 760}}};

} // namespace filename_composer_page
