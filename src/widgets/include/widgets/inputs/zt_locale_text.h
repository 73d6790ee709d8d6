#pragma once

#include "pkg_core/json_object_v2.h"
#include "pkg_core/logging.h"
#include "pkg_core/shared_enums.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>

namespace zt {

class ZTFormFieldModel;
class ZTProvider;
class ZTTextInput;

// A bilingual text, {"nl_NL": ..., "en_US": ...}, edited with one field per language of the
// locale list, in its order. Every change reports the whole value as JSON text, both codes
// always present.
class ZTLocaleTextInput final : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        QString value = {}; // JSON text; empty or unreadable: both fields empty
        std::function<void(const QString &)> onChanged = {};
        bool withBorder = false;
        int maxLines = 1; // 5 for a text area: grows to five lines, then scrolls
    };
    explicit ZTLocaleTextInput(Options options, QWidget *parent = nullptr);

    // The value as JSON text, each code of the locale list with its field's text ("" when
    // empty). setText fills every field from the value ("" for a missing code) and clear
    // empties them; neither reports.
    QString text() const;
    void setText(const QString &json);
    void clear();

    ZTTextInput *field(const QString &code) const { return m_fields.value(code); }

private:
    Options m_options;
    QHash<QString, ZTTextInput *> m_fields;
};

// A bilingual text shown read-only: in form view one labelled row per entry, in the value's
// key order, the language named in the current language and its code as tooltip; in any other
// view the text of the current language (falling back to Dutch, then English). Text is plain.
class ZTLocaleLabel final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTLocaleLabel")

    ZTLocaleLabel(JsonObjectV2 value, ViewType viewType, bool disabled = false,
                  QWidget *parent = nullptr);
    ~ZTLocaleLabel() override;

    // The language of a code as a row's label, in the current language: "nl_NL" Dutch /
    // Nederlands, "en_US" English / Engels; any other key is its own label.
    static QString languageName(const QString &code);
    // The inner rows' widths from the form's: label 0.65 of the outer label, data the outer
    // data less that and less 40.
    static std::pair<double, double> innerWidths(double labelWidth, double dataWidth);

    // The rows in form view, in order.
    const QList<QWidget *> &rows() const { return m_rows; }
    ZTFormFieldModel *innerModel() const { return m_model; }

protected:
    bool event(QEvent *event) override;

private:
    void followOuterModel();

    JsonObjectV2 m_value;
    ViewType m_viewType;
    ZTProvider *m_scope = nullptr;
    ZTFormFieldModel *m_model = nullptr;
    QList<QWidget *> m_rows;
    QMetaObject::Connection m_outerChanges;
};

} // namespace zt
