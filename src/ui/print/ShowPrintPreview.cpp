#include "ShowPrintPreview.h"

#include "GridPrintPreview.h"
#include "GridPrintRenderer.h"
#include "PreviewTexts.h"

#include "ui/shell/ProductText.h"

#include <QAbstractItemView>
#include <QTableView>

namespace cq::ui::print {

QString PrintTitleOf(grid::GridPanel::View view)
{
    switch (view) {
    case grid::GridPanel::DistributionView: return ProductTitle + QStringLiteral("·号码分布");
    case grid::GridPanel::HistoryView: return ProductTitle + QStringLiteral("·历史数据");
    case grid::GridPanel::LogView: return ProductTitle + QStringLiteral("·日志");
    default: return ProductTitle;
    }
}

GridPrintPreview* ShowPrintPreview(grid::GridPanel& panel, PromptService& prompts)
{
    QTableView* grid = panel.grid();
    // No cell changes and no new rows while (and after) the grid is printed,
    // until a view is chosen again.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);

    PageDecor decor;
    decor.header = PageHeaderText(PrintTitleOf(panel.currentView()));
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
