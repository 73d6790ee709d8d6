/*
 * Holds the values of the three shop forms in one record and turns edits into derived values,
 * checks and finally a processor run. changeForm copies the edited fields into m_record, lets
 * derive fill gaps from the cached files and folders, validates, and starts a check when one of
 * the two source files changed. Checks and template loads carry a ticket through their awaits and
 * stop when it no longer holds, so a late answer does not overwrite a newer choice. Each check
 * also holds the busy count of m_run, and process and clear refuse to work while that count is up.
 */
#include "core/shop/zt_sop_state.h"

#include "core/client_call/zt_client_call_mixin.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "l10n/corvane_text.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_server_utils/record_util.h"
#include "protocol/client/client.h"
#include "protocol/records/entity_records.h"

#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace zt {

namespace zt_sop_state {

namespace F = ZTSopFields;

// Reads an id or number in whichever form the field holds it: 12.9 gives 12, the text "1220" gives
// 1220, and text that is no number gives 0. No value also gives 0, which the callers treat as
// nothing chosen.
qint64 sopIntOf(const FieldValue &value)
{
    if (const qint64 *number = std::get_if<qint64>(&value))
        return *number;
    if (const double *real = std::get_if<double>(&value))
        return qint64(*real);
    if (const QString *text = std::get_if<QString>(&value))
        return text->toLongLong();
    return 0;
}

// Just a stored bool that is true counts; a number 1 or the text "true" reads as false.
bool sopBoolOf(const FieldValue &value)
{
    const bool *flag = std::get_if<bool>(&value);
    return flag && *flag;
}

// An integer is written out, so 7 becomes "7"; a double, a bool or no value gives an empty text.
QString sopTextOf(const FieldValue &value)
{
    if (const QString *text = std::get_if<QString>(&value))
        return *text;
    if (const qint64 *number = std::get_if<qint64>(&value))
        return QString::number(*number);
    return {};
}

// Leaves the form fields without a value, which setOrAbsent tells apart from a stored false.
std::unique_ptr<IDatabaseObject> blankFormRecord()
{
    std::unique_ptr<IDatabaseObject> record =
        IDatabaseObject::forClass(EntityClass::CorvaneDummyRecord);
    record->active = true;
    record->id = 0;
    return record;
}

// A flag the record holds no value for, or one that is set.
bool setOrAbsent(const IDatabaseObject &record, const QString &name)
{
    const FieldValue value = record.getField(name);
    return isNone(value) || sopBoolOf(value);
}

// The error a form shows under one of its fields.
CorvaneValidationResult oneError(const QString &field, const QString &message)
{
    // The path is a slash and the field name, so an error for field "x" is placed at "/x".
    CorvaneValidationError error;
    error.instancePath = u"/"_s + field;
    error.message = message;
    CorvaneValidationResult result;
    result.report.append(std::move(error));
    return result;
}

// A failed server call of a check, reported as the wrapper does; true when it failed.
template <class T>
bool reportedFailure(ZTEventBus *bus, const CallResult<T> &result)
{
    // False means no failure, not that there is a value: callers that need the value also ask
    // isAnswered. The result is the same without a bus, where nothing is reported.
    if (const CallFailure *failure = result.failure()) {
        if (bus)
            ZTErrorHandlingMixin::doReportErrorResult(*bus, *failure);
        return true;
    }
    return false;
}

// Ends one hold of the busy count when it goes, however the check ends.
class SopBusyHold final
{
public:
    explicit SopBusyHold(ZTSopRun &run)
        : m_run(&run)
    {
        m_run->beginBusy();
    }
    // A check is a coroutine and may be torn down after the run object is gone, hence the guarded
    // pointer.
    ~SopBusyHold()
    {
        if (m_run)
            m_run->endBusy();
    }
    // A copy would call endBusy a second time and give back a hold that belongs to a run or
    // another check.
    SopBusyHold(const SopBusyHold &) = delete;
    SopBusyHold &operator=(const SopBusyHold &) = delete;

private:
    QPointer<ZTSopRun> m_run;
};

} // namespace zt_sop_state

using namespace zt_sop_state;

