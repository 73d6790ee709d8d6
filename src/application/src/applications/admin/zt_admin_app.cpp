/*
 * Builds the tab for server administration: a log viewer above a footer of operation buttons, in a
 * centred bordered panel. A button press starts a coroutine of the model, which owns the log and
 * the busy state; the tab only shows them. When the model needs a confirmation it calls back
 * through the ask function given to it in its services. A change of the busy state comes back
 * through ON_Busy(), which locks or frees the buttons together. The frame with its viewer has to
 * be torn down before the model is disposed.
 */
#include "application/applications/admin/zt_admin_app.h"

#include "core/models/maintenance_model.h"
#include "core/stores/customers_store.h"
#include "l10n/corvane_text.h"
#include "pkg_core/i_uuid_factory.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_locale/zt_locale_model.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/dialog/zt_dialog.h"
#include "pkg_widgets/log/zt_log_viewer.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "protocol/client/client.h"
#include "widgets/buttons/zt_purpose_buttons.h"
#include "widgets/dialogs/zt_flow_question.h"
#include "widgets/form/zt_form_field_model.h"
#include "widgets/scaffold/zt_application_scaffold.h"
#include "widgets/scaffold/zt_scaffold_model.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace zt {

namespace {

constexpr int kLogInset = 20;
constexpr double kPanelWidthFactor = 1.5;
constexpr double kFallbackSlideoutWidth = 600;

// The panel the log and the buttons stand on: the dialogs' background with a border.
class ZTAdminPanel final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ThemeData &theme = ThemeQt::current();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(theme.dividerColor.value_or(theme.colorScheme.outline), 1));
        painter.setBrush(theme.dialogBackgroundColor.value_or(theme.colorScheme.surface));
        // A one pixel pen is centred on its path, so the half pixel inset keeps the whole border
        // inside the widget and on full pixels. A panel of 100 by 50 is outlined from 0.5 to 99.5
        // and from 0.5 to 49.5.
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
};

} // namespace

// Collects the services from the context, apart from ask, which the constructor adds because it
// needs the finished tab. The parameters are not used.
QWidget *ZTAdminApp::create(const ZTComponentContext &context, const std::optional<QString> &key,
                            const std::optional<JsonMap> &, QWidget *parent)
{
    ZTAdminAppServices services;
    services.client = context.client();
    services.bus = context.bus;
    services.customers = context.stores.customers;
    services.locale = context.locale;
    services.uuids = context.uuids;
    return new ZTAdminApp(context, std::move(services), key, parent);
}

ZTAdminApp::ZTAdminApp(const ZTComponentContext &context, ZTAdminAppServices services,
                       std::optional<QString> key, QWidget *parent)
    : ZTTabFrame(context, std::move(key), {}, parent)
{
    ZTTracerMixin::trace(logger());
    QPointer<ZTAdminApp> self(this);
    // A question that arrives after the tab is gone counts as answered with no, so the operation
    // behind it does not get a confirmation. This has to be set before the services are moved into
    // the model.
    services.ask = [self](ZTFlowQuestion question) -> QCoro::Task<bool> {
        if (!self)
            co_return false;
        co_return co_await self->ask(std::move(question));
    };
    m_model = new ZTAdminAppModel(std::move(services), this);

    m_body = new QWidget;
    auto *centred = new QHBoxLayout(m_body);
    centred->setContentsMargins(0, 0, 0, 0);
    m_panel = new ZTAdminPanel(m_body);
    // The width follows the form model found above the parent. Without one the fallback gives 1.5
    // * 600 = 900 pixels.
    const ZTFormFieldModel *form = ZTFormFieldModel::above(parent);
    m_panel->setFixedWidth(
        int(kPanelWidthFactor * (form ? form->slideoutWidth() : kFallbackSlideoutWidth)));
    m_panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    centred->addStretch(1);
    centred->addWidget(m_panel);
    centred->addStretch(1);

    auto *column = new QVBoxLayout(m_panel);
    // One pixel on each side keeps the children from covering the border that the panel paints.
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    m_log = new ZTLogViewer(m_model->log(),
                            {.padding = QMargins(kLogInset, kLogInset, kLogInset, kLogInset),
                             .limit = kLogLimit,
                             .showTime = false},
                            m_panel);
    column->addWidget(m_log, 1);

    // Turns a model coroutine without arguments into a press handler. The tab is looked up at the
    // time of the press, and the task is detached because a button cannot wait for it.
    const auto run = [self](QCoro::Task<> (ZTAdminAppModel::*operation)(), const char *what) {
        return [self, operation, what] {
            if (self)
                detach((self->m_model->*operation)(), what);
        };
    };
    m_buttons.append(new ZTFutureCallsButton(
        {.withLabel = true, .onPressed = run(&ZTAdminAppModel::futureCalls, "future calls")}));
    // Does not go through run, because its operation takes an argument: the state the button shows
    // at the moment of the press.
    m_maintenance = new ZTMaintenanceButton(
        this->context().maintenance,
        {.withLabel = true, .onPressed = [self] {
             if (self)
                 detach(self->m_model->maintenance(self->m_maintenance->isOn()), "maintenance");
         }});
    m_buttons.append(m_maintenance);
    m_buttons.append(new ZTUpdateScriptsButton(
        {.withLabel = true, .onPressed = run(&ZTAdminAppModel::updateScripts, "update scripts")}));
    m_buttons.append(new ZTUpdateServerButton(
        {.withLabel = true, .onPressed = run(&ZTAdminAppModel::updateServer, "update server")}));
    m_buttons.append(new ZTRestartButton(
        {.withLabel = true, .onPressed = run(&ZTAdminAppModel::restart, "restart")}));
    // Spread evenly: a flexible space before, between and after the buttons.
    QList<QWidget *> footerChildren{ZTDialogFooter::flexibleSpace()};
    // Five buttons end up between six flexible spaces, eleven children in all.
    for (ZTPurposeButton *button : m_buttons) {
        footerChildren.append(button);
        footerChildren.append(ZTDialogFooter::flexibleSpace());
    }
    column->addWidget(new ZTDialogFooter({.children = footerChildren, .cornerRadius = 0}, m_panel));

    placeFrame({.body = m_body});

    // The signal only tells of later changes, so the direct call sets the buttons to the state the
    // model has now.
    connect(&m_model->busy(), &ZTChangeNotifier::changed, this, &ZTAdminApp::ON_Busy);
    ON_Busy();
}

ZTAdminApp::~ZTAdminApp()
{
    ZTTracerMixin::trace(logger());
    // The viewer goes before the log it shows; the model then ends its runs and listeners.
    deleteFrame();
    m_model->dispose();
}

std::function<QString()> ZTAdminApp::caption(QWidget *) const
{
    return [] { return CorvaneText::current().drawerAdminTools(); };
}

// Applies to all the buttons, not just the pressed one, and reads the state afresh, so a repeated
// notification does no harm.
void ZTAdminApp::ON_Busy()
{
    // No second operation while one runs: the server's answer decides when they come back.
    const bool busy = !m_model->busy().isNotBusy();
    for (ZTPurposeButton *button : m_buttons)
        button->setDisabled(busy);
}

QCoro::Task<bool> ZTAdminApp::ask(ZTFlowQuestion question)
{
    // The dialog's own answer is all that is read after the wait: nothing of this tab.
    return askFlowQuestion(this, std::move(question));
}

} // namespace zt
