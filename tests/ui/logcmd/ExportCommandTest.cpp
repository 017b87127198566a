// 导出数据 from the log view: the export dialog, the file handed to the
// desktop, and the messages for a missing period or tickets.
#include "LogCommandFixture.h"

#include "log/LogExport.h"
#include "ui/logcmd/frmToFile.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace cq;
using namespace cq::test;
using ui::PromptButtons;
using ui::PromptIcon;
using ui::logcmd::frmToFile;

namespace {

class ExportCommand : public LogCommandFixture {
protected:
    // Queues the dialog's answer: the switches (nullopt: as they open), the period text, 确认.
    void confirmExport(std::optional<std::array<bool, 5>> switches, const QString& period)
    {
        whenShown<frmToFile>([switches, period](frmToFile* d) {
            for (int i = 0; switches && i < 5; ++i)
                d->switchBox(i)->setChecked((*switches)[static_cast<std::size_t>(i)]);
            d->periodBox()->setText(period);
            d->confirmButton()->click();
        });
    }
    static QByteArray fileBytes(const QUrl& url)
    {
        QFile f(url.toLocalFile());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << url.toLocalFile().toStdString();
        return f.readAll();
    }
};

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
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_EQ(std::count(busy.begin(), busy.end(), true), 0) << "no busy notice for the export";
}

TEST_F(ExportCommand, ThePeriodBoxTakesDigitsOnly)
{
    frmToFile dialog(prompts, QString(), window.get());
    dialog.show();
    QTest::keyClicks(dialog.periodBox(), QStringLiteral("1a2.3-45678901"));
    EXPECT_EQ(dialog.periodBox()->text(), QStringLiteral("1234567"));
}

TEST_F(ExportCommand, ConfirmWritesThePeriodsFileAndHandsItToTheDesktop)
{
    std::vector<Ticket> tickets(12, Ticket{{1, 2, 3, 4, 5, 6}, 7});
    tickets[11] = {{8, 13, 21, 22, 30, 33}, 16};
    addTickets(2005, tickets);
    addTickets(2006, {{{9, 9, 9, 9, 9, 9}, 9}});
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
        EXPECT_EQ(opened[0].toLocalFile(), log::DefaultExportPath());
        EXPECT_TRUE(opened[0].toLocalFile().endsWith(QStringLiteral("/kelmarvut90.txt")));
        EXPECT_EQ(fileBytes(opened[0]), c.expected);
        EXPECT_TRUE(prompts.asked.empty());
        EXPECT_TRUE(enabled(Panel::Export));
    }
}

TEST_F(ExportCommand, APeriodWithoutTicketsSaysSoAndOpensNothing)
{
    addTickets(2005, {{{1, 2, 3, 4, 5, 6}, 7}});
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
    EXPECT_EQ(f.readAll(), QByteArray("\r\n")) << "written all the same: one empty line";
}

TEST_F(ExportCommand, NoPeriodIsRefusedInsideTheDialog)
{
    const QString refusal = QStringLiteral("请在文本框中输入总期数。(如：６９０)");
    std::vector<bool> stillOpen;
    whenShown<frmToFile>([&](frmToFile* d) {
        for (const QString& text : {QString(), QStringLiteral("0"), QStringLiteral("000")}) {
            d->periodBox()->setText(text);
            d->confirmButton()->click();
            stillOpen.push_back(d->isVisible());
        }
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