ZTSopState::ZTSopState(ZTSopServices services, std::chrono::milliseconds silenceLimit,
                       QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_record(blankFormRecord())
{
    // Made in the body, after m_services has been filled. As a child of this object it is deleted
    // with it.
    m_run = new ZTSopRun(
        {.client = m_services.client, .bus = m_services.bus, .uuids = m_services.uuids},
        silenceLimit, this);
}

ZTSopState::~ZTSopState() = default;

// The lists decide which fields changeForm takes over for a form; a field missing from its list
// would be dropped without notice. They are built once and handed out by reference.
const QStringList &ZTSopState::fieldsOf(ZTSopForm form)
{
    static const QStringList choices{F::spreadsheetId,
                                     F::noodpakkettenId,
                                     F::mediaFolder,
                                     F::templateLink,
                                     F::templateName,
                                     F::filialenSeparate,
                                     F::noodpakkettenSeparate,
                                     F::sortByStackHeight,
                                     F::doNotSort,
                                     F::tightMatch,
                                     F::dryRun};
    static const QStringList columns{F::ordernummer, F::firstMediaColumn, F::lastMediaColumn,
                                     F::filiaalNummerColumn, F::filiaalNaamColumn};
    static const QStringList addresses{F::ritColumn, F::volgnummerColumn, F::plaatsnaamColumn,
                                       F::straatColumn, F::postcodeColumn};
    switch (form) {
    case ZTSopForm::choices:
        return choices;
    case ZTSopForm::columns:
        return columns;
    case ZTSopForm::addresses:
        break;
    }
    return addresses;
}

qint64 ZTSopState::customerId() const
{
    return m_services.userInfo ? m_services.userInfo->customerId().value_or(0) : 0;
}

// Works in two steps: first the files of the imposition folder are fetched, so that a linked
// template can be found in the store, then the server's templates replace the list. Either step
// ends the load if its ticket no longer holds, and the newer load then sets the state.
QCoro::Task<> ZTSopState::loadTemplates()
{
    ZTTracerMixin::trace(logger());
    const ZTLatestLoad::Ticket ticket = m_templatesLoad.start();
    if (m_templatesState != Templates::loading) {
        m_templatesState = Templates::loading;
        Q_EMIT templatesChanged();
    }
    const qint64 customer = customerId();
    if (FoldersStore *folders = m_services.folders) {
        // Looked up in the store without a fetch; when the folder is not there, the load goes
        // straight to the server's templates.
        const RecordPtr<CorvaneFolder> imposition =
            folders->findByName(m_services.impositionFolder);
        if (imposition && imposition->id && m_services.files) {
            if (!co_await ticket.step(m_services.files->fetch(imposition->id)))
                co_return;
        }
    }
    const QPointer<Client> client = m_services.client;
    const std::optional<CallResult<OrderedMap<QString, QString>>> answer =
        co_await ticket.step(ZTClientCallMixin::doClientCall(
            [client, customer]() -> QCoro::Task<OrderedMap<QString, QString>> {
                if (!client)
                    throw std::runtime_error("no client");
                co_return co_await client->corvaneSimpleOrderProcessor.getImpositionTemplates(
                    customer);
            },
            u"getImpositionTemplates"_s));
    if (!answer)
        co_return;
    // The load goes on after a failure: the list becomes empty and the state none, so the form
    // does not stay in loading.
    reportedFailure(m_services.bus, *answer);
    QList<std::pair<QString, JsonObjectV2>> parsed;
    if (answer->isAnswered()) {
        QList<std::pair<QString, QString>> texts;
        for (const auto &[name, text] : answer->value())
            texts.append({name, text});
        parsed = ZTSopRules::parseTemplates(texts);
    }
    // Replaces the whole list, including entries that addFileTemplate appended; changeForm adds
    // such an entry again at the next change of the choices form with that file linked.
    m_templates = std::move(parsed);
    m_templatesState = m_templates.isEmpty() ? Templates::none : Templates::loaded;
    Q_EMIT templatesChanged();
}

QList<DataObject> ZTSopState::templateOptions() const
{
    QStringList names;
    for (const auto &entry : m_templates)
        names.append(entry.first);
    return ZTSopRules::templateOptions(names);
}

// A snapshot of the record, with 0, false or empty text for fields without a value. It does not
// follow later writes, so code that calls derive has to take a new one afterwards.
ZTSopFormValues ZTSopState::values() const
{
    const IDatabaseObject &r = *m_record;
    const auto integer = [&](const QString &name) { return sopIntOf(r.getField(name)); };
    const auto flag = [&](const QString &name) { return sopBoolOf(r.getField(name)); };
    const auto text = [&](const QString &name) { return sopTextOf(r.getField(name)); };
    return {.spreadsheetId = integer(F::spreadsheetId),
            .noodpakkettenId = integer(F::noodpakkettenId),
            .mediaFolder = integer(F::mediaFolder),
            .templateLink = integer(F::templateLink),
            .templateName = text(F::templateName),
            .filialenInSeparateOutputFiles = flag(F::filialenSeparate),
            .noodpakkettenInSeparateOutputFiles = flag(F::noodpakkettenSeparate),
            .sortByStackHeight = flag(F::sortByStackHeight),
            .doNotSort = flag(F::doNotSort),
            .tightMatch = flag(F::tightMatch),
            .dryRun = flag(F::dryRun),
            .ordernummer = text(F::ordernummer),
            .firstMediaColumn = text(F::firstMediaColumn),
            .lastMediaColumn = text(F::lastMediaColumn),
            .filiaalNummerColumn = text(F::filiaalNummerColumn),
            .filiaalNaamColumn = text(F::filiaalNaamColumn),
            .ritColumn = text(F::ritColumn),
            .volgnummerColumn = text(F::volgnummerColumn),
            .plaatsnaamColumn = text(F::plaatsnaamColumn),
            .straatColumn = text(F::straatColumn),
            .postcodeColumn = text(F::postcodeColumn)};
}

// The first entry with the name wins; no value means the name is unknown, which addFileTemplate
// relies on to avoid duplicates.
std::optional<JsonObjectV2> ZTSopState::templateParameters(const QString &name) const
{
    for (const auto &[key, parameters] : m_templates)
        if (key == name)
            return parameters;
    return std::nullopt;
}

// A linked file goes before the chosen name, provided it is in the store and its name has a
// template. Otherwise the template name decides: a link to an uncached file with name "A" chosen
// gives the answer for "A".
bool ZTSopState::isOneUp() const
{
    const ZTSopFormValues v = values();
    if (m_services.files && v.templateLink > 0) {
        if (const RecordPtr<CorvaneFile> file = m_services.files->findById(v.templateLink)) {
            if (std::optional<JsonObjectV2> parameters = templateParameters(file->name))
                return ZTSopRules::isOneUp(parameters);
        }
    }
    return ZTSopRules::isOneUp(templateParameters(v.templateName));
}

void ZTSopState::addFileTemplate(const QString &name, const QString &definition)
{
    // An entry already there is kept, so choosing the same file again neither doubles it nor emits
    // a signal.
    if (templateParameters(name))
        return;
    const QList<std::pair<QString, JsonObjectV2>> parsed =
        ZTSopRules::parseTemplates({{name, definition}});
    if (parsed.isEmpty())
        return;
    m_templates.append(parsed.first());
    Q_EMIT templatesChanged();
}

// The name and the fetched record are taken by value because the coroutine still needs them after
// its await, when the caller's own may be gone.
QCoro::Task<> ZTSopState::changeForm(ZTSopForm form, QString changed,
                                     std::shared_ptr<const IDatabaseObject> fetched)
{
    ZTTracerMixin::trace(logger());
    m_run->clearOutputReady();
    // A field without a value in the fetched record leaves the stored one as it was, and without a
    // fetched record nothing is copied.
    for (const QString &name : fieldsOf(form)) {
        const FieldValue value = fetched ? fetched->getField(name) : FieldValue();
        if (!isNone(value))
            m_record->setField(name, value);
    }
    // Columns and addresses feed neither the derived values nor the checks, so validating is
    // enough for them.
    if (form != ZTSopForm::choices) {
        validate();
        Q_EMIT recordChanged();
        co_return;
    }
    setValidation({});
    // No value counts as set: as defaults, since the boxes write their value at every fetch.
    if (setOrAbsent(*m_record, F::doNotSort))
        m_record->setField(F::sortByStackHeight, false);
    // Separate files per filiaal bring separate files for the noodpakketten, whatever that box
    // holds. With filialenSeparate stored as false the user's own choice stays.
    if (setOrAbsent(*m_record, F::filialenSeparate))
        m_record->setField(F::noodpakkettenSeparate, true);
    const qint64 templateLink = values().templateLink;
    if (templateLink > 0 && m_services.files) {
        QPointer<ZTSopState> self(this);
        const RecordPtr<CorvaneFile> file = co_await m_services.files->fetchById(templateLink);
        if (!self)
            co_return;
        // Read from the full record that fetchById brings; a file without a definition adds no
        // template.
        const FieldValue definition =
            file ? file->getField(u"_templateDefinition"_s) : FieldValue();
        if (file && !isNone(definition))
            addFileTemplate(file->name, sopTextOf(definition));
    }
    // Before validate, as it may fill in the media folder and order number that are validated
    // next.
    derive();
    validate();
    Q_EMIT recordChanged();
    // Taken again, since the fields may have changed during the await and in derive.
    const ZTSopFormValues v = values();
    // The spreadsheet check runs on by itself, so this call ends without waiting for its server
    // calls, while the noodpakketten check is awaited. Changes to other fields start neither.
    if (changed == F::spreadsheetId)
        detach(checkSpreadsheet(v.spreadsheetId), "checking the shop-specific spreadsheet");
    else if (changed == F::noodpakkettenId)
        co_await checkNoodpakketten(v.noodpakkettenId);
}

// Fills gaps from what the stores already hold and fetches nothing itself; deriveFrom loads the
// folder first and then calls it. A media folder or order number that is already there is kept, so
// repeated calls do not undo a choice.
void ZTSopState::derive()
{
    const ZTSopFormValues v = values();
    FilesStore *files = m_services.files;
    FoldersStore *folders = m_services.folders;
    if (!files || !folders)
        return;
    const auto parentOf = [&](qint64 fileId) -> std::optional<qint64> {
        const RecordPtr<CorvaneFile> file = fileId > 0 ? files->findById(fileId) : nullptr;
        if (!file || !file->parentId)
            return std::nullopt;
        return *file->parentId;
    };
    // With just one of the two files chosen, its folder is noted for the other field: spreadsheet
    // 41 in folder 7 and no noodpakketten file sets noodpakkettenFolder to 7.
    if (v.spreadsheetId > 0 && v.noodpakkettenId <= 0) {
        if (const std::optional<qint64> parent = parentOf(v.spreadsheetId))
            m_record->setField(F::noodpakkettenFolder, *parent);
    }
    if (v.noodpakkettenId > 0 && v.spreadsheetId <= 0) {
        if (const std::optional<qint64> parent = parentOf(v.noodpakkettenId))
            m_record->setField(F::spreadsheetFolder, *parent);
    }
    // The spreadsheet's folder leads when both files are chosen.
    const qint64 source = v.spreadsheetId > 0 ? v.spreadsheetId : v.noodpakkettenId;
    const std::optional<qint64> parent = parentOf(source);
    if (!parent)
        return;
    // Only over a listing of the folder: a guess from some cached sub-folders would be taken
    // as the user's choice and never replaced.
    if (v.mediaFolder <= 0 && folders->isListed(*parent)) {
        QList<qint64> subFolders;
        for (const RecordPtr<CorvaneFolder> &folder : folders->findByParentId(*parent))
            subFolders.append(folder && folder->id ? *folder->id : 0);
        m_record->setField(F::mediaFolder, ZTSopRules::mediaFolderOf(*parent, subFolders));
    }
    // The order number comes from the name of the parent folder, and only while the field is
    // empty.
    if (v.ordernummer.isEmpty()) {
        if (const RecordPtr<CorvaneFolder> folder = folders->findById(*parent))
            m_record->setField(F::ordernummer, ZTSopRules::orderNumberOf({}, folder->name));
    }
}

// m_invalid is what process looks at, so this has to follow each change of the record that can
// alter the outcome.
void ZTSopState::validate()
{
    const bool invalid = ZTSopRules::isInvalid(values());
    if (invalid == m_invalid)
        return;
    m_invalid = invalid;
    Q_EMIT invalidChanged();
}

void ZTSopState::setValidation(CorvaneValidationResult result)
{
    // Clearing what is already clear stays silent; a result with errors is stored and signalled
    // even if it equals the last one.
    if (result.report.isEmpty() && m_validation.report.isEmpty())
        return;
    m_validation = std::move(result);
    Q_EMIT validationChanged();
}

// Both ids are set together, so a check passes the other file's current id along to leave it
// alone; 0 takes a preview away.
void ZTSopState::setPreviews(qint64 sheet, qint64 nood)
{
    if (sheet == m_sheetPreview && nood == m_noodPreview)
        return;
    m_sheetPreview = sheet;
    m_noodPreview = nood;
    Q_EMIT previewsChanged();
}

void ZTSopState::notSpreadsheet(const QString &field)
{
    setValidation(oneError(field, CorvaneText::current().sopNotSpreadsheet()));
}

QCoro::Task<> ZTSopState::checkSpreadsheet(qint64 fileId)
{
    // Started before anything is cleared, so that an earlier check can no longer write its columns
    // into the emptied fields.
    const ZTLatestLoad::Ticket ticket = m_sheetCheck.start();
    if (!m_columnOptions.isEmpty()) {
        m_columnOptions.clear();
        Q_EMIT columnOptionsChanged();
    }
    // The column names belong to the previous file. They go before the first await, so they are
    // not on view while the new file is checked, and they stay empty if it is refused or the id is
    // 0.
    for (const QString &name : {F::filiaalNaamColumn, F::filiaalNummerColumn, F::ritColumn,
                                F::volgnummerColumn, F::plaatsnaamColumn, F::straatColumn,
                                F::postcodeColumn, F::firstMediaColumn, F::lastMediaColumn})
        m_record->setField(name, QString());
    setValidation({});
    setPreviews(0, m_noodPreview);
    Q_EMIT recordChanged();
    // Lives in the coroutine's frame, so the busy state lasts over the awaits and ends on each way
    // out.
    const SopBusyHold busy(*m_run);
    const RecordPtr<CorvaneFile> file =
        co_await acceptedSpreadsheet(ticket, fileId, F::spreadsheetId);
    if (!file)
        co_return;
    setPreviews(fileId, m_noodPreview);
    co_await fetchColumns(ticket, fileId);
    // fetchColumns returns nothing, so the ticket is asked again. If the columns failed but the
    // ticket still holds, the folder values are derived all the same.
    if (ticket)
        co_await deriveFrom(ticket, file->parentId);
}

// Takes two server calls: the file is first copied to a temporary one, and the description of that
// copy is what getColumns reads. The fields written here are announced by the recordChanged of
// deriveFrom, which the caller runs next.
QCoro::Task<> ZTSopState::fetchColumns(ZTLatestLoad::Ticket ticket, qint64 fileId)
{
    const QPointer<Client> client = m_services.client;
    const qint64 customer = customerId();
    const qint64 user = m_services.userInfo ? m_services.userInfo->userId().value_or(0) : 0;
    const std::optional<CallResult<std::optional<CorvaneStorageDescriptionResult>>> copy =
        co_await ticket.step(ZTClientCallMixin::doClientCall(
            [client, customer, user,
             fileId]() -> QCoro::Task<std::optional<CorvaneStorageDescriptionResult>> {
                if (!client)
                    throw std::runtime_error("no client");
                co_return co_await client->corvaneTempFile.createFromFileId(customer, user, fileId);
            },
            u"createFromFileId"_s));
    // The order matters: an empty optional means the ticket lapsed and must be ruled out before
    // the result is read. Then a failure is reported, and a missing answer ends the work quietly.
    if (!copy || reportedFailure(m_services.bus, *copy) || !copy->isAnswered())
        co_return;
    const CorvaneStorageDescriptionResult description = copy->value();
    const std::optional<CallResult<QList<QString>>> names =
        co_await ticket.step(ZTClientCallMixin::doClientCall(
            [client, customer, description]() -> QCoro::Task<QList<QString>> {
                if (!client)
                    throw std::runtime_error("no client");
                co_return co_await client->corvaneSpreadsheetProcessor.getColumns(customer,
                                                                                  description);
            },
            u"getColumns"_s));
    if (!names || reportedFailure(m_services.bus, *names) || !names->isAnswered())
        co_return;
    const QStringList list = names->value();
    // The options and the detected columns come from the same list, so a preselected column fits
    // the options offered.
    m_columnOptions = ZTSopRules::columnOptions(list);
    const ZTSopColumns found = ZTSopRules::detect(list);
    m_record->setField(F::filiaalNaamColumn, found.filiaalNaam);
    m_record->setField(F::filiaalNummerColumn, found.filiaalNummer);
    m_record->setField(F::ritColumn, found.rit);
    m_record->setField(F::volgnummerColumn, found.volgnummer);
    m_record->setField(F::plaatsnaamColumn, found.plaatsnaam);
    m_record->setField(F::straatColumn, found.straat);
    m_record->setField(F::postcodeColumn, found.postcode);
    m_record->setField(F::firstMediaColumn, found.firstMedia);
    m_record->setField(F::lastMediaColumn, found.lastMedia);
    Q_EMIT columnOptionsChanged();
}

// Gives the file when it may be used and null otherwise. No id, no store, a lapsed ticket and a
// file that is not found all end without a message; a name that is no spreadsheet's puts an error
// under the given field.
QCoro::Task<std::shared_ptr<const CorvaneFile>>
ZTSopState::acceptedSpreadsheet(ZTLatestLoad::Ticket ticket, qint64 fileId, QString field)
{
    if (fileId <= 0 || !m_services.files)
        co_return std::shared_ptr<const CorvaneFile>();
    const std::optional<RecordPtr<CorvaneFile>> file =
        co_await ticket.step(m_services.files->fetchById(fileId));
    if (!file || !*file)
        co_return std::shared_ptr<const CorvaneFile>();
    // Judged by the name alone; the contents are first read by the server in getColumns.
    if (!ZTSopRules::isSpreadsheetName((*file)->name)) {
        notSpreadsheet(field);
        co_return std::shared_ptr<const CorvaneFile>();
    }
    co_return *file;
}

QCoro::Task<> ZTSopState::deriveFrom(ZTLatestLoad::Ticket ticket, std::optional<qint64> folderId)
{
    FoldersStore *folders = m_services.folders;
    if (folders && folderId) {
        const qint64 parent = *folderId;
        // derive needs the folder record for the order number and the folder's listing for the
        // media folder. Each is fetched when the store lacks it, and a lapsed ticket ends the work
        // at either point.
        if (!folders->findById(parent) && !co_await ticket.step(folders->fetchById(parent)))
            co_return;
        if (!folders->isListed(parent) && !co_await ticket.step(folders->fetch(parent)))
            co_return;
    }
    if (!ticket)
        co_return;
    // Also reached without a folder, so the validity and the form are brought up to date in that
    // case too.
    derive();
    validate();
    Q_EMIT recordChanged();
}

// The counterpart of checkSpreadsheet without the columns, which come from the spreadsheet alone.
// It has its own ticket, so the two checks do not cancel each other.
QCoro::Task<> ZTSopState::checkNoodpakketten(qint64 fileId)
{
    const ZTLatestLoad::Ticket ticket = m_noodCheck.start();
    const SopBusyHold busy(*m_run);
    setValidation({});
    setPreviews(m_sheetPreview, 0);
    const RecordPtr<CorvaneFile> file =
        co_await acceptedSpreadsheet(ticket, fileId, F::noodpakkettenId);
    if (!file)
        co_return;
    setPreviews(m_sheetPreview, fileId);
    co_await deriveFrom(ticket, file->parentId);
}

QCoro::Task<> ZTSopState::process()
{
    ZTTracerMixin::trace(logger());
    // Busy covers the checks as well as a run, so processing cannot start on columns that are
    // still being looked up.
    if (m_run->isBusy() || m_invalid)
        co_return;
    const ZTSopFormValues v = values();
    // Kept apart from the definition so that templateText can tell a file that is not in the store
    // from one that has no definition.
    bool fileKnown = false;
    std::optional<QString> fileDefinition;
    if (m_services.files && v.templateLink > 0) {
        if (const RecordPtr<CorvaneFile> file = m_services.files->findById(v.templateLink)) {
            fileKnown = true;
            const FieldValue definition = file->getField(u"_templateDefinition"_s);
            if (!isNone(definition))
                fileDefinition = sopTextOf(definition);
        }
    }
    const QString text = ZTSopRules::templateText(v.templateName, fileKnown, fileDefinition,
                                                  templateParameters(v.templateName));
    // Asked for before the await, or the tab would change only after the server had answered.
    m_tab = kOutputTab;
    Q_EMIT tabRequested(kOutputTab);
    // Returns when the server has accepted or refused the job, not when the output is ready. The
    // media folder goes along separately because the output folder is looked up beneath it.
    co_await m_run->process(ZTSopRules::parameters(v, customerId(), text,
                                                   CorvaneText::current().regionalLocaleName(),
                                                   QString()),
                            v.mediaFolder);
}

void ZTSopState::clear()
{
    ZTTracerMixin::trace(logger());
    if (m_run->isBusy())
        return;
    // Checks under way answer into nothing.
    m_sheetCheck.drop();
    m_noodCheck.drop();
    // A new record also drops the folders that derive noted, which are in none of the form lists.
    // The loaded templates stay.
    m_record = blankFormRecord();
    m_run->clearLog();
    if (!m_columnOptions.isEmpty()) {
        m_columnOptions.clear();
        Q_EMIT columnOptionsChanged();
    }
    setValidation({});
    setPreviews(0, 0);
    // After the record is replaced, so that it judges the empty form.
    validate();
    Q_EMIT recordChanged();
    m_tab = 0;
    Q_EMIT tabRequested(0);
}

} // namespace zt
