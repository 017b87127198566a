#pragma once
#include "core/ExportText.h"
#include "core/Game.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace cq::ui {
class PromptService;
}

namespace cq::ui::logcmd {

// The export dialog: which parts of each ticket line to write (Check_ToFile
// 0..4: 序号, 期号, 号码, 分隔行, "+"号) and the period. It always opens with
// 号码 and "+"号 on and the period the log view's box names; 确认 and 保存到…
// refuse a period that is not above 0. Its tips name the game's numbers.
class frmToFile : public QDialog {
    Q_OBJECT
public:
    static constexpr int SwitchCount = 5;

    frmToFile(PromptService& prompts, const QString& periodText, QWidget* parent = nullptr,
              const Game& game = SsqGame());

    // The choice as 确认 took it.
    ExportOptions options() const;
    int period() const { return period_; }

    QCheckBox* switchBox(int index) const { return boxes_.at(static_cast<std::size_t>(index)); }
    QLineEdit* periodBox() const { return periodBox_; }
    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* cancelButton() const { return cancel_; }
    // 保存到…: confirms as 确认 does, the export then going to a file the
    // player chooses instead of the viewer.
    QPushButton* saveButton() const { return save_; }
    bool saveWanted() const { return saveWanted_; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void confirm();

    PromptService& prompts_;
    std::array<QCheckBox*, SwitchCount> boxes_{};
    QLineEdit* periodBox_ = nullptr;
    QPushButton* confirm_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* save_ = nullptr;
    int period_ = 0;
    bool saveWanted_ = false;
};

} // namespace cq::ui::logcmd
