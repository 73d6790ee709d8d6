#pragma once

#include "core/composition/zt_component_context.h"
#include "pkg_core/logging.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace zt {

class ZTLocaleModel;

class ZTEventBus;
class ZTTextLabel;
struct ZTApplicationCaptionResponseEvent;

// The title of an application or slideout. It does not know the text: once it is in the tree
// it asks the tabbed container (on the application bus) for the caption of its component and
// shows what the answered function gives, read again at every drawing and on a language
// change. Shows nothing until an answer comes; later answers with another function replace it.
// The text is plain, never markup.
class ZTApplicationCaption final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTApplicationCaption")

    struct Params
    {
        QString componentId;
        bool center = false; // else left-aligned, vertically centred
        bool upperCase = false;
    };

    // It asks on the context's bus and redraws when the context's locale model changes.
    ZTApplicationCaption(const ZTComponentContext &context, Params params,
                         QWidget *parent = nullptr);
    ~ZTApplicationCaption() override;

    const QString &componentId() const { return m_params.componentId; }
    bool hasCaption() const { return static_cast<bool>(m_caption); }
    // The text now shown.
    QString text() const;
    ZTTextLabel *label() const { return m_label; }

    // Reads the caption function again.
    void redraw();

Q_SIGNALS:
    // Emitted after each drawing of a new caption function.
    void redrawn();

protected:
    bool event(QEvent *event) override;

private:
    void attach();
    void followLocale();
    void EB_ApplicationCaptionResponse(const ZTApplicationCaptionResponseEvent &event);

    Params m_params;
    ZTTextLabel *m_label;
    std::function<QString()> m_caption;
    QString m_captionText; // the text of m_caption when it came, to tell a repeated answer
    QPointer<ZTEventBus> m_bus;
    QPointer<ZTLocaleModel> m_locale;
    QMetaObject::Connection m_localeChanged;
};

} // namespace zt
