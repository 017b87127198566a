#pragma once
#include "core/CombineSelected.h"
#include "core/Game.h"

#include <QFrame>

#include <cstdint>
#include <vector>

class QLabel;

namespace cq::ui {

class Session;
namespace select { class NumberBox; }

// The number-selection panel `FrameBaoHao`: a tick box for each number of the
// game (双色球: 33 reds and 16 blues; 大乐透: 35 fronts and 12 backs), as many
// banker fronts as a ticket holds, the two counts of ticked numbers, and the caption
// naming the draw being picked for. A click on a box runs the click handling
// below; a box ticked or unticked from inside that handling counts as a
// click of its own and runs the same handling, nested, before the outer one
// goes on. The boxes are a single stop of Tab: the arrows move between
// them and Space ticks, as a click does.
class SelectionPanel : public QFrame {
    Q_OBJECT
public:
    static constexpr std::int32_t LargeSelection = 50000;
    static constexpr int FirstBlueIndex = 101;

    SelectionPanel(Session& session, QWidget* parent = nullptr);

    // "请选取第" + the period in four digits + "期的号码".
    void setPeriod(int period);
    QString caption() const;

    // Index 0..frontMax-1 a front box, 101..100+backMax a back box; nullptr otherwise.
    select::NumberBox* box(int index) const;
    select::NumberBox* redBox(int number) const { return box(number - 1); }
    select::NumberBox* blueBox(int number) const { return box(number + 100); }

    // Ticked blue boxes when blue is true, ticked red boxes otherwise.
    std::int16_t CountChecked(bool blue) const;
    std::int16_t BankerCount() const { return bankerCount_; }
    // A ticket's fronts: no more bankers than that.
    int maxBankers() const { return shape_.frontCount; }
    const Game& game() const { return game_; }
    // The tickets the selection gives, as computed at the end of the last click.
    std::int32_t ComboCount() const { return comboCount_; }
    QLabel* redCountLabel() const { return redCount_; }
    QLabel* blueCountLabel() const { return blueCount_; }

    // The ticked numbers and bankers, for the selected-numbers run.
    NumberSelection selection() const;

    // Reds red, blues light blue; ticks and banker tags stay.
    void ResetNumberColours();
    // Colours the numbers rated least likely for the period (store errors
    // leave the colours as they are).
    void MarkUnlikely(int period);

    // Enough numbers for the selected-numbers run (双色球: six reds and a blue) shown
    // in the count labels. Otherwise the message, and the panel comes up.
    bool CheckSelectionCounts();

    // Ticks or unticks a box as the click handling does: when the state
    // changes, the handling runs for the box.
    void setTicked(select::NumberBox* box, bool ticked);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int boxCount() const { return shape_.positions(); }
    // The boxes in reading order: the fronts, then the backs.
    select::NumberBox* boxAt(int position) const;
    int positionOf(const QObject* box) const;
    // Where an arrow (or Home, End) moves from a box, in reading order.
    int neighbour(int position, int key) const;

    void onClicked(select::NumberBox* box);
    void onRedClicked(select::NumberBox* box);
    bool confirmUnlikely(const select::NumberBox* box);
    // How the unlikely question names a number: 红码/蓝码, 前区号码/后区号码.
    QString kindOfNumber(bool front) const;
    void refreshCountLabel(bool blue);
    void layOutBoxes();

    Session& session_;
    const Game& game_;
    const GameShape shape_;
    QLabel* caption_;
    QLabel* redCount_;
    QLabel* blueCount_;
    std::vector<select::NumberBox*> reds_;  // the fronts
    std::vector<select::NumberBox*> blues_; // the backs
    std::int16_t bankerCount_ = 0;
    std::int32_t comboCount_ = 0;
};

} // namespace cq::ui
