/*
 * Puts together the imposition template editor: a page preview, a fixed-width column with
 * expandable panels and a button footer, and a drawer menu for display options. ZTImpositionPanels
 * keeps at most one panel open and hands the full list to the panel widget after each tap.
 * ZTImpositionDrawer writes a toggle to the parameters model and rebuilds its menu when that model
 * notifies. ZTImpositionScaffold sends its buttons to the flow and follows the flow's busy signal
 * to enable or disable them.
 */
#include "widgets/imposition/zt_imposition_editor_frame.h"

#include "core/imposition/zt_imposition_editor_flow.h"
#include "core/imposition/zt_imposition_parameters_model.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_widgets/common/zt_scroll_container.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/dialog/zt_dialog.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_layout_icons.h"
#include "pkg_widgets/panels/zt_expansion_panel_list.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/drawer/zt_drawer_menu.h"
#include "widgets/imposition/zt_imposition_distribution_forms.h"
#include "widgets/imposition/zt_imposition_headers.h"
#include "widgets/imposition/zt_imposition_marks_forms.h"
#include "widgets/imposition/zt_imposition_other_forms.h"
#include "widgets/imposition/zt_imposition_page_preview.h"
#include "widgets/imposition/zt_imposition_size_forms.h"
#include "widgets/l10n/widgets_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace zt {

namespace zt_imposition_editor_frame {

// The logger name is not the class name, so a log filter has to use the string given here.
const Logger &drawerLogger()
{
    return Logger::get(QStringLiteral("ZTFileRecordEditorImpositionDrawer"));
}

// A header in a vertically centred, left-aligned column.
QWidget *centred(QWidget *header)
{
    // The box has no parent yet, so whoever receives it has to place it. The header becomes its
    // child and is deleted with it unless it is moved out first.
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch(1);
    column->addWidget(header, 0, Qt::AlignLeft);
    column->addStretch(1);
    return box;
}

// The column's shadow and grey left border.
class ZTImpositionColumn final : public QWidget
{
public:
    ZTImpositionColumn() { setFixedWidth(ZTImpositionScaffold::kColumnWidth); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Four one-pixel columns with alpha 40, 30, 20 and 10 form a shadow that fades to the
        // right.
        for (int i = 0; i < 4; ++i)
            painter.fillRect(QRect(i, 0, 1, height()), QColor(0, 0, 0, 40 - i * 10));
        // Drawn last, so the opaque border replaces the first shadow column and the steps 30, 20
        // and 10 remain visible.
        painter.fillRect(QRect(0, 0, 1, height()), QColor(0xBD, 0xBD, 0xBD));
    }
};

} // namespace zt_imposition_editor_frame

using namespace zt_imposition_editor_frame;

// ---- panels

