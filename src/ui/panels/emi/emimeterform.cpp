#include "ui/panels/emi/emimeterform.h"

#include "core/plot/displayrefresh.h"
#include "core/style/usercolors.h"
#include "core/values/amptvariant.h"
#include "core/values/emidetectvariant.h"
#include "emi/emimeasure.h"
#include "emi/emimeterconfig.h"
#include "emi/emimetermeasure.h"
#include "emi/emimode.h"
#include "model/settings/ampt.h"
#include "ui/display/plot/displayhub.h"
#include "ui/display/plot/plotwidget.h"

#include "ui_emimeterform.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVector>

#include <algorithm>

#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

constexpr int valueFontPixels = 13;
// Between a reading and the meter's edges, where the next meter's reading
// or the panel's border begins.
constexpr int readingMargin = 3;
constexpr int scaleDivisions = 10;

// The scale the bar is drawn on: levels from bottom to top, all in dBm on a
// logarithmic scale or all in volts on a linear one.
struct BarScale
{
    double top = 0.0;
    double bottom = 0.0;
    bool linear = false;

    double level(const AmptVariant &value) const
    {
        return linear ? value.toUnit(AmptVariant::Volt) : value.toUnit(AmptVariant::Dbm);
    }

    // Above the top at 0, at or below the bottom (or no number) at the
    // box's height: nothing is drawn outside the box.
    double height(double v, double boxHeight) const
    {
        if (std::isnan(v))
            return boxHeight;
        if (v > top)
            return 0.0;
        if (v > bottom)
            return boxHeight - (v - bottom) / (top - bottom) * boxHeight;
        return boxHeight;
    }
};

// One repaint tick for every bar. The meters' readings arrive a few ms
// apart, each one a paint of its bar and a copy of it to the screen; the
// bars changed within one display refresh are painted together, and reach
// the screen in one update of the window.
class BarRepaintTick : public QObject
{
public:
    static BarRepaintTick *instance()
    {
        static QPointer<BarRepaintTick> tick;
        if (!tick)
            tick = new BarRepaintTick(QCoreApplication::instance());
        return tick;
    }

    void request(QWidget *bar)
    {
        if (!pending.contains(bar))
            pending.append(bar);
        if (!timer.isActive())
            timer.start();
    }

private:
    explicit BarRepaintTick(QObject *parent) : QObject(parent)
    {
        timer.setSingleShot(true);
        timer.setInterval(displayRefreshInterval);
        connect(&timer, &QTimer::timeout, this, [this] {
            const QVector<QPointer<QWidget>> bars = std::exchange(pending, {});
            for (const QPointer<QWidget> &bar : bars) {
                if (bar)
                    bar->update();
            }
        });
    }

    QTimer timer;
    QVector<QPointer<QWidget>> pending;
};

BarScale scaleOf(const Ampt *ampt)
{
    BarScale scale;
    scale.linear = ampt->scaleType().isLin();
    if (scale.linear) {
        scale.top = ampt->refLevel().toUnit(AmptVariant::Volt);
        scale.bottom = 0.0;
    } else {
        scale.top = ampt->refLevel().toUnit(AmptVariant::Dbm);
        scale.bottom = scale.top - scaleDivisions * ampt->scaleDiv().toDouble();
    }
    return scale;
}

} // namespace

