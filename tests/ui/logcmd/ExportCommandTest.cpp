// 导出数据 from the log view: the export dialog, the file handed to the
// desktop, and the messages for a missing period or tickets.
#include "LogCommandFixture.h"

#include "log/LogExport.h"
#include "store/Schema.h"
#include "store/Store.h"
#include "ui/logcmd/frmToFile.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

using namespace cq;
using namespace cq::test;
using ui::PromptButtons;
using ui::PromptIcon;
using ui::logcmd::frmToFile;

namespace {

// True only when the absolute path starts with the folder's absolute path followed by '/'. For
// /x/data, the file /x/data/sub/a.txt counts as inside, while /x/data2/a.txt and /x/data itself do
// not. Links are not resolved here.
bool InsideData(const QString& path, const QString& data)
{
    return QFileInfo(path).absoluteFilePath().startsWith(QFileInfo(data).absoluteFilePath() + QLatin1Char('/'));
}

// Fixture for 导出数据: it queues answers for the export dialog and the file chooser, and records each
// folder suggestion the command makes.
class ExportCommand : public LogCommandFixture {
protected:
    // Queues the dialog's answer: the switches (nullopt: as they open), the period text, 确认.
    void confirmExport(std::optional<std::array<bool, 5>> switches, const QString& period)
    {
        // The switches and period are captured by value because the answer runs later, when the
        // dialog appears. Passing nullopt leaves every switch as the dialog opened it.
        whenShown<frmToFile>([switches, period](frmToFile* d) {
            for (int i = 0; switches && i < 5; ++i)
                d->switchBox(i)->setChecked((*switches)[static_cast<std::size_t>(i)]);
            d->periodBox()->setText(period);
            d->confirmButton()->click();
        });
    }
    // Queues the dialog's answer 保存到… with the period text, the switches as they open.
    void saveExport(const QString& period)
    {
        whenShown<frmToFile>([period](frmToFile* d) {
            d->periodBox()->setText(period);
            d->saveButton()->click();
        });
    }
    // The file dialog answers in turn with these paths (empty: cancelled),
    // and records what it suggested.
    void answerSaveDialog(std::vector<QString> paths)
    {
        // The chooser consumes the queued paths front first. Once they run out it returns an empty
        // path, which acts as a cancelled file dialog.
        logCommands->setSavePathChooser([this, paths = std::move(paths)](QWidget*, const QString& suggested) mutable {
            suggestions.push_back(suggested);
            if (paths.empty())
                return QString();
            const QString next = paths.front();
            paths.erase(paths.begin());
            return next;
        });
    }
    // Returns an empty array for a missing file, so a test can compare contents without an open
    // failure of its own.
    static QByteArray bytesOf(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    std::vector<QString> suggestions;

    // Unlike bytesOf, a file that cannot be opened fails the test and names its path.
    static QByteArray fileBytes(const QUrl& url)
    {
        QFile f(url.toLocalFile());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << url.toLocalFile().toStdString();
        return f.readAll();
    }
};

// The dialog is opened twice. Each time every switch is toggled and then cancelled, so the second
// opening proves the toggles were not kept.
TEST_F(ExportCommand, DialogOpensWithTheInitialSwitchesAndTheLogViewsPeriod)
{
    commands()->setBoxPeriod(3321);
    const struct {
        const char* caption;
        bool on;
    } switches[] = {{"序号", false}, {"期号", false}, {"号码", true}, {"分隔行", false}, {" \"+\"号", true}};
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        whenShown<frmToFile>([&](frmToFile* d) {
            EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("TitleBand"))->text(), QStringLiteral("数 据 导 出"));
            for (int i = 0; i < 5; ++i) {
                EXPECT_EQ(d->switchBox(i)->text(), QString::fromUtf8(switches[i].caption)) << i;
                EXPECT_EQ(d->switchBox(i)->isChecked(), switches[i].on) << i;
                if (i > 0) {
                    EXPECT_GT(d->switchBox(i)->x(), d->switchBox(i - 1)->x()) << "left to right";
                }
            }
            EXPECT_EQ(d->periodBox()->text(), QStringLiteral("3321"));
            // A period box of at most seven characters.
            EXPECT_EQ(d->periodBox()->maxLength(), 7);
            EXPECT_LT(d->cancelButton()->x(), d->confirmButton()->x());
            // Changes are forgotten by the next opening.
            for (int i = 0; i < 5; ++i)
                d->switchBox(i)->click();
            d->cancelButton()->click();
        });
        click(Panel::Export);
        EXPECT_EQ(dialogsSeen, opening + 1);
    }
    // Cancelling hands nothing to the desktop and shows no message. Nothing in the export switches
    // on the busy notice.
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_EQ(std::count(busy.begin(), busy.end(), true), 0) << "no busy notice for the export";
}

