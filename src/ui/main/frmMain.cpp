#include "frmMain.h"

#include "HelpManual.h"
#include "OptionsMenu.h"
#include "ui/generate/GoCommand.h"
#include "ui/select/SelectionPanel.h"

#include "analysis/Settings.h"
#include "history/Freshness.h"
#include "store/Sql.h"
#include "ui/chart/ChartArea.h"
#include "ui/chart/ChartCanvas.h"
#include "ui/chart/ChartList.h"
#include "ui/chart/ZoneList.h"
#include "ui/grid/FrozenColumn.h"
#include "ui/grid/GridPanel.h"
#include "ui/grid/GridViewList.h"
#include "ui/grid/LogCommandPanel.h"
#include "ui/logcmd/LogCommands.h"
#include "ui/print/ShowPrintPreview.h"
#include "ui/select/NumberBox.h"
#include "ui/shell/DesktopOpen.h"
#include "ui/shell/LedNumberCTL.h"
#include "ui/shell/PagingKeys.h"

#include "store/FileSafety.h"
#include "store/Sql.h"
#include "store/Store.h"
#include "ui/Session.h"
#include "ui/UiLog.h"
#include "ui/WindowHold.h"
#include "ui/shell/PictureButton.h"
#include "ui/shell/PictureButtonStrip.h"
#include "ui/shell/ProductText.h"
#include "ui/shell/SkinPiece.h"
#include "ui/shell/WindowShape.h"
#include "ui/shell/cSysTray_ro.h"
#include "ui/shell/frmAbout.h"
#include "ui/shell/frmTipBusy.h"
#include <QDateTime>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QUrl>
#include <QWindow>

#include <algorithm>

namespace cq::ui {

namespace {
constexpr int MainCornerArc = 18;
const QString ExitTitle = QStringLiteral("注意!!");

} // namespace

frmMain::frmMain(Session& session, QWidget* parent) : QWidget(parent), session_(session)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::Window);
    setWindowTitle(AppTitle); // the hidden title label's text
    setAttribute(Qt::WA_DeleteOnClose, false);
    statusTimer_.setSingleShot(true);
    statusTimer_.setInterval(StatusMs);
    connect(&statusTimer_, &QTimer::timeout, this, [this] {
        titleLabel_->setText(productTitle_);
        titleShadow_->setText(productTitle_);
    });
    buildSkin();
    buildControls();
    layOut();
    setKeyboardPath();
    MakeRectangleWindow(this, MainCornerArc);
}

void frmMain::setKeyboardPath()
{
    // Tab goes as the eye does: the number panel (or the chart drawn in its
    // place), the grid and the log commands beside it, then the right-hand
    // column from the period steps down to the bottom bar's buttons, and
    // round again.
    std::vector<QWidget*>& order = keyboardOrder_;
    for (int i = 0; i < 33; ++i)
        order.push_back(selectionPanel_->box(i));
    for (int i = 0; i < 16; ++i)
        order.push_back(selectionPanel_->box(SelectionPanel::FirstBlueIndex + i));
    // The chart in the panel's place, when it is drawn there.
    order.push_back(chartArea_->canvas());
    order.push_back(gridPanel_->grid());
    grid::LogCommandPanel* log = gridPanel_->logPanel();
    for (int i = grid::LogCommandPanel::ShowAll; i <= grid::LogCommandPanel::CheckDraw; ++i)
        order.push_back(log->button(i));
    order.push_back(log->periodBox());
    order.push_back(log->button(grid::LogCommandPanel::Export));
    order.push_back(buttons_->button(PictureButtonStrip::Back));
    order.push_back(buttons_->button(PictureButtonStrip::Forward));
    for (QWidget* w : std::initializer_list<QWidget*>{chartList_, zoneList_, viewList_, optionsMenu_})
        order.push_back(w);
    for (int i = PictureButtonStrip::Go; i <= PictureButtonStrip::Last; ++i)
        order.push_back(buttons_->button(i));

    // The widgets that page with PageUp and PageDown keep them; elsewhere
    // they step the period.
    for (QWidget* w : std::initializer_list<QWidget*>{chartList_, zoneList_, viewList_, optionsMenu_, chartArea_,
                                                      chartArea_->canvas()})
        KeepPagingKeys(w);

    // Go has the focus when the window comes up: Enter or Space starts a run.
    buttons_->button(PictureButtonStrip::Go)->setFocus(Qt::OtherFocusReason);
    // Where the focus was is where it comes back after a dialog or a run,
    // which disable the window and so take the focus from it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now != this && isAncestorOf(now))
            lastFocus_ = now;
    });
    // A dialog that had the keyboard closes: the window takes it back.
    qApp->installEventFilter(this);
    // The window that had the keyboard went away (a dialog closed, hidden or
    // gone) and left it with nobody.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* now) {
        keyboardOrphaned_ = !now && hadFocusWindow_ && (!lastFocusWindow_ || !lastFocusWindow_->isVisible());
        lastFocusWindow_ = now;
        hadFocusWindow_ = now != nullptr;
        if (keyboardOrphaned_)
            QTimer::singleShot(0, this, &frmMain::takeFocusBack);
    });
}

