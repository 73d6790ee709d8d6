/*
 * Supplies the default behaviour behind a customer's replaceable hooks, such as captions, labels,
 * tooltips, visibility and validation. The constructor fills the hooks, importFrom takes over
 * those of another set, and reset imports a freshly built set. The label hooks read a field of the
 * record through translationFromJsonString. For metadata definitions the long label is preceded by
 * texts found by walking the application's loaded label sets along the parts of the record's name,
 * and the short label and tooltip fall back to that long label.
 */
#include "core/configuration/zt_customer_callback_providers.h"

#include "core/configuration/zt_bilingual_labels.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/stores/i_store_user_info.h"
#include "core/stores/metadata_definitions_store.h"
#include "pkg_core_ui/zt_interfaces.h"

#include <QLocale>

#include <exception>

namespace zt {

using namespace Qt::StringLiterals;

namespace {

// A field's text; a value that is no text counts as none.
QString textOf(const IDatabaseObject &record, const QString &field)
{
    try {
        return record.getString(field);
    } catch (const std::exception &) {
        // The empty text still tells carriedText's caller that the record has the field.
        return QString();
    }
}

// The text of a field of the definitions store's that the record carries, or none.
std::optional<QString> carriedText(const ZTHookContext &context, const IDatabaseObject &record,
                                   const QString &field)
{
    // No value means the record does not carry the field, while an empty text means it does but
    // holds nothing; the caption provider depends on that difference.
    if (!context.definitions || field.isEmpty())
        return std::nullopt;
    const auto definition = context.definitions->findByName(field);
    if (!definition || !record.hasMetadataDefinitionId(*definition))
        return std::nullopt;
    return textOf(record, field);
}

const ZTCustomerConfiguration &configurationOf(const ZTHookContext &context)
{
    // Contexts without a configuration share this one instance; being static, it outlives the
    // returned reference.
    static const ZTCustomerConfiguration defaults;
    return context.configuration ? *context.configuration : defaults;
}

// The entry of a label node under a key, when there is one.
std::optional<JsonValue> entryOf(const JsonMap &node, const QString &key)
{
    JsonValue child = node.value(key);
    if (child.isNull())
        return std::nullopt;
    return child;
}

std::optional<JsonValue> childOf(const JsonValue &node, const QString &key)
{
    // A node is either a map itself or an object wrapping a map, and both can be descended into.
    if (const JsonMap *map = node.mapIf())
        return entryOf(*map, key);
    if (node.isObject() && node.toObject().data().isMap())
        return entryOf(*node.toObject().data().mapIf(), key);
    return std::nullopt;
}

QString nodeText(const JsonValue &node, const QString &locale)
{
    const std::optional<JsonValue> text = childOf(node, u"_text"_s);
    if (!text)
        return QString();
    // A plain string serves all locales; another kind of value is treated as a label with a text
    // per language.
    if (text->isString())
        return text->toString();
    return translationFromJsonString(fieldValueFromJson(*text), locale);
}

QString resolvedField(const ZTHookContext &context, const IDatabaseObject &record,
                      const QString &field)
{
    return translationFromJsonString(record.getField(field), context.localeCode());
}

} // namespace

QString ZTHookContext::localeCode() const
{
    // The system name has the form "nl_NL", which the label lookup can split into its parts.
    return locale.isEmpty() ? QLocale().name() : locale;
}

// --- provider classes ---------------------------------------------------------------------

bool VisibilityProvider::isVisibilitySource(const QString &, const IDatabaseObject &,
                                            const QString &, const IStoreUserInfo &,
                                            ZTMetadataContainerMode) const
{
    return false;
}

bool VisibilityProvider::isVisibilityTarget(const QString &, const IDatabaseObject &,
                                            const QString &, const IStoreUserInfo &,
                                            const ZTCustomerConfiguration &,
                                            ZTMetadataContainerMode) const
{
    return false;
}

bool VisibilityProvider::doCalculateHidden(const QString &name, const IDatabaseObject &record,
                                           const QString &, const IStoreUserInfo &userInfo,
                                           const ZTCustomerConfiguration &configuration,
                                           ZTMetadataContainerMode) const
{
    // A record without an id is ruled out before the comparison, so that it cannot match a user
    // who has no id either.
    if (record.klass() != EntityClass::CorvaneUser || !record.id || record.id != userInfo.userId())
        return false;
    // These two fields are hidden from users on their own record only; on another user's record
    // this provider hides nothing.
    return name == u"active"_s || name == configuration.metaDnaRegio();
}

QCoro::Task<std::unique_ptr<IDatabaseObject>>
ValidationProvider::doValidate(const IDatabaseObject &)
{
    co_return std::unique_ptr<IDatabaseObject>();
}

// --- the hooks ----------------------------------------------------------------------------

ZTCustomerCallbackProviders::ZTCustomerCallbackProviders()
    : fileRecordCaptionProvider(defaultFileRecordCaptionProvider)
    , dnaExcludeSelectableFieldsProvider(
          [](const ZTHookContext &, const IDatabaseObject &) { return QStringList(); })
    , penrovaScriptingProvider(std::make_shared<ZTPenrovaScriptingProvider>())
    , penrovaInterpolationProvider(std::make_shared<ZTPenrovaInterpolationProvider>())
    , shopFilteredFieldsProvider([](const QStringList &fields) { return fields; })
    , formulaProvider(std::make_shared<FormulaProvider>())
    , labelProvider(defaultLabelProvider)
    , shortLabelProvider(defaultShortLabelProvider)
    , tooltipProvider(defaultTooltipProvider)
    , metadataProvider(std::make_shared<MetadataProvider>())
    , foldersForFilesWithTabs([] {
        // The folder comes from the built-in defaults, not from the configuration in use, and is
        // worked out once, at the first call.
        static const QString dna = ZTCustomerConfiguration().folderDna();
        return QStringList{dna};
    })
    , validationProvider(std::make_shared<ValidationProvider>())
    , visibilityProvider(std::make_shared<VisibilityProvider>())
    , categorizeUploadByTrimbox([](const QString &) { return false; })
{}

ZTCustomerCallbackProviders::~ZTCustomerCallbackProviders() = default;

void ZTCustomerCallbackProviders::importFrom(const ZTCustomerCallbackProviders &other)
{
    if (&other == this)
        return;
    // The provider objects are shared, not cloned: after the import both sets point to the same
    // instances. A hook added to the class needs a line here as well, or importFrom and reset will
    // leave its old value in place.
    fileRecordCaptionProvider = other.fileRecordCaptionProvider;
    dnaExcludeSelectableFieldsProvider = other.dnaExcludeSelectableFieldsProvider;
    penrovaScriptingProvider = other.penrovaScriptingProvider;
    penrovaInterpolationProvider = other.penrovaInterpolationProvider;
    shopFilteredFieldsProvider = other.shopFilteredFieldsProvider;
    formulaProvider = other.formulaProvider;
    labelProvider = other.labelProvider;
    shortLabelProvider = other.shortLabelProvider;
    tooltipProvider = other.tooltipProvider;
    metadataProvider = other.metadataProvider;
    foldersForFilesWithTabs = other.foldersForFilesWithTabs;
    validationProvider = other.validationProvider;
    visibilityProvider = other.visibilityProvider;
    categorizeUploadByTrimbox = other.categorizeUploadByTrimbox;
}

void ZTCustomerCallbackProviders::reset()
{
    // The temporary set may go at the end of this line, since its shared providers live on through
    // the copied pointers.
    importFrom(ZTCustomerCallbackProviders());
}

QString defaultFileRecordCaptionProvider(const ZTHookContext &context,
                                         const IDatabaseObject &record)
{
    const ZTCustomerConfiguration &configuration = configurationOf(context);
    QString caption = record.name;
    bool branch = false;
    if (const auto name = carriedText(context, record, configuration.metaDnaFiliaalnaam())) {
        // Carrying the branch name field is enough to make the record a shop, even when the name
        // is blank and adds nothing to the caption.
        branch = true;
        if (!name->trimmed().isEmpty())
            caption += u" / "_s + *name;
    }
    // With record name "A12", branch name "Centrum" and region "nl" the caption becomes "A12 /
    // Centrum / NL".
    if (const auto region = carriedText(context, record, configuration.metaDnaRegio());
        region && !region->trimmed().isEmpty())
        caption += u" / "_s + region->toUpper();

    const QString kind = branch ? context.text().shop(1) : context.text().file(1);
    // An empty record is shown by its kind alone, without quotes around a missing name.
    if (record.isEmpty())
        return kind;
    return kind + u" '"_s + caption + u"'"_s;
}

QString defaultLabelProvider(const ZTHookContext &context, const IDatabaseObject &record)
{
    const QString locale = context.localeCode();
    const QString text = resolvedField(context, record, u"label"_s);
    // Only metadata definitions have names that encode a label path; other records keep their own
    // label.
    if (record.klass() != EntityClass::CorvaneMetadataDefinition || !context.application)
        return text;

    // "<set>_<a>_<b>_<c>_<field>": the label nodes a, b and c of a loaded label set.
    const JsonMap &labels = context.application->labels();
    // A name must split into exactly five parts, so an underscore inside the field part gives six
    // and leaves the plain label.
    const QStringList parts = record.name.split(u'_');
    if (labels.isEmpty() || parts.size() != 5 ||
        !context.application->labelNames().contains(parts[0]))
        return text;

    QStringList texts;
    std::optional<JsonValue> node = entryOf(labels, parts[1]);
    // With "NL_rs_b_c_size" and no "rs" node, the key tried next is "rsNL", and "NL" becomes the
    // first text.
    if (!node) {
        // Region label sets are stored under "rs" followed by the region value.
        node = entryOf(labels, parts[1] + parts[0]);
        if (node)
            texts.append(parts[0].toUpper());
    }
    // Level 1 handles the node for parts[1], and levels 2 and 3 those for parts[2] and parts[3].
    // The break at level 3 leaves the node set, which tells a complete path from one that stopped
    // at a missing child.
    for (int level = 1; node; ++level) {
        texts.append(nodeText(*node, locale));
        if (level == 3)
            break;
        node = childOf(*node, parts[level + 1]);
    }
    // A path that breaks off gives the plain label, not the texts gathered so far.
    if (!node)
        return text;
    // Nodes without a text left empty entries, which would show as doubled commas. Node texts
    // "Posters" and "Indoor" with the label "Size" give "Posters, Indoor, Size".
    texts.removeAll(QString());
    texts.append(text);
    return texts.join(u", "_s);
}

QString defaultShortLabelProvider(const ZTHookContext &context, const IDatabaseObject &record)
{
    const QString text = resolvedField(context, record, u"label"_s);
    // The record's own label is used without the path texts. The fallback calls the default
    // function directly, so a replaced labelProvider hook has no effect here.
    return text.isEmpty() ? defaultLabelProvider(context, record) : text;
}

QString defaultTooltipProvider(const ZTHookContext &context, const IDatabaseObject &record)
{
    const QString text = resolvedField(context, record, u"help"_s);
    // The help text comes first; without one the tooltip repeats the long label, path texts
    // included.
    return text.isEmpty() ? defaultLabelProvider(context, record) : text;
}

} // namespace zt
