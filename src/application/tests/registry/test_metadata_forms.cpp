/*
 * Builds metadata forms through a widget registry and checks what comes out of them. A test turns
 * settings into a parameter map, lets the registry make the form under a host widget, then puts
 * values into the container's session and runs the form's change chain. It reads back the
 * settings, the JSON validation fragment, the validation report or the debug panels. First checks
 * need a turn of the event loop, while the checks after an edit are read at once. Each test gets a
 * fresh registry, context and host from the fixture, so no form carries over.
 */
#include "application/registry/zt_widget_factory.h"

#include "core/edit/zt_record_edit_session.h"
#include "core/metadata/zt_metadata_forms.h"
#include "pkg_core_ui/zt_shared_models.h"
#include "pkg_state_management/zt_provider.h"
#include "widgets/layout/zt_layout_controls.h"
#include "widgets/metadata/zt_metadata_container.h"
#include "widgets/metadata_forms/zt_metadata_forms.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace zt {
namespace metadata_forms_test {

// A host like the definition editor's page (the messages in the language of the moment): the
// factory in its scope, the forms made through the registry by their tags.
class MetadataForms : public ::testing::Test
{
protected:
    MetadataForms() { context.components = &registry; }

    // The registry hands back a plain QWidget, so the cast proves that the tag made a metadata
    // form. A failed cast is recorded without stopping the test and null is returned, so a caller
    // that goes on to use the form needs its own ASSERT to stop first. The host becomes the parent
    // and deletes the form with itself.
    ZTMetadataFormBase *make(const QString &inputType, const std::optional<JsonMap> &map)
    {
        QWidget *made = registry.create(metadataFormTag(inputType), context, u"form"_s, map, &host);
        auto *form = dynamic_cast<ZTMetadataFormBase *>(made);
        EXPECT_NE(form, nullptr) << inputType.toStdString();
        return form;
    }

    // Wraps the settings in a parameter map and passes it to the other overload. This overload
    // always supplies a map, even for empty settings; a test that wants a form made without one
    // passes std::nullopt to the other.
    ZTMetadataFormBase *make(const QString &inputType, const JsonObjectV2 &settings,
                             bool debug = false, MetadataFormValueChanged callback = {})
    {
        MetadataFormParameters parameters;
        parameters.setSettings(settings);
        // Debug and the callback are set only when asked for, so a plain call leaves both
        // parameters unset and the form takes its own defaults.
        if (debug)
            parameters.setDebug(true);
        if (callback)
            parameters.setOnValueChanged(std::move(callback));
        return make(inputType, parameters.map());
    }

    // What a user's edit of one field does: the value goes into the container's session and
    // the container runs the form's chain.
    static void edit(ZTMetadataFormBase *form, const QString &name, const FieldValue &value)
    {
        // The value has to be in the session before the chain runs, or the chain would work on the
        // old one. valueChanged() is called directly here, not through the container's callback,
        // so an exception from an override would reach the test.
        form->container()->session()->setValue(name, value);
        form->valueChanged();
    }

    static QString reportText(const ZTMetadataFormBase *form)
    {
        // The report is optional: without one the text is empty and a contains() check fails
        // cleanly. Otherwise a copy of the map is wrapped as a JSON value to get one searchable
        // string.
        const auto &report = form->container()->validationReportModel().report();
        return report ? JsonValue(std::make_shared<JsonMap>(*report)).toDisplayString() : QString();
    }

