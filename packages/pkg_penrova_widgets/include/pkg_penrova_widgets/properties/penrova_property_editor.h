#pragma once

#include "pkg_penrova/l10n/penrova_text.h"
#include "pkg_penrova/models/canvas_model.h"
#include "pkg_penrova/models/element_model.h"
#include "pkg_widgets/dialog/zt_dialog.h"

// moc cannot parse the coroutine headers that the modal host brings.
#ifndef Q_MOC_RUN
#include "pkg_widgets/dialog/zt_modal_host.h"
#endif

#include <QPointer>
#include <QRgb>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

class QHBoxLayout;

namespace zt {
class ZTText;
}

namespace zt::penrova {

class PenrovaEventBus;

// The host's colour chooser: opened with the current colour, it answers the chosen one or none.
using PenrovaColorChooser = std::function<QCoro::Task<std::optional<QRgb>>(QRgb current)>;

// What the panel hands every editor: the editor's bus, the host's colour chooser and how long
// a dialog waits after its answer before it closes (tests run it short).
struct PenrovaPropertyServices
{
    PenrovaEventBus *bus = nullptr;
    PenrovaColorChooser chooseColor = {};
    std::chrono::milliseconds dialogCloseDelay = ZTModalAnswer<int>::kDefaultDelay;
};

// One row of the property panel: bound to an element, it shows that element's values and
// changes them through its setters. The panel keeps the rows of one shape and binds them to
// each element it shows, so a row never assumes its element stays: an answer that arrives
// after a dialog or the colour chooser goes to the element of the id the row had when it was
// tapped, found again in the document shown then, else nowhere.
class PenrovaPropertyEditor : public QWidget
{
    Q_OBJECT
public:
    // Between the row's ends and its label and control.
    static constexpr int kInset = 5;

    PenrovaPropertyEditor(PenrovaPropertyServices services, QWidget *parent = nullptr);

    // Shows the element's values now; again at every call (the panel calls it after each change).
    void bind(ElementModel &element);
    // The bound element while it lives in the document shown, else null.
    ElementModel *element() const;

protected:
    virtual void refresh(const ElementProperties &properties) = 0;
    // Sets the row's fixed texts in the language of the moment; called by each row's
    // constructor and again when the locale changes (a refresh follows then).
    virtual void retranslate() {}
    void changeEvent(QEvent *event) override;

    const PenrovaPropertyServices &services() const { return m_services; }
    const penrova_l10n::PenrovaText &texts() const { return penrova_l10n::PenrovaText::of(this); }
    // The element of that id in the document the bound element's canvas shows now.
    ElementModel *elementOf(const QString &id) const;

    // The row's layout: label at the left, control at the right, `kInset` from either end.
    QHBoxLayout *row() const { return m_row; }
    // A label at the left end of the row; its text is set at every refresh by the row.
    ZTText *addLabel();

private:
    PenrovaPropertyServices m_services;
    QPointer<ElementModel> m_element;
    QPointer<CanvasModel> m_canvas;
    QHBoxLayout *m_row = nullptr;
};

} // namespace zt::penrova
