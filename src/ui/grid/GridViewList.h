#pragma once
#include "ui/shell/FocusFramedList.h"

namespace cq::ui::grid {

// The list that chooses what the grid shows (ListMenuText). The main window
// places it; GridPanel follows its choice.
class GridViewList : public FocusFramedList {
    Q_OBJECT
public:
    enum Entry { Distribution = 0, History = 1, Log = 2, PrintPreview = 3 };

    explicit GridViewList(QWidget* parent = nullptr);

    // Chooses an entry as a click on it would, also when it is already current.
    void selectView(int entry);

    // The entry a list text stands for, -1 when none.
    static int EntryOfText(const QString& text);

Q_SIGNALS:
    void viewSelected(int entry);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void announce(int row);

    int rowBeforePress_ = -1;
};

} // namespace cq::ui::grid
