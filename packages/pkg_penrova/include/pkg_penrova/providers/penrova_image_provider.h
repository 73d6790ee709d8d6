#pragma once

#include "pkg_core/pdf_rect.h"

#include <QImage>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace zt::penrova {

// What only the host can give image elements: pictures and PDF facts by the element's image
// reference (a record id or a text; new elements carry "default"). Boxes are in millimetres.
// Nothing (an empty optional) means the host has no answer: a picture keeps its loading mark,
// a page count counts as 1, a box as empty, a PDF flag as false, a browse keeps the current
// reference.
class PenrovaImageProvider
{
public:
    virtual ~PenrovaImageProvider();

    virtual QCoro::Task<std::optional<QImage>> getImage(QString imageId, int pageIndex,
                                                        int pageCount) = 0;
    virtual QCoro::Task<std::optional<int>> getPageCount(QString imageId) = 0;
    virtual QCoro::Task<std::optional<PdfRect>> getTrimbox(QString imageId, int pageIndex) = 0;
    virtual QCoro::Task<std::optional<PdfRect>> getMediabox(QString imageId, int pageIndex) = 0;
    virtual QCoro::Task<std::optional<bool>> getImageIsPdf(QString imageId) = 0;
    // The user picks another picture in the host's chooser.
    virtual QCoro::Task<std::optional<QString>> browseImage(QString currentImageId) = 0;
    // The text by which the PDF renderer finds the picture; NotImplementedException unless the
    // host can give one.
    virtual QString getImageReference(const QString &imageId, int pageIndex, int pageCount) const;
};

} // namespace zt::penrova
