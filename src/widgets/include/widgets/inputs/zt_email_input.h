#pragma once

#include "pkg_widgets/common/zt_text.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

namespace zt {

class ZTTextInput;

// An e-mail address field whose text is red while the address typed last is not valid.
class ZTEmailInput final : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        QString text = {};
        ZTTextProvider label = {};
        ZTTextProvider hint = {};
        std::function<void(const QString &)> onChanged = {}; // the user's edits
        std::function<void()> onSubmit = {};                 // Enter
        bool autofocus = false;
        bool disabled = false;
    };
    explicit ZTEmailInput(Options options, QWidget *parent = nullptr);

    QString text() const;
    // Replaces the text and colours it by the new address; onChanged is not called.
    void setText(const QString &text);
    // Empties the field; the colour stays as it was until the next edit.
    void clear();

    // Whether the address the colour follows is valid.
    bool isValidAddress() const { return m_valid; }
    bool isDisabled() const;
    void setDisabled(bool disabled);
    QColor textColor() const;

    ZTTextInput *input() const { return m_input; }

private:
    void follow(const QString &address);

    Options m_options;
    ZTTextInput *m_input = nullptr;
    bool m_valid = false;
};

} // namespace zt
