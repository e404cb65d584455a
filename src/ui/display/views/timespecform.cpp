/*
 * Turns each completed sweep of the current trace into one coloured row of a waterfall and paints
 * it beside a colour bar with level labels. Sweeps arrive by two ways, the timer's updateTimeSpec
 * and the realtime signal's onTraceData, and both go through takeSweep, which adds a line only for
 * a sweep this view has not yet taken. The row is mapped from trace points to columns, then from
 * levels to colours. Painting only reads the stored picture, and show, resize and hide events
 * govern the timer and restart the picture.
 */
#include "ui/display/views/timespecform.h"

#include "analysis/mode/analysemode.h"
#include "core/values/switchvariants.h"
#include "measure/measure.h"
#include "model/settings/ampt.h"
#include "model/settings/frequency.h"
#include "model/settings/sweep.h"
#include "model/trace/trace.h"
#include "hub/spectrum.h"
#include "model/realtime/realtimedatahandle.h"
#include "ui/display/plot/displayhub.h"
#include "ui/display/views/liverefresh.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

bool TimeSpecForm::paintEnabled = false;
// Empty until the first view is constructed; colorOf gives black until then.
QList<QColor> TimeSpecForm::scaleColors;

namespace {

constexpr int levelLabelCount = 10;
const QColor barOutline(14, 18, 21);
const QColor colourBarTextColour(120, 120, 120);

// A channel moved by the truncated fraction, wrapped into a byte.
int channelStep(double fraction)
{
    // The callers' fractions lie in 0 to 1, so a step of 255 * fraction stays within 0 to 255.
    return int(fraction) % 256;
}

// The level breakpoints of the colour scale from the reference down: the
// positions 0, 0.1, 0.3, 0.5, 0.7, 0.9 and 1 of the bar. Computed for every
// pixel, so kept on the stack.
struct Breakpoints
{
    static constexpr int capacity = 16;
    // Each inner step is two tenths of the range, the first and last one tenth: reference 0,
    // bottom -100 and 7 colours give 0, -10, -30, -50, -70, -90 and -100. The clamp keeps the
    // count within the array.
    Breakpoints(double ref, double bottom, int colours) : count(std::clamp(colours, 1, capacity))
    {
        const double d = (ref - bottom) / 10;
        levels[0] = ref;
        for (int e = 1; e < count; ++e)
            levels[e] = levels[e - 1] - ((e == 1 || e == count - 1) ? d : 2 * d);
    }
    int count;
    double levels[capacity];
};

} // namespace

TimeSpecForm::TimeSpecForm(AnalyseMode *mode, QWidget *parent)
    : QFrame(parent), m_timer(this), m_mode(mode)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("TimeSpecForm"));
    resize(400, 300);
    setWindowTitle(QStringLiteral("Frame"));

    m_horizontalLayout = new QHBoxLayout(this);
    m_horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_horizontalLayout->setSpacing(0);
    m_horizontalLayout->setContentsMargins(5, 0, 0, 0);
    m_tagLabelLayout = new QGridLayout;
    m_tagLabelLayout->setObjectName(QStringLiteral("tagLabelLayout"));
    m_showTimeFrame = new QVBoxLayout;
    m_showTimeFrame->setObjectName(QStringLiteral("showTimeFrame"));
    m_horizontalLayout->addLayout(m_tagLabelLayout);
    m_horizontalLayout->addLayout(m_showTimeFrame, 1);

    // The entries colour the bar's gradient, while colorOf takes only their number and has its
    // blends written out. A changed colour must be changed in both places.
    scaleColors = {QColor(Qt::darkRed), QColor(Qt::red),  QColor(Qt::yellow),  QColor(Qt::green),
                   QColor(Qt::cyan),    QColor(Qt::blue), QColor(Qt::darkBlue)};

    m_timer.setInterval(minRefreshIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &TimeSpecForm::updateTimeSpec);

    // The texts 0 to 90 are placeholders; setRefLevel replaces them with levels at the first
    // paint.
    for (int i = 0; i < levelLabelCount; ++i) {
        auto *label = new QLabel(QString::number(i * 10), this);
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        m_tagLabelLayout->addWidget(label, i, 0);
        m_tagLabelLayout->setRowStretch(i, 0);
        m_levelLabels.append(label);
    }
    m_tagLabelLayout->addItem(new QSpacerItem(5, 5), levelLabelCount, 0);

    // The first sweep seen only registers the view, so a line is never made
    // of a sweep that was under way when the view arrived.
    if (Trace *trace = m_mode ? m_mode->currentTrace() : nullptr)
        trace->takeNewSweep(this);
    // Switched off, the picture's memory goes back; switched on again the
    // view starts a new picture anyway.
    if (auto *measure = m_mode ? qobject_cast<Measure *>(m_mode->measure()) : nullptr)
        connect(measure, &Measure::showTimeSpeWidget, this, [this](bool shown) {
            if (!shown)
                releasePicture();
        });
    if (Spectrum *hub = DisplayHub::spectrum()) {
        if (hub->realTimeDataHandle())
            connect(hub->realTimeDataHandle(), &RealTimeDataHandle::tracDataChanged, this,
                    &TimeSpecForm::onTraceData);
    }
}

