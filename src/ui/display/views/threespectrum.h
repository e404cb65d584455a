#pragma once

#include <QFrame>
#include <QPixmap>
#include <QTimer>

class AnalyseMode;
class ThreeDData;

// The 3-D spectrum: feeds the measurement suite's 3-D renderer with the
// current trace at the sweep's pace, shows the pictures it hands back and
// draws the oblique box outline with its amplitude ticks over them.
class ThreeSpectrum : public QFrame
{
    Q_OBJECT
public:
    // mode: the spectrum-analysis mode, whose suite holds the renderer; not
    // owned, outlives the view.
    explicit ThreeSpectrum(AnalyseMode *mode, QWidget *parent = nullptr);

    // The renderer's current picture.
    QPixmap pixmap() const { return m_pixmap; }
    QTimer *timer() { return &m_timer; }
    QSize imageSize() const { return QSize(m_imageWidth, m_imageHeight); }
    ThreeDData *threeDData() const { return m_threeDData; }

    // Colour of the outline and ticks; the plots' graticule colour.
    static QColor outlineColor();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void dataHandle();

private:
    int m_imageWidth = 800;
    int m_imageHeight = 600;
    AnalyseMode *m_mode;
    ThreeDData *m_threeDData = nullptr;
    QTimer m_timer;
    QPixmap m_pixmap;
};
