#pragma once
#include "core/FilterEfficiency.h"
#include "core/Game.h"

#include <QDialog>

#include <atomic>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QProgressBar;
class QSqlDatabase;
class QPushButton;
class QSpinBox;
class QTableView;
class QTableWidget;

namespace cq::ui {
class Session;
}
namespace cq::analysis {
struct BacktestRun;
}

namespace cq::ui::backtest {

class BacktestModel;
class BalanceChart;
class EfficiencyChart;

// 回测: the filter settings in use replayed on the last N complete draws as
// Go would have worked for each; the table of draws, the summary and the
// running balance, a progress bar and a stop button while it runs, and the
// table's export to CSV. The run goes on a thread of its own; the window
// stays responsive and closing it stops the run. The window serves the game
// of the session's store as it was when the window opened: its numbers,
// names and prices, and 追加 where the game sells it.
class BacktestWindow : public QDialog {
    Q_OBJECT
public:
    // chooseCsvPath asks where the CSV goes (a save dialog by default); empty: nothing is written.
    BacktestWindow(Session& session, QWidget* parent = nullptr, std::function<QString()> chooseCsvPath = {});
    ~BacktestWindow() override;

    // Starts replaying the last count complete draws on a worker; the table,
    // the chart and the bar fill as draws come, finished tells the end.
    void start(int count);
    // Starts replaying the draws that came out after the settings in use
    // were last changed (自设置以来): the only ones they cannot have been
    // chosen by. Unsaved changes were made just now: no draw is after them.
    void startSinceSettings();
    // The 总期数 of the last complete draw when the settings in use were changed.
    int settingsChangedAfter() const;
    void stop();
    bool running() const { return running_; }
    void exportCsv();

    BacktestModel* model() const { return model_; }
    QSpinBox* countBox() const { return count_; }
    QCheckBox* allBox() const { return all_; }
    QCheckBox* sinceSettingsBox() const { return sinceSettings_; }
    // 追加: the tickets bought with it (shown only for a game that has it).
    QCheckBox* zhuijiaBox() const { return zhuijia_; }
    QPushButton* startButton() const { return start_; }
    QPushButton* stopButton() const { return stop_; }
    QPushButton* csvButton() const { return csv_; }
    QProgressBar* progressBar() const { return progress_; }
    QLabel* status() const { return status_; }
    // How often each test kept the draw; what the tickets cost and won.
    QLabel* summary() const { return summary_; }
    QLabel* money() const { return money_; }
    QTableView* table() const { return table_; }
    BalanceChart* chart() const { return chart_; }
    // Whether each test beat throwing away as many tickets at random: one row
    // per test and one for all tests together, and the ratios drawn.
    QTableWidget* efficiencyTable() const { return efficiency_; }
    // Beside the table: how many tests were judged and what chance alone
    // would give among them; the warning when the draws judged may have been
    // used to choose the settings.
    QLabel* manyTests() const { return manyTests_; }
    QLabel* tuningWarning() const { return tuningWarning_; }
    EfficiencyChart* efficiencyChart() const { return efficiencyChart_; }

Q_SIGNALS:
    // A draw was replayed (done of total).
    void progressed(int done, int total);
    // The run has ended (done, stopped or failed).
    void finished();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The parts of the window, made in this order, then laid out and connected.
    void buildControls();
    void buildTable();
    void buildResults();
    void buildEfficiency();
    void layOut();
    void wire();

    void showResult();
    void showEfficiency();
    void setRunning(bool running);
    void startPeriods(const std::function<std::vector<int>(const QSqlDatabase&)>& periods, int expected);
    // The number columns as wide as the widest value a run of that many draws can bring.
    void sizeMoneyColumns(int draws);
    void showProgress(int done, int total);
    void showDraw(const BacktestDraw& draw);
    void ended(const analysis::BacktestRun& run, int count, const QString& failure);

    Session& session_;
    const Game& game_;
    std::function<QString()> chooseCsvPath_;
    BacktestModel* model_ = nullptr;
    QSpinBox* count_ = nullptr;
    QCheckBox* all_ = nullptr;
    QCheckBox* sinceSettings_ = nullptr;
    QCheckBox* zhuijia_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* stop_ = nullptr;
    QPushButton* csv_ = nullptr;
    QPushButton* close_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* summary_ = nullptr;
    QLabel* money_ = nullptr;
    QTableView* table_ = nullptr;
    BalanceChart* chart_ = nullptr;
    QTableWidget* efficiency_ = nullptr;
    EfficiencyChart* efficiencyChart_ = nullptr;
    QLabel* manyTests_ = nullptr;
    QLabel* tuningWarning_ = nullptr;
    // Whether the tests of the last run beat chance, and on how many draws
    // that may have served to choose the settings.
    struct Judgement {
        EfficiencyFigures figures{};
        int seen = 0;
        int judged = 0;
        int changedAfter = 0;
    };
    Judgement judgement_;
    bool running_ = false;
    bool closeWanted_ = false;
    bool zhuijiaShown_ = false; // the run shown bought its tickets with 追加
};

} // namespace cq::ui::backtest
