/*
 * Shows the user's name with the user's groups below it, and follows the user info model. The
 * labels fetch their texts through functions, so ON_UserInfoChanged() only has to refresh them,
 * restyle the new text widgets and show or hide the groups. Language changes and shows bring the
 * styling back through event().
 */
#include "widgets/desktop/zt_user_info.h"

#include "core/models/zt_user_info_model.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_label.h"

#include <QEvent>
#include <QVBoxLayout>

namespace zt {

QWidget *ZTUserInfo::create(const ZTComponentContext &context, const std::optional<QString> &,
                            const std::optional<JsonMap> &, QWidget *parent)
{
    return new ZTUserInfo(context, parent);
}

ZTUserInfo::ZTUserInfo(const ZTComponentContext &context, QWidget *parent)
    : QWidget(parent)
    , m_model(context.userInfo)
{
    m_name = new ZTLabel([this] { return nameText(m_model); }, ViewType::form);
    m_groups = new ZTLabel([this] { return groupsText(groups()); }, ViewType::form,
                           {.style = ZTTextStyle{.color = std::nullopt,
                                                 .fontSize = kGroupsFontSize,
                                                 .fontWeight = std::nullopt}});
    m_tooltip = new ZTTooltip([this] { return groupsTooltipText(groups()); }, m_groups);
    auto *column = tightColumn(this);
    // The stretches above and below keep the two lines vertically centred.
    column->addStretch();
    column->addWidget(m_name);
    column->addWidget(m_tooltip);
    column->addStretch();
    if (m_model)
        connect(m_model, &ZTChangeNotifier::changed, this, &ZTUserInfo::ON_UserInfoChanged);
    // Called once by hand, so that the texts, styles and visibility are right before the first
    // change, and also when there is no model.
    ON_UserInfoChanged();
}

// A missing model, user info or name and an empty name all give "--".
QString ZTUserInfo::nameText(const ZTUserInfoModel *model)
{
    if (!model || !model->userInfo() || !model->userInfo()->userName ||
        model->userInfo()->userName->isEmpty())
        return QStringLiteral("--");
    return *model->userInfo()->userName;
}

// Shortens several groups to the first: "A" and "B" give "A, ...", a single "A" stays "A".
QString ZTUserInfo::groupsText(const QStringList &groups)
{
    if (groups.isEmpty())
        return {};
    return groups.size() == 1 ? groups.first() : groups.first() + QStringLiteral(", ...");
}

QString ZTUserInfo::groupsTooltipText(const QStringList &groups)
{
    // A tooltip text exists only from two groups on, where the label leaves some out.
    return groups.size() >= 2 ? groups.join(QStringLiteral(", ")) : QString();
}

QStringList ZTUserInfo::groups() const
{
    return m_model ? m_model->prettyUserGroups() : QStringList();
}

void ZTUserInfo::ON_UserInfoChanged()
{
    m_name->refresh();
    m_groups->refresh();
    // Styling has to follow both refreshes, since they replace the text widgets and the new ones
    // lack the italics and colour.
    styleTexts();
    // The tooltip widget wraps the groups label, so hiding it takes the label away too.
    m_tooltip->setVisible(!groups().isEmpty());
    if (m_model)
        logger().log(Level::INFO,
                     QStringLiteral("ZTUserInfoModel@%1").arg(quintptr(m_model.data()), 0, 16));
}

// The labels make their text widgets anew on each refresh, and under the theme's style sheet a
// text widget keeps the font and colours it was polished with: the italics and the colour of
// the bar around (its readable black or white) go onto each text widget itself.
void ZTUserInfo::styleTexts()
{
    const std::optional<QColor> color = inheritedTextColor(this);
    for (ZTLabel *label : {m_name, m_groups}) {
        for (ZTTextLabel *text : label->findChildren<ZTTextLabel *>()) {
            // Font and palette are set only where they differ, which avoids needless change events
            // and repaints. Only the groups are made italic; the colour goes to both labels, and
            // is left alone if none is inherited.
            if (label == m_groups && !text->font().italic()) {
                QFont font = text->font();
                font.setItalic(true);
                text->setFont(font);
            }
            if (color && text->palette().color(QPalette::WindowText) != *color) {
                QPalette palette = text->palette();
                palette.setColor(QPalette::WindowText, *color);
                text->setPalette(palette);
            }
        }
    }
}

bool ZTUserInfo::event(QEvent *event)
{
    // A language change reaches the labels through this widget and makes their texts anew.
    const bool handled = QWidget::event(event);
    // This comes after the base class has handled the event, so that the styles go onto the
    // renewed text widgets and not onto those being replaced.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::Show)
        styleTexts();
    return handled;
}

} // namespace zt