bool frmMain::isKeyboardStop(const QWidget* w) const
{
    // Hidden, disabled and passed-over controls (the number boxes but the
    // one last visited) are not stops, nor the chart under the number panel.
    if (w == chartArea_->canvas() && selectionPanel_->isVisibleTo(this))
        return false;
    return w->isEnabled() && w->isVisibleTo(this) && (w->focusPolicy() & Qt::TabFocus);
}

bool frmMain::focusNextPrevChild(bool next)
{
    // Where the focus is: a control of the path, or inside one (a cell
    // being typed into belongs to the grid).
    const auto from = std::find_if(keyboardOrder_.begin(), keyboardOrder_.end(), [](const QWidget* w) {
        const QWidget* focus = QApplication::focusWidget();
        return focus && (focus == w || w->isAncestorOf(focus));
    });
    if (from == keyboardOrder_.end())
        return QWidget::focusNextPrevChild(next);
    const auto count = static_cast<std::ptrdiff_t>(keyboardOrder_.size());
    std::ptrdiff_t at = from - keyboardOrder_.begin();
    for (std::ptrdiff_t step = 1; step < count; ++step) {
        at = (at + (next ? 1 : count - 1)) % count;
        QWidget* w = keyboardOrder_[static_cast<std::size_t>(at)];
        if (isKeyboardStop(w)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}

void frmMain::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        if (isEnabled()) {
            // Once whatever enabled the window has settled (a command's
            // buttons come back after the run's end).
            QTimer::singleShot(0, this, &frmMain::takeFocusBack);
        }
    }
    QWidget::changeEvent(event);
}

void frmMain::takeFocusBack()
{
    if (!isEnabled() || inputHeld() || !isVisible() || isMinimized())
        return;
    // Without a window manager nobody gives the window the keyboard back
    // when the dialog that had it goes: it takes it itself. Not when the
    // user went to another program, whose window then has the keyboard.
    // (A window destroyed with the keyboard may leave no word of it.)
    const QWindow* keys = QGuiApplication::focusWindow();
    const bool lastGone = hadFocusWindow_ && (!lastFocusWindow_ || !lastFocusWindow_->isVisible());
    if (keys ? !keys->isVisible() : keyboardOrphaned_ || lastGone || dialogLeft_)
        activateWindow();
    dialogLeft_ = false;
    if (focusWidget() && focusWidget()->isEnabled() && focusWidget()->isVisible())
        return;
    QWidget* target = lastFocus_;
    if (!target || !isKeyboardStop(target)) {
        // A control that is not usable now hands the focus to the next one that is.
        const auto it = std::find(keyboardOrder_.begin(), keyboardOrder_.end(), target);
        target = nullptr;
        for (std::size_t step = 1; it != keyboardOrder_.end() && step < keyboardOrder_.size() && !target; ++step) {
            QWidget* w =
                keyboardOrder_[(static_cast<std::size_t>(it - keyboardOrder_.begin()) + step) % keyboardOrder_.size()];
            if (isKeyboardStop(w))
                target = w;
        }
    }
    if (!target)
        target = buttons_->button(PictureButtonStrip::Go);
    target->setFocus(Qt::OtherFocusReason);
}

