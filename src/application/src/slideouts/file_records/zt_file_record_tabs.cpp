/*
 * Decides whether a file's form is shown with tabs, judged from the root folder above its parent
 * folder. One call to start() launches an asynchronous look-up, whose answer finish() stores,
 * applies to the form and slideout widths, and announces with settled(). Listeners must connect
 * before start(), because the look-up may end inside that call.
 */
#include "application/slideouts/file_records/zt_file_record_tabs.h"

#include "core/configuration/zt_customer_callback_providers.h"
#include "core/file_system/zt_file_record_rules.h"
#include "core/stores/folders_store.h"
#include "pkg_core/zt_detach.h"
#include "pkg_core_ui/zt_interfaces.h"
#include "pkg_state_management/zt_provider.h"
#include "widgets/form/zt_form_field_model.h"
#include "widgets/scaffold/zt_scaffold_model.h"

#include <QAbstractScrollArea>
#include <QBoxLayout>
#include <QWidget>

#include <exception>

namespace zt {

ZTFileRecordTabs::ZTFileRecordTabs(const ZTComponentContext &context, QWidget *host,
                                   bool directOnly)
    : QObject(host)
    , m_context(context)
    , m_host(host)
    , m_directOnly(directOnly)
{}

// True means a look-up is still under way after the call; false covers a second call, missing
// labels or stores, and a look-up that ended at once.
bool ZTFileRecordTabs::start(std::optional<qint64> parentId)
{
    if (m_started)
        return false;
    IApplication *application = m_context.application;
    FoldersStore *folders = m_context.stores.folders;
    // Without label texts the form is never tabbed: nothing to look up.
    if (!application || application->labels().isEmpty() || !folders)
        return false;
    m_started = true;
    m_looking = true;
    m_parentId = parentId;
    // A QCoro task runs at once up to its first suspension, so finish() may already have cleared
    // m_looking on return. The fields above must be set before this call for the same reason.
    detach(lookUp(this, folders, parentId.value_or(0)), "looking up a file's root folder");
    return m_looking;
}

// A std::exception becomes a warning and a null root, so lookUp() still reaches finish() and the
// spinner ends.
QCoro::Task<std::shared_ptr<const CorvaneFolder>>
ZTFileRecordTabs::rootOf(QPointer<FoldersStore> folders, qint64 parentId)
{
    RecordPtr<CorvaneFolder> root;
    try {
        if (folders)
            root = co_await folders->findRootForId(parentId);
    } catch (const std::exception &error) {
        logger().log(Level::WARNING, QStringLiteral("the root folder of %1 was not found: %2")
                                         .arg(parentId)
                                         .arg(QString::fromUtf8(error.what())));
    }
    co_return root;
}

QCoro::Task<> ZTFileRecordTabs::lookUp(QPointer<ZTFileRecordTabs> self,
                                       QPointer<FoldersStore> folders, qint64 parentId)
{
    const RecordPtr<CorvaneFolder> root = co_await rootOf(folders, parentId);
    // The busy state ends here whatever came back.
    if (self)
        self->finish(root != nullptr, root ? root->id.value_or(0) : 0,
                     root ? root->name : QString());
}

void ZTFileRecordTabs::fitTabbedForm(QAbstractScrollArea *frame, QBoxLayout *column, QWidget *form)
{
    if (frame)
        frame->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (column && column->count() > 0) {
        // The last item is taken to be the trailing spacer. With a form and a stretch in the
        // column, the stretch at index 1 drops to 0 and the form gets factor 1, so the form takes
        // the spare height.
        column->setStretch(column->count() - 1, 0);
        column->setStretchFactor(form, 1);
    }
}

void ZTFileRecordTabs::finish(bool found, qint64 rootId, const QString &rootName)
{
    m_looking = false;
    if (found) {
        m_rootFolderName = rootName;
        CorvaneFolder root;
        root.id = rootId;
        root.name = rootName;
        const auto *callbacks = m_context.callbacks;
        const QStringList tabFolders = callbacks && callbacks->foldersForFilesWithTabs
                                           ? callbacks->foldersForFilesWithTabs()
                                           : QStringList{QStringLiteral("DNA")};
        m_withTabs = ZTFileRecordRules::showsTabs(&root, m_parentId, tabFolders, m_directOnly);
        if (m_withTabs) {
            // The tabbed form's rows, in the host's own scope.
            ZTFormFieldModel *outer = ZTFormFieldModel::above(m_host);
            std::shared_ptr<ZTFormFieldModel> tabbed =
                outer ? outer->copyWith({.dataWidth = kTabbedWidth, .labelWidth = kTabbedWidth})
                      : std::make_shared<ZTFormFieldModel>(ZTFormFieldValues{
                            .dataWidth = kTabbedWidth, .labelWidth = kTabbedWidth});
            (new ZTProvider(m_host))->provide<ZTFormFieldModel>([tabbed](const ZTProvider &) {
                return tabbed;
            });
        }
        if (ZTScaffoldModel *scaffold = ZTScaffoldModel::above(m_host))
            scaffold->setFullWidthSlideout(m_withTabs);
    }
    // Sent when no root was found too, since listeners leave their busy state on it.
    Q_EMIT settled();
}

} // namespace zt
