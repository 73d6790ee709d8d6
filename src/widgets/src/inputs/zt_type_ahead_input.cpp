/*
 * Adds suggestions to a text field, shown in a box below it. Each edit restarts a timer, and when
 * typing pauses the field asks the owner's asynchronous function and shows a busy sign, then the
 * rows, a notice or an error. Whatever makes an answer stale, such as another edit, a choice, lost
 * focus or destruction, drops the query, and the waiting coroutine then ends without touching the
 * box. The box belongs to the top-level window, not to the field, so the field places it and
 * disposes of it by itself.
 */
#include "widgets/inputs/zt_type_ahead_input.h"

#include "pkg_core/zt_detach.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "widgets/l10n/widgets_text.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <exception>

namespace zt {

namespace {

constexpr int kRowHeight = 36;
constexpr int kMaxRows = 6;
constexpr QRgb kTypeAheadErrorColor = 0xFFBA1A1A; // the theme's error colour

} // namespace

ZTTextInputWithTypeAhead::ZTTextInputWithTypeAhead(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
{
    auto *column = tightColumn(this);
    // The field gets at least one line, even if the options ask for 0 or fewer.
    const int lines = std::max(1, m_options.maxLines);
    m_input = new ZTTextInput({
        .text = m_options.text,
        .label = m_options.label,
        .hint = m_options.hint,
        .decoration =
            ZTTextFieldDecoration{.contentPadding = {0, 10, 0, 10}, .border = m_options.withBorder},
        .onChanged = [this](const QString &text) { ON_Edited(text); },
        .border = m_options.withBorder,
        .disabled = m_options.disabled,
        .minLines = 1,
        .maxLines = lines,
        .fontSize = 14,
    });
    column->addWidget(m_input);
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(m_options.debounce);
    // The text is read when the timer fires, so the question is about what the field holds after
    // the pause.
    connect(&m_debounce, &QTimer::timeout, this,
            [this] { detach(ask(text()), "type-ahead suggestions"); });
    // The event filter only serves to close the box, so a field without suggestions does without
    // it.
    if (isTypeAhead())
        m_input->editor()->installEventFilter(this);
}

// The box is a child of the window and would outlive the field, so it has to be deleted here.
ZTTextInputWithTypeAhead::~ZTTextInputWithTypeAhead()
{
    m_debounce.stop();
    m_query.drop(); // an answer still out finds nothing to show
    if (m_box)
        m_box->deleteLater();
}

// Suggestions need a function to ask and a field of exactly one line; in a taller field the
// function is ignored.
bool ZTTextInputWithTypeAhead::isTypeAhead() const
{
    return m_options.maxLines == 1 && static_cast<bool>(m_options.suggestions);
}

QString ZTTextInputWithTypeAhead::text() const
{
    return m_input->text();
}

void ZTTextInputWithTypeAhead::setText(const QString &text)
{
    m_query.drop();
    m_input->setText(text);
}

void ZTTextInputWithTypeAhead::clear()
{
    m_query.drop();
    m_input->clear();
}

void ZTTextInputWithTypeAhead::ON_Edited(const QString &text)
{
    QPointer<ZTTextInputWithTypeAhead> self(this); // the owner may delete the field
    if (m_options.onChanged)
        m_options.onChanged(text);
    if (!self || !isTypeAhead())
        return;
    // The answer on its way belongs to the older text. Starting a running timer sets it back to
    // its full interval, so quick typing leads to one question, not one per key.
    m_query.drop();
    m_debounce.start();
}

namespace {

// The suggestions' answer or failure (also one thrown as they are asked), holding nothing of
// the field once asked.
template <class Answer, class Suggestions>
QCoro::Task<Answer> suggestionsOf(Suggestions suggestions, QString text)
{
    Answer answer;
    try {
        answer.suggestions = co_await suggestions(std::move(text));
    } catch (const std::exception &e) {
        // A failure becomes part of the answer, so the waiting code has one result to look at and
        // needs no handling of its own. The suggestions stay empty in that case.
        answer.failure = QString::fromUtf8(e.what());
    } catch (...) {
        answer.failure = QStringLiteral("unknown error");
    }
    co_return answer;
}

} // namespace

// The box opens with the busy sign before the wait, and the result replaces it afterwards. The
// field can be deleted during the wait, so after it no member may be used until self has been
// tested.
QCoro::Task<> ZTTextInputWithTypeAhead::ask(QString text)
{
    QPointer<ZTTextInputWithTypeAhead> self(this);
    m_asking = true;
    showBox();
    showMessage(QStringLiteral("…"), false); // busy
    const std::optional<Answer> got =
        co_await m_query.ask(suggestionsOf<Answer>(m_options.suggestions, text));
    // Gone, or a newer text asked since: this answer is not for the field as it stands.
    if (!self || !got)
        co_return;
    const QStringList &answer = got->suggestions;
    const bool failed = got->failure.has_value();
    const QString failure = got->failure.value_or(QString());
    m_asking = false;
    // The field may have been hidden during the wait, for instance by a change of page; the box is
    // not its child and would stay on screen without this.
    if (!isVisible()) {
        hideBox();
        co_return;
    }
    if (failed) {
        showMessage(WidgetsText::current().typeAheadError(failure), true);
        co_return;
    }
    if (answer.isEmpty()) {
        showMessage(WidgetsText::current().typeAheadNoItems(), false);
        co_return;
    }
    m_message->hide();
    m_list->clear();
    for (const QString &suggestion : answer) {
        // Giving the list as parent adds the item to it, and the list then owns it.
        auto *item = new QListWidgetItem(suggestion, m_list); // plain text
        // The fixed height has to match the one placeBox() counts with, or the box would cut off
        // rows or leave empty space.
        item->setSizeHint(QSize(0, kRowHeight));
    }
    // Must come before placeBox(), which counts rows only while the list is visible and would
    // otherwise size the box for the message.
    m_list->show();
    placeBox();
}

// The box is made at the first question and reused after that. As a child of the window it can lie
// over the field's neighbours without being clipped to the field. m_list and m_message exist only
// from here on, so this has to run before showMessage().
void ZTTextInputWithTypeAhead::showBox()
{
    if (!m_box) {
        auto *box = new QFrame(window());
        box->setFrameShape(QFrame::StyledPanel);
        box->setAutoFillBackground(true);
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(0, 4, 0, 4);
        m_list = new QListWidget(box);
        m_list->setFrameShape(QFrame::NoFrame);
        m_list->setFocusPolicy(Qt::NoFocus);
        m_list->setTextElideMode(Qt::ElideRight);
        connect(m_list, &QListWidget::itemClicked, this,
                [this](QListWidgetItem *item) { choose(item->text()); });
        m_message = new QLabel(box);
        m_message->setTextFormat(Qt::PlainText);
        m_message->setAlignment(Qt::AlignCenter);
        m_message->setContentsMargins(12, 8, 12, 8);
        QFont font = m_message->font();
        font.setPixelSize(16); // the theme's medium title
        m_message->setFont(font);
        column->addWidget(m_list);
        column->addWidget(m_message);
        m_box = box;
    }
    placeBox();
    m_box->show();
    // Widgets added to the window later would otherwise cover the box.
    m_box->raise();
}

// Puts the box right under the field, as wide as the input, in the window's coordinates. It is
// called again whenever the content changes, since the height follows from it.
void ZTTextInputWithTypeAhead::placeBox()
{
    if (!m_box)
        return;
    QWidget *top = window();
    const QPoint below = m_input->mapTo(top, QPoint(0, m_input->field()->height()));
    // At most six rows count towards the height; with ten suggestions the box is six rows high and
    // the list scrolls.
    const int rows = m_list && m_list->isVisible() ? std::min<int>(m_list->count(), kMaxRows) : 0;
    // The rows (or the message), the list's and the box's frames and the box's margins.
    const auto *frame = static_cast<QFrame *>(m_box.data());
    // The 8 is the layout's margin of 4 above and 4 below. With a frame of 1 this gives 10, so
    // three rows make a box of 3 * 36 + 10 = 118, the list itself having no frame.
    const int chrome = 2 * frame->frameWidth() + 8;
    const int height = rows > 0 ? rows * kRowHeight + 2 * m_list->frameWidth() + chrome
                                : m_message->sizeHint().height() + chrome;
    m_box->setGeometry(below.x(), below.y(), m_input->width(), height);
}

void ZTTextInputWithTypeAhead::showMessage(const QString &message, bool error)
{
    // The list is hidden first, so that placeBox() below sizes the box for the message.
    m_list->hide();
    m_list->clear();
    m_message->setText(message);
    QPalette palette = m_message->palette();
    // The label is reused, so an ordinary message has to take the normal colour back after an
    // error.
    palette.setColor(QPalette::WindowText, error ? QColor::fromRgba(kTypeAheadErrorColor)
                                                 : this->palette().color(QPalette::WindowText));
    m_message->setPalette(palette);
    m_message->show();
    placeBox();
}

void ZTTextInputWithTypeAhead::hideBox()
{
    if (m_box)
        m_box->hide();
}

// Null unless the box is really on screen; the two queries below rely on this before they touch
// the list or the label, which do not exist until the first question.
QWidget *ZTTextInputWithTypeAhead::suggestionBox() const
{
    return m_box && m_box->isVisible() ? m_box.data() : nullptr;
}

QStringList ZTTextInputWithTypeAhead::shownSuggestions() const
{
    QStringList out;
    if (!suggestionBox() || !m_list->isVisible())
        return out;
    for (int i = 0; i < m_list->count(); ++i)
        out << m_list->item(i)->text();
    return out;
}

QString ZTTextInputWithTypeAhead::shownMessage() const
{
    return suggestionBox() && m_message->isVisible() ? m_message->text() : QString();
}

// Setting the text does not count as an edit, so no new question follows and the owner has to be
// told here. The timer is stopped as well, or a pending question would open the box again right
// after the choice.
void ZTTextInputWithTypeAhead::choose(const QString &suggestion)
{
    m_debounce.stop();
    m_query.drop(); // an answer still out for the typed text no longer counts
    hideBox();
    m_input->setText(suggestion); // caret at the end, not reported by the field itself
    if (m_options.onChanged)
        m_options.onChanged(suggestion);
}

bool ZTTextInputWithTypeAhead::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_input->editor() && event->type() == QEvent::FocusOut) {
        // A click on the list takes no focus (the list has none), so only leaving closes it.
        m_debounce.stop();
        m_query.drop();
        hideBox();
    }
    // The event is only watched, so the editor still gets it and handles its loss of focus as
    // usual.
    return QWidget::eventFilter(watched, event);
}

} // namespace zt
