#include "cell_world_fixture.h"

#include "core/services/stock_figure_service.h"

namespace zt {
namespace cell_stock_figures_test {

// The demo's "Flyer A5.pdf" (figure 140) and "Poster <b>A3</b> red.pdf" (figure 0), stock field
// "voorraad".
constexpr qint64 kFlyer = 1471;
constexpr qint64 kPoster = 1472;

class RecordCellStockFiguresTest : public CellWorldTest
{
protected:
    ZTRecordCellStates &makeStockStates(int capacity = 2'000)
    {
        m_figures = std::make_unique<StockFigureService>(*m_client);
        ZTRecordCellStates::Dependencies with = dependencies();
        with.stockFigures = m_figures.get();
        m_states = std::make_unique<ZTRecordCellStates>(
            with, ZTRecordCellStatesOptions{.capacity = capacity,
                                            .debounce = std::chrono::milliseconds(5)});
        return *m_states;
    }
    static ZTCellKey key(qint64 fileId)
    {
        return {ZTCellKind::stockFigure, u"CorvaneFile"_qs, fileId, u"voorraad"_qs};
    }
    static ZTCellPlacement figureCell(qint64 fileId, int row)
    {
        return {.key = key(fileId), .row = row, .column = 0};
    }
    // The text a list face shows for the file's figure: "--" until it is known.
    QString shown(qint64 fileId) const
    {
        const auto answer = cellFaceAnswerOf(m_states->state(key(fileId)));
        return answer ? answer->text : u"--"_qs;
    }
    qsizetype finds() const { return calls("corvaneStockItemHistoryPersister", "find"); }

    std::unique_ptr<StockFigureService> m_figures;
};

// Each shown row's figure (0 included) is found once, with its label as tooltip, and painting
// again asks nothing.
TEST_F(RecordCellStockFiguresTest, ShownRowsShowTheirFigureFoundOnce)
{
    ZTRecordCellStates &states = makeStockStates();
    const QList<ZTCellPlacement> cells = {figureCell(kFlyer, 0), figureCell(kPoster, 1)};
    paintAndSettle(states, cells);
    EXPECT_EQ(shown(kFlyer), u"140"_qs);
    EXPECT_EQ(shown(kPoster), u"0"_qs);
    // The label in the program's language.
    EXPECT_TRUE((QStringList{u"Stock on 28 December"_qs, u"Voorraad op 28 december"_qs})
                    .contains(cellFaceAnswerOf(states.state(key(kFlyer)))->tooltip));
    EXPECT_EQ(finds(), 2);

    paintAndSettle(states, cells);
    EXPECT_EQ(finds(), 2);
}

// A row scrolled past before the quiet time is never asked; a failed find keeps "--" and is not
// asked again.
TEST_F(RecordCellStockFiguresTest, UnshownRowsAreNotAskedAndAFailedFindKeepsTheDash)
{
    ZTRecordCellStates &states = makeStockStates();
    states.painted(&m_view, {figureCell(kPoster, 0)});
    m_served->bootstrap.switches.failStockFigures = true;
    paintAndSettle(states, {figureCell(kFlyer, 0)});
    EXPECT_EQ(finds(), 1);
    EXPECT_EQ(states.state(key(kPoster))->answered, false);
    EXPECT_EQ(shown(kFlyer), u"--"_qs);

    m_served->bootstrap.switches.failStockFigures = false;
    paintAndSettle(states, {figureCell(kFlyer, 0)});
    EXPECT_EQ(finds(), 1);
    EXPECT_EQ(shown(kFlyer), u"--"_qs);
}

// The answer for a row whose entry was dropped while it was asked reaches nothing.
TEST_F(RecordCellStockFiguresTest, AnAnswerForAGoneRowIsDropped)
{
    ZTRecordCellStates &states = makeStockStates(/*capacity=*/1);
    states.painted(&m_view, {figureCell(kFlyer, 0)});
    // Started, not in flight: on a busy machine the answer may be back before a poll sees it.
    ASSERT_TRUE(waitUntil([&] { return states.queriesStarted() >= 1; }));
    states.forget(&m_view);
    QObject other;
    paintAndSettle(states, {figureCell(kPoster, 0)}, &other);
    EXPECT_EQ(states.state(key(kFlyer)), nullptr);
    EXPECT_EQ(shown(kPoster), u"0"_qs);
    states.forget(&other);
}

} // namespace cell_stock_figures_test
} // namespace zt
