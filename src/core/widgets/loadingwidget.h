#pragma once

#include <QDialog>

class QPropertyAnimation;

// Spinning ring over the centre of the main window while a connection is
// being made. The ring turns once a second while the widget is shown.
class LoadingWidget : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(int rotation READ rotation WRITE setRotation)
public:
    explicit LoadingWidget(QWidget *parent = nullptr);

    int rotation() const { return m_rotation; }
    void setRotation(int degrees);
    bool isSpinning() const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Where the ring runs: its pen is centred on this rectangle's ellipse.
    QRect ringRect() const;

    int m_rotation = 0;
    QPropertyAnimation *m_animation;
};
