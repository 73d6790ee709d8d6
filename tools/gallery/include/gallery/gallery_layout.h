#pragma once

#include <QString>
#include <QWidget>

class QGridLayout;
class QVBoxLayout;

namespace zt::gallery {

// The common body of a page: titled sections one below the other, each a grid of captioned
// samples, so every page reads alike.
class GalleryLayout final : public QWidget
{
public:
    explicit GalleryLayout(QWidget *parent = nullptr);

    // Starts a new section under a heading; samples go into it from left to right,
    // `columns` to a row.
    void addSection(const QString &title, int columns = 4);
    // A sample with its caption above it.
    void addSample(const QString &caption, QWidget *sample);
    // Ends the page: the rest of the height stays empty.
    void finish();

private:
    QVBoxLayout *m_column = nullptr;
    QGridLayout *m_grid = nullptr;
    int m_columns = 4;
    int m_count = 0;
};

} // namespace zt::gallery
