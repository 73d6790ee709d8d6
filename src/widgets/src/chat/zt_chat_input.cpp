/*
 * A framed text field with a send button for the chat; Enter and the button both run doChat(). The
 * field is emptied as soon as a message is on its way, and say() waits for the answer in a
 * coroutine. If the message was not said, its text returns to the field and an error goes to the
 * bus. In either case the field gets the focus and ready() is emitted, unless the widget has gone.
 */
#include "widgets/chat/zt_chat_input.h"

#include "core/admin/zt_chat_rules.h"
#include "core/admin/zt_chat_say.h"
#include "core/errors/zt_error_handling_mixin.h"
#include "core/events/app_events.h"
#include "core/stores/i_store_user_info.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/zt_event_bus.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/decorations/zt_border_decoration.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "widgets/buttons/zt_flat_button.h"
#include "widgets/l10n/widgets_text.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zt {

namespace {

constexpr double kChatInputPadding = 20;

} // namespace

ZTChatInput::ZTChatInput(Services services, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
    , m_bus(services.bus)
{
    auto *line = new QWidget;
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    m_input = new ZTTextInput({.label = [] { return WidgetsText::current().chatMessageLabel(); },
                               .hint = [] { return WidgetsText::current().chatMessageLabel(); },
                               .onSubmit = [this] { doChat(); },
                               .autofocus = true,
                               .border = true,
                               .isDense = true,
                               .textAlign = Qt::AlignLeft});
    m_send = new ZTFlatButton({.label = [] { return WidgetsText::current().chatSend(); },
                               .onPressed = [this] { doChat(); },
                               .toUpperCase = true});
    row->addWidget(m_input, 1);
    row->addWidget(m_send, 0, Qt::AlignVCenter);

    auto *frame = new ZTDecoratedBox(ZTBorderDecoration::all(), line, kChatInputPadding, this);
    auto *layout = tightColumn(this);
    layout->addWidget(frame);
}

QString ZTChatInput::text() const
{
    return m_input->text();
}

// Only changes the text in the field; sending stays with the user.
void ZTChatInput::doNotifyUser(const QString &userName)
{
    m_input->setText(ZTChatRules::withMention(m_input->text(), userName));
}

void ZTChatInput::doChat()
{
    // With no service or user, or with a text that yields no saying, the field keeps what was
    // typed.
    if (!m_services.say || !m_services.user)
        return;
    std::optional<ZTChatSaying> saying =
        ZTChatSay::saying(m_input->text(), *m_services.user, ZTDateTime::now());
    if (!saying)
        return;
    trace(logger());
    // Emptied before the answer is known, so the next message can be typed meanwhile; say() must
    // therefore be able to put the text back.
    m_input->clear();
    detach(say(std::move(*saying)), "chat say");
}

// The saying is taken by value and so lives in the coroutine's frame: its message is still needed
// after the wait, when doChat() has long returned.
QCoro::Task<> ZTChatInput::say(ZTChatSaying saying)
{
    // The widget may be deleted during the wait, so no member may be read afterwards until this
    // pointer has been checked.
    QPointer<ZTChatInput> self(this);
    const CallResult<bool> answer = co_await m_services.say->say(saying);
    // The input closed before the answer came: nothing is left to show it.
    if (!self)
        co_return;
    const ZTChatSayOutcome outcome = ZTChatSay::outcomeOf(answer);
    if (outcome != ZTChatSayOutcome::said) {
        // Gets the failed message and also whatever was typed since, as the field was free in the
        // meantime.
        m_input->setText(ZTChatRules::restored(saying.message, m_input->text()));
        // A failure in the answer is reported as it is; an unsuccessful answer without one gets
        // the general text.
        if (m_bus && answer.failure())
            ZTErrorHandlingMixin::doReportErrorResult(*m_bus, *answer.failure());
        else if (m_bus)
            m_bus->fire(SimpleErrorEvent{WidgetsText::current().chatNotSent(), std::nullopt});
    }
    if (QWidget *editor = m_input->editor())
        editor->setFocus(Qt::OtherFocusReason);
    Q_EMIT ready();
}

} // namespace zt
