#pragma once
#include "ui/art/ButtonArt.h"

#include <QWidget>

namespace cq::ui {

// A command button drawn as a picture with a normal, hover and pressed look.
// It only reports the mouse; which look shows is decided by its strip.
class PictureButton : public QWidget {
    Q_OBJECT
public:
    PictureButton(int index, art::ButtonGlyph glyph, QWidget* parent = nullptr);

    int index() const { return index_; }
    art::ButtonGlyph glyph() const { return glyph_; }
    art::ButtonLook look() const { return look_; }
    void setLook(art::ButtonLook look);
    QSize sizeHint() const override;

Q_SIGNALS:
    void mouseMoved(int index, Qt::MouseButtons held);
    void mousePressed(int index, Qt::MouseButton button);
    // inside: the pointer was still over the button when it was released.
    void mouseReleased(int index, Qt::MouseButton button, bool inside);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int index_;
    art::ButtonGlyph glyph_;
    art::ButtonLook look_ = art::ButtonLook::Normal;
};

} // namespace cq::ui
