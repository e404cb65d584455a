#include "measure/threeddata.h"

#include "core/style/colormaps.h"
#include "core/tasks/taskthreadpool.h"
#include "model/mode/analysetracedata.h"
#include "model/settings/ampt.h"
#include "model/settings/basespectrumdata.h"
#include "model/trace/trace.h"

#include <QMutexLocker>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
TaskThreadPool *sharedPool = nullptr;
constexpr int initialWidth = 800;
constexpr int initialHeight = 600;
} // namespace

ThreeDData::ThreeDData(BaseSpectrumData *data, AnalyseTraceData *traces, QObject *parent)
    : QObject(parent), m_data(data), m_traces(traces)
{
    // The drawing thread hands its image over; the pixmap is made here.
    connect(this, &ThreeDData::imageReady, this,
            [this](const QImage &image) { emit sendThreeDPix(QPixmap::fromImage(image)); },
            Qt::QueuedConnection);
    setImageSize(initialWidth, initialHeight);
}

ThreeDData::~ThreeDData()
{
    {
        std::lock_guard<std::mutex> guard(m_life->mutex);
        m_life->alive = false;
    }
    if (m_taskRunning)
        pool()->stopTask(this);
}

void ThreeDData::setTaskPool(TaskThreadPool *pool)
{
    sharedPool = pool;
}

TaskThreadPool *ThreeDData::pool()
{
    if (sharedPool)
        return sharedPool;
    if (!m_ownPool)
        m_ownPool = new TaskThreadPool(this);
    return m_ownPool;
}

void ThreeDData::setState(const SwitchVariant &on)
{
    if (on.isOn()) {
        const Trace *trace = m_traces ? m_traces->currentTrace() : nullptr;
        if (trace && trace->state().type() == StateTraceVariant::Blank) {
            m_state.setOn(false);
            return;
        }
    } else if (!m_state.isOn()) {
        return;
    }
    m_state = on;
    if (!m_state.isOn() && m_taskRunning) {
        pool()->stopTask(this);
        m_taskRunning = false;
    }
    emit stateChanged();
    emit showThreeTimeSpeWidget(m_state.isOn());
    emit showSignal();
}

void ThreeDData::preset()
{
    setState(SwitchVariant(0));
}

void ThreeDData::setImageSize(int width, int height)
{
    QMutexLocker locker(&m_imageLock);
    emit updateSignal();
    width = std::max(width, 0);
    height = std::max(height, 0);
    m_image = QImage(width, height, QImage::Format_RGB16);
    m_ages = QVector<quint16>(width * height, 0);
    m_image.fill(0);
    m_frameCount = 0;
}

QSize ThreeDData::imageSize() const
{
    QMutexLocker locker(&m_imageLock);
    return m_image.size();
}

int ThreeDData::frameCount() const
{
    QMutexLocker locker(&m_imageLock);
    return m_frameCount;
}

void ThreeDData::clear()
{
    QMutexLocker locker(&m_imageLock);
    m_frameCount = 0;
    m_ages.fill(0);
    if (!m_image.isNull())
        m_image.fill(0);
}

void ThreeDData::enqueueTrace()
{
    const Trace *trace = m_traces ? m_traces->currentTrace() : nullptr;
    if (!trace)
        return;
    Sweep sweep;
    sweep.points = *const_cast<Trace *>(trace)->dataRef();
    if (sweep.points.isEmpty())
        return;
    const Ampt *ampt = m_data ? m_data->ampt : nullptr;
    sweep.refLevel = ampt ? ampt->refLevel().toDouble() : 0.0;
    sweep.bottomLevel = ampt ? ampt->bottomLevel().toDouble() : -100.0;
    {
        QMutexLocker locker(&m_queueLock);
        m_queue.push_back(std::move(sweep));
    }
    wakeRenderTask();
    emit updateSignal();
}

int ThreeDData::queuedCount() const
{
    QMutexLocker locker(&m_queueLock);
    return int(m_queue.size());
}

void ThreeDData::startRenderTask()
{
    if (!m_state.isOn() || m_taskRunning)
        return;
    m_taskRunning = true;
    std::shared_ptr<Life> life = m_life;
    pool()->startTask(
        [this, life] {
            std::lock_guard<std::mutex> guard(life->mutex);
            if (life->alive && renderQueued())
                emit imageReady(image());
        },
        TaskThreadPool::Waiting, this, true);
}

