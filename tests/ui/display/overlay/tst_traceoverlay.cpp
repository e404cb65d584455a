#include "ui/display/displayfixture.h"

#include "support/keeppicture.h"
#include "support/shippedstyle.h"

#include "analysis/marker/marker.h"
#include "core/plot/pointlists.h"
#include "core/style/colorhelpers.h"
#include "core/style/usercolors.h"
#include "core/values/amptvariant.h"
#include "emi/emibandtrace.h"
#include "emi/emifixture.h"
#include "emi/emifreq.h"
#include "emi/emimeasure.h"
#include "emi/emipeaksignal.h"
#include "emi/emisearchconfig.h"
#include "emi/emistandardfile.h"
#include "emi/emitrace.h"
#include "measure/persistence.h"
#include "measure/sem.h"
#include "model/mode/analysetracedata.h"
#include "model/realtime/realtimepace.h"
#include "model/settings/ampt.h"
#include "model/settings/basespectrumdata.h"
#include "model/settings/frequency.h"
#include "model/trace/trace.h"
#include "ui/display/overlay/analysetracewidget.h"
#include "ui/display/overlay/emitracewidget.h"
#include "ui/display/overlay/plotrectstate.h"
#include "ui/display/overlay/semtracewidget.h"
#include "ui/display/plot/analyseplotwidget.h"
#include "ui/display/plot/semplotwidget.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QBackingStore>
#include <QPaintEvent>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

// The overlay lets the plot show through, paints the selected trace last,
// keeps its state buttons and result labels in step with their sources and
// reports its size to the trace painters.
class TestTraceOverlay : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void plotShowsThroughTheOverlay();
    void selectedTracePaintedLast();
    void markerButtons_data();
    void markerButtons();
    void stateButtonTexts_data();
    void stateButtonTexts();
    void blankTraceHidesItsButton();
    void sweepsRestyleNoButton();
    void languageChangeRelabels();
    void resizeSetsPlotRect_data();
    void resizeSetsPlotRect();
    void obwLabelsFollowTheMeasurement();
    void semOverlayShowsResultsAndNoTraces();
    void semResultsStayClearOfTheMarkerReadout();
    void semResultsSpeakTheLanguage_data();
    void semResultsSpeakTheLanguage();
    void sweepIndicatorStaysClearOfTheMarkerReadout();
    void emiOverlayButtonsAndStandard();
    void emiMarkerReadsNoLevelBeforeAScan();
    void emiTraceNamesStayReadableOverALine_data();
    void emiTraceNamesStayReadableOverALine();
    void blankTracesSignalsLeaveTheNumbersWhereTheyWere();
    void paintsOnlyWhenThePictureChanges();
    void fastSweepsPaintedOnceARefresh();
    void runningSweepsPaintedWithoutRecording();
    void sweepsReuseTheGridImage();
    void sweepsRepaintWhereTheTracesMove_data();
    void sweepsRepaintWhereTheTracesMove();
    void heldDisplayLooksAtNothing();
    void aWiderMarkerReadingIsPaintedOnce();
    void heldDisplayShowsASweepPlayedIntoATrace();
};

namespace {

constexpr int TraceoverlayWidth = 400;
constexpr int TraceoverlayHeight = 300;

// A plot with its overlay laid in, as a display frame builds it.
template <typename Plot, typename Overlay>
struct Display
{
    Display()
    {
        plot.setOverlay(overlay);
        plot.resize(TraceoverlayWidth, TraceoverlayHeight);
        plot.show();
    }
    Plot plot;
    Overlay *overlay = new Overlay;
};

// True when a trace line of `colour` crosses column x within two pixels of y.
bool traceLineAt(const QImage &image, int x, int y, const QColor &colour)
{
    for (int dy = -2; dy <= 2; ++dy) {
        const QColor c(image.pixel(x, y + dy));
        // Antialiasing blends the line with the black under it: the trace
        // colour at a coverage of at least a half.
        const double a = std::max({c.redF(), c.greenF(), c.blueF()})
            / std::max({colour.redF(), colour.greenF(), colour.blueF()});
        if (a >= 0.5 && std::abs(c.redF() - a * colour.redF()) < 0.05
            && std::abs(c.greenF() - a * colour.greenF()) < 0.05
            && std::abs(c.blueF() - a * colour.blueF()) < 0.05)
            return true;
    }
    return false;
}

// A plot with a line straight across it at row `lineY`, as a limit line,
// drawn in its trace's colour, may run through a trace's name.
class LinedPlot : public PlotWidget
{
public:
    int lineY = -1;
    QColor lineColour;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        {
            QPainter painter(this);
            paintStyledBackground(painter);
            painter.setPen(QPen(lineColour, 1));
            if (lineY >= 0)
                painter.drawLine(0, lineY, width(), lineY);
        }
        PlotWidget::paintEvent(event);
    }
};

// The longest run of pixels of about `colour` along row y from x0 to x1.
int longestRunOf(const QImage &image, int y, int x0, int x1, const QColor &colour)
{
    int longest = 0;
    int run = 0;
    for (int x = x0; x <= x1; ++x) {
        const QColor c(image.pixel(x, y));
        const bool near = std::abs(c.red() - colour.red()) < 40 &&
                          std::abs(c.green() - colour.green()) < 40 &&
                          std::abs(c.blue() - colour.blue()) < 40;
        run = near ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// The analysis mode with its first trace shown flat at `level`, as a
// finished sweep leaves it.
AnalyseMode *analyseWithFlatTrace(DisplayFixture &fixture, double level)
{
    AnalyseMode *mode = fixture.analyse();
    Trace *trace = mode->trace(0);
    trace->setState(StateTraceVariant::Refresh);
    trace->setDisplayData(QVector<double>(trace->pointCount(), level));
    return mode;
}

// Counts the paint events an overlay gets.
class ScreenPaints : public QObject
{
public:
    explicit ScreenPaints(TraceWidget *overlay) { overlay->installEventFilter(this); }
    int count() const { return events; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        events += event->type() == QEvent::Paint;
        return false;
    }

private:
    int events = 0;
};

// Counts the style changes (a style sheet set, even the same one) of a widget.
class StyleChanges : public QObject
{
public:
    explicit StyleChanges(QWidget *widget) { widget->installEventFilter(this); }
    int count() const { return events; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        events += event->type() == QEvent::StyleChange;
        return false;
    }

private:
    int events = 0;
};

// A trace that notes the order it is drawn in.
class RecordingTrace : public Trace
{
public:
    RecordingTrace(BaseSpectrumData *bundle, QObject *parent, QList<int> *log)
        : Trace(bundle, parent), log(log)
    {
    }
    void paint(QPainter *, const QVector<double> *data, const QRect &rect, double) override
    {
        log->append(index());
        rects.append(rect);
        sizes.append(data ? data->size() : -1);
    }
    QList<int> *log;
    QList<QRect> rects;
    QList<int> sizes;
};

// An analysis-like mode whose five traces record their drawing.
class RecordingMode : public ModeBase
{
public:
    RecordingMode(QObject *parent, QList<int> *log) : ModeBase(parent)
    {
        installStandardGroups();
        auto *container = new AnalyseTraceData;
        QVector<Trace *> list;
        for (int i = 0; i < 5; ++i) {
            auto *t = new RecordingTrace(m_spectrumData, this, log);
            t->setIndex(quint16(i + 1));
            t->setDisplayData(QVector<double>(11 + i, -50.0));
            list << t;
        }
        container->setTraces(list);
        m_traceData = container;
    }
    void restoreState(const char *) override {}
    void saveState(char *) override {}
    void restoreParams(const char *) override {}
    AnalyseTraceData *container() const { return static_cast<AnalyseTraceData *>(m_traceData); }
};

// Every translatable text with a marker in front.
class TraceoverlayMarkingTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *, const char *source, const char *, int) const override
    {
        return QStringLiteral("T:") + QString::fromUtf8(source);
    }
};

} // namespace