    // Members are destroyed in reverse order, so the host and the forms under it go first, while
    // the context and the registry it points to still exist. Keep the host declared last.
    ZTWidgetFactory registry;
    ZTComponentContext context;
    QWidget host;
};

TEST_F(MetadataForms, EveryFormIsRegisteredUnderItsTag)
{
    for (const ZTMetadataFormKind kind : metadataFormKinds()) {
        const QString inputType = metadataFormDescription(kind).inputType;
        EXPECT_TRUE(static_cast<bool>(metadataFormConstructor(kind))) << inputType.toStdString();
        ASSERT_TRUE(registry.isRegistered(metadataFormTag(inputType))) << inputType.toStdString();
        ZTMetadataFormBase *form = make(inputType, JsonObjectV2());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->description().kind, kind);
        EXPECT_EQ(form->parent(), &host);
    }
    // Every input type of the forms' table, each made without stores or a user.
    EXPECT_EQ(metadataFormKinds().size(), 35);
    // A tag written out by hand pins the spelling; the loop above builds its tags with
    // metadataFormTag() and would not notice if that function changed its output.
    EXPECT_TRUE(registry.isRegistered(u"zt-metadata-form-shop-order-amount-limit-input"_s));
}

TEST_F(MetadataForms, EditsADeepCopyAndCarriesUnknownKeysBack)
{
    // The maximum comes as the text "12" and must reach the model as the number 12, while "legacy"
    // stands for a key that no field of the form edits.
    const JsonObjectV2 stored = JsonObjectV2::fromJsonString(
        uR"({"minimumLength":"","maximumLength":"12","pattern":"^a","legacy":"kept"})");
    ZTMetadataFormBase *form = make(u"TextInput"_s, stored);
    ASSERT_NE(form->container(), nullptr);
    // Normalised for the fields; the host's object stays as it came.
    EXPECT_EQ(form->model()->settings()[u"maximumLength"], JsonValue(qint64(12)));
    EXPECT_EQ(stored[u"maximumLength"].toString(), u"12"_s);

    edit(form, u"maximumLength"_s, qint64(20));
    const JsonObjectV2 read = form->settings();
    EXPECT_EQ(read[u"maximumLength"], JsonValue(qint64(20)));
    EXPECT_EQ(read[u"minimumLength"], JsonValue(qint64(0)));
    EXPECT_EQ(read[u"legacy"].toString(), u"kept"_s);
    EXPECT_EQ(stored[u"maximumLength"].toString(), u"12"_s);
    // Fragments are compared as text, so the order of the keys counts as well as their values. The
    // edited 20 appears as maxLength, and the minimum that nobody edited as 0.
    EXPECT_EQ(form->inputValidation().toString(),
              uR"({"anyOf":[{"type":"string","pattern":"^a","minLength":0,"maxLength":20}]})"_s);

    // A key on a date definition, and the thumbnail flag a folder link does not show.
    ZTMetadataFormBase *date =
        make(u"DateInput"_s, JsonObjectV2::fromJsonString(uR"({"defaultValue":5,"v2":true})"));
    EXPECT_EQ(date->settings()[u"v2"], JsonValue(true));
    ZTMetadataFormBase *folder =
        make(u"FolderLink"_s, JsonObjectV2::fromJsonString(uR"({"useAsItemThumbnail":true})"));
    EXPECT_EQ(folder->container()->getEditor(u"useAsItemThumbnail"_s), nullptr);
    EXPECT_EQ(folder->settings()[u"useAsItemThumbnail"], JsonValue(true));
}

