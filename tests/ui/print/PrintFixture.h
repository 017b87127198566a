#pragma once
#include "ScriptedPrompt.h"
#include "TestSupport.h"

#include "ui/Session.h"
#include "ui/grid/GridPanel.h"
#include "ui/grid/GridViewList.h"

#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Texts in test messages as text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace cq::test {

// Log tickets of a period with 序号 1..count whose red hits vary, so that
// the log's order (best scores first) is not the order they went in.
void AddScoredTickets(const QSqlDatabase& db, int period, int count);

// A scratch store with the shipped history, a session over it and the grid
// panel with its view list in a shown window: the grid that gets printed.
class PrintFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void addScoredTickets(int period, int count) { AddScoredTickets(store->main(), period, count); }
    QString scratchFile(const QString& name) const { return files.filePath(name); }

    ScratchStore scratch;
    store::Store* store = nullptr;
    ScriptedPrompt prompts;
    std::unique_ptr<ui::Session> session;
    std::unique_ptr<QWidget> window;
    ui::grid::GridPanel* panel = nullptr;
    ui::grid::GridViewList* list = nullptr;
    QTemporaryDir files;
};

} // namespace cq::test
