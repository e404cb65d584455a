#pragma once

#include <QObject>
#include <QSet>

class QTableView;

// Keeps a table's columns as wide as their titles and the cells in sight
// need, the room left shared equally among them; a table narrower than that
// scrolls sideways rather than cutting a title ("Amplitudendifferenz") or
// breaking a value onto two lines. Columns named as kept keep the width or
// the resize mode their form gave them and are only counted. Refits once
// per pass of the event loop after a change of size, style, titles or
// cells, so that a table written every sweep costs one fit per pass.
class ColumnFit : public QObject
{
    Q_OBJECT
public:
    // Parented to `table`, whose horizontal scroll bar it lets appear as needed.
    explicit ColumnFit(QTableView *table, QSet<int> keptColumns = {});

    // The column that gives up room when the table is narrower than all its
    // columns need, down to its title's width, so that the others stay in
    // sight whole; its cells then elide their middle. None by default.
    void setNarrowingColumn(int column);

    // Sets the widths now.
    void fit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitLater();
    void watchModel();

    QTableView *table;
    // Kept from the start: while the table is being destroyed, asking it
    // for its viewport is asking a half-destroyed object.
    QWidget *viewport;
    QSet<int> kept;
    int narrowing = -1;
    bool pending = false;
};
