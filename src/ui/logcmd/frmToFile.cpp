/*
 * Builds the 数据导出 dialog: a frameless window of fixed size, with a title band that moves it, five
 * check boxes whose states make the ExportOptions, a digits-only period box and three buttons. 确认
 * and 保存到… both run confirm and differ only in saveWanted_. confirm accepts only a positive whole
 * period and otherwise keeps the dialog open with a message. The caller reads period, options and
 * saveWanted after exec returns Accepted, while the dialog still exists.
 */
#include "frmToFile.h"

#include "ui/Twips.h"

#include "DialogBand.h"
#include "history/HistoryEntry.h"
#include "ui/PromptService.h"
#include "ui/shell/WindowShape.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QVBoxLayout>

namespace cq::ui::logcmd {

namespace {
constexpr QSize DialogSize = TwipsSize(5280, 2280);
const QColor BandColour(0, 0, 128);   // dark blue
const QString NoPeriod = QStringLiteral("请在文本框中输入总期数。(如：６９０)");

// One check box of the dialog: its caption and whether it starts checked.
struct Switch {
    const char16_t* caption;
    bool initially;
};
// The order is fixed: options() reads boxes 0 to 4 as serial, period, numbers, separator and plus,
// and the tooltips address boxes 2 and 4, so reordering this table changes what each box means.
constexpr std::array<Switch, frmToFile::SwitchCount> Switches = {{
    {u"序号", false},
    {u"期号", false},
    {u"号码", true},
    {u"分隔行", false},
    {u" \"+\"号", true},
}};
} // namespace

frmToFile::frmToFile(PromptService& prompts, const QString& periodText, QWidget* parent, const Game& game)
    // Its own band for a title, as the program's other dialogs: a window
    // manager's title bar would carry buttons to minimise and maximise a
    // dialog of fixed size (openbox draws them whatever the window asks).
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), prompts_(prompts)
{
    setObjectName(QStringLiteral("frmToFile"));
    setWindowTitle(AppTitle);
    setFixedSize(DialogSize);
    setModal(true);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 8);
    outer->setSpacing(6);
    outer->addWidget(new DialogBand(QStringLiteral("数 据 导 出"), BandColour, this));

    auto* content = new QHBoxLayout;
    content->setContentsMargins(8, 0, 6, 0);
    content->setSpacing(1);
    content->addWidget(new QLabel(QStringLiteral("导出内容："), this));
    for (int i = 0; i < SwitchCount; ++i) {
        const Switch& s = Switches[static_cast<std::size_t>(i)];
        auto* box = new QCheckBox(QString::fromUtf16(s.caption), this);
        box->setObjectName(QStringLiteral("Check_ToFile%1").arg(i));
        box->setChecked(s.initially);
        content->addWidget(box);
        // boxes_ keeps the boxes in the table's order for options() and the tooltips.
        boxes_[static_cast<std::size_t>(i)] = box;
    }
    // What 号码 and "+"号 write, in the game's numbers: "01 02 03 04 05+06 07".
    const auto name = [](std::string_view text) {
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    };
    // With six front numbers and one back number, for example, the tooltip names the counts 6 and
    // 1 next to the game's names for the two kinds.
    boxes_[2]->setToolTip(QStringLiteral("每注的%1 %2 个号码与%3 %4 个号码，各两位数")
                              .arg(name(game.frontName))
                              .arg(game.shape.frontCount)
                              .arg(name(game.backName))
                              .arg(game.shape.backCount));
    boxes_[4]->setToolTip(QStringLiteral("%1号码前用“+”与%2号码相连").arg(name(game.backName), name(game.frontName)));
    content->addStretch(1);
    outer->addLayout(content);

    auto* periodRow = new QHBoxLayout;
    periodRow->setContentsMargins(8, 0, 8, 0);
    periodRow->addWidget(new QLabel(QStringLiteral("要导出表格中哪一期的数据："), this));
    periodBox_ = new QLineEdit(periodText, this);
    periodBox_->setObjectName(QStringLiteral("TextQiShu"));
    periodBox_->setAlignment(Qt::AlignCenter);
    // At most seven characters, which the validator below limits to digits, so the text never
    // holds a sign or a letter.
    periodBox_->setMaxLength(7);
    periodBox_->setFixedWidth(90);
    // Digits only, typed or pasted.
    periodBox_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    periodRow->addWidget(periodBox_);
    periodRow->addStretch(1);
    outer->addLayout(periodRow);
    outer->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 0, 8, 0);
    cancel_ = new QPushButton(QStringLiteral("取消"), this);
    confirm_ = new QPushButton(QStringLiteral("确认"), this);
    save_ = new QPushButton(QStringLiteral("保存到…"), this);
    save_->setObjectName(QStringLiteral("SaveTo"));
    save_->setToolTip(QStringLiteral("把导出的号码保存为你选择的文件"));
    cancel_->setAutoDefault(false);
    save_->setAutoDefault(false);
    // The other two buttons have autoDefault off, so focus on them does not let Enter trigger them
    // in place of 确认.
    confirm_->setDefault(true); // Enter in the period box confirms
    buttons->addWidget(cancel_);
    buttons->addStretch(1);
    buttons->addWidget(save_);
    buttons->addWidget(confirm_);
    outer->addLayout(buttons);
    // saveWanted_ is set before confirm, so it is already right when accept ends exec.
    connect(confirm_, &QPushButton::clicked, this, [this] {
        saveWanted_ = false;
        confirm();
    });
    connect(save_, &QPushButton::clicked, this, [this] {
        saveWanted_ = true;
        confirm();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    MakeRectangleWindow(this, 3);
}

ExportOptions frmToFile::options() const
{
    ExportOptions o;
    // The boxes are read at the moment of the call, not when the dialog closes.
    o.serial = boxes_[0]->isChecked();
    o.period = boxes_[1]->isChecked();
    o.numbers = boxes_[2]->isChecked();
    o.separator = boxes_[3]->isChecked();
    o.plus = boxes_[4]->isChecked();
    return o;
}

void frmToFile::confirm()
{
    // Any result not above 0 keeps the dialog open with the message, and period_ keeps that value.
    period_ = history::WholeNumber(periodBox_->text());
    if (period_ > 0) {
        accept();
        return;
    }
    prompts_.ask(this, AppTitle, NoPeriod, PromptButtons::Ok, PromptIcon::None);
}

void frmToFile::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // A thin outline: the window has no border of its own.
    QPainter p(this);
    p.setPen(QColor(96, 96, 160));
    // Shrunk by a pixel to the right and bottom, because a one-pixel outline of rect() would
    // otherwise be drawn partly outside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void frmToFile::showEvent(QShowEvent* event)
{
    // Centred on the primary screen's available area rather than on the parent. Without a primary
    // screen, the window stays where it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->availableGeometry();
        move(s.left() + (s.width() - frameGeometry().width()) / 2, s.top() + (s.height() - frameGeometry().height()) / 2);
    }
    QDialog::showEvent(event);
}

} // namespace cq::ui::logcmd
