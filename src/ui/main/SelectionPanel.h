#pragma once
#include <QFrame>

class QLabel;

namespace cq::ui {

// The number-selection panel `FrameBaoHao`: for now its caption, which names
// the draw being picked for.
class SelectionPanel : public QFrame {
    Q_OBJECT
public:
    explicit SelectionPanel(QWidget* parent = nullptr);
    // "请选取第" + the period in four digits + "期的号码".
    void setPeriod(int period);
    QString caption() const;

private:
    QLabel* caption_;
};

} // namespace cq::ui
