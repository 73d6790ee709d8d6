#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace zt {

class ZTApplicationsStore;

class ZTFormFieldModel;
class ZTScaffoldModel;

struct ZTSlideoutSettings
{
    QWidget *caption = nullptr; // the header; none: no header
    QWidget *content = nullptr;
    // The footer, right-aligned unless one of them expands; none: no footer.
    QList<QWidget *> buttons = {};
    bool busy = false;    // a spinner instead of the content
    bool scroll = false;  // the content scrolls
    bool padding = false; // side padding around the content
    // Whether the tab container's close button floats over the header's right end, so the
    // header keeps room for it. Absent: when the applications store below has tabs, the
    // active one has no slideout, tabs show and the drawer is not fixed.
    std::function<bool()> closeButtonOverHeader = {};
    // The store of the tabs the slideout belongs to (the context's); none: no room is kept.
    const ZTApplicationsStore *applications = nullptr;
};

// The frame of every slideout: a coloured header with the caption, the content, a footer bar
// with the buttons. Its width and form follow the nearest scaffold model (the copy that the
// application scaffold provides for its slideout area) and the nearest form-field model. The
// modal form lays a transparent area beside the panel that takes every tap and drag there, so
// the application behind cannot be used and the area cannot be tapped or dragged shut.
class ZTSlideout final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPadding = 20;
    static constexpr int kFooterHeight = 56;
    static constexpr int kCloseButtonGap = 44;

    explicit ZTSlideout(ZTSlideoutSettings settings, QWidget *parent = nullptr);

    // The screen width less a fixed drawer.
    static double availableWidth(double screenWidth, const ZTScaffoldModel &scaffold);
    static double normalWidth(double screenWidth, const ZTScaffoldModel &scaffold,
                              const ZTFormFieldModel &form);
    // The transparent area beside the panel in the modal form.
    static double modalWidth(double screenWidth, const ZTScaffoldModel &scaffold,
                             const ZTFormFieldModel &form);

    bool isModal() const { return m_modal; }
    // The width the slideout area gives the frame: the panel's in the normal form, the
    // available width in the modal one.
    int preferredWidth() const;

    QWidget *panel() const { return m_panel; }
    QWidget *barrier() const { return m_barrier; } // the modal form's transparent area
    QWidget *header() const { return m_header; }
    QWidget *headerGap() const { return m_headerGap; }
    QWidget *body() const { return m_body; }
    QWidget *spinner() const { return m_spinner; }
    QWidget *scrollContainer() const { return m_scroll; }
    QWidget *footer() const { return m_footer; }

    QSize sizeHint() const override;

Q_SIGNALS:
    // The form or width changed; the slideout area places the frame again.
    void formChanged();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();
    void attachModels();
    void follow();
    void place();
    double screenWidth() const;

    ZTSlideoutSettings m_settings;
    QPointer<ZTScaffoldModel> m_scaffold;
    QPointer<ZTFormFieldModel> m_form;
    QList<QMetaObject::Connection> m_connections;
    bool m_modal = false;
    QWidget *m_panel = nullptr;
    QWidget *m_barrier = nullptr;
    QWidget *m_header = nullptr;
    QWidget *m_headerGap = nullptr;
    QWidget *m_body = nullptr;
    QWidget *m_spinner = nullptr;
    QWidget *m_scroll = nullptr;
    QWidget *m_footer = nullptr;
};

} // namespace zt
