/*
 * Interpolates a layout's markup with the values of the record being edited. hostData stores the
 * record's model in the editor's host data under one key; interpolate later gets it back through
 * recordValues and passes its flattened JSON to doInterpolate. The host data holds the model
 * weakly, so an open editor context does not keep it alive.
 */
#include "core/penrova/zt_penrova_interpolation_provider.h"

#include "core/models/zt_database_object_model.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_penrova/providers/penrova_editor_context.h"

#include <QPointer>

namespace zt {

namespace {

const QString kRecordKey = QStringLiteral("record");

// The edited record's model, carried in the host data.
class HostRecord final : public JsonOther
{
public:
    explicit HostRecord(const std::shared_ptr<ZTDatabaseObjectModel> &model)
        : model(model)
    {}
    QString typeName() const override { return QStringLiteral("ZTPenrovaHostRecord"); }

    std::weak_ptr<ZTDatabaseObjectModel> model;
};

} // namespace

JsonMapPtr
ZTPenrovaInterpolationProvider::hostData(const std::shared_ptr<ZTDatabaseObjectModel> &record)
{
    return makeJsonMap(JsonMap{{kRecordKey, JsonValue(std::make_shared<HostRecord>(record))}});
}

JsonMapPtr
ZTPenrovaInterpolationProvider::recordValues(const penrova::PenrovaEditorContext &context)
{
    // Missing host data, a missing key, a value of another type and a model that is gone all lead
    // to an empty map.
    const JsonValue *held = context.hostData ? context.hostData->find(kRecordKey) : nullptr;
    const auto *record = held ? dynamic_cast<const HostRecord *>(held->toOther().get()) : nullptr;
    // The locked pointer keeps the model alive while its values are read.
    const std::shared_ptr<ZTDatabaseObjectModel> model = record ? record->model.lock() : nullptr;
    return model ? model->record().toFlatJson() : makeJsonMap();
}

QString ZTPenrovaInterpolationProvider::interpolate(const penrova::PenrovaEditorContext &context,
                                                    const QString &markup) const
{
    ZTTracerMixin::trace(logger());
    return doInterpolate(markup, *recordValues(context), {.markup = true});
}

} // namespace zt
