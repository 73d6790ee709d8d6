/*
 * Edits one JSON value as a tree or as text, with a header bar for switching, searching,
 * formatting and copying. m_model holds the value: tree edits change it directly, while typed text
 * replaces it only once it parses. Both kinds of edit start m_changeTimer, which waits for a pause
 * and then reports a copy to the owner according to the view in m_editor. A search collects paths
 * of matching keys from the model, and scrollToMatch() opens and scrolls the tree to them. At most
 * one inline field is open, tracked by m_field and m_fieldIndex, which closeField() clears
 * together.
 */
#include "pkg_widgets/json/zt_json_editor.h"

#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/icons/zt_file_icons.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/icons/zt_layout_icons.h"
#include "pkg_widgets/input/zt_replace_text_with_field.h"
#include "pkg_widgets/l10n/pkg_widgets_text.h"
#include "pkg_widgets/theme/theme_qt.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace zt {

namespace {

constexpr int kMenuColumnWidth = 24;
constexpr int kIndentation = 20;
constexpr int kKeyColumnWidth = 280;
constexpr double kMenuIconSize = 20;
constexpr int kCheckIconSize = 18;
constexpr QRgb kSearchIconColor = 0xFF616161;

// An icon as a menu shows it.
QIcon menuIcon(ZTIcons icon)
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // The icon is 20 in a pixmap of 24, which leaves a clear edge. Its colour is that of the
    // palette when the menu is built, so each new menu follows the theme.
    ZTIconPainter::paint(painter, QRectF(0, 0, 24, 24), icon,
                         QApplication::palette().text().color(), 20);
    return QIcon(pixmap);
}

const PkgWidgetsText &textsOf(const QWidget *widget)
{
    return PkgWidgetsText::of(widget);
}

QString viewName(ZTJsonEditors editor, const PkgWidgetsText &texts)
{
    return editor == ZTJsonEditors::tree ? texts.tree() : texts.text();
}

} // namespace

// The header bar: the primary colour behind it, a red line of 2 under it while the text does
// not parse.
class ZTJsonEditor::Header final : public QWidget
{
public:
    // Has no parent yet; buildHeader() puts it into the editor's layout, which sets one.
    explicit Header(ZTJsonEditor *editor)
        : m_editor(editor)
    {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), ThemeQt::current().colorScheme.primary);
        // The error state is read at paint time, so setError() has to update the header as well as
        // the editor.
        if (m_editor->hasError())
            painter.fillRect(QRect(0, height() - 2, width(), 2), QColor::fromRgba(kErrorColor));
    }

private:
    ZTJsonEditor *m_editor;
};

// Lays its rows out at once when asked, so that a scroll target counts rows just opened.
class ZTJsonEditor::TreeView final : public QTreeView
{
public:
    using QTreeView::QTreeView;
    // The first call carries out the layout that expanding rows has put off, the second brings the
    // scroll bar's range up to date. scrollToMatch() reads that range straight afterwards.
    void layoutNow()
    {
        executeDelayedItemsLayout();
        updateGeometries();
    }
};

// The text view: text from the top, 5 in from the left, 8 from top and bottom.
namespace {
class JsonEditorTextEdit final : public QPlainTextEdit
{
public:
    // setViewportMargins() is protected in Qt, which is why this takes a class of its own.
    JsonEditorTextEdit() { setViewportMargins(5, 8, 0, 8); }
};
} // namespace

