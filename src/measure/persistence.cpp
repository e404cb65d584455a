#include "measure/persistence.h"

#include "core/platform/querylog.h"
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

#include <QDebug>
#include <QMetaObject>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

TaskThreadPool *persistencePool = nullptr;
constexpr int initialWidth = 800;
constexpr int initialHeight = 600;
// A line-type hit adds trunc((1 - 0.01) x 20); a dot-type hit adds 20.
constexpr double lineGainLoss = 0.01;
constexpr quint32 lineHit = quint32((1.0 - lineGainLoss) * 20);
constexpr quint32 dotHit = 20;
constexpr int stopAlphaStep = 40;

bool sameDouble(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

// The dot of radius r around a point at a pixel corner: the pixels whose
// centres lie inside it, with the strength of a radial gradient from full at
// the centre to nothing at the edge, in 1/65536.
struct DotKernel
{
    double radius = -1.0;
    struct Cell
    {
        int dx;
        int dy;
        quint32 weight;
    };
    std::vector<Cell> cells;

    void build(double r)
    {
        radius = r;
        cells.clear();
        const int reach = int(std::ceil(r));
        for (int dy = -reach; dy < reach; ++dy) {
            for (int dx = -reach; dx < reach; ++dx) {
                const double d = std::hypot(dx + 0.5, dy + 0.5);
                if (d >= r)
                    continue;
                cells.push_back({dx, dy, quint32((1.0 - d / r) * 65536.0)});
            }
        }
    }
};

thread_local DotKernel dotKernel;

} // namespace

Persistence::Persistence(BaseSpectrumData *data, AnalyseTraceData *traces, QObject *parent)
    : SpectrumBase(parent), m_data(data), m_traces(traces), m_stopAlphas(stopAlphas(stopAlphaStep)),
      m_queue(std::make_shared<RenderQueue>())
{
    connect(this, &Persistence::updateCacheSignal, this, &Persistence::refreshSnapshot,
            Qt::DirectConnection);
    std::lock_guard<std::mutex> locker(m_imageLock);
    allocateLocked(initialWidth, initialHeight);
}

Persistence::~Persistence()
{
    // A task waiting for a sweep sees its stop at once.
    m_queue->wakeWaiters();
}

void Persistence::setTaskPool(TaskThreadPool *pool)
{
    persistencePool = pool;
}

double Persistence::radius() const
{
    std::lock_guard<std::mutex> locker(m_imageLock);
    return m_radius;
}

QList<int> Persistence::stopAlphas(int step)
{
    QList<int> alphas;
    const int down = std::min(step, 36);
    for (int alpha = 255; alpha >= 0 && alphas.size() < 10 && down > 0; alpha -= down)
        alphas.append(alpha);
    return alphas;
}

int Persistence::getMaxCount(QList<quint16> &maxima, quint32 maxHits)
{
    int result;
    if (maxima.isEmpty()) {
        result = int(maxHits);
    } else if (maxima.size() == 1) {
        result = maxima.first();
    } else if (quint16(maxima[0] + 3) < maxima[1]) {
        result = maxima[0];
        maxima[0] = quint16(maxima[0] + 3);
    } else {
        result = quint16(maxima.takeFirst() + 3);
    }
    return result;
}

// ---- GUI thread ------------------------------------------------------------

void Persistence::enqueueTrace()
{
    if (!m_target)
        return;
    const QVector<double> points = *m_target->dataRef();
    // The settings first: a changed axis starts the picture anew before the
    // sweep taken on it is queued.
    emit updateCacheSignal();
    m_queue->push(points);
    m_lastEnqueued = points;
    ++m_enqueued;
}

int Persistence::queuedCount() const
{
    return m_queue->size();
}

void Persistence::refreshSnapshot()
{
    const PlotSnapshot::Values now = PlotSnapshot::read(m_data);
    const PlotSnapshot::Values old = m_settings.load();
    const auto linearX = [](const PlotParams &p) {
        return p.freq.scaleType == 1 || p.freq.span == 0.0;
    };
    const bool changed = m_settings.isTaken() &&
                         (!sameDouble(old.params.ampt.refLevel, now.params.ampt.refLevel) ||
                          !sameDouble(old.dbPerDiv, now.dbPerDiv) ||
                          !sameDouble(old.params.freq.startFreq, now.params.freq.startFreq) ||
                          !sameDouble(old.params.freq.stopFreq, now.params.freq.stopFreq) ||
                          old.params.ampt.scaleType != now.params.ampt.scaleType ||
                          linearX(old.params) != linearX(now.params));
    // A frame takes the image lock before the settings lock; the settings
    // lock is only ever held for a copy, never while the image lock is awaited.
    if (changed) {
        const QSize size = imageSize();
        setImageSize(size.width(), size.height());
    }
    m_settings.store(now);
}