TimeSpecForm::~TimeSpecForm() = default;

QColor TimeSpecForm::colorOf(double x, double ref, double bottom)
{
    const int n = scaleColors.size();
    const Breakpoints bp(ref, bottom, n);
    const double *L = bp.levels;
    // The count is tested first, so the list is long enough before L[n - 1] is read. NaN needs its
    // own test because every comparison with it is false, and a range that is empty or reversed
    // would divide by zero or blend backwards.
    if (n < 7 || std::isnan(x) || x > L[0] || x < L[n - 1] || !(L[0] > L[n - 1]))
        return QColor(Qt::black);
    // Runs from 0 at the segment's upper breakpoint to 1 at its lower one. With reference 0 and
    // bottom -100, level -20 lies halfway between -10 and -30, so it becomes (255, 127, 0).
    auto fraction = [L](int e, double x) { return (L[e - 1] - x) / (L[e - 1] - L[e]); };
    // A level exactly on a breakpoint falls to the segment below with fraction 0. Neighbouring
    // segments meet in the same colour there, so the scale has no jump.
    if (x > L[1])
        return QColor(128 + channelStep(127 * fraction(1, x)), 0, 0);
    if (x > L[2])
        return QColor(255, channelStep(255 * fraction(2, x)), 0);
    if (x > L[3])
        return QColor(255 - channelStep(255 * fraction(3, x)), 255, 0);
    if (x > L[4])
        return QColor(0, 255, channelStep(255 * fraction(4, x)));
    if (x > L[5])
        return QColor(0, 255 - channelStep(255 * fraction(5, x)), 255);
    return QColor(0, 0, 255 - channelStep(127 * fraction(6, x)));
}

QColor TimeSpecForm::colorOf(double x) const
{
    const Ampt *ampt = m_mode ? m_mode->ampt() : nullptr;
    if (!ampt)
        return QColor(Qt::black);
    return colorOf(x, ampt->refLevel().toDouble(), ampt->bottomLevel().toDouble());
}

QVector<int> TimeSpecForm::columnPoints(int width, int points, int traceSize, double start,
                                        double stop, bool logAxis)
{
    QVector<int> map(std::max(width, 0), 0);
    if (traceSize <= 0)
        return map;
    const double span = stop - start;
    double lo = 0;
    double hi = 0;
    // A span below 1 falls back to the linear mapping.
    if (logAxis && span >= 1) {
        // A start at zero has no logarithm, so the axis then begins at 1.
        lo = start < 1e-10 ? 0.0 : std::log10(start);
        hi = std::log10(stop);
    } else {
        logAxis = false;
    }
    // Linear columns pin both ends of the trace: with 101 columns and 1001 points, column 50 shows
    // point 500 and column 100 point 1000.
    for (int x = 0; x < width; ++x) {
        double index;
        if (logAxis) {
            const double f = std::pow(10.0, lo + x * (hi - lo) / width);
            // The points are evenly spaced in frequency, so the column's frequency is turned back
            // into a linear position. From 10 to 1000 with 100 columns and 100 points, column 50
            // is at 100 and shows point 9.
            index = points * (f - start) / span;
        } else {
            // A picture one column wide shows the first point.
            index = width > 1 ? double(x) * (points - 1) / (width - 1) : 0.0;
        }
        // The trace may hold fewer points than the sweep setting says, and the clamp keeps the
        // index inside it. A result that is not finite shows the first point.
        const double clamped = std::isfinite(index) ? std::clamp(index, 0.0, double(traceSize - 1))
                                                    : 0.0;
        map[x] = int(clamped);
    }
    return map;
}

