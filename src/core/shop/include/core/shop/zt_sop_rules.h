#pragma once

#include "pkg_core/data_object.h"
#include "pkg_core/json_object_v2.h"
#include "pkg_core/logging.h"
#include "protocol/payloads/payloads.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace zt {

// The order form's values, read from the form record with their defaults (0, the empty text,
// false).
struct ZTSopFormValues
{
    qint64 spreadsheetId = 0;
    qint64 noodpakkettenId = 0;
    qint64 mediaFolder = 0;
    qint64 templateLink = 0;
    QString templateName{};
    bool filialenInSeparateOutputFiles = false;
    bool noodpakkettenInSeparateOutputFiles = false;
    bool sortByStackHeight = false;
    bool doNotSort = false;
    bool tightMatch = false;
    bool dryRun = false;
    QString ordernummer{};
    QString firstMediaColumn{};
    QString lastMediaColumn{};
    QString filiaalNummerColumn{};
    QString filiaalNaamColumn{};
    QString ritColumn{};
    QString volgnummerColumn{};
    QString plaatsnaamColumn{};
    QString straatColumn{};
    QString postcodeColumn{};
};

// The columns guessed from a spreadsheet's header names.
struct ZTSopColumns
{
    QString filiaalNaam{};
    QString filiaalNummer{};
    QString rit{};
    QString volgnummer{};
    QString plaatsnaam{};
    QString straat{};
    QString postcode{};
    QString firstMedia{};
    QString lastMedia{};

    friend bool operator==(const ZTSopColumns &, const ZTSopColumns &) = default;
};

// The simple order processor's rules, without a window or a server.
struct ZTSopRules
{
    ZT_DECLARE_LOGGER("ZTSimpleOrderProcessorApp")

    // The options of every column field: an empty one first, then each name once, at its first
    // place (sort key "000000", ...), labelled with a zero-width space after each "_" and "-".
    static QList<DataObject> columnOptions(const QStringList &names);
    // The template combo's options: "--" for none, then each name.
    static QList<DataObject> templateOptions(const QStringList &names);

    // The text after the last "." in lower case (the whole name without one).
    static QString extensionOf(const QString &name);
    static bool isSpreadsheetName(const QString &name);
    // The part after the first ":" (to a second one), trimmed, is empty or starts with a digit.
    // A name without ":" is none.
    static bool isMediaColumn(const QString &name);
    static ZTSopColumns detect(const QStringList &names);

    // The media folder of a spreadsheet in folder `parent`: its one sub-folder, else the
    // folder itself.
    static qint64 mediaFolderOf(qint64 parent, const QList<qint64> &subFolders);
    // A typed order number stays; an empty one becomes the spreadsheet folder's name.
    static QString orderNumberOf(const QString &typed, const QString &folderName);

    // Neither spreadsheet, no media folder, or no template of either kind unless each shop
    // goes to a file of its own.
    static bool isInvalid(const ZTSopFormValues &values);
    // rows × columns is 1 (each missing as 1); no template is not one-up.
    static bool isOneUp(const std::optional<JsonObjectV2> &parameters);

    // The imposition template text: the template file's "_templateDefinition" when the file
    // is known, else the server template's parameters as JSON, else the name.
    static QString templateText(const QString &templateName, bool fileKnown,
                                const std::optional<QString> &fileDefinition,
                                const std::optional<JsonObjectV2> &serverParameters);

    // The server's templates as objects, in its order; a text that is no JSON object is
    // skipped with a warning.
    static QList<std::pair<QString, JsonObjectV2>>
    parseTemplates(const QList<std::pair<QString, QString>> &texts);

    // The 25 keys the server is sent.
    static CorvaneSimpleOrderProcessorParameters
    parameters(const ZTSopFormValues &values, qint64 customerId, const QString &templateText,
               const QString &locale, const QString &talkbackAddress);
};

} // namespace zt
