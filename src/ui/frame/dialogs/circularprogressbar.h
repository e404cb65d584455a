#pragma once

#include <QColor>
#include <QDialog>
#include <QRect>
#include <QString>
#include <QTimer>

// A round, frameless, modal busy indicator: an arc turning inside two discs,
// two lines of text and a "close" row that asks whoever opened it to close it
// (it never closes itself). Its colours are class-wide and set by the dark
// theme; until then they are invalid and paint black.
class CircularProgressBar : public QDialog
{
    Q_OBJECT
public:
    static constexpr int side = 150;
    // Arc at every show: one sixteenth of a degree per unit, negative is clockwise.
    static constexpr int initialSpan = -240;

    CircularProgressBar();
    // The third argument is accepted for the callers' sake and has no effect.
    CircularProgressBar(const QString &firstLine, const QString &secondLine, int unused = 0);

    void setFirstLineText(const QString &text);
    void setSecondLineText(const QString &text);
    void setCloseLabelShown(bool shown);
    QString firstLineText() const { return m_firstLine; }
    QString secondLineText() const { return m_secondLine; }
    bool isCloseLabelShown() const { return m_closeLabelShown; }

    int arcSpan() const { return m_span; }
    int arcStart() const { return m_start; }
    bool isAnimating() const { return m_timer.isActive(); }
    // The third text row, where a press asks for closing; null before the first paint.
    QRect closeArea() const { return m_closeArea; }

    // Arc back to its span and start of a fresh show.
    void resetArc();
    // One degree longer, turned by `degrees` clockwise, wrapped like a tick.
    void step(int degrees);

    static void setBackgroundColor(const QColor &colour);
    static void setInnerColor(const QColor &colour);
    static void setBorderColor(const QColor &colour);
    static void setArcColor(const QColor &colour);
    static void setTextColor(const QColor &colour);

signals:
    void closeClick(bool isTimeout);

public slots:
    // One animation tick: one degree longer, eight degrees further round.
    void updateGradient();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void build();

    bool m_closeLabelShown = true;
    int m_span = initialSpan;
    int m_start = 0;
    QRect m_closeArea;
    QString m_secondLine;
    QString m_firstLine;
    QTimer m_timer;
};
