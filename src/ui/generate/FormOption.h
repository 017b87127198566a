#pragma once
#include "core/Game.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace cq::ui {

class WindowHold;

// The generation-mode dialog "选择操作类型": every combination of the
// ticked numbers for a period typed in its box (the default), or a search of
// the whole ticket space of the game. It holds the main window while it is open.
class FormOption : public QWidget {
    Q_OBJECT
public:
    static constexpr int ModeSearch = 1;
    static constexpr int ModeSelected = 2;
    static constexpr int ModeCancelled = -1;

    struct Choice {
        int mode = 0;    // GenerationMode: 1 search, 2 selected numbers, -1 cancelled
        int period = 0;  // GenerationPeriod: the typed period for mode 2, -1 for mode 1
    };

    FormOption(QWidget* mainWindow, int currentPeriod, WindowHold& hold, const Game& game = SsqGame());

    // Shows the dialog, holding the main window until it is answered; answeredWith tells the
    // answer. The caller goes on serving its events meanwhile.
    void open();
    // OK and Cancel, as their buttons do.
    void accept();
    void reject();
    bool answered() const { return choice_.mode != 0; }
    Choice choice() const { return choice_; }

    QRadioButton* combineOption() const { return combine_; }
    QRadioButton* searchOption() const { return search_; }
    QLineEdit* periodBox() const { return periodBox_; }
    QLabel* periodLabel() const { return periodLabel_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

Q_SIGNALS:
    void answeredWith(int mode);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void answer(Choice choice);
    void centreOverMain();

    QPointer<QWidget> main_;
    WindowHold& hold_;
    QRadioButton* combine_;
    QRadioButton* search_;
    QLabel* periodLabel_;
    QLineEdit* periodBox_;
    QPushButton* ok_;
    QPushButton* cancel_;
    Choice choice_;
};

} // namespace cq::ui
