#pragma once

#include <QColor>
#include <QItemDelegate>

// Paints the cells of the recording file table: centred texts without a
// focus frame, names without their ".db", times and sizes in their display
// form, and one row in the hover colour. A name elided in a narrow table
// reads whole in its tooltip.
class ItemDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    explicit ItemDelegate(QObject *parent = nullptr);

    void setHover(int row, const QColor &colour);
    int hoverRow() const { return m_hoverRow; }
    QColor hoverColor() const { return m_hoverColor; }

    // The text a cell shows for the raw value its item holds.
    static QString cellText(const QModelIndex &index);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    // The room of the text the cell shows, not of its raw value: a size is
    // held in kilobytes without its unit, a name with its ".db".
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // A cell too narrow for its text shows the whole text as its tooltip.
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

private:
    void initItemOption(QStyleOptionViewItem &option, const QModelIndex &index) const;
    // The widget the style draws the cell for: the view's, else the table the delegate serves.
    const QWidget *cellWidget(const QStyleOptionViewItem &option) const;

    int m_hoverRow = -1;
    QColor m_hoverColor;
};
