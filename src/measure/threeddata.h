#pragma once

#include "core/values/switchvariant.h"

#include <QImage>
#include <QMutex>
#include <QObject>
#include <QPixmap>
#include <QVector>

#include <deque>
#include <memory>
#include <mutex>

class AnalyseTraceData;
class BaseSpectrumData;
class TaskThreadPool;

// Draws the recent sweeps of the analysis mode's current trace as a stack
// receding into the picture: the newest sweep fills the lower half of the
// image from its left edge, and with every later sweep all older ones move
// one pixel right and one row up, until they drop off after H / 2 sweeps.
// Each pixel is coloured by the level it stands for.
//
// The drawing runs as a waiting task of the task pool, woken once per queued
// sweep. The image is built off the GUI thread; the pixmap the 3-D view shows
// is made from it on the GUI thread, where sendThreeDPix is emitted.
class ThreeDData : public QObject
{
    Q_OBJECT
public:
    ThreeDData(BaseSpectrumData *data, AnalyseTraceData *traces, QObject *parent = nullptr);
    ~ThreeDData() override;

    // The application's task pool; not owned. Without one the object keeps a
    // pool of its own, which a program-wide stop does not reach.
    static void setTaskPool(TaskThreadPool *pool);

    SwitchVariant state() const { return m_state; }
    // Switching on is refused while the current trace is blanked.
    void setState(const SwitchVariant &on);
    void preset();

    // The picture starts over at the new size.
    void setImageSize(int width, int height);
    QSize imageSize() const;
    // Sweeps in the picture, at most H / 2.
    int frameCount() const;
    void clear();

    // Queues the current trace's points with the levels they are drawn
    // against; nothing for an empty trace.
    void enqueueTrace();
    int queuedCount() const;

    void startRenderTask();
    void stopRenderTask();
    void wakeRenderTask();
    bool isRenderTaskRunning() const;

    // Draws every queued sweep into the picture now, on the calling thread;
    // false when there was none. The task's body, also used by tests.
    bool renderQueued();
    // A copy of the picture as it stands.
    QImage image() const;

    Q_INVOKABLE void taskFinish();

signals:
    void stateChanged();
    void updateSignal();
    void showThreeTimeSpeWidget(bool isShow);
    void showSignal();
    void sendThreeDPix(QPixmap pix);
    // Internal hand-over from the drawing thread; queued to the object's thread.
    void imageReady(QImage image);

private:
    struct Sweep
    {
        QVector<double> points;
        double refLevel;
        double bottomLevel;
    };

    TaskThreadPool *pool();
    void drawSweep(const Sweep &sweep);
    void ageAndShift();

    BaseSpectrumData *m_data;
    AnalyseTraceData *m_traces;
    SwitchVariant m_state{0};
    bool m_taskRunning = false;
    TaskThreadPool *m_ownPool = nullptr;
    // Held by the drawing task for each run; the destructor takes it to wait
    // out a run in progress and marks the object gone for later ones.
    struct Life
    {
        std::mutex mutex;
        bool alive = true;
    };
    std::shared_ptr<Life> m_life = std::make_shared<Life>();

    mutable QMutex m_imageLock; // image, ages, frame count
    QImage m_image;
    QVector<quint16> m_ages;
    int m_frameCount = 0;

    mutable QMutex m_queueLock;
    std::deque<Sweep> m_queue;
};
