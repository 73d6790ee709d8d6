/*
 * Builds the panel from which a week's order mail is tested and sent to the shops, with counters,
 * a filterable shop table and a mail form. The state lives in the week mail model and its shop
 * list: widgets call into them, and their signals lead back to the refresh methods. The typed mail
 * is kept in an edit session that survives rebuilds of the form, and reportMail copies it to the
 * model. The model has to exist before the body is built, since an unusable payload leaves most
 * widgets unmade.
 */
#include "application/applications/dashboard/zt_week_mail_slideout.h"

#include "application/applications/dashboard/zt_dashboard_tiles.h"
#include "application/applications/dashboard/zt_shop_order_table.h"
#include "core/apps/zt_application_events.h"
#include "core/apps/zt_application_info.h"
#include "core/dashboard/zt_week_mail_model.h"
#include "core/edit/zt_record_edit_session.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/folders_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "l10n/corvane_text.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "protocol/records/entity_records.h"
#include "widgets/data_paging/zt_data_pager.h"
#include "widgets/dialogs/zt_yes_no_dialog.h"
#include "widgets/form/zt_form_field_model.h"
#include "widgets/l10n/widgets_text.h"
#include "widgets/metadata/zt_metadata_container.h"
#include "widgets/metadata/zt_metadata_editors.h"
#include "widgets/metadata/zt_metadata_settings.h"
#include "widgets/slideout/zt_slideout.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zt {

namespace {

const CorvaneText &mailTexts()
{
    return CorvaneText::current();
}

} // namespace

// ---- the slideout

QWidget *ZTDashboardEmailLijstDnaItemsSlideout::create(const ZTComponentContext &context,
                                                       const std::optional<QString> &,
                                                       const std::optional<JsonMap> &parameters,
                                                       QWidget *parent)
{
    return new ZTDashboardEmailLijstDnaItemsSlideout(context, parameters, parent);
}