// Rows 32 high; the menu column shows the node menu's icon, a bool value its check box.
class ZTJsonEditor::Delegate final : public QStyledItemDelegate
{
public:
    explicit Delegate(ZTJsonTreeModel *model, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_model(model)
    {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // scrollToMatch() multiplies row numbers by kRowHeight, so every row must really have this
        // height.
        return {QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const QColor color = option.palette.text().color();
        // Returns without the base class, so this column gets the icon alone, with no text or
        // selection background.
        if (index.column() == 0) {
            ZTIconPainter::paint(*painter, QRectF(option.rect), ZTControlIcons::children, color,
                                 kMenuIconSize);
            return;
        }
        if (index.column() == m_model->valueColumn()) {
            const JsonValue value = m_model->valueAt(index);
            if (value.isBool()) {
                // In a row 32 high starting at 0 the centre is 15, so the box starts at 15 - 9 + 1
                // = 7 and ends at 24, with 7 pixels free above and below.
                const QRect box(option.rect.left(),
                                option.rect.center().y() - kCheckIconSize / 2 + 1, kCheckIconSize,
                                kCheckIconSize);
                ZTIconPainter::paint(*painter, QRectF(box),
                                     value.toBool() ? ZTControlIcons::checkboxChecked
                                                    : ZTControlIcons::checkboxUnchecked,
                                     color, kCheckIconSize);
                QStyleOptionViewItem rest(option);
                // QRect::right() is the last pixel inside the box, so the rest of the cell starts
                // one further on.
                rest.rect.setLeft(box.right() + 1);
                QStyledItemDelegate::paint(painter, rest, index);
                return;
            }
        }
        QStyledItemDelegate::paint(painter, option, index);
    }

private:
    ZTJsonTreeModel *m_model;
};

// Fills the model before any signal is connected, so loading reports nothing. The layout must
// exist before buildHeader(), which inserts the header into it, and showParts() comes last because
// it uses the header's widgets.
ZTJsonEditor::ZTJsonEditor(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_model(new ZTJsonTreeModel(ZTJsonTreeModel::Look::editor, this))
    , m_view(new TreeView)
    , m_text(new JsonEditorTextEdit)
    , m_body(new QStackedWidget)
    , m_scroll(new QVariantAnimation(this))
{
    JsonValue value;
    try {
        value = parseJson(m_options.json);
    } catch (const JsonParseError &error) {
        // The callers pass encoded values; a text that is not one starts empty.
        logger().log(Level::WARNING, QStringLiteral("not JSON: ") + error.message());
    }
    m_model->setRoot(value);

    m_view->setModel(m_model);
    m_view->setItemDelegate(new Delegate(m_model, m_view));
    // Column 0 holds the menu icon, so the branches and indentation are moved to the key column.
    m_view->setTreePosition(m_model->keyColumn());
    m_view->setHeaderHidden(true);
    // Lets the view measure one row for all, which holds because the delegate gives each the same
    // height.
    m_view->setUniformRowHeights(true);
    m_view->setIndentation(kIndentation);
    m_view->setFrameShape(QFrame::NoFrame);
    // The view's own editing is off; editCell() and openKeyField() place their fields over the
    // cells instead.
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    // Makes the scroll bar count pixels, the unit in which scrollToMatch() works out its target.
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    m_view->header()->setStretchLastSection(true);
    m_view->header()->setMinimumSectionSize(kMenuColumnWidth);
    m_view->header()->setSectionResizeMode(0, QHeaderView::Fixed);
    m_view->header()->resizeSection(0, kMenuColumnWidth);
    m_view->header()->resizeSection(m_model->keyColumn(), kKeyColumnWidth);
    m_view->expand(m_model->rootIndex());
    connect(m_view, &QTreeView::clicked, this, [this](const QModelIndex &index) {
        if (index.column() == 0) {
            QMenu *menu = nodeMenu(index, this);
            // The menu is opened with popup(), which returns at once, so it has to delete itself
            // when it closes.
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(m_view->viewport()->mapToGlobal(m_view->visualRect(index).bottomLeft()));
        } else if (index.column() == m_model->keyColumn() && m_model->isInList(index)) {
            // An index is no key to edit: a tap on it opens and closes the row.
            const QModelIndex row = index.siblingAtColumn(0);
            // QTreeView keeps the expanded state on the index in column 0, hence the sibling.
            m_view->setExpanded(row, !m_view->isExpanded(row));
        } else {
            editCell(index);
        }
    });
    connect(m_view, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        const QModelIndex index = m_view->indexAt(at);
        if (!index.isValid())
            return;
        QMenu *menu = nodeMenu(index, this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(m_view->viewport()->mapToGlobal(at));
    });
    // A reset (a text that parsed) drops the rows the field stood on.
    connect(m_model, &QAbstractItemModel::modelReset, this,
            [this] { m_view->expand(m_model->rootIndex()); });

    m_text->setFrameShape(QFrame::NoFrame);
    m_text->document()->setDocumentMargin(0);
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] {
        // Each keystroke starts the wait again, so the text is parsed after a pause, not for each
        // character.
        if (!m_settingText)
            m_changeTimer.start(m_options.changeDelay);
    });

    m_body->addWidget(m_view);
    m_body->addWidget(m_text);

    m_changeTimer.setSingleShot(true);
    // One timer serves both views. In the text view the model is behind and must be parsed first;
    // in the tree view it already holds the edits.
    connect(&m_changeTimer, &QTimer::timeout, this, [this] {
        if (m_editor == ZTJsonEditors::text)
            parseText();
        else
            report(m_model->root());
    });
    m_searchTimer.setSingleShot(true);
    connect(&m_searchTimer, &QTimer::timeout, this, &ZTJsonEditor::runSearch);

    m_scroll->setDuration(int(kScrollDuration.count()));
    m_scroll->setEasingCurve(QEasingCurve::InOutCubic);
    // The animation runs over scroll positions, and each step moves the bar, which moves the view.
    connect(m_scroll, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { m_view->verticalScrollBar()->setValue(v.toInt()); });

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(1, 1, 1, 1);
    buildHeader();
    layout->addWidget(m_body, 1);
    showParts();
}

// The child widgets are deleted after this body, in the QWidget destructor, so the tooltip goes
// while the widgets are still there.
ZTJsonEditor::~ZTJsonEditor()
{
    // Nothing is reported or searched once the editor goes.
    m_changeTimer.stop();
    m_searchTimer.stop();
    m_fieldTooltip.reset();
}

QTreeView *ZTJsonEditor::treeView() const
{
    return m_view;
}

QWidget *ZTJsonEditor::header() const
{
    return m_header;
}

QColor ZTJsonEditor::frameColor() const
{
    return m_error ? QColor::fromRgba(kErrorColor) : ThemeQt::current().colorScheme.primary;
}

// Makes the whole header anew, as the view's name, the texts and the colours are fixed when it is
// built. The search text, result count and focus are carried over. The caller must run showParts()
// afterwards, because the new parts are not yet matched to the view.
void ZTJsonEditor::buildHeader()
{
    // Asked before the old header is hidden, since hiding takes the focus from the search field.
    const bool hadFocus = m_search && m_search->hasFocus();
    if (m_header) {
        m_header->hide();
        // Deleted later, so that an event still being handled in one of its widgets finds that
        // widget alive.
        m_header->deleteLater();
    }
    // These pointers belong to the old header's widgets, which showParts() must not touch again.
    m_treeParts.clear();
    const PkgWidgetsText &texts = textsOf(this);
    const QColor on = ThemeQt::current().colorScheme.onPrimary;
    auto *header = new Header(this);
    m_header = header;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(0);
    const auto button = [&](ZTIcons icon, ZTTextProvider tooltip, std::function<void()> action,
                            std::optional<QColor> color) {
        return new ZTIconButton({.onPressed = std::move(action),
                                 .icon = icon,
                                 .tooltip = std::move(tooltip),
                                 .color = color,
                                 .iconSize = 24});
    };
    const auto tip = [this](PkgWidgetsText::Member text) {
        // The text is looked up when the tooltip is asked for, not when the button is made.
        return [this, text] { return (textsOf(this).*text)(); };
    };

    m_switch = new ZTIconButton(
        {.onPressed =
             [this] {
                 const PkgWidgetsText &t = textsOf(this);
                 auto *menu = new QMenu(this);
                 menu->setAttribute(Qt::WA_DeleteOnClose);
                 menu->setMinimumWidth(50);
                 menu->setMaximumWidth(150);
                 // Both views are listed, and one the options do not allow is greyed out. The
                 // current view carries the check mark.
                 for (ZTJsonEditors e : {ZTJsonEditors::tree, ZTJsonEditors::text}) {
                     QAction *action =
                         menu->addAction(viewName(e, t), this, [this, e] { setEditor(e); });
                     action->setCheckable(true);
                     action->setChecked(e == m_editor);
                     action->setEnabled(m_options.editors.contains(e));
                 }
                 menu->popup(m_switch->mapToGlobal(QPoint(0, m_switch->height())));
             },
         .icon = ZTControlIcons::dropDown,
         .label = [this] { return viewName(m_editor, textsOf(this)); },
         .tooltip = tip(&PkgWidgetsText::changeEditor),
         .color = on,
         .labelColor = on,
         .toUpperCase = false});
    row->addWidget(m_switch);
    row->addStretch(1);

    m_formatButton = button(
        ZTLayoutIcons::formatAlignLeft, tip(&PkgWidgetsText::format), [this] { format(); }, on);
    row->addSpacing(5);
    row->addWidget(m_formatButton);

    m_count = new QLabel;
    m_count->setTextFormat(Qt::PlainText);
    QPalette countPalette = m_count->palette();
    countPalette.setColor(QPalette::WindowText, on);
    m_count->setPalette(countPalette);
    // Computed from the stored matches, so a rebuild during a search keeps the count.
    m_count->setText(resultText());

    auto *search = new QWidget;
    search->setAutoFillBackground(true);
    QPalette searchPalette = search->palette();
    searchPalette.setColor(QPalette::Window, QColor::fromRgba(kSearchBackground));
    searchPalette.setColor(QPalette::Base, QColor::fromRgba(kSearchBackground));
    searchPalette.setColor(QPalette::Text, Qt::black);
    searchPalette.setColor(QPalette::PlaceholderText, Qt::gray);
    search->setPalette(searchPalette);
    auto *searchRow = new QHBoxLayout(search);
    searchRow->setContentsMargins(2, 0, 5, 0);
    searchRow->setSpacing(0);
    const QColor grey = QColor::fromRgba(kSearchIconColor);
    searchRow->addWidget(new ZTIcon(ZTControlIcons::search, grey, 20));
    searchRow->addSpacing(5);
    // Filled from m_searchText, which outlives the header. The signal connected below is
    // textEdited, which a text set by the program does not send, so a rebuild starts no search.
    m_search = new QLineEdit(m_searchText);
    m_search->setFrame(false);
    m_search->setMaximumWidth(100);
    m_search->setPlaceholderText(texts.search());
    QFont hintFont = m_search->font();
    hintFont.setPixelSize(13);
    m_search->setFont(hintFont);
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_searchText = text;
        m_searchTimer.start(m_options.searchDelay);
    });
    searchRow->addWidget(m_search);
    searchRow->addSpacing(5);
    searchRow->addWidget(button(
        ZTControlIcons::down, tip(&PkgWidgetsText::next), [this] { searchNext(); }, grey));
    searchRow->addSpacing(2);
    searchRow->addWidget(button(
        ZTControlIcons::up, tip(&PkgWidgetsText::previous), [this] { searchPrevious(); }, grey));

    // The gaps are widgets, not layout spacing, so that showParts() can hide them along with the
    // parts they separate.
    auto *gap = new QWidget;
    gap->setFixedWidth(20);
    auto *countGap = new QWidget;
    countGap->setFixedWidth(5);
    auto *expand = button(
        ZTControlIcons::expandAll, tip(&PkgWidgetsText::expandAll), [this] { expandAll(); }, on);
    auto *collapse = button(
        ZTControlIcons::collapseAll, tip(&PkgWidgetsText::collapseAll), [this] { collapseAll(); },
        on);
    auto *expandGap = new QWidget;
    expandGap->setFixedWidth(5);
    auto *collapseGap = new QWidget;
    collapseGap->setFixedWidth(5);
    for (QWidget *part :
         {gap, static_cast<QWidget *>(m_count), countGap, search, expandGap,
          static_cast<QWidget *>(expand), collapseGap, static_cast<QWidget *>(collapse)}) {
        row->addWidget(part);
        m_treeParts.append(part);
    }
    row->addSpacing(5);
    row->addWidget(button(
        ZTFileIcons::copy, tip(&PkgWidgetsText::copy), [this] { copy(); }, on));

    // The constructor sets a QVBoxLayout on the editor before it first calls this, which is what
    // the cast relies on.
    auto *outer = static_cast<QVBoxLayout *>(layout());
    if (outer)
        outer->insertWidget(0, header);
    if (hadFocus)
        m_search->setFocus();
}

