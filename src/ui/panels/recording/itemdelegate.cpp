/*
 * Turns an item's raw value into the text of its column and has the widget's style draw, measure
 * and explain that text. Painting and measuring fill a copy of the view's option through the same
 * helper, so the measured width belongs to the text drawn. The tooltip compares that width with
 * the visible cell. The hover row and colour are the only state.
 */
#include "ui/panels/recording/itemdelegate.h"

#include "core/values/filesizevariant.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDateTime>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

ItemDelegate::ItemDelegate(QObject *parent) : QItemDelegate(parent) {}

// Only stores the values; the view must be repainted before the change shows.
void ItemDelegate::setHover(int row, const QColor &colour)
{
    m_hoverRow = row;
    m_hoverColor = colour;
}

QString ItemDelegate::cellText(const QModelIndex &index)
{
    const QVariant value = index.data(Qt::DisplayRole);
    switch (index.column()) {
    case 0:
        return value.toString().remove(QStringLiteral(".db"));
    case 1:
        return value.toDateTime().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
    case 2:
        return FileSizeVariant(value.toInt(), FileSizeVariant::KB).toString(0);
    default:
        return value.toString();
    }
}

void ItemDelegate::initItemOption(QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QVariant font = index.data(Qt::FontRole);
    // The item's font overrides just the attributes it sets; the rest come from the view's font.
    if (font.isValid())
        option.font = qvariant_cast<QFont>(font).resolve(option.font);
    const QVariant foreground = index.data(Qt::ForegroundRole);
    if (foreground.canConvert<QBrush>())
        option.palette.setBrush(QPalette::Text, qvariant_cast<QBrush>(foreground));
    option.displayAlignment = Qt::AlignCenter;
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = cellText(index);
    option.backgroundBrush = qvariant_cast<QBrush>(index.data(Qt::BackgroundRole));
    // The initial -1 matches no valid index, whose rows start at 0. This comes after the item's
    // own background is read, so the hover colour wins.
    if (index.row() == m_hoverRow) {
        option.state |= QStyle::State_MouseOver;
        option.backgroundBrush = QBrush(m_hoverColor);
    }
}

void ItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const
{
    QStyleOptionViewItem cell(option);
    cell.state &= ~QStyle::State_HasFocus;
    initItemOption(cell, index);
    const QWidget *widget = cellWidget(cell);
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
}

QSize ItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cell(option);
    initItemOption(cell, index);
    const QWidget *widget = cellWidget(cell);
    QStyle *style = widget ? widget->style() : QApplication::style();
    // The style works out the size from the option's text and font, hence the empty contents size.
    return style->sizeFromContents(QStyle::CT_ItemViewItem, &cell, QSize(), widget);
}

bool ItemDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                             const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (!event || !view || event->type() != QEvent::ToolTip || !index.isValid())
        return QItemDelegate::helpEvent(event, view, option, index);
    const QRect cell = view->visualRect(index);
    // A text needing 180 pixels in a 120 pixel column gets a tooltip; in a 200 pixel column any
    // tooltip left from another cell is hidden.
    if (sizeHint(option, index).width() <= cell.width()) {
        QToolTip::hideText();
        event->ignore();
        return false;
    }
    // Given the cell's rectangle, Qt hides the tooltip once the pointer leaves the cell.
    QToolTip::showText(event->globalPos(), cellText(index), view->viewport(), cell);
    return true;
}

const QWidget *ItemDelegate::cellWidget(const QStyleOptionViewItem &option) const
{
    // Null when the parent is no widget either; callers then use the application's style.
    return option.widget ? option.widget : qobject_cast<const QWidget *>(parent());
}