ZTDashboardEmailLijstDnaItemsSlideout::ZTDashboardEmailLijstDnaItemsSlideout(
    const ZTComponentContext &context, std::optional<JsonMap> parameters, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_parameters(std::move(parameters))
{
    // Kept for close(), which names this component in the stop event. Without parameters the id
    // stays empty and close() fires nothing.
    if (m_parameters)
        m_componentId = ZTApplicationInfo::fromMap(*m_parameters).componentId;
    // The question may come, or be answered, when the panel is already gone, so the port holds a
    // guarded pointer and not this.
    QPointer<ZTDashboardEmailLijstDnaItemsSlideout> self(this);
    ZTWeekMailPort port;
    port.ask = [self](ZTFlowQuestion question) -> QCoro::Task<bool> {
        // The coroutine takes its data as parameters and captures nothing. Parameters are copied
        // into the coroutine's frame, while captures live in the lambda object, which may be gone
        // by the time the dialog is answered.
        return [](QPointer<ZTDashboardEmailLijstDnaItemsSlideout> opener,
                  ZTFlowQuestion q) -> QCoro::Task<bool> {
            // A panel that is gone counts as a no. So does every answer other than kYes, including
            // a dialog that ends without one.
            if (!opener)
                co_return false;
            const std::optional<QString> answer =
                co_await ZTYesNoDialog::ask(opener, {.title = [t = q.title] { return t; },
                                                     .question = [t = q.question] { return t; },
                                                     .icon = q.icon,
                                                     .iconColor = QColor(0xFFFFC107)});
            co_return answer == ZTYesNoDialog::kYes;
        }(self, std::move(question));
    };
    // Made before any widget: renderBody() asks it whether the payload is usable and connects to
    // its signals.
    m_model = new ZTWeekMailModel(
        dashboardServicesOf(context), ZTWeekMailPayload::ofLaunch(m_parameters),
        {.sendWait = std::chrono::seconds(5),
         .testMailFallbackAddress = ZTWeekMailSettings::testMailFallbackAddress()},
        std::move(port), this);

    // Parented at once: without a usable payload Test and Send stand in no footer.
    m_caption = new QLabel(this);
    m_close = new QPushButton(this);
    m_test = new QPushButton(this);
    m_send = new QPushButton(this);
    m_test->setObjectName(QStringLiteral("week-mail-test"));
    m_send->setObjectName(QStringLiteral("week-mail-send"));
    m_close->setObjectName(QStringLiteral("week-mail-close"));
    connect(m_close, &QPushButton::clicked, this, [this] { close(); });
    connect(m_test, &QPushButton::clicked, this,
            [this] { detach(m_model->sendTest(), "sending a test mail"); });
    connect(m_send, &QPushButton::clicked, this,
            [this] { detach(m_model->sendToShops(), "sending the shops' mails"); });
    auto *spacer = new QWidget;
    // Takes up the free width, which pushes the buttons to the far end of the footer.
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    QList<QWidget *> buttons{spacer, m_close};
    if (m_model->isUsable()) {
        buttons.append(m_test);
        buttons.append(m_send);
    } else {
        // As children of the panel outside any layout, they would otherwise appear in its corner
        // once it is shown.
        m_test->hide();
        m_send->hide();
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ZTSlideout({.caption = m_caption,
                                      .content = renderBody(),
                                      .buttons = buttons,
                                      .scroll = true,
                                      .padding = true,
                                      .applications = context.applications},
                                     this));
    // Runs after the body is built because it writes into its widgets. Loading comes last, so the
    // signals it brings find each widget and connection in place.
    retranslate();
    m_model->load();
}

ZTDashboardEmailLijstDnaItemsSlideout::~ZTDashboardEmailLijstDnaItemsSlideout() = default;

// Hands out a function instead of a text, so a caller that asks again after a language switch gets
// the new wording.
std::function<QString()> ZTDashboardEmailLijstDnaItemsSlideout::caption(QWidget *) const
{
    return [] { return mailTexts().weekMailCaption(); };
}

// Builds and connects the body; the returned widget has no parent yet. With an unusable payload it
// stops after a placeholder, so the heading, table, form and other body members are not made. Code
// that touches them has to check isUsable() first or be connected only below this point.
QWidget *ZTDashboardEmailLijstDnaItemsSlideout::renderBody()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 5, 0, 5);
    column->setSpacing(10);
    if (!m_model->isUsable()) {
        auto *none = new QLabel(QStringLiteral("--"), content);
        none->setObjectName(QStringLiteral("week-mail-none"));
        column->addWidget(none);
        column->addStretch(1);
        return content;
    }
    ZTShopOrderList &shops = m_model->shops();
    m_heading = new QLabel(content);
    // 1.4 times the normal size, so 15 pixels become 21. The form's heading further down uses the
    // same font.
    QFont headingFont = m_heading->font();
    // The theme's fonts are sized in pixels (their point size reads -1).
    if (headingFont.pixelSize() > 0)
        headingFont.setPixelSize(qRound(headingFont.pixelSize() * 1.4));
    else
        headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    headingFont.setBold(true);
    m_heading->setFont(headingFont);
    m_heading->setTextFormat(Qt::PlainText);
    column->addWidget(m_heading);

    auto *counters = new QFormLayout;
    // The positions have fixed meanings that retranslate() and refreshCounters() share: 0 campaign
    // status, 1 approved, 2 open, 3 not ordered.
    for (int i = 0; i < 4; ++i) {
        m_counterLabels[i] = new QLabel(content);
        m_counters[i] = new QLabel(content);
        m_counters[i]->setAlignment(Qt::AlignRight);
        counters->addRow(m_counterLabels[i], m_counters[i]);
    }
    column->addLayout(counters);

    auto *filterRow = new QHBoxLayout;
    filterRow->setSpacing(5);
    m_filterLabel = new QLabel(content);
    m_status = new QComboBox(content);
    m_status->setObjectName(QStringLiteral("week-mail-status"));
    m_filterCount = new QLabel(content);
    m_filterCount->setStyleSheet(QStringLiteral("color: grey;"));
    filterRow->addWidget(m_filterLabel);
    filterRow->addWidget(m_status);
    filterRow->addStretch(1);
    filterRow->addWidget(m_filterCount);
    column->addLayout(filterRow);
    // activated comes only from a choice by the user, so refilling the box in retranslate() does
    // not touch the filter. The counters are refreshed by hand because statusFilterChanged is not
    // connected to them here.
    connect(m_status, &QComboBox::activated, this, [this](int index) {
        m_model->shops().setStatusFilter(ZTShopOrderList::statuses().value(index));
        refreshCounters();
    });

    auto *searchRow = new QHBoxLayout;
    m_search = new QLineEdit(content);
    m_search->setObjectName(QStringLiteral("week-mail-search"));
    m_search->setClearButtonEnabled(true);
    m_search->setMaximumWidth(260);
    searchRow->addStretch(1);
    searchRow->addWidget(m_search);
    column->addLayout(searchRow);
    // The search stays usable while busy: it does not change the selection.
    connect(m_search, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_model->shops().setSearch(text); });

    // The panel owns the table model, as a view does not own the model it shows.
    m_tableModel = new ZTShopOrderTableModel(shops, this);
    m_table = new QTableView(content);
    m_table->setObjectName(QStringLiteral("week-mail-table"));
    m_table->setModel(m_tableModel);
    ZTShopOrderDelegate::install(*m_table);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(32);
    m_table->horizontalHeader()->setFixedHeight(32);
    m_table->horizontalHeader()->setStretchLastSection(true);
    // Shops are chosen by their ticks, so the view's own selection is switched off.
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    // Room for the header and a full page at 32 pixels each, so a short page does not shrink the
    // table. A page size of 10 would give 32 * 11 + 4 = 356.
    m_table->setMinimumHeight(32 * (ZTShopOrderList::kPageSize + 1) + 4);
    QFont small = m_table->font();
    small.setPointSize(10);
    m_table->setFont(small);
    connect(m_table->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        // The table model's disabled state covers the cells but not the header, so the busy check
        // is repeated here.
        if (section != 0 || !m_model->busy().isNotBusy())
            return;
        // Only a fully ticked list is unticked. With none or some ticked, value_or gives false and
        // the click ticks all filtered shops.
        const std::optional<bool> all = m_model->shops().filteredSelection();
        m_model->shops().setFilteredSelected(!all.value_or(false));
    });
    column->addWidget(m_table);

    auto *pagerRow = new QHBoxLayout;
    m_selected = new QLabel(content);
    // The pager works on the list's own paging object, whose changed signal also makes the table
    // model reload; the two need no direct link.
    m_pager = new ZTDataPager(content, &shops.paging());
    pagerRow->addWidget(m_selected);
    pagerRow->addStretch(1);
    pagerRow->addWidget(m_pager);
    column->addLayout(pagerRow);

    m_form = new QWidget(content);
    auto *form = new QVBoxLayout(m_form);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(10);
    m_formHeading = new QLabel(m_form);
    m_formHeading->setFont(headingFont);
    form->addWidget(m_formHeading);
    m_variables = new QComboBox(m_form);
    m_variables->setObjectName(QStringLiteral("week-mail-variables"));
    form->addWidget(m_variables, 0, Qt::AlignLeft);
    m_testBlocker = new QLabel(m_form);
    m_testBlocker->setStyleSheet(QStringLiteral("color: grey;"));
    form->addWidget(m_testBlocker);
    column->addWidget(m_form);
    column->addStretch(1);
    // The box works as a menu: entry 0 is its caption, the others are variables. Going back to 0
    // from code does not emit activated, so the handler does not call itself.
    connect(m_variables, &QComboBox::activated, this, [this](int index) {
        if (index > 0)
            insertVariable(m_variables->itemText(index));
        m_variables->setCurrentIndex(0);
    });

    connect(&shops, &ZTShopOrderList::rowsChanged, this, [this] { refreshCounters(); });
    connect(&shops, &ZTShopOrderList::filteredChanged, this, [this] { refreshCounters(); });
    connect(&shops, &ZTShopOrderList::selectionChanged, this, [this] {
        refreshCounters();
        refreshForm();
    });
    // The heading is filled here and not in retranslate(). The form is looked at again because its
    // proposed subject needs the folder names.
    connect(m_model, &ZTWeekMailModel::foldersChanged, this, [this] {
        m_heading->setText(m_model->heading());
        refreshForm();
    });
    connect(m_model, &ZTWeekMailModel::variablesChanged, this, [this] { refreshForm(); });
    // A template found after the form was made still goes with the mail, unless one was chosen.
    connect(m_model, &ZTWeekMailModel::templateIdChanged, this, [this] {
        const QString key = ZTMailFormModel::kTemplateId.toString();
        // A number in the session means a template is already set, by an earlier find or by the
        // user, and it is left alone.
        if (m_mailSession && m_model->templateId() &&
            !std::holds_alternative<qint64>(m_mailSession->value(key))) {
            // The session and the model's mail are separate, so the new template has to be
            // reported to reach the mail that is sent.
            m_mailSession->setValue(key, *m_model->templateId());
            reportMail();
        }
    });
    connect(m_model, &ZTWeekMailModel::mailChanged, this, [this] { refreshButtons(); });
    // Locks or frees the filter, ticks, pager and form together as the model's work starts and
    // ends. The mail form is rebuilt only if it was made before, because buildMailForm() needs it
    // and its session.
    connect(&m_model->busy(), &ZTChangeNotifier::changed, this, [this] {
        const bool idle = m_model->busy().isNotBusy();
        m_status->setEnabled(idle);
        m_tableModel->setEnabled(idle);
        m_pager->setEnabled(idle);
        m_form->setEnabled(idle);
        if (m_mailForm)
            buildMailForm();
        refreshButtons();
    });
    // Settles the form's visibility and the buttons before the first signal arrives.
    refreshForm();
    return content;
}