void TestTraceOverlay::init()
{
    installDefaultTraceColors();
}

void TestTraceOverlay::plotShowsThroughTheOverlay()
{
    DisplayFixture fixture;
    AnalyseMode *mode = fixture.analyse();
    mode->frequency()->setCenter(1e9);
    mode->frequency()->setSpan(10e6);
    mode->frequency()->setScaleType(SwitchVariant(1));
    Measure *measure = fixture.measure();
    fixture.liveCurrentTrace();
    measure->channelPowerSwitchSlot(true);
    // A flat trace at the level of the fourth division from the top.
    Trace *trace = mode->currentTrace();
    trace->setState(StateTraceVariant::Refresh);
    const double level = mode->ampt()->refLevel().toDouble() - 4 * mode->ampt()->scaleDiv().toDouble();
    trace->setDisplayData(QVector<double>(trace->pointCount(), level));
    Display<AnalysePlotWidget, AnalyseTraceWidget> display;

    QImage persistence(TraceoverlayWidth, TraceoverlayHeight, QImage::Format_ARGB32_Premultiplied);
    persistence.fill(Qt::transparent);
    for (int x = 40; x < 60; ++x)
        for (int y = 200; y < 220; ++y)
            persistence.setPixel(x, y, qRgb(255, 0, 255));
    measure->persistence()->perSwitchSlot(true);
    measure->persistence()->publishImage(persistence);
    QTRY_VERIFY_WITH_TIMEOUT(!display.plot.persistenceImage().isNull(), 60000);

    const QImage image = render(&display.plot);
    image.save(QStringLiteral("/tmp/overlay_translucency.png"));
    const QColor dark(0x17, 0x17, 0x17);
    // Grid, persistence image and channel band are all visible through it.
    QCOMPARE(QColor(image.pixel(0, 150)), DisplayFixture::gridColour());
    QCOMPARE(QColor(image.pixel(50, 210)), QColor(255, 0, 255));
    const QColor band(image.pixel(TraceoverlayWidth / 2 + 7, TraceoverlayHeight / 2 + 7));
    QVERIFY2(band.blue() > 20 && band != dark, qPrintable(band.name()));
    // The trace lies on top, where its level says.
    QVERIFY(traceLineAt(image, TraceoverlayWidth / 4 + 7, int(0.4 * (TraceoverlayHeight - 1)), trace->color()));
    // Where nothing is painted, the ground under the plot stays as it was.
    QCOMPARE(QColor(image.pixel(TraceoverlayWidth / 4 + 7, TraceoverlayHeight / 4 + 7)), QColor(Qt::black));
    QCOMPARE(QColor(image.pixel(TraceoverlayWidth / 4 + 7, TraceoverlayHeight * 3 / 4 + 7)), QColor(Qt::black));
}

void TestTraceOverlay::selectedTracePaintedLast()
{
    QList<int> log;
    RecordingMode *mode = nullptr;
    DisplayFixture fixture([&](int systemMode, QObject *parent) -> ModeBase * {
        if (systemMode != SysModeVariant::Spectrum)
            return nullptr;
        mode = new RecordingMode(parent, &log);
        return mode;
    });
    QVERIFY(mode);
    mode->container()->selectTrace(2);
    TraceWidget overlay;
    overlay.resize(TraceoverlayWidth, TraceoverlayHeight);
    render(&overlay);
    QCOMPARE(log, (QList<int>{1, 2, 4, 5, 3}));
    // Each is handed its own data and the overlay's geometry.
    auto *third = static_cast<RecordingTrace *>(mode->container()->trace(2));
    QCOMPARE(third->sizes.value(0), 13);
    QCOMPARE(third->rects.value(0), QRect(0, 0, TraceoverlayWidth, TraceoverlayHeight));
}

void TestTraceOverlay::markerButtons_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("function");
    QTest::newRow("off hides") << int(Marker::OFF) << 0;
    QTest::newRow("normal shows its readout") << int(Marker::NORMal) << 0;
    QTest::newRow("a function shows the function") << int(Marker::NORMal) << 2;
}

void TestTraceOverlay::markerButtons()
{
    QFETCH(int, state);
    QFETCH(int, function);
    DisplayFixture fixture;
    AnalyseMode *mode = fixture.analyse();
    Trace *trace = mode->trace(0);
    trace->setState(StateTraceVariant::Refresh);
    trace->setDisplayData(QVector<double>(trace->pointCount(), -40.0));
    Display<AnalysePlotWidget, AnalyseTraceWidget> display;
    render(&display.plot); // the marker sits on painted trace points
    Marker *marker = mode->markers().at(1);
    marker->setState(state);
    marker->setFctn(function);
    emit marker->showMarkerMeasValue();
    QPushButton *button = display.overlay->markerStateButtons().at(1);
    QCOMPARE(button->isHidden(), state == Marker::OFF);
    if (state == Marker::OFF)
        return;
    const QString expected = function ? marker->fctnText() : marker->readoutText();
    QVERIFY(!expected.isEmpty());
    QCOMPARE(button->text(), expected);
}

void TestTraceOverlay::stateButtonTexts_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("detector");
    QTest::addColumn<int>("sweeps");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("refresh") << int(StateTraceVariant::Refresh) << int(DetectVariant::PositivePeak) << 0 << QString();
    QTest::newRow("max hold") << int(StateTraceVariant::MaxHold) << int(DetectVariant::Sample) << 0 << QString();
    QTest::newRow("average 7 of 100") << int(StateTraceVariant::Average) << int(DetectVariant::RmsAverage) << 7
                                      << QStringLiteral(" 7/100");
}

void TestTraceOverlay::stateButtonTexts()
{
    QFETCH(int, state);
    QFETCH(int, detector);
    QFETCH(int, sweeps);
    QFETCH(QString, suffix);
    DisplayFixture fixture;
    Display<AnalysePlotWidget, AnalyseTraceWidget> display;
    Trace *trace = fixture.analyse()->trace(1);
    trace->setDetector(DetectVariant(detector));
    trace->setState(StateTraceVariant::StateType(state));
    trace->setAvgSize(100);
    for (int i = 0; i < sweeps; ++i)
        trace->dataRefresh(QVector<double>(trace->pointCount(), -60.0), 0, true);
    emit trace->showTrace();

    QPushButton *button = display.overlay->traceStateButtons().at(1);
    QVERIFY(!button->isHidden());
    QCOMPARE(button->text(), StateTraceVariant(state).name() + QLatin1Char(' ')
                                 + DetectVariant(detector).name() + suffix);
    QVERIFY(button->styleSheet().startsWith(QStringLiteral("color:") + rgbText(traceColor(trace->colorIndex()))));
}

void TestTraceOverlay::blankTraceHidesItsButton()
{
    DisplayFixture fixture;
    Display<AnalysePlotWidget, AnalyseTraceWidget> display;
    Trace *trace = fixture.analyse()->trace(2);
    QPushButton *button = display.overlay->traceStateButtons().at(2);
    trace->setState(StateTraceVariant::Refresh);
    emit trace->showTrace();
    QVERIFY(!button->isHidden());
    trace->setState(StateTraceVariant::Blank);
    emit trace->showTrace();
    QVERIFY(button->isHidden());

    // Back to another state with a changed colour: shown in the new colour.
    setTraceColor(trace->colorIndex(), QColor(1, 2, 3));
    trace->setState(StateTraceVariant::MaxHold);
    emit fixture.analyse()->traceColorChanged(2);
    QVERIFY(!button->isHidden());
    QVERIFY(button->styleSheet().startsWith(QStringLiteral("color:rgb(1,2,3);")));
    installDefaultTraceColors();
}

