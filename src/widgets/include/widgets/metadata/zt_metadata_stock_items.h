#pragma once

#include "protocol/results/results.h"
#include "widgets/metadata/zt_metadata_viewers.h"

#include <QPointer>

// moc cannot parse the coroutine headers.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace zt {

class IStockFigureService;
class ZTFormFieldModel;
class ZTMetadataContainer;
class ZTProvider;

// The server's stock figure of the record's stock field (the setting "value"), in every view
// type: "--" until the answer came (and after a failure), then the figure with the answer's
// label as tooltip. Asked once, when first placed, for a record with an id and a user with a
// customer; an answer for a viewer gone is dropped.
class ZTMetadataViewerStockItemViewer final : public ZTMetadataRenderedViewer
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTMetadataViewerStockItemViewer")
    ZT_METADATA_VIEWER_MEMBERS(ZTMetadataViewerStockItemViewer)

    bool isAnswered() const { return m_answer.has_value(); }
    bool hasAsked() const { return m_asked; }
    // The figure's text and its tooltip as shown; "--" and none before the answer.
    QString figureText() const;
    QString tooltipText() const;

protected:
    QWidget *render() override;

private:
    void askWhenPlaced();
    QCoro::Task<> DA_Find(IStockFigureService *service, qint64 customerId, qint64 fileId);

    std::optional<CorvaneStockItemHistoryFetchResult> m_answer;
    bool m_asked = false;
};

// Registered under its tag; the stock field's type shows the dummy viewer, so this one lays
// nothing out.
class ZTMetadataViewerStockItem final : public ZTMetadataViewerBase
{
public:
    ZT_METADATA_VIEWER_MEMBERS(ZTMetadataViewerStockItem)
    static bool hasComponentForViewType(ViewType) { return false; }
};

// The stock record edited as a small nested form: a container in edit mode over the four pseudo
// definitions, fitted into the field's data area. Every edit there is reported to the host;
// the value is the stored one until the form was edited, then the form's four values.
class ZTMetadataEditorStockItem final : public ZTMetadataEditorBase
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTMetadataEditorStockItem")
    ZTMetadataEditorStockItem(QString key, MetadataEditorParameters parameters);
    ~ZTMetadataEditorStockItem() override;

    FieldValue getValue() const override;
    // Logged and ignored: the form is the only way to change the record.
    void setValue(const FieldValue &value) override;

    ZTMetadataContainer *form() const { return m_form; }

private:
    void fit();

    ZTProvider *m_scope = nullptr;
    ZTFormFieldModel *m_formModel = nullptr;
    ZTMetadataContainer *m_form = nullptr; // a child: it lives as long as the editor
    QPointer<QObject> m_outerModel;
    bool m_edited = false;
};

// The stock figure field's editor: "--", greyed and hidden as asked; it gives the stored value
// back unchanged, so saving a form never writes over the field.
class ZTMetadataEditorStockItemViewer final : public ZTMetadataEditorBase
{
public:
    ZTMetadataEditorStockItemViewer(QString key, MetadataEditorParameters parameters);
    FieldValue getValue() const override { return heldValue(); }
    void setValue(const FieldValue &) override {}
};

} // namespace zt
