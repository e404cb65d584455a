#pragma once

#include <QMap>
#include <QSortFilterProxyModel>

// The sorting view of the recording file table. Each column keeps its own
// sort order, which flips on every header click.
class SortFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit SortFilterProxyModel(QObject *parent = nullptr);

    // Columns 0 to count - 1 start ascending.
    void initSortOrders(int columnCount);
    // Ascending for a column without a stored order.
    Qt::SortOrder sortOrder(int column) const;
    // Descending becomes ascending, anything else descending.
    void toggleSortOrder(int column);

private:
    QMap<int, Qt::SortOrder> sortOrders;
};
