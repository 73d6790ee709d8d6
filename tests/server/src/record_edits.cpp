/*
 * Answers the validate calls of eight record classes and the update call of user records on a
 * loopback server. answerValidate picks the record out of the arguments, checks access through
 * RecordFixtures, and lets one check after another append findings to a single report.
 * answerUserUpdate looks at the entity locks first, passes a copy without the password to
 * RecordFixtures::answerUnary, and may then change the password of the sign-in account. Texts are
 * Dutch or English by locale, and a validate reply can be held back until
 * RecordFixtures::releaseHeld.
 */
#include "test_server/record_edits.h"

#include "protocol/results/results.h"
#include "protocol/serialization/wire_encoding.h"

namespace zt {

namespace record_edits {

// The record a validate call sends: its one argument that is an object.
JsonMapPtr validatedRecord(const RecordedRequest &request)
{
    // The first argument that reads as a map wins, in the order of argumentNames(). Plain values
    // such as the locale give no map and are passed over.
    for (const QString &name : request.argumentNames()) {
        if (JsonMapPtr record = request.argument(name).toMap())
            return record;
    }
    // Both answer functions turn this null into a 400.
    return {};
}

// The value of the record's metadata entry with that key; none without one.
std::optional<QString> metadataText(const JsonMap &record, QStringView key)
{
    // Metadata is a list of maps, each with a "key" and a "value". The first entry with the key
    // decides, and it gives an engaged optional whatever its value is, so a caller can tell a
    // blank value from a missing entry.
    if (const JsonList *entries = record.value(u"metadata").listIf()) {
        for (const JsonValue &entry : *entries) {
            if (const JsonMapPtr map = entry.toMap(); map && map->value(u"key").toString() == key)
                return map->value(u"value").toString();
        }
    }
    return std::nullopt;
}

// A copy of the record without the metadata entries of the key "password".
JsonMapPtr withoutPassword(const JsonMap &record)
{
    // The copy is a new map because the request still refers to the given one, which must stay as
    // it was sent.
    const JsonMapPtr copy = JsonMap::create();
    for (const auto &[key, field] : record) {
        // Only a "metadata" field that is a list gets filtered. Metadata of another type leaves
        // the pointer null and is copied like the other fields.
        const JsonList *entries = key == u"metadata" ? field.listIf() : nullptr;
        if (!entries) {
            copy->append(key, field);
            continue;
        }
        auto kept = std::make_shared<JsonList>();
        for (const JsonValue &entry : *entries) {
            const JsonMapPtr map = entry.toMap();
            // Entries that are not maps are kept, and each entry with the key goes, not just the
            // first: email, password, password leaves email alone.
            if (!map || map->value(u"key").toString() != u"password")
                kept->push_back(entry);
        }
        copy->append(key, JsonValue(kept));
    }
    return copy;
}

// A case-sensitive prefix test: "nl" and "nl_BE" are Dutch, while "en" or no locale gives the
// English texts.
bool isDutch(const QString &locale)
{
    return locale.startsWith(u"nl");
}

// Whether the record's metadata value "oplage" is a number above the limit.
bool printRunAbove(const JsonMap &record, qint64 limit)
{
    const JsonListPtr metadata = record.value(u"metadata").toList();
    if (!metadata)
        return false;
    for (const JsonValue &entry : *metadata) {
        const JsonMapPtr map = entry.toMap();
        if (!map || map->value(u"key").toString() != u"oplage")
            continue;
        const JsonValue value = map->value(u"value");
        // The number may be stored as an integer or as text. Text that is no whole number clears
        // ok, which means no finding. With a limit of 1000, 1001 and "1001" are above it, 1000 and
        // "many" are not. The return also means that only the first such entry counts.
        bool ok = value.isInt();
        const qint64 number = ok ? value.toInt() : value.toString().toLongLong(&ok);
        return ok && number > limit;
    }
    return false;
}

// The metadata definition's findings in its settings.
void addDefinitionSettingsFindings(const RecordedRequest &request, const JsonMap &record,
                                   const QString &locale, CorvaneValidationResult &result)
{
    if (request.endpoint != u"corvaneMetadataDefinitionPersister")
        return;
    // Settings arrive as a map or as JSON text. The text is parsed here so that both forms go
    // through the same lookup below.
    JsonValue settings = record.value(u"settings");
    if (settings.isString())
        settings = parseJson(QByteArrayView(settings.toString().toUtf8()));
    const JsonMapPtr map = settings.toMap();
    const JsonValue length = map ? map->value(u"maximumLength") : JsonValue();
    // A length of -1 or "-1" goes on to the finding. Zero, a positive number and text that is no
    // whole number end at the return.
    bool ok = length.isInt();
    const qint64 number = ok ? length.toInt() : length.toString().toLongLong(&ok);
    if (!ok || number >= 0)
        return;
    CorvaneValidationError error;
    error.instancePath = QStringLiteral("/settings/maximumLength");
    error.schemaPath = QStringLiteral("#/properties/settings/properties/maximumLength/minimum");
    error.message = RecordEdits::negativeLengthMessage(locale);
    result.report.append(error);
}

// The integer of the record's metadata value with that key (stored as text or number).
std::optional<qint64> metadataInteger(const JsonMap &record, QStringView key)
{
    if (const JsonList *entries = record.value(u"metadata").listIf()) {
        for (const JsonValue &entry : *entries) {
            const JsonMapPtr map = entry.toMap();
            if (!map || map->value(u"key").toString() != key)
                continue;
            // The first entry with the key settles the result: if its text is no whole number the
            // answer is none, even when a later entry would have one.
            const JsonValue value = map->value(u"value");
            bool ok = value.isInt();
            const qint64 number = ok ? value.toInt() : value.toString().toLongLong(&ok);
            return ok ? std::optional<qint64>(number) : std::nullopt;
        }
    }
    return std::nullopt;
}

// An import definition whose data starts on or above its header row (a sheet with a header).
bool startsAtOrAboveHeader(const JsonMap &record)
{
    // Only the exact text "false" says that the sheet has no header. Without the entry the
    // optional is empty, the comparison fails, and the rows are compared.
    if (metadataText(record, u"hasheader") == u"false")
        return false;
    const std::optional<qint64> header = metadataInteger(record, u"headerrow");
    const std::optional<qint64> start = metadataInteger(record, u"startrow");
    // Both rows must be known. With the header in row 2, a start in row 1 or 2 is reported and a
    // start in row 3 is not; if either number is missing nothing is reported.
    return header && start && *start <= *header;
}

// The largest sheet of an output device; none for a device without a limit.
std::optional<std::pair<double, double>> largestSheet(const QString &device)
{
    // Each pair is the width and then the height, in the unit of the definition's sheet sizes,
    // since addImpositionFindings compares them without converting.
    static const QList<std::pair<QString, std::pair<double, double>>> devices{
        {QStringLiteral("nexpress"), {350, 1000}},
        {QStringLiteral("jetpress"), {0, 0}},
        {QStringLiteral("ricoh"), {350, 460}},
        {QStringLiteral("grootformaat"), {2500, 3000}},
    };
    for (const auto &[name, largest] : devices) {
        // The names in the table are lower case, so "Ricoh" finds "ricoh". An unlisted name gives
        // none, which skips the size checks.
        if (name == device.toLower())
            return largest;
    }
    return std::nullopt;
}

// Reads a number stored as a number or as text. Text is read with a decimal point whatever the
// locale: "12.5" gives 12.5, while "12,5", other unreadable text or a missing key gives the
// fallback.
double definitionNumber(const JsonMap &definition, QStringView key, double fallback)
{
    const JsonValue value = definition.value(key);
    if (value.isInt() || value.isDouble())
        return value.toDouble();
    bool ok = false;
    const double read = value.toString().toDouble(&ok);
    return ok ? read : fallback;
}

// The findings of an imposition template's definition.
void addImpositionFindings(const JsonMap &record, const QString &locale,
                           CorvaneValidationResult &result)
{
    // The file type decides here, not the endpoint, so the check runs for records of each class
    // whose validate call is served.
    if (record.value(u"fileType").toString() != u"imposition")
        return;
    const std::optional<QString> text = metadataText(record, u"_templateDefinition");
    JsonMapPtr definition;
    // Template text that does not parse must not break the validate call. It is treated like a
    // missing definition or one that is not an object: no findings.
    try {
        definition = text ? parseJson(*text).toMap() : nullptr;
    } catch (const std::exception &) {
        definition = nullptr;
    }
    if (!definition)
        return;
    // The path names a key inside the template definition, not a field of the record that was
    // sent.
    const auto finding = [&result](const QString &path, const QString &message) {
        CorvaneValidationError error;
        error.instancePath = path;
        error.schemaPath = QStringLiteral("#/maximum");
        error.message = message;
        result.report.append(error);
    };
    // A missing bleed counts as 3, and a bleed equal to the limit still passes. This comes before
    // the device lookup because it holds for unknown devices too.
    if (definitionNumber(*definition, u"bleed", 3) > RecordEdits::kBleedLimit)
        finding(QStringLiteral("/bleed"), RecordEdits::bleedMessage(locale));
    const auto largest = largestSheet(definition->value(u"output-device").toString());
    if (!largest)
        return;
    // Missing sizes count as 210 by 297. Width and height are judged apart, so one call can report
    // both: on "ricoh", 351 by 460 gives only the width finding, since 460 is not above 460.
    if (definitionNumber(*definition, u"sheet-width", 210) > largest->first)
        finding(QStringLiteral("/sheet-width"),
                RecordEdits::sheetTooLargeMessage(locale, true, largest->first));
    if (definitionNumber(*definition, u"sheet-height", 297) > largest->second)
        finding(QStringLiteral("/sheet-height"),
                RecordEdits::sheetTooLargeMessage(locale, false, largest->second));
}

} // namespace record_edits

RecordEdits::RecordEdits(LoopbackServer &server, RecordFixtures &records, EntityLocks &locks)
    : m_server(server)
    , m_records(records)
    , m_locks(locks)
{}

// The message functions choose their text by the locale alone, so a caller that passes the same
// locale gets exactly the text that a finding carries.
QString RecordEdits::emptyNameMessage(const QString &locale)
{
    return record_edits::isDutch(locale) ? QStringLiteral("Naam is verplicht")
                                         : QStringLiteral("Name is required");
}

QString RecordEdits::invalidEmailMessage(const QString &locale)
{
    return record_edits::isDutch(locale) ? QStringLiteral("Geen geldig e-mailadres")
                                         : QStringLiteral("Not a valid e-mail address");
}

QString RecordEdits::printRunMessage(const QString &locale)
{
    return record_edits::isDutch(locale) ? QStringLiteral("Oplage is te hoog")
                                         : QStringLiteral("The print run is too high");
}

QString RecordEdits::startRowMessage(const QString &locale)
{
    return record_edits::isDutch(locale)
               ? QStringLiteral("De data moet onder de kopregel beginnen")
               : QStringLiteral("The data must start below the header row");
}

// The 50 is written into both texts while the check compares with kBleedLimit, so a new limit
// means changing all three.
QString RecordEdits::bleedMessage(const QString &locale)
{
    return record_edits::isDutch(locale) ? QStringLiteral("Afloop te groot (<= 50)")
                                         : QStringLiteral("Bleed too large (<= 50)");
}

// The limit is printed with up to six significant digits and without trailing zeros: 350.0 appears
// as 350.
QString RecordEdits::sheetTooLargeMessage(const QString &locale, bool width, double largest)
{
    const QString limit = QString::number(largest);
    if (record_edits::isDutch(locale))
        return (width ? QStringLiteral("Drukvel breedte te groot (<= %1)")
                      : QStringLiteral("Drukvel hoogte te groot (<= %1)"))
            .arg(limit);
    return (width ? QStringLiteral("Sheet width too large (<= %1)")
                  : QStringLiteral("Sheet height too large (<= %1)"))
        .arg(limit);
}

QString RecordEdits::duplicateMessage(const QString &locale)
{
    return record_edits::isDutch(locale) ? QStringLiteral("Deze naam bestaat al")
                                         : QStringLiteral("This name exists already");
}

QString RecordEdits::negativeLengthMessage(const QString &locale)
{
    return record_edits::isDutch(locale)
               ? QStringLiteral("De maximale lengte mag niet negatief zijn")
               : QStringLiteral("The maximum length may not be negative");
}

void RecordEdits::serve()
{
    // The handlers capture this object, so it must live as long as the server may call them.
    for (const QString &className :
         {QStringLiteral("CorvaneUser"), QStringLiteral("CorvaneUserGroup"),
          QStringLiteral("CorvaneUserSetting"), QStringLiteral("CorvaneCustomer"),
          QStringLiteral("CorvaneFolder"), QStringLiteral("CorvaneFile"),
          QStringLiteral("CorvaneImportDefinition"), QStringLiteral("CorvaneMetadataDefinition")}) {
        m_server.setHandler(RecordFixtures::persisterOf(className), QStringLiteral("validate"),
                            [this](const RecordedRequest &r) { return answerValidate(r); });
    }
    // RecordFixtures::serveClass sets a handler for this same endpoint and method when it serves
    // "CorvaneUser". This one wraps the same answerUnary with the lock and the password steps.
    m_server.setHandler(RecordFixtures::persisterOf(QStringLiteral("CorvaneUser")),
                        QStringLiteral("update"),
                        [this](const RecordedRequest &r) { return answerUserUpdate(r); });
}

// Locks name their holder by user record id, while the authorization leads to an account id. The
// record's "userInfo" links the two: account 7 finds the user whose "userInfo" is 7 and returns
// that record's id, or 0 without one.
qint64 RecordEdits::callerRecordId(const RecordedRequest &request) const
{
    const std::optional<qint64> account = m_server.accountOf(request.http.header("authorization"));
    if (!account)
        return 0;
    for (const JsonMapPtr &user : m_records.recordsOf(QStringLiteral("CorvaneUser"))) {
        if (user->value(u"userInfo").toInt() == *account)
            return user->value(u"id").toInt();
    }
    return 0;
}

HttpReply RecordEdits::answerUserUpdate(const RecordedRequest &request)
{
    const QString className = QStringLiteral("CorvaneUser");
    const JsonMapPtr given = record_edits::validatedRecord(request);
    if (!given || !request.arguments)
        return HttpReply{400, {}, {}};
    const EntityLocks::Lock *held = nullptr;
    for (const EntityLocks::Lock &lock : m_locks.locks()) {
        // Customer, class and record id must all match, since an id alone does not tell which
        // class it belongs to.
        if (lock.customerId == given->value(u"customerId").toInt() && lock.className == className &&
            lock.recordId == given->value(u"id").toInt())
            held = &lock;
    }
    // Another user's lock answers false with status 200, as a stale version does in answerUnary. A
    // caller without access to the customer is let through here so that answerUnary replies with
    // its 403. The holder's own lock does not block.
    if (held && held->userId != callerRecordId(request) &&
        m_records.mayRead(request.http.header("authorization"), held->customerId))
        return HttpReply{200, writeJson(toWireValue(JsonValue(false)))};
    // The stored record never holds the password: the update goes on with a copy without its
    // metadata entry.
    const QString encoded = record_edits::metadataText(*given, u"password").value_or(QString());
    RecordedRequest stripped = request;
    // The copied request gets an argument map of its own, so the original arguments are left
    // alone.
    stripped.arguments = JsonMap::create();
    // The comparison is of pointers, not of contents: it finds the very argument that
    // validatedRecord returned. The other arguments keep their names, values and order.
    for (const auto &[name, value] : *request.arguments)
        stripped.arguments->append(name, value.toMap() == given
                                             ? JsonValue(record_edits::withoutPassword(*given))
                                             : value);
    HttpReply reply = m_records.answerUnary(className, QStringLiteral("update"), stripped);
    const JsonMapPtr stored = m_records.record(className, given->value(u"id").toInt());
    const bool written = reply.status == 200 && stored &&
                         stored->value(u"version").toInt() != given->value(u"version").toInt();
    if (written && !encoded.isEmpty()) {
        // The account found through "userInfo" is changed as a copy and handed back with addUser.
        // The password entry is base64 of UTF-8 text, so "YWJj" sets "abc". A missing or blank
        // entry leaves the account as it was.
        if (std::optional<TestUser> account = m_server.user(stored->value(u"userInfo").toInt())) {
            account->password = QString::fromUtf8(QByteArray::fromBase64(encoded.toLatin1()));
            m_server.addUser(*account);
        }
    }
    return reply;
}

// Findings are no failure of the call: the reply has status 200 with the report, empty or not.
// Only a missing record (400) or a customer the caller may not read (403) ends it early.
HttpReply RecordEdits::answerValidate(const RecordedRequest &request)
{
    const JsonMapPtr record = record_edits::validatedRecord(request);
    if (!record)
        return HttpReply{400, {}, {}};
    if (!m_records.mayRead(request.http.header("authorization"),
                           record->value(u"customerId").toInt()))
        return HttpReply{403, {}, {}};
    const QString locale = request.argument(u"locale").toString();
    const QString name = record->value(u"name").toString();
    CorvaneValidationResult result;
    // At most one finding comes from this chain. A name of spaces only counts as empty, and that
    // case goes before the switch, so an unnamed user gets the "/name" finding even with
    // pathlessUserFinding set.
    if (name.trimmed().isEmpty()) {
        CorvaneValidationError error;
        error.instancePath = QStringLiteral("/name");
        error.schemaPath = QStringLiteral("#/required");
        error.message = emptyNameMessage(locale);
        result.report.append(error);
    } else if (name == u"duplicate" ||
               (switches.pathlessUserFinding && request.endpoint == u"corvaneUserPersister")) {
        CorvaneValidationError error;
        error.instancePath = QString();
        error.message = duplicateMessage(locale);
        result.report.append(error);
    }
    if (record_edits::printRunAbove(*record, kPrintRunLimit)) {
        CorvaneValidationError error;
        // The path is the metadata key itself, not the entry's position in the list. The start row
        // and email findings do the same.
        error.instancePath = QStringLiteral("/oplage");
        error.message = printRunMessage(locale);
        result.report.append(error);
    }
    if (request.endpoint == u"corvaneImportDefinitionPersister" &&
        record_edits::startsAtOrAboveHeader(*record)) {
        CorvaneValidationError error;
        error.instancePath = QStringLiteral("/startrow");
        error.message = startRowMessage(locale);
        result.report.append(error);
    }
    const std::optional<QString> email = record_edits::metadataText(*record, u"email");
    // The test is only for an "@": "a@" passes, a blank address is reported, and a user without an
    // email entry is not. The switch turns this off so that its own finding is not joined by a
    // second one.
    if (request.endpoint == u"corvaneUserPersister" && !switches.pathlessUserFinding && email &&
        !email->contains(u'@')) {
        CorvaneValidationError error;
        error.instancePath = QStringLiteral("/email");
        error.schemaPath = QStringLiteral("#/format");
        error.message = invalidEmailMessage(locale);
        result.report.append(error);
    }
    // These append to the same report, so the findings keep a fixed order: name, print run, start
    // row, email, settings, imposition.
    record_edits::addDefinitionSettingsFindings(request, *record, locale, result);
    record_edits::addImpositionFindings(*record, locale, result);
    HttpReply reply{200, writeJson(toWireValue(JsonValue(result.toJson())))};
    // The body is already written at this point; holding delays the sending and does not change
    // the findings.
    if (holdValidate)
        m_records.hold(reply);
    return reply;
}

} // namespace zt
