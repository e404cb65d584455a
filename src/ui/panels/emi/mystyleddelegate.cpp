#include "ui/panels/emi/mystyleddelegate.h"

#include "core/style/usercolors.h"

#include <QApplication>
#include <QPainter>
#include <QRegularExpression>

namespace {

// "3.50 dB" is above the limit; "-2.10 dB", "0.00 dB" and "---" are not.
bool isPositiveDecibels(const QString &text)
{
    static const QRegularExpression decibelEnding(QStringLiteral("\\d+\\s*dB$"));
    static const QRegularExpression unit(QStringLiteral("\\s*\\w*$"));
    if (!decibelEnding.match(text).hasMatch())
        return false;
    bool ok = false;
    const double value = QString(text).replace(unit, QString()).toDouble(&ok);
    return ok && value > 0;
}

} // namespace

QColor MyStyledDelegate::aboveLimitColour()
{
    return userFailColor;
}

void MyStyledDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    const QVariant font = index.data(Qt::FontRole);
    if (font.isValid() && !font.isNull()) {
        option->font = qvariant_cast<QFont>(font).resolve(option->font);
        option->fontMetrics = QFontMetrics(option->font);
    }
    // Whatever the item asks for: the table's cells are all centred.
    option->displayAlignment = Qt::AlignCenter;

    const QString text = index.data(Qt::DisplayRole).toString();
    if (isPositiveDecibels(text)) {
        option->palette.setBrush(QPalette::All, QPalette::Text, QBrush(aboveLimitColour()));
        // Where the style takes the palette's selected text colour, the red
        // stays red in the first drawing already, without a white edge
        // under the second.
        option->palette.setBrush(QPalette::All, QPalette::HighlightedText,
                                 QBrush(aboveLimitColour()));
    } else {
        const QVariant foreground = index.data(Qt::ForegroundRole);
        if (foreground.canConvert<QBrush>())
            option->palette.setBrush(QPalette::All, QPalette::Text,
                                     qvariant_cast<QBrush>(foreground));
    }

    option->index = index;
    option->features |= QStyleOptionViewItem::HasDisplay;
    option->text = text;
    option->backgroundBrush = qvariant_cast<QBrush>(index.data(Qt::BackgroundRole));
    option->styleObject = nullptr;
}

void MyStyledDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    QStyleOptionViewItem cell(option);
    // No focus frame around the cell last clicked.
    cell.state &= ~QStyle::State_HasFocus;
    initStyleOption(&cell, index);
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);

    const QBrush text = cell.palette.brush(cell.palette.currentColorGroup(), QPalette::Text);
    if (cell.showDecorationSelected && text == QBrush(aboveLimitColour())) {
        QApplication::style()->drawItemText(painter, cell.rect, int(cell.displayAlignment),
                                            cell.palette, true, cell.text, QPalette::Text);
    }
}
