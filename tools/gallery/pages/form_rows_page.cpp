// Form rows: divider lines, directions, formula and visibility marks, record rows with the
// server's validation message and the history colours, and the input error line.
#include "gallery/gallery_layout.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_text.h"

#include "widgets/form/zt_corvane_form_field.h"
#include "widgets/form/zt_form_field.h"
#include "widgets/form/zt_input_error.h"

#include "pkg_core_ui/zt_shared_models.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace form_rows_page {

using namespace zt;
using L = ZTFormFieldDividerLines;

using gallery::GalleryText;
using T = GalleryText;

// The sample's own words in the page's language.
QString tx(GalleryText::Member text)
{
    // The lookup happens at the call and gives a plain QString, so a text already placed in a row
    // does not follow a later change of language by itself.
    return GalleryText::now(text);
}

// A form of rows: a column 640 wide, 20 of it right of the rows as a slideout leaves room for the
// plus sign of a formula target, with a scope of its own when it brings a model.
struct Form
{
    // The widget starts without a parent; the row builders return it and the page takes it from
    // there. Form is only a helper on the stack that owns nothing, so its pointers stay valid as
    // long as the widget does. The widget must be declared before the column, which is constructed
    // on it.
    explicit Form(std::optional<ZTFormFieldValues> values = std::nullopt)
        : widget(new QWidget)
        , column(new QVBoxLayout(widget))
    {
        // The fixed 640 less the right margin of 20 leaves 620 for the rows.
        widget->setFixedWidth(640);
        column->setContentsMargins(0, 0, 20, 0);
        column->setSpacing(0);
        scope = new ZTProvider(widget);
        // No values and default values are different cases: without values this scope provides no
        // ZTFormFieldModel at all.
        if (values) {
            // The callback refers to the constructor's own parameter, so it has to run before the
            // constructor ends.
            scope->provide<ZTFormFieldModel>(
                [&](const ZTProvider &) { return std::make_shared<ZTFormFieldModel>(*values); });
        }
    }
    // Row cannot be deduced from a braced parameter list, so callers name it, as in
    // add<ZTFormField>({...}).
    template <class Row>
    void add(typename Row::Params params)
    {
        // The row gets the form's widget as parent when it is constructed, so it is below the
        // widget that carries the scope from the start and not only once the layout takes it in.
        column->addWidget(new Row(std::move(params), widget));
    }

    QWidget *widget;
    QVBoxLayout *column;
    ZTProvider *scope;
};

QWidget *value(const QString &text)
{
    return new ZTText(text);
}

// Builds the same six rows for both directions. Only the vertical form brings a model, with a
// spacing of 4; the horizontal one shows the rows without it.
QWidget *dividerRows(bool vertical)
{
    Form form(vertical ? std::optional(ZTFormFieldValues{.spacing = 4, .vertical = true})
                       : std::nullopt);
    // The labels are the enumerator names themselves, not translated texts, so a row can be traced
    // straight to its value.
    const std::pair<L, const char *> lines[] = {
        {L::none, "none"},
        {L::both, "both"},
        {L::topOnly, "topOnly"},
        {L::bottomOnly, "bottomOnly"},
        {L::noneWithPadding, "noneWithPadding"},
    };
    for (const auto &[line, name] : lines) {
        form.add<ZTFormField>({.dividerLines = line,
                               .label = fixedText(QString::fromUtf8(name)),
                               .child = value(tx(&T::formRowsValue))});
    }
    // The row is disabled, not the line edit, so whatever disabled look the input has must come
    // from the row.
    auto *input = new QLineEdit(tx(&T::formRowsFormatValue));
    form.add<ZTFormField>({.dividerLines = L::bottomOnly,
                           .label = fixedText(tx(&T::formRowsFormatLabel)),
                           .child = input,
                           .disabled = true});
    // The stretch takes up spare height, so the rows stay together at the top when the form is
    // given more room than they need.
    form.column->addStretch(1);
    return form.widget;
}

QWidget *markRows()
{
    const ThemeData &theme = ThemeQt::current();
    const QColor formula = theme.primaryColor;
    const QColor visibility = theme.colorScheme.tertiary;
    Form form;
    struct Mark
    {
        GalleryText::Member label;
        bool formulaSource, formulaTarget, visibilitySource, visibilityTarget;
    };
    // The flags are positional: formula source, formula target, visibility source, visibility
    // target. A swapped pair still compiles, so check the order against the label; source and
    // target of a formula is true, true, false, false.
    const Mark marks[] = {
        {&T::formRowsFormulaSource, true, false, false, false},
        {&T::formRowsFormulaTarget, false, true, false, false},
        {&T::formRowsFormulaSourceAndTarget, true, true, false, false},
        {&T::formRowsVisibilitySource, false, false, true, false},
        {&T::formRowsVisibilityTarget, false, false, false, true},
        {&T::formRowsAllFourMarks, true, true, true, true},
    };
    for (const Mark &m : marks) {
        // The divider lines are given twice, to the decoration and to the row; change both
        // together. Each row gets both colours, and the flags alone tell the rows apart.
        form.add<ZTFormField>(
            {.decoration = ZTFormFieldDecoration{.dividerLines = L::bottomOnly,
                                                 .formulaColor = formula,
                                                 .isFormulaSource = m.formulaSource,
                                                 .isFormulaTarget = m.formulaTarget,
                                                 .visibilityColor = visibility,
                                                 .isVisibilitySource = m.visibilitySource,
                                                 .isVisibilityTarget = m.visibilityTarget},
             .dividerLines = L::bottomOnly,
             .label = fixedText(tx(m.label)),
             .child = value(QStringLiteral("12.50"))});
    }
    form.column->addStretch(1);
    return form.widget;
}

