#pragma once

#include "application/applications/test_workbench/zt_test_pages.h"
#include "core/test_workbench/zt_test_chart_series.h"
#include "core/test_workbench/zt_test_dialogs_state.h"
#include "pkg_core/logging.h"
#include "pkg_core/shared_enums.h"
#include "protocol/records/entity_records.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

class QLabel;
class QVBoxLayout;

namespace zt {

class ZTButtonStyleModel;
class ZTCheckBox;
class ZTCorvaneFormField;
class ZTFlatButton;
class ZTFormFieldModel;
class ZTLocaleTextInput;
class ZTLogViewer;
class ZTTabbedPages;
class ZTTestColorState;
class ZTTestLogFeed;
class ZTUserGroupsSelector;

// A page one form column wide that follows the workbench's row model (its row width).
class ZTTestColumnPage : public QWidget
{
    Q_OBJECT
public:
    // The workbench's row model above the parent; none outside the workbench.
    ZTFormFieldModel *columns() const { return m_columns; }

protected:
    explicit ZTTestColumnPage(QWidget *parent);
    // Sets the width from the row model now and whenever it notifies.
    void followColumns();

private:
    // The workbench's, which outlives its pages.
    ZTFormFieldModel *m_columns = nullptr;
};

// "CO dialogs": the two ids over one button per shared dialog; a dialog's result goes to the
// page's state, which logs it and keeps the ids. The pickers edit a clone of the folder.
class ZTTestCoDialogs final : public ZTTestColumnPage
{
    Q_OBJECT
public:
    static constexpr int kSpacing = 20;

    ZTTestCoDialogs(const ZTTestAppServices &services, QWidget *parent = nullptr);
    ~ZTTestCoDialogs() override;

    ZTTestDialogsState *state() const { return m_state; }
    ZTFlatButton *button(ZTTestDialog dialog) const { return m_buttons.value(dialog); }
    QLabel *folderLabel() const { return m_folder; }
    QLabel *fileLabel() const { return m_file; }
    // What the dialog's button does; ends when the dialog and what follows it have.
    QCoro::Task<> open(ZTTestDialog dialog);

private:
    QCoro::Task<> openFieldSelect();
    QCoro::Task<> openFileOverwrite();
    QCoro::Task<> openSelection(ZTTestDialog dialog);
    QCoro::Task<> openFileUpload();
    QCoro::Task<> openPicker(ZTTestDialog dialog);
    QCoro::Task<> openYesNo();
    void renderTexts();
    void renderEnabling();

    ZTTestAppServices m_services;
    ZTTestDialogsState *m_state = nullptr;
    QLabel *m_folder = nullptr;
    QLabel *m_file = nullptr;
    QHash<ZTTestDialog, ZTFlatButton *> m_buttons;
};

// "CO buttons": the shared buttons in the three styles, with and without label, all greyed by
// one check box. Their presses do nothing but those of logout, own settings and workflow.
class ZTTestCoButtons final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kItems = 38;
    static constexpr int kColumnSpacing = 3;

    ZTTestCoButtons(const ZTTestAppServices &services, QWidget *parent = nullptr);
    ~ZTTestCoButtons() override;

    bool isDisabledFlag() const { return m_disabled; }
    ZTCheckBox *checkBox() const { return m_checkBox; }
    // The items of a column (style filled, outlined, icon; with label first), in order.
    QList<QWidget *> column(int index) const;
    int columnCount() const { return int(m_columns.size()); }
    void ON_Enabled(std::optional<bool> value);
    // The item of that row (0 to kItems - 1) as a column of the page makes it.
    static QWidget *makeItem(const ZTComponentContext &context, int index, bool withLabel,
                             bool disabled);

private:
    void rebuild();
    QWidget *makeColumn(bool withLabel);

    ZTTestAppServices m_services;
    bool m_disabled = false;
    ZTCheckBox *m_checkBox = nullptr;
    QVBoxLayout *m_groupsHolder = nullptr;
    QPointer<QWidget> m_groups;
    QList<std::shared_ptr<ZTButtonStyleModel>> m_styles;
    QList<QPointer<QWidget>> m_columns;
};

// "CO color": the eight colour controls over one colour and one table. A pick in one shows in
// the others: the six controls below the viewer are made anew, with fresh inner state, at every
// change of either value; the table's drop-down and the viewer follow the value they show.
class ZTTestCoColor final : public ZTTestColumnPage
{
    Q_OBJECT
public:
    static constexpr double kViewerWidth = 42;
    static constexpr double kViewerHeight = 31.5;
    static constexpr double kPickerWidth = 215;

    enum class Row { tableName, viewer, comboBox, popup, range, palette, matches, swatches };
    static constexpr int kRows = 8;

    explicit ZTTestCoColor(QWidget *parent = nullptr);
    ~ZTTestCoColor() override;

    ZTTestColorState *state() const { return m_state; }
    ZTCorvaneFormField *row(Row row) const { return m_rows.at(int(row)); }
    // The row's control as it is now.
    QWidget *control(Row row) const;

private:
    void render();
    QWidget *makeControl(Row row);

    ZTTestColorState *m_state = nullptr;
    QList<ZTCorvaneFormField *> m_rows;
    // What the table's drop-down and the viewer show.
    Colorspace m_shownColorspace = Colorspace::Named;
    QString m_shownHex;
};

