#pragma once

class QAccessibleInterface;
class QModelIndex;
class QObject;
class QString;

namespace zev {

class ChannelGrid;

// What a screen reader sees of the channel grid: a table of the 16 channel rows whose column
// headers are the title row's texts and whose row headers are the channel numbers. The title row
// is drawn as grid cells, but it is no data row: "row 10 of 16" is channel 10.
//
// Children: the 16 x 8 cells row by row (the number column first), then the 8 column headers.
QAccessibleInterface* accessibleChannelGrid(const QString& className, QObject* object);

// The child index of the grid's cell at a model index (row 1 is channel 1), -1 for a title cell.
int accessibleCellIndex(const QModelIndex& index);

} // namespace zev
