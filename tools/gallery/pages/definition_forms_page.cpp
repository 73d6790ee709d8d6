// The definition settings forms over the demo tenant, signed in as Porvelt's anna: a list of the
// input types, the chosen type's form with its debug panels, and the settings and input
// validation it stands for, written anew after each change.
#include "core/metadata/zt_metadata_forms.h"
#include "gallery/gallery_context.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_signed_in.h"
#include "gallery/gallery_text.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_locale/zt_locale_model.h"
#include "pkg_state_management/zt_provider.h"
#include "widgets/metadata_forms/zt_metadata_forms.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QVBoxLayout>

namespace zt::gallery {
namespace definition_forms_page {

using namespace Qt::StringLiterals;
using T = GalleryText;

// Signs in before the page is built and puts the language back afterwards. The order matters: the
// language has to be read before the sign-in replaces it, and set again only once the sign-in has
// finished.
QCoro::Task<> prepare()
{
    // The program takes anna's stored language once signed in (the language is the process's);
    // the page shows the one asked for.
    const ZTLocaleModel *asked = scope().maybeOf<ZTLocaleModel>();
    // Copied into a string before the first suspension, so nothing after it relies on the model
    // found above. English stands in where the scope has no locale model.
    const QString language = asked ? asked->locale() : ZTLocaleModel::kEnglish;
    co_await signInAs(u"anna@porvelt.example"_s, u"demo-anna-102"_s);
    if (ZTLocaleModel *locales = signedInWorld().controller->scope().maybeOf<ZTLocaleModel>())
        locales->setLocale(language);
}

// The settings a form starts from, where the page shows a case.
JsonObjectV2 sampleOf(const QString &inputType)
{
    // Bounds that contradict each other: at least 5 characters and at most 3. "Tulp" has 4, so it
    // breaks both (4 < 5 and 4 > 3), while its capital T does match the pattern.
    if (inputType == u"TextInput")
        return JsonObjectV2::fromJsonString(
            uR"({"defaultValue":"Tulp","minimumLength":5,"maximumLength":3,"pattern":"^[A-Z]"})");
    // Equal bounds leave 7 as the only value in range, and the default is that value.
    if (inputType == u"IntegerInput")
        return JsonObjectV2::fromJsonString(
            uR"({"defaultValue":7,"minimumValue":7,"maximumValue":7,"withSteppers":true})");
    // Both types share these options. Their stored order differs from their sort keys: rood has
    // 001 and blauw 000, so sorting by key gives blauw, rood, groen. Groen is inactive, and the
    // default rood is an active option.
    if (inputType == u"ComboBox" || inputType == u"StockItem")
        return JsonObjectV2::fromJsonString(
            uR"({"defaultValue":"rood","objects":[)"
            uR"({"active":true,"sortKey":"001","key":"rood","value":"rood",)"
            uR"("label":{"en_US":"Red","nl_NL":"Rood"}},)"
            uR"({"active":true,"sortKey":"000","key":"blauw","value":"blauw",)"
            uR"("label":{"en_US":"Blue","nl_NL":"Blauw"}},)"
            uR"({"active":false,"sortKey":"002","key":"groen","value":"groen",)"
            uR"("label":{"en_US":"Green","nl_NL":"Groen"}}]})");
    if (inputType == u"ProductionTypeGroup" || inputType == u"FieldSyncGroup")
        return JsonObjectV2::fromJsonString(
            uR"({"fields":["typeTextInput","typeCheckBox","typeIntegerInput"]})");
    // The default 1 sits on the lower bound of 1 to 10, and the objects list mixes a string with a
    // number.
    if (inputType == u"ShopItemOrderButton")
        return JsonObjectV2::fromJsonString(
            uR"({"defaultValue":1,"minimumValue":1,"maximumValue":10,)"
            uR"("objects":["typeTextInput",341],"fields":["typeCheckBox"]})");
    // The default value is a string that itself holds JSON text, hence the escaped quotes; the raw
    // literal passes the backslashes on to the JSON parser. The query names a key of that inner
    // object, kleur.
    if (inputType == u"JsonProperty")
        return JsonObjectV2::fromJsonString(
            uR"({"defaultValue":"{\"kleur\": \"rood\", \"maten\": [1, 2]}","query":"kleur"})");
    // Any type without a case above starts from empty settings; WorkflowSelect, which has a page
    // of its own below, is one of them.
    return JsonObjectV2();
}

// The list of input types on the left drives the right side. A new selection runs show, which
// replaces the form in m_holder, and write then puts the form's state as text in m_state. Later
// edits in the form reach write through the callback given to the form, without passing through
// show.
class FormsPage final : public QWidget
{
public:
    FormsPage(QWidget *parent, const QString &first)
        : QWidget(parent)
        , m_types(new QListWidget)
        , m_holder(new QWidget)
        , m_state(new QLabel)
    {
        // Has to come before the selection at the end of this constructor, which already runs show
        // and its lookup of the widget factory from this page.
        metadataScopeFor(this);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(12, 12, 12, 12);
        m_types->setFixedWidth(240);
        // The item's text is the input type itself, and currentTextChanged passes it on unchanged,
        // so show can use it as the key for the sample, the tag and the form.
        for (const ZTMetadataFormKind kind : metadataFormKinds())
            m_types->addItem(metadataFormDescription(kind).inputType);
        row->addWidget(m_types);
        auto *column = new QVBoxLayout;
        (new QVBoxLayout(m_holder))->setContentsMargins(0, 0, 0, 0);
        column->addWidget(m_holder);
        m_state->setTextFormat(Qt::PlainText);
        m_state->setWordWrap(true);
        m_state->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        // The stretch of 1 gives the text the height the form does not need.
        column->addWidget(m_state, 1);
        row->addLayout(column, 1);
        // Connected before the first item is chosen below; the other way round, that choice would
        // go unnoticed and the page would open without its form.
        connect(m_types, &QListWidget::currentTextChanged, this, &FormsPage::show);
        // The match is exact, so a type whose name merely contains the wanted one is not picked.
        // If nothing matches, no item is chosen here.
        const QList<QListWidgetItem *> found = m_types->findItems(first, Qt::MatchExactly);
        if (!found.isEmpty())
            m_types->setCurrentItem(found.first());
    }

private:
    void show(const QString &inputType)
    {
        // Deleting at once also takes the old form out of the holder's layout, so two forms never
        // stand there together. The signal comes from the list, not from the form, so no sender is
        // destroyed. On the first call the pointer is null and the delete does nothing; afterwards
        // the QPointer is null again, also if the method returns early.
        delete m_form;
        MetadataFormParameters parameters;
        parameters.setSettings(sampleOf(inputType));
        parameters.setDebug(true);
        // The callback is handed out to the form, so it holds a guarded pointer and does nothing
        // once the page is gone. It writes the state it is passed rather than m_form, which is not
        // set until create has returned.
        QPointer<FormsPage> self(this);
        parameters.setOnValueChanged([self](IMetadataFormState &state) {
            if (self)
                self->write(state);
        });
        const IWidgetFactory *factory = maybeOf<IWidgetFactory>(this);
        if (!factory)
            return;
        m_form = factory->create(metadataFormTag(inputType), gallery::contextAt(m_holder),
                                 inputType, parameters.map(), m_holder);
        // Adding the form to the layout makes it a child of the holder, so it is destroyed with
        // the page if no later selection deletes it first.
        m_holder->layout()->addWidget(m_form);
        // Shows the starting state without waiting for a first change. The cast goes across from
        // QWidget to the interface, so it needs the run-time check; a widget that does not
        // implement the interface is displayed without its state being written.
        if (auto *state = dynamic_cast<IMetadataFormState *>(m_form.data()))
            write(*state);
    }