// Sweep ends that change only the data (and an averaging count) restyle no
// button; a colour change restyles its own trace's button only.
void TestTraceOverlay::sweepsRestyleNoButton()
{
    DisplayFixture fixture;
    AnalyseMode *mode = fixture.analyse();
    Display<AnalysePlotWidget, AnalyseTraceWidget> display;
    const StateTraceVariant::StateType states[] = {
        StateTraceVariant::Average, StateTraceVariant::Refresh, StateTraceVariant::MaxHold};
    for (int i = 0; i < 3; ++i) {
        mode->trace(i)->setState(states[i]);
        mode->trace(i)->setAvgSize(100);
        emit mode->trace(i)->showTrace();
    }
    const QList<QPushButton *> buttons = display.overlay->traceStateButtons();
    std::vector<std::unique_ptr<StyleChanges>> restyles;
    for (QPushButton *button : buttons) {
        // Only a polished widget is re-polished by a style sheet, as every
        // widget on the screen is.
        button->ensurePolished();
        restyles.push_back(std::make_unique<StyleChanges>(button));
    }

    constexpr int sweeps = 20;
    for (int sweep = 0; sweep < sweeps; ++sweep) {
        for (int i = 0; i < 3; ++i) {
            Trace *trace = mode->trace(i);
            trace->dataRefresh(QVector<double>(trace->pointCount(), -60.0 - sweep), 0, true);
        }
    }
    QCOMPARE(buttons.at(0)->text(), StateTraceVariant(StateTraceVariant::Average).name()
                 + QLatin1Char(' ') + mode->trace(0)->detector().name()
                 + QStringLiteral(" %1/100").arg(sweeps));
    for (int i = 0; i < buttons.size(); ++i)
        QVERIFY2(restyles.at(i)->count() == 0,
                 qPrintable(QStringLiteral("button %1 restyled %2 times by %3 sweeps")
                                .arg(i)
                                .arg(restyles.at(i)->count())
                                .arg(sweeps)));

    setTraceColor(mode->trace(2)->colorIndex(), QColor(4, 5, 6));
    emit mode->traceColorChanged(2);
    QVERIFY(buttons.at(2)->styleSheet().startsWith(QStringLiteral("color:rgb(4,5,6);")));
    QVERIFY(restyles.at(2)->count() > 0);
    for (int i = 0; i < buttons.size(); ++i) {
        if (i != 2)
            QCOMPARE(restyles.at(i)->count(), 0);
    }
    installDefaultTraceColors();
}

void TestTraceOverlay::languageChangeRelabels()
{
    DisplayFixture fixture;
    Display<AnalysePlotWidget, AnalyseTraceWidget> display;
    Trace *trace = fixture.analyse()->trace(0);
    trace->setState(StateTraceVariant::Refresh);
    emit trace->showTrace();
    QPushButton *button = display.overlay->traceStateButtons().at(0);
    const QString before = button->text();
    QVERIFY(!before.startsWith(QStringLiteral("T:")));

    TraceoverlayMarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    QTRY_VERIFY_WITH_TIMEOUT(button->text().startsWith(QStringLiteral("T:")), 60000);
    QCOMPARE(button->text(), StateTraceVariant(int(StateTraceVariant::Refresh)).name()
                                 + QLatin1Char(' ') + trace->detector().name());
    QCoreApplication::removeTranslator(&translator);
    QTRY_COMPARE_WITH_TIMEOUT(button->text(), before, 60000);
}

void TestTraceOverlay::resizeSetsPlotRect_data()
{
    QTest::addColumn<bool>("zeroSpan");
    QTest::newRow("logarithmic axis fills the column table") << false;
    QTest::newRow("zero span clears it") << true;
}

void TestTraceOverlay::resizeSetsPlotRect()
{
    QFETCH(bool, zeroSpan);
    DisplayFixture fixture;
    Frequency *f = fixture.analyse()->frequency();
    f->setScaleType(SwitchVariant(0));
    f->setStart(1e3);
    f->setStop(1e9);
    Display<AnalysePlotWidget, AnalyseTraceWidget> display;
    if (zeroSpan)
        f->setSpan(0.0);
    QSignalSpy resized(display.overlay, &TraceWidget::resizeChange);
    display.plot.resize(520, 330);
    QTRY_VERIFY_WITH_TIMEOUT(resized.count() > 0, 60000);
    QCOMPARE(plotRect, QRect(0, 0, 520, 330));
    QCOMPARE(display.overlay->geometry(), plotRect);
    if (zeroSpan) {
        QVERIFY(logColumnMap.isEmpty());
    } else {
        QCOMPARE(logColumnMap.size(), 520);
        QCOMPARE(logColumnMap.first(), 1e3);
    }
}

void TestTraceOverlay::obwLabelsFollowTheMeasurement()
{
    DisplayFixture fixture;
    Display<AnalysePlotWidget, AnalyseTraceWidget> display;
    Measure *measure = fixture.measure();
    const QList<QLabel *> labels = display.overlay->obwResultLabels();
    QCOMPARE(labels.size(), 5);
    for (QLabel *label : labels)
        QVERIFY(label->isHidden());
    fixture.liveCurrentTrace();
    measure->obwSwitchSlot(true);
    for (QLabel *label : labels)
        QVERIFY(!label->isHidden());
    ObwResult result;
    result.lowerFrequency = 999.5e6;
    result.upperFrequency = 1000.5e6;
    result.bandwidth = 1e6;
    result.lowerLevel = -30.25;
    result.upperLevel = -31.5;
    measure->setObwResult(result);
    QCOMPARE(labels.at(0)->text(), QStringLiteral("起始频率 ") + FreqVariant(999.5e6, 0).toString(true, 0));
    QCOMPARE(labels.at(1)->text(), QStringLiteral("起始功率 -30.25 dBm"));
    QCOMPARE(labels.at(3)->text(), QStringLiteral("停止功率 -31.50 dBm"));
    QCOMPARE(labels.at(4)->text(), QStringLiteral("占用带宽 ") + FreqVariant(1e6, 0).toString(true, 0));
    measure->obwSwitchSlot(false);
    for (QLabel *label : labels)
        QVERIFY(label->isHidden());
    // Off, a new result leaves the texts alone.
    result.lowerLevel = -10.0;
    measure->setObwResult(result);
    QCOMPARE(labels.at(1)->text(), QStringLiteral("起始功率 -30.25 dBm"));
}

