#pragma once

#include "widgets/form/zt_form_field_decoration.h"
#include "widgets/form/zt_form_field_model.h"
#include "widgets/metadata/zt_metadata_frames.h"
#include "widgets/metadata/zt_metadata_settings.h"

#include "pkg_core/logging.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_state_management/zt_change_notifier.h"

#include <QHash>
#include <QPointer>
#include <QSet>

#include <memory>
#include <vector>

namespace zt {

class FilesStore;
class FoldersStore;
class IStoreUserInfo;
class UsersStore;
class ZTCustomerCallbackProviders;
class ZTCustomerConfiguration;
class ZTMetadataTypeRegistrations;
class ZTRecordCellStates;

// Whether the visibility provider hides a field now.
class ZTMetadataHiddenNotifier final : public ZTChangeNotifier
{
public:
    using ZTChangeNotifier::ZTChangeNotifier;
    bool value() const { return m_value; }
    // Notifies only for a new value.
    void setValue(bool value);

private:
    bool m_value = false;
};

// The validation errors of one field; every set notifies.
class ZTMetadataErrorsNotifier final : public ZTChangeNotifier
{
public:
    using ZTChangeNotifier::ZTChangeNotifier;
    const QList<CorvaneValidationError> &value() const { return m_value; }
    void setValue(QList<CorvaneValidationError> value);

private:
    QList<CorvaneValidationError> m_value;
};

// Builds a field's component instead of the registry; nullptr: the registry builds it.
using ZTMetadataInstantiate = std::function<QWidget *(
    const ZTMetadataSettings &, const CorvaneMetadataDefinition &, const QString &tag)>;

class ZTMetadataFieldPlans;

// What a renderer reads besides its settings. Without the user info or configuration, the
// visibility provider is not asked; without a group check, a definition limited to user groups
// is left out.
struct ZTMetadataRendererDependencies
{
    const ZTCustomerConfiguration *configuration = nullptr;
    const ZTCustomerCallbackProviders *callbacks = nullptr;
    const IStoreUserInfo *userInfo = nullptr;
    std::function<bool(const QList<qint64> &groupIds)> isValidForUserGroups = {};
    const IWidgetFactory *factory = nullptr;
    // What the components are built with; it outlives the renderer's builds. None: an empty
    // context.
    const ZTComponentContext *context = nullptr;
    // Whose cache the cells of user links read; none: no user is known.
    const UsersStore *users = nullptr;
    // The caches and cell states the cells of link fields read; none: links show their text.
    const FilesStore *files = nullptr;
    const FoldersStore *folders = nullptr;
    const ZTRecordCellStates *cellStates = nullptr;
    // None: the client's registrations.
    const ZTMetadataTypeRegistrations *registrations = nullptr;
    ZTMetadataInstantiate onInstantiateComponent = {};
    std::function<std::optional<QColor>(const IDatabaseObject &)> rowColorCallback = {};
    // Where the fields a table, grid or tile layout found are kept for the next renderer of the
    // same fields (a record list's rows share one); none: each render finds them anew.
    std::shared_ptr<ZTMetadataFieldPlans> fieldPlans = {};
    // The session the components bind to; none: the settings' session, if any.
    std::shared_ptr<ZTRecordEditSession> session = {};
};

// What the form-like layouts read of the screen: the form row widths and the theme's colours.
struct ZTMetadataLayoutContext
{
    ZTFormFieldValues form{};
    QColor focusColor = Qt::blue;
    QColor highlightColor = Qt::darkYellow;
    // The width an order line is built against.
    double width = 0;
};

// One entry of a layout: a field row (normal, system or suffix component), a control placed as
// it is, or a cell of a record list.
struct ZTMetadataEntry
{
    enum class Kind { row, widget, cell };

    Kind kind = Kind::row;
    QString key;
    // The field of a row; empty for a plain widget or a prefix/suffix cell.
    QString fieldName;
    std::optional<CorvaneMetadataDefinition> definition = std::nullopt;
    QString label;
    QString help;
    bool vertical = false;
    std::optional<ZTFormFieldDecoration> decoration = std::nullopt;
    bool disabled = false;
    bool hidden = false;
    // The row listens to the field's validation and hidden notifiers.
    bool validationAware = false;
    // Errors given to a row that does not listen (the tile's).
    std::optional<QList<CorvaneValidationError>> validationErrors = std::nullopt;
    ZTFormFieldDividerLines dividerLines = ZTFormFieldDividerLines::none;
    // The component of a row or widget entry; owned by whoever shows the layout.
    QPointer<QWidget> component;
    // The face of a cell entry (no widget is made for list cells).
    std::optional<ZTMetadataCell> cell = std::nullopt;
    QString tag;
};

// A record's fields arranged for one view type: the entries in order and what surrounds them.
struct ZTMetadataLayout
{
    ViewType viewType = ViewType::form;
    QList<ZTMetadataEntry> entries;
    bool topBorder = false;
    bool bottomBorder = false;
    // The tabbed form of store records was chosen (shown as a stand-in until it exists).
    bool tabbed = false;
    QString rowKey;
    bool selected = false;
    std::optional<QColor> color = std::nullopt;
    double width = 0;
    // The order line's name width, and its record's values.
    double nameWidth = 0;
    QString name;
    qint64 amount = 0;
    bool hasAmountInput = false;
    bool hasDeleteButton = false;
    bool deleteDisabled = false;
    QString thumbnailKey;
    qint64 thumbnailFileId = 0; // the record's "belongsToId": the file whose thumbnail it shows