TEST_F(MetadataForms, FirstChecksComeOneTurnLater)
{
    // A minimum of 5 above a maximum of 3 gives one finding, placed at the minimum and naming the
    // 3. The report is still empty right after make(), because QTRY_COMPARE is the first thing to
    // run the event loop.
    ZTMetadataFormBase *form = make(
        u"TextInput"_s, JsonObjectV2::fromJsonString(uR"({"minimumLength":5,"maximumLength":3})"));
    EXPECT_TRUE(form->validationResult().report.isEmpty()) << "not while the form is made";
    QTRY_COMPARE(form->validationResult().report.size(), 1);
    EXPECT_EQ(form->validationResult().report[0].instancePath, u"/minimumLength"_s);
    EXPECT_TRUE(reportText(form).contains(CorvaneText::current().formNumberSmallerThan(u"3"_s)))
        << reportText(form).toStdString();

    // No workflow and no script: both messages, at their fields.
    ZTMetadataFormBase *workflow = make(u"WorkflowSelect"_s, JsonObjectV2());
    QTRY_COMPARE(workflow->validationResult().report.size(), 2);
    EXPECT_TRUE(reportText(workflow).contains(CorvaneText::current().selectSomethingFirst()));
    EXPECT_TRUE(reportText(workflow).contains(CorvaneText::current().formEnterSomethingFirst()));

    // A form that went before its turn is not checked.
    ZTMetadataFormBase *gone = make(u"IntegerInput"_s, JsonObjectV2());
    // Deleting the form also takes it out of the host's children, so it is not deleted twice. The
    // events processed next would reach a check still waiting for it, and the test passes by
    // getting through them.
    delete gone;
    QCoreApplication::processEvents();
}

TEST_F(MetadataForms, EveryChangeRunsTheChainAndCallsTheHost)
{
    QStringList reported;
    ZTMetadataFormBase *form = make(
        u"IntegerInput"_s,
        JsonObjectV2::fromJsonString(uR"({"minimumValue":7,"maximumValue":7,"defaultValue":7})"),
        false, [&reported](IMetadataFormState &state) {
            // The lambda writes to a local of the test while the form lives until the fixture is
            // destroyed, so no edit may run after the test body ends.
            reported.append(state.inputValidation().toString());
        });
    QSignalSpy changed(form->model(), &ZTMetadataFormModel::changed);
    edit(form, u"defaultValue"_s, qint64(8));
    // The same 8 again is deliberate: an unchanged value still runs the chain and calls the host,
    // which is why two reports are expected.
    edit(form, u"defaultValue"_s, qint64(8));
    // Each read of the settings is a new object: the model notifies every time.
    EXPECT_GE(changed.size(), 2);
    // Stops here on a wrong count, since the next check indexes the list. The default of 8 lies
    // above the maximum of 7, yet the host still gets a fragment holding it; the breach shows up
    // in the report instead.
    ASSERT_EQ(reported.size(), 2);
    EXPECT_EQ(reported[0],
              uR"({"type":"integer","minimum":7,"exclusiveMinimum":false,"maximum":7,)"
              uR"("exclusiveMaximum":false,"default":8,"additionalProperties":false})"_s);
    EXPECT_EQ(form->validationResult().report.size(), 1);
    EXPECT_TRUE(reportText(form).contains(CorvaneText::current().formNumberSmallerThan(u"7"_s)));

    // No callback given: the chain runs and calls nothing. Fields never touched count with what
    // they show, once the form is shown; the first fragment is that of empty settings.
    ZTMetadataFormBase *quiet = make(u"CheckBox"_s, JsonObjectV2());
    EXPECT_EQ(quiet->model()->validation().toString(),
              uR"({"type":"boolean","default":null,"additionalProperties":false})"_s);
    EXPECT_EQ(quiet->inputValidation().toString(),
              uR"({"type":"boolean","default":false,"additionalProperties":false})"_s);
    ZTMetadataFormBase *date = make(u"DateTimeInput"_s, JsonObjectV2());
    EXPECT_EQ(date->model()->validation().toString(),
              uR"({"type":"integer","default":null,"additionalProperties":false,"minimum":1})"_s);
    edit(date, u"emptyAllowed"_s, true);
    // Allowing empty turns the type into a list with null, drops the minimum of 1 and makes the
    // default 0 instead of null.
    EXPECT_EQ(date->model()->validation().toString(),
              uR"({"type":["integer","null"],"default":0,"additionalProperties":false})"_s);
    edit(quiet, u"defaultValue"_s, true);
    EXPECT_EQ(quiet->model()->validation().toString(),
              uR"({"type":"boolean","default":true,"additionalProperties":false})"_s);
}