void TestTraceOverlay::semOverlayShowsResultsAndNoTraces()
{
    DisplayFixture fixture;
    Trace *trace = fixture.analyse()->currentTrace();
    trace->setState(StateTraceVariant::Refresh);
    trace->setDisplayData(QVector<double>(trace->pointCount(), -50.0));
    Display<SemPlotWidget, SemTraceWidget> display;
    const QImage image = render(&display.plot);
    image.save(QDir::temp().filePath(QStringLiteral("sem_overlay.png")));
    // Traces exist, but with the mask off the overlay draws nothing: every
    // pixel is the grey of the grid or the black ground.
    int coloured = 0;
    for (int x = 0; x < TraceoverlayWidth; ++x)
        for (int y = 0; y < TraceoverlayHeight; ++y) {
            const QColor c(image.pixel(x, y));
            coloured += c.red() != c.green() || c.green() != c.blue();
        }
    QCOMPARE(coloured, 0);

    SEM *mask = fixture.measure()->sem();
    mask->channelIBWInputSlot(QStringLiteral("2"), FreqVariant::MHz);
    mask->channelTotalPwrInputSlot(QStringLiteral("-12.5"));
    mask->channelPsdInputSlot(QStringLiteral("-75.25"));
    const QList<QLabel *> labels = display.overlay->findChildren<QLabel *>();
    QStringList texts;
    for (QLabel *label : labels)
        texts << label->text();
    QVERIFY(texts.contains(QStringLiteral("载波总功率: -12.50 dBm")));
    QVERIFY(texts.contains(QStringLiteral("通道整合带宽: ") + FreqVariant(2e6, 0).toString(true)));
}

void TestTraceOverlay::semResultsSpeakTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("totalPower");
    QTest::newRow("English") << "en_US"
                             << "Total Power: -12.50 dBm";
    QTest::newRow("German") << "de_DE"
                            << "Gesamtleistung: -12.50 dBm";
    QTest::newRow("Italian") << "it_IT"
                             << "Potenza totale: -12.50 dBm";
    QTest::newRow("French") << "fr_FR"
                            << "Puiss. totale: -12.50 dBm";
    QTest::newRow("Russian") << "ru_RU"
                             << "Полная мощность: -12.50 dBm";
    QTest::newRow("Spanish") << "es_ES"
                             << "Pot. total: -12.50 dBm";
}

// The mask's three results in the shipped translations: in a language that
// writes no Chinese, a Chinese character left is a name never translated.
void TestTraceOverlay::semResultsSpeakTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, totalPower);
    QTranslator translator;
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/translate");
    QVERIFY2(translator.load(language, folder),
             qPrintable(QStringLiteral("no %1.qm in %2").arg(language, folder)));
    QCoreApplication::installTranslator(&translator);
    const ShippedStyle dark(0); // the picture in the colours a user sees
    DisplayFixture fixture;
    fixture.analyse();
    Display<SemPlotWidget, SemTraceWidget> display;
    SEM *mask = fixture.measure()->sem();
    mask->channelIBWInputSlot(QStringLiteral("2"), FreqVariant::MHz);
    mask->channelTotalPwrInputSlot(QStringLiteral("-12.5"));
    mask->channelPsdInputSlot(QStringLiteral("-75.25"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QImage image = render(&display.plot);
    image.save(QDir::temp().filePath(QStringLiteral("sem_results_%1.png").arg(language)));
    QCoreApplication::removeTranslator(&translator);

    static const QRegularExpression chinese(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));
    QStringList texts;
    for (QLabel *label : display.overlay->findChildren<QLabel *>()) {
        if (label->text().isEmpty())
            continue;
        texts << label->text();
        QVERIFY2(!label->text().contains(chinese),
                 qPrintable(QStringLiteral("\"%1\" left untranslated").arg(label->text())));
    }
    QVERIFY2(texts.contains(totalPower), qPrintable(texts.join(QStringLiteral(" | "))));
}

// Both readouts sit at the plot's top right: the mask's results go beside
// the marker readout instead of over it.
void TestTraceOverlay::semResultsStayClearOfTheMarkerReadout()
{
    DisplayFixture fixture;
    AnalyseMode *mode = analyseWithFlatTrace(fixture, -40.0);
    Display<SemPlotWidget, SemTraceWidget> display;
    render(&display.plot);
    Marker *marker = mode->markers().at(0);
    marker->setState(Marker::NORMal);
    emit marker->showMarkerMeasValue();
    SEM *mask = fixture.measure()->sem();
    mask->channelIBWInputSlot(QStringLiteral("2"), FreqVariant::MHz);
    mask->channelTotalPwrInputSlot(QStringLiteral("-12.5"));
    mask->channelPsdInputSlot(QStringLiteral("-75.25"));
    // The new texts change the labels' sizes: lay them out again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    render(&display.plot);

    QPushButton *button = display.overlay->markerStateButtons().at(0);
    QVERIFY(!button->isHidden() && !button->text().isEmpty());
    const QRect readout(button->mapTo(display.overlay, QPoint()), button->size());
    int results = 0;
    for (QLabel *label : display.overlay->findChildren<QLabel *>()) {
        if (label->isHidden() || label->text().isEmpty())
            continue;
        ++results;
        const QRect result(label->mapTo(display.overlay, QPoint()), label->size());
        QVERIFY2(!readout.intersects(result),
                 qPrintable(QStringLiteral("\"%1\" at (%2, %3) %4 x %5 covers \"%6\"")
                                .arg(label->text())
                                .arg(result.x())
                                .arg(result.y())
                                .arg(result.width())
                                .arg(result.height())
                                .arg(button->text())));
    }
    QCOMPARE(results, 3);
}