    const ZTMetadataEntry *find(const QString &key) const;
    QStringList keys() const;
};

// The field cells of a table, grid or tile layout without the layout: the field rows as found
// (shared with the kept ones, not copied), then the system fields' rows, and each row's cell at
// the same index. A tile's rows keep their labels; a table's and grid's have none.
struct ZTMetadataCells
{
    QList<ZTMetadataEntry> rows;
    QList<ZTMetadataCell> cells;
    // The rows before this one are field rows; the rest are system fields'.
    qsizetype fieldRows = 0;
    bool labelled = false;
};

// The field rows a table, grid or tile layout last found, and what they were found from. They
// do not depend on the record when the settings name their fields: the next renderer takes them
// while its settings name the same fields with the same extra definitions, filters, mode and
// language, and the definitions store answers with the same definition objects.
class ZTMetadataFieldPlans final
{
public:
    // Kept rows that fit these settings and store answers (one per named field), or null.
    using Looked = QList<std::shared_ptr<const CorvaneMetadataDefinition>>;
    const QList<ZTMetadataEntry> *find(const ZTMetadataSettings &settings, const Looked &looked,
                                       const QString &locale) const;
    void keep(const ZTMetadataSettings &settings, Looked looked, QString locale,
              QList<ZTMetadataEntry> entries);
    // The kept rows' definitions as a cell's parameters hold them, made once for every row that
    // takes the kept rows (a definition and its settings are not copied per cell); empty when
    // nothing is kept.
    QList<JsonValue> definitionValues() const
    {
        return m_plan ? m_plan->definitionValues : QList<JsonValue>();
    }
    // How often rows were found anew and kept (tests).
    int kept() const { return m_kept; }

private:
    struct Plan
    {
        const IMetadataDefinitionLookup *store = nullptr;
        ViewType viewType = ViewType::form;
        ZTMetadataContainerMode mode = ZTMetadataContainerMode::view;
        bool showInactive = true;
        QStringList fields;
        QStringList hiddenFields;
        QList<CorvaneMetadataDefinition> extraDefinitions;
        Looked looked; // held, so that no other definition takes the same address
        QString locale;
        QList<ZTMetadataEntry> entries;
        QList<JsonValue> definitionValues; // one per entry
    };
    std::optional<Plan> m_plan;
    int m_kept = 0;
};

// Turns one settings object into the fields of a record: which are shown, in which order, with
// which component, keys and flags, and the per-field notifiers through which validation errors
// and visibility reach single rows. A plain object: the container keeps one per settings object;
// record lists make one per row and drop it.
class ZTMetadataRenderer final
{
public:
    ZT_DECLARE_LOGGER("ZTMetadataRenderer")

    ZTMetadataRenderer(ZTMetadataSettingsPtr settings, ZTMetadataRendererDependencies dependencies);
    ~ZTMetadataRenderer();
    ZTMetadataRenderer(const ZTMetadataRenderer &) = delete;
    ZTMetadataRenderer &operator=(const ZTMetadataRenderer &) = delete;

    const ZTMetadataSettings &settings() const { return *m_settings; }
    // What its components are built with (an empty context when it was given none).
    const ZTComponentContext &componentContext() const;
    // The session the components are given: the dependencies', else the settings'.
    const std::shared_ptr<ZTRecordEditSession> &session() const;

    // The layout for the settings' view type; widget entries carry new components.
    ZTMetadataLayout renderForViewtype(const ZTMetadataLayoutContext &context = {});
    // The width of a form's rows under those values.
    static double formWidth(const ZTFormFieldValues &values);
    // The cells the table, grid (any view type but a tile) or tile layout holds, without making
    // its entries: a record list's row takes only these.
    ZTMetadataCells renderCells();

    // Field collection.
    QList<CorvaneMetadataDefinition> fetchNormalFields() const;
    QList<CorvaneMetadataDefinition> filtered(const QList<CorvaneMetadataDefinition> &) const;
    static QList<CorvaneMetadataDefinition> sorted(QList<CorvaneMetadataDefinition> definitions);
    bool showWhenFileType(const QString &name) const;
    bool isFile() const;
    bool hasLabels() const;
    // The record's system fields (its keys that are system fields) that pass showWhenFileType.
    QStringList systemFieldsOfRecord() const;

    // The component tag of a normal field (view mode: falls back to the system types when
    // allowed) and of a system field.
    QString tagOf(const CorvaneMetadataDefinition &definition, bool systemFallback) const;
    QString systemTagOf(const QString &name) const;
    bool componentDisabled(const QString &name) const;
    bool isHiddenByVisibilityProvider(const QString &name, const QString &tag);

