#pragma once

#include "pkg_core/json_value.h"
#include "pkg_core/logging.h"
#include "pkg_widgets/json/zt_json_tree_model.h"

#include <QList>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QStackedWidget;
class QTreeView;
class QVariantAnimation;

namespace zt {

class ZTIconButton;
class ZTReplaceTextWithField;
class ZTTooltipPopup;

enum class ZTJsonEditors { tree, text };

// The commands of a row's node menu.
enum class ZTJsonNodeCommand { string, number, boolean, object, list, delete_ };

// Edits one JSON value as a tree of rows or as text. A header switches the view and holds the
// key search, expand all, collapse all, format and copy. Each change reaches `onChanged`
// after a quiet time, as a copy of the value that the caller may keep; text that does not
// parse is never reported and marks the frame red until a text parses again.
class ZTJsonEditor final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTJsonEditor")

    static constexpr std::chrono::milliseconds kChangeDelay{500};
    static constexpr std::chrono::milliseconds kSearchDelay{500};
    static constexpr std::chrono::milliseconds kScrollDuration{200};
    static constexpr int kRowHeight = 32;
    // How far below the top a match is scrolled to.
    static constexpr int kScrollAbove = 90;
    static constexpr QRgb kErrorColor = 0xFFFF0000;
    static constexpr QRgb kSearchBackground = 0xFFFAFAFA;

    struct Options
    {
        QString json; // the value at the start, as JSON text
        std::function<void(const JsonValue &)> onChanged = {};
        // The views the switch offers; the others show disabled there.
        QList<ZTJsonEditors> editors = {ZTJsonEditors::tree, ZTJsonEditors::text};
        std::chrono::milliseconds changeDelay = kChangeDelay;
        std::chrono::milliseconds searchDelay = kSearchDelay;
    };
    explicit ZTJsonEditor(Options options, QWidget *parent = nullptr);
    ~ZTJsonEditor() override;

    // The value now: the last text that parsed, with every tree edit made since.
    JsonValue value() const { return m_model->root(); }
    ZTJsonEditors editor() const { return m_editor; }
    // Shows a view (what the switch's menu does): the text view starts from the value,
    // written with two blanks per level.
    void setEditor(ZTJsonEditors editor);
    // The last text of the text view did not parse.
    bool hasError() const { return m_error; }
    // Whether a change waits for its report.
    bool changePending() const { return m_changeTimer.isActive(); }
    int frameWidth() const { return m_error ? 2 : 1; }
    QColor frameColor() const;

    // The header's commands.
    void expandAll();
    void collapseAll();
    void format();
    void copy();
    void searchNext();
    void searchPrevious();

    // The paths of the keys the search found, in order, the current one, and the count text
    // ("" while no search is active).
    const QList<ZTJsonPath> &matches() const { return m_matches; }
    std::optional<int> currentMatch() const { return m_current; }
    QString resultText() const;
    // Where the running or last scroll to a match ends (the view's vertical position).
    int scrollTarget() const { return m_scrollTarget; }

    // Runs a node menu command on a row (what choosing it in the menu does).
    void runNodeCommand(const QModelIndex &index, ZTJsonNodeCommand command);
    // The node menu of a row; the caller owns it.
    QMenu *nodeMenu(const QModelIndex &index, QWidget *parent);
    // Opens the inline field of a row's key or value cell; a bool's field toggles it.
    void editCell(const QModelIndex &index);
    // The inline field open now, and the tooltip shown beside it after a refused key.
    ZTReplaceTextWithField *openField() const;
    QString fieldTooltip() const;

    ZTJsonTreeModel *model() const { return m_model; }
    QTreeView *treeView() const;
    QPlainTextEdit *textEdit() const { return m_text; }
    QLineEdit *searchField() const { return m_search; }
    QWidget *header() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Header;
    class TreeView;
    class Delegate;

    void buildHeader();
    void showParts();
    void setError(bool error);
    void setText(const QString &text);
    void parseText();
    void treeChanged();
    void report(const JsonValue &value);
    void runSearch();
    void scrollToMatch(int match);
    void closeField();
    void fieldReported(const QPersistentModelIndex &index, bool isKey, const JsonValue &value);
    void openKeyField(const QModelIndex &index, const QString &refusedHint = {});

    Options m_options;
    ZTJsonEditors m_editor = ZTJsonEditors::tree;
    bool m_error = false;
    bool m_settingText = false;
    ZTJsonTreeModel *m_model;
    TreeView *m_view;
    QPlainTextEdit *m_text;
    QStackedWidget *m_body;
    Header *m_header = nullptr;
    ZTIconButton *m_switch = nullptr;
    QList<QWidget *> m_treeParts;
    QWidget *m_formatButton = nullptr;
    QLabel *m_count = nullptr;
    QLineEdit *m_search = nullptr;
    QString m_searchText;
    QTimer m_changeTimer;
    QTimer m_searchTimer;
    QVariantAnimation *m_scroll;
    int m_scrollTarget = 0;
    QList<ZTJsonPath> m_matches;
    std::optional<int> m_current;
    bool m_searching = false;
    QPointer<ZTReplaceTextWithField> m_field;
    QPersistentModelIndex m_fieldIndex;
    std::unique_ptr<ZTTooltipPopup> m_fieldTooltip;
};

} // namespace zt
