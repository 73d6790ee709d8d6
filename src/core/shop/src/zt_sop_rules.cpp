/*
 * Holds the rules of a form that turns a spreadsheet, a media folder and a template into an order.
 * It builds the choices for columns and templates, guesses from the column names which column
 * holds what, tells whether the form is complete and fills the parameters for the processor. The
 * functions work on their arguments alone and keep no state between calls.
 */
#include "core/shop/zt_sop_rules.h"

using namespace Qt::StringLiterals;

namespace zt {

namespace zt_sop_rules {

const QChar kZeroWidthSpace(0x200B);

// Column and template names have no translation, so both languages get the same text.
JsonObjectV2 bothLocales(const QString &text)
{
    JsonObjectV2 label;
    label.set(u"en_US"_s, JsonValue(text));
    label.set(u"nl_NL"_s, JsonValue(text));
    return label;
}

// A zero width space after each "_" and "-" lets a long name wrap there. It is for labels only:
// the hidden characters would make the name differ from the real column name, so keys and values
// use the plain one.
QString wrappable(const QString &name)
{
    QString shown;
    shown.reserve(name.size() + 4);
    for (const QChar c : name) {
        shown += c;
        if (c == u'_' || c == u'-')
            shown += kZeroWidthSpace;
    }
    return shown;
}

// The first name whose lower-cased form contains the word.
QString firstContaining(const QStringList &names, QStringView word)
{
    for (const QString &name : names)
        if (name.toLower().contains(word))
            return name;
    return {};
}

} // namespace zt_sop_rules

using namespace zt_sop_rules;

QList<DataObject> ZTSopRules::columnOptions(const QStringList &names)
{
    QList<DataObject> options;
    // The first option has neither key nor value and stands for no choice.
    DataObject none;
    none.label = JsonObjectV2();
    options.append(none);
    QStringList seen;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString &name = names.at(i);
        if (seen.contains(name))
            continue;
        seen.append(name);
        DataObject option;
        option.key = name;
        option.value = name;
        // The key is the position in the names, padded so that text order equals number order.
        // Skipped duplicates leave gaps: "a", "a", "b" gives 000000 and 000002.
        option.sortKey = u"%1"_s.arg(i, 6, 10, QLatin1Char('0'));
        option.label = bothLocales(wrappable(name));
        options.append(std::move(option));
    }
    return options;
}

// Unlike the columns, templates get no sort key, and duplicates are kept.
QList<DataObject> ZTSopRules::templateOptions(const QStringList &names)
{
    QList<DataObject> options;
    DataObject none;
    none.label = bothLocales(u"--"_s);
    options.append(none);
    for (const QString &name : names) {
        DataObject option;
        option.key = name;
        option.value = name;
        option.label = bothLocales(name);
        options.append(std::move(option));
    }
    return options;
}

QString ZTSopRules::extensionOf(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    // A name without a dot counts as its own extension, so a plain "csv" passes as a spreadsheet
    // name. "Plan.XLSX" gives "xlsx".
    return (dot < 0 ? name : name.mid(dot + 1)).toLower();
}

bool ZTSopRules::isSpreadsheetName(const QString &name)
{
    static const QStringList extensions{u"xlsx"_s, u"xlsm"_s, u"ods"_s, u"csv"_s, u"tsv"_s};
    return extensions.contains(extensionOf(name));
}

// The part between the first colon and the second, or the end, must be empty or start with a
// digit: "foto:2:links" and "foto:" pass, "foto:links" does not.
bool ZTSopRules::isMediaColumn(const QString &name)
{
    const qsizetype colon = name.indexOf(u':');
    if (colon < 0)
        return false;
    QStringView part = QStringView(name).mid(colon + 1);
    if (const qsizetype second = part.indexOf(u':'); second >= 0)
        part = part.left(second);
    part = part.trimmed();
    // The empty test must come first, as front() needs at least one character.
    return part.isEmpty() || (part.front() >= u'0' && part.front() <= u'9');
}

// Each search runs on its own and takes the first match, so the order of the names matters and one
// column can fill two fields: "Plaatsnaam" contains both "naam" and "plaats". A word that is not
// found leaves its field empty.
ZTSopColumns ZTSopRules::detect(const QStringList &names)
{
    ZTSopColumns found;
    found.filiaalNaam = firstContaining(names, u"naam");
    found.filiaalNummer = firstContaining(names, u"filiaal");
    found.rit = firstContaining(names, u"rit");
    found.volgnummer = firstContaining(names, u"volg");
    found.plaatsnaam = firstContaining(names, u"plaats");
    found.straat = firstContaining(names, u"straat");
    found.postcode = firstContaining(names, u"postcode");
    QStringList media;
    QStringList pdfs;
    for (const QString &name : names) {
        if (isMediaColumn(name))
            media.append(name);
        if (name.toLower().contains(u".pdf"))
            pdfs.append(name);
    }
    // Names with ".pdf" count only when no column has the media form. A single match becomes both
    // first and last.
    const QStringList &ends = media.isEmpty() ? pdfs : media;
    if (!ends.isEmpty()) {
        found.firstMedia = ends.first();
        found.lastMedia = ends.last();
    }
    return found;
}

