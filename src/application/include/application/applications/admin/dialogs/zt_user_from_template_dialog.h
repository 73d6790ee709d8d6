#pragma once

// moc cannot parse the record provider's concepts.
#ifndef Q_MOC_RUN
#include "core/stores/i_record_provider.h"
#endif
#include "pkg_core/logging.h"
#include "pkg_widgets/dialog/zt_modal_host.h"
#include "protocol/records/entity_records_fwd.h"

#include <QList>
#include <QString>

#include <optional>

namespace zt {

class ZTApplyButton;
class ZTCancelButton;
class ZTDropdown;

// The choice of a user template when a user is added: "None" ("*", also where it starts) or one
// of the users whose name begins with "*", offered by the part after the "*". Apply answers
// the chosen template's full name; Cancel answers nothing.
class ZTUserFromTemplateDialog final : public ZTDialog
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTUserFromTemplateDialog")

    static constexpr int kWidth = 640;
    static constexpr int kHeight = 280;

    explicit ZTUserFromTemplateDialog(QList<RecordPtr<CorvaneUser>> templates,
                                      QWidget *parent = nullptr);

    // Opens it over the opener's window (a tap outside does not close it): the answer, none
    // after Cancel or when the window went.
    static QCoro::Task<std::optional<QString>> choose(QWidget *opener,
                                                      QList<RecordPtr<CorvaneUser>> templates);

    ZTModalAnswer<std::optional<QString>> &answer() { return m_answer; }
    const QString &selected() const { return m_selected; }
    // The full names offered after "None", in order.
    const QStringList &templateNames() const { return m_names; }
    ZTDropdown *dropdown() const { return m_dropdown; }
    ZTCancelButton *cancelButton() const { return m_cancel; }
    ZTApplyButton *applyButton() const { return m_apply; }

    // Chooses "*" or a template's full name.
    void select(const QString &value);
    void close();
    void cancel();

private:
    void rebuild();

    QStringList m_names;
    QString m_selected;
    ZTModalAnswer<std::optional<QString>> m_answer;
    ZTDropdown *m_dropdown = nullptr;
    ZTCancelButton *m_cancel = nullptr;
    ZTApplyButton *m_apply = nullptr;
};

} // namespace zt
