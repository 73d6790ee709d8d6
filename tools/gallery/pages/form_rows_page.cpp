// Form rows: divider lines, directions, formula and visibility marks, record rows with the
// server's validation message and the history colours, and the input error line.
#include "gallery/gallery_layout.h"
#include "gallery/gallery_page.h"

#include "widgets/form/zt_corvane_form_field.h"
#include "widgets/form/zt_form_field.h"
#include "widgets/form/zt_input_error.h"

#include "pkg_core_ui/zt_shared_models.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

namespace {

using namespace zt;
using L = ZTFormFieldDividerLines;

// The sample's own words in the page's language.
QString tx(const char *english, const char *dutch)
{
    return QString::fromUtf8(QLocale().language() == QLocale::Dutch ? dutch : english);
}

// A form of rows: a column 640 wide, 20 of it right of the rows as a slideout leaves room for the
// plus sign of a formula target, with a scope of its own when it brings a model.
struct Form
{
    explicit Form(std::optional<ZTFormFieldValues> values = std::nullopt)
        : widget(new QWidget)
        , column(new QVBoxLayout(widget))
    {
        widget->setFixedWidth(640);
        column->setContentsMargins(0, 0, 20, 0);
        column->setSpacing(0);
        scope = new ZTProvider(widget);
        if (values) {
            scope->provide<ZTFormFieldModel>(
                [&](const ZTProvider &) { return std::make_shared<ZTFormFieldModel>(*values); });
        }
    }
    template <class Row>
    void add(typename Row::Params params)
    {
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

QWidget *dividerRows(bool vertical)
{
    Form form(vertical ? std::optional(ZTFormFieldValues{.spacing = 4, .vertical = true})
                       : std::nullopt);
    const std::pair<L, const char *> lines[] = {
        {L::none, "none"},
        {L::both, "both"},
        {L::topOnly, "topOnly"},
        {L::bottomOnly, "bottomOnly"},
        {L::noneWithPadding, "noneWithPadding"},
    };
    for (const auto &[line, name] : lines) {
        form.add<ZTFormField>(
            {.dividerLines = line,
             .label = fixedText(QString::fromUtf8(name)),
             .child = value(tx("Spring catalogue 2026", "Voorjaarscatalogus 2026"))});
    }
    auto *input = new QLineEdit(tx("A4 portrait", "A4 staand"));
    form.add<ZTFormField>({.dividerLines = L::bottomOnly,
                           .label = fixedText(tx("Format (disabled label)", "Formaat (label uit)")),
                           .child = input,
                           .disabled = true});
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
        const char *english, *dutch;
        bool formulaSource, formulaTarget, visibilitySource, visibilityTarget;
    };
    const Mark marks[] = {
        {"Formula source", "Formulebron", true, false, false, false},
        {"Formula target", "Formuledoel", false, true, false, false},
        {"Formula source and target", "Formulebron en -doel", true, true, false, false},
        {"Visibility source", "Zichtbaarheidsbron", false, false, true, false},
        {"Visibility target", "Zichtbaarheidsdoel", false, false, false, true},
        {"All four marks", "Alle vier markeringen", true, true, true, true},
    };
    for (const Mark &m : marks) {
        form.add<ZTFormField>(
            {.decoration = ZTFormFieldDecoration{.dividerLines = L::bottomOnly,
                                                 .formulaColor = formula,
                                                 .isFormulaSource = m.formulaSource,
                                                 .isFormulaTarget = m.formulaTarget,
                                                 .visibilityColor = visibility,
                                                 .isVisibilitySource = m.visibilitySource,
                                                 .isVisibilityTarget = m.visibilityTarget},
             .dividerLines = L::bottomOnly,
             .label = fixedText(tx(m.english, m.dutch)),
             .child = value(QStringLiteral("12.50"))});
    }
    form.column->addStretch(1);
    return form.widget;
}

CorvaneMetadataDefinition definition(const char *name)
{
    CorvaneMetadataDefinition d;
    d.name = QString::fromUtf8(name);
    return d;
}

JsonValue patch(const char *op, const char *path)
{
    return JsonValue(JsonMap::create({{QStringLiteral("op"), QString::fromUtf8(op)},
                                      {QStringLiteral("path"), QString::fromUtf8(path)}}));
}

QWidget *recordRows()
{
    Form form;
    auto *history = form.scope->provide<ZTHistoryDiffModel>(
        [](const ZTProvider &) { return std::make_shared<ZTHistoryDiffModel>(); });
    history->setDiff(JsonList{patch("add", "/sku"), patch("remove", "/colour"),
                              patch("replace", "/price"), patch("move", "/weight"),
                              patch("replace", "/title/0")});
    struct Field
    {
        const char *name, *english, *dutch, *shown;
    };
    const Field fields[] = {
        {"sku", "Article number (added)", "Artikelnummer (toegevoegd)", "ZT-1042"},
        {"colour", "Colour (removed)", "Kleur (verwijderd)", "--"},
        {"price", "Price (replaced)", "Prijs (vervangen)", "14.95"},
        {"weight", "Weight (moved)", "Gewicht (verplaatst)", "250 g"},
        {"title", "Title (unchanged)", "Titel (ongewijzigd)", "<b>Summer</b> leaflet"},
    };
    for (const Field &f : fields) {
        form.add<ZTCorvaneFormField>({.definition = definition(f.name),
                                      .label = fixedText(tx(f.english, f.dutch)),
                                      .child = value(QString::fromUtf8(f.shown)),
                                      .dividerLines = L::bottomOnly});
    }
    CorvaneValidationError error;
    error.instancePath = QStringLiteral("/pages/0");
    error.message = tx("must be a whole number of at least 4 missing: pages",
                       "moet een geheel getal van minstens 4 zijn missing: pages");
    form.add<ZTCorvaneFormField>({.definition = definition("pages"),
                                  .validationErrors = QList{error},
                                  .label = fixedText(tx("Pages", "Pagina's")),
                                  .child = new QLineEdit(QStringLiteral("3.5")),
                                  .dividerLines = L::bottomOnly});
    form.add<ZTCorvaneFormField>({.definition = definition("secret"),
                                  .label = fixedText(tx("Hidden row", "Verborgen rij")),
                                  .child = value(QStringLiteral("--")),
                                  .hidden = true});
    form.column->addStretch(1);
    return form.widget;
}

QWidget *build()
{
    auto *page = new gallery::GalleryLayout;
    page->addSection(tx("Divider lines", "Scheidingslijnen"), 2);
    page->addSample(tx("horizontal", "horizontaal"), dividerRows(false));
    page->addSample(tx("vertical (from the form's model)", "verticaal (uit het formuliermodel)"),
                    dividerRows(true));

    page->addSection(tx("Marks, history and validation", "Markeringen, historie en validatie"), 2);
    page->addSample(tx("formula and visibility marks", "formule- en zichtbaarheidsmarkeringen"),
                    markRows());
    page->addSample(tx("history colours, a validation message, a hidden row",
                       "historiekleuren, een validatiemelding, een verborgen rij"),
                    recordRows());

    page->addSection(tx("Input error", "Invoerfout"), 1);
    page->addSample(tx("600 wide", "600 breed"),
                    new ZTInputError(tx("A file named \"cover.pdf\" already exists in this folder.",
                                        "Er staat al een bestand \"cover.pdf\" in deze map.")));
    page->addSample(tx("empty: takes no space", "leeg: neemt geen ruimte in"),
                    new ZTInputError(QString()));
    page->finish();
    return page;
}

const gallery::PageRegistration registration{{.name = QStringLiteral("form-rows"),
                                              .title = QStringLiteral("Form rows"),
                                              .build = &build,
                                              .size = {1360, 1100}}};

} // namespace
