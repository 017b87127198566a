#include "ShowPrintPreview.h"

#include "GridPrintPreview.h"
#include "GridPrintRenderer.h"
#include "PreviewTexts.h"

#include "ui/shell/ProductText.h"

#include <QAbstractItemView>
#include <QTableView>

namespace cq::ui::print {

namespace {
// The product's title in the game: 澄穹 双色球分析, 澄穹 大乐透分析.
QString productTitleIn(const Game& game)
{
    if (game.id == GameId::Ssq)
        return ProductTitle;
    return QStringLiteral("澄穹 %1分析")
        .arg(QString::fromUtf8(game.name.data(), static_cast<qsizetype>(game.name.size())));
}
} // namespace

QString PrintTitleOf(grid::GridPanel::View view, const Game& game)
{
    const QString title = productTitleIn(game);
    switch (view) {
    case grid::GridPanel::DistributionView: return title + QStringLiteral("·号码分布");
    case grid::GridPanel::HistoryView: return title + QStringLiteral("·历史数据");
    case grid::GridPanel::LogView: return title + QStringLiteral("·日志");
    default: return title;
    }
}

GridPrintPreview* ShowPrintPreview(grid::GridPanel& panel, PromptService& prompts, const Game& game)
{
    QTableView* grid = panel.grid();
    // No cell changes and no new rows while (and after) the grid is printed,
    // until a view is chosen again.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);

    PageDecor decor;
    decor.header = PageHeaderText(PrintTitleOf(panel.currentView(), game));
    decor.footer = PageFooterTemplate(ProductContact.address, ProductNameAndVersion());
    decor.headerPoint = 10;

    auto* preview = new GridPrintPreview(GridPrintRenderer(GridPrintTable::FromGrid(*grid), decor), prompts,
                                         panel.window());
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowModality(Qt::ApplicationModal);
    preview->showMaximized();
    return preview;
}

} // namespace cq::ui::print
