#pragma once

#include <QColor>
#include <QItemDelegate>

// Paints the cells of the recording file table: centred texts without a
// focus frame, names without their ".db", times and sizes in their display
// form, and one row in the hover colour.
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

private:
    void initItemOption(QStyleOptionViewItem &option, const QModelIndex &index) const;

    int m_hoverRow = -1;
    QColor m_hoverColor;
};
