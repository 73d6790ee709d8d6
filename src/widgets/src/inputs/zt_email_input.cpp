/*
 * Wraps a text input for an e-mail address and draws the text in the error colour while the
 * address is not valid. Typed text and setText() both lead to follow(), which judges the address
 * again. An invalid address is not held back: the caller's onChanged receives it like any other
 * text.
 */
#include "widgets/inputs/zt_email_input.h"

#include "pkg_core/email_address.h"
#include "pkg_widgets/common/zt_box_layouts.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "widgets/form/zt_input_error.h"

#include <QVBoxLayout>

namespace zt {

ZTEmailInput::ZTEmailInput(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
{
    m_input = new ZTTextInput({
        .text = m_options.text,
        .label = m_options.label,
        .hint = m_options.hint,
        .onChanged =
            [this](const QString &text) {
                if (m_options.onChanged)
                    m_options.onChanged(text);
                // The caller's handler runs first, so during it m_valid still belongs to the text
                // before this change.
                follow(text);
            },
        .onSubmit = m_options.onSubmit,
        .autofocus = m_options.autofocus,
        .disabled = m_options.disabled,
        .fontSize = ThemeQt::current().textTheme.bodyLarge.fontSize.value_or(16),
        .inputMethodHints = Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase,
    });
    auto *layout = tightColumn(this);
    layout->addWidget(m_input);
    // The starting text is judged right away, without waiting for a change.
    follow(m_options.text);
}

QString ZTEmailInput::text() const
{
    return m_input->text();
}

void ZTEmailInput::setText(const QString &text)
{
    m_input->setText(text);
    // Called directly, so the colour is right whether or not setting the text reports a change; if
    // it does, the same text is just judged twice.
    follow(text);
}

void ZTEmailInput::clear()
{
    m_input->clear();
}

bool ZTEmailInput::isDisabled() const
{
    return m_input->isDisabled();
}

void ZTEmailInput::setDisabled(bool disabled)
{
    m_input->setDisabled(disabled);
}

QColor ZTEmailInput::textColor() const
{
    return m_input->effectiveTextColor();
}

void ZTEmailInput::follow(const QString &address)
{
    m_valid = EmailAddresses::isValid(address);
    // No colour of its own means that the input falls back to its normal text colour.
    m_input->setTextColor(m_valid ? std::nullopt : std::optional(ZTErrorBox::color()));
}

} // namespace zt
