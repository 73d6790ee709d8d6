#pragma once

#include "pkg_widgets/dialog/zt_dialog.h"

// moc cannot parse the coroutine headers that the modal host brings.
#ifndef Q_MOC_RUN
#include "pkg_widgets/dialog/zt_modal_host.h"
#endif

#include <chrono>
#include <optional>

namespace zt {

class ZTIconButton;
class ZTTextInput;

// The texts an edit of a part gives, each trimmed at both ends.
struct ZTFilenameComposerPartEdit
{
    QString data;
    QString template_;
    bool operator==(const ZTFilenameComposerPartEdit &) const = default;
};

// Edits a part's value and template: two inputs (the value under the part type's name, the
// template starting as "{data}" when the part has none), Cancel and OK; Enter in either input
// is OK. It answers once: the two texts trimmed, or none.
class ZTFilenameComposerPartEditDialog final : public ZTDialog
{
    Q_OBJECT
public:
    struct Params
    {
        QString typeName;
        QString data;
        QString template_;
        std::chrono::milliseconds closeDelay = ZTModalAnswer<int>::kDefaultDelay;
    };
    explicit ZTFilenameComposerPartEditDialog(Params params, QWidget *parent = nullptr);

    // Opens over opener's window: the texts, or none when cancelled or the window went.
    static QCoro::Task<std::optional<ZTFilenameComposerPartEdit>> edit(QWidget *opener,
                                                                       Params params);

    ZTModalAnswer<std::optional<ZTFilenameComposerPartEdit>> &answer() { return m_answer; }
    ZTTextInput *dataInput() const { return m_data; }
    ZTTextInput *templateInput() const { return m_template; }
    ZTIconButton *okButton() const { return m_ok; }
    ZTIconButton *cancelButton() const { return m_cancel; }

    void ON_Ok();
    void ON_Cancel();

private:
    ZTModalAnswer<std::optional<ZTFilenameComposerPartEdit>> m_answer;
    std::chrono::milliseconds m_closeDelay;
    ZTTextInput *m_data = nullptr;
    ZTTextInput *m_template = nullptr;
    ZTIconButton *m_ok = nullptr;
    ZTIconButton *m_cancel = nullptr;
};

} // namespace zt
