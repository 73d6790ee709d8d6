/*
 * Builds the field definitions of a form from a ZTSopState, with a separate list for each form.
 * ZTSopFormDefinitions::of picks the list, and the helpers below it put a definition together from
 * a name, an input type, a value type, a sort key and a bilingual label. Nothing is cached or
 * written back: a definition shows the state as it was at the call, so the list has to be asked
 * for again after a change. A busy state makes every field inactive, and some fields have a
 * further condition of their own.
 */
#include "zt_sop_forms.h"

#include "application/l10n/application_text.h"
#include "core/configuration/zt_bilingual_labels.h"
#include "pkg_server_utils/json_blob.h"
#include "protocol/generic/i_database_object.h"

using namespace Qt::StringLiterals;

namespace zt {

namespace zt_sop_forms {

namespace F = ZTSopFields;
using Member = ApplicationText::Member;

// Calls the same member on the English and on the Dutch texts, so one member pointer gives both
// and the result does not depend on the language in use.
JsonBlob sopBilingual(Member member)
{
    return JsonBlob::fromString(
        getLabelObject((ApplicationText::of(SharedText::Language::en).*member)(),
                       (ApplicationText::of(SharedText::Language::nl).*member)())
            .toString());
}

// Starts from an empty definition, so whatever is not set here keeps the value that empty() gives
// it. Callers add help and settings to the returned copy afterwards. Sort keys carry a leading
// zero because, compared as text, "Z10" comes after "Z09" but before "Z2".
CorvaneMetadataDefinition sopDefinition(const QString &name, const QString &inputType,
                                        const QString &valueType, const char *sortKey, Member label,
                                        bool active)
{
    CorvaneMetadataDefinition definition = CorvaneMetadataDefinition::empty();
    definition.name = name;
    definition.inputType = inputType;
    definition.valueType = valueType;
    definition.sortKey = QString::fromLatin1(sortKey);
    definition.active = active;
    definition.label = sopBilingual(label);
    return definition;
}

// An empty input still gives a list value, one without elements.
JsonValue optionsJson(const QList<DataObject> &options)
{
    const JsonListPtr list = makeJsonList();
    list->reserve(std::size_t(options.size()));
    for (const DataObject &option : options)
        list->emplace_back(JsonValue(option.toMap()));
    return JsonValue(list);
}

// A picker's start folder, as the link editors read it; none: the picker's own start.
void startIn(CorvaneMetadataDefinition &definition, qint64 folderId)
{
    // Zero and negative ids leave the setting out altogether. A real id is stored as text, so
    // folder 42 becomes "42".
    if (folderId > 0)
        definition.settings.setField(u"folderLink"_s, JsonValue(QString::number(folderId)));
}

QString textOf(const IDatabaseObject &record, const QString &name)
{
    // The value is held in a local because get_if returns a pointer into it. A field holding
    // anything but text gives an empty string.
    const FieldValue value = record.getField(name);
    const QString *text = std::get_if<QString>(&value);
    return text ? *text : QString();
}

QList<CorvaneMetadataDefinition> choices(const ZTSopState &state)
{
    const bool idle = !state.isBusy();
    const ZTSopFormValues v = state.values();
    const IDatabaseObject &record = state.record();
    // Gives 0 when the field holds no qint64, which startIn then takes as no folder.
    const auto folderOf = [&](const QString &name) {
        const FieldValue value = record.getField(name);
        const qint64 *id = std::get_if<qint64>(&value);
        return id ? *id : 0;
    };
    const QString link = u"FileLink"_s;
    const QString box = u"CheckBox"_s;
    CorvaneMetadataDefinition sheet = sopDefinition(F::spreadsheetId, link, u"int"_s, "Z01",
                                                    &ApplicationText::sopShopSpecific, idle);
    startIn(sheet, folderOf(F::spreadsheetFolder));
    CorvaneMetadataDefinition nood = sopDefinition(F::noodpakkettenId, link, u"int"_s, "Z02",
                                                   &ApplicationText::sopNoodpakketten, idle);
    startIn(nood, folderOf(F::noodpakkettenFolder));
    CorvaneMetadataDefinition media = sopDefinition(F::mediaFolder, u"FolderLink"_s, u"int"_s,
                                                    "Z03", &ApplicationText::sopMedia, idle);
    // The media field is itself a folder, so its picker starts at its own current value, where the
    // two links above read a separate folder field.
    startIn(media, v.mediaFolder);
    CorvaneMetadataDefinition file = sopDefinition(F::templateLink, link, u"int"_s, "Z04",
                                                   &ApplicationText::sopTemplateFile, idle);
    file.setField(u"withFileContentViewer"_s, true);
    // The named template can be chosen only while no template file is linked: a templateLink of
    // 812 makes this field inactive, and 0 leaves it to the busy state.
    CorvaneMetadataDefinition server =
        sopDefinition(F::templateName, u"ComboBox"_s, u"String"_s, "Z05",
                      &ApplicationText::sopTemplate, idle && v.templateLink <= 0);
    server.settings.setField(u"objects"_s, optionsJson(state.templateOptions()));
    CorvaneMetadataDefinition shops =
        sopDefinition(F::filialenSeparate, box, u"bool"_s, "Z06",
                      &ApplicationText::sopShopsSeparate, idle && state.isOneUp());
    shops.help = sopBilingual(&ApplicationText::sopShopsSeparateHelp);
    // Sorting by stack height is inactive while doNotSort is set. doNotSort itself depends on the
    // busy state alone, so it can still be unticked.
    return {
        sheet,
        nood,
        media,
        file,
        server,
        shops,
        sopDefinition(F::noodpakkettenSeparate, box, u"bool"_s, "Z07",
                      &ApplicationText::sopNoodpakkettenSeparate, idle),
        sopDefinition(F::sortByStackHeight, box, u"bool"_s, "Z08",
                      &ApplicationText::sopSortByStackHeight, idle && !v.doNotSort),
        sopDefinition(F::doNotSort, box, u"bool"_s, "Z09", &ApplicationText::sopDoNotSort, idle),
        sopDefinition(F::tightMatch, box, u"bool"_s, "Z10", &ApplicationText::sopTightMatch, idle),
        sopDefinition(F::dryRun, box, u"bool"_s, "Z11", &ApplicationText::sopDryRun, idle)};
}

// A column field: the column options, its own value as the default.
CorvaneMetadataDefinition column(const ZTSopState &state, const QString &name, const char *sortKey,
                                 Member label)
{
    CorvaneMetadataDefinition definition =
        sopDefinition(name, u"ComboBox"_s, u"String"_s, sortKey, label, !state.isBusy());
    // The default comes from the record field that has the same name as the definition, and is
    // empty text when that field holds no text.
    definition.settings.setField(u"defaultValue"_s, JsonValue(textOf(state.record(), name)));
    definition.settings.setField(u"objects"_s, optionsJson(state.columnOptions()));
    return definition;
}

} // namespace zt_sop_forms

using namespace zt_sop_forms;

QList<CorvaneMetadataDefinition> ZTSopFormDefinitions::of(ZTSopForm form, const ZTSopState &state)
{
    switch (form) {
    case ZTSopForm::choices:
        return choices(state);
    case ZTSopForm::columns:
        return {sopDefinition(F::ordernummer, u"TextInput"_s, u"String"_s, "Z01",
                              &ApplicationText::sopOrderNumber, !state.isBusy()),
                column(state, F::firstMediaColumn, "Z02", &ApplicationText::sopFirstMediaColumn),
                column(state, F::lastMediaColumn, "Z03", &ApplicationText::sopLastMediaColumn),
                column(state, F::filiaalNummerColumn, "Z04", &ApplicationText::sopShopNumber),
                column(state, F::filiaalNaamColumn, "Z05", &ApplicationText::sopShopName)};
    // Leaves the switch for the return below it, which is the addresses list. Sort keys start
    // again at Z01 in each form.
    case ZTSopForm::addresses:
        break;
    }
    return {column(state, F::ritColumn, "Z01", &ApplicationText::sopDeliveryDay),
            column(state, F::volgnummerColumn, "Z02", &ApplicationText::sopRanking),
            column(state, F::plaatsnaamColumn, "Z03", &ApplicationText::sopCity),
            column(state, F::straatColumn, "Z04", &ApplicationText::sopStreet),
            column(state, F::postcodeColumn, "Z05", &ApplicationText::sopZipcode)};
}

} // namespace zt