// A sweep under way is marked by a red sign at the plot's top right, where
// the marker readout ends: the readout keeps clear of every red pixel of it.
void TestTraceOverlay::sweepIndicatorStaysClearOfTheMarkerReadout()
{
    DisplayFixture fixture;
    AnalyseMode *mode = fixture.analyse();
    Trace *trace = mode->trace(0);
    trace->setState(StateTraceVariant::Refresh);
    trace->setDisplayData(QVector<double>(trace->pointCount(), -40.0));
    Display<AnalysePlotWidget, AnalyseTraceWidget> display;
    render(&display.plot);
    Marker *marker = mode->markers().at(0);
    marker->setState(Marker::NORMal);
    emit marker->showMarkerMeasValue();
    // Half a sweep: the rest is still to come.
    trace->dataRefresh(QVector<double>(trace->pointCount() / 2, -40.0), 0, false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QImage image = render(&display.plot);

    QPushButton *button = display.overlay->markerStateButtons().at(0);
    QVERIFY(!button->isHidden() && !button->text().isEmpty());
    const QRect readout(button->mapTo(&display.plot, QPoint()), button->size());
    // The sign's pixels: red, in the top band the readout occupies.
    QRect sign;
    for (int y = 0; y < readout.bottom() + 10 && y < image.height(); ++y)
        for (int x = image.width() / 2; x < image.width(); ++x)
            if (QColor(image.pixel(x, y)) == QColor(Qt::red))
                sign |= QRect(x, y, 1, 1);
    QVERIFY2(!sign.isNull(), "no sweep indicator drawn while the sweep runs");
    QVERIFY2(!readout.intersects(sign),
             qPrintable(QStringLiteral("readout \"%1\" (%2 to %3) covers the sign (%4 to %5)")
                            .arg(button->text())
                            .arg(readout.left())
                            .arg(readout.right())
                            .arg(sign.left())
                            .arg(sign.right())));
}

void TestTraceOverlay::emiOverlayButtonsAndStandard()
{
    DisplayFixture fixture;
    EMIMode *emi = fixture.switchToEmi();
    Display<PlotWidget, EMITraceWidget> display;
    QCOMPARE(display.overlay->repaintClock()->interval(), 100);
    const QList<QPushButton *> buttons = display.overlay->traceStateButtons();
    QCOMPARE(buttons.size(), 3);
    for (QPushButton *b : buttons)
        QVERIFY(!b->isHidden());

    // The project's segments need the EMI bandwidths of the instrument.
    EmiDeviceLimits limits;
    EMITestStandard *standard =
        EMITestStandard::loadShared(exampleProjectPath(), emi->spectrumData());
    QVERIFY(standard);
    emi->emiMeasure()->setStandard(standard);
    emi->trace(0)->setState(StateTraceVariant::Refresh);
    emi->trace(1)->setState(StateTraceVariant::Blank);
    emit emi->trace(0)->showTrace();
    QCOMPARE(display.overlay->standardNameLabel()->text(),
             QStringLiteral("Example_9kHz-1GHz.prj"));
    QVERIFY(buttons.at(1)->isHidden());
    QVERIFY(!buttons.at(0)->isHidden());
    // The name stands under the trace names at the top, away from the
    // frequency labels along the plot's bottom.
    render(&display.plot);
    const QLabel *name = display.overlay->standardNameLabel();
    const QRect nameBox(name->mapTo(&display.plot, QPoint(0, 0)), name->size());
    const QRect traceName(buttons.at(0)->mapTo(&display.plot, QPoint(0, 0)), buttons.at(0)->size());
    QVERIFY2(nameBox.top() > traceName.bottom() && nameBox.bottom() < display.plot.height() / 2,
             qPrintable(QStringLiteral("the name stands at y = %1 to %2 in a plot %3 high, the "
                                       "trace name ends at %4")
                            .arg(nameBox.top())
                            .arg(nameBox.bottom())
                            .arg(display.plot.height())
                            .arg(traceName.bottom())));

    // A running sequence other than final-only holds the traces that are not
    // selected. Scan Only goes on by itself, band by band, so it stays
    // running without an instrument.
    emi->emiMeasure()->setMeasSequence(0);
    emi->emiMeasure()->setResume(false);
    render(&display.plot);
    QVERIFY(emi->trace(2)->measurementPaused());
    emi->emiMeasure()->setResume(true);
    render(&display.plot);
    QVERIFY(!emi->trace(2)->measurementPaused());
}

// A receiver shows no level before its first scan: the marker's readout
// names where it stands and "--" for the level, whatever the point under it
// would read on the empty trace. Once a scan has passed it, the level the
// scan measured there.
void TestTraceOverlay::emiMarkerReadsNoLevelBeforeAScan()
{
    DisplayFixture fixture;
    EMIMode *emi = fixture.switchToEmi();
    Display<PlotWidget, EMITraceWidget> display;
    // The example project's scan bands.
    EmiDeviceLimits limits;
    EMITestStandard *standard =
        EMITestStandard::loadShared(exampleProjectPath(), emi->spectrumData());
    QVERIFY(standard);
    emi->emiMeasure()->setStandard(standard);
    QVERIFY(emi->emiFreq()->buildBands());
    EMITrace *trace = emi->trace(0);
    trace->setState(StateTraceVariant::Refresh);
    trace->restart();
    render(&display.plot);
    auto *marker = dynamic_cast<Marker *>(emi->markers().at(0));
    QVERIFY(marker);
    marker->stateSwitchSlot(Marker::NORMal);
    render(&display.plot); // the trace paints its marker, which tells its readout
    QPushButton *readout = display.overlay->markerStateButtons().at(0);
    QVERIFY(!readout->isHidden());
    QVERIFY2(readout->text().endsWith(QLatin1String("   --")), qPrintable(readout->text()));
    keepPicture(&display.plot, QStringLiteral("emi_marker_before_scan.png"));
    QVERIFY2(readout->text().contains(QLatin1String("Hz")), qPrintable(readout->text()));

    // One scan over every band, 30 dB under the reference level.
    const double level = emi->ampt()->refLevel().toDouble() - 30.0;
    EMIFreq *freq = emi->emiFreq();
    QVERIFY(freq->bandCount() > 0);
    QCOMPARE(trace->bands().size(), freq->bandCount());
    for (int band = 0; band < freq->bandCount(); ++band) {
        freq->setCurrentBand(band);
        trace->dataRefresh(QVector<double>(trace->bands().at(band)->pointCount(), level), 0, true);
    }
    render(&display.plot);
    const QString levelText =
        AmptVariant(level, AmptVariant::Dbm).toString(emi->ampt()->unitIndex());
    QVERIFY2(
        readout->text().endsWith(QStringLiteral("   ") + levelText),
        qPrintable(QStringLiteral("\"%1\", not ending in %2").arg(readout->text(), levelText)));
    keepPicture(&display.plot, QStringLiteral("emi_marker_after_scan.png"));
}

// A line of the trace's own colour running through the trace's name on the
// EMI plot (a limit line does, where the name stands over it) is hidden
// behind the name, which stays readable; beside the name it shows as ever.
void TestTraceOverlay::emiTraceNamesStayReadableOverALine_data()
{
    QTest::addColumn<int>("style");
    QTest::newRow("no style sheet") << -1;
    QTest::newRow("dark") << 0;
    QTest::newRow("light") << 1;
}

void TestTraceOverlay::emiTraceNamesStayReadableOverALine()
{
    QFETCH(int, style);
    std::unique_ptr<ShippedStyle> shipped;
    if (style >= 0)
        shipped = std::make_unique<ShippedStyle>(style);
    DisplayFixture fixture;
    EMIMode *emi = fixture.switchToEmi();
    Display<LinedPlot, EMITraceWidget> display;
    emi->trace(0)->setState(StateTraceVariant::Refresh);
    emit emi->trace(0)->showTrace();
    render(&display.plot); // lays the overlay's names out
    const QPushButton *name = display.overlay->traceStateButtons().at(0);
    QVERIFY(!name->isHidden());
    QVERIFY(!name->text().isEmpty());
    const QRect box(name->mapTo(&display.plot, QPoint(0, 0)), name->size());
    QVERIFY2(box.right() + 40 < display.plot.width(), "room beside the name");
    const QColor colour = emi->trace(0)->color();
    display.plot.lineColour = colour;
    display.plot.lineY = box.center().y();

    const QImage image = render(&display.plot);
    // Letters make short runs of the colour; a line through them, one as
    // long as the name.
    const int run = longestRunOf(image, box.center().y(), box.left(), box.right(), colour);
    QVERIFY2(run < 20, qPrintable(QStringLiteral("a run of %1 pixels of the line through \"%2\"")
                                      .arg(run)
                                      .arg(name->text())));
    QVERIFY(longestRunOf(image, box.center().y(), box.right() + 5, box.right() + 35, colour) >= 30);
    // The name's backing is the plot's own ground, not a box of another
    // shade: the corner of the name, where no letter reaches, is the ground.
    if (shipped) {
        const QColor corner(image.pixel(box.topLeft() + QPoint(1, 1)));
        const QColor ground(shipped->ground());
        QVERIFY2(std::abs(qGray(corner.rgb()) - qGray(ground.rgb())) <= 12,
                 qPrintable(QStringLiteral("the backing %1 on the ground %2")
                                .arg(corner.name(), ground.name())));
    }
}

// A blank trace's signals show neither mark nor number on the EMI plot, so
// they take no room from the numbers of the traces that show: a signal a
// blank trace found where a shown trace found one leaves the shown trace's
// number where it stands without it, just over its mark.
void TestTraceOverlay::blankTracesSignalsLeaveTheNumbersWhereTheyWere()
{
    DisplayFixture fixture;
    EMIMode *emi = fixture.switchToEmi();
    Display<PlotWidget, EMITraceWidget> display;
    emi->trace(0)->setState(StateTraceVariant::Refresh);
    emi->trace(1)->setState(StateTraceVariant::Blank);
    emit emi->trace(0)->showTrace();
    render(&display.plot);

    // Both signals at one frequency and level on the plot, the blank
    // trace's first in the list: had it a number, it would take the place
    // the other one's number wants.
    BaseSpectrumData *settings = emi->spectrumData();
    const double start = settings->frequency->start().toDouble();
    const double stop = settings->frequency->stop().toDouble();
    const double middle = start > 0 ? std::sqrt(start * stop) : (start + stop) / 2;
    const double level = settings->ampt->refLevel().toDouble() - 30.0;
    QList<EMIPeakSignal> *signalList = emi->emiMeasure()->searchConfig()->signalList();
    for (int traceNumber : {2, 1}) {
        EMIPeakSignal signal(settings);
        signal.setFrequency(middle);
        signal.setAmplitude(AmptVariant(level, AmptVariant::Dbm));
        signal.row = signalList->size();
        signal.shown = true;
        signal.traceNumber = traceNumber;
        signalList->append(signal);
    }
    const QImage both = render(&display.plot);
    const QImage shownOnly = [&] {
        (*signalList)[0].shown = false;
        const QImage image = render(&display.plot);
        (*signalList)[0].shown = true;
        return image;
    }();
    const QImage none = [&] {
        (*signalList)[0].shown = false;
        (*signalList)[1].shown = false;
        return render(&display.plot);
    }();
    QVERIFY2(shownOnly != none, "the shown trace's signal left no mark on the plot");
    QVERIFY2(both == shownOnly, "the blank trace's signal moved what the plot shows");
}

QTEST_MAIN(TestTraceOverlay)
// Nothing new to show costs no painting: the overlay looks at the key of
// its inputs on every tick and paints once for each change.
void TestTraceOverlay::paintsOnlyWhenThePictureChanges()
{
    DisplayFixture fixture;
    AnalyseMode *mode = fixture.analyse();
    fixture.liveCurrentTrace();
    Trace *trace = mode->currentTrace();
    const double division = mode->ampt()->scaleDiv().toDouble();
    const double divisionsDown[] = {6, 4};
    const auto levelAt = [&](double divisions) {
        return mode->ampt()->refLevel().toDouble() - divisions * division;
    };
    trace->setDisplayData(QVector<double>(trace->pointCount(), levelAt(divisionsDown[0])));
    Display<AnalysePlotWidget, AnalyseTraceWidget> display;
    QVERIFY(QTest::qWaitForWindowExposed(&display.plot));
    ScreenPaints paints(display.overlay);
    QTRY_VERIFY_WITH_TIMEOUT(display.overlay->tickCount() > 3, 60000);
    const int settled = paints.count();

    const qint64 ticks = display.overlay->tickCount();
    QTRY_VERIFY_WITH_TIMEOUT(display.overlay->tickCount() > ticks + 30, 60000);
    QCOMPARE(paints.count(), settled);
    // A quiet picture is looked at less often, until a touch of the mouse.
    QVERIFY(display.overlay->tickPace().isSlowed());
    QCOMPARE(display.overlay->repaintClock()->interval(), OverlayTickPace::slowIntervalMs);
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&display.plot, &move);
    QVERIFY(!display.overlay->tickPace().isSlowed());
    QCOMPARE(display.overlay->repaintClock()->interval(), int(RealtimePace::screenRefreshMs));
    QCOMPARE(paints.count(), settled);
    QTRY_VERIFY_WITH_TIMEOUT(display.overlay->tickPace().isSlowed(), 60000);

    // A change is painted once, and brings the clock back to its own rate.
    trace->setDisplayData(QVector<double>(trace->pointCount(), levelAt(divisionsDown[1])));
    QTRY_COMPARE_WITH_TIMEOUT(paints.count(), settled + 1, 60000);
    QVERIFY(!display.overlay->tickPace().isSlowed());
    const qint64 after = display.overlay->tickCount();
    QTRY_VERIFY_WITH_TIMEOUT(display.overlay->tickCount() > after + 20, 60000);
    QCOMPARE(paints.count(), settled + 1);

    // A grab paints afresh: the trace at its new level.
    const QImage image = display.plot.grab().toImage();
    const int x = TraceoverlayWidth / 4 + 7;
    QVERIFY(traceLineAt(image, x, int(0.4 * (TraceoverlayHeight - 1)), trace->color()));
    QVERIFY(!traceLineAt(image, x, int(0.6 * (TraceoverlayHeight - 1)), trace->color()));

    // A page off the screen looks at nothing until it is shown again.
    display.plot.hide();
    QTRY_VERIFY_WITH_TIMEOUT(!display.overlay->repaintClock()->isActive(), 60000);
    display.plot.show();
    QVERIFY(display.overlay->repaintClock()->isActive());
}