// The dialog belongs to the main window (in front of it, never a window of
// its own in the task bar) and no title bar offers to minimise or maximise
// it: its band is its title and the handle to move it by.
TEST_F(ExportCommand, TheDialogIsTheWindowsOwnWithoutMinimiseOrMaximise)
{
    whenShown<frmToFile>([&](frmToFile* d) {
        EXPECT_EQ(d->parentWidget(), window.get());
        ASSERT_NE(d->windowHandle(), nullptr);
        EXPECT_EQ(d->windowHandle()->transientParent(), window->windowHandle());
        EXPECT_TRUE(d->isModal());
        const Qt::WindowFlags flags = d->windowFlags();
        // The dialog's window type must be a plain Qt::Dialog, owned by the main window as its
        // transient parent.
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
        // A window manager draws its title bar with whatever buttons it likes
        // (openbox: minimise and maximise on any dialog): there is none.
        EXPECT_TRUE(flags & Qt::FramelessWindowHint);
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        const auto* band = d->findChild<QLabel*>(QStringLiteral("TitleBand"));
        ASSERT_NE(band, nullptr);
        EXPECT_EQ(band->mapTo(d, QPoint(0, 0)).y(), 0) << "the band is the top of the dialog";
        d->cancelButton()->click();
    });
    click(Panel::Export);
    EXPECT_EQ(dialogsSeen, 1);
}

TEST_F(ExportCommand, ThePeriodBoxTakesDigitsOnly)
{
    // The dialog is built directly, without the command, to test only the box's input rule.
    frmToFile dialog(prompts, QString(), window.get());
    dialog.show();
    // Non-digits are dropped and the length stops at seven: the digits 12345678901 leave
    // "1234567".
    QTest::keyClicks(dialog.periodBox(), QStringLiteral("1a2.3-45678901"));
    EXPECT_EQ(dialog.periodBox()->text(), QStringLiteral("1234567"));
}