// Matches the visible parts to m_editor. It changes no data, so it can be called at any time after
// buildHeader().
void ZTJsonEditor::showParts()
{
    const bool tree = m_editor == ZTJsonEditors::tree;
    m_body->setCurrentWidget(tree ? static_cast<QWidget *>(m_view) : m_text);
    m_formatButton->setVisible(!tree);
    for (QWidget *part : std::as_const(m_treeParts))
        part->setVisible(tree);
    // The count is in m_treeParts too, so the loop has just shown it in the tree view. This line
    // must follow the loop to hide it again when no search is on.
    m_count->setVisible(tree && m_searching);
}

// Choosing the text view writes the text from the model, which already holds the tree edits, even
// those not reported yet.
void ZTJsonEditor::setEditor(ZTJsonEditors editor)
{
    if (editor == ZTJsonEditors::text)
        setText(QString::fromUtf8(writeJson(m_model->root(), 2)));
    if (editor != m_editor) {
        // A tree edit not yet reported is reported now, before the text takes over.
        if (m_changeTimer.isActive() && m_editor == ZTJsonEditors::tree) {
            m_changeTimer.stop();
            report(m_model->root());
        }
        closeField();
        // Set before buildHeader(), because the switch takes its label from m_editor.
        m_editor = editor;
        buildHeader(); // the switch names the view shown
    }
    showParts();
}

