#pragma once
// The ways a user ends the running program, for the tests of closing.
#include "RunningProgram.h"

#include "analysis/Settings.h"
#include "ui/shell/PictureButton.h"
#include "ui/shell/PictureButtonStrip.h"
#include "ui/shell/cSysTray_ro.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QWindow>

namespace cq::test {

// The ways a user ends the program.
enum class Way { ExitButton, CtrlQ, TrayExit, WindowManager };
inline constexpr Way AllWays[] = {Way::ExitButton, Way::CtrlQ, Way::TrayExit, Way::WindowManager};

inline const char* WayName(Way way)
{
    switch (way) {
    case Way::ExitButton: return "退出程序 button";
    case Way::CtrlQ: return "Ctrl+Q";
    case Way::TrayExit: return "the tray's 退出程序";
    case Way::WindowManager: return "the window manager";
    }
    return "";
}

struct Running : RunningProgram {
    void clickExit()
    {
        ui::PictureButton* exit = window().buttons()->button(ui::PictureButtonStrip::Exit);
        QTest::mousePress(exit, Qt::LeftButton);
        QTest::mouseRelease(exit, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // Whatever window has the keyboard (the busy notice, the search's
    // progress window, the main window) gets the keys.
    void pressCtrlQ()
    {
        QTest::qWaitFor([] { return QApplication::activeWindow() != nullptr; }, 2000);
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        ASSERT_NE(target, nullptr) << "no window takes the keys";
        QTest::keyClick(target, Qt::Key_Q, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    void closeBy(Way way)
    {
        switch (way) {
        case Way::ExitButton: clickExit(); break;
        case Way::CtrlQ: pressCtrlQ(); break;
        case Way::TrayExit: window().tray()->exitAction()->trigger(); break;
        case Way::WindowManager: {
            // What a window manager's close (Alt+F4) does: a close request to
            // the window that has the keyboard (the busy notice or the
            // search's progress window while a job runs).
            QWindow* active = QGuiApplication::focusWindow();
            (active ? active : window().windowHandle())->close();
            break;
        }
        }
        QCoreApplication::processEvents();
    }
    int storedSlotFlag()
    {
        FilterSettings s;
        analysis::LoadSettings(startup->store()->main(), s);
        return s.params.kind[KindSum].slot[1].selected;
    }
};
} // namespace cq::test
