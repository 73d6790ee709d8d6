#pragma once

#include "core/composition/zt_component_context.h"
#include "core/metadata/zt_metadata_container_mode.h"
#include "pkg_core/json_object_v2.h"
#include "pkg_core/logging.h"
#include "pkg_core/zt_date_time.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QGridLayout;

namespace zt {

class IUuidFactory;
class MetadataDefinitionsStore;
class ZTCircularAddButton;
class ZTCircularRemoveButton;
class ZTFormFieldModel;
struct ZTFormFieldValues;
class ZTMetadataContainer;
class ZTProvider;
class ZTTextInput;
enum class ZTTransformFunction;

// What an import definition's field cards and transformation rows use besides the field: new
// uuids, the user's effective customer, the definitions the field name suggests, the clock.
struct ZTImportDefinitionServices
{
    IUuidFactory *uuids = nullptr;
    std::optional<qint64> customerId = std::nullopt;
    const MetadataDefinitionsStore *definitions = nullptr;
    std::function<ZTDateTime()> now = [] { return ZTDateTime::now(); };
    // What the cards' and rows' fields are built with.
    ZTComponentContext context = {};

    // The ones of the context (the process's UUID factory when it has none).
    static ZTImportDefinitionServices of(const ZTComponentContext &context);
    IUuidFactory &uuidFactory() const;
};

// Keeps `own` at the values of the nearest form model above `host`, changed by `narrow`: now
// and whenever that model changes (once per model followed, kept in `followed`). A card's rows
// are narrower than the form around the card.
void followNarrowedFormModel(
    QWidget *host, ZTFormFieldModel *own, QPointer<QObject> &followed,
    const std::function<void(ZTFormFieldValues &values, const ZTFormFieldValues &outer)> &narrow);

// One transformation entry of a field, shown or edited: a description card for the functions
// without parameters, a one-field form for padding, prefix and suffix, the search and replace
// pairs, or the entry's JSON text for anything it cannot show (an unknown function, parameters
// that are no objects). In edit mode, unless disabled, a remove button and, for replace, an add
// button at the top right. Every edit is written into the entry itself.
class ZTImportDefinitionTransformation final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTImportDefinitionTransformation")

    enum class Body { description, textParameter, replaceEdit, replaceView, placeholder };

    struct Params
    {
        // Shared with the field's list: edits go into it.
        JsonObjectV2 transformation;
        ZTMetadataContainerMode mode = ZTMetadataContainerMode::view;
        std::function<void()> onRemove = {};
        bool disabled = false;
        ZTImportDefinitionServices services = {};
    };

    explicit ZTImportDefinitionTransformation(Params params, QWidget *parent = nullptr);
    ~ZTImportDefinitionTransformation() override;

    Body body() const { return m_body; }
    // The description or the JSON text shown; empty for the other bodies.
    QString shownText() const { return m_shownText; }
    // The padding, prefix or suffix form; null for the other bodies.
    ZTMetadataContainer *parameterForm() const { return m_form; }
    // The search and replace inputs, per pair, in order (edit mode).
    const QList<std::pair<ZTTextInput *, ZTTextInput *>> &pairInputs() const
    {
        return m_pairInputs;
    }
    const QList<ZTCircularRemoveButton *> &pairRemoveButtons() const { return m_pairRemoves; }
    ZTCircularAddButton *addButton() const { return m_add; }
    ZTCircularRemoveButton *removeButton() const { return m_remove; }

private:
    void build();
    QWidget *buildBody();
    QWidget *descriptionBody(const QString &text);
    QWidget *placeholderBody(const QString &why);
    QWidget *textParameterBody(ZTTransformFunction function);
    QWidget *replaceBody(bool edit);
    QWidget *buttonRow();
    void narrowFormModel();
    void addPair();
    void removePair(qsizetype index);

    Params m_params;
    ZTProvider *m_scope;
    ZTFormFieldModel *m_formModel;
    QPointer<QObject> m_outerModel;
    QGridLayout *m_grid;
    QPointer<QWidget> m_content;
    Body m_body = Body::placeholder;
    QString m_shownText;
    ZTMetadataContainer *m_form = nullptr;
    QList<std::pair<ZTTextInput *, ZTTextInput *>> m_pairInputs;
    QList<ZTCircularRemoveButton *> m_pairRemoves;
    ZTCircularAddButton *m_add = nullptr;
    ZTCircularRemoveButton *m_remove = nullptr;
    bool m_placeholderLogged = false;
};

} // namespace zt
