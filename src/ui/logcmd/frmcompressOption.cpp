/*
 * Builds the 号码缩水 options dialog as a frameless tool window: a coloured title band, a sunken frame
 * of filter check boxes laid out two per row, a frame of guarantee-type radio buttons, a row for
 * the way of reducing, and 取消 and 确认. Each control writes its state straight into filters_, level_
 * or reduction_ through its toggled or idToggled connection, so the getters report the current
 * choice and accepting copies nothing. showEvent centres the dialog over the main window and takes
 * the hold; done lets the hold go before the dialog closes.
 */
#include "frmcompressOption.h"

#include "ui/Twips.h"

#include "DialogBand.h"
#include "ui/WindowHold.h"
#include "ui/shell/WindowShape.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace cq::ui::logcmd {

namespace {
// 4830 twips wide; 3420 twips high and a row for the way of reducing.
constexpr QSize DialogSize(TwipsToPixels(4830), TwipsToPixels(3420) + 26);
// The corner arc handed to MakeRectangleWindow at the end of the constructor.
constexpr int CornerArc = 3;
const QColor BandColour(96, 96, 224); // light blue, deep enough for its white title

// One filter box's text: its caption and its tooltip.
struct FilterCaption {
    const char16_t* caption;
    const char16_t* tip;
};
// Ordered by filter index: entry i captions box CheckOption i and the filters_ slot its toggle
// writes; only the entry at FilterBlue can be renamed for another game.
constexpr std::array<FilterCaption, TicketFilterCount> FilterCaptions = {{
    {u"历史记录过滤", u"过滤掉与历史记录中完全相同的号码组合"},
    {u"码和过滤", u"过滤掉不符合设定要求的号码和值（在走势图中设置）"},
    {u"码距过滤", u"过滤掉不符合设定要求的号码跨度值（在走势图中设置）"},
    {u"奇偶个数过滤", u"过滤掉不符合设定要求的奇偶比（在走势图中设置）"},
    {u"数字斜线过滤", u"过滤掉不符合设定要求的号码数字斜线（在走势图中设置）"},
    {u"直落号码过滤", u"过滤掉不符合设定要求的号码直落个数值（在走势图中设置）"},
    {u"温度参数I过滤", u"过滤掉不符合设定要求的温参I值的号码（在走势图中设置）"},
    {u"温度参数II过滤", u"过滤掉不符合设定要求的温参II值的号码（在走势图中设置）"},
    {u"蓝码走势过滤", u"过滤掉没有被选取的蓝球号码（在走势图中设置）"},
    {u"区间分布过滤", u"只保留符合区间分布设置的号码（在走势图中设置）"},
}};
// Matched to Levels by index: 保六型 is level 6, 保五型 5, 保四型 4 and 不缩水 0.
constexpr std::array<const char16_t*, frmcompressOption::LevelCount> LevelCaptions = {
    u"保六型", u"保五型", u"保四型", u"不缩水"};

// The game's names are UTF-8 views; the length is passed explicitly, so the text needs no
// terminating null.
QString gameText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The back filter of another game than 双色球 (whose own is 蓝码走势过滤),
// named by its backs.
void nameBackFilter(const Game& game, QString& caption, QString& tip)
{
    // 双色球 keeps the table's 蓝码走势过滤 caption and tip.
    if (game.id == GameId::Ssq)
        return;
    caption = QStringLiteral("%1走势过滤").arg(gameText(game.backName));
    tip = QStringLiteral("过滤掉没有被选取的%1号码（在走势图中设置）").arg(gameText(game.backName));
}

// What a guarantee type keeps, over the points of the game's tickets.
QString levelTip(const Game& game, int level)
{
    const GameShape& s = game.shape;
    // Level 0 (不缩水) only filters, so it names no points.
    if (level == 0)
        return QStringLiteral("只按左边勾选的条件过滤，不再缩减");
    // %1 is the level and %6 is s.columns(); for 保五型 the tip reads 至少 5 个, followed by the game's
    // front name and count and back name and count.
    return QStringLiteral("每一注去掉的号码，都与一注保留的号码相同至少 %1 个（%2 %3 个与%4 %5 个，共 %6 个号码）")
        .arg(level)
        .arg(gameText(game.frontName))
        .arg(s.frontCount)
        .arg(gameText(game.backName))
        .arg(s.backCount)
        .arg(s.columns());
}

QFrame* sunkenFrame(QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}
} // namespace

