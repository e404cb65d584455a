/*
 * Stores one sort direction per column; toggling changes the stored direction alone, and the rows
 * move when a caller sorts by it.
 */
#include "ui/panels/recording/sortfilterproxymodel.h"

SortFilterProxyModel::SortFilterProxyModel(QObject *parent) : QSortFilterProxyModel(parent) {}

void SortFilterProxyModel::initSortOrders(int columnCount)
{
    for (int column = 0; column < columnCount; ++column)
        sortOrders.insert(column, Qt::AscendingOrder);
}

Qt::SortOrder SortFilterProxyModel::sortOrder(int column) const
{
    return sortOrders.value(column, Qt::AscendingOrder);
}

void SortFilterProxyModel::toggleSortOrder(int column)
{
    // A column without a stored order reads as ascending, so its first toggle gives descending.
    sortOrders.insert(column, sortOrder(column) == Qt::DescendingOrder ? Qt::AscendingOrder
                                                                       : Qt::DescendingOrder);
}