    // The tag a normal field is shown with: the system dummy for one hidden in a table and, in
    // view mode, for one that a user, group, file, folder or cart line is not connected to
    // ("name" and the extra definitions excepted); else the tag given. Components and cells
    // both follow it.
    QString shownTagOf(const CorvaneMetadataDefinition &definition, QString tag) const;
    // The component of a field: the override's, the registry's, or the placeholder.
    QWidget *instantiateComponent(const CorvaneMetadataDefinition &definition, QString tag);
    QWidget *instantiateSystemComponent(const QString &name, const QString &tag);
    // A list cell of a field, through the registrations' cell faces.
    ZTMetadataCell cellOf(const CorvaneMetadataDefinition &definition, QString tag);
    ZTMetadataCell systemCellOf(const QString &name);

    static QString translateSystemField(const QString &name);
    // The order line's amount from its input's text; 1 for a text that is no integer.
    static qint64 amountOf(const QString &text);
    std::optional<ZTFormFieldDecoration>
    generateFieldDecoration(const ZTMetadataLayoutContext &context,
                            const CorvaneMetadataDefinition &definition,
                            ZTFormFieldDividerLines lines) const;

    // Editor keys: the live editor of each field that has one, in the order made.
    const QList<std::pair<QString, QPointer<QWidget>>> &editorKeys() const { return m_editorKeys; }
    QWidget *editorOf(const QString &name) const;
    void forgetEditorKey(const QString &name);
    void clearEditorKeys() { m_editorKeys.clear(); }

    // Notifiers, made on first need and kept.
    ZTMetadataErrorsNotifier &validationNotifier(const QString &name);
    ZTMetadataHiddenNotifier &hiddenNotifier(const QString &name);
    bool hasValidationNotifier(const QString &name) const;
    bool hasHiddenNotifier(const QString &name) const;
    // The errors a validation-aware row shows: its own, else all of the settings' result.
    QList<CorvaneValidationError> rowErrors(const QString &name);

    void doUpdateValidationReportTargets();
    void doUpdateValidationReport(const std::optional<CorvaneValidationResult> &result);
    void doUpdateVisibilityTargets(const IDatabaseObject &record);

private:
    ZTMetadataLayout renderAsForm(const ZTMetadataLayoutContext &context);
    QList<ZTMetadataEntry> collectFieldsForForm(const ZTMetadataLayoutContext &context);
    ZTMetadataLayout renderAsShop(const ZTMetadataLayoutContext &context);
    ZTMetadataLayout renderAsList();
    ZTMetadataLayout renderAsTile();
    ZTMetadataLayout renderAsTable();
    ZTMetadataLayout renderAsGrid();
    ZTMetadataLayout renderAsOrderLine(const ZTMetadataLayoutContext &context);

    QList<CorvaneMetadataDefinition> knownSortedFields() const;
    // The field rows of a table, grid or tile; with `definitions`, also the rows' definitions as
    // parameters hold them when the rows are kept ones (else it is emptied).
    QList<ZTMetadataEntry> cellFieldEntries(QList<JsonValue> *definitions = nullptr) const;
    static ZTMetadataEntry itemEntry(const ZTMetadataItem &item);
    void appendCells(ZTMetadataLayout &layout);
    ZTMetadataEntry fieldEntry(const CorvaneMetadataDefinition &definition) const;
    ZTMetadataEntry systemRow(const QString &name, bool withHelp);
    QList<ZTMetadataEntry> suffixRows(bool view, bool shop);
    bool fullDisabled(const CorvaneMetadataDefinition *definition, const QString &name) const;
    bool shortDisabled() const;
    ZTFormFieldDividerLines lines(ZTFormFieldDividerLines when) const;
    bool isVisibilityTarget(const QString &name, const IDatabaseObject &record) const;
    bool calculateHidden(const QString &name, const IDatabaseObject &record) const;
    bool hiddenInTable(const QString &name) const;
    // The cell by the tag as given: none of the record's value for the system dummy.
    // With `held`, the parameters hold that value of the definition instead of a new copy.
    ZTMetadataCell cellFor(const CorvaneMetadataDefinition &definition, const QString &tag,
                           const JsonValue *held = nullptr);
    QWidget *build(const QString &tag, const QString &key, const JsonMap &parameters);
    JsonMap baseParameters(const CorvaneMetadataDefinition &definition,
                           const JsonValue *held = nullptr) const;
    QWidget *buildEditor(const QString &tag, const QString &name, JsonMap parameters);
    QString locale() const;

    ZTMetadataSettingsPtr m_settings;
    ZTMetadataRendererDependencies m_dependencies;
    QList<std::pair<QString, QPointer<QWidget>>> m_editorKeys;
    QHash<QString, std::shared_ptr<ZTMetadataHiddenNotifier>> m_hiddenNotifiers;
    QHash<QString, std::shared_ptr<ZTMetadataErrorsNotifier>> m_validationNotifiers;
    QStringList m_validationOrder;         // names of the validation notifiers, in the order made
    mutable QSet<QString> m_unknownLogged; // fields of unknown types, logged once
};

} // namespace zt
