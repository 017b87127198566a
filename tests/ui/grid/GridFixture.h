#pragma once
#include "ScriptedPrompt.h"
#include "TestSupport.h"

#include "ui/Session.h"
#include "ui/grid/GridPanel.h"
#include "ui/grid/GridViewList.h"

#include <QTableView>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace cq::test {

// A scratch store with the shipped history, a session over it with the
// stored settings, and the grid panel with its view list in a shown window.
// The game's store: 双色球's unless a derived fixture names another.
class GridFixture : public ::testing::Test {
protected:
    GridFixture() = default;
    explicit GridFixture(const Game& game) : game_(&game) {}
    void SetUp() override;
    void TearDown() override;

    QTableView* grid() const { return panel->grid(); }
    QAbstractItemModel* model() const { return grid()->model(); }
    QModelIndex cell(int row, int column) const { return model()->index(row, column); }
    QString text(int row, int column) const { return cell(row, column).data().toString(); }
    int lastRow() const { return model()->rowCount() - 1; }

    // Types into a cell as a user would: the first key on the grid opens the
    // editor, the rest goes to the editor, then Enter. Returns whether the
    // editor closed (the value left it); an open editor is left as it is.
    bool typeInto(int row, int column, const QString& keys);
    QWidget* editorAt(int row, int column) const { return grid()->indexWidget(cell(row, column)); }

    // Waits until no run of the session is in progress (a log view's rows
    // are read on a worker).
    void waitIdle() const;

    // The last message shown, empty when none.
    QString lastMessage() const { return prompts.asked.empty() ? QString() : prompts.asked.back().text; }

    const Game* game_ = &SsqGame();
    ScratchStore scratch;
    store::Store* store = nullptr;
    ScriptedPrompt prompts;
    std::unique_ptr<ui::Session> session;
    std::unique_ptr<QWidget> window;
    ui::grid::GridPanel* panel = nullptr;
    ui::grid::GridViewList* list = nullptr;
};

} // namespace cq::test