frmMain::~frmMain() = default;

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
            [this] { print::ShowPrintPreview(*gridPanel_, session_.prompts()); });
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

void frmMain::followRun(Session::Run run)
{
    busy_->setStoppable(Session::Stoppable(run));
    busy_->BusyNotice(Session::ShowsBusyNotice(run));
}

bool frmMain::inputHeld() const
{
    return session_.windowHold().held();
}

void frmMain::holdInput(bool held)
{
    QWidget* exit = buttons_->button(PictureButtonStrip::Exit);
    if (held) {
        exitFocusPolicy_ = exit->focusPolicy();
        // The keyboard leaves the controls, and the exit button takes none:
        // a window manager would hand it to the only control left, where the
        // next Enter would ask to end the program.
        if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
            focus->clearFocus();
        exit->setFocusPolicy(Qt::NoFocus);
        heldControls_.clear();
        for (QObject* child : children()) {
            auto* w = qobject_cast<QWidget*>(child);
            // A control switched off on its own stays off when the hold ends.
            if (!w || w->isWindow() || w == exit || !w->isEnabled())
                continue;
            heldControls_.emplace_back(w);
            w->setEnabled(false);
        }
        return;
    }
    for (const QPointer<QWidget>& w : heldControls_) {
        if (w)
            w->setEnabled(true);
    }
    heldControls_.clear();
    exit->setFocusPolicy(exitFocusPolicy_);
    // Once whatever let go has settled (a command's buttons come back after
    // the run's end).
    QTimer::singleShot(0, this, &frmMain::takeFocusBack);
}

void frmMain::showStatus(const QString& text)
{
    titleLabel_->setText(text);
    titleShadow_->setText(text);
    // The product title comes back after a while; the freshness stays in the tooltip.
    statusTimer_.start();
}

QString frmMain::statusText() const
{
    return titleLabel_->text();
}

void frmMain::showCurrentPeriod(int period)
{
    led_->setValue(period);
    selectionPanel_->setPeriod(period);
    gridPanel_->logPanel()->setBoxPeriod(period);
}

void frmMain::setProductTitle(const QString& title)
{
    productTitle_ = title;
    statusTimer_.stop();
    titleLabel_->setText(title);
    titleShadow_->setText(title);
    tray_->setTrayTip(title);
    tray_->setTrayIcon(windowIcon());
}

void frmMain::showFreshness()
{
    QString text;
    try {
        if (const auto fresh = history::LoadFreshness(session_.store().main(), QDateTime::currentSecsSinceEpoch()))
            text = history::FreshnessText(*fresh);
    } catch (const store::SqlFailure& failure) {
        // Without it the tooltips stay empty; nothing else depends on them.
        qCWarning(UiLog, "the newest draw's freshness could not be read: %s", qPrintable(failure.message));
    }
    led_->setToolTip(text);
    titleLabel_->setToolTip(text);
    titleShadow_->setToolTip(text);
}

void frmMain::showSelectionPanel()
{
    selectionPanel_->show();
    selectionPanel_->raise();
}

void frmMain::stepPeriod(int direction)
{
    PictureButton* button = buttons_->button(direction < 0 ? PictureButtonStrip::Back : PictureButtonStrip::Forward);
    // Disabling the button takes the focus from it: it comes back, so that
    // Enter can step again.
    const bool hadFocus = button->hasFocus();
    button->setEnabled(false);
    try {
        session_.step(direction);
    } catch (const store::SqlFailure& failure) {
        // A failing step is skipped; the command goes on.
        qCWarning(UiLog, "the period step failed: %s", qPrintable(failure.message));
    }
    button->setEnabled(true);
    if (hadFocus)
        button->setFocus(Qt::OtherFocusReason);
}

