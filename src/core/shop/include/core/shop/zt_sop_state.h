#pragma once

#include "core/shop/zt_sop_rules.h"
#include "core/shop/zt_sop_run.h"
#include "pkg_core/data_object.h"
#include "pkg_core/json_object_v2.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_latest_query.h"
#include "protocol/results/results.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <memory>
#include <optional>
#include <utility>

namespace zt {

class Client;
class CorvaneFile;
class FilesStore;
class FoldersStore;
class IDatabaseObject;
class IUuidFactory;
class ZTEventBus;
class ZTUserInfoModel;

// The order form's field names, as the form record and its three forms spell them.
namespace ZTSopFields {
inline const QString spreadsheetId = QStringLiteral("spreadsheetId");
inline const QString noodpakkettenId = QStringLiteral("noodpakkettenId");
inline const QString mediaFolder = QStringLiteral("media_folder");
inline const QString templateLink = QStringLiteral("templateLink");
inline const QString templateName = QStringLiteral("template");
inline const QString filialenSeparate = QStringLiteral("filialenInSeparateOutputFiles");
inline const QString noodpakkettenSeparate = QStringLiteral("noodpakkettenInSeparateOutputFiles");
inline const QString sortByStackHeight = QStringLiteral("sortByStackHeight");
inline const QString doNotSort = QStringLiteral("doNotSort");
inline const QString tightMatch = QStringLiteral("tightMatch");
inline const QString dryRun = QStringLiteral("dryRun");
inline const QString ordernummer = QStringLiteral("ordernummer");
inline const QString firstMediaColumn = QStringLiteral("firstMediaColumn");
inline const QString lastMediaColumn = QStringLiteral("lastMediaColumn");
inline const QString filiaalNummerColumn = QStringLiteral("filiaalNummerColumn");
inline const QString filiaalNaamColumn = QStringLiteral("filiaalNaamColumn");
inline const QString ritColumn = QStringLiteral("ritColumn");
inline const QString volgnummerColumn = QStringLiteral("volgnummerColumn");
inline const QString plaatsnaamColumn = QStringLiteral("plaatsnaamColumn");
inline const QString straatColumn = QStringLiteral("straatColumn");
inline const QString postcodeColumn = QStringLiteral("postcodeColumn");
inline const QString spreadsheetFolder = QStringLiteral("spreadsheet_folder");
inline const QString noodpakkettenFolder = QStringLiteral("noodpakketten_folder");
} // namespace ZTSopFields

// The three forms of the Parameters tab: the choices, the order number with the media and shop
// columns, the address columns.
enum class ZTSopForm { choices, columns, addresses };

struct ZTSopServices
{
    QPointer<Client> client;
    ZTEventBus *bus = nullptr;
    IUuidFactory *uuids = nullptr;
    QPointer<ZTUserInfoModel> userInfo;
    QPointer<FilesStore> files;
    QPointer<FoldersStore> folders;
    // The configuration's imposition folder, whose files are loaded before the templates.
    QString impositionFolder = QStringLiteral("Imposition");
};

// What the simple order processor's screen shows and does, without a window: the form record
// (a dummy record holding every value of the three forms by name), the imposition templates,
// the column options, the checks of the chosen spreadsheets (the latest choice wins), the
// validation, Process (the run) and Clear.
class ZTSopState final : public QObject
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTSimpleOrderProcessorApp")

    enum class Templates { loading, none, loaded };
    static constexpr int kOutputTab = 3;

    explicit ZTSopState(ZTSopServices services,
                        std::chrono::milliseconds silenceLimit = kTalkbackSilenceLimit,
                        QObject *parent = nullptr);
    ~ZTSopState() override;

    // The form's names by form.
    static const QStringList &fieldsOf(ZTSopForm form);

