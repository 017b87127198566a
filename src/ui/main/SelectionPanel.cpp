/*
 * A dark navy frame holding one bold, centred caption; the stretch below keeps the caption at the
 * top as the panel grows.
 */
#include "SelectionPanel.h"

#include <QLabel>
#include <QVBoxLayout>

namespace cq::ui {

SelectionPanel::SelectionPanel(QWidget* parent) : QFrame(parent), caption_(new QLabel(this))
{
    setObjectName(QStringLiteral("FrameBaoHao"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(10, 22, 52));
    pal.setColor(QPalette::WindowText, QColor(230, 236, 250));
    setPalette(pal);
    caption_->setObjectName(QStringLiteral("Label3"));
    caption_->setAlignment(Qt::AlignCenter);
    QFont f = caption_->font();
    f.setPixelSize(15);
    f.setBold(true);
    caption_->setFont(f);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(caption_, 0, Qt::AlignTop);
    layout->addStretch();
}

void SelectionPanel::setPeriod(int period)
{
    // Period 25 gives 请选取第0025期的号码; the width is a minimum, so a five-digit period shows all five
    // digits.
    caption_->setText(QStringLiteral("请选取第%1期的号码").arg(period, 4, 10, QLatin1Char('0')));
}

QString SelectionPanel::caption() const
{
    return caption_->text();
}

} // namespace cq::ui
