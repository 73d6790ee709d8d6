/*
 * Checks two records that carry parameters between components. MetadataFormParameters is a typed
 * view on its own copy of a JsonMap, whose settings object stays shared with whoever set it.
 * PenrovaFormatterDialogPayload travels as JSON text and has to survive the round trip.
 */
#include "core/apps/penrova_formatter_dialog_payload.h"
#include "core/metadata/metadata_parameters.h"
#include "core/metadata/zt_metadata_forms.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

using namespace Qt::StringLiterals;

TEST(ParameterRecords, FormParametersReadTheirDefaultsAndCopyTheirMap)
{
    JsonMap given;
    given.set(u"key"_s, u"form-1"_s);
    MetadataFormParameters parameters = MetadataFormParameters::fromMap(given);
    EXPECT_FALSE(parameters.debug());
    EXPECT_EQ(parameters.mode(), ZTMetadataContainerMode::edit);
    EXPECT_FALSE(parameters.settings());
    EXPECT_FALSE(parameters.onValueChanged());
    EXPECT_EQ(parameters.key(), u"form-1"_s);

    JsonObjectV2 settings = JsonObjectV2::fromJsonString(u"{\"maxLength\":5}");
    parameters.setSettings(settings);
    parameters.setDebug(true);
    parameters.setMode(ZTMetadataContainerMode::view);
    // The form is its own state: the callee reads the settings from it.
    struct State final : IMetadataFormState
    {
        JsonObjectV2 settings() const override
        {
            // Differs from the 5 held by the parameters, so a reported 8 can only have come from
            // the form passed to the callback.
            return JsonObjectV2::fromJsonString(u"{\"maxLength\":8}");
        }
        JsonObjectV2 inputValidation() const override { return {}; }
    } state;
    qint64 reported = 0;
    parameters.setOnValueChanged([&reported](IMetadataFormState &form) {
        reported = form.settings().getInteger(u"maxLength");
    });
    parameters.onValueChanged()(state);
    EXPECT_EQ(reported, 8);
    EXPECT_TRUE(parameters.debug());
    EXPECT_EQ(parameters.mode(), ZTMetadataContainerMode::view);
    // The settings object itself, so that a form's edits reach its creator.
    parameters.settings()->set(u"maxLength"_s, qint64(8));
    // The local object and the one in the parameters share their content, so the 5 set above now
    // reads 8 here as well.
    EXPECT_EQ(settings.getInteger(u"maxLength"), 8);
    // The creator's map stays as it was.
    EXPECT_EQ(given.size(), 1);
    parameters.remove(u"key"_s);
    EXPECT_EQ(given.value(u"key").toString(), u"form-1"_s);
    // A value of another kind counts as absent.
    parameters.set(u"debug"_s, u"yes"_s);
    // The text replaced the true stored by setDebug, so this false is the default and not an older
    // value.
    EXPECT_FALSE(parameters.debug());
}

TEST(ParameterRecords, TheFormatterPayloadTravelsAsJsonText)
{
    const PenrovaFormatterDialogPayload payload{
        .callerId = u"c-1"_s, .records = {3, 5}, .withCloseButton = true};
    // Compares the exact text, so the order of the keys and the lack of blanks are part of what is
    // checked.
    EXPECT_EQ(payload.toString(),
              uR"({"callerId":"c-1","records":[3,5],"withCloseButton":true})"_s);
    EXPECT_EQ(PenrovaFormatterDialogPayload::fromJsonString(payload.toString()), payload);
    EXPECT_EQ(payload.toJson().getString(u"callerId"), u"c-1"_s);

    // Small gaps are tolerated: a missing callerId reads as an empty string, and the text "4" is
    // dropped from the records while 3 and 5 keep their order.
    const PenrovaFormatterDialogPayload read = PenrovaFormatterDialogPayload::fromJsonString(
        uR"({"records":[3,"4",5],"withCloseButton":false})"_s);
    EXPECT_EQ(read.callerId, QString());
    EXPECT_EQ(read.records, (QList<qint64>{3, 5}));
    // A wrong shape throws instead: a list at the top, records that are no list, a flag given as
    // text, and JSON that breaks off.
    for (const char16_t *bad : {u"[1]", u"{\"records\":3,\"withCloseButton\":true}",
                                u"{\"records\":[],\"withCloseButton\":\"true\"}", u"{"}) {
        SCOPED_TRACE(QString::fromUtf16(bad).toStdString());
        EXPECT_ANY_THROW(PenrovaFormatterDialogPayload::fromJsonString(QString::fromUtf16(bad)));
    }
}

} // namespace
} // namespace zt
