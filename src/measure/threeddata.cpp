#include "measure/threeddata.h"

#include "core/plot/plotmapping.h"
#include "core/plot/tracefillpolygon.h"
#include "core/style/colormaps.h"
#include "core/tasks/taskthreadpool.h"
#include "measure/renderqueue.h"
#include "model/mode/analysetracedata.h"
#include "model/settings/ampt.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/frequency.h"
#include "model/settings/sweep.h"
#include "model/trace/trace.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
TaskThreadPool *threeDPool = nullptr;
constexpr int initialThreeDWidth = 800;
constexpr int initialThreeDHeight = 600;
} // namespace

ThreeDData::ThreeDData(BaseSpectrumData *data, AnalyseTraceData *traces, QObject *parent)
    : QObject(parent), m_data(data), m_traces(traces), m_queue(std::make_shared<RenderQueue>())
{
    // The drawing thread hands its image over; the pixmap is made here.
    connect(
        this, &ThreeDData::imageReady, this,
        [this](const QImage &image) { emit sendThreeDPix(QPixmap::fromImage(image)); },
        Qt::QueuedConnection);
    // Connected first, so that the first frame already has the settings.
    connect(this, &ThreeDData::updateSignal, this, &ThreeDData::refreshSnapshot,
            Qt::DirectConnection);
    setImageSize(initialThreeDWidth, initialThreeDHeight);
}

ThreeDData::~ThreeDData() = default;

void ThreeDData::setTaskPool(TaskThreadPool *pool)
{
    threeDPool = pool;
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
    if (!m_state.isOn()) {
        m_task.stop();
        releaseBuffers();
    }
    emit stateChanged();
    emit showThreeTimeSpeWidget(m_state.isOn());
    emit showSignal();
}

void ThreeDData::preset()
{
    setState(SwitchVariant(0));
}

void ThreeDData::refreshSnapshot()
{
    m_settings.store(PlotSnapshot::read(m_data));
}

void ThreeDData::setImageSize(int width, int height)
{
    std::lock_guard<std::mutex> locker(m_imageLock);
    emit updateSignal();
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    allocateLocked();
}

void ThreeDData::allocateLocked()
{
    const size_t pixels = size_t(m_width) * size_t(m_height);
    m_buffer.assign(pixels, 0);
    m_stamps.assign(pixels, 0);
    m_image = pixels ? QImage(reinterpret_cast<uchar *>(m_buffer.data()), m_width, m_height,
                              m_width * int(sizeof(quint16)), QImage::Format_RGB16)
                     : QImage();
    const int depth = m_height / 2;
    const int sweepWidth = m_width - depth;
    m_sweepImage =
        depth > 0 && sweepWidth > 0 ? QImage(sweepWidth, depth, QImage::Format_RGB16) : QImage();
    clearLocked();
}

// Switched off, the picture's memory goes back: the stamps, the pixel lists
// of up to H / 2 sweeps and the images would otherwise stay at their peak for
// as long as the program runs. The size is kept; the next sweep drawn
// allocates them again.
void ThreeDData::releaseBuffers()
{
    m_queue->drain();
    std::lock_guard<std::mutex> locker(m_imageLock);
    std::vector<quint16>().swap(m_buffer);
    std::vector<qint32>().swap(m_stamps);
    std::deque<std::vector<qint32>>().swap(m_pixelLists);
    m_image = QImage();
    m_sweepImage = QImage();
    m_published = QImage();
    m_frameCount = 0;
    m_serial = 0;
}

size_t ThreeDData::heldBytes() const
{
    std::lock_guard<std::mutex> locker(m_imageLock);
    size_t bytes = m_buffer.capacity() * sizeof(quint16) + m_stamps.capacity() * sizeof(qint32);
    for (const std::vector<qint32> &list : m_pixelLists)
        bytes += list.capacity() * sizeof(qint32);
    bytes += size_t(m_sweepImage.sizeInBytes()) + size_t(m_published.sizeInBytes());
    return bytes;
}

