#pragma once

#include "platform/printing/PrintControl.h"

#include <QString>

namespace qb::bench {

// The floor of the printing benchmarks, by QPrinter, QPainter and QTextLayout alone, one page
// after another, into a PDF file: each page's header and rule, then the text of each of its
// blocks shaped and broken into lines at the page's width, one under the other. The page model
// gives only the texts, their fonts and which page each stands on; a block laid out anywhere
// else than the program put it stops the benchmark.
void paintPlainly(const PrintedDocument& document, const QString& file);

} // namespace qb::bench
