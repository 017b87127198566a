/*
 * Asks, in a frameless dialog, whether to combine the ticked numbers for a typed period or to
 * search the game's whole ticket space. open resets the stored choice, takes the main-window hold,
 * centres and shows the dialog. OK, Cancel, Enter, Escape and closing the window all lead into
 * answer. answer keeps only the first Choice, hides the dialog, releases the hold and emits
 * answeredWith, so callers read choice() afterwards.
 */
#include "FormOption.h"

#include "history/HistoryEntry.h"
#include "ui/WindowHold.h"
#include "ui/art/NightSky.h"
#include "ui/shell/WindowShape.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace cq::ui {

namespace {
const QString Title = QStringLiteral("选择操作类型");
constexpr int TitleHeight = 26;
constexpr QSize DialogSize(440, 176);
} // namespace

// Parentless top-level window; the main window is kept in a QPointer only to centre on, so it may
// go away without dangling.
FormOption::FormOption(QWidget* mainWindow, int currentPeriod, WindowHold& hold, const Game& game)
    : QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint), main_(mainWindow), hold_(hold)
{
    setObjectName(QStringLiteral("FormOption"));
    setWindowTitle(Title);
    // Closing does not delete the dialog: closeEvent turns it into Cancel, and whoever owns the
    // object frees it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(DialogSize);

    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, art::sky::Star);
    // A switched-off choice must look switched off, its label too.
    pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(art::sky::Star).darker(220));
    setPalette(pal);
    QFont f = font();
    f.setPixelSize(13);
    setFont(f);

    combine_ = new QRadioButton(QStringLiteral("生成所选号码的全部组合"), this);
    combine_->setObjectName(QStringLiteral("OptionCombine"));
    search_ = new QRadioButton(QStringLiteral("在%1全部号码组合中选取符合参数设置的所有组合")
                                   .arg(QString::fromUtf8(game.name.data(), static_cast<qsizetype>(game.name.size()))),
                               this);
    search_->setObjectName(QStringLiteral("OptionSearch"));
    combine_->setChecked(true);
    periodLabel_ = new QLabel(QStringLiteral("输入期数>>>"), this);
    periodLabel_->setObjectName(QStringLiteral("LabelQiShu"));
    periodBox_ = new QLineEdit(QString::number(currentPeriod), this);
    periodBox_->setObjectName(QStringLiteral("TextQiShu"));
    periodBox_->setMaxLength(7);
    // Digits and the point only; backspace and Enter work as always.
    periodBox_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), periodBox_));
    ok_ = new QPushButton(QStringLiteral("确定"), this);
    ok_->setObjectName(QStringLiteral("CommandOK"));
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("取消"), this);
    cancel_->setObjectName(QStringLiteral("CommandCancel"));

    const int left = 22;
    combine_->setGeometry(left, TitleHeight + 14, 250, 24);
    periodLabel_->setGeometry(left + 24, TitleHeight + 42, 90, 24);
    periodBox_->setGeometry(left + 118, TitleHeight + 42, 90, 24);
    search_->setGeometry(left, TitleHeight + 74, DialogSize.width() - 2 * left, 24);
    ok_->setGeometry(DialogSize.width() - 200, DialogSize.height() - 40, 84, 28);
    cancel_->setGeometry(DialogSize.width() - 106, DialogSize.height() - 40, 84, 28);

    // The two radio buttons share a parent and so exclude each other: checking search_ unchecks
    // combine_, and this greys out the period box and its label.
    connect(combine_, &QRadioButton::toggled, this, [this](bool on) {
        periodBox_->setEnabled(on);
        periodLabel_->setEnabled(on);
    });
    connect(ok_, &QPushButton::clicked, this, &FormOption::accept);
    connect(cancel_, &QPushButton::clicked, this, &FormOption::reject);

    MakeRectangleWindow(this, 5);
    AlwaysOnTop(this, -1);
}

void FormOption::open()
{
    // Mode 0 means unanswered, so a reopened dialog can be answered again.
    choice_ = {};
    hold_.hold(this);
    centreOverMain();
    show();
    activateWindow();
    periodBox_->setFocus();
}

// Combine carries the period parsed from the box; search carries period -1, as Choice documents.
void FormOption::accept()
{
    if (combine_->isChecked())
        answer({ModeSelected, history::WholeNumber(periodBox_->text())});
    else
        answer({ModeSearch, -1});
}

void FormOption::reject()
{
    answer({ModeCancelled, 0});
}

void FormOption::answer(Choice choice)
{
    // The first answer wins: any later accept, reject or close is ignored.
    if (answered())
        return;
    choice_ = choice;
    hide();
    hold_.release(this);
    // Emitted after hide and release, so a receiver finds the main window free again.
    Q_EMIT answeredWith(choice.mode);
}

void FormOption::centreOverMain()
{
    if (!main_)
        return;
    const QRect m = main_->frameGeometry();
    // Centres on the main window's frame: a 1000×700 frame at (100, 50) puts this 440×176 dialog
    // at (380, 312).
    move(m.left() + (m.width() - width()) / 2, m.top() + (m.height() - height()) / 2);
}

void FormOption::closeEvent(QCloseEvent* event)
{
    // Closing the window counts as Cancel.
    reject();
    event->accept();
}

void FormOption::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape: reject(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: accept(); return;
    default: QWidget::keyPressEvent(event);
    }
}

void FormOption::mousePressEvent(QMouseEvent* event)
{
    // The drawn title bar moves the dialog.
    if (event->button() == Qt::LeftButton && event->position().y() < TitleHeight)
        StartSystemMove(this);
    // The press is passed on in every case, also after a move has started.
    QWidget::mousePressEvent(event);
}

void FormOption::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Body gradient from top to bottom, then the title bar over it from left to right, its
    // caption, a silver rule at TitleHeight and a 1-pixel frame shrunk by one so its right and
    // bottom edges stay inside.
    QLinearGradient body(0, 0, 0, height());
    body.setColorAt(0, art::sky::Night);
    body.setColorAt(1, art::sky::Zenith);
    p.fillRect(rect(), body);
    QLinearGradient bar(0, 0, width(), 0);
    bar.setColorAt(0, art::sky::Horizon);
    bar.setColorAt(1, art::sky::Dusk);
    p.fillRect(QRect(0, 0, width(), TitleHeight), bar);
    p.setPen(art::sky::Star);
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(10, 0, width() - 20, TitleHeight), Qt::AlignVCenter | Qt::AlignLeft, Title);
    art::PaintSilverLine(p, QPointF(0, TitleHeight), QPointF(width(), TitleHeight));
    p.setPen(QPen(art::sky::SilverDark, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace cq::ui
