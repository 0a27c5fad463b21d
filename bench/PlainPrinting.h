#pragma once

#include "platform/printing/PrintControl.h"

#include <QString>

namespace qb::bench {

// The floor of the printing benchmarks: the blocks of a document painted where the page model
// put them, by QPrinter and QPainter alone, one page after another, into a PDF file.
void paintPlainly(const PrintedDocument& document, const QString& file);

} // namespace qb::bench
