#pragma once
#include <QPointer>
#include "GridTable.h"
#include "GridViewList.h"
#include "LogModel.h"

#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QAbstractItemDelegate;
class QAbstractItemModel;
class QLabel;
class QLineEdit;
class QTableView;

namespace cq::ui { class Session; }

namespace cq::ui::grid {

class DistributionModel;
class DropDownDelegate;
class GridHeader;
class GridViewList;
class HistoryModel;
class LogCommandPanel;
class LogModel;
class NumberEditDelegate;
class TypedKeyFilter;
struct ColumnStyle;

// The lower half of the main window: the grid (TDBGridHistory) with its
// three data views, and the log view's command panel (FrameRizhi) at its
// right. The view list that chooses the view is a widget of its own
// (GridViewList) that the main window places and hands over.
class GridPanel : public QWidget {
    Q_OBJECT
public:
    enum View { NoView = -1, DistributionView = 0, HistoryView = 1, LogView = 2 };
    // A later log command (号码缩水, 取消缩水, 开奖核对, 导出数据); it throws to
    // take the common failure path.
    using LogCommand = std::function<void()>;

    explicit GridPanel(Session& session, QWidget* parent = nullptr);
    ~GridPanel() override;

    // The view list this panel follows; choosing an entry shows its view.
    void setViewList(GridViewList* list);
    GridViewList* viewList() const { return viewList_; }
    // Chooses an entry of the view list as a click would (0 distribution,
    // 1 history, 2 log, 3 print preview); without a list the view is shown directly.
    void selectView(int entry);

    void ShowHistoryView();
    void ShowDistributionView();
    // The log of a period (every period below 1), only the rows with the
    // shrink mark when the mark is 1 or more. Outside the log view it switches
    // to the log view instead, which shows the current period's log. The
    // rows are read on a worker as a run of the session: the grid shows them
    // once it has ended, then `then` is called (shown, or the failure's
    // words; neither when a stop or another view came first).
    using LogShown = std::function<void(bool shown, const QString& failure)>;
    void ShowLogGrid(int period, int mark, LogShown then = {});
    // Advises deleting old log rows when the log holds more than 50000.
    void WarnLogSize();

    View currentView() const { return view_; }
    GridTable* grid() const { return grid_; }
    LogCommandPanel* logPanel() const { return logPanel_; }
    // Under the log of a checked period: what its tickets cost and won.
    QLabel* prizeSummary() const { return prizeSummary_; }

    // BusyNotice(on): the busy notice over the disabled main window.
    void setBusyNotice(std::function<void(bool on)> busyNotice) { busyNotice_ = std::move(busyNotice); }
    // Hides or shows the busy notice's window while the busy state stays (for a question).
    void setBusyNoticeWindow(std::function<void(bool shown)> shown) { busyNoticeShown_ = std::move(shown); }
    void busyNotice(bool on);
    // The branch of log command 2..5; branches 0 and 1 are the panel's own.
    // Branches that start a job on a worker return when it has started; their
    // end tells a failure through logCommandFailed.
    void setLogCommand(int index, LogCommand command);
    // The log commands' one failure message (the reason goes to the log);
    // the buttons are usable again.
    void logCommandFailed(int index, const QString& reason);

    // The text of the last failure of a view's query (kept for the start-up message).
    QString lastDataError() const { return lastDataError_; }

Q_SIGNALS:
    // A typed draw was written to the history (the session's current period
    // has been brought up to date before).
    void historyEdited(int period);
    // A special row of the distribution view changed the number marks;
    // zoneListMustRefill when a zone letter changed.
    void marksEdited(bool zoneListMustRefill);
    void printPreviewRequested();
    // A view has been shown (the view list's entry).
    void viewShown(int entry);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The grid's width in the history and distribution views.
    int fullGridWidth() const;
    void onViewSelected(int entry);
    void enterLogView();
    void showLog(int period, int mark, LogShown then);
    void startPendingLog();
    void dropLogRequest();
    void bindLog(int period, LogModel::Loaded loaded);
    void showPrizeSummary(int period);
    void bind(QAbstractItemModel* model, QAbstractItemDelegate* delegate, bool editable);
    void layColumns(const std::vector<ColumnStyle>& columns, int rowHeight);
    void onCurrentChanged(const QModelIndex& current, const QModelIndex& previous);
    void showDropDowns(int row, bool shown);
    bool checkHistoryCell(const QModelIndex& index, QLineEdit* editor);
    void runLogCommand(int index);
    void showAllLog(LogShown ended);
    void deleteShownLog(LogShown ended);
    void tellRefusedRow();

    Session& session_;
    GridTable* grid_ = nullptr;
    GridHeader* header_ = nullptr;
    LogCommandPanel* logPanel_ = nullptr;
    QLabel* prizeSummary_ = nullptr;
    TypedKeyFilter* keys_ = nullptr;
    HistoryModel* historyModel_ = nullptr;
    DistributionModel* distributionModel_ = nullptr;
    LogModel* logModel_ = nullptr;
    NumberEditDelegate* historyDelegate_ = nullptr;
    NumberEditDelegate* logDelegate_ = nullptr;
    DropDownDelegate* dropDowns_ = nullptr;
    QPointer<GridViewList> viewList_;
    View view_ = NoView;
    int dropDownRow_ = -1;
    std::function<void(bool)> busyNotice_;
    std::function<void(bool)> busyNoticeShown_;
    std::array<LogCommand, 6> commands_{};
    QString lastDataError_;
    // A log view asked for while another run was in progress.
    struct PendingLog {
        int period = 0;
        int mark = 0;
        LogShown then;
    };
    std::optional<PendingLog> pendingLog_;
    int logRequests_ = 0;
};

} // namespace cq::ui::grid