void ZTJsonEditor::setText(const QString &text)
{
    // setPlainText() sends textChanged before it returns, so the flag need only be up around the
    // call to keep the change timer from starting.
    m_settingText = true;
    m_text->setPlainText(text);
    m_settingText = false;
}

void ZTJsonEditor::setError(bool error)
{
    // Parsing runs after each pause in typing, and an unchanged state needs no new layout or
    // repaint.
    if (error == m_error)
        return;
    m_error = error;
    const int width = frameWidth();
    // The margins keep the children off the frame that paintEvent() draws, so they must change
    // with its width, which is read after m_error is set.
    layout()->setContentsMargins(width, width, width, width);
    update();
    m_header->update();
}

void ZTJsonEditor::parseText()
{
    JsonValue value;
    try {
        value = parseJson(m_text->toPlainText());
    } catch (const JsonParseError &) {
        // The model keeps its last good value and nothing is reported until the text parses again.
        setError(true);
        return;
    }
    setError(false);
    // Must come before setRoot(): the reset makes m_fieldIndex invalid, and the view needs a valid
    // index to let go of the field.
    closeField();
    m_model->setRoot(value);
    report(value);
}

// Called after each edit in the tree. A further edit within the delay starts the wait again, so a
// quick series gives one report with the final value.
void ZTJsonEditor::treeChanged()
{
    m_changeTimer.start(m_options.changeDelay);
}

