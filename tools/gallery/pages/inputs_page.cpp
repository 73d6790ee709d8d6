/*
 * Lays out text inputs and the inline fields of a JSON editor in their different states, each
 * under a caption. Small helpers turn options or JSON values into widgets, and build() hands these
 * to the gallery layout section by section, closing with finish(). Labels and hints travel as
 * providers, while field contents are plain strings fixed when the page is built. A static
 * registration makes the page available as "inputs".
 */
#include "gallery/gallery_layout.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_text.h"
#include "pkg_widgets/input/zt_replace_text_with_field.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "pkg_widgets/l10n/pkg_widgets_text.h"

using namespace zt;

namespace inputs_page {

using gallery::GalleryText;

// A sample text in the page's language.
ZTTextProvider say(GalleryText::Member text)
{
    // Passes on a provider instead of a finished string, unlike GalleryText::now(), which build()
    // uses where an option takes plain text.
    return GalleryText::provider(text);
}

// Gives every text input the same width of 220, so that samples differ by their options and not by
// the length of their text. The widget is returned without a parent, for the layout to take in.
ZTTextInput *field(ZTTextInput::Options options)
{
    auto *input = new ZTTextInput(std::move(options));
    input->setFixedWidth(220);
    return input;
}

// An inline field whose owner shows what it reports, as the JSON editor does.
ZTReplaceTextWithField *inlineField(JsonValue value, bool isKey = false, bool highlight = false)
{
    // Both flags default to false, so a call with just a value shows an ordinary, unhighlighted
    // value field.
    return new ZTReplaceTextWithField(
        {.value = std::move(value), .isKey = isKey, .highlight = highlight});
}

// Puts the field into editing right after construction, before it is added to the page, so the
// sample appears in that state without a click.
ZTReplaceTextWithField *editingField(JsonValue value, bool isKey = false)
{
    auto *f = inlineField(std::move(value), isKey);
    f->startEditing();
    return f;
}

QWidget *build(QWidget *parent)
{
    auto *page = new gallery::GalleryLayout(parent);
    // These two providers are copied into the options of many samples, so one definition serves
    // them all.
    const auto name = say(&GalleryText::inputsName);
    const auto nameHint = say(&GalleryText::inputsNameHint);

    page->addSection(QStringLiteral("Text fields"));
    page->addSample(QStringLiteral("empty"), field({.label = name, .hint = nameHint}));
    page->addSample(
        QStringLiteral("filled"),
        field({.text = QStringLiteral("Anna de Vries"), .label = name, .hint = nameHint}));
    // The label provider returns "--" here. The hint lambda asks for the current texts each time
    // it is called, so it follows the language in force at that moment.
    page->addSample(QStringLiteral("no label, hint in lower case"),
                    field({.label = [] { return QStringLiteral("--"); },
                           .hint = [] { return PkgWidgetsText::current().search(); }}));
    // Tags stand in both the text and the label, to show that neither is rendered as rich text:
    // the angle brackets must stay visible.
    page->addSample(QStringLiteral("markup shows as typed"),
                    field({.text = QStringLiteral("<b>bold?</b>"),
                           .label = [] { return QStringLiteral("<i>label</i>"); },
                           .hint = nameHint}));
    page->addSample(QStringLiteral("dense, no border"),
                    field({.text = QStringLiteral("Anna de Vries"),
                           .label = name,
                           .hint = nameHint,
                           .border = false}));
    // The one sample that sets isDense; the others keep the option's default.
    page->addSample(QStringLiteral("not dense"), field({.text = QStringLiteral("Anna de Vries"),
                                                        .label = name,
                                                        .hint = nameHint,
                                                        .isDense = false}));
    page->addSample(QStringLiteral("disabled"), field({.text = QStringLiteral("Anna de Vries"),
                                                       .label = name,
                                                       .hint = nameHint,
                                                       .disabled = true}));
    // The counterpart of the sample before it: with no text, the disabled field has only its label
    // and hint to show.
    page->addSample(QStringLiteral("disabled, empty"),
                    field({.label = name, .hint = nameHint, .disabled = true}));
    // One text serves as both label and hint, while the content is read once through now().
    page->addSample(QStringLiteral("multi-line, 3 to 5 lines"),
                    field({.text = GalleryText::now(&GalleryText::inputsRemarksText),
                           .label = say(&GalleryText::inputsRemarks),
                           .hint = say(&GalleryText::inputsRemarks),
                           .minLines = 3,
                           .maxLines = 5}));
    // The value is a string, so its leading zeros survive: "0042" does not turn into 42.
    page->addSample(QStringLiteral("monospace, right aligned"),
                    field({.text = QStringLiteral("0042"),
                           .label = say(&GalleryText::inputsCode),
                           .hint = nameHint,
                           .fontFamily = QStringLiteral("DejaVu Sans Mono"),
                           .textAlign = Qt::AlignRight}));
    // The error text is a finished string taken while the page is built, not a provider like the
    // label. The decoration is copied into the options below.
    ZTTextFieldDecoration error;
    error.errorText = PkgWidgetsText::current().enterANumber();
    error.contentPadding = {0, 10, 0, 10};
    page->addSample(QStringLiteral("own decoration with an error line"),
                    field({.label = say(&GalleryText::inputsAmount),
                           .hint = say(&GalleryText::inputsAmount),
                           .decoration = error}));

    page->addSection(QStringLiteral("Inline fields (JSON editor)"));
    page->addSample(QStringLiteral("key"), inlineField(JsonValue(QStringLiteral("title")), true));
    page->addSample(QStringLiteral("key, editing"),
                    editingField(JsonValue(QStringLiteral("title")), true));
    page->addSample(QStringLiteral("number"), inlineField(JsonValue(qint64(12))));
    page->addSample(QStringLiteral("number, editing"), editingField(JsonValue(qint64(12))));
    // The explicit false fills the isKey position so that true reaches highlight; leaving it out
    // would mark the text as a key.
    page->addSample(QStringLiteral("text, highlighted"),
                    inlineField(JsonValue(QStringLiteral("Spring 2026")), false, true));
    page->addSample(QStringLiteral("text, editing"),
                    editingField(JsonValue(QStringLiteral("Spring 2026"))));
    // An empty string and the default-constructed value on the next line are separate cases: a
    // text without characters, and null.
    page->addSample(QStringLiteral("empty text"), inlineField(JsonValue(QStringLiteral(""))));
    page->addSample(QStringLiteral("null"), inlineField(JsonValue()));
    page->addSample(QStringLiteral("bool"), inlineField(JsonValue(true)));
    page->addSample(QStringLiteral("bool"), inlineField(JsonValue(false)));
    // The marker is passed as the value of a key field, to show how a key that has not been named
    // yet appears.
    page->addSample(QStringLiteral("new key"),
                    inlineField(JsonValue(ZTReplaceTextWithField::kNewKeyMarker), true));

    // Called after the last sample, once both sections are complete.
    page->finish();
    return page;
}

const gallery::PageRegistration registration{{.name = QStringLiteral("inputs"),
                                              .title = QStringLiteral("Text inputs"),
                                              .build = &build,
                                              .size = {1024, 768}}};

} // namespace inputs_page