// A trace that changes faster than the screen refreshes (sweeps of a few
// milliseconds) is painted no more often than the screen shows a picture:
// the paints in between would be seen by nobody. A timer may fire a little
// early, hence the tenth of margin.
void TestTraceOverlay::fastSweepsPaintedOnceARefresh()
{
    DisplayFixture fixture;
    AnalyseMode *mode = fixture.analyse();
    fixture.liveCurrentTrace();
    Trace *trace = mode->currentTrace();
    const double levels[] = {mode->ampt()->refLevel().toDouble() - 40.0,
                             mode->ampt()->refLevel().toDouble() - 60.0};
    Display<AnalysePlotWidget, AnalyseTraceWidget> display;
    QVERIFY(QTest::qWaitForWindowExposed(&display.plot));
    int sweeps = 0;
    QTimer instrument;
    instrument.setInterval(4);
    QObject::connect(&instrument, &QTimer::timeout, [&] {
        trace->setDisplayData(QVector<double>(trace->pointCount(), levels[++sweeps % 2]));
    });
    instrument.start();
    ScreenPaints paints(display.overlay);
    QElapsedTimer clock;
    clock.start();
    constexpr int paintsCounted = 40;
    QVERIFY2(QTest::qWaitFor([&] { return paints.count() >= paintsCounted; }, 60000),
             qPrintable(QStringLiteral("%1 paints of a changing trace, waited for %2")
                            .arg(paints.count())
                            .arg(paintsCounted)));
    const double elapsedMs = clock.elapsed();
    instrument.stop();
    const int refreshes = int(std::ceil(elapsedMs / RealtimePace::screenRefreshMs));
    QVERIFY2(sweeps > paints.count(), "the trace changed no faster than it was painted");
    QVERIFY2(paints.count() <= refreshes * 11 / 10 + 1,
             qPrintable(QStringLiteral("%1 paints in %2 ms, %3 refreshes")
                            .arg(paints.count())
                            .arg(elapsedMs)
                            .arg(refreshes)));
}

// Each tick after a new sweep paints it, each quiet tick paints nothing,
// and no tick records the picture to find out: the key of the overlay's
// inputs tells. The ticks are called here one by one.
void TestTraceOverlay::runningSweepsPaintedWithoutRecording()
{
    DisplayFixture fixture;
    AnalyseMode *mode = fixture.analyse();
    fixture.liveCurrentTrace();
    Trace *trace = mode->currentTrace();
    const double division = mode->ampt()->scaleDiv().toDouble();
    const double top = mode->ampt()->refLevel().toDouble();
    Display<AnalysePlotWidget, AnalyseTraceWidget> display;
    QVERIFY(QTest::qWaitForWindowExposed(&display.plot));
    const auto tick = [&] { QVERIFY(QMetaObject::invokeMethod(display.overlay, "refreshOverlay")); };
    tick();
    ScreenPaints paints(display.overlay);
    constexpr int sweeps = 20;
    for (int sweep = 1; sweep <= sweeps; ++sweep) {
        trace->setDisplayData(QVector<double>(trace->pointCount(), top - (sweep % 2 ? 4 : 6) * division));
        tick();
        QVERIFY2(paints.count() == sweep, qPrintable(QStringLiteral("%1 paints after sweep %2")
                                                         .arg(paints.count())
                                                         .arg(sweep)));
    }
    tick();
    tick();
    QVERIFY2(paints.count() == sweeps,
             qPrintable(QStringLiteral("%1 paints for %2 sweeps and two quiet ticks")
                            .arg(paints.count())
                            .arg(sweeps)));
    const QImage image = render(&display.plot);
    const int x = TraceoverlayWidth / 4 + 7;
    QVERIFY(traceLineAt(image, x, int(0.6 * (TraceoverlayHeight - 1)), trace->color()));
}

