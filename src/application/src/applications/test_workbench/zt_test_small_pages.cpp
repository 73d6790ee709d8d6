/*
 * Holds the small component pages of the workbench, which show a single widget or a few with
 * sample data. Pages based on ZTTestColumnPage build their content first and then call
 * followColumns, which ties their width to the form column model above them. User input comes back
 * through callbacks into ON_ methods, which change the page's state and then render again from it.
 * The log viewer and the user groups selector read data owned by their page, so their destructors
 * delete the reading widget before that data goes.
 */
#include "application/applications/test_workbench/zt_test_component_pages.h"
#include "core/apps/zt_tab_page.h"
#include "core/configuration/zt_bilingual_labels.h"
#include "core/stores/user_groups_store.h"
#include "core/test_workbench/zt_test_log_feed.h"
#include "pkg_locale/zt_locale_model.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/log/zt_log_viewer.h"
#include "pkg_widgets/theme/theme_data.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "widgets/buttons/zt_flat_button.h"
#include "widgets/common/zt_icon_wall.h"
#include "widgets/form/zt_corvane_form_field.h"
#include "widgets/form/zt_form_field_model.h"
#include "widgets/inputs/zt_locale_text.h"
#include "widgets/pickers/zt_boolean_operation_selector.h"
#include "widgets/pickers/zt_record_id_fields.h"
#include "widgets/tabs/zt_tabbed_pages.h"

#include <QEasingCurve>
#include <QLabel>
#include <QLocale>
#include <QRandomGenerator>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