void Persistence::setImageSize(int width, int height)
{
    std::lock_guard<std::mutex> locker(m_imageLock);
    allocateLocked(width, height);
}

QSize Persistence::imageSize() const
{
    std::lock_guard<std::mutex> locker(m_imageLock);
    return QSize(m_width, m_height);
}

void Persistence::allocateLocked(int width, int height)
{
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    const size_t pixels = size_t(m_width) * size_t(m_height);
    m_pictures.allocate(m_width, m_height, QImage::Format_ARGB32);
    m_alphas.assign(pixels, 0);
    m_hits.assign(pixels, 0);
    if (pixels) {
        // Only which pixels the pen touched matters, and the pen lights the
        // same pixels in any format: one byte a pixel is the least to scan
        // and wipe.
        m_lineImage = QImage(m_width, m_height, QImage::Format_Alpha8);
        m_lineImage.fill(0);
    } else {
        m_lineImage = QImage();
    }
    clearLocked();
}

void Persistence::clear()
{
    std::lock_guard<std::mutex> locker(m_imageLock);
    clearLocked();
}

void Persistence::clearLocked()
{
    m_minHits = 1;
    m_maxHits = 100;
    m_topRow = 0;
    m_bottomRow = 0;
    m_writtenFrom = 0;
    m_writtenTo = -1;
    m_queue->drain();
    m_maxima.clear();
    m_pictures.clear();
    std::fill(m_hits.begin(), m_hits.end(), 0u);
    publishImage(QImage());
}

void Persistence::setRadius(double radius)
{
    {
        std::lock_guard<std::mutex> locker(m_imageLock);
        setRadiusLocked(radius);
    }
    emit showSignal();
}

void Persistence::setRadiusLocked(double radius)
{
    m_radius = std::isnan(radius) ? 1.0 : std::clamp(radius, 1.0, 20.0);
    allocateLocked(m_width, m_height);
}

void Persistence::markTarget(bool source)
{
    m_markSource = source;
    if (m_target)
        m_target->setMeasureSource(source);
}

void Persistence::setRadiusAuto(bool value)
{
    std::lock_guard<std::mutex> locker(m_imageLock);
    m_radiusAuto = value;
    if (value && m_data && m_data->ampt) {
        const double perDiv = std::clamp(m_data->ampt->scaleDiv().toDouble(), 2.0, 10.0);
        m_radius = 12.0 - perDiv;
    }
}

void Persistence::setState(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    if (on && m_target && m_target->state().type() != StateTraceVariant::Blank) {
        markTarget(true);
        setRadiusAuto(true);
        emit updateCacheSignal();
        std::shared_ptr<RenderQueue> queue = m_queue;
        m_task.start(
            persistencePool, TaskThreadPool::Polling, false,
            [queue] { queue->waitForSweep(); }, [this] { renderQueued(); },
            [queue] { queue->wakeWaiters(); });
    } else {
        markTarget(false);
        m_task.stop();
        m_queue->wakeWaiters();
    }
    emit showSignal();
}

void Persistence::perSwitchSlot(bool value)
{
    setState(value);
}

void Persistence::hideTraceSlot(bool value)
{
    if (m_target)
        markTarget(value);
    emit showSignal();
}

void Persistence::targetTraceSlot(int index)
{
    if (!m_traces || index < 0 || index >= m_traces->traces().size())
        return;
    if (m_target && m_target->index() == index + 1)
        return;
    if (m_target)
        m_target->setMeasureSource(false);
    m_target = m_traces->trace(index);
    if (m_target)
        m_target->setMeasureSource(m_markSource);
    if (m_on) {
        const QSize size = imageSize();
        setImageSize(size.width(), size.height());
    }
    emit showSignal();
}

void Persistence::typeSwitchSlot(int index)
{
    {
        std::lock_guard<std::mutex> locker(m_imageLock);
        m_type = index;
        allocateLocked(m_width, m_height);
    }
    emit showSignal();
}

void Persistence::radiusAutoSlot(bool value)
{
    setRadiusAuto(value);
    emit showSignal();
}

void Persistence::radiusStepSlot(bool up)
{
    {
        std::lock_guard<std::mutex> locker(m_imageLock);
        QVariant value(m_radius);
        stepVariantBy(value, up, 1.0);
        setRadiusLocked(value.toDouble());
    }
    emit showSignal();
}

void Persistence::radiusWheelSlot(int count)
{
    {
        std::lock_guard<std::mutex> locker(m_imageLock);
        QVariant value(m_radius);
        wheelVariantBy(value, count, 0.1);
        setRadiusLocked(value.toDouble());
    }
    emit showSignal();
}

