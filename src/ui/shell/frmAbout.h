#pragma once
#include "ProductText.h"

#include <QDialog>
#include <QPointer>
#include <QUrl>

#include <functional>

class QLabel;
class QPushButton;

namespace cq::ui {

class WindowHold;

// The about box: title band, icon, a clickable contact address (or the
// program's name and version where it has none) and OK. It is
// not modal, but the main window is held while the box is open and let go
// however the box closes. It deletes itself when closed.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    static const QString Caption;
    static constexpr Qt::WindowFlags BoxFlags =
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

    // openLink opens the contact link (by default the desktop's handler).
    // Without a contact address the box names the program and its version
    // where the address would be, and nothing there is a link.
    frmAbout(QWidget* mainWindow, WindowHold& hold, std::function<void(const QUrl&)> openLink = {},
             Contact contact = ProductContact);
    ~frmAbout() override;

    // Shows the box over the main window; a box already open for it is
    // brought forward instead of opening a second one.
    static frmAbout* Open(QWidget* mainWindow, WindowHold& hold, std::function<void(const QUrl&)> openLink = {},
                          Contact contact = ProductContact);

    QLabel* contactLabel() const { return contact_; }
    QPushButton* okButton() const { return ok_; }
    bool contactHighlighted() const { return highlighted_; }

    void done(int result) override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setHighlighted(bool on);
    void centreOverMain();
    void releaseMain();
    void onMinimised();

    QPointer<QWidget> main_;
    QPointer<WindowHold> hold_; // the box may outlive the window's session
    void setHolding(bool on);
    std::function<void(const QUrl&)> openLink_;
    QLabel* email_;
    QLabel* contact_;
    Contact contactInfo_;
    QPushButton* ok_;
    bool highlighted_ = false;
    bool closing_ = false; // closed: a late activation no longer holds the main window
};

} // namespace cq::ui
