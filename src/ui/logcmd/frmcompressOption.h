#pragma once
#include "core/Game.h"
#include "core/ShrinkTickets.h"
#include "core/TicketFilters.h"

#include <QDialog>
#include <QPointer>

#include <array>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace cq::ui {
class WindowHold;
}

namespace cq::ui::logcmd {

// The options of 号码缩水: which of the ten filters apply (CheckOption 0..9),
// the guarantee type (OptionX 0..3: 保六型, 保五型, 保四型, 不缩水) and the way
// of reducing (按顺序, 最少注数). Every opening starts with all filters on,
// 保六型 and 按顺序; nothing is remembered. The back filter and the points of
// the guarantee are named as the game has them.
// The main window is held while the dialog is up.
class frmcompressOption : public QDialog {
    Q_OBJECT
public:
    static constexpr int LevelCount = 4;
    // The level of each guarantee type: points a removed ticket shares with a kept one.
    static constexpr std::array<int, LevelCount> Levels{6, 5, 4, 0};

    // A top-level window (a child would be disabled with the main window).
    frmcompressOption(QWidget* mainWindow, WindowHold& hold, const Game& game = SsqGame());

    // What the boxes and options say now.
    CompressFilters filters() const { return filters_; }
    int level() const { return level_; }
    ReductionKind reduction() const { return reduction_; }

    QCheckBox* filterBox(int index) const { return boxes_.at(static_cast<std::size_t>(index)); }
    QRadioButton* levelOption(int index) const { return options_.at(static_cast<std::size_t>(index)); }
    // 0: 按顺序, 1: 最少注数.
    QRadioButton* reductionOption(int index) const { return ways_.at(static_cast<std::size_t>(index)); }
    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* cancelButton() const { return cancel_; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void centreOverMain();

    QPointer<QWidget> main_;
    WindowHold& hold_;
    std::array<QCheckBox*, TicketFilterCount> boxes_{};
    std::array<QRadioButton*, LevelCount> options_{};
    std::array<QRadioButton*, 2> ways_{};
    QPushButton* confirm_ = nullptr;
    QPushButton* cancel_ = nullptr;
    CompressFilters filters_{};
    int level_ = 6;
    ReductionKind reduction_ = ReductionKind::InOrder;
};

} // namespace cq::ui::logcmd