// A slot of the form that meets an exception (the host's callback, a field's change) never lets
// it out: the form logs it and shows its placeholder instead of the fields, and edits no more.
TEST_F(MetadataForms, ASlotThatThrowsShowsThePlaceholder)
{
    class Throwing final : public ZTMetadataFormBase
    {
    public:
        Throwing(const ZTComponentContext &context, QWidget *parent)
            : ZTMetadataFormBase(ZTMetadataFormKind::textInput, u"form"_s, given(context), parent)
        {}
        // Static because it runs while the base class's arguments are being built, before there is
        // an object to call it on.
        static MetadataFormParameters given(const ZTComponentContext &context)
        {
            MetadataFormParameters parameters;
            parameters.setContext(context);
            return parameters;
        }
        void valueChanged() override { throw std::runtime_error("the form's own fault"); }
    };
    int called = 0;
    ZTMetadataFormBase *hosted =
        make(u"TextInput"_s, JsonObjectV2(), false, [&called](IMetadataFormState &) {
            ++called;
            throw std::runtime_error("the host's fault");
        });
    // Made directly, as the registry knows no tag for this class; the host owns it like the
    // others.
    auto *own = new Throwing(context, &host);
    for (ZTMetadataFormBase *form : {hosted, static_cast<ZTMetadataFormBase *>(own)}) {
        SCOPED_TRACE(form == own ? "a field's change" : "the host's callback");
        ASSERT_EQ(form->faultPlaceholder(), nullptr);
        // The container's callback takes the same field twice, as component and as state, so the
        // state is cast across to its other interface.
        IMetadataEditorState *state = form->container()->getEditor(u"defaultValue"_s);
        auto *component = dynamic_cast<IMetadataEditorComponent *>(state);
        ASSERT_NE(component, nullptr);
        form->container()->session()->setValue(u"defaultValue"_s, u"x"_s);
        // This goes through the callback stored in the container's settings and not through
        // edit(), because a direct valueChanged() on the throwing class would let its exception
        // out into the test.
        EXPECT_NO_THROW(form->container()->settings().valueChangedCallback(*component, *state));
        ASSERT_NE(form->faultPlaceholder(), nullptr);
        EXPECT_EQ(form->faultPlaceholder()->objectName(), u"metadataFormFault"_s);
        EXPECT_TRUE(form->container()->isHidden());
        // Nothing more runs once the form is at fault.
        EXPECT_NO_THROW(form->container()->settings().valueChangedCallback(*component, *state));
    }
    // The callback was triggered twice on the hosted form, but the second time came after the
    // fault and never reached the host.
    EXPECT_EQ(called, 1);
}

TEST_F(MetadataForms, DebugPanelsAndMessageForms)
{
    ZTMetadataFormBase *plain = make(u"DateInput"_s, JsonObjectV2());
    EXPECT_TRUE(plain->findChildren<ZTDebugContainer *>().isEmpty());
    ZTMetadataFormBase *debug = make(u"DateInput"_s, JsonObjectV2(), true);
    const QList<ZTDebugContainer *> panels = debug->findChildren<ZTDebugContainer *>();
    ASSERT_EQ(panels.size(), 2);
    // The hash is copied before the edit, and the wait below looks the panels up afresh on each
    // try instead of relying on the old pointers. Its size test comes first, so that index 0 is
    // read only when there are panels.
    const QString before = panels[0]->validationHash();
    edit(debug, u"emptyAllowed"_s, true);
    QTRY_VERIFY(debug->findChildren<ZTDebugContainer *>().size() == 2 &&
                debug->findChildren<ZTDebugContainer *>()[0]->validationHash() != before);

    // Made without a parameter map: the message, no settings, the fixed fragment.
    for (const QString &inputType : {u"Dummy"_s, u"UserLink"_s, u"LocaleTextInput"_s}) {
        ZTMetadataFormBase *message = make(inputType, std::nullopt);
        // With neither container nor model, edit() and reportText() must not be used on these
        // forms, as both go through the container.
        EXPECT_EQ(message->container(), nullptr);
        EXPECT_EQ(message->model(), nullptr);
        EXPECT_TRUE(message->settings().isEmpty());
        EXPECT_FALSE(message->inputValidation().isEmpty());
    }
    MetadataFormParameters withDebug;
    withDebug.setDebug(true);
    withDebug.setSettings(JsonObjectV2::fromJsonString(uR"({"a":1})"));
    ZTMetadataFormBase *mapping = make(u"PdflibBlocksFieldMapping"_s, withDebug.map());
    EXPECT_EQ(mapping->findChildren<ZTDebugContainer *>().size(), 2);
    // The form's own settings stay empty although the model holds the given key, so the two reads
    // are not interchangeable for this form.
    EXPECT_TRUE(mapping->settings().isEmpty());
    EXPECT_EQ(mapping->model()->settings()[u"a"], JsonValue(qint64(1)));
}

