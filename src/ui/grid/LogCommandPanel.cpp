/*
 * Builds the log view's command column: six buttons, each emitting commandClicked with its index,
 * and a numbers-only period box in which Enter emits periodEntered. Each button and the box carry
 * an Alt accelerator, and their tooltips name it. On every resize, fitTexts picks one caption font
 * for all buttons so that the widest caption fits the panel. The buttons_ order is the Command
 * enum's order, and keyOf, button and the layout all index by it.
 */
#include "LogCommandPanel.h"

#include "TypedKeyFilter.h"

#include "history/HistoryEntry.h"
#include "ui/art/NightSky.h"

#include <QKeyEvent>
#include <QPainter>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QShortcut>
#include <QVBoxLayout>

namespace cq::ui::grid {

namespace {
// The commands' accelerators, in the order of the buttons, and the period box's.
constexpr std::array<QKeyCombination, LogCommandPanel::CommandCount> CommandKeys = {
    QKeyCombination(Qt::ALT | Qt::Key_A), QKeyCombination(Qt::ALT | Qt::Key_D), QKeyCombination(Qt::ALT | Qt::Key_S),
    QKeyCombination(Qt::ALT | Qt::Key_Z), QKeyCombination(Qt::ALT | Qt::Key_C), QKeyCombination(Qt::ALT | Qt::Key_E)};
constexpr QKeyCombination PeriodBoxKey(Qt::ALT | Qt::Key_P);

// A command button whose keyboard focus shows as the gold frame the main
// window's other controls carry.
class CommandButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPushButton::paintEvent(event);
        if (!hasFocus())
            return;
        QPainter p(this);
        // The frame is drawn after the normal button so it lies on top of it, and only while the
        // button has focus.
        art::PaintFocusFrame(p, QRectF(rect()));
    }
};

QString WithKey(const QString& tooltip, QKeyCombination key)
{
    // Example: a tooltip for Alt+A gets "（Alt+A）" appended in full-width brackets, using the
    // portable key text.
    return tooltip + QStringLiteral("（%1）").arg(QKeySequence(key).toString(QKeySequence::PortableText));
}
} // namespace

QKeySequence LogCommandPanel::keyOf(int index)
{
    // Indices 0 to CommandCount-1 give a command's key; every other index, negatives included,
    // gives PeriodBoxKey.
    return index >= 0 && index < CommandCount ? QKeySequence(CommandKeys[static_cast<std::size_t>(index)])
                                              : QKeySequence(PeriodBoxKey);
}