void ThreeDData::stopRenderTask()
{
    if (!m_state.isOn() || !m_taskRunning)
        return;
    m_taskRunning = false;
    pool()->stopTask(this);
}

void ThreeDData::wakeRenderTask()
{
    if (m_taskRunning)
        pool()->awakenWaitingTask(this);
}

bool ThreeDData::isRenderTaskRunning() const
{
    return m_taskRunning;
}

void ThreeDData::taskFinish()
{
    clear();
}

bool ThreeDData::renderQueued()
{
    QMutexLocker locker(&m_imageLock);
    bool drawn = false;
    // An awakening that comes while a frame is drawn is lost, so every
    // sweep waiting now is drawn, not only the oldest.
    for (;;) {
        Sweep sweep;
        {
            QMutexLocker queueLocker(&m_queueLock);
            if (m_queue.empty())
                break;
            sweep = std::move(m_queue.front());
            m_queue.pop_front();
        }
        if (m_image.isNull() || sweep.points.isEmpty())
            continue;
        drawSweep(sweep);
        drawn = true;
    }
    return drawn;
}

QImage ThreeDData::image() const
{
    QMutexLocker locker(&m_imageLock);
    return m_image.copy();
}

// Every pixel moves one column right and one row up, growing one sweep older;
// what has stood for H / 2 sweeps is erased. Image lock held.
void ThreeDData::ageAndShift()
{
    const int w = m_image.width();
    const int h = m_image.height();
    const int depth = h / 2;
    for (int y = 0; y + 1 < h; ++y) {
        auto *dst = reinterpret_cast<quint16 *>(m_image.scanLine(y));
        const auto *src = reinterpret_cast<const quint16 *>(m_image.constScanLine(y + 1));
        quint16 *dstAge = m_ages.data() + y * w;
        const quint16 *srcAge = m_ages.constData() + (y + 1) * w;
        std::memmove(dst + 1, src, sizeof(quint16) * size_t(w - 1));
        std::memmove(dstAge + 1, srcAge, sizeof(quint16) * size_t(w - 1));
        dst[0] = 0;
        dstAge[0] = 0;
        for (int x = 1; x < w; ++x) {
            if (dstAge[x] == 0)
                continue;
            if (++dstAge[x] > depth) {
                dstAge[x] = 0;
                dst[x] = 0;
            }
        }
    }
    if (h > 0) {
        std::memset(m_image.scanLine(h - 1), 0, size_t(m_image.bytesPerLine()));
        std::fill(m_ages.begin() + (h - 1) * w, m_ages.end(), quint16(0));
    }
}

// The sweep fills the lower half from the left edge, Wt = W - H / 2 columns
// wide; each column stands as high as the largest level of its points.
// Image lock held.
void ThreeDData::drawSweep(const Sweep &sweep)
{
    const int w = m_image.width();
    const int h = m_image.height();
    const int depth = h / 2;
    const int traceWidth = w - depth;
    if (depth <= 0 || traceWidth <= 0)
        return;
    if (m_frameCount > 0)
        ageAndShift();
    m_frameCount = std::min(m_frameCount + 1, depth);

    const double top = sweep.refLevel;
    const double bottom = sweep.bottomLevel;
    const double range = top - bottom;
    if (!(range > 0))
        return;
    const int n = sweep.points.size();
    const double *points = sweep.points.constData();
    QVector<quint16> rowColours(depth);
    for (int y = 0; y < depth; ++y)
        rowColours[y] = quint16(gradientColor565(top, bottom, top - range * (y + 0.5) / depth));

    for (int x = 0; x < traceWidth; ++x) {
        const int first = int(qint64(x) * n / traceWidth);
        const int last = std::max(first + 1, int(qint64(x + 1) * n / traceWidth));
        double level = points[std::min(first, n - 1)];
        for (int i = first + 1; i < last && i < n; ++i)
            level = std::max(level, points[i]);
        if (std::isnan(level))
            continue;
        const double fromTop = (top - level) / range * depth;
        const int firstRow = std::max(0, int(std::ceil(fromTop)));
        for (int y = firstRow; y < depth; ++y) {
            const int row = y + depth;
            reinterpret_cast<quint16 *>(m_image.scanLine(row))[x] = rowColours[y];
            m_ages[row * w + x] = 1;
        }
    }
}
