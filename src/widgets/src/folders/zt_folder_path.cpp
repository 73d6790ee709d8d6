/*
 * Shows a folder path as a flowing row of names parted by slashes, and a separate back button for
 * leaving a folder. load() shows the root at once, then fetch() asks the folder stack service and
 * stores the answer in m_folders. rebuild() makes the labels from m_folders and the settings, and
 * runs after a change to either that shows. The back button asks no service: it looks its folders
 * up in the store when its label or its press needs them.
 */
#include "widgets/folders/zt_folder_path.h"

#include "core/models/zt_user_info_model.h"
#include "core/services/storage_usage_service.h"
#include "core/stores/folders_store.h"
#include "pkg_colors/extensions/contrast.h"
#include "pkg_core/zt_detach.h"
#include "pkg_server_utils/record_util.h"
#include "pkg_state_management/zt_provider.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/icons/zt_control_icons.h"
#include "pkg_widgets/theme/theme_looks.h"
#include "pkg_widgets/theme/theme_qt.h"
#include "widgets/l10n/widgets_text.h"
#include "widgets/scaffold/zt_bars.h"
#include "widgets/viewers/zt_file_symlink_viewer.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace zt {

namespace {

// A name that hands its folder to the owner when pressed.
class ZTPathLink final : public QLabel
{
public:
    ZTPathLink(const QString &text, std::function<void()> onPress)
        : m_onPress(std::move(onPress))
    {
        setText(text);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && m_onPress)
            m_onPress();
    }

private:
    std::function<void()> m_onPress;
};