EMIMeterForm::EMIMeterForm(EMIMeterMeasure *meter, QWidget *parent)
    : QWidget(parent), meter(meter), mode(DisplayHub::emiMode()), ui(new Ui::EMIMeterForm)
{
    ui->setupUi(this);
    // The bar is painted on the form itself, under its designer containers
    // and labels; they let it through whatever background the application's
    // style gives every widget.
    setStyleSheet(QStringLiteral("#widget, #detectWidget, #barValueWidget, QLabel "
                                 "{ background: transparent; }"));
    // The bar fills its whole area: the panel behind it need not be painted
    // with it at every reading.
    setAttribute(Qt::WA_OpaquePaintEvent);
    shownDetector = meter->detector();
    connect(meter, &EMIMeterMeasure::measure, this, &EMIMeterForm::onMeasure);
    // A reading concerns this bar alone.
    connect(meter, &EMIMeterMeasure::readingsTaken, this, &EMIMeterForm::refreshIfChanged);
    if (mode) {
        // Each limit, detector and restore is announced by the meter
        // configuration's refresh, a cleared maximum by its own signal.
        if (EMIMeasure *measure = mode->emiMeasure()) {
            connect(measure->meterConfig(), &SpectrumBase::showSignal, this,
                    &EMIMeterForm::refreshIfChanged);
            connect(measure->meterConfig(), &EMIMeterConfig::readingsCleared, this,
                    &EMIMeterForm::refreshIfChanged);
        }
        // The amplitude group announces a new scale through a signal of its
        // own, which hides the general one of every settings group.
        connect(mode->ampt(), &Ampt::showSignal, this, &EMIMeterForm::refreshIfChanged);
        connect(mode->ampt(), &SpectrumBase::showSignal, this, &EMIMeterForm::refreshIfChanged);
    }
    writeDetectorName();
    writeDetectorColour();
    const std::initializer_list<QWidget *> quiet = {
        ui->widget, ui->detectWidget, ui->barValueWidget, ui->curAmptLabel, ui->maxAmptLabel};
    for (QWidget *child : quiet)
        child->installEventFilter(this);
    for (QLabel *label : {ui->curAmptLabel, ui->maxAmptLabel}) {
        QFont font = label->font();
        font.setPixelSize(valueFontPixels);
        label->setFont(font);
    }
}

EMIMeterForm::~EMIMeterForm()
{
    delete ui;
}

bool EMIMeterForm::isRepainting() const
{
    return following;
}

bool EMIMeterForm::Shown::operator==(const Shown &other) const
{
    // No reading ("--") is no reading again.
    const auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    return same(value, other.value) && maxHold == other.maxHold && limitOn == other.limitOn &&
           limitValue == other.limitValue && detector == other.detector && unit == other.unit &&
           refLevel == other.refLevel && scaleDiv == other.scaleDiv && linear == other.linear;
}

EMIMeterForm::Shown EMIMeterForm::currentState() const
{
    Shown state;
    if (!meter || !mode)
        return state;
    state.value = meter->value().toUnit(AmptVariant::Dbm);
    state.maxHold = meter->maxHold().toUnit(AmptVariant::Dbm);
    state.limitOn = meter->limitOn().isOn();
    state.limitValue = meter->limitValue().toUnit(AmptVariant::Dbm);
    state.detector = meter->detector();
    const Ampt *ampt = mode->ampt();
    state.unit = ampt->unitIndex();
    state.refLevel = ampt->refLevel().toUnit(AmptVariant::Dbm);
    state.scaleDiv = ampt->scaleDiv().toDouble();
    state.linear = ampt->scaleType().isLin();
    return state;
}

void EMIMeterForm::refreshIfChanged()
{
    if (!following || currentState() == painted)
        return;
    BarRepaintTick::instance()->request(this);
}

bool EMIMeterForm::eventFilter(QObject *watched, QEvent *event)
{
    // The designer's containers and the two value labels show nothing of
    // their own (the bar paints the values); at each reading they would be
    // painted over the bar for nothing.
    if (event->type() == QEvent::Paint && watched != ui->detectNameLabel)
        return true;
    return QWidget::eventFilter(watched, event);
}

// One character a line, the first line blank: the name runs downwards.
void EMIMeterForm::writeDetectorName()
{
    if (!meter)
        return;
    const QString name =
        QLatin1Char(' ') + EMIDetectVariant::detectVariant(meter->detector()).name();
    ui->detectNameLabel->setText(name.split(QString(), Qt::SkipEmptyParts).join(QLatin1Char('\n')));
}

void EMIMeterForm::onMeasure(bool on)
{
    if (on)
        show();
    else
        close();
}

