#pragma once
#include <QIcon>

namespace cq::ui::print {

// The pictures of the preview's tool bar, drawn in code.
enum class PreviewIcon { Open, SaveAs, PageSetup, Print, ZoomIn, ZoomOut, WholePage, FirstPage, PreviousPage,
                         NextPage, LastPage, Stop };

QIcon PreviewIconFor(PreviewIcon kind);

} // namespace cq::ui::print