void ZTJsonEditor::report(const JsonValue &value)
{
    // The owner gets a deep copy, so later edits in the tree do not alter a value it has kept.
    if (m_options.onChanged)
        m_options.onChanged(value.deepCopy());
}

void ZTJsonEditor::format()
{
    // Written from the model with an indent of 2, as in setEditor(). It goes through setText() and
    // so starts no parse or report.
    setText(QString::fromUtf8(writeJson(m_model->root(), 2)));
}

void ZTJsonEditor::copy()
{
    // Takes the model's value in either view, without the indent that format() asks for.
    QApplication::clipboard()->setText(QString::fromUtf8(writeJson(m_model->root())));
}

void ZTJsonEditor::expandAll()
{
    m_view->expandAll();
}

void ZTJsonEditor::collapseAll()
{
    m_view->collapseAll();
}

QString ZTJsonEditor::resultText() const
{
    // No text without a search, which differs from a search that found nothing and shows a count
    // of 0.
    if (!m_searching)
        return {};
    return textsOf(this).searchResults(int(m_matches.size()));
}

// Runs when the search timer ends. It replaces the matches and highlighted keys together, updates
// the count, and goes to the first match if there is one.
void ZTJsonEditor::runSearch()
{
    m_matches.clear();
    m_current.reset();
    m_searching = !m_searchText.isEmpty();
    m_matches = m_model->findKeys(m_searchText);
    QSet<QString> keys;
    // A search finds keys, so the last step of each path is a name, not a list position. The set
    // keeps a name once: matches at a/id and b/id add a single "id".
    for (const ZTJsonPath &path : std::as_const(m_matches))
        keys.insert(std::get<QString>(path.back()));
    m_model->setHighlightedKeys(std::move(keys));
    m_count->setText(resultText());
    // Needed because m_searching may have changed, and with it whether the count is visible.
    showParts();
    if (!m_matches.isEmpty()) {
        m_current = 0;
        scrollToMatch(0);
    }
}

