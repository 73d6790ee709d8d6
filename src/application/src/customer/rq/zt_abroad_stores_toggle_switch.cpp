/*
 * Ties a labelled switch to a state object built on the campaign model. A tap goes to doToggle on
 * the state, and each change the state reports runs refresh, which copies its face back into the
 * switch, the label and the visibility.
 */
#include "application/customer/zt_abroad_stores_toggle_switch.h"

#include "core/campaign/zt_campaign_model.h"
#include "core/editions/zt_abroad_stores_switch.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core/zt_tracer_mixin.h"
#include "pkg_widgets/common/zt_switch.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace zt {

ZTAbroadStoresToggleSwitch::ZTAbroadStoresToggleSwitch(ZTCampaignModel &model, QWidget *parent)
    : QWidget(parent)
    , m_state(new ZTAbroadStoresSwitch(model, this))
{
    setObjectName(QStringLiteral("campaignAbroadSwitch"));
    const ThemeData &theme = ThemeQt::current();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 0, 0);
    row->setSpacing(10);
    // The state was created first and is therefore deleted before the switch when this widget's
    // children go; the guarded pointer keeps a late callback from reaching it.
    QPointer<ZTAbroadStoresSwitch> state(m_state);
    m_switch = new ZTSwitch({.onChanged =
                                 [state](bool on) {
                                     ZTTracerMixin::trace(logger(), QString::number(on));
                                     // The save runs detached, so the tap does not wait for it.
                                     if (state)
                                         detach(state->doToggle(on), "saving the abroad stores");
                                 },
                             .activeThumb = Qt::white,
                             .activeTrack = QColor::fromRgba(0xFF4CAF50),
                             .inactiveThumb = Qt::white,
                             .inactiveTrack = theme.colorScheme.outline,
                             .thumbIcons = true},
                            this);
    row->addWidget(m_switch);
    m_label = new QLabel(this);
    m_label->setTextFormat(Qt::PlainText);
    QFont bold = m_label->font();
    bold.setPixelSize(16);
    bold.setWeight(QFont::Bold);
    m_label->setFont(bold);
    row->addWidget(m_label);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    connect(m_state, &ZTChangeNotifier::changed, this, &ZTAbroadStoresToggleSwitch::refresh);
    refresh();
}

ZTAbroadStoresToggleSwitch::~ZTAbroadStoresToggleSwitch() = default;

// Answers from the state and not from the widget's visibility, which also depends on its parents.
bool ZTAbroadStoresToggleSwitch::isShown() const
{
    return m_state->face().shown;
}

QString ZTAbroadStoresToggleSwitch::labelText() const
{
    return m_label->text();
}

void ZTAbroadStoresToggleSwitch::refresh()
{
    const ZTAbroadStoresFace face = m_state->face();
    m_switch->setValue(face.on);
    m_switch->setDisabledSwitch(!face.enabled);
    m_label->setText(face.label);
    // Without a parent, setVisible(true) would open the switch as a window of its own.
    if (parentWidget())
        setVisible(face.shown);
}

void ZTAbroadStoresToggleSwitch::changeEvent(QEvent *event)
{
    // The label's text comes from the face, so it has to be fetched again in the new language.
    if (event->type() == QEvent::LanguageChange)
        refresh();
    QWidget::changeEvent(event);
}

} // namespace zt