// The null parent makes the dialog top-level, so it is not disabled along with the main window;
// main_ is a QPointer, so centreOverMain sees null once the main window is gone.
frmcompressOption::frmcompressOption(QWidget* mainWindow, WindowHold& hold, const Game& game)
    : QDialog(nullptr, Qt::Tool | Qt::FramelessWindowHint), main_(mainWindow), hold_(hold)
{
    setObjectName(QStringLiteral("frmcompressOption"));
    setWindowTitle(QStringLiteral("澄穹-缩水选项"));
    setFixedSize(DialogSize);
    setModal(true);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 8);
    outer->setSpacing(6);
    outer->addWidget(new DialogBand(QStringLiteral("澄穹-缩水选项"), BandColour, this));

    auto* frames = new QHBoxLayout;
    frames->setContentsMargins(8, 0, 8, 0);
    QFrame* left = sunkenFrame(this);
    auto* grid = new QGridLayout(left);
    grid->setContentsMargins(6, 4, 4, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    for (int i = 0; i < TicketFilterCount; ++i) {
        const FilterCaption& text = FilterCaptions[static_cast<std::size_t>(i)];
        QString caption = QString::fromUtf16(text.caption);
        QString tip = QString::fromUtf16(text.tip);
        // Only the back filter's text depends on the game.
        if (i == FilterBlue)
            nameBackFilter(game, caption, tip);
        auto* box = new QCheckBox(caption, left);
        box->setObjectName(QStringLiteral("CheckOption%1").arg(i));
        box->setToolTip(tip);
        // Checked before the toggled connection exists, so no signal reaches filters_ here; the
        // fill after the buttons makes filters_ agree with the boxes.
        box->setChecked(true);
        // i is captured by value, so each box writes only its own slot.
        connect(box, &QCheckBox::toggled, this, [this, i](bool on) { filters_[static_cast<std::size_t>(i)] = on; });
        // Row by row: index 0 top left, 1 top right, and so on.
        grid->addWidget(box, i / 2, i % 2);
        boxes_[static_cast<std::size_t>(i)] = box;
    }
    frames->addWidget(left, 1);

    QFrame* right = sunkenFrame(this);
    auto* column = new QVBoxLayout(right);
    column->setContentsMargins(8, 4, 8, 4);
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < LevelCount; ++i) {
        auto* option = new QRadioButton(QString::fromUtf16(LevelCaptions[static_cast<std::size_t>(i)]), right);
        option->setObjectName(QStringLiteral("OptionX%1").arg(i));
        option->setToolTip(levelTip(game, Levels[static_cast<std::size_t>(i)]));
        // The button id is the index into Levels that the idToggled handler looks up.
        group->addButton(option, i);
        column->addWidget(option);
        options_[static_cast<std::size_t>(i)] = option;
    }
    // This is set before the connection, so level_ is set by hand at the end of the constructor.
    options_[0]->setChecked(true);
    // idToggled fires for the button that goes off as well as for the one that comes on; only the
    // one that comes on sets the level.
    connect(group, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            level_ = Levels[static_cast<std::size_t>(id)];
    });
    frames->addWidget(right);
    outer->addLayout(frames, 1);

    // The way of reducing: in row order (the default) or as few tickets as
    // can be found for the same guarantee.
    auto* ways = new QHBoxLayout;
    ways->setContentsMargins(12, 0, 8, 0);
    ways->addWidget(new QLabel(QStringLiteral("缩水方式："), this));
    auto* wayGroup = new QButtonGroup(this);
    const std::array<QString, 2> wayCaptions{QStringLiteral("按顺序"), QStringLiteral("最少注数")};
    // Id 0 is 按顺序 (InOrder) and id 1 is 最少注数 (Least), as the handler below maps them.
    for (int i = 0; i < 2; ++i) {
        auto* way = new QRadioButton(wayCaptions[static_cast<std::size_t>(i)], this);
        way->setObjectName(QStringLiteral("ReductionWay%1").arg(i));
        wayGroup->addButton(way, i);
        ways->addWidget(way);
        ways_[static_cast<std::size_t>(i)] = way;
    }
    ways_[0]->setToolTip(QStringLiteral("按号码的先后顺序保留，与以前的缩水结果相同"));
    ways_[1]->setToolTip(QStringLiteral("保证不变，尽量少保留号码（计算时间较长，可随时停止）"));
    // This is checked before the connection; reduction_ already starts as InOrder in the header.
    ways_[0]->setChecked(true);
    connect(wayGroup, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            reduction_ = id == 1 ? ReductionKind::Least : ReductionKind::InOrder;
    });
    ways->addStretch(1);
    outer->addLayout(ways);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 0, 8, 0);
    cancel_ = new QPushButton(QStringLiteral("取消"), this);
    confirm_ = new QPushButton(QStringLiteral("确认"), this);
    // Enter in the dialog confirms.
    confirm_->setDefault(true);
    buttons->addWidget(cancel_);
    buttons->addStretch(1);
    buttons->addWidget(confirm_);
    outer->addLayout(buttons);
    // accept and reject both end in the overridden done, as Escape does, so every way of closing
    // releases the hold.
    connect(confirm_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    // The switches as the boxes start: all on, level 6.
    filters_.fill(true);
    level_ = Levels[0];

    MakeRectangleWindow(this, CornerArc);
    AlwaysOnTop(this, -1);
}

void frmcompressOption::showEvent(QShowEvent* event)
{
    // Placed before the base show, so the dialog appears already centred.
    centreOverMain();
    hold_.hold(this);
    QDialog::showEvent(event);
}

void frmcompressOption::centreOverMain()
{
    // Without a main window the dialog stays where Qt places it.
    if (!main_)
        return;
    const QRect m = main_->geometry();
    // With the main window at left 100 and 800 wide, and the dialog 322 wide, x = 100 + 400 − 161
    // = 339.
    move(m.left() + m.width() / 2 - width() / 2, m.top() + m.height() / 2 - height() / 2);
}

void frmcompressOption::done(int result)
{
    // Every close passes here, so the hold taken in showEvent is always given back.
    hold_.release(this);
    QDialog::done(result);
}

void frmcompressOption::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // A thin outline: the window has no border of its own.
    QPainter p(this);
    p.setPen(QColor(96, 96, 160));
    // The rect is shrunk by one pixel at the right and bottom so that the one-pixel pen's right
    // and bottom edges fall inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace cq::ui::logcmd