// Writes the texts again, at the end of construction and after each language change. Past the
// isUsable() check it touches widgets that exist only with a usable payload.
void ZTDashboardEmailLijstDnaItemsSlideout::retranslate()
{
    const CorvaneText &texts = mailTexts();
    m_caption->setText(texts.weekMailCaption());
    const WidgetsText &buttons = WidgetsText::current();
    m_close->setText(buttons.buttonClose());
    m_test->setText(buttons.buttonTest());
    m_send->setText(buttons.buttonSend());
    if (!m_model->isUsable())
        return;
    m_filterLabel->setText(texts.weekMailFilterStatus());
    // Clearing the box loses its choice, so it is taken from the list's filter. The status value
    // serves as the index, which requires statuses() to follow the enum's values from 0: the
    // status with value 2 has to be entry 2.
    const int current = int(m_model->shops().statusFilter());
    m_status->clear();
    for (const ZTShopOrderList::Status status : ZTShopOrderList::statuses())
        m_status->addItem(ZTShopOrderList::translation(status, texts));
    m_status->setCurrentIndex(current);
    m_counterLabels[0]->setText(texts.weekMailStatus());
    m_counterLabels[1]->setText(texts.weekMailOrdersApproved());
    m_counterLabels[2]->setText(texts.weekMailOrdersOpen());
    m_counterLabels[3]->setText(texts.weekMailStoresNotOrdered());
    m_formHeading->setText(texts.weekMailSendMessage());
    m_variables->setToolTip(texts.weekMailVariables());
    // The header keeps no texts of its own; this signal makes the view ask the table model for
    // them again.
    Q_EMIT m_tableModel->headerDataChanged(Qt::Horizontal, 0, m_tableModel->columnCount() - 1);
    refreshCounters();
    refreshForm();
}

