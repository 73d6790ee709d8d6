#pragma once

#include "pkg_core/logging.h"
#include "pkg_penrova/providers/penrova_editor_context.h"
#include "widgets/penrova/zt_penrova_canvas_host.h"

#include <QColor>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPropertyAnimation;
class QPushButton;

namespace zt::penrova {
class PenrovaFab;
class PenrovaProperties;
} // namespace zt::penrova

namespace zt {

// The layout editor's left side: the canvas over its host, the floating add button at the
// bottom right (10 from the edges) with the host's "Load demo design", and the property card at
// its corner (top right, a tap on its title bar slides it to the other top corner in 100 ms).
// Colour choices open the colour sheet over the window; a chosen colour joins the document's
// colours. While busy the canvas and the button take no input. A load that failed shows its
// message over the canvas with Retry.
class ZTPenrovaEditorStage final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTPenrovaEditorStage")

    static constexpr int kFabInset = 10;
    static constexpr int kPanelMargin = 15;
    static constexpr int kSlideMs = 100;
    // Where the demo design is compiled in.
    static const QString &demoDocumentPath();

    struct Params
    {
        // The providers and the language; the bus is the stage's own.
        penrova::PenrovaEditorContext context = {};
        penrova::PenrovaCanvasSettings settings = {};
        penrova::PenrovaCanvasTimeouts timeouts = {};
        // The rich-text toolbar's families.
        std::function<QStringList()> fontFamilies = {};
    };

    explicit ZTPenrovaEditorStage(Params params, QWidget *parent = nullptr);
    ~ZTPenrovaEditorStage() override;

    ZTPenrovaCanvasHost &host() { return *m_host; }
    penrova::PenrovaEventBus &bus() { return m_host->bus(); }
    penrova::PenrovaFab *fab() const { return m_fab; }
    penrova::PenrovaProperties *properties() const { return m_properties; }
    QWidget *demoButton() const { return m_demo; }
    QWidget *failurePanel() const { return m_failure; }
    QPushButton *retryButton() const { return m_retry; }

    // The built-in demo document (an empty map when the resource does not read).
    static JsonMapPtr demoDocument();
    // As the demo button: closes the button, unselects, loads the demo design.
    void loadDemo();

    // The colours of the document and those picked since, as hex texts.
    const QStringList &documentColors() const { return m_documentColors; }
    // As a colour choice of the panel or the button: the sheet over the window; its colour,
    // else the given one when it closed without a choice, goes to the document's colours and
    // the bus. None when the stage went meanwhile.
    QCoro::Task<std::optional<QColor>> chooseColor(QColor current);

    Qt::Alignment propertiesCorner() const { return m_corner; }
    // As a tap on the property card's title bar.
    void togglePropertiesCorner();

    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    // A message over the canvas with Retry (none: hidden).
    void showLoadFailure(std::optional<QString> message, std::function<void()> retry = {});

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPoint propertiesPosition(Qt::Alignment corner) const;
    void placeChildren();

    std::unique_ptr<ZTPenrovaCanvasHost> m_host;
    penrova::PenrovaFab *m_fab = nullptr;
    QWidget *m_demo = nullptr;
    penrova::PenrovaProperties *m_properties = nullptr;
    QPropertyAnimation *m_slide = nullptr;
    QWidget *m_failure = nullptr;
    QLabel *m_failureText = nullptr;
    QPushButton *m_retry = nullptr;
    std::function<void()> m_onRetry;
    QStringList m_documentColors;
    ZTSubscription m_colours;
    ZTSubscription m_demoReady;
    Qt::Alignment m_corner = Qt::AlignTop | Qt::AlignRight;
    ZTTextLanguage m_language = ZTTextLanguage::nl;
    bool m_busy = false;
};

} // namespace zt