ZTImpositionPanels::ZTImpositionPanels(ZTImpositionParametersModel *parameters,
                                       ZTFilenameComposerModel *composer, QWidget *metadataHeader,
                                       QWidget *metadataBody, QWidget *parent)
    : QWidget(parent)
{
    // The metadata header is the host's one widget: it moves into each new header box.
    QPointer<QWidget> ownHeader = metadataHeader;
    // These are builders, not widgets: a call makes a new header, apart from the metadata one. The
    // order must match m_bodies, because render() pairs the two by index, and both need
    // kPanelCount entries.
    m_headers = {
        [ownHeader]() -> QWidget * { return ownHeader ? centred(ownHeader.data()) : new QWidget; },
        [parameters] { return centred(new ZTImpositionOutputDeviceHeader(parameters)); },
        [parameters] { return centred(new ZTImpositionSheetHeader(parameters)); },
        [parameters] { return centred(new ZTImpositionPageHeader(parameters)); },
        [parameters] { return centred(new ZTImpositionDistributionHeader(parameters)); },
        [parameters] { return centred(new ZTImpositionFitboxHeader(parameters)); },
        [parameters] { return centred(new ZTImpositionFlowHeader(parameters)); },
        [parameters] { return centred(new ZTImpositionMarksHeader(parameters)); },
        [parameters] { return centred(new ZTImpositionOtherHeader(parameters)); },
    };
    // Bodies are created once and reused by later renders. A missing metadata body is replaced by
    // an empty widget so that the indexes of the others do not shift.
    m_bodies = {
        metadataBody ? metadataBody : new QWidget,
        new ZTImpositionOutputDeviceForm(parameters),
        new ZTImpositionSheetForm(parameters),
        new ZTImpositionPageForm(parameters),
        new ZTImpositionDistributionForm(parameters),
        new ZTImpositionFitboxForm(parameters),
        new ZTImpositionFlowForm(parameters),
        new ZTImpositionMarksForm(parameters),
        new ZTImpositionOtherForm(parameters, composer),
    };
    m_expanded = QList<bool>(kPanelCount, false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The reported state is ignored: m_expanded decides what is open, and tap() works out the new
    // state from it.
    m_list = new ZTExpansionPanelList({.expansionCallback = [this](int index, bool expanded) {
        Q_UNUSED(expanded);
        tap(index);
    }});
    layout->addWidget(m_list);
    // Needs the headers, bodies, flags and list set up above.
    render();
}

std::optional<int> ZTImpositionPanels::openPanel() const
{
    // At most one flag is true, so the first one found is the open panel.
    const qsizetype at = m_expanded.indexOf(true);
    return at < 0 ? std::nullopt : std::optional<int>(int(at));
}

void ZTImpositionPanels::tap(int index)
{
    if (index < 0 || index >= kPanelCount)
        return;
    // Read before the flags are cleared, or a tap on the open panel would open it again. With
    // panel 3 open, a tap on 3 closes it, and a tap on 5 closes 3 and opens 5.
    const bool open = !m_expanded.at(index);
    m_expanded.fill(false);
    m_expanded[index] = open;
    render();
}

void ZTImpositionPanels::render()
{
    QList<ZTExpansionPanel> panels;
    // The builder is copied into the lambda, so it does not depend on the loop variable or on
    // m_headers later.
    for (int i = 0; i < kPanelCount; ++i)
        panels.append({.headerBuilder = [make = m_headers.at(i)](bool) { return make(); },
                       .body = m_bodies.at(i),
                       .expanded = m_expanded.at(i)});
    m_list->setPanels(panels);
}

// ---- drawer

ZTImpositionDrawerHeader::ZTImpositionDrawerHeader(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(56);
    // Without this a plain child widget does not paint the Window colour set below.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ThemeQt::current().colorScheme.secondary);
    setPalette(colours);
    auto *row = new QHBoxLayout(this);
    auto *title = new QLabel(WidgetsText::current().impositionTemplateTitle());
    // Keeps Qt from reading markup into the translated title.
    title->setTextFormat(Qt::PlainText);
    QPalette text = title->palette();
    text.setColor(QPalette::WindowText, ThemeQt::current().colorScheme.onSecondary);
    title->setPalette(text);
    row->addWidget(title, 0, Qt::AlignCenter);
}

ZTImpositionDrawer::ZTImpositionDrawer(ZTImpositionParametersModel *parameters,
                                       ZTApplicationsStore *applications, QWidget *parent)
    : QWidget(parent)
    , m_parameters(parameters)
    , m_applications(applications)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The drawer also works without parameters: the menu is still built, with empty labels, and
    // taps do nothing.
    if (m_parameters)
        connect(m_parameters, &ZTChangeNotifier::changed, this, &ZTImpositionDrawer::rebuild);
    // The layout has to exist by now, since rebuild() adds the menu to it.
    rebuild();
}

QStringList ZTImpositionDrawer::labels() const
{
    const WidgetsText &texts = WidgetsText::current();
    // The word names what a tap will do, not the present state: an option that is on gets the hide
    // text.
    const auto word = [&texts](bool on) {
        return on ? texts.impositionHide() : texts.impositionShow();
    };
    if (!m_parameters)
        return {};
    // The order is shared with the cases in tap() and the entries in rebuild(); a change in one
    // place must be made in all three.
    return {word(m_parameters->showPageBoxes()) + u' ' + texts.impositionPageBoxes(),
            word(m_parameters->showDebugInfo()) + u' ' + texts.impositionDebugInfo(),
            word(m_parameters->showDimensions()) + u' ' + texts.impositionDimensions()};
}

void ZTImpositionDrawer::tap(int entry)
{
    if (!m_parameters)
        return;
    static const char *const names[] = {"_ON_MenuItemPageBoxesClick", "_ON_MenuItemDebugInfoClick",
                                        "_ON_MenuItemDimensionsClick"};
    // Must come before names is indexed; the valid entries are 0 to 2.
    if (entry < 0 || entry > 2)
        return;
    drawerLogger().log(Level::FINE, QString::fromLatin1(names[entry]));
    switch (entry) {
    case 0:
        // The menu label is not touched here; it changes when the model notifies and rebuild()
        // runs.
        m_parameters->setShowPageBoxes(!m_parameters->showPageBoxes());
        break;
    case 1:
        m_parameters->setShowDebugInfo(!m_parameters->showDebugInfo());
        break;
    default:
        m_parameters->setShowDimensions(!m_parameters->showDimensions());
        break;
    }
}