void ZTJsonEditor::searchNext()
{
    if (m_matches.isEmpty())
        return;
    const int last = int(m_matches.size()) - 1;
    // Wraps round: with three matches last is 2, so 0 leads to 1 and 2 leads back to 0. With no
    // current match it starts at 0.
    m_current = !m_current || *m_current >= last ? 0 : *m_current + 1;
    scrollToMatch(*m_current);
}

void ZTJsonEditor::searchPrevious()
{
    if (m_matches.isEmpty())
        return;
    const int last = int(m_matches.size()) - 1;
    // The reverse of searchNext(): with three matches 2 leads to 1 and 0 leads to 2. With no
    // current match it starts at the last.
    m_current = !m_current || *m_current <= 0 ? last : *m_current - 1;
    scrollToMatch(*m_current);
}

// The order matters: opening the ancestors changes both the row number and the scroll range, so
// both are read only after the new layout. match must be a valid position in m_matches.
void ZTJsonEditor::scrollToMatch(int match)
{
    const ZTJsonPath &path = m_matches[match];
    for (const ZTJsonPath &ancestor : jsonAncestorPaths(path))
        m_view->expand(m_model->indexOf(ancestor));
    m_view->layoutNow();
    // Counts the rows in view above the match, with the callback telling which nodes are open, so
    // rows inside closed nodes do not count.
    const int row = m_model->rowNumber(
        path, [this](const ZTJsonPath &p) { return m_view->isExpanded(m_model->indexOf(p)); });
    const QModelIndex index = m_model->indexOf(path);
    // Current, not selected: a selected row would hide the amber of its key.
    m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::Clear);
    QScrollBar *bar = m_view->verticalScrollBar();
    // Row 10 with rows of 32 starts at 320, and kScrollAbove is taken off to leave some rows
    // visible above it. The clamp keeps matches near the top or bottom within the bar's range.
    m_scrollTarget = std::clamp(row * kRowHeight - kScrollAbove, 0, bar->maximum());
    // A scroll still under way is stopped, and the new one starts from wherever the bar has got
    // to.
    m_scroll->stop();
    m_scroll->setStartValue(bar->value());
    m_scroll->setEndValue(m_scrollTarget);
    m_scroll->start();
}

// Builds the menu for one row; the caller shows it and sees to its deletion. Lists and maps get
// the entries for adding a child, other values only the one for deleting.
QMenu *ZTJsonEditor::nodeMenu(const QModelIndex &index, QWidget *parent)
{
    const PkgWidgetsText &texts = textsOf(this);
    auto *menu = new QMenu(parent);
    // The menu can stay open while the model changes. A persistent index follows its row, and
    // becomes invalid if the row is removed, which runNodeCommand() checks.
    const QPersistentModelIndex row(index.siblingAtColumn(0));
    const JsonValue value = m_model->valueAt(row);
    const bool list = value.isList();
    QFont bold = menu->font();
    bold.setBold(true);
    if (list || value.isMapLike()) {
        QAction *heading =
            menu->addAction(menuIcon(ZTControlIcons::add), list ? texts.append() : texts.insert());
        // A disabled entry serves as the heading for the five types below it.
        heading->setEnabled(false);
        heading->setFont(bold);
        const struct
        {
            ZTIcons icon;
            PkgWidgetsText::Member text;
            ZTJsonNodeCommand command;
        } adds[] = {
            {ZTLayoutIcons::abc, &PkgWidgetsText::jsonString, ZTJsonNodeCommand::string},
            {ZTLayoutIcons::onetwothree, &PkgWidgetsText::jsonNumber, ZTJsonNodeCommand::number},
            {ZTControlIcons::check, &PkgWidgetsText::jsonBoolean, ZTJsonNodeCommand::boolean},
            {ZTFileIcons::dataObject, &PkgWidgetsText::jsonObject, ZTJsonNodeCommand::object},
            {ZTFileIcons::dataArray, &PkgWidgetsText::jsonList, ZTJsonNodeCommand::list},
        };
        for (const auto &add : adds) {
            const ZTJsonNodeCommand command = add.command;
            menu->addAction(menuIcon(add.icon), (texts.*add.text)(), this,
                            [this, row, command] { runNodeCommand(row, command); });
        }
        menu->addSeparator();
    }
    QAction *remove =
        menu->addAction(menuIcon(ZTFileIcons::trash), texts.delete_(), this,
                        [this, row] { runNodeCommand(row, ZTJsonNodeCommand::delete_); });
    remove->setFont(bold);
    return menu;
}