// The grid under the traces is drawn once for its size and style: sweeps,
// each painted with the plot under the overlay, and a pan of the linear
// axis copy it; a resize, a new style or a log axis that moves draws it
// anew, at its new place.
void TestTraceOverlay::sweepsReuseTheGridImage()
{
    DisplayFixture fixture;
    AnalyseMode *mode = fixture.analyse();
    mode->frequency()->setScaleType(SwitchVariant(1));
    fixture.liveCurrentTrace();
    Trace *trace = mode->currentTrace();
    const double division = mode->ampt()->scaleDiv().toDouble();
    const double top = mode->ampt()->refLevel().toDouble();
    Display<AnalysePlotWidget, AnalyseTraceWidget> display;
    QVERIFY(QTest::qWaitForWindowExposed(&display.plot));
    const auto tick = [&] {
        QVERIFY(QMetaObject::invokeMethod(display.overlay, "refreshOverlay"));
    };
    tick();
    QCoreApplication::processEvents();
    const qint64 before = display.plot.backdrop().renders();
    QVERIFY2(before >= 1, "the plot was never painted");
    ScreenPaints paints(display.overlay);
    constexpr int sweeps = 20;
    for (int sweep = 1; sweep <= sweeps; ++sweep) {
        trace->setDisplayData(
            QVector<double>(trace->pointCount(), top - (sweep % 2 ? 4 : 6) * division));
        tick();
    }
    QCOMPARE(paints.count(), sweeps);
    mode->frequency()->setCenter(mode->frequency()->center().toDouble() + 1e6);
    display.plot.repaint();
    QCOMPARE(display.plot.backdrop().renders(), before);

    // A narrower plot: its right border moves in.
    display.plot.resize(TraceoverlayWidth - 100, TraceoverlayHeight);
    QCoreApplication::processEvents();
    display.plot.repaint();
    QCOMPARE(display.plot.backdrop().renders(), before + 1);
    QImage image = render(&display.plot);
    // The antialiased border covers half of its pixel.
    const QColor border(image.pixel(TraceoverlayWidth - 102, TraceoverlayHeight / 2 + 7));
    QVERIFY2(border.red() >= 20 && border.red() == border.blue(), qPrintable(border.name()));

    display.plot.setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 120);"));
    display.plot.repaint();
    QCOMPARE(display.plot.backdrop().renders(), before + 2);
    image = render(&display.plot);
    QCOMPARE(QColor(image.pixel(TraceoverlayWidth / 4 + 7, TraceoverlayHeight / 4 + 7)),
             QColor(0, 0, 120));

    mode->frequency()->setScaleType(SwitchVariant(0));
    mode->frequency()->setStart(1e6);
    mode->frequency()->setStop(1e9);
    display.plot.repaint();
    const qint64 logAxis = display.plot.backdrop().renders();
    QCOMPARE(logAxis, before + 3);
    mode->frequency()->setStop(2e9);
    display.plot.repaint();
    QCOMPARE(display.plot.backdrop().renders(), logAxis + 1);
}

// The share of the plot that its paints cover, one paint at a time.
class PaintedShares : public QObject
{
public:
    explicit PaintedShares(QWidget *plot) : plot(plot) { plot->installEventFilter(this); }
    QVector<double> shares;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        qint64 pixels = 0;
        for (const QRect &rect : static_cast<QPaintEvent *>(event)->region())
            pixels += qint64(rect.width()) * rect.height();
        shares.append(double(pixels) / (plot->width() * plot->height()));
        return false;
    }

private:
    QWidget *plot;
};

void TestTraceOverlay::sweepsRepaintWhereTheTracesMove_data()
{
    // also: what is on from the start; midway: what happens at the sweep
    // in the middle.
    QTest::addColumn<QString>("also");
    QTest::addColumn<QString>("midway");
    QTest::addColumn<bool>("wholePlot");
    QTest::newRow("traces alone") << QString() << QString() << false;
    QTest::newRow("a marker on the trace") << "marker" << QString() << true;
    QTest::newRow("a measurement on the plot") << "channel power" << QString() << true;
    QTest::newRow("a measurement switched off") << "channel power off" << QString() << false;
    QTest::newRow("crossing traces") << "second trace" << QString() << false;
    QTest::newRow("a trace switched off") << "second trace" << "blank" << false;
    QTest::newRow("a marker that comes and goes") << QString() << "marker" << false;
    QTest::newRow("after a repaint of the whole plot") << QString() << "repaint" << false;
    QTest::newRow("after a resize") << "second trace" << "resize" << false;
}

