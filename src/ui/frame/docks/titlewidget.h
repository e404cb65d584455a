#pragma once

#include <QWidget>

// Empty title bar of the innermost host's docks: no title text, no buttons,
// and a press on it never starts a dock drag.
class TitleWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TitleWidget(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