QRect TimeSpecForm::colorBarRect() const
{
    const QRect c = contentsRect();
    // pictureRect and paintEvent compute the same x0; the three must agree or the bar and the
    // picture drift apart.
    const int x0 = c.left() + m_levelLabels.first()->width() + 15;
    return QRect(QPoint(x0, c.top() + 5), QPoint(x0 + 29, c.bottom() - 5));
}

QRect TimeSpecForm::pictureRect() const
{
    const QRect c = contentsRect();
    const int x0 = c.left() + m_levelLabels.first()->width() + 15;
    // The picture starts five pixels right of the 30-pixel bar. With contents of 400 by 300 at the
    // origin and labels 30 wide, x0 is 45 and the picture is 315 by 290 at (80, 6), which leaves
    // five columns free on the right.
    const int w = c.width() - x0 - 40;
    const int h = (c.bottom() - 5) - (c.top() + 5) + 1;
    return QRect(x0 + 35, c.top() + 6, std::max(w, 0), std::max(h, 0));
}

void TimeSpecForm::updateTimeSpec()
{
    auto *measure = m_mode ? qobject_cast<Measure *>(m_mode->measure()) : nullptr;
    if (!measure || !measure->timeSpectrumState().isOn()) {
        m_timer.stop();
        return;
    }
    // Each tick adopts the present sweep time, and comes before the single-sweep test so that the
    // timer keeps running and continuous sweep is picked up again.
    m_timer.start(liveRefreshPeriodMs(m_mode->sweep()));
    if (m_mode->sweep()->mode().isSingle())
        return;
    // Finds nothing new when onTraceData has already taken the sweep; the repaint below then shows
    // the line added there.
    takeSweep();
    update();
}

void TimeSpecForm::onTraceData()
{
    if (acquiring())
        takeSweep();
}

// Shown, switched on and in continuous sweep.
bool TimeSpecForm::acquiring() const
{
    const auto *measure = m_mode ? qobject_cast<Measure *>(m_mode->measure()) : nullptr;
    // paintEnabled is shared by all views, while the timer is this view's own. A non-null measure
    // also implies a mode, so the sweep can be read.
    return paintEnabled && m_timer.isActive() && measure && measure->timeSpectrumState().isOn() &&
           !m_mode->sweep()->mode().isSingle();
}

bool TimeSpecForm::takeSweep()
{
    Trace *trace = m_mode->currentTrace();
    if (!trace || !trace->takeNewSweep(this))
        return false;
    const QVector<double> *points = trace->dataRef();
    // Equal data pointers mean the copy already shares the trace's buffer. constData is used
    // because data() on a shared vector would detach it and copy every point.
    if (m_traceCopy.constData() != points->constData())
        m_traceCopy = *points;
    addLine();
    return true;
}

// One row of the new line, coloured per column from the trace copy.
void TimeSpecForm::addLine()
{
    if (m_traceCopy.isEmpty() || !paintEnabled)
        return;
    const QRect picture = pictureRect();
    // After a show, a resize or a release the waterfall is empty, and this is where it gets its
    // size. Any mismatch, even from wider labels, drops the lines drawn so far.
    if (picture.width() != m_waterfall.width() || picture.height() != m_waterfall.height())
        m_waterfall.reset(picture.width(), picture.height());
    QRgb *row = m_waterfall.addLine();
    // No row exists when the picture has no width or is less than two pixels high.
    if (!row)
        return;
    const Frequency *freq = m_mode->frequency();
    const double start = freq->start().toDouble();
    const double stop = freq->stop().toDouble();
    // In zero span the horizontal axis is time, so the logarithmic frequency scale does not apply.
    const bool logAxis = !freq->scaleType().isLin() && !freq->isZeroSpan();
    const QVector<int> columns = columnPoints(picture.width(), m_mode->sweep()->points(),
                                              m_traceCopy.size(), start, stop, logAxis);
    const double ref = m_mode->ampt()->refLevel().toDouble();
    const double bottom = m_mode->ampt()->bottomLevel().toDouble();
    const double *points = m_traceCopy.constData();
    // There is one entry per picture column and the row is as wide as the picture, so the writes
    // stay within it; columnPoints has already kept the indices within the trace copy.
    for (int x = 0; x < columns.size(); ++x)
        row[x] = colorOf(points[columns[x]], ref, bottom).rgb();
}

