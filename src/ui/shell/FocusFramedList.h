#pragma once
#include <QListWidget>

namespace cq::ui {

// A list of the main window whose keyboard focus shows as the gold frame the
// other controls of the window wear, round its entries.
class FocusFramedList : public QListWidget {
    Q_OBJECT
public:
    explicit FocusFramedList(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
};

} // namespace cq::ui
