#pragma once

#include "pkg_core/logging.h"
#include "pkg_core/zt_latest_query.h"
#include "pkg_widgets/common/zt_text.h"

#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

class QLabel;
class QListWidget;
class QScrollBar;

namespace zt {

class ZTTextInput;

// A text field that, given a suggestions callback and one line, offers completions in a list
// under the field, asked 300 ms after the last key; otherwise a plain one- or multi-line field.
// Every change by the user reports at once; a chosen suggestion becomes the text and is
// reported once. An answer for an older text, or one that arrives after the field is gone, is
// dropped. Suggestions are plain text.
class ZTTextInputWithTypeAhead final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTTextInputWithTypeAhead")

    using Suggestions = std::function<QCoro::Task<QStringList>(QString text)>;

    struct Options
    {
        QString text = {};
        ZTTextProvider label = {};
        ZTTextProvider hint = {};
        std::function<void(const QString &)> onChanged = {};
        bool disabled = false;
        bool withBorder = false;
        int maxLines = 1;
        Suggestions suggestions = {};
        std::chrono::milliseconds debounce{300};
    };
    explicit ZTTextInputWithTypeAhead(Options options, QWidget *parent = nullptr);
    ~ZTTextInputWithTypeAhead() override;

    bool isTypeAhead() const;
    // The text unchanged; setText puts the caret at the end; neither it nor clear reports.
    QString text() const;
    void setText(const QString &text);
    void clear();

    ZTTextInput *input() const { return m_input; }
    // The list under the field, while it shows (else nullptr): its rows, or its one message
    // ("No items found!", "Error: ...", the busy line).
    QWidget *suggestionBox() const;
    QStringList shownSuggestions() const;
    QString shownMessage() const;
    bool isAsking() const { return m_asking; }

    // Takes a suggestion as a click on its row does.
    void choose(const QString &suggestion);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ON_Edited(const QString &text);
    QCoro::Task<> ask(QString text);
    void showBox();
    void hideBox();
    void placeBox();
    void showMessage(const QString &message, bool error);

    Options m_options;
    ZTTextInput *m_input = nullptr;
    QTimer m_debounce;
    // What the suggestions gave for one text: the list, or why they failed.
    struct Answer
    {
        QStringList suggestions;
        std::optional<QString> failure;
    };
    // A newer text, a chosen suggestion or leaving the field drops an answer still out.
    ZTLatestQuery<Answer> m_query{this, "type-ahead suggestions"};
    bool m_asking = false;
    QPointer<QWidget> m_box;
    QListWidget *m_list = nullptr;
    QLabel *m_message = nullptr;
};

} // namespace zt