// "CO customerConfiguration": every setting of the customer's configuration, sorted, with a
// check of the folders and definitions it names; made anew when the configuration or a store
// it checks against notifies (debounced).
class ZTTestCustomerConfiguration final : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kLabelWidth = 412.5;
    static constexpr double kDataWidth = 675;
    static constexpr int kWidth = 1200;
    static constexpr int kRebuildDelayMs = 30;

    ZTTestCustomerConfiguration(const ZTTestAppServices &services, QWidget *parent = nullptr);
    ~ZTTestCustomerConfiguration() override;

    // How often the rows were made.
    int builds() const { return m_builds; }
    QWidget *rowsBox() const { return m_box; }

private:
    void rebuild();

    ZTTestAppServices m_services;
    std::shared_ptr<ZTFormFieldModel> m_model;
    QVBoxLayout *m_holder = nullptr;
    QPointer<QWidget> m_box;
    QTimer m_debounce;
    int m_builds = 0;
};

// "RS icons": every icon of the table with its name as tooltip.
class ZTTestRsIcons final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 600;
    static constexpr int kWallWidth = 320;
    explicit ZTTestRsIcons(QWidget *parent = nullptr);
};

// "CO chart": a red line of ten numbers and the button that shifts them.
class ZTTestCoChart final : public ZTTestColumnPage
{
    Q_OBJECT
public:
    static constexpr int kHeight = 320;
    static constexpr int kAnimationMs = 500;
    static constexpr int kAxisWidth = 30;
    static constexpr int kAxisPadding = 10;

    explicit ZTTestCoChart(QWidget *parent = nullptr);

    const ZTTestChartSeries &series() const { return m_series; }
    QWidget *chartView() const;
    ZTFlatButton *clickButton() const { return m_click; }
    // What "click" does: the series shifted with a new generator.
    void ON_Click();

private:
    void renderSeries();

    ZTTestChartSeries m_series;
    QWidget *m_view = nullptr;
    ZTFlatButton *m_click = nullptr;
};

// "CO localeTextInput": the bilingual input and three views of its value.
class ZTTestCoLocaleTextInput final : public ZTTestColumnPage
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTTestCoLocaleTextInput")

    explicit ZTTestCoLocaleTextInput(const ZTTestAppServices &services, QWidget *parent = nullptr);
    ~ZTTestCoLocaleTextInput() override;

    const QString &value() const { return m_value; }
    ZTLocaleTextInput *input() const { return m_input; }
    // The rows below the input: the label, the current locale's text and the JSON text.
    QWidget *localeLabel() const { return m_localeLabel; }
    QString currentLocaleText() const;
    QString jsonText() const;
    void ON_LocaleTextInputChanged(const QString &text);

private:
    void renderViews();

    ZTTestAppServices m_services;
    QString m_value;
    ZTLocaleTextInput *m_input = nullptr;
    QVBoxLayout *m_labelHolder = nullptr;
    QPointer<QWidget> m_localeLabel;
    QLabel *m_current = nullptr;
    QLabel *m_json = nullptr;
};

// "CO logViewer": the log viewer over a capped store fed 20 times a second.
class ZTTestCoLogViewer final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 1200;
    static constexpr int kHeight = 600;
    static constexpr int kShown = 100;

    struct Options
    {
        int periodMs = 50;
        quint32 seed = 0; // 0: drawn anew
        bool start = true;
        std::function<qint64()> now = {}; // a line's time; none: the clock's
    };
    explicit ZTTestCoLogViewer(Options options, QWidget *parent = nullptr);
    ~ZTTestCoLogViewer() override;

    ZTTestLogFeed *feed() const { return m_feed; }
    ZTLogViewer *viewer() const { return m_viewer; }

private:
    ZTTestLogFeed *m_feed = nullptr;
    ZTLogViewer *m_viewer = nullptr;
};

// "CO userGroupsSelector": the selector over copies of the store's groups, renewed when the
// store changes, and the boolean operation.
class ZTTestCoUserGroupsSelector final : public ZTTestColumnPage
{
    Q_OBJECT
public:
    explicit ZTTestCoUserGroupsSelector(const ZTTestAppServices &services,
                                        QWidget *parent = nullptr);
    ~ZTTestCoUserGroupsSelector() override;

    const QList<CorvaneUserGroup> &groups() const { return m_groups; }
    BooleanOperation operation() const { return m_operation; }
    ZTUserGroupsSelector *selector() const { return m_selector; }
    QWidget *operationSelector() const { return m_operationSelector; }
    void ON_UserGroupsSelected(const QList<CorvaneUserGroup> &groups);
    void ON_BooleanOperationSelected(BooleanOperation operation);

private:
    void readGroups();
    void render();

    ZTTestAppServices m_services;
    QList<CorvaneUserGroup> m_groups;
    BooleanOperation m_operation = BooleanOperation::any;
    QVBoxLayout *m_holder = nullptr;
    QPointer<QWidget> m_content;
    // The content's, made anew with it.
    ZTUserGroupsSelector *m_selector = nullptr;
    QWidget *m_operationSelector = nullptr;
};

// "CO tabbedPages": two pages on a red box.
class ZTTestCoTabbedPages final : public ZTTestColumnPage
{
    Q_OBJECT
public:
    static constexpr int kHeight = 320;
    explicit ZTTestCoTabbedPages(QWidget *parent = nullptr);
    ZTTabbedPages *pages() const { return m_pages; }

private:
    ZTTabbedPages *m_pages = nullptr;
};

} // namespace zt