// Only the name is filled in. In recordRows it has to equal the first part of a patch path for the
// two to belong together: "sku" goes with "/sku".
CorvaneMetadataDefinition definition(const char *name)
{
    CorvaneMetadataDefinition d;
    d.name = QString::fromUtf8(name);
    return d;
}

// Makes a JSON Patch entry with just its operation and path. The value or from member is left out,
// so these entries say which field changed and how, but cannot be applied to a document.
JsonValue patch(const char *op, const char *path)
{
    return JsonValue(JsonMap::create({{QStringLiteral("op"), QString::fromUtf8(op)},
                                      {QStringLiteral("path"), QString::fromUtf8(path)}}));
}

QWidget *recordRows()
{
    Form form;
    // The model is provided and given its diff before the first row is added, so the rows find it
    // complete when they are constructed.
    auto *history = form.scope->provide<ZTHistoryDiffModel>(
        [](const ZTProvider &) { return std::make_shared<ZTHistoryDiffModel>(); });
    history->setDiff(JsonList{patch("add", "/sku"), patch("remove", "/colour"),
                              patch("replace", "/price"), patch("move", "/weight"),
                              patch("replace", "/title/0")});
    struct Field
    {
        const char *name;
        GalleryText::Member label;
        const char *shown;
    };
    // Every name here has one patch above: sku is added, colour removed, price replaced, weight
    // moved. The patch for title points at "/title/0", an item below the field, and its shown
    // value contains markup.
    const Field fields[] = {
        {"sku", &T::formRowsSku, "ZT-1042"},
        {"colour", &T::formRowsColour, "--"},
        {"price", &T::formRowsPrice, "14.95"},
        {"weight", &T::formRowsWeight, "250 g"},
        {"title", &T::formRowsTitle, "<b>Summer</b> leaflet"},
    };
    for (const Field &f : fields) {
        form.add<ZTCorvaneFormField>({.definition = definition(f.name),
                                      .label = fixedText(tx(f.label)),
                                      .child = value(QString::fromUtf8(f.shown)),
                                      .dividerLines = L::bottomOnly});
    }
    // The path "/pages/0" again points below its field. No patch names pages, so this row shows
    // the validation message without a history change beside it.
    CorvaneValidationError error;
    error.instancePath = QStringLiteral("/pages/0");
    error.message = tx(&T::formRowsValidationMessage);
    form.add<ZTCorvaneFormField>({.definition = definition("pages"),
                                  .validationErrors = QList{error},
                                  .label = fixedText(tx(&T::formRowsPages)),
                                  .child = new QLineEdit(QStringLiteral("3.5")),
                                  .dividerLines = L::bottomOnly});
    // The last row is hidden, so seeing its label on the page means that the flag was not
    // followed.
    form.add<ZTCorvaneFormField>({.definition = definition("secret"),
                                  .label = fixedText(tx(&T::formRowsHiddenRow)),
                                  .child = value(QStringLiteral("--")),
                                  .hidden = true});
    form.column->addStretch(1);
    return form.widget;
}

QWidget *build(QWidget *parent)
{
    auto *page = new gallery::GalleryLayout(parent);
    page->addSection(tx(&T::formRowsDividerLines), 2);
    page->addSample(tx(&T::formRowsHorizontal), dividerRows(false));
    page->addSample(tx(&T::formRowsVertical), dividerRows(true));

    page->addSection(tx(&T::formRowsMarksSection), 2);
    page->addSample(tx(&T::formRowsMarks), markRows());
    page->addSample(tx(&T::formRowsRecords), recordRows());

    page->addSection(tx(&T::formRowsInputError), 1);
    page->addSample(tx(&T::formRowsWide), new ZTInputError(tx(&T::formRowsFileExists)));
    // The counterpart of the message above it: a null text, to show what the error line does when
    // there is nothing to report.
    page->addSample(tx(&T::formRowsEmptyError), new ZTInputError(QString()));
    page->finish();
    return page;
}

// Constructed before main runs, so a tx call for the title would look up the language that early.
// Two forms of 640 side by side need 1280, which leaves 80 of the width for everything around
// them.
const gallery::PageRegistration registration{{.name = QStringLiteral("form-rows"),
                                              .title = QStringLiteral("Form rows"),
                                              .build = &build,
                                              .size = {1360, 1100}}};

} // namespace form_rows_page