QSize ThreeDData::imageSize() const
{
    std::lock_guard<std::mutex> locker(m_imageLock);
    return QSize(m_width, m_height);
}

int ThreeDData::frameCount() const
{
    std::lock_guard<std::mutex> locker(m_imageLock);
    return m_frameCount;
}

void ThreeDData::clear()
{
    std::lock_guard<std::mutex> locker(m_imageLock);
    clearLocked();
}

void ThreeDData::clearLocked()
{
    m_frameCount = 0;
    m_serial = 0;
    std::fill(m_stamps.begin(), m_stamps.end(), 0);
    std::fill(m_buffer.begin(), m_buffer.end(), quint16(0));
    m_pixelLists.clear();
}

void ThreeDData::enqueueTrace()
{
    Trace *trace = m_traces ? m_traces->currentTrace() : nullptr;
    if (!trace)
        return;
    const QVector<double> points = *trace->dataRef();
    if (points.isEmpty())
        return;
    // The settings first: the sweep is drawn against the axes it was taken on.
    emit updateSignal();
    m_queue->push(points);
    wakeRenderTask();
}

int ThreeDData::queuedCount() const
{
    return m_queue->size();
}

void ThreeDData::startRenderTask()
{
    if (!m_state.isOn())
        return;
    m_task.start(threeDPool, TaskThreadPool::Waiting, true, {}, [this] {
        if (renderQueued())
            emit imageReady(publishedCopy());
    });
}

void ThreeDData::stopRenderTask()
{
    if (m_state.isOn())
        m_task.stop();
}

void ThreeDData::wakeRenderTask()
{
    m_task.wake();
}

bool ThreeDData::isRenderTaskRunning() const
{
    return m_task.isRunning();
}

void ThreeDData::taskFinish()
{
    clear();
}

bool ThreeDData::renderQueued()
{
    std::lock_guard<std::mutex> locker(m_imageLock);
    // An awakening that comes while a frame is drawn is lost, so every
    // sweep waiting now is drawn, not only the oldest.
    const bool drawn = m_queue->drawEach([this](const QVector<double> &sweep) {
        return drawSweep(sweep, m_settings.load().params);
    });
    return drawn;
}

QImage ThreeDData::image() const
{
    std::lock_guard<std::mutex> locker(m_imageLock);
    return m_image.copy();
}

// The copy's memory is reused once the GUI thread has let go of the last
// one: a fresh block per frame costs more in page faults than the copy.
QImage ThreeDData::publishedCopy()
{
    std::lock_guard<std::mutex> locker(m_imageLock);
    if (m_image.isNull())
        return QImage();
    if (m_published.size() != m_image.size() || !m_published.isDetached())
        m_published = QImage(m_width, m_height, QImage::Format_RGB16);
    for (int y = 0; y < m_height; ++y)
        std::memcpy(m_published.scanLine(y), m_image.constScanLine(y), size_t(m_width) * 2);
    return m_published;
}

// Everything moves W - 1 entries towards the start: a pixel at (x, y) goes
// to (x + 1, y - 1). No sweep lives long enough to reach the last column,
// so nothing wraps into the next row.
void ThreeDData::shiftOneStep()
{
    const size_t step = size_t(m_width - 1);
    const size_t count = m_buffer.size();
    if (step == 0 || step >= count)
        return;
    std::memmove(m_buffer.data(), m_buffer.data() + step, (count - step) * sizeof(quint16));
    std::memset(m_buffer.data() + count - step, 0, step * sizeof(quint16));
    std::memmove(m_stamps.data(), m_stamps.data() + step, (count - step) * sizeof(qint32));
    std::memset(m_stamps.data() + count - step, 0, step * sizeof(qint32));
}