void ZTImpositionDrawer::rebuild()
{
    // A tap in this menu can lead here through the model, so the old menu may still be handling
    // its own click. deleteLater lets that finish, and hide keeps it from showing beside the new
    // menu until then.
    if (m_menu) {
        m_menu->hide();
        m_menu->deleteLater();
    }
    const QStringList shown = labels();
    QList<ZTDrawerMenuItem> items;
    const QList<std::pair<ZTIcons, bool>> entries{
        {ZTLayoutIcons::pageboxes, true},
        {ZTAppIcons::bugReport, true},
        {ZTControlIcons::fullscreen, false}, // built, never shown: dimensions stay off here
    };
    for (int i = 0; i < entries.size(); ++i) {
        // value() gives an empty string when labels() returned an empty list, where at() would
        // assert.
        const QString label = shown.value(i);
        // An entry that yields no item is skipped. The handler holds i, the place in entries, so
        // tap() gets the right number even if the menu has fewer items.
        if (std::optional<ZTDrawerMenuItem> item = ZTDrawerMenuItem::render(
                entries.at(i).first, {}, [label] { return label; },
                [this, i](const ZTApplicationInfo &) { tap(i); }, entries.at(i).second))
            items.append(*item);
    }
    // The header is created anew each time, along with the menu that receives it.
    m_menu = new ZTDrawerMenu({.header = new ZTImpositionDrawerHeader,
                               .items = items,
                               .backgroundColor = ThemeQt::current().canvasColor,
                               .size = {500, 768},
                               .applications = m_applications});
    layout()->addWidget(m_menu);
}

// ---- scaffold

ZTImpositionScaffold::ZTImpositionScaffold(Parts parts, QWidget *parent)
    : QWidget(parent)
    , m_flow(parts.flow)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Without a preview the stretch takes its place and keeps the column at the right edge.
    if (parts.preview) {
        m_preview = new ZTImpositionPagePreview(*parts.preview);
        row->addWidget(m_preview, 1);
    } else {
        row->addStretch(1);
    }
    m_column = new ZTImpositionColumn;
    auto *column = new QVBoxLayout(m_column);
    // The left margin of 1 leaves the border line painted by ZTImpositionColumn uncovered.
    column->setContentsMargins(1, 0, 0, 0);
    column->setSpacing(2);
    m_panels = new ZTImpositionPanels(parts.parameters, parts.composer, parts.metadataHeader,
                                      parts.metadataBody);
    // The panels scroll and take the spare height, so the footer stays at the bottom of the
    // column.
    column->addWidget(new ZTScrollContainer(m_panels), 1);
    auto *validate =
        new ZTValidateButton({.onPressed = [this] { press(false); }, .withLabel = true});
    auto *cancel = new ZTCancelButton({.onPressed =
                                           [this] {
                                               // Cancel goes straight to the flow, without the busy
                                               // check in press(), so it also works during a save.
                                               if (m_flow)
                                                   m_flow->cancel();
                                           },
                                       .withLabel = true});
    auto *save = new ZTSaveButton({.onPressed = [this] { press(true); }, .withLabel = true});
    m_validate = validate;
    m_cancel = cancel;
    m_save = save;
    column->addWidget(new ZTDialogFooter(
        {.children = {validate, ZTDialogFooter::flexibleSpace(), cancel, save}}));
    row->addWidget(m_column);
    // A flow is optional; without one the buttons are shown but do nothing.
    if (m_flow)
        connect(m_flow, &ZTImpositionEditorFlow::busyChanged, this,
                &ZTImpositionScaffold::showBusy);
}

void ZTImpositionScaffold::press(bool saves)
{
    // A press that arrives while the flow is busy is dropped, not queued.
    if (!m_flow || m_flow->isBusy())
        return;
    // The buttons are disabled before the flow is called, so they do not depend on busyChanged for
    // that.
    showBusy(true);
    detach(saves ? m_flow->save() : m_flow->validate(),
           saves ? "saving an imposition template" : "validating an imposition template");
    // If the flow did not become busy, no busyChanged can be counted on to enable the buttons
    // again, so it is done here. Otherwise they wait for the signal. The flow pointer is tested
    // again after the call.
    if (m_flow && !m_flow->isBusy())
        showBusy(false); // nothing was sent
}

void ZTImpositionScaffold::showBusy(bool busy)
{
    // Cancel is left alone on purpose of the rule above: it stays usable while the flow is busy.
    m_validate->setEnabled(!busy);
    m_save->setEnabled(!busy);
}

} // namespace zt