TEST_F(MetadataForms, TypingGoesOnWhileTheChecksReport)
{
    ZTMetadataFormBase *form = make(
        u"TextInput"_s, JsonObjectV2::fromJsonString(uR"({"minimumLength":5,"maximumLength":3})"));
    QTRY_COMPARE(form->validationResult().report.size(), 1);
    // Keyboard focus needs a shown, active window, and it may arrive late, hence the wait before
    // the first key.
    host.show();
    QApplication::setActiveWindow(&host);
    auto *editor = dynamic_cast<QWidget *>(form->container()->getEditor(u"maximumLength"_s));
    ASSERT_NE(editor, nullptr);
    auto *input = editor->findChild<QLineEdit *>();
    ASSERT_NE(input, nullptr);
    input->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), input);
    // Each key changes the findings, so every row is made anew around its field.
    QTest::keyClick(input, Qt::Key_End);
    QTest::keyClicks(input, u"0"_s);
    EXPECT_TRUE(form->validationResult().report.isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), input);
    QTest::keyClicks(input, u"1"_s);
    EXPECT_EQ(QApplication::focusWidget(), input);
    EXPECT_EQ(form->settings()[u"maximumLength"], JsonValue(qint64(301)));
}

TEST_F(MetadataForms, TheJsonPropertyValueRowInEditModeOnly)
{
    ZTMetadataFormBase *form =
        make(u"JsonProperty"_s, JsonObjectV2::fromJsonString(uR"({"defaultValue":"{\"a\": 1}"})"));
    const auto *value = form->findChild<QLabel *>(u"metadataFormValue"_s);
    ASSERT_NE(value, nullptr);
    // Plain text keeps the label from treating tags inside a value as rich text.
    EXPECT_EQ(value->textFormat(), Qt::PlainText);
    // Text that holds a JSON object is read back as an object, so the space after the colon is
    // gone when it is printed again.
    EXPECT_EQ(form->settings()[u"defaultValue"].toObject().toString(), uR"({"a":1})"_s);
    // An array is valid JSON but not an object: the settings keep it as the typed string and the
    // label falls back to an empty object.
    edit(form, u"defaultValue"_s, u"[1, 2]"_s);
    EXPECT_EQ(form->settings()[u"defaultValue"].toString(), u"[1, 2]"_s);
    EXPECT_EQ(value->text(), u"{}"_s);
    edit(form, u"defaultValue"_s, u"{\"b\": 2}"_s);
    EXPECT_EQ(value->text(), uR"({"b":2})"_s);

    MetadataFormParameters view;
    view.setSettings(JsonObjectV2());
    view.setMode(ZTMetadataContainerMode::view);
    EXPECT_EQ(make(u"JsonProperty"_s, view.map())->findChild<QLabel *>(u"metadataFormValue"_s),
              nullptr);
}

} // namespace metadata_forms_test
} // namespace zt
