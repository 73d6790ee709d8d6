// The imposition template's forms and headers over one parameters model: every form open on a
// new template, the eight headers, a sheet too large for its printer, the marks switched off,
// a stored jetpress, and the filename composer opened from the Other form.
#include "gallery/gallery_page.h"

#include "core/imposition/zt_imposition_names.h"
#include "widgets/form/zt_corvane_form_field.h"
#include "widgets/imposition/zt_filename_composer_button.h"
#include "widgets/imposition/zt_imposition_distribution_forms.h"
#include "widgets/imposition/zt_imposition_headers.h"
#include "widgets/imposition/zt_imposition_marks_forms.h"
#include "widgets/imposition/zt_imposition_other_forms.h"
#include "widgets/imposition/zt_imposition_size_forms.h"
#include "widgets/inputs/zt_numeric_inputs.h"

#include "pkg_filename_composer_material/zt_filename_composer_dialog.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/input/zt_text_input.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace imposition_forms_page {

using namespace zt;
using Model = ZTImpositionParametersModel;
using Type = ZTFilenameComposerPartType;

constexpr int kColumnWidth = 660;

// Keeps a model the page reads for as long as the page lives.
class Keeper final : public QObject
{
public:
    Keeper(std::shared_ptr<Model> model, std::shared_ptr<ZTFilenameComposerModel> composer,
           QObject *owner)
        : QObject(owner)
        , model(std::move(model))
        , composer(std::move(composer))
    {}
    std::shared_ptr<Model> model;
    std::shared_ptr<ZTFilenameComposerModel> composer;
};

// The page's models: a template (a new one, or one read from its stored text) and the
// composition its host would hand the editor, with the template's sizes and sides.
Keeper *models(QWidget *page, const char *stored = "{}")
{
    auto model = Model::fromJsonObject(JsonObjectV2::fromJsonString(QString::fromUtf8(stored)));
    ZTFilenameComposer composer;
    const auto set = [&composer](Type type, const QString &data) {
        composer.setItemData(ZTFilenameComposerPartData(type, data, {}, true));
    };
    set(Type::prefix_hard, QStringLiteral("VB"));
    set(Type::sheet_size,
        ZTImpositionNames::dimensions(model->sheetWidth().value(), model->sheetHeight().value()));
    set(Type::sides,
        model->impositionType() == u"single-sided" ? QStringLiteral("EZ") : QStringLiteral("DZ"));
    set(Type::page_size,
        ZTImpositionNames::dimensions(model->pageWidth().value(), model->pageHeight().value()));
    return new Keeper(std::move(model), std::make_shared<ZTFilenameComposerModel>(composer), page);
}

// One group of the editor: its header over its form.
struct Group
{
    std::function<QWidget *()> header;
    QWidget *form;
};

template <class Header>
Group group(Model *model, QWidget *form)
{
    return {[model] { return new Header(model); }, form};
}

// The groups one under the other, each header over its form (open) or alone (closed). The
// page draws them on its own background, so that the dark theme reaches every control; the
// editor's frame around them is its own.
QWidget *panels(const QList<Group> &groups, bool open)
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const Group &g : groups) {
        QWidget *header = g.header();
        header->setContentsMargins(16, 0, 16, 0);
        header->setFixedHeight(48);
        layout->addWidget(header);
        if (open && g.form) {
            // The form's first row draws the line under the header.
            g.form->setContentsMargins(16, 0, 16, 0);
            layout->addWidget(g.form);
            layout->addSpacing(24);
            continue;
        }
        auto *line = new QFrame;
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Plain);
        line->setForegroundRole(QPalette::Mid);
        layout->addWidget(line);
    }
    column->setFixedWidth(kColumnWidth);
    return column;
}

// Columns side by side at the top left.
QWidget *columns(QWidget *body, const QList<QWidget *> &shown)
{
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(16);
    for (QWidget *column : shown)
        row->addWidget(column, 0, Qt::AlignTop);
    row->addStretch(1);
    return body;
}

// Every form open on a new template, in the editor's order, in two columns.
QWidget *buildForms(QWidget *parent)
{
    auto *body = new QWidget(parent);
    Keeper *kept = models(body);
    Model *m = kept->model.get();
    return columns(
        body,
        {panels({group<ZTImpositionSheetHeader>(m, new ZTImpositionSheetForm(m)),
                 group<ZTImpositionPageHeader>(m, new ZTImpositionPageForm(m)),
                 group<ZTImpositionDistributionHeader>(m, new ZTImpositionDistributionForm(m)),
                 group<ZTImpositionFitboxHeader>(m, new ZTImpositionFitboxForm(m))},
                true),
         panels({group<ZTImpositionMarksHeader>(m, new ZTImpositionMarksForm(m)),
                 group<ZTImpositionFlowHeader>(m, new ZTImpositionFlowForm(m)),
                 group<ZTImpositionOutputDeviceHeader>(m, new ZTImpositionOutputDeviceForm(m)),
                 group<ZTImpositionOtherHeader>(
                     m, new ZTImpositionOtherForm(m, kept->composer.get()))},
                true)});
}

