#pragma once
#include "core/CombineSelected.h"

#include <QFrame>

#include <array>
#include <cstdint>

class QLabel;

namespace cq::ui {

class Session;
namespace select { class NumberBox; }

// The number-selection panel `FrameBaoHao`: 33 red and 16 blue tick boxes,
// up to six banker reds, the two counts of ticked numbers, and the caption
// naming the draw being picked for. A click on a box runs the click handling
// below; a box ticked or unticked from inside that handling counts as a
// click of its own and runs the same handling, nested, before the outer one
// goes on. The boxes are a single stop of Tab: the arrows move between
// them and Space ticks, as a click does.
class SelectionPanel : public QFrame {
    Q_OBJECT
public:
    static constexpr int MaxBankers = 6;
    static constexpr std::int32_t LargeSelection = 50000;
    static constexpr int FirstBlueIndex = 101;

    SelectionPanel(Session& session, QWidget* parent = nullptr);

    // "请选取第" + the period in four digits + "期的号码".
    void setPeriod(int period);
    QString caption() const;

    // Index 0..32 a red box, 101..116 a blue box; nullptr otherwise.
    select::NumberBox* box(int index) const;
    select::NumberBox* redBox(int number) const { return box(number - 1); }
    select::NumberBox* blueBox(int number) const { return box(number + 100); }

    // Ticked blue boxes when blue is true, ticked red boxes otherwise.
    std::int16_t CountChecked(bool blue) const;
    std::int16_t BankerCount() const { return bankerCount_; }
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

    // Enough numbers for the selected-numbers run: six reds and a blue shown
    // in the count labels. Otherwise the message, and the panel comes up.
    bool CheckSelectionCounts();

    // Ticks or unticks a box as the click handling does: when the state
    // changes, the handling runs for the box.
    void setTicked(select::NumberBox* box, bool ticked);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int BoxCount = 33 + 16;
    // The boxes in reading order: the reds 01..33, then the blues 01..16.
    select::NumberBox* boxAt(int position) const;
    int positionOf(const QObject* box) const;
    // Where an arrow (or Home, End) moves from a box, in reading order.
    int neighbour(int position, int key) const;

    void onClicked(select::NumberBox* box);
    void onRedClicked(select::NumberBox* box);
    bool confirmUnlikely(const select::NumberBox* box);
    void refreshCountLabel(bool blue);
    void layOutBoxes();

    Session& session_;
    QLabel* caption_;
    QLabel* redCount_;
    QLabel* blueCount_;
    std::array<select::NumberBox*, 33> reds_{};
    std::array<select::NumberBox*, 16> blues_{};
    std::int16_t bankerCount_ = 0;
    std::int32_t comboCount_ = 0;
};

} // namespace cq::ui
