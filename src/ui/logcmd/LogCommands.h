#pragma once
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

namespace cq::ui {
class Session;
namespace chart { class ChartArea; }
namespace grid { class GridPanel; }
}

namespace cq::ui::logcmd {

// The log view's commands 号码缩水, 取消缩水, 开奖核对 and 导出数据. They run
// inside the grid panel's command frame (busy notice, failure message); a
// store or file failure is thrown to reach that frame. Lives as long as the
// grid panel, which owns it.
class LogCommands : public QObject {
    Q_OBJECT
public:
    // ledPeriod gives the LED display's current period; busyNoticeWindow hides
    // and shows the busy notice's window (the busy state stays) while a
    // message must not be covered.
    LogCommands(Session& session, grid::GridPanel& panel, chart::ChartArea& charts, std::function<int()> ledPeriod,
                std::function<void(bool shown)> busyNoticeWindow = {});

    // How the export file is opened; by default the desktop's handler for text files.
    void setFileOpener(std::function<void(const QUrl&)> opener) { openFile_ = std::move(opener); }

    // The four commands, as the panel's buttons 2..5 run them.
    void shrink();
    void cancelShrink();
    void checkDraw();
    void exportLog();

private:
    // The period of the grid's current row, or of its first row when the
    // current one names none (the grid is moved there); 0 when neither does.
    int gridPeriod();
    void offerDeletion(int period, const QString& question);
    void setButton(int index, bool enabled);
    void busy(bool on);

    Session& session_;
    grid::GridPanel& panel_;
    chart::ChartArea& charts_;
    std::function<int()> ledPeriod_;
    std::function<void(bool)> busyNoticeWindow_;
    std::function<void(const QUrl&)> openFile_;
};

} // namespace cq::ui::logcmd
