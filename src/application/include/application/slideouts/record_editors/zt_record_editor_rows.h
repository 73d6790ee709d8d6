#pragma once

#include "application/l10n/application_text.h"
#include "application/slideouts/record_editors/zt_record_editor_slideout.h"
#include "core/file_system/zt_file_form_rules.h"
#include "core/models/zt_changed_signal_models.h"
#include "widgets/pickers/zt_record_id_fields.h"

#include <QPointer>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <optional>

namespace zt {

class FoldersStore;
class MetadataDefinitionsStore;
class ZTMetadataContainer;
class ZTUserInfoModel;

// The parts that the record editors and viewers of several entities share.
namespace record_editor_rows {

using Word = std::function<QString(const SharedText &)>;

template <class Record, class Store>
ZTRecordSlideoutTraits traitsOf(EntityClass entityClass, Word word, const Logger &editor,
                                const Logger &viewer, QStringList viewerFields)
{
    ZTRecordSlideoutTraits traits;
    traits.entityClass = entityClass;
    traits.word = std::move(word);
    traits.editorLogger = &editor;
    traits.viewerLogger = &viewer;
    traits.findStored = [](const ZTComponentContext &context,
                           qint64 id) -> std::shared_ptr<const IDatabaseObject> {
        const Store *store = context.stores.of<Store>();
        return store ? store->findById(id) : nullptr;
    };
    traits.listen = [](const ZTComponentContext &context, std::function<void()> changed) {
        Store *store = context.stores.of<Store>();
        return store ? store->addChangedListener(
                           [changed = std::move(changed)](qint64, qint64) { changed(); })
                     : ZTSubscription();
    };
    traits.fromJson = [](const JsonValue &map) -> std::unique_ptr<IDatabaseObject> {
        return std::make_unique<Record>(Record::fromJson(map));
    };
    traits.viewerFields = std::move(viewerFields);
    return traits;
}

// Gives its id-list field a copy of the record that lives as long as the field, and makes the
// field again whenever told.
class IdListRow final : public QWidget
{
public:
    using Make = std::function<QWidget *(IDatabaseObject &copy, QWidget *parent)>;
    explicit IdListRow(Make make)
        : m_make(std::move(make))
    {
        m_layout = new QVBoxLayout(this);
        m_layout->setContentsMargins(0, 0, 0, 0);
    }
    void rebuild(const IDatabaseObject &record)
    {
        m_source = std::shared_ptr<IDatabaseObject>(record.cloneObject());
        build();
    }

private:
    void build()
    {
        if (!m_source)
            return;
        if (m_field) {
            m_field->hide();
            m_field->deleteLater();
        }
        // Each field keeps its own copy until it is gone: a field made and replaced in one
        // turn still runs its first callbacks, and an old one may show a closing dialog.
        std::shared_ptr<IDatabaseObject> copy(m_source->cloneObject());
        m_field = m_make(*copy, this);
        connect(m_field, &QObject::destroyed, m_field, [copy] {});
        m_layout->addWidget(m_field);
    }

    Make m_make;
    QVBoxLayout *m_layout;
    std::shared_ptr<IDatabaseObject> m_source;
    QPointer<QWidget> m_field;
};

// An id-list row: T is the field; picked is told the copy's ids when its dialog closed.
template <class Field>
IdListRow *idListRow(const ZTComponentContext &context, const IDatabaseObject &record,
                     bool editable, std::function<void(const IDatabaseObject &)> picked)
{
    const bool disabled = !record.active;
    auto *row = new IdListRow(
        [context, disabled, editable, picked](IDatabaseObject &copy, QWidget *parent) -> QWidget * {
            ZTIdListFieldParams params{.record = copy, .disabled = disabled, .editable = editable};
            if (picked)
                params.onChanged = [picked](IDatabaseObject &changed) { picked(changed); };
            return new Field(context, std::move(params), parent);
        });
    row->rebuild(record);
    return row;
}

// A definition of the form's own, never stored, labelled in both languages; its sort key puts
// it after the stored ones. An input type makes it a text field.
CorvaneMetadataDefinition ownDefinition(const QString &name, ApplicationText::Member label,
                                        const QString &inputType = QString());

// Whether the user may pick users and user groups: "admin", "dev", "manager" or a root user.
bool mayPick(const ZTUserInfoModel *userInfo);
// The "Context" row: the parent's context text, disabled for an inactive record.
QWidget *contextRow(const IDatabaseObject &parent, bool active);
// The record's parent folder as a copy that carries the context text.
std::shared_ptr<IDatabaseObject> parentWithContext(const IDatabaseObject &record,
                                                   const FoldersStore *folders);

// What the file editor's rules ask of a form over a metadata container (none once it went): the
// customer's label texts, its region field ("regio" without one) and whether the container shows
// a field that may be edited.
ZTFileFormRules::Context
fileRulesContext(const ZTComponentContext &context,
                 std::function<const ZTMetadataContainer *()> container,
                 std::function<const MetadataDefinitionsStore *()> definitions);

// The read-only "userGroups" and "users" rows of a viewer.
QList<ZTMetadataItem> viewerIdRows(const ZTComponentContext &context,
                                   const IDatabaseObject &record);

// The user groups and users an editor's rows picked, written over every read-back of the form.
class MemberChoices
{
public:
    // The "context", "userGroups" and "users" rows on the editor's record of the moment (null
    // once the editor went); a pick writes the record's ids and redraws its row.
    QList<ZTMetadataItem> rows(const ZTComponentContext &context,
                               const std::function<IDatabaseObject *()> &record,
                               const IDatabaseObject &parent, bool editable);
    // The same without the "context" row.
    QList<ZTMetadataItem> idRows(const ZTComponentContext &context,
                                 const std::function<IDatabaseObject *()> &record, bool editable);
    void apply(IDatabaseObject &record) const;

    const std::optional<QList<qint64>> &userGroupIds() const { return m_groups; }
    const std::optional<QList<qint64>> &userIds() const { return m_users; }

private:
    std::optional<QList<qint64>> m_groups;
    std::optional<QList<qint64>> m_users;
    ZTUserGroupsChangedModel m_groupsChanged;
    ZTUsersChangedModel m_usersChanged;
};

} // namespace record_editor_rows

} // namespace zt