QLabel *plainLabel(QLabel *label)
{
    // A name such as <b>a</b> shows as typed; left to itself, QLabel would guess rich text from
    // it.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

ZTFolderPath::ZTFolderPath(const ZTComponentContext &context, Settings settings, QWidget *parent)
    : ZTPlacedPart(context, parent)
    , m_settings(std::move(settings))
{
    // The layout has to stand before rebuild(), which adds the entries through layout().
    new ZTFlowLayout(this, 0);
    rebuild();
    attachToContext();
}

void ZTFolderPath::setSettings(Settings settings)
{
    // Only what shows is compared. The callbacks are read from m_settings when they are due, so a
    // new onClick reaches links already standing without a rebuild.
    const bool differs = settings.folderId != m_settings.folderId ||
                         settings.selectedName != m_settings.selectedName ||
                         settings.hideRoot != m_settings.hideRoot ||
                         settings.clickable != m_settings.clickable;
    m_settings = std::move(settings);
    // load() ends in rebuild() through setFolders(), so one of the two is enough. Before the first
    // attach there is no service to ask.
    if (differs && m_placed)
        load();
    else if (differs)
        rebuild();
}

// The dividers and the empty first label count as entries: a root named Root and a folder A give
// "", "/", "Root", "/", "A".
QStringList ZTFolderPath::entryTexts() const
{
    QStringList texts;
    for (const QWidget *entry : m_entries) {
        if (const auto *label = qobject_cast<const QLabel *>(entry))
            texts.append(label->text());
        else if (const auto *viewer = qobject_cast<const ZTFileSymlinkViewer *>(entry))
            texts.append(viewer->text());
    }
    return texts;
}

// The index counts dividers and the empty first label, so the names stand at 2, 4, 6 and so on.
// Null for an index out of range or an entry that is no label.
QLabel *ZTFolderPath::entry(int index) const
{
    return qobject_cast<QLabel *>(m_entries.value(index));
}

void ZTFolderPath::contextAttached()
{
    IFolderStackService *stacks = context().services.folderStacks;
    ZTUserInfoModel *userInfo = context().userInfo;
    // Attached again with the same services, the path stays and no second request goes out.
    // m_placed lets the first attach through even when both pointers are null.
    if (m_placed && stacks == m_stacks && userInfo == m_userInfo)
        return;
    m_stacks = stacks;
    m_userInfo = userInfo;
    m_placed = true;
    load();
}

void ZTFolderPath::changeEvent(QEvent *event)
{
    ZTPlacedPart::changeEvent(event);
    // The root entry takes the new language.
    if (event->type() == QEvent::LanguageChange && m_placed)
        load();
}

CorvaneFolder ZTFolderPath::rootEntry() const
{
    CorvaneFolder root = CorvaneFolder::empty();
    root.name = WidgetsText::current().folderPathRoot();
    return root;
}

void ZTFolderPath::load()
{
    // The answer to an earlier request must not overwrite the path loaded from here on.
    m_query.drop();
    QList<CorvaneFolder> shown;
    if (!m_settings.hideRoot)
        shown.append(rootEntry());
    // The root, or nothing with hideRoot, stands until the answer comes, and stays when there is
    // no service, user or customer id.
    setFolders(shown);
    if (!m_stacks || !m_userInfo || !m_userInfo->customerId())
        return;
    detach(fetch(*m_userInfo->customerId()), "folder path");
}

QCoro::Task<> ZTFolderPath::fetch(qint64 customerId)
{
    // The widget may be deleted while the coroutine waits, so the guard is tested before a member
    // is touched again.
    const QPointer<ZTFolderPath> self(this);
    const std::optional<CallResult<QList<CorvaneFolder>>> answer =
        co_await m_query.ask(m_stacks->folderStack(customerId, m_settings.folderId));
    if (!self || !answer)
        co_return; // overtaken by a later load, or the path went
    QList<CorvaneFolder> shown;
    if (!m_settings.hideRoot)
        shown.append(rootEntry());
    // Without a value in the answer the stack counts as empty, and onFolderStack still runs. The
    // list it gets includes the root entry unless hideRoot is set.
    shown.append(answer->valueOr({}));
    setFolders(shown);
    if (m_settings.onFolderStack)
        m_settings.onFolderStack(m_folders);
}

void ZTFolderPath::setFolders(QList<CorvaneFolder> folders)
{
    m_folders = std::move(folders);
    rebuild();
}

void ZTFolderPath::rebuild()
{
    // Later: the press of an entry may be what changed the path.
    // The viewer of the same link stays, with the path it has found.
    ZTFileSymlinkViewer *kept =
        m_symlink && m_settings.selectedName && m_symlink->value() == *m_settings.selectedName
            ? m_symlink
            : nullptr;
    for (QWidget *entry : std::as_const(m_entries)) {
        // The kept viewer leaves the layout too: add() puts it back behind the new entries.
        layout()->removeWidget(entry);
        if (entry == kept)
            continue;
        // deleteLater() acts only back in the event loop; hidden now, the old entry doesn't show
        // among the new ones until then.
        entry->hide();
        entry->deleteLater();
    }
    m_entries.clear();
    // Stays null when the new name is no link, so that no pointer to a discarded viewer remains.
    m_symlink = nullptr;
    const auto add = [this](QWidget *label) {
        if (!m_entries.isEmpty()) {
            auto *divider = plainLabel(new QLabel(QStringLiteral("/"), this));
            divider->setContentsMargins(4, 0, 4, 0);
            layout()->addWidget(divider);
            m_entries.append(divider);
        }
        layout()->addWidget(label);
        m_entries.append(label);
    };
    // Being the first entry, this empty label makes add() put a slash before the first name too:
    // the path reads "/Root/A".
    add(plainLabel(new QLabel(QString(), this)));
    // The links read on the bar they stand in, or on the page.
    const ThemeData &theme = ThemeQt::current();
    QColor under = theme.scaffoldBackgroundColor;
    // The nearest bar among the ancestors decides. The colours are worked out here, so they hold
    // until the next rebuild.
    for (const QWidget *up = parentWidget(); up; up = up->parentWidget()) {
        if (const auto *bar = dynamic_cast<const ZTAppBar *>(up)) {
            under = bar->background();
            break;
        }
    }
    const QColor linkColor = linkColorOn(theme, under);
    // The plain names and dividers too: the inherited text colour may be the page's, not the bar's.
    QPalette own = palette();
    own.setColor(QPalette::WindowText,
                 ColorExtension::readableOn(own.color(QPalette::WindowText), under,
                                            ColorExtension::kTextContrast));
    setPalette(own);
    for (const CorvaneFolder &folder : std::as_const(m_folders)) {
        if (!m_settings.clickable) {
            add(plainLabel(new QLabel(folder.name, this)));
            continue;
        }
        // The folder is captured by value: the callback may replace m_folders, and with it the
        // folder the loop refers to.
        auto *link = new ZTPathLink(folder.name, [this, folder] {
            if (m_settings.onClick)
                m_settings.onClick(folder);
        });
        link->setParent(this);
        plainLabel(link);
        QPalette palette = link->palette();
        palette.setColor(QPalette::WindowText, linkColor);
        link->setPalette(palette);
        add(link);
    }
    if (m_settings.selectedName && isDnaLink(*m_settings.selectedName)) {
        m_symlink =
            kept ? kept : new ZTFileSymlinkViewer(context(), *m_settings.selectedName, this);
        add(m_symlink);
    } else if (m_settings.selectedName) {
        add(plainLabel(new QLabel(*m_settings.selectedName, this)));
    }
}

// ---- parent navigator

ZTParentFolderNavigator::ZTParentFolderNavigator(const ZTComponentContext &context,
                                                 Settings settings, QWidget *parent)
    : QWidget(parent)
    , m_folders(context.stores.folders)
    , m_settings(std::move(settings))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // Without a folder, or with an id of zero or less, the row stays empty and has no button.
    if (!m_settings.folderId || *m_settings.folderId <= 0)
        return;
    m_button = new ZTIconButton(ZTIconButton::Options{
        .onPressed = [this] { press(); },
        .icon = ZTControlIcons::arrowLeft,
        .label = [this] { return label(); },
        .color = m_settings.color,
        .toUpperCase = false,
    });
    row->addWidget(m_button);
}

QString ZTParentFolderNavigator::label() const
{
    const FoldersStore *store = m_folders;
    // The root's name stands in when there is no store, or when it lacks the folder or its parent.
    // For folder 7 with parent 3 named Plans the label names Plans; if 3 isn't in the store, it
    // names the root.
    RecordPtr<CorvaneFolder> parentFolder;
    if (store) {
        if (const RecordPtr<CorvaneFolder> current = store->findById(m_settings.folderId))
            parentFolder = store->findById(current->parentId);
    }
    const WidgetsText &texts = WidgetsText::current();
    return texts.backToFolder(parentFolder ? parentFolder->name : texts.folderPathRoot());
}

void ZTParentFolderNavigator::press()
{
    if (!m_settings.onNavigate)
        return;
    const FoldersStore *store = m_folders;
    const RecordPtr<CorvaneFolder> current = store ? store->findById(m_settings.folderId) : nullptr;
    // The folder handed over is the current one, although the label names its parent; an empty
    // folder goes out when the store doesn't have it.
    m_settings.onNavigate(current ? *current : CorvaneFolder::empty());
}

} // namespace zt
