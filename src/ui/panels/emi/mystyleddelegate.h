#pragma once

#include <QColor>
#include <QStyledItemDelegate>

// Draws a difference cell of the EMI signal list: the text centred, red
// when it reads as a positive number of dB ("3.50 dB"), otherwise in the
// item's own foreground. A table view paints a selected row's text in the
// highlighted-text colour; the red is drawn once more over it so that a
// signal above its limit stays red in the selected row.
class MyStyledDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The colour of a level above its limit, in the signal table's texts:
    // the style's fail colour, which reads on that style's table.
    static QColor aboveLimitColour();

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
