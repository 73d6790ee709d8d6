/*
 * Shows a workbench tab where an entry is picked from a dropdown or reached with the previous and
 * next buttons, and its page is built below the toolbar. The permission is worked out once in
 * create, and a refused user gets a single label instead of toolbar and page. Dropdown and buttons
 * all go through select, which stores the entry and then rebuilds both toolbar and page from
 * m_selected. The column model is owned here, offered to the pages through a provider, and given
 * its widths at the first resize that has a width.
 */
#include "application/applications/test_workbench/zt_test_app.h"

#include "core/test_workbench/zt_test_page_list.h"
#include "core/test_workbench/zt_test_workbench_launchers.h"
#include "l10n/shared_text.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_scroll_container.h"
#include "pkg_widgets/dropdown/zt_dropdown.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "widgets/form/zt_form_field_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace zt {

namespace {

const QColor kWorkbenchBodyColor = QColor::fromRgba(0xFFF5F5F5);
const QColor kWorkbenchToolbarColor = QColor::fromRgba(0xFFE0E0E0);

void fillWorkbenchBackground(QWidget *widget, const QColor &color)
{
    // Without auto fill a plain child widget does not paint its own Window colour and the parent's
    // background shows through.
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
}

} // namespace

QWidget *ZTTestApp::create(const ZTComponentContext &context, const std::optional<QString> &key,
                           const std::optional<JsonMap> &parameters, QWidget *parent)
{
    ZTTestAppServices services = ZTTestAppServices::of(context);
    // Has to be worked out before the return, where services is moved into the new object.
    const bool allowed = ZTTestWorkbenchLaunchers::allowed(services.userInfo, services.folders,
                                                           services.configuration);
    return new ZTTestApp(context, key, parameters, std::move(services), allowed, parent);
}

ZTTestApp::ZTTestApp(const ZTComponentContext &context, std::optional<QString> key,
                     std::optional<JsonMap> parameters, ZTTestAppServices services, bool allowed,
                     QWidget *parent)
    : ZTTabFrame(context, std::move(key), std::move(parameters), parent)
    , m_services(std::move(services))
    , m_allowed(allowed)
    , m_selected(ZTTestPageList::kFirstEntry)
{
    logger().log(Level::FINE, QStringLiteral("made, %1").arg(m_allowed ? "allowed" : "refused"));
    // This app gets a model of its own, started with the values of the one above if there is one.
    // The widths set in resizeEvent therefore go to this model and not to the one above. It must
    // exist before renderBody, which passes its raw pointer to the provider.
    const ZTFormFieldModel *root = ZTFormFieldModel::above(parent ? parent : this);
    m_columns = std::make_shared<ZTFormFieldModel>(root ? root->values() : ZTFormFieldValues{});
    placeFrame({.body = renderBody()});
}

ZTTestApp::~ZTTestApp()
{
    // Done here while the members still exist. The QWidget destructor deletes leftover children
    // only after this class has released its members, among them m_columns, which the page area
    // knows by raw pointer.
    deleteFrame();
}

std::function<QString()> ZTTestApp::caption(QWidget *) const
{
    return currentText(&SharedText::testAppCaption);
}

QWidget *ZTTestApp::renderBody()
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("workbench-body"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The refused body returns before the toolbar and the page box are made, which is why select
    // tests m_allowed and resizeEvent tests m_pageBox.
    if (!m_allowed) {
        auto *refused = new QLabel(SharedText::current().testAppTestersOnly());
        refused->setObjectName(QStringLiteral("workbench-refused"));
        refused->setTextFormat(Qt::PlainText);
        refused->setAlignment(Qt::AlignCenter);
        column->addWidget(refused);
        return body;
    }
    fillWorkbenchBackground(body, kWorkbenchBodyColor);
    m_toolbar = new QWidget;
    m_toolbar->setObjectName(QStringLiteral("workbench-toolbar"));
    fillWorkbenchBackground(m_toolbar, kWorkbenchToolbarColor);
    auto *bar = new QHBoxLayout(m_toolbar);
    bar->setContentsMargins(8, 4, 8, 4);
    column->addWidget(m_toolbar);

    // The provider sits on the area, so it stands above each page that showPage puts in the page
    // box. It does not own the model; m_columns does.
    auto *area = new QWidget;
    area->setObjectName(QStringLiteral("workbench-page-area"));
    (new ZTProvider(area))->provideExternal<ZTFormFieldModel>(m_columns.get());
    auto *areaLayout = new QVBoxLayout(area);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    m_pageBox = new QWidget;
    m_pageBox->setObjectName(QStringLiteral("workbench-page-box"));
    m_pageLayout = new QVBoxLayout(m_pageBox);
    m_pageLayout->setContentsMargins(0, 0, 0, 0);
    areaLayout->addWidget(m_pageBox);
    // The page box gets a fixed height in resizeEvent, and this stretch takes whatever height is
    // left.
    areaLayout->addStretch(1);
    column->addWidget(area, 1);

    // Both need the widgets made above: renderToolbar refills the layout of m_toolbar, and
    // showPage builds into m_pageBox, which by now is inside the area with the provider.
    renderToolbar();
    showPage();
    return body;
}