void Persistence::radiusInputSlot(QString value, uchar u)
{
    Q_UNUSED(u) // a radius is in pixels whatever unit key comes with it
    bool ok = false;
    const double radius = value.trimmed().toDouble(&ok);
    if (ok)
        setRadius(radius);
}

void Persistence::radiusInputSlot(QString value)
{
    radiusInputSlot(value, 0);
}

void Persistence::taskFinish()
{
    clear();
}

void Persistence::publishImage(const QImage &image)
{
    QMetaObject::invokeMethod(this, "deliverImage", Qt::QueuedConnection, Q_ARG(QImage, image));
}

void Persistence::deliverImage(const QImage &image)
{
    emit sendPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
}

// ---- drawing (pool thread, or the caller in tests) -------------------------

QImage Persistence::image() const
{
    std::lock_guard<std::mutex> locker(m_imageLock);
    return m_pictures.current().copy();
}

std::vector<quint32> Persistence::hits() const
{
    std::lock_guard<std::mutex> locker(m_imageLock);
    return m_hits;
}

bool Persistence::renderQueued()
{
    std::lock_guard<std::mutex> locker(m_imageLock);
    // Every sweep waiting is drawn; the picture leaves once, at the end.
    const bool drawn = m_queue->drawEach([this](const QVector<double> &sweep) {
        return drawSweep(sweep, m_settings.load().params);
    });
    // The picture itself leaves, shared: the next sweep fades it into the
    // other picture.
    if (drawn)
        publishImage(m_pictures.current());
    return drawn;
}

bool Persistence::drawSweep(const QVector<double> &sweep, const PlotParams &params)
{
    if (m_pictures.isNull())
        return false;
    const QRect plotRect(0, 0, m_width, m_height);
    double lowest = 0.0;
    double highest = 0.0;
    if (!sweepLevelRange(sweep, lowest, highest))
        return false;
    const QPolygonF polygon = traceFillPolygon(sweep, params, plotRect);

    const double topY = valueToPoint(0.0, highest, params, plotRect, false).y();
    const double bottomY = valueToPoint(0.0, lowest, params, plotRect, false).y();
    const double lastRow = m_height - 1;
    m_topRow = std::min(m_topRow, int(std::clamp(std::floor(topY), 0.0, lastRow)));
    m_bottomRow = std::max(m_bottomRow, int(std::clamp(std::ceil(bottomY), 0.0, lastRow)));

    auto *colours = reinterpret_cast<quint32 *>(m_pictures.nextBits());
    fade(colours);
    m_lineColours.forget(); // the user's colours may have changed since the last frame
    if (m_type == LineType)
        drawLines(polygon, colours);
    else
        drawDots(polygon, colours);
    m_pictures.flip();
    return true;
}

// Alpha and hits lose one step per sweep; the last picture fades into
// the next one. For alphas up to 255, trunc(a - 0.0005 a) is a - 1, so the
// fade runs in integers. Written without branches and in blocks of a fixed
// length, so that the compiler turns each block into a few vector
// instructions.
void Persistence::fade(quint32 *colours)
{
    constexpr size_t block = 16;
    // The two pictures never overlap; said so, the compiler vectorises.
    const auto fadeColours = [](const quint32 *__restrict from, quint32 *__restrict to,
                                size_t count) {
        for (size_t k = 0; k < count; ++k) {
            const quint32 c = from[k];
            to[k] = c - (quint32((c >> 24) != 0) << 24);
        }
    };
    const auto fadeHits = [](quint32 *hits, size_t count) {
        for (size_t k = 0; k < count; ++k) {
            const quint32 h = std::min(hits[k], MaxHits);
            hits[k] = h - quint32(h != 0);
        }
    };
    // Rows no sweep has written since the clear are blank in both pictures
    // and have no hits: fading changes nothing there.
    if (m_writtenTo < m_writtenFrom)
        return;
    const size_t start = size_t(m_writtenFrom) * size_t(m_width);
    const size_t n = size_t(m_writtenTo - m_writtenFrom + 1) * size_t(m_width);
    const quint32 *last = reinterpret_cast<const quint32 *>(m_pictures.currentBits()) + start;
    quint32 *next = colours + start;
    quint32 *hits = m_hits.data() + start;
    const size_t whole = n - n % block;
    for (size_t i = 0; i < whole; i += block)
        fadeColours(last + i, next + i, block);
    fadeColours(last + whole, next + whole, n - whole);
    for (size_t i = 0; i < whole; i += block)
        fadeHits(hits + i, block);
    fadeHits(hits + whole, n - whole);
}

void Persistence::markWritten(int from, int to)
{
    if (from > to)
        return;
    if (m_writtenTo < m_writtenFrom) {
        m_writtenFrom = from;
        m_writtenTo = to;
    } else {
        m_writtenFrom = std::min(m_writtenFrom, from);
        m_writtenTo = std::max(m_writtenTo, to);
    }
}

