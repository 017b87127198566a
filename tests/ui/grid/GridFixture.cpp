/*
 * Builds the world each grid test runs in and takes it down afterwards. SetUp opens a scratch
 * store for the fixture's game, starts a session with the stored settings, rebuilds the
 * distribution from that session's marks and sets the current draw. It then shows the grid panel
 * beside its view list in one window. TearDown drops the window, and with it the panel built over
 * the session, before the session itself.
 */
#include "GridFixture.h"

#include "analysis/Settings.h"
#include "history/Distribution.h"
#include "history/HistoryEntry.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>

namespace cq::test {

void GridFixture::SetUp()
{
    store = &scratch.open(*game_);
    session = std::make_unique<ui::Session>(*store, prompts);
    // The settings go into the session first, because the next line rebuilds the distribution from
    // session->settings().marks.
    session->editSettings([&](FilterSettings& f) { cq::analysis::LoadSettings(store->main(), f, *game_); });
    history::RebuildDistribution(*store, session->settings().marks);
    // When CurrentDrawAfterWrite yields no value, the session starts at period 1.
    session->setCurrentPeriod(history::CurrentDrawAfterWrite(store->main()).value_or(1));

    window = std::make_unique<QWidget>();
    auto* layout = new QHBoxLayout(window.get());
    panel = new ui::grid::GridPanel(*session, window.get());
    list = new ui::grid::GridViewList(window.get());
    layout->addWidget(panel, 1);
    layout->addWidget(list);
    panel->setViewList(list);
    window->resize(760, 420);
    window->show();
    QApplication::setActiveWindow(window.get());
    // An ASSERT here ends the test before its body runs. Key clicks, focus and screen grabs in the
    // tests need the window actually exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
}

void GridFixture::TearDown()
{
    window.reset();
    session.reset();
}

void GridFixture::waitIdle() const
{
    // Polls for up to 60 000 ms. On timeout the test records a failure and goes on.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !session->running(); }, 60'000)) << "the run never ended";
}

bool GridFixture::typeInto(int row, int column, const QString& keys)
{
    grid()->setFocus();
    grid()->setCurrentIndex(cell(row, column));
    // Only the first key goes to the grid; it is that key which may open the editor.
    QTest::keyClicks(grid(), keys.left(1));
    QWidget* editor = editorAt(row, column);
    if (!editor)
        return true; // the key did not open an editor
    QTest::keyClicks(editor, keys.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    // The item view commits on Enter through the event queue.
    QCoreApplication::processEvents();
    // True once Enter has closed the editor. False when a refused value keeps it open for
    // correction.
    return editorAt(row, column) == nullptr;
}

} // namespace cq::test
