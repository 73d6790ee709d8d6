#pragma once

#include "core/composition/zt_component_context.h"
#include "core/metadata/metadata_parameters.h"
#include "core/metadata/zt_metadata_forms.h"

#include "pkg_core/logging.h"
#include "pkg_core_ui/zt_interfaces.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace zt {

class ZTMetadataContainer;
struct ZTMetadataSettings;

// A form that edits the settings of one metadata definition and produces its validation
// fragment, following its description (core/metadata/zt_metadata_forms.h). It edits a deep copy
// of the host's settings, is its own state (the host reads settings() and inputValidation()),
// and reports each change to the parameters' callback. A form of settings shows one field per
// setting in a metadata container over a dummy record; the others show a fixed text.
class ZTMetadataFormBase : public QWidget, public IMetadataFormState
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTMetadataFormBase")

    ZTMetadataFormBase(ZTMetadataFormKind kind, QString key, MetadataFormParameters parameters,
                       QWidget *parent = nullptr);
    ~ZTMetadataFormBase() override;

    // The settings read back from the fields (empty before the container is there, and for a
    // form without settings), every stored key that no field edits included.
    JsonObjectV2 settings() const override;
    JsonObjectV2 inputValidation() const override;

    const ZTMetadataFormDescription &description() const { return m_description; }
    const MetadataFormParameters &parameters() const { return m_parameters; }
    const QString &key() const { return m_key; }
    // The parameters' callback, or one that does nothing.
    MetadataFormValueChanged onValueChanged() const;
    // Null for the forms without a model.
    ZTMetadataFormModel *model() const { return m_model; }
    // Null for the forms without fields.
    ZTMetadataContainer *container() const;
    // The findings of the last checks (empty before the first).
    const CorvaneValidationResult &validationResult() const { return m_result; }
    // Runs what a change of any field runs; the container calls it.
    virtual void valueChanged();
    // The placeholder shown after a slot met an exception; null while there is none.
    QWidget *faultPlaceholder() const { return m_fault; }
    // The parameters of a map the registry hands a form, with the context it is built in.
    static MetadataFormParameters parametersOf(const ZTComponentContext &context,
                                               const std::optional<JsonMap> &map);

protected:
    // The settings as the fields show them.
    JsonObjectV2 fieldSettings() const;
    // Where a form lays out what comes below its fields (and above the debug panels).
    QVBoxLayout *extras() const { return m_extras; }
    QVBoxLayout *column() const { return m_column; }
    // A new container over the model's settings as they are now.
    void rebuildContainer() { buildContainer(); }
    // The host's callback; a throw is logged and the form shows its fault placeholder.
    void callHost();
    // Runs a slot's work; an exception it meets is logged and the form's content gives way to
    // a placeholder that says the form cannot be edited further (it never leaves the slot).
    // False when the work threw, or the form had already met a fault.
    bool guarded(const char *slot, const std::function<void()> &work);

    template <class Form>
    static QWidget *make(const ZTComponentContext &context, const std::optional<QString> &key,
                         const std::optional<JsonMap> &map, QWidget *parent)
    {
        return new Form(key.value_or(QString()), parametersOf(context, map), parent);
    }

private:
    void buildContainer();
    void addDebugPanels();
    void addValueRow(ZTMetadataSettings &settings);
    void firstChecks();

    const ZTMetadataFormDescription &m_description;
    QString m_key;
    MetadataFormParameters m_parameters;
    QVBoxLayout *m_column;
    QVBoxLayout *m_extras;
    ZTMetadataFormModel *m_model = nullptr;
    // The settings the form was made with, normalised.
    JsonObjectV2 m_initial;
    CorvaneValidationResult m_result;
    std::unique_ptr<ZTMetadataFormDefinitions> m_definitions;
    const IMetadataDefinitionLookup *m_shared = nullptr;
    qint64 m_customerId = 0;
    QPointer<ZTMetadataContainer> m_container;
    QPointer<QWidget> m_fault;
};

// A form with a class of its own names its description, and its base what it is given besides.
#define ZT_METADATA_FORM_OF(Name, Base, kind, ...)                                                 \
    class Name final : public Base                                                                 \
    {                                                                                              \
    public:                                                                                        \
        Name(QString key, MetadataFormParameters parameters, QWidget *parent = nullptr)            \
            : Base(ZTMetadataFormKind::kind, std::move(key), std::move(parameters),                \
                   parent __VA_OPT__(, ) __VA_ARGS__)                                              \
        {}                                                                                         \
        static QWidget *create(const ZTComponentContext &context,                                  \
                               const std::optional<QString> &key,                                  \
                               const std::optional<JsonMap> &map, QWidget *parent)                 \
        {                                                                                          \
            return make<Name>(context, key, map, parent);                                          \
        }                                                                                          \
    };

// The constructor of the form of a kind: its own class where it lays out more than its
// description's fields (zt_metadata_option_forms.h), else the form of its description.
IWidgetFactory::Constructor metadataFormConstructor(ZTMetadataFormKind kind);

} // namespace zt
