#pragma once
#include <QFont>
#include <QFrame>
#include <QKeySequence>
#include <QString>

#include <array>

class QLineEdit;
class QPushButton;

namespace cq::ui::grid {

class TypedKeyFilter;

// The log view's command panel (FrameRizhi): the six command buttons
// (CommandRizhi 0..5) and the period box (TextRizhiQiShu). It only presents
// them; GridPanel runs the commands.
class LogCommandPanel : public QFrame {
    Q_OBJECT
public:
    enum Command { ShowAll = 0, DeleteShown = 1, Shrink = 2, CancelShrink = 3, CheckDraw = 4, Export = 5,
                   CommandCount = 6 };

    explicit LogCommandPanel(QWidget* parent = nullptr);

    // The accelerator of a command (Alt+S 号码缩水, Alt+C 开奖核对, Alt+E 导出数据 …),
    // which works while the panel shows the command enabled; any other
    // index gives the period box's, which puts the focus in the box.
    static QKeySequence keyOf(int index);

    QPushButton* button(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }
    QLineEdit* periodBox() const { return periodBox_; }

    // The period the box names: its leading number, halves to the even neighbour.
    int boxPeriod() const;
    void setBoxPeriod(int period);

    // What the grid shows, for 删除记录: "All", a period, or empty at first.
    QString tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }

    // The widest the panel grows; the smallest pixel size its captions shrink
    // to; the room a caption keeps from its button's edges.
    static constexpr int MaxWidth = 110;
    static constexpr int MinTextPixels = 9;
    static constexpr int TextInset = 3;

Q_SIGNALS:
    void commandClicked(int index);
    // Enter in the period box.
    void periodEntered(int period);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::array<QPushButton*, CommandCount> buttons_{};
    QLineEdit* periodBox_ = nullptr;
    TypedKeyFilter* keys_ = nullptr;
    QString tag_;
    QFont baseFont_;

    void fitTexts();
};

} // namespace cq::ui::grid