void ZTTestApp::renderToolbar()
{
    auto *bar = static_cast<QHBoxLayout *>(m_toolbar->layout());
    // select is reached from the callbacks of these very widgets, so they are hidden at once but
    // deleted only when control is back in the event loop. Deleting the layout item does not
    // delete its widget. The stretch is an item without a widget.
    while (QLayoutItem *item = bar->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    QList<ZTDropdownOption> options;
    // The callbacks hold a guarded pointer, so one that arrives after the app is gone does
    // nothing.
    QPointer<ZTTestApp> self(this);
    for (const QString &entry : ZTTestPageList::entries()) {
        const bool chosen = entry == m_selected;
        options.append({.value = entry,
                        .label = [entry] { return entry; },
                        // The entry shown already keeps its page.
                        .onSelect = chosen ? std::function<void(const QVariant &)>()
                                           : [self](const QVariant &value) {
                                                 // A null value from the dropdown stands for no
                                                 // entry; other values are taken as the entry's text.
                                                 if (self)
                                                     self->select(value.isNull()
                                                                      ? ZTTestPageList::kNoEntry
                                                                      : value.toString());
                                             },
                        .icon = ZTControlIcons::radioButtonChecked});
    }
    m_dropdown = new ZTDropdown(
        {.options = std::move(options),
         .mode = ZTDropdownMode::label,
         .tooltip = [] { return QStringLiteral("Select a widget"); },
         .child = new ZTDropdownSelectedItem({.label = [entry = m_selected] { return entry; }})});
    m_dropdown->setObjectName(QStringLiteral("workbench-dropdown"));
    bar->addWidget(m_dropdown);
    bar->addStretch(1);
    // The target is worked out from m_selected at the moment of the press, but the disabled flag
    // is fixed when the button is made. The toolbar must therefore be rebuilt after each change of
    // entry.
    m_previous =
        new ZTIconButton({.onPressed =
                              [self] {
                                  if (self)
                                      self->select(ZTTestPageList::previous(self->m_selected));
                              },
                          .icon = ZTControlIcons::previous,
                          .disabled = !ZTTestPageList::previousEnabled(m_selected)});
    m_previous->setObjectName(QStringLiteral("workbench-previous"));
    m_next = new ZTIconButton({.onPressed =
                                   [self] {
                                       if (self)
                                           self->select(ZTTestPageList::next(self->m_selected));
                                   },
                               .icon = ZTControlIcons::next,
                               .disabled = !ZTTestPageList::nextEnabled(m_selected)});
    m_next->setObjectName(QStringLiteral("workbench-next"));
    bar->addWidget(m_previous);
    bar->addWidget(m_next);
}

void ZTTestApp::select(const QString &entry)
{
    // Choosing the entry already shown returns before anything is rebuilt, so its page keeps its
    // state.
    if (!m_allowed || entry == m_selected)
        return;
    logger().log(Level::FINE, entry);
    m_selected = entry;
    renderToolbar();
    showPage();
}

void ZTTestApp::showPage()
{
    // The page left goes now, with its models and rows.
    while (QLayoutItem *item = m_pageLayout->takeAt(0)) {
        // A layout item does not own its widget, so the widget is deleted by hand, and first,
        // since the item is the way to reach it. The page goes along as a descendant of the
        // widget.
        delete item->widget();
        delete item;
    }
    // The page stands at the top left of the area, whatever its size.
    auto *holder = new QWidget(m_pageBox);
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
    // The holder already has the page box as its parent, so the page can find the column model
    // above it while it is being constructed.
    m_page = ZTTestPages::make(m_selected, m_services, holder);
    column->addWidget(m_page, 0, Qt::AlignTop | Qt::AlignLeft);
    column->addStretch(1);
    if (ZTTestPageList::scrolls(m_selected))
        m_pageLayout->addWidget(new ZTScrollContainer(holder, {}, m_pageBox));
    else
        m_pageLayout->addWidget(holder);
}

void ZTTestApp::resizeEvent(QResizeEvent *event)
{
    ZTTabFrame::resizeEvent(event);
    // Null for a refused user, who has no page to size.
    if (!m_pageBox)
        return;
    // A tab lower than kReservedHeight gives a height of 0 instead of a negative one.
    m_pageBox->setFixedHeight(std::max(0, event->size().height() - kReservedHeight));
    // The columns follow the width of the first layout only; the page made before it is
    // made again over them.
    if (!m_columnsFixed && event->size().width() > 0) {
        // Set before showPage, so a resize that follows from the rebuild does not come in here
        // again. An event of width 0 leaves the flag unset, and the next event gets its turn.
        m_columnsFixed = true;
        m_columns->setValues(
            m_columns->copyWithForColumns(event->size().width() - kPageRoom)->values());
        showPage();
    }
}

} // namespace zt
