#pragma once

#include "core/plot/plotparams.h"
#include "core/values/switchvariant.h"
#include "measure/pictureswap.h"
#include "measure/plotsnapshot.h"
#include "measure/rendertask.h"

#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QPolygonF>
#include <QVector>

#include <deque>
#include <memory>
#include <mutex>
#include <vector>

class AnalyseTraceData;
class BaseSpectrumData;
class RenderQueue;
class TaskThreadPool;

// Draws the recent sweeps of the analysis mode's current trace as a stack
// receding into the picture: the newest sweep is drawn in the lower half of
// the image from its left edge, and with every later sweep all older ones
// move one pixel right and one row up, until they drop off after H / 2
// sweeps. Each pixel is coloured by the level it stands for.
//
// The picture is never redrawn as a whole: a frame moves the picture and the
// pixels' birth stamps by W - 1 entries with one block move each, draws only
// the new sweep, and erases only the pixels of the sweep that drops off,
// found through that sweep's pixel list.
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

    // The application's task pool; not owned.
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

    // Queues the current trace's points; nothing for an empty trace.
    void enqueueTrace();
    int queuedCount() const;

    void startRenderTask();
    void stopRenderTask();
    void wakeRenderTask();
    bool isRenderTaskRunning() const;

    // Draws every queued sweep into the picture now, on the calling thread;
    // false when none was drawn. The task's body, also used by tests.
    bool renderQueued();
    // A copy of the picture as it stands.
    QImage image() const;
    // The memory the picture holds: its pixels, stamps, pixel lists and
    // images. Nothing from switching off until the next sweep is drawn.
    size_t heldBytes() const;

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
    void refreshSnapshot();
    // Image lock held by the callers of these.
    void clearLocked();
    void allocateLocked();
    void releaseBuffers();
    bool drawSweep(const QVector<double> &sweep, const PlotParams &params);
    void shiftOneStep(quint16 *next);
    void wipeSweepImage(const QPolygonF &polygon);
    QImage publishedPicture() const;

    BaseSpectrumData *m_data;
    AnalyseTraceData *m_traces;
    SwitchVariant m_state{0};

    // Guards the picture, its size, the stamps, the pixel lists and the count.
    mutable std::mutex m_imageLock;
    int m_width = 0;
    int m_height = 0;
    PictureSwap m_pictures; // RGB16
    QImage m_sweepImage;    // the new sweep's drawing, Wt x Hh, reused
    // The frame serial at which each pixel was written, 0 where empty: a
    // pixel's age is the serial of the present frame minus its stamp, plus 1,
    // so ageing costs nothing per pixel.
    std::vector<qint32> m_stamps;
    qint32 m_serial = 0;
    // Per sweep in the picture, oldest first: the indexes it wrote, as they
    // were when it was drawn.
    std::deque<std::vector<qint32>> m_pixelLists;
    int m_frameCount = 0;

    std::shared_ptr<RenderQueue> m_queue;

    PlotSnapshot m_settings;

    RenderTask m_task{this};
};
