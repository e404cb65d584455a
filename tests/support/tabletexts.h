#pragma once

#include <QStringList>
#include <QTableWidget>

// What a result table shows, for comparing whole rows and headers at once.

// Columns first .. last of one row; last -1: to the last column.
inline QStringList rowTexts(const QTableWidget *table, int row, int first = 0, int last = -1)
{
    QStringList texts;
    const int end = last < 0 ? table->columnCount() - 1 : last;
    for (int column = first; column <= end; ++column) {
        const QTableWidgetItem *item = table->item(row, column);
        texts << (item ? item->text() : QString());
    }
    return texts;
}

inline QStringList headerTexts(const QTableWidget *table)
{
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column) {
        const QTableWidgetItem *item = table->horizontalHeaderItem(column);
        texts << (item ? item->text() : QString());
    }
    return texts;
}