bool EMIMeterForm::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Paint:
        if (meter && meter->detector() != shownDetector) {
            shownDetector = meter->detector();
            writeDetectorName();
        }
        break;
    case QEvent::Show:
        following = true;
        break;
    case QEvent::Hide:
    case QEvent::Close:
        following = false;
        break;
    case QEvent::LanguageChange:
        writeDetectorName();
        break;
    case QEvent::StyleChange:
        // Each style has trace colours that read on its own ground.
        writeDetectorColour();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void EMIMeterForm::writeDetectorColour()
{
    if (!meter || !ui->detectNameLabel)
        return;
    const QColor colour = meter->color();
    const QString style = QStringLiteral("color:rgb(%1,%2,%3);")
                              .arg(colour.red())
                              .arg(colour.green())
                              .arg(colour.blue());
    if (ui->detectNameLabel->styleSheet() != style)
        ui->detectNameLabel->setStyleSheet(style);
}

void EMIMeterForm::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    if (!meter || !mode)
        return;
    painted = currentState();
    QPainter painter(this);
    // The ground and the readings take the colours the style sheet gives
    // the meters (background-color and color), so that both read in either style.
    const QColor ground = palette().color(QPalette::Window);
    painter.setPen(ground);
    painter.setBrush(ground);
    painter.drawRect(rect());

    const QRect area = ui->detectWidget->geometry().translated(ui->widget->pos());
    const int top = area.top();
    const int width = area.width();
    const double boxHeight = area.height() - 1;
    const double boxWidth = (width - 1) / 2.0;
    const int unit = mode->ampt()->unitIndex();

    painter.setPen(palette().color(QPalette::WindowText));
    const double readingWidth = std::min(width, this->width()) - 2.0 * readingMargin;
    drawCached(painter, maxText, meter->maxHold().valueText(unit, true),
               QRectF(readingMargin, 0, readingWidth, ui->maxAmptLabel->height()));
    drawCached(painter, valueText, meter->value().valueText(unit, true),
               QRectF(readingMargin, top + area.height(), readingWidth,
                      ui->curAmptLabel->height()));

    painter.translate(0, top);
    painter.setPen(PlotWidget::gridColor());
    painter.drawRect(QRectF(0, 0, boxWidth, boxHeight));
    painter.translate(boxWidth, 0);
    painter.drawRect(QRectF(0, 0, boxWidth, boxHeight));

    const BarScale scale = scaleOf(mode->ampt());
    const double current = scale.level(meter->value());
    const double maxY = scale.height(scale.level(meter->maxHold()), boxHeight);
    const double currentY = scale.height(current, boxHeight);
    const QColor colour = meter->color();
    painter.setPen(colour);
    painter.drawLine(QPointF(0, maxY), QPointF(boxWidth, maxY));
    painter.setBrush(colour);
    painter.drawRect(QRectF(0, currentY, boxWidth, boxHeight - currentY));

    painter.setPen(userFailColor);
    if (meter->limitOn().isOn()) {
        const double limit = scale.level(meter->limitValue());
        const double limitY = scale.height(limit, boxHeight);
        painter.drawLine(QPointF(0, limitY), QPointF(boxWidth, limitY));
        QFont font = painter.font();
        font.setPixelSize(valueFontPixels);
        painter.setFont(font);
        if (limit > current)
            painter.setPen(colour);
        drawCached(painter, limitText, tr("限制"), QRectF(-30, limitY - 15, 30, 30));
    }
}

void EMIMeterForm::drawCached(QPainter &painter, LaidOutText &cached, const QString &text,
                              const QRectF &box)
{
    if (cached.layout.text() != text || cached.font != painter.font()) {
        cached.layout.setTextFormat(Qt::PlainText);
        cached.layout.setText(text);
        cached.font = painter.font();
        cached.layout.prepare(painter.transform(), cached.font);
    }
    const QSizeF size = cached.layout.size();
    if (size.width() <= box.width()) {
        painter.drawStaticText(
            QPointF(box.right() - size.width(), box.top() + (box.height() - size.height()) / 2),
            cached.layout);
        return;
    }
    // A reading wider than its meter ("-100.00 dBμV" on a narrow one) is
    // drawn smaller rather than across its neighbour or the panel's edge.
    const double scale = box.width() / size.width();
    painter.save();
    painter.translate(box.left(), box.top() + (box.height() - size.height() * scale) / 2);
    painter.scale(scale, scale);
    painter.drawStaticText(QPointF(0, 0), cached.layout);
    painter.restore();
}
