#pragma once
#include "core/ExportText.h"

#include <QString>

#include <functional>

namespace cq::store { class Store; }

namespace cq::log {

inline const QString ExportFileName = QStringLiteral("kelmarvut90.txt");

struct ExportRun {
    bool ok = false;
    QString error;
    std::int32_t rows = 0; // log rows of the period written (0: the file holds one empty line)
    QString path;
    bool abandoned = false; // given up through abandon: the file was not touched
};

// The default place of the export file: the private temporary folder.
QString DefaultExportPath();

// Writes the period's log rows, in ascending 序号, to the file as text lines
// (CR LF, a final empty line). The file is replaced in one step: a reader
// never sees half a file, and a link planted in its place is replaced, not followed.
// abandon, asked before the file is written, gives the export up.
ExportRun ExportLogText(store::Store& store, int period, const ExportOptions& options, const QString& path,
                        const std::function<bool()>& abandon = {});

} // namespace cq::log