void ZTDashboardEmailLijstDnaItemsSlideout::refreshCounters()
{
    if (!m_model->isUsable())
        return;
    const CorvaneText &texts = mailTexts();
    const ZTShopOrderList &shops = m_model->shops();
    const ZTShopOrderList::Counters counters = shops.counters();
    // The campaign status comes from the payload and is not counted; reading it through both
    // pointers rests on the isUsable() check above.
    m_counters[0]->setText(translation(*m_model->payload()->campaignStatus(), texts));
    m_counters[1]->setText(QString::number(counters.approved));
    m_counters[2]->setText(QString::number(counters.open));
    m_counters[3]->setText(QString::number(counters.notOrdered));
    m_filterCount->setText(texts.itemCount(int(shops.countOf(shops.statusFilter()))));
    // With nothing selected the label is left empty instead of showing a zero.
    const qsizetype selected = shops.selection().size();
    m_selected->setText(selected > 0 ? texts.weekMailSelected(QString::number(selected))
                                     : QString());
}

// Shows or hides the form and brings its variables, blocker text and buttons up to date. It may
// run any number of times: only the first showing makes the form, later ones leave the typed mail
// and the proposed subject as they are.
void ZTDashboardEmailLijstDnaItemsSlideout::refreshForm()
{
    if (!m_model->isUsable())
        return;
    // The proposed subject reads through the year and week folders, so this must stay false until
    // both are known.
    const bool shown = m_model->showsForm();
    m_form->setVisible(shown);
    if (shown && !m_mailForm) {
        // Made once, with the subject proposed: what the user typed stays while the form hides.
        m_mailSession = ZTMailFormModel::newSession(
            m_model->templateId(),
            ZTMailFormModel::proposedSubject(m_model->customerName(), m_model->yearFolder()->name,
                                             m_model->weekFolder()->name));
        // The form's own layout: labels above their fields, no space at the sides.
        auto *scope = new ZTProvider(m_form);
        scope->provide<ZTFormFieldModel>([](const ZTProvider &) {
            return std::make_shared<ZTFormFieldModel>(ZTFormFieldValues{
                .dataWidth = 640, .leftPadding = 0, .rightPadding = 0, .vertical = true});
        });
        // Starts with default settings and no parent. Inserting it into the layout gives it m_form
        // as parent, and buildMailForm() then supplies the real settings.
        m_mailForm = new ZTMetadataContainer(m_context, std::make_shared<ZTMetadataSettings>());
        m_mailForm->setObjectName(QStringLiteral("week-mail-form"));
        // Under the heading, above the variable drop-down.
        static_cast<QVBoxLayout *>(m_form->layout())->insertWidget(1, m_mailForm);
        buildMailForm();
        // The proposal already counts as a mail: the model gets its subject and template before
        // the user types anything.
        reportMail();
    }
    // Filled anew each time. The caption has to be entry 0, because the handler of the box ignores
    // that index. Without variables the whole box is hidden.
    m_variables->clear();
    m_variables->addItem(mailTexts().weekMailVariable() + QStringLiteral(" \u25BE"));
    for (const QString &name : m_model->variables())
        m_variables->addItem(name);
    m_variables->setVisible(!m_model->variables().isEmpty());
    m_testBlocker->setText(m_model->testBlocker());
    m_testBlocker->setVisible(!m_model->testBlocker().isEmpty());
    refreshButtons();
}

