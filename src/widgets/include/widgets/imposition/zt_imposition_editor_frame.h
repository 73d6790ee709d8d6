#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace zt {

class ZTApplicationsStore;
class ZTDrawerMenu;
class ZTExpansionPanelList;
class ZTFilenameComposerModel;
class ZTImpositionEditorFlow;
class ZTImpositionPagePreview;
class ZTImpositionParametersModel;
class ZTImpositionPreviewRequest;
class ZTPurposeButton;

// The nine panels of the editor in their order, the metadata's first; all closed at the start,
// at most one open: opening one closes the others, a tap on the open one closes it.
class ZTImpositionPanels final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPanelCount = 9;
    // The metadata panel's header and body are the host's (they need its services).
    ZTImpositionPanels(ZTImpositionParametersModel *parameters, ZTFilenameComposerModel *composer,
                       QWidget *metadataHeader, QWidget *metadataBody, QWidget *parent = nullptr);

    ZTExpansionPanelList *list() const { return m_list; }
    // The open panel; none when all are closed.
    std::optional<int> openPanel() const;
    // What a tap on a panel's header does.
    void tap(int index);

private:
    void render();

    ZTExpansionPanelList *m_list = nullptr;
    QList<std::function<QWidget *()>> m_headers;
    QList<QWidget *> m_bodies;
    QList<bool> m_expanded;
};

// The drawer's head: "Imposition template" centred on the theme's secondary colour, 56 high.
class ZTImpositionDrawerHeader final : public QWidget
{
public:
    explicit ZTImpositionDrawerHeader(QWidget *parent = nullptr);
};

// The drawer (500 wide): the switches of the preview, page boxes and debug info, each label
// saying what a tap will do; the dimensions' switch is built hidden.
class ZTImpositionDrawer final : public QWidget
{
    Q_OBJECT
public:
    ZTImpositionDrawer(ZTImpositionParametersModel *parameters, ZTApplicationsStore *applications,
                       QWidget *parent = nullptr);

    ZTDrawerMenu *menu() const { return m_menu; }
    // The labels the entries show now, the hidden one's included.
    QStringList labels() const;
    // A tap on an entry: 0 page boxes, 1 debug info, 2 dimensions.
    void tap(int entry);

private:
    void rebuild();

    QPointer<ZTImpositionParametersModel> m_parameters;
    ZTApplicationsStore *m_applications;
    ZTDrawerMenu *m_menu = nullptr;
};

// The editor's content: the server's preview taking the width that is left, then a column of
// the form's width (661 by default) with the panels in a scroll area and the footer with
// Validate, Cancel and Save. Validate and Save wait while a press runs; Cancel never waits.
class ZTImpositionScaffold final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kColumnWidth = 661;

    struct Parts
    {
        ZTImpositionPreviewRequest *preview = nullptr;
        ZTImpositionParametersModel *parameters = nullptr;
        ZTFilenameComposerModel *composer = nullptr;
        ZTImpositionEditorFlow *flow = nullptr;
        QWidget *metadataHeader = nullptr;
        QWidget *metadataBody = nullptr;
    };
    explicit ZTImpositionScaffold(Parts parts, QWidget *parent = nullptr);

    ZTImpositionPagePreview *preview() const { return m_preview; }
    ZTImpositionPanels *panels() const { return m_panels; }
    QWidget *column() const { return m_column; }
    ZTPurposeButton *validateButton() const { return m_validate; }
    ZTPurposeButton *cancelButton() const { return m_cancel; }
    ZTPurposeButton *saveButton() const { return m_save; }

private:
    void press(bool saves);
    void showBusy(bool busy);

    QPointer<ZTImpositionEditorFlow> m_flow;
    ZTImpositionPagePreview *m_preview = nullptr;
    ZTImpositionPanels *m_panels = nullptr;
    QWidget *m_column = nullptr;
    ZTPurposeButton *m_validate = nullptr;
    ZTPurposeButton *m_cancel = nullptr;
    ZTPurposeButton *m_save = nullptr;
};

} // namespace zt
