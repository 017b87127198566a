// The main window's parts: the skin, the controls and their wiring, and
// where each sits.
#include "frmMain.h"

#include "OptionsMenu.h"
#include "store/Store.h"
#include "ui/Session.h"
#include "ui/WindowHold.h"
#include "ui/chart/ChartArea.h"
#include "ui/chart/ChartList.h"
#include "ui/chart/ZoneList.h"
#include "ui/generate/GoCommand.h"
#include "ui/grid/FrozenColumn.h"
#include "ui/grid/GridPanel.h"
#include "ui/grid/GridViewList.h"
#include "ui/logcmd/LogCommands.h"
#include "ui/print/ShowPrintPreview.h"
#include "ui/select/SelectionPanel.h"
#include "ui/shell/LedNumberCTL.h"
#include "ui/shell/PictureButton.h"
#include "ui/shell/PictureButtonStrip.h"
#include "ui/shell/ProductText.h"
#include "ui/shell/SkinPiece.h"
#include "ui/shell/cSysTray_ro.h"
#include "ui/shell/frmTipBusy.h"

#include <QComboBox>
#include <QLabel>
#include <QScreen>
#include <QShortcut>

namespace cq::ui {

void frmMain::buildSkin()
{
    using art::SkinColumn;
    for (SkinColumn column : {SkinColumn::Left, SkinColumn::Center, SkinColumn::RightA, SkinColumn::RightB,
                              SkinColumn::RightC}) {
        for (int row = 0; row < art::SkinRowCount(column); ++row)
            pieces_.push_back(new SkinPiece(column, row, this));
    }
}

void frmMain::buildControls()
{
    buttons_ = new PictureButtonStrip(this);
    for (SkinPiece* piece : pieces_)
        buttons_->watchRestoreArea(piece);
    connect(buttons_, &PictureButtonStrip::released, this, [this](int index, Qt::MouseButton) {
        onButtonReleased(index);
    });

    // The switch to the other game works while a run holds the window (it
    // asks first), from the progress window too; a dialog keeps it off.
    auto* switchKey = new QShortcut(QKeySequence(SwitchGameKeyName), this);
    switchKey->setContext(Qt::ApplicationShortcut);
    connect(switchKey, &QShortcut::activated, this, &frmMain::requestGameSwitch);

    led_ = new LedNumberCTL(LedNumberCTL::Design{4, false, 4}, session_.currentPeriod(), this);
    led_->setObjectName(QStringLiteral("LedNumberCTL"));

    chartList_ = new chart::ChartList(this);
    zoneList_ = new chart::ZoneList(this);
    viewList_ = new grid::GridViewList(this);
    optionsMenu_ = new QComboBox(this);
    for (QWidget* w : std::initializer_list<QWidget*>{chartList_, zoneList_, viewList_, optionsMenu_})
        buttons_->watchRestoreArea(w);

    chartArea_ = new chart::ChartArea(session_, *chartList_, *zoneList_, this);
    selectionPanel_ = new SelectionPanel(session_, this);
    // A drawn chart takes the panel's place; a double-click on it brings the
    // panel back with the log view; a zone chart goes with the distribution view.
    connect(chartArea_, &chart::ChartArea::chartDrawn, selectionPanel_, &QWidget::hide);
    connect(chartArea_, &chart::ChartArea::selectionPanelRequested, this, [this] {
        showSelectionPanel();
        viewList_->selectView(grid::GridViewList::Log);
    });
    connect(chartArea_, &chart::ChartArea::zoneChartShown, this, [this] {
        if (viewList_->currentRow() != grid::GridViewList::Distribution)
            viewList_->selectView(grid::GridViewList::Distribution);
    });
    buttons_->setSelectionPanelVisible([this] { return selectionPanel_->isVisible(); });

    gridPanel_ = new grid::GridPanel(session_, this);
    gridPanel_->setViewList(viewList_);
    connect(gridPanel_, &grid::GridPanel::printPreviewRequested, this,
            [this] { print::ShowPrintPreview(*gridPanel_, session_.prompts(), session_.store().game()); });
    buttons_->watchRestoreArea(gridPanel_->grid());
    buttons_->watchRestoreArea(gridPanel_->grid()->frozenColumn());

    titleShadow_ = new QLabel(this);
    titleLabel_ = new QLabel(this);
    titleLabel_->setObjectName(QStringLiteral("LabelTop"));
    titleShadow_->setObjectName(QStringLiteral("LabelShadow"));
    for (QLabel* label : {titleShadow_, titleLabel_}) {
        QFont f = label->font();
        f.setPixelSize(17);
        f.setBold(true);
        label->setFont(f);
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
    }
    // Coloured through their palettes: a style rule would colour their
    // tooltips (the freshness line) as well.
    for (auto [label, colour] :
         {std::pair{titleLabel_, QColor(236, 242, 255)}, std::pair{titleShadow_, QColor(8, 16, 40)}}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
    }

    tray_ = new cSysTray_ro(this, this);
    // The notice is a window of its own (a child would be disabled with us).
    busy_ = std::make_unique<frmTipBusy>(this, tray_,
                                         RunningFlags{[this] { return session_.searching(); },
                                                      [this] { return Session::ShowsBusyNotice(session_.run()); }},
                                         session_.windowHold());
    busy_->setGameName(ProductTitleOf(session_.store().game()));
    connect(busy_.get(), &frmTipBusy::stopRequested, &session_, &Session::stopRun);
    gridPanel_->setBusyNotice([this](bool on) { busy_->BusyNotice(on); });
    gridPanel_->setBusyNoticeWindow([this](bool shown) { busy_->setVisible(shown); });
    new logcmd::LogCommands(session_, *gridPanel_, *chartArea_, [this] { return led_->value(); },
                            [this](bool shown) { busy_->setVisible(shown); });
    go_ = new GoCommand(session_, {this, selectionPanel_, gridPanel_, chartArea_, busy_.get(), tray_}, this);

    options_ = new OptionsMenu(session_, *this, *optionsMenu_);

    connect(&session_, &Session::currentPeriodChanged, this, &frmMain::showCurrentPeriod);
    connect(&session_, &Session::runChanged, this, &frmMain::followRun);
    // What the user can do follows what holds the window, and only it.
    connect(&session_.windowHold(), &WindowHold::heldChanged, this, &frmMain::holdInput);
    // The tray's 退出程序 is closing the window.
    connect(tray_, &cSysTray_ro::exitRequested, this, [this] { close(); });
    // A step of the period buttons: the panel's colours are those of the new
    // period, and the chart or distribution view in sight is drawn for it.
    connect(&session_, &Session::periodStepped, this, [this](int period) {
        selectionPanel_->ResetNumberColours();
        selectionPanel_->MarkUnlikely(period);
        if (!selectionPanel_->isVisible()) {
            chartArea_->redrawCurrentChart();
            if (gridPanel_->currentView() == grid::GridPanel::DistributionView)
                gridPanel_->ShowDistributionView();
        }
    });
    // Settings replaced as a whole (the defaults restored or saved): the chart
    // and the distribution view in sight show them. At start-up the window
    // draws itself once the settings are in.
    connect(&session_, &Session::settingsReplaced, this, [this] {
        if (!isVisible())
            return;
        if (chartList_->selectedKind() != 0)
            chartArea_->ShowParameterChart();
        else
            chartArea_->chooseZone();
        if (gridPanel_->currentView() == grid::GridPanel::DistributionView)
            gridPanel_->ShowDistributionView();
    });
    // New draws: the freshness shown, the unlikely numbers of the current
    // period and the chart in sight follow them.
    connect(&session_, &Session::historyChanged, this, [this] {
        showFreshness();
        selectionPanel_->ResetNumberColours();
        selectionPanel_->MarkUnlikely(session_.currentPeriod());
        if (isVisible() && !selectionPanel_->isVisible())
            chartArea_->redrawCurrentChart();
    });
    connect(gridPanel_, &grid::GridPanel::marksEdited, this, [this](bool zoneListMustRefill) {
        if (zoneListMustRefill)
            zoneList_->FillZoneList(session_.settings().zones);
    });
}

void frmMain::layOut()
{
    using art::SkinColumn;
    SkinMetrics m;
    m.window = QSize(800, 620);
    m.leftWidth = art::SkinPieceSize(SkinColumn::Left, 0).width();
    m.topHeight = art::SkinPieceSize(SkinColumn::Left, 0).height();
    m.bandHeight = art::SkinPieceSize(SkinColumn::Left, 2).height();
    m.bottomHeight = art::SkinPieceSize(SkinColumn::Left, 4).height();
    m.dividerWidth = art::SkinPieceSize(SkinColumn::RightA, 0).width();
    m.rightEdgeWidth = art::SkinPieceSize(SkinColumn::RightC, 0).width();
    m.rightTopHeight = art::SkinPieceSize(SkinColumn::RightC, 0).height();
    m.rightBottomHeight = art::SkinPieceSize(SkinColumn::RightC, 2).height();
    m.comboHeight = zoneList_->sizeHint().height();
    m.listRowHeight = std::max(chartList_->sizeHintForRow(0), viewList_->sizeHintForRow(0));
    m.led = led_->sizeHint();
    m.stepButton = buttons_->button(PictureButtonStrip::Back)->pictureSize();
    m.goButton = buttons_->button(PictureButtonStrip::Go)->pictureSize();
    m.smallButton = buttons_->button(PictureButtonStrip::ToTray)->pictureSize();
    m.titleLabel = QSize(360, titleLabel_->sizeHint().height());
    layout_ = ComputeSkinLayout(m);
    setFixedSize(m.window);

    // The centre's rows run under the right-hand column: the divider, the
    // right panel and the right edge lie above them, each column above the
    // one before (lowered last to first), all of them under the controls.
    for (auto it = pieces_.rbegin(); it != pieces_.rend(); ++it) {
        SkinPiece* piece = *it;
        const int row = piece->row();
        switch (piece->column()) {
        case SkinColumn::Left: piece->setGeometry(layout_.left[row]); break;
        case SkinColumn::Center: piece->setGeometry(layout_.centre[row]); break;
        case SkinColumn::RightA:
            piece->setGeometry(layout_.divider[row]);
            piece->setBodyBeside(layout_.rightPanel[1]);
            break;
        case SkinColumn::RightB: piece->setGeometry(layout_.rightPanel[row]); break;
        case SkinColumn::RightC: piece->setGeometry(layout_.rightEdge[row]); break;
        }
        piece->lower();
    }
    selectionPanel_->setGeometry(m.panel);
    chartArea_->setGeometry(m.panel);
    QRect grid = layout_.grid;
    grid.setWidth(layout_.divider[0].left() - grid.left() - 2);
    gridPanel_->setGeometry(grid);
    led_->setGeometry(layout_.led);
    chartList_->setGeometry(layout_.chartList);
    zoneList_->setGeometry(layout_.zoneList);
    viewList_->setGeometry(layout_.viewList);
    optionsMenu_->setGeometry(layout_.optionsMenu);
    // The pictures sit where the layout puts them; the focus mark's margin goes around.
    constexpr int margin = PictureButton::FocusMargin;
    for (int i = 0; i < 6; ++i)
        buttons_->button(PictureButtonStrip::First + i)
            ->setGeometry(layout_.buttons[i].adjusted(-margin, -margin, margin, margin));
    titleLabel_->setGeometry(layout_.titleLabel);
    titleShadow_->setGeometry(layout_.titleShadow.translated(1, 0));

    // Centre on the screen, a little above the middle.
    if (const QScreen* screen = this->screen()) {
        const QRect s = screen->availableGeometry();
        move(s.left() + (s.width() - width()) / 2, s.top() + static_cast<int>((s.height() - height()) / 2 * 0.618));
    }
}

} // namespace cq::ui