void ZTJsonEditor::runNodeCommand(const QModelIndex &index, ZTJsonNodeCommand command)
{
    const QModelIndex row = index.siblingAtColumn(0);
    if (!row.isValid())
        return;
    if (command == ZTJsonNodeCommand::delete_) {
        const ZTJsonPath removed = m_model->pathOf(row);
        const ZTJsonPath field = m_model->pathOf(m_fieldIndex);
        // The field goes if it sits on the removed node or inside it, which a shared path start
        // shows: removing a closes a field at a/2 but not one at b. The size is tested first
        // because first() must not ask for more steps than there are.
        if (m_fieldIndex.isValid() && field.size() >= removed.size() &&
            field.first(removed.size()) == removed)
            closeField();
        // Deleting the root row leaves the data as it is, and is reported like any edit.
        if (m_model->remove(row) || !row.parent().isValid())
            treeChanged();
        return;
    }
    JsonValue value;
    // A new child starts with the empty or zero value of its type: an empty string, 0, false, an
    // empty map or an empty list.
    switch (command) {
    case ZTJsonNodeCommand::string:
        value = JsonValue(QString());
        break;
    case ZTJsonNodeCommand::number:
        value = JsonValue(qint64(0));
        break;
    case ZTJsonNodeCommand::boolean:
        value = JsonValue(false);
        break;
    case ZTJsonNodeCommand::object:
        value = JsonValue::newMap();
        break;
    case ZTJsonNodeCommand::list:
        value = JsonValue::newList();
        break;
    case ZTJsonNodeCommand::delete_:
        break;
    }
    const QModelIndex added = m_model->insertChild(row, value);
    if (!added.isValid())
        return;
    // The parent has to be open before the view can scroll to the new row.
    m_view->expand(row);
    m_view->scrollTo(added);
    // A member of a map needs a name, so its key field opens at once; a list item is known by its
    // position.
    if (!m_model->isInList(added))
        openKeyField(added);
    treeChanged();
}

// Leaves no field, index or tooltip behind, and does no harm when none is open. The tooltip goes
// first, as it was made for the field.
void ZTJsonEditor::closeField()
{
    m_fieldTooltip.reset();
    // Setting a null widget makes the view remove and delete the one it holds there. Without a
    // valid index the view cannot be asked, so the field is deleted directly.
    if (m_fieldIndex.isValid())
        m_view->setIndexWidget(m_fieldIndex, nullptr);
    else if (m_field)
        m_field->deleteLater();
    m_field = nullptr;
    m_fieldIndex = QPersistentModelIndex();
}

void ZTJsonEditor::editCell(const QModelIndex &index)
{
    const bool isKey = index.column() == m_model->keyColumn();
    const JsonValue value = m_model->valueAt(index);
    if (isKey) {
        // The root row has no parent and no name of its own, so its key cannot be edited, nor can
        // a position in a list.
        if (index.parent().isValid() && !m_model->isInList(index))
            openKeyField(index);
        return;
    }
    // Maps and lists are edited through their children, not as a cell.
    if (index.column() != m_model->valueColumn() || value.isMapLike() || value.isList())
        return;
    // A second tap on the open cell keeps the field and what has been typed in it.
    if (m_field && m_fieldIndex == index)
        return;
    closeField();
    // The field reports at some later time, when rows may have moved, so the callback holds a
    // persistent index.
    const QPersistentModelIndex at(index);
    auto *field =
        new ZTReplaceTextWithField({.value = value, .onChanged = [this, at](const JsonValue &v) {
                                        fieldReported(at, false, v);
                                    }});
    m_field = field;
    m_fieldIndex = at;
    m_view->setIndexWidget(at, field);
    // A bool has no text to edit, so its check box is pressed straight away and the tap that
    // opened the field acts on the value too.
    if (value.isBool())
        field->checkBox()->button()->press();
    else
        field->startEditing();
}

