#pragma once

#include <QComboBox>

// The drop-down of a table cell: it reports its row (the dynamic property
// "row" set by the table) when pressed, and ignores the mouse wheel so that
// scrolling the table never changes a cell's choice.
class ComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit ComboBox(QWidget *parent = nullptr);

signals:
    void select(int row);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
};
