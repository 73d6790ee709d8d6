// The metric graph: the machine graph's 100 and the queue graph's 350 points, with the series
// their users draw, and the edge cases of the drawing.
#include "gallery/gallery_layout.h"
#include "gallery/gallery_page.h"

#include "pkg_sys_info_widgets/animated_graph.h"

#include <QtMath>

#include <algorithm>
#include <chrono>

using namespace zt;

namespace metric_graph_page {

constexpr QRgb kMetricGraphGrey = 0xFFF5F5F5;

// A used-memory-like series: a slow wave with some noise, n values.
QList<double> metricGraphWave(int n, double base, double swing)
{
    QList<double> values;
    for (int i = 0; i < n; ++i)
        values.append(base + swing * std::sin(i / 9.0) + ((i * 37) % 11) * swing / 40.0);
    return values;
}

AnimatedGraph *metricGraph(double width, int height, QList<double> values)
{
    // Both users pass the largest value as the maximum.
    const double maximum = values.isEmpty() ? 0.0 : *std::max_element(values.begin(), values.end());
    // No slide, so the picture shows the curve in place.
    return new AnimatedGraph({.width = width,
                              .height = height,
                              .values = std::move(values),
                              .backgroundColor = QColor::fromRgba(kMetricGraphGrey),
                              .maximum = maximum,
                              .slideDuration = std::chrono::milliseconds(0)});
}

QWidget *build(QWidget *parent)
{
    auto *page = new gallery::GalleryLayout(parent);

    page->addSection(QStringLiteral("Machine graph (100 wide)"), 3);
    page->addSample(QStringLiteral("used memory, 100 values"),
                    metricGraph(100, 40, metricGraphWave(100, 60, 20)));
    page->addSample(QStringLiteral("30 values"), metricGraph(100, 40, metricGraphWave(30, 60, 20)));
    page->addSample(QStringLiteral("one value"), metricGraph(100, 40, {42}));

    page->addSection(QStringLiteral("Queue graph (350 x 100)"), 1);
    page->addSample(QStringLiteral("queue length, 350 values"),
                    metricGraph(350, 100, metricGraphWave(350, 30, 25)));

    page->addSection(QStringLiteral("Edge cases"), 4);
    page->addSample(QStringLiteral("no values"), metricGraph(100, 40, {}));
    page->addSample(QStringLiteral("all at the maximum"),
                    metricGraph(100, 40, QList<double>(102, 8.0)));
    page->addSample(QStringLiteral("maximum 0"), metricGraph(100, 40, QList<double>(102, 0.0)));
    page->addSample(QStringLiteral("400 values, older ones cut off"),
                    metricGraph(100, 40, metricGraphWave(400, 50, 30)));

    page->finish();
    return page;
}

const gallery::PageRegistration registration{{.name = QStringLiteral("metric-graph"),
                                              .title = QStringLiteral("Metric graph"),
                                              .build = &build,
                                              .size = {720, 480}}};

} // namespace metric_graph_page