// Replaces any open field with one over the key cell of the row, whichever column index points to.
// A non-empty refusedHint means the last name was turned down, and the hint then shows as a popup
// on the field.
void ZTJsonEditor::openKeyField(const QModelIndex &index, const QString &refusedHint)
{
    closeField();
    const QPersistentModelIndex at(index.siblingAtColumn(m_model->keyColumn()));
    auto *field = new ZTReplaceTextWithField(
        {.value = JsonValue(m_model->keyAt(at)),
         .isKey = true,
         .onChanged = [this, at](const JsonValue &v) { fieldReported(at, true, v); },
         .highlight = m_model->highlightedKeys().contains(m_model->keyAt(at))});
    m_field = field;
    m_fieldIndex = at;
    m_view->setIndexWidget(at, field);
    if (!refusedHint.isEmpty()) {
        m_fieldTooltip =
            std::make_unique<ZTTooltipPopup>(field, [refusedHint] { return refusedHint; });
        // Passes the field's events through eventFilter() to the popup.
        field->installEventFilter(this);
        m_fieldTooltip->showPopup();
    } else if (m_model->keyAt(at) != ZTReplaceTextWithField::kNewKeyMarker) {
        field->startEditing();
    }
}

ZTReplaceTextWithField *ZTJsonEditor::openField() const
{
    return m_field;
}

QString ZTJsonEditor::fieldTooltip() const
{
    return m_fieldTooltip ? m_fieldTooltip->message() : QString();
}

// Takes what an open field reports, for a key or a value, into the model. treeChanged() runs only
// when the model accepts the change, so a refused or unchanged entry sends nothing to the owner.
void ZTJsonEditor::fieldReported(const QPersistentModelIndex &index, bool isKey,
                                 const JsonValue &value)
{
    // The row may have been removed while the field was open.
    if (!index.isValid())
        return;
    if (!isKey) {
        if (m_model->setValue(index, value))
            treeChanged();
        return;
    }
    // The text as typed: a key that reads as a number keeps its own spelling.
    const QString key = m_field && m_field->lineEdit()
                            ? m_field->lineEdit()->text().trimmed()
                            : (value.isString() ? value.toString() : value.toDisplayString());
    const QString old = m_model->keyAt(index);
    if (key == old)
        return;
    if (!m_model->setKey(index, key)) {
        // Another member has the name: the field shows the old key again, and says why. It is
        // made anew once its own report is over.
        const QString hint = textsOf(this).keyExists();
        // openKeyField() closes the field whose report is running now, so it is queued for the
        // event loop. With this as the context object, Qt drops the call if the editor is
        // destroyed first.
        QMetaObject::invokeMethod(
            this,
            [this, index, hint] {
                // Checked again, because the row can disappear between the report and the queued
                // call.
                if (index.isValid())
                    openKeyField(index, hint);
            },
            Qt::QueuedConnection);
        return;
    }
    treeChanged();
}

bool ZTJsonEditor::eventFilter(QObject *watched, QEvent *event)
{
    // The comparison leaves out a field that has been replaced but is not yet deleted.
    if (m_fieldTooltip && watched == m_field)
        m_fieldTooltip->handle(event);
    return QWidget::eventFilter(watched, event);
}

void ZTJsonEditor::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int width = frameWidth();
    QPen pen(frameColor(), width);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A pen paints half its width on each side of the line. Moving the rectangle in by half keeps
    // the frame inside the widget: a width of 2 drawn 1 pixel in covers the outer 2 pixels.
    const double half = width / 2.0;
    painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
}

void ZTJsonEditor::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Theme changes arrive as palette changes; the header takes the new colours and texts.
    if ((event->type() == QEvent::PaletteChange || event->type() == QEvent::LanguageChange) &&
        m_header) {
        buildHeader();
        showParts();
    }
}

} // namespace zt