TEST_F(ExportCommand, ConfirmWritesThePeriodsFileAndHandsItToTheDesktop)
{
    // Twelve tickets, the last one different, so separator lines after every fifth ticket can be
    // seen. Another period's ticket must stay out of the file.
    std::vector<Ticket> tickets(12, Ticket{{1, 2, 3, 4, 5, 6}, 7});
    tickets[11] = {{8, 13, 21, 22, 30, 33}, 16};
    addTickets(2005, tickets);
    addTickets(2006, {{{9, 9, 9, 9, 9, 9}, 9}});
    // The default line format: two-digit reds separated by spaces, "+" before the blue, and CRLF
    // at the end. Each file also ends with one empty CRLF line.
    const QByteArray plain = "01 02 03 04 05 06+07\r\n";
    const struct {
        const char* name;
        std::optional<std::array<bool, 5>> switches;
        QByteArray expected;
    } cases[] = {
        {"as the dialog opens", std::nullopt, plain.repeated(11) + "08 13 21 22 30 33+16\r\n" + "\r\n"},
        {"serial, period and separator lines", std::array<bool, 5>{true, true, true, true, true},
         [] {
             QByteArray text;
             for (int s = 1; s <= 12; ++s) {
                 text += QByteArray::number(s).leftJustified(8, ' ') + "2005 ";
                 text += s == 12 ? "08 13 21 22 30 33+16\r\n" : "01 02 03 04 05 06+07\r\n";
                 if (s % 5 == 0)
                     text += "\r\n";
             }
             return text + "\r\n";
         }()},
        {"blue apart", std::array<bool, 5>{false, false, true, false, false},
         QByteArray("01 02 03 04 05 06 07\r\n").repeated(11) + "08 13 21 22 30 33 16\r\n\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        confirmExport(c.switches, QStringLiteral("2005"));
        click(Panel::Export);
        ASSERT_EQ(opened.size(), 1u);
        // 确认 always writes to the fixed default export path and opens that file on the desktop.
        EXPECT_EQ(opened[0].toLocalFile(), log::DefaultExportPath());
        EXPECT_TRUE(opened[0].toLocalFile().endsWith(QStringLiteral("/kelmarvut90.txt")));
        EXPECT_EQ(fileBytes(opened[0]), c.expected);
        EXPECT_TRUE(prompts.asked.empty());
        EXPECT_TRUE(enabled(Panel::Export));
    }
}

// 保存到… writes the export where the player chooses, under a name with the
// period and the day, and offers the same folder the next time.
TEST_F(ExportCommand, SaveToWritesTheChosenFileAndRemembersItsFolder)
{
    addTickets(2005, {{{1, 2, 3, 4, 5, 6}, 7}, {{8, 13, 21, 22, 30, 33}, 16}});
    const QByteArray expected = "01 02 03 04 05 06+07\r\n08 13 21 22 30 33+16\r\n\r\n";
    QTemporaryDir elsewhere;
    const QString first = elsewhere.filePath(QStringLiteral("mine.txt"));
    const QString second = elsewhere.filePath(QStringLiteral("again.txt"));
    // The first save chooses mine.txt and the second again.txt, both in the same temporary folder.
    answerSaveDialog({first, second});
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    for (const QString& path : {first, second}) {
        SCOPED_TRACE(path.toStdString());
        prompts.asked.clear();
        saveExport(QStringLiteral("2005"));
        click(Panel::Export);
        EXPECT_EQ(bytesOf(path), expected);
        EXPECT_TRUE(opened.empty()) << "saved, not opened in the viewer";
        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_TRUE(prompts.asked[0].text.contains(path)) << prompts.asked[0].text.toStdString();
    }
    // One suggestion per save, the first named after the period and today's date.
    ASSERT_EQ(suggestions.size(), 2u);
    const QString name = ui::logcmd::LogCommands::DefaultSaveName(2005, QDate::currentDate());
    EXPECT_TRUE(name.contains(QStringLiteral("2005")) && name.contains(today)) << name.toStdString();
    EXPECT_EQ(QFileInfo(suggestions[0]).fileName(), name);
    // The first suggestion is a folder outside the data folder.
    EXPECT_NE(QFileInfo(suggestions[0]).absolutePath(), QFileInfo(store->dataDir()).absoluteFilePath());
    // The second suggestion is the folder of the previous save joined with the default name, also
    // kept in the store's export-folder setting.
    EXPECT_EQ(suggestions[1], QDir(elsewhere.path()).filePath(name)) << "the folder of the last save";
    EXPECT_EQ(store->setting(store::SettingExportFolder), QFileInfo(first).absolutePath());
    // Written in one step: no work file left beside it.
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// Never a file of the data folder, by any name: the player is told why and
// chooses again; a cancelled choice writes nothing.
TEST_F(ExportCommand, SaveToRefusesTheDataFolderAndAsksAgain)
{
    addTickets(2005, {{{1, 2, 3, 4, 5, 6}, 7}});
    const QString data = store->dataDir();
    // A subfolder of the data folder, used as one of the refused targets.
    QDir(data).mkdir(QStringLiteral("sub"));
    QTemporaryDir elsewhere;
    const QString link = elsewhere.filePath(QStringLiteral("link.txt"));
    // A link outside the data folder that points at the store. It must be refused as well, so the
    // refusal follows links and does not only compare folder names.
    ASSERT_TRUE(QFile::link(QDir(data).filePath(store::MainStoreFile), link));
    const struct {
        const char* name;
        QString path;
    } refused[] = {
        {"a new file in the data folder", QDir(data).filePath(QStringLiteral("export.txt"))},
        {"the store itself", QDir(data).filePath(store::MainStoreFile)},
        {"a folder inside it", QDir(data).filePath(QStringLiteral("sub/export.txt"))},
        {"a link to the store", link},
    };
    const QString good = elsewhere.filePath(QStringLiteral("ok.txt"));
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        prompts.asked.clear();
        suggestions.clear();
        // Each refused path is answered by a warning and a second offer, which the good path then
        // accepts.
        answerSaveDialog({r.path, good});
        saveExport(QStringLiteral("2005"));
        click(Panel::Export);
        ASSERT_EQ(suggestions.size(), 2u) << "asked again";
        // Two messages: first the warning about the data folder, then the notice that the file was
        // saved.
        ASSERT_EQ(prompts.asked.size(), 2u);
        EXPECT_TRUE(prompts.asked[0].text.contains(QStringLiteral("数据文件夹")))
            << prompts.asked[0].text.toStdString();
        EXPECT_EQ(prompts.asked[0].icon, PromptIcon::Warning);
        EXPECT_FALSE(InsideData(suggestions[1], data)) << "the second offer is outside it";
        EXPECT_EQ(bytesOf(good), QByteArray("01 02 03 04 05 06+07\r\n\r\n"));
        // The good file is removed so that the next case's check of its contents starts from
        // nothing.
        QFile::remove(good);
    }
    EXPECT_FALSE(QFile::exists(QDir(data).filePath(QStringLiteral("export.txt"))));
    EXPECT_FALSE(QFile::exists(QDir(data).filePath(QStringLiteral("sub/export.txt"))));
    // The store still begins with the SQLite header, so it was not overwritten through any of the
    // refused paths.
    EXPECT_TRUE(bytesOf(QDir(data).filePath(store::MainStoreFile)).startsWith("SQLite format 3"))
        << "the store is still one";
    EXPECT_TRUE(QFileInfo(link).isSymLink());

    // Cancelled in the file dialog: no file, no message.
    prompts.asked.clear();
    // An empty queue makes the very first file choice a cancellation.
    answerSaveDialog({});
    saveExport(QStringLiteral("2005"));
    click(Panel::Export);
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_FALSE(QFile::exists(good));
    EXPECT_TRUE(opened.empty());
}

TEST_F(ExportCommand, APeriodWithoutTicketsSaysSoAndOpensNothing)
{
    addTickets(2005, {{{1, 2, 3, 4, 5, 6}, 7}});
    // Period 2004 has no tickets, only 2005 does.
    confirmExport(std::nullopt, QStringLiteral("2004"));
    click(Panel::Export);

    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, QStringLiteral("表格中没有该期的号码！"));
    EXPECT_EQ(prompts.asked[0].title, ui::AppTitle);
    EXPECT_EQ(prompts.asked[0].buttons, PromptButtons::Ok);
    EXPECT_EQ(prompts.asked[0].icon, PromptIcon::None);
    EXPECT_TRUE(opened.empty());
    QFile f(log::DefaultExportPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Even without tickets, the default file is still written, holding only the closing empty
    // line.
    EXPECT_EQ(f.readAll(), QByteArray("\r\n")) << "written all the same: one empty line";
}

TEST_F(ExportCommand, NoPeriodIsRefusedInsideTheDialog)
{
    const QString refusal = QStringLiteral("请在文本框中输入总期数。(如：６９０)");
    std::vector<bool> stillOpen;
    whenShown<frmToFile>([&](frmToFile* d) {
        // An empty box, "0" and "000" are all refused. After each refusal the dialog stays open
        // for another try.
        for (const QString& text : {QString(), QStringLiteral("0"), QStringLiteral("000")}) {
            d->periodBox()->setText(text);
            d->confirmButton()->click();
            stillOpen.push_back(d->isVisible());
        }
        // Cancelling at the end closes the dialog, so nothing is written or opened.
        d->cancelButton()->click();
    });
    click(Panel::Export);

    EXPECT_EQ(stillOpen, (std::vector<bool>{true, true, true}));
    ASSERT_EQ(prompts.asked.size(), 3u);
    for (const auto& m : prompts.asked) {
        EXPECT_EQ(m.text, refusal);
        EXPECT_EQ(m.title, ui::AppTitle);
        EXPECT_EQ(m.icon, PromptIcon::None);
    }
    EXPECT_TRUE(opened.empty());
}

} // namespace
