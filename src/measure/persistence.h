#pragma once

#include <QImage>
#include <QMutex>
#include <QObject>
#include <QPixmap>
#include <QSize>

class BaseTrace;

// The persistence display of one trace: the renderer accumulates the
// trace's sweeps into an image and hands each new image to the plot.
// Here only the hand-over is built: the accumulation comes with the
// measurement itself. The renderer works off the GUI thread and therefore
// produces QImages; they become pixmaps on the thread this object lives on
// (the GUI thread), since a QPixmap must not be made on any other.
class Persistence : public QObject
{
    Q_OBJECT
public:
    explicit Persistence(QObject *parent = nullptr);

    bool isOn() const { return m_on; }
    void setOn(bool on) { m_on = on; }
    BaseTrace *targetTrace() const { return m_target; }
    void setTargetTrace(BaseTrace *trace) { m_target = trace; }

    // Copies the target trace's points for the renderer.
    void enqueueTrace();
    int enqueuedCount() const { return m_enqueued; }
    QVector<double> lastEnqueued() const;

    void setImageSize(const QSize &size);
    QSize imageSize() const;
    int imageSizeChanges() const { return m_sizeChanges; }

    // Any thread: a finished image from the renderer.
    void publishImage(const QImage &image);

signals:
    // On the GUI thread only.
    void sendPixmap(QPixmap pixmap);

private slots:
    void deliverImage(const QImage &image);

private:
    bool m_on = false;
    BaseTrace *m_target = nullptr;
    int m_enqueued = 0;
    int m_sizeChanges = 0;
    QVector<double> m_queued;
    QSize m_size{800, 600};
    mutable QMutex m_lock;
};
