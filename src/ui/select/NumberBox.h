#pragma once
#include <QCheckBox>
#include <QColor>

namespace cq::ui::select {

// One number of the selection panel: a tick box whose caption is the number
// in two digits. Its text colour carries its state (plain, banker, unlikely)
// and its tag is "DM" on a banker red. The plate behind the text is dark, as
// the balls are, so that the banker yellow reads; it turns pale under the dark
// "unlikely" colours. The tick box looks the same on either plate.
class NumberBox : public QCheckBox {
    Q_OBJECT
public:
    static inline const QString BankerTag = QStringLiteral("DM");

    // index: 0..32 for the reds, 101..116 for the blues.
    NumberBox(int index, QWidget* parent = nullptr);

    int index() const { return index_; }
    bool isRed() const { return index_ < 100; }
    int number() const { return isRed() ? index_ + 1 : index_ - 100; }

    QColor colour() const { return colour_; }
    void setColour(const QColor& colour);

    QString tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }
    bool isBanker() const { return tag_ == BankerTag; }

protected:
    // The focus is marked by a gold frame around the plate, as on the main
    // window's picture buttons.
    void paintEvent(QPaintEvent* event) override;

private:
    int index_;
    QColor colour_;
    QString tag_;
};

} // namespace cq::ui::select
