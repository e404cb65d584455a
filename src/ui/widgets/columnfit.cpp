/*
 * Measures what the visible columns need, divides the viewport's width among them and resizes the
 * sections. Resize, style, font and show events, model changes and a new section count all lead to
 * fitLater, which queues one fit. The model's signals are connected once, from the constructor, so
 * the table needs its model before a ColumnFit is built on it.
 */
#include "ui/widgets/columnfit.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QTableView>
#include <QVector>

#include <algorithm>

ColumnFit::ColumnFit(QTableView *table, QSet<int> keptColumns)
    : QObject(table), table(table), viewport(table->viewport()), kept(std::move(keptColumns))
{
    table->setWordWrap(false);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QHeaderView *header = table->horizontalHeader();
    header->setStretchLastSection(false);
    // The viewport narrows without the table's resize when a vertical
    // scroll bar appears.
    table->installEventFilter(this);
    viewport->installEventFilter(this);
    connect(header, &QHeaderView::sectionCountChanged, this, &ColumnFit::fitLater);
    watchModel();
    fitLater();
}

void ColumnFit::watchModel()
{
    QAbstractItemModel *model = table->model();
    if (!model)
        return;
    connect(model, &QAbstractItemModel::headerDataChanged, this, &ColumnFit::fitLater);
    connect(model, &QAbstractItemModel::dataChanged, this, &ColumnFit::fitLater);
    connect(model, &QAbstractItemModel::rowsInserted, this, &ColumnFit::fitLater);
    connect(model, &QAbstractItemModel::columnsInserted, this, &ColumnFit::fitLater);
    connect(model, &QAbstractItemModel::modelReset, this, &ColumnFit::fitLater);
    connect(model, &QAbstractItemModel::layoutChanged, this, &ColumnFit::fitLater);
}

void ColumnFit::setNarrowingColumn(int column)
{
    narrowing = column;
    table->setTextElideMode(Qt::ElideMiddle);
    fitLater();
}

void ColumnFit::fitLater()
{
    if (pending)
        return;
    pending = true;
    QMetaObject::invokeMethod(this, &ColumnFit::fit, Qt::QueuedConnection);
}

void ColumnFit::fit()
{
    // Cleared before the work, so that a request raised while widths are being set queues another
    // pass. The repeats die out because a pass that finds every width right resizes nothing.
    pending = false;
    QHeaderView *header = table->horizontalHeader();
    const int columns = header->count();
    int available = table->viewport()->width();
    QVector<int> fitted;
    QVector<int> widths;
    int total = 0;
    // QTableView hides its measure of a column's cells; the view's own is public.
    const QAbstractItemView *view = table;
    for (int column = 0; column < columns; ++column) {
        if (header->isSectionHidden(column))
            continue;
        if (kept.contains(column)) {
            // This can take the room below zero when kept columns alone overflow the viewport; the
            // spare width is clamped for that case.
            available -= header->sectionSize(column);
            continue;
        }
        // Fixed stops the user's dragging and the header's own stretching from changing the width,
        // while resizeSection still works.
        header->setSectionResizeMode(column, QHeaderView::Fixed);
        const int needed =
            std::max(header->sectionSizeHint(column), view->sizeHintForColumn(column));
        fitted << column;
        widths << needed;
        total += needed;
    }
    if (fitted.isEmpty())
        return;
    // The index is -1 when no narrowing column is set, or when it is hidden or kept, and the
    // narrowing is then skipped.
    const int narrowed = int(fitted.indexOf(narrowing));
    if (narrowed >= 0 && total > available) {
        const int least = header->sectionSizeHint(narrowing);
        // Takes the overflow, but no more than the column has beyond its title. With 300
        // available, a total of 340, a need of 120 and a title of 100, it gives min(40, 20) = 20;
        // the total becomes 320 and the table still scrolls.
        const int given = std::min(total - available, std::max(0, widths.at(narrowed) - least));
        widths[narrowed] -= given;
        total -= given;
    }
    const int spare = std::max(0, available - total);
    const int count = int(fitted.size());
    bool changed = false;
    for (int i = 0; i < count; ++i) {
        // The remainder goes out one pixel at a time from the left, so the widths add up exactly:
        // 11 spare over 3 columns adds 4, 4 and 3.
        const int width = widths.at(i) + spare / count + (i < spare % count ? 1 : 0);
        if (header->sectionSize(fitted.at(i)) != width) {
            header->resizeSection(fitted.at(i), width);
            changed = true;
        }
    }
    // The scroll bars follow the new widths now, not after the view's own
    // deferred pass: a bar left from wider columns would stay in sight.
    if (changed)
        table->doItemsLayout();
}

bool ColumnFit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == table || watched == viewport) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::StyleChange:
        case QEvent::FontChange:
        case QEvent::Show:
            fitLater();
            break;
        default:
            break;
        }
    }
    // Events are only observed here; the base class returns false, so the table still handles
    // them.
    return QObject::eventFilter(watched, event);
}
