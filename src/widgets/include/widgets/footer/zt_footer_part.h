#pragma once

#include <QPointer>
#include <QWidget>

namespace zt {

class ZTEventBus;

// What the stateful footer parts share: the registry builds them without a parent, so they read
// their collaborators from the provider tree only once they are placed, and again whenever they
// move to another parent or are shown (their dependencies may then differ). Bus handlers go with
// the bus they were registered on.
class ZTFooterPart : public QWidget
{
    Q_OBJECT
public:
    ZTEventBus *eventBus() const;

protected:
    explicit ZTFooterPart(QWidget *parent = nullptr);

    // Called from the subclass's constructor when it was given a parent, and at every parent
    // change and show after that.
    void refreshDependencies();
    // The dependencies were read again; the bus may have changed (registerOn is then called
    // first). Nothing to do by default.
    virtual void dependenciesChanged() {}
    // Moves the part's handlers from the bus before (or none) to bus (or none); a part without
    // handlers keeps the default.
    virtual void registerOn(ZTEventBus *bus);

    bool event(QEvent *event) override;

private:
    QPointer<ZTEventBus> m_bus;
    bool m_registered = false;
};

} // namespace zt