// The eight headers of a template with values other than the defaults, closed.
QWidget *buildHeaders(QWidget *parent)
{
    auto *body = new QWidget(parent);
    Model *m = models(body, R"({"sheet-width":320,"sheet-height":450,"page-width":148.5,
        "page-height":210.0,"columns":2,"rows":2,"horizontal-interspace":"4","offset-x":-2,
        "vertical-anchor":"bottom","fitbox-facing":"head-to-head","flow-start":"top-right",
        "output-device":"ricoh","proper-pageboxes":true})")
                   ->model.get();
    return columns(body, {panels({group<ZTImpositionSheetHeader>(m, nullptr),
                                  group<ZTImpositionPageHeader>(m, nullptr),
                                  group<ZTImpositionDistributionHeader>(m, nullptr),
                                  group<ZTImpositionFitboxHeader>(m, nullptr),
                                  group<ZTImpositionMarksHeader>(m, nullptr),
                                  group<ZTImpositionFlowHeader>(m, nullptr),
                                  group<ZTImpositionOutputDeviceHeader>(m, nullptr),
                                  group<ZTImpositionOtherHeader>(m, nullptr)},
                                 false)});
}

// Ricoh: 500 typed as the sheet width turns the sheet and shows the finding.
QWidget *buildTooLarge(QWidget *parent)
{
    auto *body = new QWidget(parent);
    Model *m = models(body, R"({"output-device":"ricoh"})")->model.get();
    auto *sheet = new ZTImpositionSheetForm(m);
    columns(body,
            {panels({group<ZTImpositionSheetHeader>(m, sheet),
                     group<ZTImpositionOutputDeviceHeader>(m, new ZTImpositionOutputDeviceForm(m))},
                    true)});
    QTimer::singleShot(0, sheet, [sheet] {
        // As typed: insert() reaches the input as the user's edit.
        QLineEdit *width = sheet->widthInput()->input()->lineEdit();
        width->setFocus();
        width->selectAll();
        width->insert(QStringLiteral("500"));
    });
    return body;
}

bool tooLargeShows(QWidget *page)
{
    const auto *sheet = page->findChild<ZTImpositionSheetForm *>();
    return sheet && sheet->widthRow()->messageBox();
}

// Crop marks and slug lines off: their rows gone, the header's icons for "off".
QWidget *buildMarksOff(QWidget *parent)
{
    auto *body = new QWidget(parent);
    Model *m = models(body, R"({"cropmarks-add":false,"sluglines-add":false,
        "horizontal-lines":[20,50]})")
                   ->model.get();
    return columns(
        body, {panels({group<ZTImpositionMarksHeader>(m, new ZTImpositionMarksForm(m))}, true)});
}

// A template made for jetpress: the device list greyed.
QWidget *buildJetpress(QWidget *parent)
{
    auto *body = new QWidget(parent);
    Model *m = models(body, R"({"output-device":"jetpress"})")->model.get();
    return columns(
        body,
        {panels({group<ZTImpositionOutputDeviceHeader>(m, new ZTImpositionOutputDeviceForm(m))},
                true)});
}

// The Other form's composer button pressed once the page shows.
QWidget *buildComposer(QWidget *parent)
{
    auto *body = new QWidget(parent);
    Keeper *kept = models(body);
    Model *m = kept->model.get();
    auto *other = new ZTImpositionOtherForm(m, kept->composer.get());
    columns(body, {panels({group<ZTImpositionOtherHeader>(m, other)}, true)});
    QTimer::singleShot(0, other, [other] { other->composerButton()->button()->press(); });
    return body;
}

bool composerShows(QWidget *page)
{
    return page->window()->findChild<ZTFilenameComposerDialog *>() != nullptr;
}

const gallery::PageRegistration forms{{.name = u"imposition-forms"_qs,
                                       .title = u"Imposition forms: every form open"_qs,
                                       .build = &buildForms,
                                       .size = {1384, 1120}}};
const gallery::PageRegistration headers{{.name = u"imposition-headers"_qs,
                                         .title = u"Imposition headers"_qs,
                                         .build = &buildHeaders,
                                         .size = {700, 480}}};
const gallery::PageRegistration tooLarge{{.name = u"imposition-sheet-too-large"_qs,
                                          .title = u"Imposition sheet form: 500 wide on ricoh"_qs,
                                          .build = &buildTooLarge,
                                          .size = {700, 520},
                                          .settleMs = 400,
                                          .ready = &tooLargeShows}};
const gallery::PageRegistration marksOff{
    {.name = u"imposition-marks-off"_qs,
     .title = u"Imposition marks: crop marks and slug lines off"_qs,
     .build = &buildMarksOff,
     .size = {700, 420}}};
const gallery::PageRegistration jetpress{
    {.name = u"imposition-device-jetpress"_qs,
     .title = u"Imposition output device: a stored jetpress"_qs,
     .build = &buildJetpress,
     .size = {700, 260}}};
const gallery::PageRegistration composer{
    {.name = u"imposition-composer-dialog"_qs,
     .title = u"Imposition Other form: the filename composer opened"_qs,
     .build = &buildComposer,
     .size = {800, 760},
     .settleMs = 400,
     .ready = &composerShows}};

} // namespace imposition_forms_page