    // Replaces the whole text each time with the settings and the input validation, both as JSON
    // indented by 2. The captions are looked up on each call too.
    void write(IMetadataFormState &state)
    {
        m_state->setText(GalleryText::now(&T::definitionFormsSettings) + u":\n"_s +
                         state.settings().toString(2) + u"\n\n"_s +
                         GalleryText::now(&T::definitionFormsValidation) + u":\n"_s +
                         state.inputValidation().toString(2));
    }

    QListWidget *m_types;
    QWidget *m_holder;
    QLabel *m_state;
    // Becomes null by itself when the form is destroyed, whether by show or by its parent, so it
    // never dangles.
    QPointer<QWidget> m_form;
};

// Each page opens with one form chosen; the list picks any other.
GalleryPage formsPage(const QString &name, const QString &title, const QString &first)
{
    // The build function captures first by value: the argument is a temporary that is gone by the
    // time the page is built.
    return {.name = name,
            .title = title,
            .build = [first](QWidget *parent) { return new FormsPage(parent, first); },
            .size = QSize(1024, 900),
            .prepare = &prepare,
            .settleMs = 300};
}

// The registrations differ in name, title and opening type only; size, preparation and settling
// time come from formsPage.
const PageRegistration textPage{formsPage(
    u"definition-forms-text"_s, u"Definition forms: text, bounds crossed"_s, u"TextInput"_s)};
const PageRegistration numberPage{formsPage(
    u"definition-forms-number"_s, u"Definition forms: integer, equal bounds"_s, u"IntegerInput"_s)};
const PageRegistration workflowPage{formsPage(u"definition-forms-workflow"_s,
                                              u"Definition forms: workflow, none chosen"_s,
                                              u"WorkflowSelect"_s)};
const PageRegistration optionsPage{formsPage(
    u"definition-forms-options"_s, u"Definition forms: combo box options"_s, u"ComboBox"_s)};
const PageRegistration groupPage{formsPage(u"definition-forms-group"_s,
                                           u"Definition forms: production type group"_s,
                                           u"ProductionTypeGroup"_s)};
const PageRegistration shopPage{formsPage(
    u"definition-forms-shop"_s, u"Definition forms: order button"_s, u"ShopItemOrderButton"_s)};
// Starts from the same options as the combo box page, so differences between the two pictures come
// from the form and not from its settings.
const PageRegistration stockPage{formsPage(
    u"definition-forms-stock"_s, u"Definition forms: stock item options"_s, u"StockItem"_s)};
const PageRegistration jsonPropertyPage{formsPage(
    u"definition-forms-json-property"_s, u"Definition forms: JSON property"_s, u"JsonProperty"_s)};

} // namespace definition_forms_page
} // namespace zt::gallery
