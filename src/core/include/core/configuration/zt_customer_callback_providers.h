#pragma once

#include "core/metadata/zt_metadata_container_mode.h"
#include "core/penrova/zt_penrova_interpolation_provider.h"
#include "core/penrova/zt_penrova_scripting_provider.h"
#include "l10n/shared_text.h"
#include "protocol/generic/i_database_object.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace zt {

class IApplication;
class IStoreUserInfo;
class MetadataDefinitionsStore;
class ZTCustomerConfiguration;

// What a hook reads of the screen that asks it. Every member may be left out: no texts means
// the current language's, an empty locale the default locale's code (which the locale model
// keeps), and a missing store, configuration or application object means that hook step is
// skipped.
struct ZTHookContext
{
    const SharedText *texts = nullptr;
    QString locale{};
    const ZTCustomerConfiguration *configuration = nullptr;
    const MetadataDefinitionsStore *definitions = nullptr;
    IApplication *application = nullptr;

    const SharedText &text() const { return texts ? *texts : SharedText::current(); }
    QString localeCode() const;
};

// Which metadata fields show or hide others. The base has no sources and no targets, so the
// metadata renderer need not ask it; an edition's subclass delegates doCalculateHidden to it.
class VisibilityProvider
{
public:
    virtual ~VisibilityProvider() = default;

    virtual bool isVisibilitySource(const QString &name, const IDatabaseObject &record,
                                    const QString &rootFolderName, const IStoreUserInfo &userInfo,
                                    ZTMetadataContainerMode mode) const;
    virtual bool isVisibilityTarget(const QString &name, const IDatabaseObject &record,
                                    const QString &rootFolderName, const IStoreUserInfo &userInfo,
                                    const ZTCustomerConfiguration &configuration,
                                    ZTMetadataContainerMode mode) const;
    // A user never edits the "active" flag or the region of the own user record.
    virtual bool doCalculateHidden(const QString &name, const IDatabaseObject &record,
                                   const QString &rootFolderName, const IStoreUserInfo &userInfo,
                                   const ZTCustomerConfiguration &configuration,
                                   ZTMetadataContainerMode mode) const;
};

// Checks a record being edited; the editors await it and do not use the answer.
class ValidationProvider
{
public:
    virtual ~ValidationProvider() = default;
    // A replacement record or nothing; the base answers nothing at once.
    virtual QCoro::Task<std::unique_ptr<IDatabaseObject>> doValidate(const IDatabaseObject &record);
};

// The fields that feed formulas and the fields that formulas compute; none in the base.
class FormulaProvider
{
public:
    virtual ~FormulaProvider() = default;
    virtual QStringList formulaSourceFields() const { return {}; }
    virtual QStringList formulaTargetFields() const { return {}; }
    // The fields whose values the formulas of the files below that root folder compute.
    virtual QStringList formulaFields(const QString &rootFolder) const
    {
        Q_UNUSED(rootFolder);
        return {};
    }
    // Writes the recalculated values of those fields into the working copy of a record; the
    // base changes nothing.
    virtual void recalculate(const QString &rootFolder, IDatabaseObject &workingCopy) const
    {
        Q_UNUSED(rootFolder);
        Q_UNUSED(workingCopy);
    }
};

// A slot for an edition's metadata hooks; nothing asks the base.
class MetadataProvider
{
public:
    virtual ~MetadataProvider() = default;
};

// The hooks through which a customer edition changes how records are captioned, labelled and
// described, which fields are hidden, how layouts are scripted, which fields carry formulas,
// how records are validated and how uploads are categorised. One app-wide instance; an
// edition copies its hooks in with importFrom, and readers ask the app-wide instance each time.
class ZTCustomerCallbackProviders
{
public:
    using RecordText = std::function<QString(const ZTHookContext &, const IDatabaseObject &)>;

    ZTCustomerCallbackProviders();
    virtual ~ZTCustomerCallbackProviders();
    ZTCustomerCallbackProviders(const ZTCustomerCallbackProviders &) = delete;
    ZTCustomerCallbackProviders &operator=(const ZTCustomerCallbackProviders &) = delete;

    RecordText fileRecordCaptionProvider;
    // The fields of a branch record that cannot be chosen, for a context and a record.
    std::function<QStringList(const ZTHookContext &, const IDatabaseObject &)>
        dnaExcludeSelectableFieldsProvider;
    std::shared_ptr<ZTPenrovaScriptingProvider> penrovaScriptingProvider;
    std::shared_ptr<ZTPenrovaInterpolationProvider> penrovaInterpolationProvider;
    // The field names a shop shows, from the ones it would show.
    std::function<QStringList(const QStringList &)> shopFilteredFieldsProvider;
    std::shared_ptr<FormulaProvider> formulaProvider;
    RecordText labelProvider;
    RecordText shortLabelProvider;
    RecordText tooltipProvider;
    std::shared_ptr<MetadataProvider> metadataProvider;
    // The root folders whose files show their fields in tabs.
    std::function<QStringList()> foldersForFilesWithTabs;
    std::shared_ptr<ValidationProvider> validationProvider;
    std::shared_ptr<VisibilityProvider> visibilityProvider;
    // Whether an upload into the persistent folder of that path fragment is categorised by its
    // PDF trim box.
    std::function<bool(const QString &)> categorizeUploadByTrimbox;

    // Takes every hook of the other instance; this instance stays the one readers hold.
    void importFrom(const ZTCustomerCallbackProviders &other);
    // Every hook back to its default.
    void reset();
};

// The default hooks, for editions that wrap them.

// "Shop '<name> / <branch name> / <REGION>'" for a branch record ("Winkel" in Dutch), "File
// '<name>'" ("Bestand") for any other; without a record id only "Shop" or "File".
QString defaultFileRecordCaptionProvider(const ZTHookContext &context,
                                         const IDatabaseObject &record);
// The record's resolved "label"; for a metadata definition named "<set>_<a>_<b>_<c>_<name>"
// whose label set is loaded, the texts of the label nodes a, b and c before it.
QString defaultLabelProvider(const ZTHookContext &context, const IDatabaseObject &record);
// The resolved "label", else the default label.
QString defaultShortLabelProvider(const ZTHookContext &context, const IDatabaseObject &record);
// The resolved "help", else the default label.
QString defaultTooltipProvider(const ZTHookContext &context, const IDatabaseObject &record);

} // namespace zt
