#pragma once
#include "ui/art/ButtonArt.h"

#include <QWidget>

namespace cq::ui {

// A command button drawn as a picture with a normal, hover and pressed look.
// It only reports the mouse and the keys that press it; which look shows is
// decided by its strip. It takes the keyboard focus like any button: a
// margin around the picture carries the focus mark, so the mark never hides
// the picture and shows on any part of the frame.
class PictureButton : public QWidget {
    Q_OBJECT
public:
    // Room on every side of the picture for the focus mark.
    static constexpr int FocusMargin = 4;

    PictureButton(int index, art::ButtonGlyph glyph, QWidget* parent = nullptr);

    int index() const { return index_; }
    art::ButtonGlyph glyph() const { return glyph_; }
    art::ButtonLook look() const { return look_; }
    void setLook(art::ButtonLook look);
    // The picture's own size; the widget adds FocusMargin around it.
    QSize pictureSize() const;
    QRect pictureRect() const;
    QSize sizeHint() const override;

Q_SIGNALS:
    void mouseMoved(int index, Qt::MouseButtons held);
    void mousePressed(int index, Qt::MouseButton button);
    // inside: the pointer was still over the button when it was released.
    void mouseReleased(int index, Qt::MouseButton button, bool inside);
    // Space or Enter while the button has the focus.
    void keyPressed(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int index_;
    art::ButtonGlyph glyph_;
    art::ButtonLook look_ = art::ButtonLook::Normal;
};

} // namespace cq::ui