qint64 ZTSopRules::mediaFolderOf(qint64 parent, const QList<qint64> &subFolders)
{
    // Only a lone subfolder with a valid id replaces the parent; with none or several the choice
    // is not clear and the parent stays.
    if (subFolders.size() == 1)
        return subFolders.first() > 0 ? subFolders.first() : parent;
    return parent;
}

QString ZTSopRules::orderNumberOf(const QString &typed, const QString &folderName)
{
    return typed.isEmpty() ? folderName : typed;
}

bool ZTSopRules::isInvalid(const ZTSopFormValues &v)
{
    // Either of the two files is enough.
    const bool noSpreadsheet = v.spreadsheetId <= 0 && v.noodpakkettenId <= 0;
    const bool noMedia = v.mediaFolder <= 0;
    // A template may come by name or by link, and none is needed when the branches go to separate
    // output files.
    const bool noTemplate =
        v.templateName.isEmpty() && v.templateLink <= 0 && !v.filialenInSeparateOutputFiles;
    return noSpreadsheet || noMedia || noTemplate;
}

bool ZTSopRules::isOneUp(const std::optional<JsonObjectV2> &parameters)
{
    if (!parameters)
        return false;
    const auto count = [&](QStringView key) {
        // A missing key counts as 1, so parameters with neither key are one-up, while "rows" 2
        // alone is not. Absent parameters give false above.
        return parameters->containsKey(key) ? parameters->getInteger(key) : qint64(1);
    };
    const qint64 rows = count(u"rows");
    const qint64 columns = count(u"columns");
    return rows * columns == 1;
}

QString ZTSopRules::templateText(const QString &templateName, bool fileKnown,
                                 const std::optional<QString> &fileDefinition,
                                 const std::optional<JsonObjectV2> &serverParameters)
{
    // The definition of a known file goes first, then the server's parameters, then the bare name.
    // A known file without a definition falls back to the name and does not try the server.
    if (fileKnown)
        return fileDefinition.value_or(templateName);
    if (serverParameters)
        return serverParameters->toString();
    return templateName;
}

QList<std::pair<QString, JsonObjectV2>>
ZTSopRules::parseTemplates(const QList<std::pair<QString, QString>> &texts)
{
    QList<std::pair<QString, JsonObjectV2>> parsed;
    for (const auto &[name, text] : texts) {
        try {
            // Text that does not parse throws and ends at the warning below, as does valid JSON
            // that is no object. The loop then goes on, so one bad template does not cost the
            // others.
            const JsonValue value = parseJson(QByteArrayView(text.toUtf8()));
            if (value.isMap()) {
                parsed.append({name, JsonObjectV2(value)});
                continue;
            }
        } catch (const std::exception &) {
        }
        logger().log(Level::WARNING,
                     u"the imposition template '%1' is no JSON object: skipped"_s.arg(name));
    }
    return parsed;
}

// Copies the form as it is and does not check it; isInvalid is the separate test for that.
CorvaneSimpleOrderProcessorParameters
ZTSopRules::parameters(const ZTSopFormValues &v, qint64 customerId, const QString &templateText,
                       const QString &locale, const QString &talkbackAddress)
{
    CorvaneSimpleOrderProcessorParameters p;
    p.customerId = customerId;
    p.spreadsheetFileId = v.spreadsheetId;
    p.noodpakkettenFileId = v.noodpakkettenId;
    p.mediaFolderId = v.mediaFolder;
    p.ordernummer = v.ordernummer;
    // The resolved text is passed in, since it may come from a file or the server and not from the
    // name in the form.
    p.impositionTemplate = templateText;
    p.filiaalNaamColumn = v.filiaalNaamColumn;
    p.filiaalNummerColumn = v.filiaalNummerColumn;
    p.firstMediaColumn = v.firstMediaColumn;
    p.lastMediaColumn = v.lastMediaColumn;
    p.volgnummerColumn = v.volgnummerColumn;
    p.straatColumn = v.straatColumn;
    p.plaatsnaamColumn = v.plaatsnaamColumn;
    p.postcodeColumn = v.postcodeColumn;
    p.ritColumn = v.ritColumn;
    p.filialenInSeparateOutputFiles = v.filialenInSeparateOutputFiles;
    p.noodpakkettenInSeparateOutputFiles = v.noodpakkettenInSeparateOutputFiles;
    p.sortByStackHeight = v.sortByStackHeight;
    p.doNotSort = v.doNotSort;
    p.dryRun = v.dryRun;
    p.tightMatch = v.tightMatch;
    // Both outputs are fixed to off here, whatever the form holds.
    p.outJetpress = false;
    p.outNexpress = false;
    p.locale = locale;
    p.talkbackAddress = talkbackAddress;
    return p;
}

} // namespace zt