// While sweeps keep coming, a sweep repaints only the bands of columns
// where the traces lay and now lie, and what the screen then shows is the
// picture of the whole display: no pixel of an earlier sweep is left. What
// can lie anywhere (a marker's readout, a measurement's result drawn by the
// plot) makes every sweep repaint the whole plot; once it is gone, the
// sweeps repaint their bands again. So do they after the plot was painted
// whole or resized.
void TestTraceOverlay::sweepsRepaintWhereTheTracesMove()
{
    QFETCH(QString, also);
    QFETCH(QString, midway);
    QFETCH(bool, wholePlot);
    DisplayFixture fixture;
    AnalyseMode *mode = fixture.analyse();
    mode->frequency()->setScaleType(SwitchVariant(1));
    fixture.liveCurrentTrace();
    Trace *trace = mode->currentTrace();
    const double division = mode->ampt()->scaleDiv().toDouble();
    const double top = mode->ampt()->refLevel().toDouble();
    trace->setDisplayData(QVector<double>(trace->pointCount(), top - 5 * division));
    // A second trace a division away, on the other side at every sweep:
    // the two cross from sweep to sweep.
    Trace *second = mode->trace(trace->index() == 1 ? 1 : 0);
    if (also == "second trace")
        second->setState(StateTraceVariant::Refresh);
    Display<AnalysePlotWidget, AnalyseTraceWidget> display;
    // Opaque, as the application's surface colour makes every plot: the
    // screen then holds exactly what a render draws.
    display.plot.setStyleSheet(QStringLiteral("background-color: rgb(39, 44, 46);"));
    QVERIFY(QTest::qWaitForWindowExposed(&display.plot));
    Marker *marker = mode->markers().at(0);
    if (also == "marker") {
        marker->setState(Marker::NORMal);
    } else if (also.startsWith("channel power")) {
        fixture.measure()->channelPowerSwitchSlot(true);
    }
    const auto tick = [&] { QVERIFY(QMetaObject::invokeMethod(display.overlay, "refreshOverlay")); };
    display.plot.repaint();
    tick();
    // Its band and readings, drawn by the plot, must go with the next sweep.
    if (also == "channel power off")
        fixture.measure()->channelPowerSwitchSlot(false);
    PaintedShares painted(&display.plot);
    // A flat trace that rises by a division and falls back, with a carrier
    // that comes and goes, so that every sweep leaves pixels to clear; it
    // sinks a tenth of a division a sweep, so that no picture repeats one
    // before and hides what an earlier sweep left.
    const int points = trace->pointCount();
    constexpr int sweeps = 12;
    for (int sweep = 1; sweep <= sweeps; ++sweep) {
        const bool odd = sweep % 2;
        const double sink = sweep * division / 10;
        QVector<double> levels(points, top - (odd ? 6 : 5) * division - sink);
        if (sweep % 3 == 0) {
            for (int i = points / 3; i < points / 3 + 4; ++i)
                levels[i] = top - division;
        }
        trace->setDisplayData(levels);
        if (also == "second trace")
            second->setDisplayData(QVector<double>(second->pointCount(),
                                                   top - (odd ? 5 : 6) * division - sink));
        if (sweep == sweeps / 2) {
            if (midway == "blank") {
                second->setState(StateTraceVariant::Blank);
            } else if (midway == "repaint") {
                display.plot.repaint();
            } else if (midway == "resize") {
                display.plot.resize(TraceoverlayWidth + 40, TraceoverlayHeight - 30);
                QTRY_VERIFY2(display.overlay->size() == display.plot.size(),
                             "the overlay did not take the plot's new size");
            }
        }
        // On for a third of the sweeps, its readout with it.
        if (midway == "marker" && sweep == sweeps / 3)
            marker->setState(Marker::NORMal);
        if (midway == "marker" && sweep == 2 * sweeps / 3)
            marker->setState(Marker::OFF);
        tick();
    }
    QVERIFY2(painted.shares.size() >= sweeps,
             qPrintable(QStringLiteral("%1 paints of the plot for %2 sweeps")
                            .arg(painted.shares.size())
                            .arg(sweeps)));
    // The first sweeps after the plot was painted whole, or after a
    // marker went, may repaint it whole; the last ones show what each
    // repaint covers: the later half of the sweeps where nothing else
    // changed midway, the last quarter where something did.
    const int settled = midway.isEmpty() ? sweeps / 2 : sweeps / 4;
    const double largest =
        *std::max_element(painted.shares.cend() - settled, painted.shares.cend());
    if (wholePlot)
        QVERIFY2(largest == 1.0,
                 qPrintable(QStringLiteral("a sweep repainted only %1 % of the plot")
                                .arg(100 * largest)));
    else
        QVERIFY2(largest < 0.5, qPrintable(QStringLiteral("a sweep repainted %1 % of the plot")
                                                .arg(100 * largest)));
    auto *screen = dynamic_cast<QImage *>(display.plot.backingStore()->paintDevice());
    QVERIFY2(screen, "the plot has no image to paint on");
    const QImage shown = screen->convertToFormat(QImage::Format_RGB32);
    const QImage whole = render(&display.plot);
    for (int y = 0; y < whole.height(); ++y) {
        for (int x = 0; x < whole.width(); ++x) {
            if (shown.pixel(x, y) != whole.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("the screen shows %1 at (%2, %3), the display is %4 there")
                                     .arg(QColor(shown.pixel(x, y)).name())
                                     .arg(x)
                                     .arg(y)
                                     .arg(QColor(whole.pixel(x, y)).name())));
        }
    }
}

// A display whose picture has stayed the same for a while (a single sweep
// that has ended) neither ticks, records nor paints during a held second;
// a touch of the mouse brings it back.
void TestTraceOverlay::heldDisplayLooksAtNothing()
{
    DisplayFixture fixture;
    AnalyseMode *mode = fixture.analyse();
    fixture.liveCurrentTrace();
    Trace *trace = mode->currentTrace();
    trace->setDisplayData(QVector<double>(trace->pointCount(), mode->ampt()->refLevel().toDouble() - 40.0));
    Display<AnalysePlotWidget, AnalyseTraceWidget> display;
    QVERIFY(QTest::qWaitForWindowExposed(&display.plot));
    QVERIFY2(QTest::qWaitFor([&] { return display.overlay->tickPace().isResting(); }, 60000),
             "an unchanged display never came to rest");
    ScreenPaints paints(display.overlay);
    const qint64 recorded = display.overlay->tickCount();
    // Watches for ticks and paints that must not come: a second is many display
    // refreshes; a busy machine can only delay a stray one, never make one.
    QTest::qWait(1000);
    QCOMPARE(display.overlay->tickCount(), recorded);
    QCOMPARE(paints.count(), 0);
    QVERIFY(!display.overlay->repaintClock()->isActive());

    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&display.plot, &move);
    QVERIFY(display.overlay->repaintClock()->isActive());
    QCOMPARE(display.overlay->tickCount(), recorded + 1);
}

// A held sweep's marker is read again and again; a reading whose readout is
// wider moves the right-aligned readout button. The news is one paint of the
// overlay with the button where it now stands, not a paint with the button
// in its old place followed by the move's paints.
void TestTraceOverlay::aWiderMarkerReadingIsPaintedOnce()
{
    DisplayFixture fixture;
    AnalyseMode *mode = analyseWithFlatTrace(fixture, -40.0);
    Display<AnalysePlotWidget, AnalyseTraceWidget> display;
    QVERIFY(QTest::qWaitForWindowExposed(&display.plot));
    Marker *marker = mode->markers().at(0);
    marker->setState(Marker::NORMal);
    marker->setReportedAmplitude(-9.5);
    QPushButton *button = display.overlay->markerStateButtons().at(0);
    QTRY_VERIFY_WITH_TIMEOUT(button->text().contains(QStringLiteral("-9.5")), 60000);
    QVERIFY2(QTest::qWaitFor([&] { return display.overlay->tickPace().isResting(); }, 60000),
             "an unchanged display never came to rest");
    // Everything the first reading asked for has been done.
    QCoreApplication::sendPostedEvents();
    const int narrowWidth = button->width();

    ScreenPaints paints(display.overlay);
    marker->setReportedAmplitude(-100.25);
    // The news, the layout and every paint they ask for are posted events:
    // once these are handled, nothing more of this reading is to come.
    QCoreApplication::sendPostedEvents();
    QVERIFY(button->text().contains(QStringLiteral("-100.25")));
    QVERIFY2(button->width() > narrowWidth,
             qPrintable(QStringLiteral("%1 px, was %2").arg(button->width()).arg(narrowWidth)));
    QCOMPARE(paints.count(), 1);
    // That paint put the readout where it stands: the plot keeps its texts
    // clear of the box the button takes now.
    const QRect readout(button->mapTo(&display.plot, QPoint()), button->size());
    QVERIFY(display.plot.texts().taken().contains(QRectF(readout)));
}

void TestTraceOverlay::heldDisplayShowsASweepPlayedIntoATrace()
{
    // A playback with seconds between its sweeps writes each one straight
    // into the traces: the resting display must show it, not wait for the
    // user to touch something.
    DisplayFixture fixture;
    AnalyseMode *mode = fixture.analyse();
    fixture.liveCurrentTrace();
    Trace *trace = mode->currentTrace();
    const double level = mode->ampt()->refLevel().toDouble() - 40.0;
    trace->setDisplayData(QVector<double>(trace->pointCount(), level));
    Display<AnalysePlotWidget, AnalyseTraceWidget> display;
    QVERIFY(QTest::qWaitForWindowExposed(&display.plot));
    QVERIFY2(QTest::qWaitFor([&] { return display.overlay->tickPace().isResting(); }, 60000),
             "an unchanged display never came to rest");
    ScreenPaints paints(display.overlay);
    trace->dataRefresh(QVector<double>(trace->pointCount(), level + 20.0), 0, true);
    QVERIFY2(QTest::qWaitFor([&] { return paints.count() > 0; }, 5000),
             "a sweep written into a trace of a resting display was never painted");
}

#include "tst_traceoverlay.moc"
