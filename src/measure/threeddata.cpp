#include "measure/threeddata.h"

#include "core/plot/plotmapping.h"
#include "core/plot/tracefillpolygon.h"
#include "core/style/colormaps.h"
#include "core/tasks/taskthreadpool.h"
#include "measure/litpixels.h"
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
    m_pictures.allocate(m_width, m_height, QImage::Format_RGB16);
    m_stamps.assign(pixels, 0);
    const int depth = m_height / 2;
    const int sweepWidth = m_width - depth;
    m_sweepImage =
        depth > 0 && sweepWidth > 0 ? QImage(sweepWidth, depth, QImage::Format_Alpha8) : QImage();
    m_sweepImage.fill(0);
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
    m_pictures.release();
    std::vector<qint32>().swap(m_stamps);
    std::deque<std::vector<qint32>>().swap(m_pixelLists);
    m_sweepImage = QImage();
    m_frameCount = 0;
    m_serial = 0;
}

size_t ThreeDData::heldBytes() const
{
    std::lock_guard<std::mutex> locker(m_imageLock);
    size_t bytes = m_pictures.heldBytes() + m_stamps.capacity() * sizeof(qint32);
    for (const std::vector<qint32> &list : m_pixelLists)
        bytes += list.capacity() * sizeof(qint32);
    bytes += size_t(m_sweepImage.sizeInBytes());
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
    m_pictures.clear();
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
            emit imageReady(publishedPicture());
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
    return m_pictures.current().copy();
}

// The picture itself, shared: the next frame writes the other one.
QImage ThreeDData::publishedPicture() const
{
    std::lock_guard<std::mutex> locker(m_imageLock);
    return m_pictures.current();
}

// Everything moves W - 1 entries towards the start: a pixel at (x, y) goes
// to (x + 1, y - 1). No sweep lives long enough to reach the last column,
// so nothing wraps into the next row. The picture moves as it is copied
// into the next one, `next`; the stamps move in place.
void ThreeDData::shiftOneStep(quint16 *next)
{
    const size_t step = size_t(m_width - 1);
    const size_t count = m_stamps.size();
    const auto *last = reinterpret_cast<const quint16 *>(m_pictures.currentBits());
    if (step == 0 || step >= count) {
        std::memcpy(next, last, count * sizeof(quint16));
        return;
    }
    std::memcpy(next, last + step, (count - step) * sizeof(quint16));
    std::memset(next + count - step, 0, step * sizeof(quint16));
    std::memmove(m_stamps.data(), m_stamps.data() + step, (count - step) * sizeof(qint32));
    std::memset(m_stamps.data() + count - step, 0, step * sizeof(qint32));
}

// The drawing of the sweep is blank again for the next one: only the rows
// the pen can have reached are wiped, not the whole drawing.
void ThreeDData::wipeSweepImage(const QPolygonF &polygon)
{
    if (polygon.isEmpty())
        return;
    const QRectF bounds = polygon.boundingRect();
    const int lastRow = m_sweepImage.height() - 1;
    const int from = std::clamp(int(std::floor(bounds.top())) - 1, 0, lastRow);
    const int to = std::clamp(int(std::ceil(bounds.bottom())) + 1, 0, lastRow);
    for (int y = from; y <= to; ++y)
        std::memset(m_sweepImage.scanLine(y), 0, size_t(m_sweepImage.bytesPerLine()));
}

// One sweep, Wt = W - Hh columns wide and Hh = H / 2 rows high, into the
// lower left of the picture; what was there recedes by one step first.
bool ThreeDData::drawSweep(const QVector<double> &sweep, const PlotParams &params)
{
    const int depth = m_height / 2;
    const int sweepWidth = m_width - depth;
    if (m_pictures.isNull() && depth > 0 && sweepWidth > 0)
        allocateLocked(); // released while switched off
    if (m_pictures.isNull() || depth <= 0 || sweepWidth <= 0 || m_sweepImage.isNull())
        return false;
    const QRect traceRect(0, 0, sweepWidth, depth);
    double lowest = 0.0;
    double highest = 0.0;
    if (!sweepLevelRange(sweep, lowest, highest))
        return false; // nothing but gaps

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
    // The picture so far moves one step as it goes into the next picture;
    // the first sweep after a clear starts from a blank one.
    auto *picture = reinterpret_cast<quint16 *>(m_pictures.nextBits());
    if (count > 0)
        shiftOneStep(picture);
    else
        std::memset(picture, 0, m_pictures.pixelBytes());
    if (count == depth && !m_pixelLists.empty()) {
        // The oldest sweep's pixels have moved one step per later sweep.
        const qint32 moved = qint32(m_width - 1) * count;
        const qint32 pixels = qint32(m_stamps.size());
        for (qint32 written : m_pixelLists.front()) {
            const qint32 q = written - moved;
            if (q < 0 || q >= pixels || m_stamps[size_t(q)] == 0)
                continue;
            // Older than the picture is deep; a newer sweep's pixel there stays.
            if (m_serial - m_stamps[size_t(q)] + 1 > depth) {
                picture[size_t(q)] = 0;
                m_stamps[size_t(q)] = 0;
            }
        }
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
        const uchar *line = m_sweepImage.constScanLine(y);
        quint16 colour = 0;
        bool colourKnown = false;
        const size_t rowStart = size_t(y + depth) * size_t(m_width);
        forEachLitPixel(line, sweepWidth, [&](int x) {
            if (!colourKnown) {
                // The level depends on the row alone.
                const double level = pointToValue(params, QPointF(x, y), traceRect).y();
                colour = quint16(gradientColor565(top, bottom, level));
                colourKnown = true;
            }
            const size_t index = rowStart + size_t(x);
            picture[index] = colour;
            m_stamps[index] = m_serial;
            written.push_back(qint32(index));
        });
    }
    m_pixelLists.push_back(std::move(written));
    m_pictures.flip();
    wipeSweepImage(polygon);
    return true;
}