bool frmMain::confirmExit()
{
    if (askingExit_)
        return false;
    askingExit_ = true;
    const bool confirmed = askExitQuestions();
    askingExit_ = false;
    if (!confirmed)
        return false;
    exitConfirmed_ = true;
    session_.closeCursor();
    const QString temp = store::TempDirPath();
    if (!temp.isEmpty())
        QFile::remove(temp + QStringLiteral("号码分布.tmp"));
    return true;
}

bool frmMain::askExitQuestions()
{
    PromptService& prompts = session_.prompts();
    if (session_.searching()) {
        // 是 drops the running search: Enter keeps it.
        if (prompts.ask(this, ExitTitle, QStringLiteral("号码正在搜索中！确实要退出吗^_^?"), PromptButtons::YesNo,
                        PromptIcon::Question, PromptAnswer::No) != PromptAnswer::Yes)
            return false;
    } else if (!session_.settingsChanged()) {
        if (prompts.ask(this, ExitTitle, QStringLiteral("真的要退出吗^_^？"), PromptButtons::OkCancel,
                        PromptIcon::Question)
            != PromptAnswer::Ok)
            return false;
    } else {
        const PromptAnswer answer = prompts.ask(this, ExitTitle, QStringLiteral("参数设置已经改变！要保存吗？"),
                                                PromptButtons::YesNoCancel, PromptIcon::Question);
        if (answer == PromptAnswer::Cancel)
            return false;
        if (answer == PromptAnswer::Yes) {
            try {
                session_.saveSettings();
            } catch (const store::SqlFailure& failure) {
                qCWarning(UiLog, "the settings were not saved at exit: %s", qPrintable(failure.message));
            }
        }
    }
    return true;
}

void frmMain::hideToTray()
{
    tray_->hideProgram({this});
    if (!tray_->usesNotificationArea())
        session_.prompts().inform(this, InfoTitle,
                                  QStringLiteral("这个桌面没有系统托盘，程序窗口改为最小化；从任务栏可以把它找回来。"));
}

void frmMain::openHelpFile()
{
    // The manual and its pictures are carried by the program and written out
    // where the desktop's browser can open them.
    const QString path = WriteHelpFolder(store::TempDirPath());
    if (!path.isEmpty())
        OpenOnDesktop(session_.prompts(), this, QUrl::fromLocalFile(path), QStringLiteral("帮助手册"));
}

void frmMain::showAbout()
{
    frmAbout::Open(this, session_.windowHold());
}

void frmMain::onButtonReleased(int index)
{
    switch (index) {
    case PictureButtonStrip::Back: stepPeriod(-1); break;
    case PictureButtonStrip::Forward: stepPeriod(+1); break;
    case PictureButtonStrip::Go:
        buttons_->clearPressedFlag();
        go_->Go();
        break;
    case PictureButtonStrip::ToTray: hideToTray(); break;
    case PictureButtonStrip::Help: openHelpFile(); break;
    case PictureButtonStrip::Exit: close(); break;
    default: break;
    }
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // However the window is closed, the same questions; one at a time.
    if (!exitConfirmed_ && (askingExit_ || !confirmExit())) {
        event->ignore();
        return;
    }
    // However the window closes: the tray icon goes, the cursor is closed.
    tray_->setInTray(false);
    // Whatever runs is stopped; the program ends once it has (or soon after).
    go_->abandon();
    session_.stopRun();
    session_.closeCursor();
    busy_->hide();
    event->accept();
    Q_EMIT closed();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && watched != this && watched->isWidgetType()) {
        // One of the program's dialogs closed with the keyboard (or with it
        // already gone from every window).
        const auto* hidden = static_cast<QWidget*>(watched);
        const QWidget* active = QApplication::activeWindow();
        if (hidden->windowType() == Qt::Dialog && (!active || active == hidden)) {
            dialogLeft_ = true;
            QTimer::singleShot(0, this, &frmMain::takeFocusBack);
        }
    }
    if ((watched == titleLabel_ || watched == titleShadow_) && event->type() == QEvent::MouseButtonRelease) {
        // While the about box, a search or a dialog holds the window, the
        // title opens nothing.
        if (isEnabled() && !inputHeld())
            showAbout();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace cq::ui