namespace zt {

namespace {

QLabel *workbenchPlainLabel(const QString &text)
{
    auto *label = new QLabel(text);
    // QLabel guesses the format by default, so a text that looks like HTML would be rendered as
    // such.
    label->setTextFormat(Qt::PlainText);
    return label;
}

void fillWorkbenchPageBackground(QWidget *widget, const QColor &color)
{
    // A palette colour alone is not enough: a child widget paints its Window colour once auto fill
    // is on.
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
}

} // namespace

// ---- one form column

ZTTestColumnPage::ZTTestColumnPage(QWidget *parent)
    : QWidget(parent)
    , m_columns(ZTFormFieldModel::above(parent ? static_cast<QObject *>(parent) : this))
{}

void ZTTestColumnPage::followColumns()
{
    if (!m_columns)
        return;
    const auto follow = [this] { setFixedWidth(int(m_columns->rowWidth())); };
    // With this as the context object, the connection ends with the page and the lambda does not
    // run on a deleted one.
    connect(m_columns, &ZTFormFieldModel::changed, this, follow);
    follow();
}

// ---- icons

ZTTestRsIcons::ZTTestRsIcons(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("workbench-rs-icons"));
    setFixedWidth(kWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(ZTIconWall::make(kWallWidth), 0, Qt::AlignLeft | Qt::AlignTop);
    // The stretch takes the spare height, so the wall stays at the top.
    column->addStretch(1);
}

// ---- chart

ZTTestCoChart::ZTTestCoChart(QWidget *parent)
    : ZTTestColumnPage(parent)
{
    setObjectName(QStringLiteral("workbench-co-chart"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    auto *chart = new QChart;
    chart->legend()->hide();
    chart->setAnimationOptions(QChart::SeriesAnimations);
    chart->setAnimationDuration(kAnimationMs);
    chart->setAnimationEasingCurve(QEasingCurve(QEasingCurve::Linear));
    // The theme is set before the line is there: applied later, it would overwrite the red of a
    // series already in the chart.
    if (ThemeQt::current().isDark())
        chart->setTheme(QChart::ChartThemeDark);
    auto *line = new QLineSeries;
    line->setColor(Qt::red);
    chart->addSeries(line);
    // Titles on the right only, as reals in a reserved width; the other sides show none.
    auto *bottom = new QValueAxis;
    bottom->setLabelsVisible(false);
    bottom->setGridLineVisible(false);
    bottom->setTitleVisible(false);
    auto *right = new QValueAxis;
    right->setLabelFormat(QStringLiteral("%.1f"));
    right->setTitleVisible(false);
    chart->addAxis(bottom, Qt::AlignBottom);
    chart->addAxis(right, Qt::AlignRight);
    // A series can be attached to an axis once both belong to the chart, hence the order:
    // addSeries, addAxis, attachAxis.
    line->attachAxis(bottom);
    line->attachAxis(right);
    chart->setMargins(QMargins(0, 0, kAxisPadding, 0));
    // The view takes over the chart, and the chart owns the series and axes added to it, so none
    // of them is deleted by hand.
    auto *view = new QChartView(chart);
    view->setObjectName(QStringLiteral("workbench-chart"));
    view->setRenderHint(QPainter::Antialiasing);
    // Mouse events pass through to the widget below, so the chart does not react to the pointer.
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    view->setFixedHeight(kHeight);
    m_view = view;
    column->addWidget(view);
    // The button's callback holds a QPointer, not this, so a press reported after the page is gone
    // does nothing.
    const QPointer<ZTTestCoChart> self(this);
    m_click = new ZTFlatButton({.label = fixedText(QStringLiteral("click")), .onPressed = [self] {
                                    if (self)
                                        self->ON_Click();
                                }});
    column->addWidget(m_click, 0, Qt::AlignLeft);
    column->addStretch(1);
    // Needs m_view, the line and both axes in place, as it finds them again through the view.
    renderSeries();
    followColumns();
}

QWidget *ZTTestCoChart::chartView() const
{
    return m_view;
}

void ZTTestCoChart::ON_Click()
{
    // A fresh generator seeded from the global one serves this click, so the steps differ from
    // click to click.
    QRandomGenerator random(QRandomGenerator::global()->generate());
    m_series.shift(random);
    renderSeries();
}

// Puts the current values into the existing line instead of making a new one. The casts are
// unchecked and take the first series, the first horizontal axis and the first vertical axis, so
// another series or axis added ahead of these in the constructor would be picked up in their
// place.
void ZTTestCoChart::renderSeries()
{
    QChart *chart = static_cast<QChartView *>(m_view)->chart();
    auto *line = static_cast<QLineSeries *>(chart->series().constFirst());
    line->replace(m_series.points());
    auto *bottom = static_cast<QValueAxis *>(chart->axes(Qt::Horizontal).constFirst());
    // The axis ends at the index of the last value: 10 values give the range 0 to 9.
    bottom->setRange(0, double(m_series.values().size() - 1));
    auto *right = static_cast<QValueAxis *>(chart->axes(Qt::Vertical).constFirst());
    // The vertical range is fixed, so the scale does not jump when the values shift.
    right->setRange(0, ZTTestChartSeries::kMaximum);
}

// ---- locale text input

ZTTestCoLocaleTextInput::ZTTestCoLocaleTextInput(const ZTTestAppServices &services, QWidget *parent)
    : ZTTestColumnPage(parent)
    , m_services(services)
    , m_value(QString::fromUtf8(writeJson(JsonValue(getLabelObject(
          QStringLiteral("Only existing records"), QStringLiteral("Alleen bestaande records"))))))
{
    setObjectName(QStringLiteral("workbench-co-locale-text-input"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Lets the input outlive the page for a moment: a late change finds a null pointer and is
    // dropped.
    const QPointer<ZTTestCoLocaleTextInput> self(this);
    m_input = new ZTLocaleTextInput({.value = m_value,
                                     .onChanged =
                                         [self](const QString &text) {
                                             if (self)
                                                 self->ON_LocaleTextInputChanged(text);
                                         },
                                     .withBorder = true,
                                     .maxLines = 1});
    m_input->setObjectName(QStringLiteral("locale text input"));
    // The fields and the JSON text take the data cell's width.
    const int dataWidth = columns() ? int(columns()->values().dataWidth) : 0;
    // Without a column model the width is 0 and the input keeps its own minimum.
    if (dataWidth > 0)
        m_input->setMinimumWidth(dataWidth);
    auto *labelBox = new QWidget;
    m_labelHolder = new QVBoxLayout(labelBox);
    m_labelHolder->setContentsMargins(0, 0, 0, 0);
    // Both labels start empty. renderViews fills them and needs them, and m_labelHolder, to exist.
    m_current = workbenchPlainLabel({});
    m_json = workbenchPlainLabel({});
    m_json->setWordWrap(true);
    // The rows take their children's sizes as they are made: the views first.
    renderViews();
    // The first row draws both divider lines and the later ones just the bottom line, so the line
    // between two rows is drawn once.
    const struct
    {
        const char *label;
        ZTFormFieldDividerLines lines;
        QWidget *child;
    } rows[] = {{"plain input", ZTFormFieldDividerLines::both, m_input},
                {"locale label", ZTFormFieldDividerLines::bottomOnly, labelBox},
                {"current locale", ZTFormFieldDividerLines::bottomOnly, m_current},
                {"json", ZTFormFieldDividerLines::bottomOnly, m_json}};
    for (const auto &row : rows)
        column->addWidget(
            new ZTCorvaneFormField({.label = fixedText(QString::fromLatin1(row.label)),
                                    .child = row.child,
                                    .dividerLines = row.lines}));
    column->addStretch(1);
    // The current translation depends on the locale, so a change of it renders the views again
    // with the same m_value.
    if (m_services.locale)
        connect(m_services.locale, &ZTChangeNotifier::changed, this,
                &ZTTestCoLocaleTextInput::renderViews);
    followColumns();
}

ZTTestCoLocaleTextInput::~ZTTestCoLocaleTextInput() = default;

QString ZTTestCoLocaleTextInput::currentLocaleText() const
{
    return m_current->text();
}

QString ZTTestCoLocaleTextInput::jsonText() const
{
    return m_json->text();
}

// The text is the JSON of the translations, not a single translation. It becomes the new m_value,
// from which the label, the translation and the JSON row are rebuilt. The input itself is left
// alone, so typing is not interrupted.
void ZTTestCoLocaleTextInput::ON_LocaleTextInputChanged(const QString &text)
{
    logger().log(Level::INFO, QStringLiteral("ON_LocaleTextInputChanged(%1)").arg(text));
    m_value = text;
    renderViews();
}

void ZTTestCoLocaleTextInput::renderViews()
{
    // Deleted at once and not later, so the holder does not show two labels side by side. A
    // deleted widget leaves its layout by itself. On the first call the pointer is null.
    if (m_localeLabel)
        delete m_localeLabel.data();
    m_localeLabel = new ZTLocaleLabel(JsonObjectV2::fromJsonString(m_value), ViewType::form);
    m_labelHolder->addWidget(m_localeLabel);
    // Without a locale model the default QLocale decides, whose name has a form such as nl_NL.
    const QString locale = m_services.locale ? m_services.locale->locale() : QLocale().name();
    m_current->setText(translationFromJsonString(FieldValue(m_value), locale));
    m_json->setText(m_value);
    // A wrapped label in a form row gets the height of its lines.
    if (columns() && columns()->values().dataWidth > 0) {
        // The width is fixed first and the height worked out for it after setText, because the
        // number of wrapped lines depends on both.
        const int width = int(columns()->values().dataWidth);
        m_json->setFixedWidth(width);
        m_json->setMinimumHeight(m_json->heightForWidth(width));
    }
}

// ---- log viewer

ZTTestCoLogViewer::ZTTestCoLogViewer(Options options, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("workbench-co-log-viewer"));
    setFixedSize(kWidth, kHeight);
    fillWorkbenchPageBackground(this, Qt::white);
    // The feed's capacity and the viewer's limit are set apart: the store is given kCapacity,
    // while the viewer below is limited to kShown.
    m_feed = new ZTTestLogFeed({.period = std::chrono::milliseconds(options.periodMs),
                                .seed = options.seed,
                                .capacity = ZTTestLogFeed::kCapacity,
                                .now = std::move(options.now)},
                               this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_viewer = new ZTLogViewer(m_feed->store(), {.limit = double(kShown), .showTime = true});
    column->addWidget(m_viewer);
    // Started last, when the viewer is already attached to the store. With start false the page
    // leaves the feed at rest.
    if (options.start)
        m_feed->start();
}

// The feed, a child, stops with the page; the viewer goes before the store it reads.
ZTTestCoLogViewer::~ZTTestCoLogViewer()
{
    m_feed->stop();
    // Left to Qt, the children would go in the order they were added, and the feed, added first,
    // would be gone before the viewer.
    delete m_viewer;
}

// ---- user groups selector

ZTTestCoUserGroupsSelector::ZTTestCoUserGroupsSelector(const ZTTestAppServices &services,
                                                       QWidget *parent)
    : ZTTestColumnPage(parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("workbench-co-user-groups-selector"));
    m_holder = new QVBoxLayout(this);
    m_holder->setContentsMargins(0, 0, 0, 0);
    // A change of the store replaces the copies before rendering, so marks set on the old copies
    // are lost. Without a store the list stays empty and the page still renders.
    if (m_services.userGroups)
        connect(m_services.userGroups, &ZTChangeNotifier::changed, this, [this] {
            readGroups();
            render();
        });
    readGroups();
    render();
    followColumns();
}

// The content is a child widget that QWidget's destructor would delete, but m_groups, a member of
// this class, is destroyed before that runs.
ZTTestCoUserGroupsSelector::~ZTTestCoUserGroupsSelector()
{
    // The selector holds a pointer to the copies: it goes first.
    delete m_content.data();
}

void ZTTestCoUserGroupsSelector::readGroups()
{
    // Copies: the selector marks what it is given, never the store's records.
    m_groups.clear();
    if (m_services.userGroups)
        m_services.userGroups->forEachRecord(
            [this](const RecordPtr<CorvaneUserGroup> &group) { m_groups.append(*group); });
}

// The assignment changes the contents of m_groups, not its address, so a selector that holds
// &m_groups still points at a live list. If the caller hands back that same list, nothing changes.
void ZTTestCoUserGroupsSelector::ON_UserGroupsSelected(const QList<CorvaneUserGroup> &groups)
{
    m_groups = groups;
    render();
}

void ZTTestCoUserGroupsSelector::ON_BooleanOperationSelected(BooleanOperation operation)
{
    m_operation = operation;
    render();
}

// Rebuilds both selectors from m_groups and m_operation, as each gets its state when it is made.
// State must therefore be stored before this is called, as the ON_ methods do.
void ZTTestCoUserGroupsSelector::render()
{
    // This may run inside a callback of the selector being replaced, so deleting it at once would
    // destroy it during its own call. It is hidden now, to keep it from showing beside the new
    // one, and deleted when control is back in the event loop.
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = new QWidget;
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    const QPointer<ZTTestCoUserGroupsSelector> self(this);
    m_selector = new ZTUserGroupsSelector(
        {.userGroups = &m_groups, .onUserGroupsChanged = [self](QList<CorvaneUserGroup> &groups) {
             if (self)
                 self->ON_UserGroupsSelected(groups);
         }});
    m_operationSelector = new ZTBooleanOperationSelector(
        {.operation = m_operation,
         .operations = {BooleanOperation::and_, BooleanOperation::or_, BooleanOperation::not_,
                        BooleanOperation::any, BooleanOperation::all},
         .onChanged = [self](BooleanOperation operation) {
             if (self)
                 self->ON_BooleanOperationSelected(operation);
         }});
    column->addWidget(m_selector);
    column->addWidget(m_operationSelector, 0, Qt::AlignLeft);
    column->addStretch(1);
    m_holder->addWidget(m_content);
}

// ---- tabbed pages

ZTTestCoTabbedPages::ZTTestCoTabbedPages(QWidget *parent)
    : ZTTestColumnPage(parent)
{
    setObjectName(QStringLiteral("workbench-co-tabbed-pages"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *box = new QWidget;
    box->setFixedHeight(kHeight);
    // The red shows wherever the tabbed pages leave part of the box unpainted.
    fillWorkbenchPageBackground(box, Qt::red);
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    // The first text serves as id and caption, the second as content: page("1", "one") makes a tab
    // captioned 1 that shows the label one.
    const auto page = [](const char *id, const char *text) {
        return std::make_shared<ZTTabPage>(
            QString::fromLatin1(id), [caption = QString::fromLatin1(id)] { return caption; },
            workbenchPlainLabel(QString::fromLatin1(text)));
    };
    m_pages = new ZTTabbedPages(
        {.showTabs = true, .pages = {page("1", "one"), page("2", "two")}, .initialIndex = 0});
    boxLayout->addWidget(m_pages);
    column->addWidget(box);
    column->addStretch(1);
    followColumns();
}

} // namespace zt
