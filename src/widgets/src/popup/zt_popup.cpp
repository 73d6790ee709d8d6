/*
 * Builds a dialog that shows a message with its severity as a coloured icon and title. Details,
 * when given, add a copy button and a scrollable text box. The constructor assembles everything
 * once from the parameters and hands it to the dialog base as the body; small helpers decide from
 * the severity and the details which icon, colour and parts appear. The copy button puts the
 * details on the clipboard unchanged and announces that on the event bus.
 */
#include "widgets/popup/zt_popup.h"

#include "core/events/app_events.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/icons/zt_app_icons.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/theme/theme_data.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "pkg_widgets/theme/zt_severity_colors.h"
#include "widgets/l10n/widgets_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace zt {

namespace {

// Spaces and tabs stay, so "\n\r\n" comes back empty while " \n" does not and still counts as
// details.
QString popupOnlyLineBreaksRemoved(const QString &text)
{
    QString rest = text;
    rest.remove(u'\n');
    rest.remove(u'\r');
    return rest;
}

} // namespace

ZTPopup::ZTPopup(Params params, QWidget *parent)
    : ZTDialog({.width = kWidth, .animate = true}, parent)
    , m_params(std::move(params))
{
    // From here on read m_params: params was moved from in the initializer list.
    const QColor color = severityColor(m_params.severity);
    auto *titleRow = new QWidget;
    auto *row = tightRow(titleRow, kTitleSpacing);
    m_icon = new ZTIcon(severityIcon(m_params.severity), color, kIconSize);
    row->addWidget(m_icon);
    const ZTTextStyle large = ThemeQt::current().textTheme.titleLarge;
    m_title = new ZTText(titleText(), {.style = ZTTextStyle{.color = color,
                                                            .fontSize = large.fontSize,
                                                            .fontWeight = large.fontWeight},
                                       .softWrap = true});
    row->addWidget(m_title, 1);
    // This test is looser than the one for the box below: details equal to kPlaceholderDetails get
    // a copy button but no box.
    if (hasDetails(m_params.details)) {
        m_copy = new ZTIconButton({.onPressed = [this] { ON_Copy(); }, .icon = ZTFileIcons::copy});
        row->addWidget(m_copy);
    }

    QList<QWidget *> children{titleRow};
    // The message and the details below it, 20 apart.
    auto *content = new QWidget;
    auto *column = tightColumn(content, kDetailsGap);
    m_message = new ZTText(m_params.message, {.softWrap = true});
    column->addWidget(m_message);
    children.append(content);
    if (showsDetailsBox(m_params.details)) {
        auto *text = new ZTTextLabel;
        text->setTextFormat(Qt::PlainText);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // One line per line of the trace, as the box's height counts them; tabs would open
        // wide gaps, so they show as spaces (the copy keeps them).
        QString shown = *m_params.details;
        shown.replace(u'\t', QStringLiteral("    "));
        text->setText(shown);
        m_details = new QScrollArea;
        m_details->setWidgetResizable(true);
        m_details->setFrameShape(QFrame::NoFrame);
        m_details->setWidget(text);
        // Measured on the untouched details; turning tabs into spaces does not change the number
        // of lines.
        m_details->setFixedHeight(detailsBoxHeight(*m_params.details));
        column->addWidget(m_details);
    }
    auto *body = new ZTDialogBody({.children = children, .flex = 0});
    body->column()->setSpacing(kTitleGap);
    setParts(nullptr, body, nullptr);
}

QColor ZTPopup::severityColor(ErrorSeverity severity)
{
    return zt::severityColor(severity);
}

ZTIcons ZTPopup::severityIcon(ErrorSeverity severity)
{
    // ok leaves the switch and shares the final return, so a value outside the enumerators also
    // gets the ok icon.
    switch (severity) {
    case ErrorSeverity::error:
        return ZTControlIcons::error;
    case ErrorSeverity::warning:
        return ZTControlIcons::warning;
    case ErrorSeverity::info:
        return ZTAppIcons::info;
    case ErrorSeverity::ok:
        break;
    }
    return ZTControlIcons::ok;
}

bool ZTPopup::hasDetails(const std::optional<QString> &details)
{
    return details && !popupOnlyLineBreaksRemoved(*details).isEmpty();
}

bool ZTPopup::showsDetailsBox(const std::optional<QString> &details)
{
    return hasDetails(details) && *details != kPlaceholderDetails;
}

int ZTPopup::detailsBoxHeight(const QString &details)
{
    // A closing line break ends the last line; it does not start another.
    qsizetype lines = details.count(u'\n') + 1;
    // "a\nb\n" has two breaks, which gives 3, less one for the closing break: 2 lines. Empty text
    // counts as one line.
    if (details.endsWith(u'\n'))
        --lines;
    // The cap is applied in qsizetype, before narrowing, so a very long trace cannot overflow the
    // int.
    return static_cast<int>(std::min<qsizetype>(lines * kDetailsLineHeight, kDetailsMaxHeight));
}

QString ZTPopup::titleText() const
{
    return m_params.title ? m_params.title() : QString();
}

void ZTPopup::ON_Copy()
{
    if (!m_params.details)
        return;
    QGuiApplication::clipboard()->setText(*m_params.details);
    // Without a bus the text is still copied, just not announced.
    if (m_params.bus)
        m_params.bus->fire(SimpleOkEvent{WidgetsText::current().copied()});
}

} // namespace zt
