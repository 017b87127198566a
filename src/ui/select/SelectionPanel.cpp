/*
 * Builds the panel for picking numbers: one NumberBox for each front and back number, placed by
 * fixed pixel geometry, with labels that count the ticked numbers. Every click goes through
 * onClicked. For a red it may make the box a banker; it asks before a number coloured unlikely is
 * kept, recounts, and warns once the combination count passes LargeSelection. setTicked re-enters
 * onClicked, so ticks made in code follow the same rules. bankerCount_, comboCount_ and the text
 * of the count labels are state these steps keep up, and later checks read the counts back from
 * that text. An event filter makes all the boxes one Tab stop that the arrow keys move through.
 */
#include "SelectionPanel.h"

#include "NumberBox.h"
#include "NumberColours.h"
#include "history/UnlikelyForPeriod.h"

#include "core/SelectionCount.h"
#include "store/Sql.h"
#include "store/Store.h"
#include "ui/Session.h"

#include <QKeyEvent>
#include <QLabel>

namespace cq::ui {

using select::NumberBox;

namespace {
const QString PanelTip = QStringLiteral("选择号码后按\"Go\"按钮");

// Placement of the boxes inside the panel, in pixels: three rows of fronts,
// two of backs.
constexpr int BoxHeight = 22, BoxGap = 2;
// Three front rows at a 24-pixel pitch end at y 104, which leaves 8 pixels before the backs start
// at 112.
constexpr int RedTop = 32, BlueTop = 112;
constexpr int BoxLeft = 10;
// x 372 lies right of the widest back row: 8 boxes of 44 pixels from x 10 end at 362.
constexpr int CountLeft = 372, CountTextWidth = 106;

QString Text(std::string_view utf8)
{
    // The size is passed along, so the string_view needs no terminating zero.
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

struct BoxGrid {
    int width;        // of a box
    int frontColumns; // fronts in a row
    int backColumns;  // backs in a row
};

// 大乐透's 35 fronts take twelve narrower boxes a row to stay in three rows.
BoxGrid GridOf(const GameShape& shape)
{
    // With 大乐透, the 35 fronts fill rows of 12, 12 and 11, and 12 boxes of 38+2 pixels span 480
    // pixels. Otherwise 11 columns of 42-pixel boxes are used.
    return shape == DltShape ? BoxGrid{38, 12, 6} : BoxGrid{42, 11, 8};
}

QLabel* PanelLabel(const QString& text, QWidget* parent, int pixelSize, bool bold, const QColor& colour)
{
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    return label;
}
} // namespace

SelectionPanel::SelectionPanel(Session& session, QWidget* parent)
    : QFrame(parent), session_(session), game_(session.store().game()), shape_(game_.shape)
{
    setObjectName(QStringLiteral("FrameBaoHao"));
    setToolTip(PanelTip);
    setAutoFillBackground(true);
    QPalette pal = palette();
    // The sky's darkest blue: the red count reads on it at 4.5:1 or better.
    pal.setColor(QPalette::Window, QColor(6, 14, 36));
    pal.setColor(QPalette::WindowText, QColor(230, 236, 250));
    setPalette(pal);

    const QColor labelColour(214, 224, 244);
    caption_ = PanelLabel(QString(), this, 15, true, labelColour);
    caption_->setObjectName(QStringLiteral("Label3"));
    caption_->setAlignment(Qt::AlignCenter);

    // A red's index is its position, and its number is one more.
    for (int i = 0; i < shape_.frontMax; ++i)
        reds_.push_back(new NumberBox(i, this));
    for (int i = 0; i < shape_.backMax; ++i)
        blues_.push_back(new NumberBox(FirstBlueIndex + i, this));
    for (NumberBox* b : reds_)
        connect(b, &QCheckBox::clicked, this, [this, b] { onClicked(b); });
    for (NumberBox* b : blues_)
        connect(b, &QCheckBox::clicked, this, [this, b] { onClicked(b); });
    // The boxes are one stop of Tab: the arrows move between them, Space
    // ticks. The box last moved to is the one Tab comes back to.
    for (int i = 0; i < boxCount(); ++i) {
        NumberBox* b = boxAt(i);
        // At first only the first box is a stop of Tab.
        b->setFocusPolicy(i == 0 ? Qt::StrongFocus : Qt::ClickFocus);
        b->installEventFilter(this);
    }

    const QString count = QStringLiteral("已选%1号码数：");
    auto* redText = PanelLabel(count.arg(Text(game_.frontName)), this, 13, false, labelColour);
    auto* blueText = PanelLabel(count.arg(Text(game_.backName)), this, 13, false, labelColour);
    redCount_ = PanelLabel(QStringLiteral("0"), this, 14, true, select::PlainRed);
    blueCount_ = PanelLabel(QStringLiteral("0"), this, 14, true, select::PlainBlue);
    redCount_->setObjectName(QStringLiteral("LabelRedCount"));
    blueCount_->setObjectName(QStringLiteral("LabelBlueCount"));
    redText->setGeometry(CountLeft, BlueTop, CountTextWidth, BoxHeight);
    blueText->setGeometry(CountLeft, BlueTop + BoxHeight + BoxGap, CountTextWidth, BoxHeight);
    redCount_->setGeometry(CountLeft + CountTextWidth, BlueTop, 24, BoxHeight);
    blueCount_->setGeometry(CountLeft + CountTextWidth, BlueTop + BoxHeight + BoxGap, 24, BoxHeight);
    layOutBoxes();
}

NumberBox* SelectionPanel::boxAt(int position) const
{
    const int fronts = shape_.frontMax;
    // Positions run through the fronts first, then the backs; no bounds check is made, so callers
    // keep position within 0..boxCount()-1.
    return position < fronts ? reds_[static_cast<std::size_t>(position)]
                             : blues_[static_cast<std::size_t>(position - fronts)];
}

int SelectionPanel::positionOf(const QObject* box) const
{
    for (int i = 0; i < boxCount(); ++i) {
        if (boxAt(i) == box)
            return i;
    }
    // -1 tells eventFilter that the object is not a box.
    return -1;
}

int SelectionPanel::neighbour(int position, int key) const
{
    // Rows as the boxes are laid: three of fronts, two of backs; a short
    // last row ends where its numbers end.
    struct Place {
        int row, column;
    };
    const BoxGrid grid = GridOf(shape_);
    const int fronts = shape_.frontMax;
    const int last = boxCount() - 1;
    const auto place = [&](int p) {
        // With 大乐透's 12 front columns, position 25 is row 2, column 1; the first back, position
        // 35, is row 3, column 0.
        return p < fronts ? Place{p / grid.frontColumns, p % grid.frontColumns}
                          : Place{3 + (p - fronts) / grid.backColumns, (p - fronts) % grid.backColumns};
    };
    const auto at = [&](int row, int column) {
        if (row < 3)
            return qMin(fronts - 1, row * grid.frontColumns + qMin(column, grid.frontColumns - 1));
        return qMin(last, fronts + (row - 3) * grid.backColumns + qMin(column, grid.backColumns - 1));
    };
    const Place here = place(position);
    switch (key) {
    // Left and Right follow the linear order, so they wrap across rows and from the last front to
    // the first back.
    case Qt::Key_Left: return qMax(0, position - 1);
    case Qt::Key_Right: return qMin(last, position + 1);
    case Qt::Key_Up: return here.row == 0 ? position : at(here.row - 1, here.column);
    case Qt::Key_Down: return here.row == 4 ? position : at(here.row + 1, here.column);
    // Home and End stay within the block of the current box, fronts or backs.
    case Qt::Key_Home: return here.row < 3 ? 0 : fronts;
    case Qt::Key_End: return here.row < 3 ? fronts - 1 : last;
    default: return position;
    }
}

bool SelectionPanel::eventFilter(QObject* watched, QEvent* event)
{
    const int position = positionOf(watched);
    if (position < 0)
        return QFrame::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        // The box with the focus is the panel's stop of Tab from now on.
        for (int i = 0; i < boxCount(); ++i)
            boxAt(i)->setFocusPolicy(i == position ? Qt::StrongFocus : Qt::ClickFocus);
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad modifier is ignored, so keypad arrows act as plain ones; with Shift or Ctrl
        // held the key goes to the box.
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // Space and other keys leave the position as it is, so they reach the box and tick it
            // as usual.
            const int to = neighbour(position, key->key());
            if (to != position) {
                boxAt(to)->setFocus(Qt::OtherFocusReason);
                // The key is consumed, so the tick box does not also handle it.
                return true;
            }
            // An arrow at the edge stays on the box.
            if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right || key->key() == Qt::Key_Up ||
                key->key() == Qt::Key_Down)
                return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void SelectionPanel::layOutBoxes()
{
    // The caption spans the panel's full 505-pixel width above the boxes.
    caption_->setGeometry(0, 4, 505, 24);
    const BoxGrid grid = GridOf(shape_);
    for (std::size_t i = 0; i < reds_.size(); ++i) {
        const int n = static_cast<int>(i);
        // With 大乐透, front 13 (n = 13) is column 1 of row 1: x 10 + 40 = 50, y 32 + 24 = 56.
        reds_[i]->setGeometry(BoxLeft + (n % grid.frontColumns) * (grid.width + BoxGap),
                              RedTop + (n / grid.frontColumns) * (BoxHeight + BoxGap), grid.width, BoxHeight);
    }
    for (std::size_t i = 0; i < blues_.size(); ++i) {
        const int n = static_cast<int>(i);
        blues_[i]->setGeometry(BoxLeft + (n % grid.backColumns) * (grid.width + BoxGap),
                               BlueTop + (n / grid.backColumns) * (BoxHeight + BoxGap), grid.width, BoxHeight);
    }
}

void SelectionPanel::setPeriod(int period)
{
    // The period is padded to four digits, so 7 shows as "0007".
    caption_->setText(QStringLiteral("请选取第%1期的号码").arg(period, 4, 10, QLatin1Char('0')));
}

QString SelectionPanel::caption() const
{
    return caption_->text();
}

NumberBox* SelectionPanel::box(int index) const
{
    if (index >= 0 && index < shape_.frontMax)
        return reds_[static_cast<std::size_t>(index)];
    if (index >= FirstBlueIndex && index < FirstBlueIndex + shape_.backMax)
        return blues_[static_cast<std::size_t>(index - FirstBlueIndex)];
    // Indices between the last front and FirstBlueIndex, or past the last back, give nullptr.
    return nullptr;
}

std::int16_t SelectionPanel::CountChecked(bool blue) const
{
    std::int16_t n = 0;
    if (blue) {
        for (const NumberBox* b : blues_)
            n += b->isChecked() ? 1 : 0;
    } else {
        for (const NumberBox* b : reds_)
            n += b->isChecked() ? 1 : 0;
    }
    return n;
}

NumberSelection SelectionPanel::selection() const
{
    NumberSelection s;
    for (const NumberBox* b : reds_) {
        if (b->isChecked())
            s.reds |= std::uint64_t{1} << b->number();
        // Bankers are gathered from the tag, whether or not the box is ticked.
        if (b->isBanker())
            s.bankers |= std::uint64_t{1} << b->number();
    }
    for (const NumberBox* b : blues_) {
        if (b->isChecked())
            s.blues |= std::uint32_t{1} << b->number();
    }
    return s;
}

void SelectionPanel::ResetNumberColours()
{
    for (NumberBox* b : reds_)
        b->setColour(select::PlainRed);
    for (NumberBox* b : blues_)
        b->setColour(select::PlainBlue);
}

void SelectionPanel::MarkUnlikely(int period)
{
    UnlikelyMarks marks;
    try {
        marks = history::UnlikelyForPeriod(session_.store().main(), period, game_);
    } catch (const store::SqlFailure&) {
        return;
    }
    if (marks.reds == 0 && marks.blues == 0)
        return; // too few earlier draws: the colours stay as they are
    // Resetting first clears any marks left from an earlier period.
    ResetNumberColours();
    for (NumberBox* b : reds_) {
        if (marks.reds & (std::uint64_t{1} << b->number()))
            b->setColour(select::UnlikelyRed);
    }
    for (NumberBox* b : blues_) {
        if (marks.blues & (std::uint32_t{1} << b->number()))
            b->setColour(select::UnlikelyBlue);
    }
}

bool SelectionPanel::CheckSelectionCounts()
{
    // The counts are read back from the labels, which refreshCountLabel keeps in step with the
    // ticks.
    if (cq::CheckSelectionCounts(redCount_->text().toInt(), blueCount_->text().toInt(), shape_))
        return true;
    const QString tooFew = QStringLiteral("出错啦^_^%1号码至少要有%2个,%3号码至少要有%4个才可以!")
                               .arg(Text(game_.frontName))
                               .arg(shape_.frontCount)
                               .arg(Text(game_.backName))
                               .arg(shape_.backCount);
    session_.prompts().inform(this, InfoTitle, tooFew);
    // Brings the panel back to the front after the message.
    show();
    raise();
    return false;
}

void SelectionPanel::setTicked(NumberBox* box, bool ticked)
{
    // setChecked does not emit clicked, so onClicked is called by hand; the early return keeps it
    // from running when nothing changes.
    if (box->isChecked() == ticked)
        return;
    box->setChecked(ticked);
    onClicked(box);
}

QString SelectionPanel::kindOfNumber(bool front) const
{
    // 双色球 uses the fixed words 红码 and 蓝码 instead of the game's names.
    if (shape_ == SsqShape)
        return front ? QStringLiteral("红码") : QStringLiteral("蓝码");
    return Text(front ? game_.frontName : game_.backName) + QStringLiteral("号码");
}

bool SelectionPanel::confirmUnlikely(const NumberBox* box)
{
    const QString text = QStringLiteral("根据概率统计,%1: %2 在第 %3 期出现的几率极低！确实要选取这个号码吗？")
                             .arg(kindOfNumber(box->isRed()), box->text())
                             .arg(session_.currentPeriod());
    return session_.prompts().confirm(this, InfoTitle, text);
}

void SelectionPanel::refreshCountLabel(bool blue)
{
    (blue ? blueCount_ : redCount_)->setText(QString::number(CountChecked(blue)));
}

void SelectionPanel::onRedClicked(NumberBox* box)
{
    // clicked comes after the toggle, so an unticked box here was just unticked. Unticking a plain
    // red offers to make it a banker, which ticks it again; unticking a banker clears its tag and
    // lowers bankerCount_.
    if (!box->isChecked()) {
        if (!box->isBanker()) {
            const QString question = QStringLiteral("号码: %1 是否要设定为胆码?").arg(box->text());
            if (session_.prompts().confirm(this, InfoTitle, question)) {
                setTicked(box, true);
                // The nested click may have been talked out of the tick (an
                // unlikely number, a large selection): only a ticked red
                // becomes a banker.
                if (box->isChecked()) {
                    // Past maxBankers the box stays ticked but plain red.
                    if (bankerCount_ >= maxBankers()) {
                        const QString tooMany = QStringLiteral("呵呵,胆码最多允许有%1个^_^").arg(maxBankers());
                        session_.prompts().ask(this, AppTitle, tooMany, PromptButtons::Ok, PromptIcon::None);
                    } else {
                        ++bankerCount_;
                        box->setTag(NumberBox::BankerTag);
                        box->setColour(select::BankerYellow);
                    }
                }
            }
        } else {
            --bankerCount_;
            box->setTag(QString());
            box->setColour(select::PlainRed);
        }
    }
    // An unlikely red was already asked about during the nested setTicked; a new banker is yellow
    // by now, so it is not asked twice.
    if (box->isChecked() && box->colour() == select::UnlikelyRed && !confirmUnlikely(box))
        setTicked(box, false);
    refreshCountLabel(false);
}

void SelectionPanel::onClicked(NumberBox* box)
{
    if (box->isRed()) {
        onRedClicked(box);
    } else {
        if (box->isChecked() && box->colour() == select::UnlikelyBlue && !confirmUnlikely(box))
            setTicked(box, false);
        refreshCountLabel(true);
    }

    if (box->isChecked()) {
        refreshCountLabel(!box->isRed());
        // comboCount_ still holds the value computed at the end of the previous click.
        if (comboCount_ > LargeSelection) {
            const QString question = QStringLiteral("所有号码的全部组合已经超过 %1 注!运算过程将会用较长的时间,要继续吗?")
                                         .arg(comboCount_);
            if (session_.prompts().ask(this, InfoTitle, question, PromptButtons::YesNo, PromptIcon::Warning)
                != PromptAnswer::Yes) {
                // Unticking re-enters onClicked, which recomputes comboCount_ for the smaller
                // selection; the return skips the recompute below.
                setTicked(box, false);
                return;
            }
        }
    }
    // Computed from the label counts and the banker count, for the next click's check and for any
    // reader of comboCount_.
    comboCount_ = cq::ComboCount(redCount_->text().toInt(), bankerCount_, blueCount_->text().toInt(), shape_);
}

} // namespace cq::ui
