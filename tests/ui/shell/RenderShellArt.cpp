// Writes the application icon files and pictures of the shell's artwork and
// widgets, so they can be looked at and kept with the sources.
// Usage: render_shell_art <icon folder> <screenshot folder>
#include "ui/WindowHold.h"
#include "ui/art/AppIconArt.h"
#include "ui/art/Art.h"
#include "ui/art/ButtonArt.h"
#include "ui/art/NightSky.h"
#include "ui/art/SegmentArt.h"
#include "ui/art/SkinArt.h"
#include "ui/art/SplashArt.h"
#include "ui/shell/LedNumberCTL.h"
#include "ui/shell/PictureButtonStrip.h"
#include "ui/shell/SkinPiece.h"
#include "ui/shell/frmAbout.h"
#include "ui/shell/frmInitapp.h"
#include "ui/shell/frmTipBusy.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTextStream>

using namespace cq::ui;

namespace {

// Background of every sheet that Sheet builds.
const QColor Backdrop(226, 230, 238);

// A window's picture cut to its rounded outline, as the screen shows it.
QPixmap Outlined(QWidget& window)
{
    // Starts transparent so corners outside the window's mask stay clear in the saved PNG; with an
    // empty mask the whole grab is drawn.
    QPixmap shot(window.size());
    shot.fill(Qt::transparent);
    QPainter p(&shot);
    if (!window.mask().isEmpty())
        p.setClipRegion(window.mask());
    p.drawPixmap(0, 0, window.grab());
    return shot;
}

// A failed write is reported on stderr and the run goes on, so one bad path does not stop the
// other pictures, and main still returns 0.
void Save(const QPixmap& pixmap, const QString& path)
{
    if (!pixmap.save(path))
        QTextStream(stderr) << "cannot write " << path << '\n';
}

// Gives each sheet the backdrop and antialiasing before paint draws on it.
QPixmap Sheet(QSize size, const std::function<void(QPainter&)>& paint)
{
    QPixmap sheet(size);
    sheet.fill(Backdrop);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    return sheet;
}

// The 12-pixel font and the ink stay set on the painter, so later drawText calls on it keep them.
void Caption(QPainter& p, const QRectF& box, const QString& text, const QColor& ink = QColor(40, 48, 64))
{
    QFont f = p.font();
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(ink);
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
}

QPixmap ButtonsSheet()
{
    using art::ButtonGlyph;
    using art::ButtonLook;
    const ButtonGlyph glyphs[] = {ButtonGlyph::Back, ButtonGlyph::Forward, ButtonGlyph::Go,
                                  ButtonGlyph::ToTray, ButtonGlyph::Help, ButtonGlyph::Exit};
    const QString names[] = {QStringLiteral("12 ◀"), QStringLiteral("13 ▶"), QStringLiteral("14 Go"),
                             QStringLiteral("15 托盘"), QStringLiteral("16 帮助"), QStringLiteral("17 退出")};
    const QString looks[] = {QStringLiteral("普通"), QStringLiteral("悬停"), QStringLiteral("按下")};
    // A grid with one column per glyph and one row per look, rows 40 pixels apart from y 48, drawn
    // over a RightB skin band that starts at y 40.
    return Sheet({470, 170}, [&](QPainter& p) {
        p.fillRect(QRect(0, 40, 470, 130), art::SkinPixmap(art::SkinColumn::RightB, 1, {470, 130}));
        for (int l = 0; l < 3; ++l)
            Caption(p, QRectF(12, 48 + l * 40, 40, 34), looks[l], QColor(210, 220, 236));
        for (int g = 0; g < 6; ++g) {
            // Columns 0–2 step by 58, columns 3–5 by 62 plus a 30-pixel gap, which splits the row
            // into two groups; g=2 gives x 172 and g=3 gives 56 + 186 + 30 = 272.
            const double x = 56 + g * (g > 2 ? 62 : 58) + (g > 2 ? 30 : 0);
            Caption(p, QRectF(x, 8, 90, 24), names[g]);
            for (int l = 0; l < 3; ++l)
                p.drawPixmap(QPointF(x, 48 + l * 40), art::ButtonPixmap(glyphs[g], ButtonLook(l)));
        }
    });
}

QPixmap BallsSheet()
{
    // The width is a 12-pixel margin plus 11 balls at a 36-pixel pitch; the height is five rows
    // plus a 40-pixel band for the size samples.
    return Sheet({12 + 11 * 36, 12 + 5 * 36 + 40}, [](QPainter& p) {
        for (int n = 1; n <= 33; ++n)
            p.drawPixmap(12 + (n - 1) % 11 * 36, 12 + (n - 1) / 11 * 36, art::BallPixmap(true, n, 32));
        for (int n = 1; n <= 16; ++n)
            p.drawPixmap(12 + (n - 1) % 11 * 36, 12 + (3 + (n - 1) / 11) * 36, art::BallPixmap(false, n, 32));
        // The sizes the grid and the selection panel use.
        int x = 12;
        for (int d : {16, 20, 24, 40}) {
            // Each size is centred in the 40-pixel band; d=16 sits 12 pixels down.
            p.drawPixmap(x, 12 + 5 * 36 + (40 - d) / 2, art::BallPixmap(true, 7, d));
            p.drawPixmap(x + d + 2, 12 + 5 * 36 + (40 - d) / 2, art::BallPixmap(false, 12, d));
            // Moves past the pair: 2 pixels between its two balls, then a 14-pixel gap before the
            // next pair.
            x += 2 * d + 16;
        }
    });
}

QPixmap LedSheet()
{
    struct Case {
        LedNumberCTL::Design design;
        int value;
        QString label;
    };
    const Case cases[] = {
        {{4, false, 4}, 2005, QStringLiteral("2005（4 位，补零 4）")},
        {{4, false, 4}, 35, QStringLiteral("35 → 0035")},
        {{4, false, 4}, 12345, QStringLiteral("12345 → 2345")},
        {{4, false, 0}, 7, QStringLiteral("7，不补零")},
        {{1, false, 0}, 8, QStringLiteral("新建：一位 8")},
        {{6, true, 0}, 2005, QStringLiteral("大号 6 位")},
        {{10, true, 10}, 1234567890, QStringLiteral("大号 10 位")},
    };
    return Sheet({480, 404}, [&](QPainter& p) {
        int y = 10;
        for (const Case& c : cases) {
            // Each Design is passed straight to LedNumberCTL, and the label is the text drawn
            // beside that control's grab.
            LedNumberCTL led(c.design, c.value);
            const QPixmap shot = led.grab();
            Caption(p, QRectF(10, y, 140, shot.height()), c.label);
            p.drawPixmap(150, y, shot);
            // Stacks each grab 10 pixels below the previous one.
            y += shot.height() + 10;
        }
        int x = 10;
        // Every large digit picture from 0 up to and including art::UnlitDigit, 34 pixels apart.
        for (int g = 0; g <= art::UnlitDigit; ++g) {
            p.drawPixmap(x, y, art::DigitPixmap(g, art::DigitSize::Large));
            x += 34;
        }
    });
}

// The frame pieces assembled roughly as the main window lays them out.
QPixmap SkinSheet()
{
    using art::SkinColumn;
    const int w = 760, h = 520;
    const int left = 14, top = 8, band = 36, bottom = 48, bandTop = 250, divider = 520, dividerW = 10, edge = 50;
    QPixmap sheet(w, h);
    // Starts from black rather than Backdrop; the frame pieces then cover most of it.
    sheet.fill(Qt::black);
    QPainter p(&sheet);
    auto piece = [&](SkinColumn c, int row, QRect r) { art::PaintSkinPiece(p, QRectF(r), c, row); };
    // The five rows of the left part as {top, height}: row 1 spans 8..250, and row 3 starts at 286
    // with height 520 - 48 - 250 - 36 = 186.
    const int rows[5][2] = {{0, top}, {top, bandTop - top}, {bandTop, band}, {bandTop + band, h - bottom - bandTop - band},
                            {h - bottom, bottom}};
    for (int r = 0; r < 5; ++r) {
        piece(SkinColumn::Center, r, QRect(left, rows[r][0], w - left, rows[r][1]));
        piece(SkinColumn::Left, r, QRect(0, rows[r][0], left, rows[r][1]));
        piece(SkinColumn::RightA, r, QRect(divider, rows[r][0], dividerW, rows[r][1]));
    }
    // The right panel has three rows: top edge, a body of 520 - 8 - 48 = 464, and the bottom edge.
    const int panelRows[3][2] = {{0, top}, {top, h - top - bottom}, {h - bottom, bottom}};
    for (int r = 0; r < 3; ++r) {
        // RightB runs from x 530 to 50 pixels short of the right edge: width 760 - 50 - 520 - 10 =
        // 180.
        piece(SkinColumn::RightB, r, QRect(divider + dividerW, panelRows[r][0], w - edge - divider - dividerW, panelRows[r][1]));
        piece(SkinColumn::RightC, r, QRect(w - edge, panelRows[r][0], edge, panelRows[r][1]));
    }
    // Stand-ins for the number panel and the grid, to judge the frame around them.
    p.fillRect(QRect(13, 6, divider - 13 + 7, bandTop + 36 - 6 - 26), QColor(236, 240, 248, 235));
    p.fillRect(QRect(3, bandTop + 23, divider + 3, h - bottom * 83 / 100 - bandTop - 23), QColor(250, 250, 252, 235));
    Caption(p, QRectF(40, 100, 300, 20), QStringLiteral("号码面板 / 走势图"));
    Caption(p, QRectF(40, 380, 300, 20), QStringLiteral("表格"));
    LedNumberCTL led({4, false, 4}, 2005);
    // ledX = 530 + 22 + (760 - 520 - 10 - 22 - 19 - 59) / 2 = 552 + 65 = 617.
    const int ledX = divider + dividerW + 22 + (w - divider - dividerW - 22 - 19 - 59) / 2;
    p.drawPixmap(ledX, 20, led.grab());
    p.drawPixmap(ledX - 34, 21, art::ButtonPixmap(art::ButtonGlyph::Back, art::ButtonLook::Normal));
    p.drawPixmap(ledX + 68, 21, art::ButtonPixmap(art::ButtonGlyph::Forward, art::ButtonLook::Hover));
    p.drawPixmap(divider + 60, 330, art::ButtonPixmap(art::ButtonGlyph::Go, art::ButtonLook::Normal));
    // by = 520 - 48 - 17 = 455, since 32 * 55 / 100 is 17 in integer division.
    const int by = h - bottom - 32 * 55 / 100;
    p.drawPixmap(divider + 52, by, art::ButtonPixmap(art::ButtonGlyph::ToTray, art::ButtonLook::Normal));
    p.drawPixmap(divider + 102, by, art::ButtonPixmap(art::ButtonGlyph::Help, art::ButtonLook::Normal));
    p.drawPixmap(divider + 152, by, art::ButtonPixmap(art::ButtonGlyph::Exit, art::ButtonLook::Pressed));
    QFont f = p.font();
    f.setPixelSize(15);
    f.setBold(true);
    p.setFont(f);
    // The title is drawn twice: first a translucent black copy one pixel right and down as a
    // shadow, then the silver text on top.
    p.setPen(QColor(0, 0, 0, 160));
    p.drawText(QRect(41, h - bottom + 15, 300, 22), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("澄穹 双色球分析"));
    p.setPen(art::sky::Silver);
    p.drawText(QRect(40, h - bottom + 14, 300, 22), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("澄穹 双色球分析"));
    return sheet;
}

QPixmap IconSheet()
{
    return Sheet({16 + 256 + 16 + 128 + 16 + 48 + 16 + 32 + 16 + 16 + 16, 256 + 32}, [](QPainter& p) {
        int x = 16;
        for (int s : {256, 128, 48, 32, 16}) {
            p.drawPixmap(x, 16 + (256 - s) / 2, art::AppIconPixmap(s));
            x += s + 16;
        }
    });
}

} // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication is built so that it picks the offscreen platform and needs
    // no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Exit code 2 marks wrong usage.
    if (argc != 3) {
        QTextStream(stderr) << "usage: render_shell_art <icon folder> <screenshot folder>\n";
        return 2;
    }
    const QDir icons(QString::fromLocal8Bit(argv[1]));
    const QDir shots(QString::fromLocal8Bit(argv[2]));
    // The result of mkpath is not checked; a folder that cannot be made shows up later as Save's
    // write errors.
    QDir().mkpath(icons.path());
    QDir().mkpath(shots.path());

    for (int s : {48, 128, 256})
        Save(art::AppIconPixmap(s), icons.filePath(QStringLiteral("chengqiong-%1.png").arg(s)));
    Save(IconSheet(), shots.filePath(QStringLiteral("app-icon.png")));

    frmInitapp splash;
    splash.show();
    const std::pair<frmInitapp::Tip, const char*> tips[] = {{frmInitapp::Tip::None, "splash.png"},
                                                            {frmInitapp::Tip::StorePreparing, "splash-store.png"},
                                                            {frmInitapp::Tip::Linking, "splash-linking.png"},
                                                            {frmInitapp::Tip::FetchFailed, "splash-error.png"}};
    // One splash window is reused and grabbed once for each tip state.
    for (const auto& [tip, name] : tips) {
        splash.showTip(tip);
        Save(splash.grab(), shots.filePath(QString::fromLatin1(name)));
    }
    splash.hide();

    QWidget main;
    main.resize(400, 300);
    WindowHold hold;
    frmTipBusy notice(&main, nullptr, {}, hold);
    Save(Outlined(notice), shots.filePath(QStringLiteral("busy-notice.png")));
    notice.blink();
    Save(Outlined(notice), shots.filePath(QStringLiteral("busy-notice-blink.png")));

    auto* about = new frmAbout(&main, hold);
    Save(Outlined(*about), shots.filePath(QStringLiteral("about.png")));
    delete about;

    Save(LedSheet(), shots.filePath(QStringLiteral("led.png")));
    Save(ButtonsSheet(), shots.filePath(QStringLiteral("buttons.png")));
    Save(BallsSheet(), shots.filePath(QStringLiteral("balls.png")));
    Save(SkinSheet(), shots.filePath(QStringLiteral("skin.png")));
    return 0;
}