    // The imposition folder's files first (so a template file is found in the store), then the
    // server's templates. A failed or empty list is `none` (the screen offers Refresh, which
    // loads again).
    QCoro::Task<> loadTemplates();
    Templates templatesState() const { return m_templatesState; }
    const QList<std::pair<QString, JsonObjectV2>> &templates() const { return m_templates; }
    QList<DataObject> templateOptions() const;
    const QList<DataObject> &columnOptions() const { return m_columnOptions; }

    const IDatabaseObject &record() const { return *m_record; }
    ZTSopFormValues values() const;
    bool isInvalid() const { return m_invalid; }
    // Whether "Shops in separate output files" applies: the chosen template is one-up.
    bool isOneUp() const;
    // The validation shown on the choices' form (an empty result when there is nothing).
    const CorvaneValidationResult &validation() const { return m_validation; }
    // The accepted spreadsheets' file ids (0: none), for the preview tabs.
    qint64 spreadsheetPreviewId() const { return m_sheetPreview; }
    qint64 noodpakkettenPreviewId() const { return m_noodPreview; }
    int tabIndex() const { return m_tab; }
    // The tab the user chose: kept, nothing redrawn.
    void setTabIndex(int index) { m_tab = index; }

    ZTSopRun &run() { return *m_run; }
    const ZTSopRun &run() const { return *m_run; }
    bool isBusy() const { return m_run->isBusy(); }

    // A form's values changed (`fetched` holds them; the form's names it lacks stay); `changed`
    // names the field edited.
    QCoro::Task<> changeForm(ZTSopForm form, QString changed,
                             std::shared_ptr<const IDatabaseObject> fetched);
    // Sends the form; ignored while busy or invalid.
    QCoro::Task<> process();
    // Empties the form record, the log and the column options and validates again; a finished
    // job's Download stays. Ignored while busy.
    void clear();

Q_SIGNALS:
    void templatesChanged();
    // The record's values (and so what the forms show) changed.
    void recordChanged();
    void columnOptionsChanged();
    void invalidChanged();
    void validationChanged();
    void previewsChanged();
    // The state moves the tab pages (Process to the Output tab, Clear to the Parameters tab).
    void tabRequested(int index);

private:
    QCoro::Task<> checkSpreadsheet(qint64 fileId);
    QCoro::Task<> checkNoodpakketten(qint64 fileId);
    QCoro::Task<> fetchColumns(ZTLatestLoad::Ticket ticket, qint64 fileId);
    // The chosen file when it is a spreadsheet; else "This is not a spreadsheet" at its field.
    // None as well when the check went stale.
    QCoro::Task<std::shared_ptr<const CorvaneFile>>
    acceptedSpreadsheet(ZTLatestLoad::Ticket ticket, qint64 fileId, QString field);
    // The spreadsheet's folder and its sub-folders in the stores, then the derived values and
    // the validation, while the check is the latest.
    QCoro::Task<> deriveFrom(ZTLatestLoad::Ticket ticket, std::optional<qint64> folderId);
    void addFileTemplate(const QString &name, const QString &definition);
    void derive();
    void validate();
    void notSpreadsheet(const QString &field);
    void setValidation(CorvaneValidationResult result);
    void setPreviews(qint64 sheet, qint64 nood);
    std::optional<JsonObjectV2> templateParameters(const QString &name) const;
    qint64 customerId() const;

    ZTSopServices m_services;
    ZTSopRun *m_run = nullptr;
    std::unique_ptr<IDatabaseObject> m_record;
    Templates m_templatesState = Templates::loading;
    QList<std::pair<QString, JsonObjectV2>> m_templates;
    QList<DataObject> m_columnOptions;
    CorvaneValidationResult m_validation;
    qint64 m_sheetPreview = 0;
    qint64 m_noodPreview = 0;
    bool m_invalid = true;
    int m_tab = 0;
    ZTLatestLoad m_templatesLoad{this, "the imposition templates"};
    ZTLatestLoad m_sheetCheck{this, "the shop-specific spreadsheet"};
    ZTLatestLoad m_noodCheck{this, "the emergency packages' spreadsheet"};
};

} // namespace zt
