#pragma once

#include "core/plot/plotparams.h"
#include "measure/hitcolourcache.h"
#include "measure/pictureswap.h"
#include "measure/plotsnapshot.h"
#include "measure/rendertask.h"
#include "model/settings/spectrumbase.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QVector>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class AnalyseTraceData;
class BaseSpectrumData;
class RenderQueue;
class TaskThreadPool;
class Trace;

// The persistence display of one trace: every pixel its sweeps cross gains
// hits, hits and colours fade with every sweep, and the hit density is
// coloured through the level gradient. The line type lights the pixels the
// drawn trace crosses; the dot type paints a soft dot of the configured
// radius around every trace point, its strength following the hits.
//
// The trace display's visible plot feeds it one sweep at a time and sizes
// the picture. The drawing runs on the task pool and waits for sweeps while
// none come. It builds QImages; they become pixmaps on the thread this
// object lives on (the GUI thread), since a QPixmap must not be made on any
// other, and leave through sendPixmap.
class Persistence : public SpectrumBase
{
    Q_OBJECT
public:
    enum Type
    {
        LineType = 0,
        DotType = 1
    };
    static constexpr quint32 MaxHits = 10000;

    Persistence(BaseSpectrumData *data, AnalyseTraceData *traces, QObject *parent = nullptr);
    ~Persistence() override;

    // The application's task pool; not owned.
    static void setTaskPool(TaskThreadPool *pool);

    bool isOn() const { return m_on; }
    Trace *targetTrace() const { return m_target; }
    bool isTraceHidden() const { return m_markSource; }
    int type() const { return m_type; }
    bool isRadiusAuto() const { return m_radiusAuto; }
    double radius() const;
    bool isRenderTaskRunning() const { return m_task.isRunning(); }

    // Copies the target trace's points for the drawing task.
    void enqueueTrace();
    // Sweeps handed over since construction, and the last of them.
    int enqueuedCount() const { return m_enqueued; }
    QVector<double> lastEnqueued() const { return m_lastEnqueued; }
    int queuedCount() const;

    void setImageSize(int width, int height);
    QSize imageSize() const;
    void setRadius(double radius);
    void clear();
    void setState(bool on);

    // Draws every queued sweep now, on the calling thread; false when none
    // was drawn. The task's frame, also used by tests.
    bool renderQueued();
    // Copies of the colour picture and of the hit counts as they stand.
    QImage image() const;
    std::vector<quint32> hits() const;

    // The brightness normaliser of the dot type: it climbs 3 per frame
    // towards a new maximum. Exposed for tests.
    static int getMaxCount(QList<quint16> &maxima, quint32 maxHits);
    // The alpha of each stop of the colour gradient, from 255 down.
    static QList<int> stopAlphas(int step);

    // Any thread: a finished image on its way to the GUI thread.
    void publishImage(const QImage &image);
    Q_INVOKABLE void taskFinish();

signals:
    void updateCacheSignal();
    // On the GUI thread only; an empty pixmap after a clear.
    void sendPixmap(QPixmap pix);

public slots:
    void perSwitchSlot(bool value);
    void hideTraceSlot(bool value);
    void targetTraceSlot(int index);
    void typeSwitchSlot(int index);
    void radiusAutoSlot(bool value);
    void radiusStepSlot(bool up);
    void radiusWheelSlot(int count);
    void radiusInputSlot(QString value, uchar u);
    void radiusInputSlot(QString value);

private slots:
    void deliverImage(const QImage &image);

private:
    void refreshSnapshot();
    void markTarget(bool source);
    void setRadiusAuto(bool value);
    // Image lock held by the callers of these.
    void allocateLocked(int width, int height);
    void clearLocked();
    void setRadiusLocked(double radius);
    bool drawSweep(const QVector<double> &sweep, const PlotParams &params);
    void fade(quint32 *colours);
    void markWritten(int from, int to);
    void drawLines(const QPolygonF &polygon, quint32 *colours);
    void drawDots(const QPolygonF &polygon, quint32 *colours);

    BaseSpectrumData *m_data;
    AnalyseTraceData *m_traces;

    // GUI thread.
    bool m_on = false;
    bool m_markSource = true;
    bool m_radiusAuto = true;
    Trace *m_target = nullptr;
    int m_enqueued = 0;
    QVector<double> m_lastEnqueued;

    // Guards everything below it up to the settings; a frame holds it
    // throughout. Lock order: this first, then the settings or queue lock.
    mutable std::mutex m_imageLock;
    double m_radius = 10.0;
    int m_type = DotType;
    const QColor m_baseColor{14, 18, 21, 0};
    const QList<int> m_stopAlphas;
    int m_width = 0;
    int m_height = 0;
    quint32 m_minHits = 1;
    quint32 m_maxHits = 100;
    int m_topRow = 0;
    int m_bottomRow = 0;
    // The rows any sweep has written since the last clear; empty when
    // from > to.
    int m_writtenFrom = 0;
    int m_writtenTo = -1;
    std::vector<quint8> m_alphas; // the dot type's intensity, one byte per pixel
    std::vector<quint32> m_hits;
    PictureSwap m_pictures; // ARGB32
    QImage m_lineImage;     // the line type's drawing of one sweep, reused
    QList<quint16> m_maxima;
    int m_lastMaxCount = -1;
    HitColourCache m_lineColours{MaxHits};

    PlotSnapshot m_settings;

    std::shared_ptr<RenderQueue> m_queue;
    RenderTask m_task{this};
};