void TimeSpecForm::releasePicture()
{
    m_waterfall.reset(0, 0);
    // Assigning a new vector gives the buffer up, where clear() may keep its capacity. The empty
    // copy also tells paintEvent that there is no picture to draw.
    m_traceCopy = QVector<double>();
}

size_t TimeSpecForm::heldBytes() const
{
    // Capacity is counted and not size, since that is what the vector has allocated.
    return m_waterfall.heldBytes() + size_t(m_traceCopy.capacity()) * sizeof(double);
}

void TimeSpecForm::setRefLevel()
{
    const Ampt *ampt = m_mode ? m_mode->ampt() : nullptr;
    if (!ampt)
        return;
    const double ref = ampt->refLevel().toDouble();
    const double div = ampt->scaleDiv().toDouble();
    // One label per division from the reference down: reference 0 and 10 per division give 0, -10
    // and so on to -90.
    for (int i = 0; i < m_levelLabels.size(); ++i)
        m_levelLabels[i]->setText(QString::number(ref - i * div, 'g', 6));
}

bool TimeSpecForm::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Show:
        paintEnabled = true;
        // Starts with the last interval set; the first tick sets the period from the sweep, or
        // stops the timer if the spectrogram is off.
        m_timer.start();
        // Laid out after the event: the picture restarts at its new size with
        // the next line or paint.
        m_waterfall.reset(0, 0);
        break;
    case QEvent::Hide:
    case QEvent::Close:
        paintEnabled = false;
        m_timer.stop();
        break;
    default:
        break;
    }
    return QFrame::event(event);
}

void TimeSpecForm::drawColorBar(QPainter &painter, const QRect &c, int x0)
{
    QLinearGradient gradient(QPointF(x0, c.top() + 5), QPointF(x0 + 30, c.bottom() - 4));
    // The breakpoints of colorOf as fractions of the bar: with reference 0 and bottom -100, level
    // -30 is at 0.3. Both must change together for the bar to match the picture.
    static const double stops[] = {0.0, 0.1, 0.3, 0.5, 0.7, 0.9, 1.0};
    for (int i = 0; i < scaleColors.size() && i < 7; ++i)
        gradient.setColorAt(stops[i], scaleColors[i]);
    const QRect bar(QPoint(x0, c.top() + 5), QPoint(x0 + 29, c.bottom() - 5));
    painter.fillRect(bar, gradient);
    painter.setPen(barOutline);
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so the outline
    // is shrunk to stay on the bar.
    painter.drawRect(bar.adjusted(0, 0, -1, -1));

    painter.setPen(colourBarTextColour);
    const int h1 = (c.bottom() - 5) - (c.top() + 5) - 1;
    const int y0 = c.top() + 6;
    for (int k = 0; k <= 10; ++k) {
        // Multiplying before dividing keeps the rounding from adding up. For contents 300 high at
        // the origin h1 is 288, so the long ticks run from 6 over 34 to 294.
        const int y = y0 + k * h1 / 10;
        painter.drawLine(x0 - 2, y, x0 - 7, y);
    }
    for (int k = 0; k < 10; ++k) {
        // The shorter ticks stand halfway between the long ones, the first at 20 in the same
        // example.
        const int y = y0 + h1 / 20 + k * h1 / 10;
        painter.drawLine(x0 - 2, y, x0 - 5, y);
    }
    painter.drawLine(x0 - 2, y0, x0 - 2, c.top() + 5 + h1);
}

void TimeSpecForm::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (!paintEnabled)
        return;
    QPainter painter(this);
    m_contents = contentsRect();
    const int x0 = m_contents.left() + m_levelLabels.first()->width() + 15;
    drawColorBar(painter, m_contents, x0);
    // Done on each paint, so changed amplitude settings appear with the next one; unchanged texts
    // cause no further repaint.
    setRefLevel();
    if (m_traceCopy.isEmpty())
        return;
    // A picture of another size (the labels grew, or the view was resized)
    // is kept to the picture area until the next line starts a new one.
    const QRect picture = pictureRect();
    painter.setClipRect(picture);
    m_waterfall.draw(painter, picture.topLeft());
}
