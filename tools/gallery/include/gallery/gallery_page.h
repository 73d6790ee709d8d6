#pragma once

#include <QSize>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <vector>

class QWidget;

namespace zt {
class ZTProvider;
}

namespace zt::gallery {

// One page of the gallery. `name` is what --page takes and the screenshot's file name.
struct GalleryPage
{
    QString name;
    QString title;
    // Builds the page inside parent (the gallery's window, whose scope holds what the pages
    // read), so that what it reads while it is built is there.
    std::function<QWidget *(QWidget *parent)> build;
    QSize size{1024, 768};
    // Runs to its end before the page is built (a sign-in the page shows, say).
    std::function<QCoro::Task<>()> prepare = {};
    // How long the shown page runs at least before its picture is taken (answers it asks for
    // once shown). The picture then waits until no server call is in flight and ready holds
    // (content that arrives by other ways), so that it does not depend on the machine's load.
    int settleMs = 0;
    std::function<bool(QWidget *page)> ready = {};
};

// A page's ready test for content that loads behind a spinner: no spinner in it shows.
bool noSpinnerShows(QWidget *page);

// The scope of the gallery's window: the theme, dark-mode, locale and form-row models every page
// reads, and what a page's preparation provides for it.
ZTProvider &scope();
void setScope(ZTProvider *scope);

// The page being shown (its name goes into failure messages).
void setCurrentPage(const QString &name);
// Ends the gallery with exit code 3 and a message that names the page: a page whose server
// cannot be reached or whose content never arrives fails instead of waiting for ever.
void failPage(const QString &why);
bool pageFailed();

// The pages in name order.
const std::vector<GalleryPage> &pages();
const GalleryPage *findPage(const QString &name);

// A page file registers itself with a static PageRegistration.
struct PageRegistration
{
    explicit PageRegistration(GalleryPage page);
};

} // namespace zt::gallery
