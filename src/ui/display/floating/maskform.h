#pragma once

#include <QRect>
#include <QWidget>

namespace Ui {
class maskForm;
}

// A plain overlay that outlines one rectangle and takes the keyboard focus
// while it is shown, so keys do not reach the widgets underneath.
class MaskForm : public QWidget
{
    Q_OBJECT
public:
    explicit MaskForm(QWidget *parent = nullptr);
    ~MaskForm() override;

    static QRect maskRect;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Ui::maskForm *ui;
};
