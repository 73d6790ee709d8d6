#pragma once

#include "core/apps/zt_application_component_mixin.h"
#include "core/composition/zt_component_context.h"
#include "pkg_core/json_object_v2.h"
#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"

#include <QWidget>

#include <optional>

class QLabel;
class QTreeView;

namespace zt {

class ZTIconButton;
class ZTJsonTreeModel;
class ZTSlideout;

// The picture of an application that is not there: a camera with a diagonal stroke through
// it, in the theme's icon colour, centred in its box.
class ZTCameraOffPicture final : public QWidget
{
    Q_OBJECT
public:
    explicit ZTCameraOffPicture(QWidget *parent = nullptr);
    QSize sizeHint() const override;
    // The box the camera is drawn in, centred in the widget.
    QRectF pictureRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The fallback opened for an application tag without a component: the camera-off picture
// centred both ways and nothing else, in every language; the map it is given is not read.
// The tab's caption says "Unknown application".
class ZTUnknownApp final : public QWidget, public ZTApplicationComponentMixin
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTUnknownApp")

    static QWidget *create(const ZTComponentContext &context, const std::optional<QString> &key,
                           const std::optional<JsonMap> &parameters, QWidget *parent);
    static ZTUnknownApp *fromMap(const std::optional<JsonMap> &parameters,
                                 const std::optional<QString> &key, QWidget *parent = nullptr);

    std::function<QString()> caption(QWidget *context) const override;

    const std::optional<QString> &key() const { return m_key; }
    ZTCameraOffPicture *picture() const { return m_picture; }

private:
    ZTUnknownApp(std::optional<QString> key, QWidget *parent);

    std::optional<QString> m_key;
    ZTCameraOffPicture *m_picture = nullptr;
};

// The placeholder opened for a slideout tag without a component, in the frame of every
// slideout: its caption in the header, the not-found line and its parameter map as a JSON tree
// (the payload text read as JSON, so an object payload shows nested; "No parameters" without a
// map), and a close button in the footer that stops it. It calls no server and holds no lock.
class ZTUnknownSlideout final : public QWidget, public ZTApplicationComponentMixin
{
    Q_OBJECT
public:
    static QWidget *create(const ZTComponentContext &context, const std::optional<QString> &key,
                           const std::optional<JsonMap> &parameters, QWidget *parent);
    static ZTUnknownSlideout *fromMap(const ZTComponentContext &context,
                                      const std::optional<JsonMap> &parameters,
                                      const std::optional<QString> &key, QWidget *parent = nullptr);

    std::function<QString()> caption(QWidget *context) const override;

    const std::optional<QString> &key() const { return m_key; }
    // The map it was built from, absent when none was given.
    const std::optional<JsonMap> &parameters() const { return m_parameters; }
    QLabel *captionLabel() const { return m_caption; }
    QLabel *messageLabel() const { return m_message; }
    // The object the tree shows: the parameter map with "payload" read as JSON.
    const JsonObjectV2 &shown() const { return m_shown; }
    QTreeView *parametersView() const { return m_tree; }
    ZTJsonTreeModel *parametersModel() const { return m_model; }
    // "No parameters" without a map.
    QLabel *noParametersLabel() const { return m_noParameters; }
    ZTIconButton *closeButton() const { return m_close; }
    ZTSlideout *frame() const { return m_frame; }

    // Fires the stop event for its componentId on the bus above it.
    void stop();

protected:
    void changeEvent(QEvent *event) override;

private:
    ZTUnknownSlideout(const ZTComponentContext &context, std::optional<QString> key,
                      std::optional<JsonMap> parameters, QWidget *parent);
    void refreshTexts();
    static JsonObjectV2 shownObject(const std::optional<JsonMap> &parameters);

    ZTComponentContext m_context;
    std::optional<QString> m_key;
    std::optional<JsonMap> m_parameters;
    QLabel *m_caption = nullptr;
    QLabel *m_message = nullptr;
    JsonObjectV2 m_shown;
    ZTJsonTreeModel *m_model = nullptr;
    QTreeView *m_tree = nullptr;
    QLabel *m_noParameters = nullptr;
    ZTIconButton *m_close = nullptr;
    ZTSlideout *m_frame = nullptr;
};

} // namespace zt
