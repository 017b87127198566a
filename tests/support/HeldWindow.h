#pragma once
#include "ui/WindowHold.h"

#include <QWidget>

namespace cq::test {

// A stand-in main window that takes no input while its hold is held, as the
// program's main window does.
class HeldWindow : public QWidget {
public:
    HeldWindow()
    {
        QObject::connect(&hold, &ui::WindowHold::heldChanged, this, [this](bool held) { setEnabled(!held); });
    }
    ui::WindowHold hold;
};

} // namespace cq::test
