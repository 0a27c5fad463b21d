#pragma once

namespace qb {
class UniformListView;
}

namespace qb::accessible {

// Makes a screen reader hear the view as the list it shows: one list item per row, named by the
// row's text, the current row focused and selected as the view marks it. The items are made as
// the screen reader asks for them, and only a few are kept, however long the list is.
void hearAsList(UniformListView& view);

} // namespace qb::accessible