LogCommandPanel::LogCommandPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("FrameRizhi"));
    const std::array<std::pair<QString, QString>, CommandCount> commands = {{
        {QStringLiteral("显示全部"), QStringLiteral("显示日志中所有的记录")},
        {QStringLiteral("删除记录"), QStringLiteral("删除表格中所显示的记录")},
        {QStringLiteral("号码缩水"), QStringLiteral("对左边表格里的记录进行缩水处理")},
        {QStringLiteral("取消缩水"), QStringLiteral("取消对号码的缩水操作")},
        {QStringLiteral("开奖核对"),
         QStringLiteral("根据开奖记录(可在历史数据中设定)核对下面文本框中指定的期数的号码是否中奖")},
        {QStringLiteral("导出数据"), QStringLiteral("将数据导出至Excel表格中.")},
    }};
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 4, 2, 4);
    layout->setSpacing(4);
    for (int i = 0; i < CommandCount; ++i) {
        auto* b = new CommandButton(commands[static_cast<std::size_t>(i)].first, this);
        // The object names run CommandRizhi0 to CommandRizhi5 in Command order.
        b->setObjectName(QStringLiteral("CommandRizhi%1").arg(i));
        b->setToolTip(WithKey(commands[static_cast<std::size_t>(i)].second, CommandKeys[static_cast<std::size_t>(i)]));
        b->setAutoDefault(false);
        // Pressed by its accelerator while the log view shows it enabled.
        b->setShortcut(QKeySequence(CommandKeys[static_cast<std::size_t>(i)]));
        // As wide as the panel: its width is what the log grid leaves.
        b->setMinimumWidth(1);
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // i is captured by value, so each button reports its own index.
        connect(b, &QPushButton::clicked, this, [this, i] { Q_EMIT commandClicked(i); });
        buttons_[static_cast<std::size_t>(i)] = b;
    }
    periodBox_ = new QLineEdit(this);
    periodBox_->setObjectName(QStringLiteral("TextRizhiQiShu"));
    periodBox_->setAlignment(Qt::AlignCenter);
    periodBox_->setMaxLength(5);
    periodBox_->setMinimumWidth(1);
    periodBox_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    periodBox_->setToolTip(WithKey(QStringLiteral("输入期数后按\"Enter\"显示当期的记录"), PeriodBoxKey));
    // The shortcut belongs to the box. It only moves the focus there and selects the text, so the
    // next typing replaces the old period.
    auto* toBox = new QShortcut(QKeySequence(PeriodBoxKey), periodBox_);
    connect(toBox, &QShortcut::activated, this, [this] {
        periodBox_->setFocus(Qt::ShortcutFocusReason);
        periodBox_->selectAll();
    });
    keys_ = new TypedKeyFilter(TypedKeyFilter::Mode::NumbersOnly, this);
    keys_->watch(periodBox_);
    periodBox_->installEventFilter(this);

    // The box sits under 开奖核对, whose period it names.
    for (int i = ShowAll; i <= CheckDraw; ++i)
        layout->addWidget(buttons_[static_cast<std::size_t>(i)]);
    layout->addWidget(periodBox_);
    // Export is added after the box, out of enum order, so that the box stands directly under
    // CheckDraw.
    layout->addWidget(buttons_[Export]);
    layout->addStretch(1);
    // Tab goes down the panel as it is laid out.
    for (int i = ShowAll; i < CheckDraw; ++i)
        setTabOrder(buttons_[static_cast<std::size_t>(i)], buttons_[static_cast<std::size_t>(i + 1)]);
    // The tab chain follows the layout rather than the enum: CheckDraw, then the box, then Export.
    setTabOrder(buttons_[CheckDraw], periodBox_);
    setTabOrder(periodBox_, buttons_[Export]);
    setMaximumWidth(MaxWidth);
    // The starting font is kept so that fitTexts always shrinks from it. This way a panel that
    // widens again gets its captions back at full size.
    baseFont_ = buttons_[0]->font();
}

void LogCommandPanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    fitTexts();
}

void LogCommandPanel::fitTexts()
{
    // The captions fit the buttons whole: a narrow panel takes a smaller font.
    const QMargins margins = layout()->contentsMargins();
    // room is the width left for text once the layout's margins and TextInset on both sides are
    // taken off.
    const int room = contentsRect().width() - margins.left() - margins.right() - 2 * TextInset;
    QFont font = baseFont_;
    int pixels = QFontInfo(font).pixelSize();
    const auto widest = [&] {
        const QFontMetrics metrics(font);
        int w = 0;
        for (const QPushButton* b : buttons_)
            w = qMax(w, metrics.horizontalAdvance(b->text()));
        return w;
    };
    // The size drops one pixel at a time, and all six captions are remeasured at each size.
    // Example: a widest caption of 84 px in a room of 70 shrinks step by step until it measures 70
    // or less. It stops at MinTextPixels even if the caption still overflows.
    while (pixels > MinTextPixels && widest() > room) {
        --pixels;
        font.setPixelSize(pixels);
    }
    // Every button takes the same size, including those whose caption would fit at a larger one.
    for (QPushButton* b : buttons_)
        b->setFont(font);
}

int LogCommandPanel::boxPeriod() const
{
    return history::WholeNumber(periodBox_->text());
}

void LogCommandPanel::setBoxPeriod(int period)
{
    periodBox_->setText(QString::number(period));
}

bool LogCommandPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == periodBox_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter and Return are consumed here, so the box itself never handles them. The period
            // is read at the moment of the key press.
            Q_EMIT periodEntered(boxPeriod());
            return true;
        }
    }
    // Other events, and events of other watched objects, go on to QFrame's handling.
    return QFrame::eventFilter(watched, event);
}

} // namespace cq::ui::grid
