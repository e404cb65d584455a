#pragma once

#include <QColor>
#include <QWidget>

// The arrow of an accordion header: pointing down while its section is open,
// right while closed. Its colours are shared by all headers and set by the
// dark theme; before that they are invalid and paint black.
class PainterSwitchCombox : public QWidget
{
    Q_OBJECT
public:
    explicit PainterSwitchCombox(QWidget *parent = nullptr);

    bool isOpen() const { return open; }

    static void setOnBrushColor(const QColor &colour);
    static void setOffBrushColor(const QColor &colour);
    static void setOnPenColor(const QColor &colour);
    static void setOffPenColor(const QColor &colour);
    static QColor onBrushColor();
    static QColor offBrushColor();
    static QColor onPenColor();
    static QColor offPenColor();

public slots:
    void isShowSlot(bool is);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool open = true;
};
