#include "channelgridaccessible.h"

#include "channelgrid.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWindow>

namespace zev {

namespace {

constexpr int TitleRow = 0;

class GridAccessible;

// One cell, or one column header when its model row is the title row. Cells stay registered
// with QAccessible for the grid's lifetime, so a screen reader's references to them hold.
class GridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    GridCellAccessible(ChannelGrid* grid, int column, int modelRow)
        : m_grid(grid), m_column(column), m_modelRow(modelRow) {}

    bool isValid() const override { return m_grid && m_grid->model(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_grid ? m_grid->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(m_grid.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name || !isValid())
            return QString();
        return modelIndex().data(Qt::AccessibleTextRole).toString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!isValid())
            return QRect();
        const QRect cell = m_grid->visualRect(modelIndex());
        return QRect(m_grid->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }

    QAccessible::Role role() const override {
        // The number column stays a column of cells (the bridge finds only cells by index);
        // its cells are the rows' headers all the same.
        return m_modelRow == TitleRow ? QAccessible::ColumnHeader : QAccessible::Cell;
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid())
            return state;
        state.invisible = !m_grid->isVisible();
        if (role() == QAccessible::Cell && m_column != 0) {
            state.selectable = true;
            state.focusable = true;
            state.selected = isSelected();
            state.focused = m_grid->hasFocus() && m_grid->currentIndex() == modelIndex();
        }
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_modelRow - 1; }
    bool isSelected() const override {
        return isValid() && m_grid->selectionModel()->isSelected(modelIndex());
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    QAccessibleInterface* table() const override { return parent(); }

private:
    QModelIndex modelIndex() const { return m_grid->model()->index(m_modelRow, m_column); }

    QPointer<ChannelGrid> m_grid;
    int m_column;
    int m_modelRow;
};

class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(ChannelGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}
    ~GridAccessible() override {
        for (QAccessible::Id id : std::as_const(m_children))
            QAccessible::deleteAccessibleInterface(id);
    }

    ChannelGrid* grid() const { return static_cast<ChannelGrid*>(widget()); }
    int columns() const { return grid()->model() ? grid()->model()->columnCount() : 0; }
    int rows() const { return grid()->model() ? grid()->model()->rowCount() - 1 : 0; }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override { return (rows() + 1) * columns(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        const int cells = rows() * columns();
        const int column = index < cells ? index % columns() : index - cells;
        const int modelRow = index < cells ? index / columns() + 1 : TitleRow;
        return interfaceAt(column, modelRow);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child || child->parent() != this)
            return -1;
        // Every child of the grid is one of its cells.
        const auto* cell = static_cast<const GridCellAccessible*>(child);
        if (cell->role() == QAccessible::ColumnHeader)
            return rows() * columns() + cell->columnIndex();
        return cell->rowIndex() * columns() + cell->columnIndex();
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint at = grid()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = grid()->indexAt(at);
        return index.isValid() ? interfaceAt(index.column(), index.row()) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const QModelIndex index = grid()->currentIndex();
        return index.isValid() ? interfaceAt(index.column(), index.row()) : nullptr;
    }

    // The table.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QString columnDescription(int column) const override {
        return grid()->model() ? grid()->model()->index(TitleRow, column).data().toString()
                               : QString();
    }
    QString rowDescription(int row) const override {
        return grid()->model() ? grid()->model()->index(row + 1, 0).data().toString() : QString();
    }
    int columnCount() const override { return columns(); }
    int rowCount() const override { return rows(); }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row >= rows() || column < 0 || column >= columns())
            return nullptr;
        return interfaceAt(column, row + 1);
    }
    int selectedCellCount() const override { return int(selectedCells().size()); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        if (const QModelIndex index = grid()->currentIndex(); index.isValid())
            cells << interfaceAt(index.column(), index.row());
        return cells;
    }
    // Rows are picked by the row commands, never whole columns.
    int selectedColumnCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    QList<int> selectedRows() const override {
        QList<int> rows;
        if (grid()->showsRowSelection())
            for (int row : grid()->selectedRows())
                rows << row - 1;
        return rows;
    }
    bool isRowSelected(int row) const override { return selectedRows().contains(row); }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    QAccessibleInterface* interfaceAt(int column, int modelRow) const {
        const int key = modelRow * columns() + column;
        if (const auto found = m_children.constFind(key); found != m_children.constEnd())
            return QAccessible::accessibleInterface(found.value());
        auto* cell = new GridCellAccessible(grid(), column, modelRow);
        m_children.insert(key, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }

private:
    mutable QHash<int, QAccessible::Id> m_children;
};

GridAccessible* gridOf(const GridCellAccessible& cell) {
    return static_cast<GridAccessible*>(cell.parent());
}

QList<QAccessibleInterface*> GridCellAccessible::columnHeaderCells() const {
    if (!isValid() || m_modelRow == TitleRow)
        return {};
    return {gridOf(*this)->interfaceAt(m_column, TitleRow)};
}

QList<QAccessibleInterface*> GridCellAccessible::rowHeaderCells() const {
    if (!isValid() || m_modelRow == TitleRow)
        return {};
    return {gridOf(*this)->interfaceAt(0, m_modelRow)};
}

} // namespace

QAccessibleInterface* accessibleChannelGrid(const QString& className, QObject* object) {
    if (className == QLatin1String("zev::ChannelGrid"))
        return new GridAccessible(static_cast<ChannelGrid*>(object));
    return nullptr;
}

int accessibleCellIndex(const QModelIndex& index) {
    if (!index.isValid() || index.row() == TitleRow)
        return -1;
    return (index.row() - 1) * index.model()->columnCount() + index.column();
}

} // namespace zev
