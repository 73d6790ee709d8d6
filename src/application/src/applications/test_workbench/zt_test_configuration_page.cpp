/*
 * Shows the customer configuration as a column of labelled rows, each holding lines of an icon and
 * a text. rebuild() makes all rows from scratch; the constructor runs it once, and after that a
 * single-shot timer does, started by changes in the user info and the stores.
 */
#include "application/applications/test_workbench/zt_test_component_pages.h"
#include "core/configuration/zt_customer_configuration.h"
#include "core/models/zt_user_info_model.h"
#include "core/stores/folders_store.h"
#include "core/stores/import_definitions_store.h"
#include "core/stores/metadata_definitions_store.h"
#include "core/test_workbench/zt_test_configuration_rows.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "widgets/common/zt_icon_wall.h"
#include "widgets/form/zt_corvane_form_field.h"
#include "widgets/form/zt_form_field_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zt {

namespace {

QWidget *workbenchConfigurationLine(const ZTTestConfigurationLine &line)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    auto *icon = new ZTIcon(line.icon.icon, line.icon.color, ZTIconWall::kIconSize);
    icon->setObjectName(QStringLiteral("configuration-icon"));
    layout->addWidget(icon);
    auto *text = new QLabel(line.text);
    text->setTextFormat(Qt::PlainText);
    layout->addWidget(text);
    // The stretch takes the spare width, so icon and text stay together at the left.
    layout->addStretch(1);
    return row;
}

} // namespace

// The field model is provided on this widget before the first rebuild, so the rows made there find
// it above them. m_model owns it; the provider gets just the raw pointer.
ZTTestCustomerConfiguration::ZTTestCustomerConfiguration(const ZTTestAppServices &services,
                                                         QWidget *parent)
    : QWidget(parent)
    , m_services(services)
    , m_model(std::make_shared<ZTFormFieldModel>(
          ZTFormFieldValues{.dataWidth = kDataWidth, .labelWidth = kLabelWidth}))
{
    setObjectName(QStringLiteral("workbench-customer-configuration"));
    setFixedWidth(kWidth);
    (new ZTProvider(this))->provideExternal<ZTFormFieldModel>(m_model.get());
    m_holder = new QVBoxLayout(this);
    m_holder->setContentsMargins(0, 0, 0, 0);
    // Starting a running timer restarts it, so a burst of changes ends in one rebuild,
    // kRebuildDelayMs after the last of them.
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(kRebuildDelayMs);
    connect(&m_debounce, &QTimer::timeout, this, &ZTTestCustomerConfiguration::rebuild);
    // The configuration follows the customer the user works for; the checks follow the stores.
    const QList<const ZTChangeNotifier *> notifiers = {m_services.userInfo, m_services.folders,
                                                       m_services.definitions,
                                                       m_services.importDefinitions};
    for (const ZTChangeNotifier *notifier : notifiers) {
        // A service may be absent and is then not followed. The overload picked is start() without
        // arguments, which keeps the interval set above.
        if (notifier)
            connect(notifier, &ZTChangeNotifier::changed, &m_debounce, qOverload<>(&QTimer::start));
    }
    rebuild();
}

ZTTestCustomerConfiguration::~ZTTestCustomerConfiguration() = default;

// The old box is deleted at once, which also takes it out of m_holder, so the holder keeps a
// single box. At the first build there is none, and deleting null does nothing.
void ZTTestCustomerConfiguration::rebuild()
{
    ++m_builds;
    // Every row and icon anew at each build.
    delete m_box.data();
    m_box = new QWidget;
    m_box->setObjectName(QStringLiteral("configuration-rows"));
    auto *column = new QVBoxLayout(m_box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // Without a configuration an empty map stands in, so the row builder below still has a map to
    // read.
    const JsonMapPtr json =
        m_services.configuration ? m_services.configuration->toJson() : JsonMap::create();
    const auto lookups = ZTTestConfigurationRows::Lookups::of(
        m_services.folders, m_services.definitions, m_services.importDefinitions);
    for (const ZTTestConfigurationRow &row : ZTTestConfigurationRows::rows(*json, lookups)) {
        auto *content = new QWidget;
        auto *lines = new QVBoxLayout(content);
        lines->setContentsMargins(0, 0, 0, 0);
        for (const ZTTestConfigurationLine &line : row.lines)
            lines->addWidget(workbenchConfigurationLine(line), 0, Qt::AlignLeft);
        column->addWidget(
            new ZTCorvaneFormField({.label = fixedText(row.key),
                                    .child = content,
                                    .dividerLines = ZTFormFieldDividerLines::bottomOnly},
                                   m_box));
    }
    // Spare height goes below the last row instead of spreading the rows apart.
    column->addStretch(1);
    m_holder->addWidget(m_box);
}

} // namespace zt