void Persistence::drawLines(const QPolygonF &polygon, quint32 *colours)
{
    if (polygon.isEmpty())
        return;
    {
        QPainter painter(&m_lineImage);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(Qt::white, 1));
        painter.drawPolyline(polygon);
    }
    // The antialiased pen reaches one row past the points on either side;
    // only those rows are read and wiped for the next sweep.
    const QRectF bounds = polygon.boundingRect();
    const int firstRow = std::max(0, int(std::floor(bounds.top())) - 1);
    const int lastRow = std::min(m_height - 1, int(std::ceil(bounds.bottom())) + 1);
    // The bottom row counts too: a flat sweep lies on a single row.
    const int scanFrom = std::max(firstRow, m_topRow);
    const int scanTo = std::min(lastRow, m_bottomRow);
    // Each pixel the pen touched is wiped as it is read, so the drawing is
    // blank again for the next sweep without a pass over the whole picture.
    for (int y = scanFrom; y <= scanTo; ++y) {
        uchar *line = m_lineImage.scanLine(y);
        const size_t row = size_t(y) * size_t(m_width);
        forEachLitPixel(line, m_width, [&](int x) {
            line[x] = 0;
            const size_t i = row + size_t(x);
            const quint32 h = std::min(lineHit + m_hits[i], MaxHits);
            m_hits[i] = h;
            if (h > m_maxHits || h < m_minHits) {
                m_maxHits = std::max(m_maxHits, h);
                m_minHits = std::min(m_minHits, h);
                m_lineColours.forget(); // every count's colour moves with the range
            }
            colours[i] = m_lineColours.colour(h, [this](quint32 hits) {
                return gradientColor(m_baseColor, m_maxHits, m_minHits, hits, m_stopAlphas);
            });
        });
    }
    markWritten(scanFrom, scanTo);
    // Rows the pen reached outside the rows scanned are wiped whole.
    for (int y = firstRow; y <= lastRow; ++y) {
        if (y < scanFrom || y > scanTo)
            std::memset(m_lineImage.scanLine(y), 0, size_t(m_width));
    }
}

void Persistence::drawDots(const QPolygonF &polygon, quint32 *colours)
{
    for (const QPointF &p : polygon) {
        const int x = int(p.x());
        const int y = int(p.y());
        if (p.x() < 0 || p.y() < 0 || x >= m_width || y >= m_height)
            continue;
        const size_t i = size_t(x) + size_t(y) * size_t(m_width);
        m_hits[i] = std::min(m_hits[i] + dotHit, MaxHits);
        markWritten(y, y);
        if (m_hits[i] > m_maxHits) {
            m_maxHits = m_hits[i];
            m_maxima.append(quint16(m_maxHits));
        }
    }
    const int normaliser = std::max(1, getMaxCount(m_maxima, m_maxHits));
    if (normaliser != m_lastMaxCount) {
        qCDebug(queryLog) << "getMaxCount" << normaliser << m_maxima;
        m_lastMaxCount = normaliser;
    }

    // A soft dot per lit pixel, composed over the others as a painter would
    // compose a radial gradient brush (source over); done by hand, since a
    // gradient brush per dot costs microseconds per dot.
    if (dotKernel.radius != m_radius)
        dotKernel.build(m_radius);
    std::fill(m_alphas.begin(), m_alphas.end(), quint8(0));
    for (int y = m_topRow; y <= m_bottomRow; ++y) {
        const quint32 *hitRow = m_hits.data() + size_t(y) * size_t(m_width);
        for (int x = 0; x < m_width; ++x) {
            const quint32 c = hitRow[x];
            if (c == 0)
                continue;
            // Hits past the slowly rising normaliser are as bright as it gets.
            const quint32 strength = std::min<quint32>(255, quint32(double(c) / normaliser * 255));
            for (const DotKernel::Cell &cell : dotKernel.cells) {
                const int px = x + cell.dx;
                const int py = y + cell.dy;
                if (px < 0 || py < 0 || px >= m_width || py >= m_height)
                    continue;
                quint8 &dst = m_alphas[size_t(px) + size_t(py) * size_t(m_width)];
                const quint32 src = (strength * cell.weight) >> 16;
                dst = quint8(src + (dst * (255 - src) + 127) / 255);
            }
        }
    }

    markWritten(m_topRow, m_bottomRow);
    quint32 palette[256];
    for (int a = 0; a < 256; ++a)
        palette[a] = gradientColor(m_baseColor, 255, 1, a, m_stopAlphas);
    for (int y = m_topRow; y <= m_bottomRow; ++y) {
        const size_t row = size_t(y) * size_t(m_width);
        for (int x = 0; x < m_width; ++x)
            colours[row + size_t(x)] = palette[m_alphas[row + size_t(x)]];
    }
}