// Test and Send need both an idle model and the model's own consent. The reason that blocks a test
// is also put in the tooltip of Test.
void ZTDashboardEmailLijstDnaItemsSlideout::refreshButtons()
{
    const bool idle = m_model->busy().isNotBusy();
    m_close->setEnabled(true); // Close stays possible: in the wait it cancels the send
    m_test->setEnabled(idle && m_model->canTest());
    m_send->setEnabled(idle && m_model->canSend());
    m_test->setToolTip(m_model->testBlocker());
}

// Needs m_mailForm and m_mailSession, so callers run it only once both exist.
void ZTDashboardEmailLijstDnaItemsSlideout::buildMailForm()
{
    // Rebuilt over the same session when the busy count changes: the typed mail stays, and
    // while a send runs the fields are inactive and the form disabled.
    const bool idle = m_model->busy().isNotBusy();
    auto settings = std::make_shared<ZTMetadataSettings>();
    settings->mode = ZTMetadataContainerMode::edit;
    settings->viewType = ViewType::form;
    settings->showFileType = false;
    settings->showInactive = true;
    settings->disabled = !idle;
    settings->validationResult = CorvaneValidationResult();
    settings->session = m_mailSession;
    // The form gets a copy that already holds the edits so far, so it opens with the text as last
    // typed; the session remains the place where edits are kept.
    settings->setEntity(std::shared_ptr<IDatabaseObject>(m_mailSession->editedCopy()));
    settings->metadataDefinitionsStore = m_context.stores.definitions;
    // The folders store may be absent; the parent folder names then keep their default.
    if (const FoldersStore *folders = m_context.stores.folders)
        settings->parentFolderNames = ZTMetadataSettings::fromFoldersStore(*folders);
    settings->extraDefinitions =
        ZTMailFormModel::definitions(ZTMailFormModel::showsTemplate(m_context.userInfo), idle);
    QPointer<ZTDashboardEmailLijstDnaItemsSlideout> self(this);
    // The form may call back when the panel is gone, hence the guard. What changed is ignored,
    // since reportMail() reads the whole mail from the session.
    settings->valueChangedCallback = [self](IMetadataEditorComponent &, IMetadataEditorState &) {
        if (self)
            self->reportMail();
    };
    m_mailForm->setSettings(std::move(settings));
}

// Before the form is first shown there is no session, and the model's mail is left as it is.
void ZTDashboardEmailLijstDnaItemsSlideout::reportMail()
{
    if (m_mailSession)
        m_model->setMail(ZTMailFormModel::mailOf(m_mailSession->edited()));
}

// Puts the name in braces into the body: a variable called week goes in as {week}. Nothing happens
// while the form is not made or the body has no text area; dynamic_cast gives null in the second
// case.
void ZTDashboardEmailLijstDnaItemsSlideout::insertVariable(const QString &name)
{
    auto *body = m_mailForm ? dynamic_cast<ZTMetadataEditorTextArea *>(
                                  m_mailForm->getEditor(ZTMailFormModel::kBody.toString()))
                            : nullptr;
    if (!body)
        return;
    // An edit as the user's: the form's change callback reports the new body.
    body->replaceSelection(QLatin1Char('{') + name + QLatin1Char('}'));
}

// The wait is cancelled first, because the stop event may lead to the end of this panel. Without a
// bus or a component id only the wait is cancelled.
void ZTDashboardEmailLijstDnaItemsSlideout::close()
{
    m_model->cancelWait();
    if (m_context.bus && !m_componentId.isEmpty())
        m_context.bus->fire(ZTApplicationStopEvent{m_componentId});
}

void ZTDashboardEmailLijstDnaItemsSlideout::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

} // namespace zt