// One sweep, Wt = W - Hh columns wide and Hh = H / 2 rows high, into the
// lower left of the picture; what was there recedes by one step first.
bool ThreeDData::drawSweep(const QVector<double> &sweep, const PlotParams &params)
{
    const int depth = m_height / 2;
    const int sweepWidth = m_width - depth;
    if (m_buffer.empty() && depth > 0 && sweepWidth > 0)
        allocateLocked(); // released while switched off
    if (m_buffer.empty() || depth <= 0 || sweepWidth <= 0 || m_sweepImage.isNull())
        return false;
    const QRect traceRect(0, 0, sweepWidth, depth);
    double lowest = 0.0;
    double highest = 0.0;
    if (!sweepLevelRange(sweep, lowest, highest))
        return false; // nothing but gaps

    m_sweepImage.fill(0);
    const QPolygonF polygon = traceFillPolygon(sweep, params, traceRect);
    if (!polygon.isEmpty()) {
        QPainter painter(&m_sweepImage);
        painter.setPen(QPen(Qt::white, 1));
        painter.drawPolyline(polygon);
    }
    // A level above the reference or below the scale lies outside the
    // sweep's rows: both limits stay inside the drawing. The bottom row
    // counts too: a flat sweep lies on a single row.
    const double topY = valueToPoint(0.0, highest, params, traceRect, false).y();
    const double bottomY = valueToPoint(0.0, lowest, params, traceRect, false).y();
    const int topRow = int(std::clamp(std::floor(topY), 0.0, double(depth - 1)));
    const int bottomRow = int(std::clamp(std::ceil(bottomY), 0.0, double(depth - 1)));

    const int count = m_frameCount;
    ++m_serial;
    if (count > 0) {
        if (count == depth && !m_pixelLists.empty()) {
            const qint32 moved = qint32(m_width - 1) * (count - 1);
            const qint32 pixels = qint32(m_buffer.size());
            for (qint32 written : m_pixelLists.front()) {
                const qint32 q = written - moved;
                if (q < 0 || q >= pixels || m_stamps[size_t(q)] == 0)
                    continue;
                // Older than the picture is deep; a newer sweep's pixel there stays.
                if (m_serial - m_stamps[size_t(q)] + 1 > depth) {
                    m_buffer[size_t(q)] = 0;
                    m_stamps[size_t(q)] = 0;
                }
            }
        }
        shiftOneStep();
    }
    // The oldest sweep's list lends its memory to the new one: a fresh
    // block per frame costs page faults.
    std::vector<qint32> written;
    if (count + 1 > depth) {
        m_frameCount = depth;
        if (!m_pixelLists.empty()) {
            written = std::move(m_pixelLists.front());
            written.clear();
            m_pixelLists.pop_front();
        }
    } else {
        m_frameCount = count + 1;
    }

    const double top = params.ampt.refLevel;
    const double bottom = top - 10.0 * params.ampt.scaleDiv;
    written.reserve(m_pixelLists.empty() ? size_t(sweepWidth) : m_pixelLists.back().size() + 64);
    for (int y = topRow; y <= bottomRow; ++y) {
        const auto *line = reinterpret_cast<const quint16 *>(m_sweepImage.constScanLine(y));
        quint16 colour = 0;
        bool colourKnown = false;
        const size_t rowStart = size_t(y + depth) * size_t(m_width);
        for (int x = 0; x < sweepWidth; ++x) {
            if (line[x] == 0) {
                // Most of a row is dark: skip it four pixels at a time.
                while (x + 4 < sweepWidth &&
                       (line[x + 1] | line[x + 2] | line[x + 3] | line[x + 4]) == 0)
                    x += 4;
                continue;
            }
            if (!colourKnown) {
                // The level depends on the row alone.
                const double level = pointToValue(params, QPointF(x, y), traceRect).y();
                colour = quint16(gradientColor565(top, bottom, level));
                colourKnown = true;
            }
            const size_t index = rowStart + size_t(x);
            m_buffer[index] = colour;
            m_stamps[index] = m_serial;
            written.push_back(qint32(index));
        }
    }
    m_pixelLists.push_back(std::move(written));
    return true;
}
