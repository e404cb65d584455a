/*
 * Checks how the EMI limit lines are painted, judged against the three traces, picked, edited and
 * stored. Every test starts from a fresh fixture, temporary folder, notice recorder and dialog
 * answerer made in init(), and reaches the tested object through limit(). The verdict tests give a
 * line its points and the traces their screen rows, call paint(), then read the verdict texts, the
 * pixels or the recorded strings. On the plot 1 MHz to 1 GHz spans 600 pixels and one dB is 3
 * pixels, so -50 dBm lies at row 150, and a trace passes at row 160 and fails at row 140.
 */
#include "analysis/limit/limitmarker.h"
#include "core/platform/settingsstore.h"
#include "emi/emilimit.h"
#include "emi/emimeasure.h"
#include "emi/emimodefixture.h"
#include "emi/emitestlimit.h"
#include "emi/emiteststandard.h"
#include "support/answeringdialogs.h"
#include "support/shippedstyle.h"

#include <QCoreApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// Only the two ends of the plot's frequency range are needed: the line runs straight between them
// and so covers the full width at one level.
QVector<LimitPoint> flatLine(double level)
{
    return {LimitMarkerBase::makePoint(1e6, level), LimitMarkerBase::makePoint(1e9, level)};
}

// A trace drawn flat at row y over the whole plot.
QVector<QPointF> flatTrace(double y)
{
    QVector<QPointF> points;
    // The end is included, giving 601 points at x 0 to 600, one for each pixel column, so the
    // trace has a point wherever the line does.
    for (int x = 0; x <= 600; ++x)
        points << QPointF(x, y);
    return points;
}

// Stops at the first pixel that passes the test. QRect's bottom() and right() are the last row and
// column inside the area, hence the <= in both loops. The area must lie within the image, as
// pixel() is not meant for outside positions.
bool holds(const QImage &image, const QRect &area, bool (*test)(QRgb))
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (test(image.pixel(x, y)))
                return true;
        }
    }
    return false;
}

// The bounds accept a nearly pure colour only: (0, 255, 0) counts, while a letter edge blended to
// (0, 128, 0) does not. A text is therefore found by its fully covered pixels. isRed() works the
// same way with the channels swapped.
bool isGreen(QRgb p)
{
    return qGreen(p) > 200 && qRed(p) < 60 && qBlue(p) < 60;
}

bool isRed(QRgb p)
{
    return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
}

// Reduces a line to plain pairs that QCOMPARE can compare as lists: count, order and both exact
// values must match, and anything else a point carries is not compared.
QList<QPair<double, double>> pointsOf(const LimitMarker *line)
{
    QList<QPair<double, double>> list;
    for (const LimitPoint &p : line->points())
        list << qMakePair(p.frequency, p.level);
    return list;
}

// A plot-sized device that keeps the texts drawn on it, word for word.
class VerdictTextEngine : public QPaintEngine
{
public:
    // Claiming all features keeps QPainter from emulating some of the drawing itself, so that text
    // arrives at drawTextItem() as text.
    VerdictTextEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    // Must return true, or the painter stays inactive and no text is recorded.
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    // The base class turns lines and rectangles into paths or polygons; dropping both here leaves
    // the texts as the only record.
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF &, const QTextItem &item) override { texts << item.text(); }
    Type type() const override { return QPaintEngine::User; }

    // Grows in drawing order and is never cleared, so a device painted twice holds the texts of
    // both runs.
    QStringList texts;
};

// Pairs the recording engine with the size and resolution a painter asks for: 600 by 400 pixels at
// 96 dpi, without any pixel memory behind it.
class VerdictTextDevice : public QPaintDevice
{
public:
    QPaintEngine *paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return 600;
        case PdmHeight:
            return 400;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt divides this metric by the same scale to get the pixel ratio, so returning the
            // scale itself means a ratio of 1. Falling through to the default would give a ratio
            // of 0.
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

    // Mutable because paintEngine() is const but has to hand out a pointer through which the
    // painter changes the engine.
    mutable VerdictTextEngine engine;
};

} // namespace

// Qt Test runs init() before and cleanup() after every test function and every row of a data
// table, so no row sees the lines or traces of the row before. A slot ending in _data fills the
// table for the slot of the same name.
class tst_EMILimit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void linesPerDetector();
    void verdicts_data();
    void verdicts();
    void verdictTextsArePlacedAndColoured();
    void verdictsSpeakTheLanguage();
    void verdictsStayClearOfTheFrequencyLabels();
    void verdictsReadOnTheLightGround();
    void noVerdictBeforeATraceIsSwept();
    void hitTestPrefersTheLaterLine();
    void lineEditSlot_data();
    void lineEditSlot();
    void limitFileRoundTrip();
    void analysisLimitFileLoadsNothing();
    void stateBytes();
    void copyLinesFromAStandard();

private:
    // The pointer leads into the fixture's mode, so it must not be kept beyond cleanup().
    EMILimit *limit() const { return m_fixture->mode->emiMeasure()->emiLimit(); }

    std::unique_ptr<EmiModeFixture> m_fixture;
    // Holds Setting.ini and the limit files the tests write, and removes them from disk when it is
    // reset.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<NoticeRecorder> m_notices;
    // Its answer is the path a file dialog returns, where an empty one counts as cancelled;
    // offered is the path the dialog was opened with.
    std::unique_ptr<AnsweringDialogs> m_dialogs;
};

void tst_EMILimit::init()
{
    m_fixture = std::make_unique<EmiModeFixture>();
    // Three decades over 600 pixels make 200 pixels per decade, which the fixed x positions in the
    // tests build on: 10 MHz lies at x 200.
    m_fixture->setRange(1e6, 1e9);
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // A new, empty settings file for each test. The file tests need it, since they check what
    // happens when no folder has been stored yet.
    SettingsStore::setFilePath(m_dir->filePath("Setting.ini"));
    m_notices = std::make_unique<NoticeRecorder>();
    m_dialogs = std::make_unique<AnsweringDialogs>();
}

void tst_EMILimit::cleanup()
{
    // The explicit order lets the folder go last, after the fixture. Left to the destructor, the
    // members would go in reverse order of declaration and the folder would be removed before the
    // fixture.
    m_dialogs.reset();
    m_notices.reset();
    m_fixture.reset();
    m_dir.reset();
}

void tst_EMILimit::linesPerDetector()
{
    // The position in this list stands for the detector: 0 is Peak, 1 is QPeak and 2 is Average.
    // The other tests and the saved state rely on that order.
    const QVector<LimitMarker *> lines = limit()->lines();
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0)->color(), QColor(Qt::red));
    QCOMPARE(lines.at(1)->color(), QColor(Qt::green));
    QCOMPARE(lines.at(2)->color(), QColor(Qt::blue));
    // An upper line is broken by a trace above it, which is why a smaller row means "Fail" in the
    // verdict tests.
    for (LimitMarker *line : lines)
        QVERIFY(line->isUpper());
    QCOMPARE(limit()->editIndex(), 0);
    QCOMPARE(limit()->editedLine(), lines.at(0));
}

// Each row gives state, detector and pixel offset for all three traces. Rows count downwards, so
// -1 is one pixel above the line, a higher level, and 50 is well below it.
void tst_EMILimit::verdicts_data()
{
    QTest::addColumn<QVector<int>>("states");    // per trace
    QTest::addColumn<QVector<int>>("detectors"); // per trace
    QTest::addColumn<QVector<double>>("rows");   // per trace: its row, from the line's
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("pass");

    const int write = StateTraceVariant::Refresh;
    const int blank = StateTraceVariant::Blank;
    const int peak = DetectVariant::PositivePeak;
    // Traces store the general detector value, so the EMI detector at index 1 is converted to that
    // value first.
    const int qpeak = EMIDetectVariant::detectVariant(1).toInt();
    QTest::newRow("on the line") << QVector<int>{write, blank, blank}
                                 << QVector<int>{peak, peak, peak} << QVector<double>{0, 0, 0}
                                 << QStringList{"Trace 1 Pass"} << true;
    // Together with the row before, this fixes the border: with the line at row 150, a trace at
    // 150 still passes and one at 149 fails.
    QTest::newRow("one pixel above")
        << QVector<int>{write, blank, blank} << QVector<int>{peak, peak, peak}
        << QVector<double>{-1, 0, 0} << QStringList{"Trace 1 Fail"} << false;
    QTest::newRow("blank traces") << QVector<int>{blank, blank, blank}
                                  << QVector<int>{peak, peak, peak}
                                  << QVector<double>{-50, -50, -50} << QStringList{} << true;
    QTest::newRow("three peak traces against the peak line")
        << QVector<int>{write, write, write} << QVector<int>{peak, peak, peak}
        << QVector<double>{0, -1, 50} << QStringList{"Trace 1 Pass", "Trace 2 Fail", "Trace 3 Pass"}
        << false;
    // Trace 2 stands far above the peak line, at row 10, but its own QPeak line has no points. It
    // gets no text, and the overall verdict stays true.
    QTest::newRow("an empty line judges nothing")
        << QVector<int>{blank, write, blank} << QVector<int>{peak, qpeak, peak}
        << QVector<double>{0, -140, 0} << QStringList{} << true;
    QTest::newRow("no line for the detector")
        << QVector<int>{write, blank, blank}
        << QVector<int>{int(DetectVariant::NegativePeak), peak, peak} << QVector<double>{-140, 0, 0}
        << QStringList{} << true;
}

void tst_EMILimit::verdicts()
{
    QFETCH(QVector<int>, states);
    QFETCH(QVector<int>, detectors);
    QFETCH(QVector<double>, rows);
    QFETCH(QStringList, texts);
    QFETCH(bool, pass);

    LimitMarker *peak = limit()->lines().at(0);
    peak->setPoints(flatLine(-50.0));
    // With no painter, paint() draws nothing but still works out the screen points, from which the
    // line's row is read. The traces can then be placed relative to it.
    peak->paint(nullptr, plotRect());
    const double lineRow = peak->screenPoints().first().y();
    for (int t = 0; t < 3; ++t) {
        EMITrace *trace = m_fixture->trace(t);
        trace->setState(StateTraceVariant::StateType(states.at(t)));
        trace->setDetector(DetectVariant(detectors.at(t)));
        *trace->screenPointsRef() = flatTrace(lineRow + rows.at(t));
    }
    // Starting from false means that a row expecting true holds only if paint() really sets the
    // verdict.
    limit()->verdict().setOn(false);
    QImage image = blankPlot();
    QPainter painter(&image);
    limit()->paint(&painter, plotRect());
    QCOMPARE(limit()->verdictTexts(), texts);
    QCOMPARE(limit()->verdict().isOn(), pass);
}

void tst_EMILimit::verdictTextsArePlacedAndColoured()
{
    limit()->lines().at(0)->setPoints(flatLine(-50.0));
    for (int t = 0; t < 2; ++t) {
        // No detector is set here. Both traces still get a verdict although only the peak line has
        // points, so the fixture's default detector leads to that line.
        EMITrace *trace = m_fixture->trace(t);
        trace->setState(StateTraceVariant::Refresh);
        *trace->screenPointsRef() = flatTrace(t == 0 ? 160 : 140);
    }
    QImage image = blankPlot();
    {
        // The inner scope ends the painter before the image's pixels are read.
        QPainter painter(&image);
        limit()->paint(&painter, plotRect());
    }
    QCOMPARE(limit()->verdictTexts(), QStringList({"Trace 1 Pass", "Trace 2 Fail"}));
    // Two lines of 20 pixels above the frequency labels, the first one
    // higher; left-aligned in the left half of the plot.
    const int last = plotRect().bottom() - QFontMetrics(QFont()).height() - 6 - 19;
    QVERIFY(holds(image, QRect(5, last - 20, 290, 20), isGreen));
    QVERIFY(!holds(image, QRect(5, last - 20, 290, 20), isRed));
    QVERIFY(holds(image, QRect(5, last, 290, 20), isRed));
    QVERIFY(!holds(image, QRect(5, last, 290, 20), isGreen));
    // Green within 40 pixels of the left edge shows that the text is left-aligned, not centred in
    // its half.
    QVERIFY(holds(image, QRect(5, last - 20, 40, 20), isGreen));
    QVERIFY(!holds(image, QRect(300, 200, 300, 100), isGreen));
}

// The verdicts on the plot are in the interface's language; the verdict
// texts others compare keep their fixed English words.
void tst_EMILimit::verdictsSpeakTheLanguage()
{
    QTranslator german;
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/translate");
    // The test needs de_DE.qm in a translate folder beside the test program; the message names the
    // folder that was searched.
    QVERIFY2(german.load(QStringLiteral("de_DE"), folder),
             qPrintable(QStringLiteral("no de_DE.qm in %1").arg(folder)));
    QCoreApplication::installTranslator(&german);
    limit()->lines().at(0)->setPoints(flatLine(-50.0));
    for (int t = 0; t < 2; ++t) {
        EMITrace *trace = m_fixture->trace(t);
        trace->setState(StateTraceVariant::Refresh);
        *trace->screenPointsRef() = flatTrace(t == 0 ? 160 : 140);
    }
    VerdictTextDevice device;
    {
        QPainter painter(&device);
        limit()->paint(&painter, plotRect());
    }
    // Taken out again before the comparisons, because a failing QCOMPARE returns from the function
    // at once.
    QCoreApplication::removeTranslator(&german);
    QCOMPARE(limit()->verdictTexts(), QStringList({"Trace 1 Pass", "Trace 2 Fail"}));
    // The lines write their own labels too: the verdicts come last.
    const QStringList drawn = device.engine.texts;
    QCOMPARE(drawn.mid(drawn.size() - 2),
             QStringList({"Kurve 1 Bestanden", "Kurve 2 Nicht bestanden"}));
}

// Three traces' verdicts all stand above the frequency labels the plot
// writes along its bottom edge, a line of text high and 3 pixels clear of it.
void tst_EMILimit::verdictsStayClearOfTheFrequencyLabels()
{
    limit()->lines().at(0)->setPoints(flatLine(-50.0));
    for (int t = 0; t < 3; ++t) {
        EMITrace *trace = m_fixture->trace(t);
        // Rows 160, 140 and 160 against the line at 150 give pass, fail, pass, so both colours
        // have to appear.
        trace->setState(StateTraceVariant::Refresh);
        *trace->screenPointsRef() = flatTrace(t == 1 ? 140 : 160);
    }
    QImage image = blankPlot();
    {
        QPainter painter(&image);
        limit()->paint(&painter, plotRect());
    }
    QCOMPARE(limit()->verdictTexts().size(), 3);
    const int labelsTop = plotRect().bottom() - 3 - QFontMetrics(QFont()).height();
    // The height is bottom + 1 - labelsTop because bottom() is itself the last row of the plot,
    // which the area has to include.
    const QRect labels(0, labelsTop, plotRect().width(), plotRect().bottom() + 1 - labelsTop);
    QVERIFY2(!holds(image, labels, isGreen) && !holds(image, labels, isRed),
             qPrintable(QStringLiteral("a verdict below y %1").arg(labelsTop)));
    // All three were written.
    QVERIFY(holds(image, QRect(5, 0, 290, labelsTop), isRed));
    QVERIFY(holds(image, QRect(5, 0, 290, labelsTop), isGreen));
}

// In the light style both verdicts, drawn on the ground the style gives the
// plot, reach a contrast of 4.5 to 1, which text of their size needs.
void tst_EMILimit::verdictsReadOnTheLightGround()
{
    const ShippedStyle light(1);
    limit()->lines().at(0)->setPoints(flatLine(-50.0));
    for (int t = 0; t < 2; ++t) {
        EMITrace *trace = m_fixture->trace(t);
        trace->setState(StateTraceVariant::Refresh);
        *trace->screenPointsRef() = flatTrace(t == 0 ? 160 : 140);
    }
    QImage image = blankPlot();
    // The image gets the same ground that the contrast is measured against below; any other fill
    // would make the ratios meaningless.
    image.fill(light.ground());
    {
        QPainter painter(&image);
        limit()->paint(&painter, plotRect());
    }
    QCOMPARE(limit()->verdictTexts(), QStringList({"Trace 1 Pass", "Trace 2 Fail"}));
    // Two lines of text above the frequency labels, in the left half of the
    // plot, clear of the line at -50 dBm (row 150).
    const int last = plotRect().bottom() - QFontMetrics(QFont()).height() - 6 - 19;
    // For scale, pure green on plain white reaches about 1.4 to 1 and pure red about 4 to 1, so
    // neither of these would meet the 4.5 there.
    const double pass = strongestContrast(image, QRect(5, last - 20, 290, 20), light.ground());
    const double fail = strongestContrast(image, QRect(5, last, 290, 20), light.ground());
    QVERIFY2(pass >= 4.5, qPrintable(QStringLiteral("\"Pass\" at %1 to 1").arg(pass, 0, 'f', 2)));
    QVERIFY2(fail >= 4.5, qPrintable(QStringLiteral("\"Fail\" at %1 to 1").arg(fail, 0, 'f', 2)));
}

// Scan bands set up but nothing swept: every point stands at -180 dBm, and
// the plot shows no "Pass" for it. One band swept gives the trace its verdict.
void tst_EMILimit::noVerdictBeforeATraceIsSwept()
{
    // Two bands of 11 points that meet at 10 MHz; together they cover the whole plot.
    m_fixture->freq()->setBands({scanBand(1e6, 1e7, 11), scanBand(1e7, 1e9, 11)});
    limit()->lines().at(0)->setPoints(flatLine(-50.0));
    EMITrace *trace = m_fixture->trace(0);
    trace->setState(StateTraceVariant::Refresh);
    trace->setDetector(DetectVariant(DetectVariant::PositivePeak));
    // With the other traces blank, any text that appears can only come from trace 1.
    for (int t = 1; t < 3; ++t)
        m_fixture->trace(t)->setState(StateTraceVariant::Blank);
    // The trace is painted first because that fills its screen points, which the limit lines then
    // judge. Each call uses a new image, so nothing carries over from the first call but the state
    // of the objects.
    const auto paintAll = [this, trace] {
        QImage image = blankPlot();
        QPainter painter(&image);
        const QVector<double> data = trace->allBandData();
        trace->paint(&painter, &data, plotRect(), 0.0);
        limit()->paint(&painter, plotRect());
    };
    paintAll();
    // Shows that the trace does have screen points at this stage, so the missing verdict is due to
    // the unswept data and not to an empty trace.
    QVERIFY(!trace->screenPointsRef()->isEmpty());
    QCOMPARE(limit()->verdictTexts(), QStringList());

    m_fixture->freq()->setCurrentBand(0);
    // Eleven values, one for each point of band 0. At -70 dBm they lie at row 210, below the line
    // at 150, so the trace passes although the second band is still unswept.
    trace->dataRefresh(QVector<double>(11, -70.0), 0, true);
    paintAll();
    QCOMPARE(limit()->verdictTexts(), QStringList{"Trace 1 Pass"});
}

void tst_EMILimit::hitTestPrefersTheLaterLine()
{
    // Both lines have their second point at 10 MHz (x 200), at rows 150
    // and 153.
    LimitMarker *peak = limit()->lines().at(0);
    LimitMarker *average = limit()->lines().at(2);
    peak->setPoints(
        {LimitMarkerBase::makePoint(1e6, -50.0), LimitMarkerBase::makePoint(1e7, -50.0)});
    average->setPoints(
        {LimitMarkerBase::makePoint(2e6, -70.0), LimitMarkerBase::makePoint(1e7, -51.0)});
    peak->paint(nullptr, plotRect());
    average->paint(nullptr, plotRect());
    // Created after the lines are set up, so that only signals from the hit tests are counted.
    QSignalSpy table(limit(), &LimitMeas::updateTable);

    int row = -1;
    // A miss leaves the edited line as it was and does not refresh the table.
    QVERIFY(!limit()->hitTest(QPointF(500, 10), &row));
    QCOMPARE(limit()->editIndex(), 0);
    QVERIFY(table.isEmpty());

    // The peak line's point is the nearer one, about 1.4 pixels away against 2.2 for the average
    // line's, and yet the average line is picked. The later line wins, not the closer one.
    QVERIFY(limit()->hitTest(QPointF(201, 151), &row));
    QCOMPARE(row, 1);
    QCOMPARE(limit()->editIndex(), 2);
    QCOMPARE(limit()->editedLine(), average);
    QCOMPARE(table.count(), 1);
}

void tst_EMILimit::lineEditSlot_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("after");

    QTest::newRow("a line") << 0 << 1 << 1;
    QTest::newRow("above the lines: the first") << 2 << 7 << 0;
    QTest::newRow("just above the lines") << 1 << 3 << 0;
    QTest::newRow("negative: no change") << 2 << -1 << 2;
}

void tst_EMILimit::lineEditSlot()
{
    QFETCH(int, before);
    QFETCH(int, index);
    QFETCH(int, after);

    // Selected before the spy exists, so that only the signals of lineEditSlot() are counted.
    limit()->selectLine(before);
    QSignalSpy table(limit(), &LimitMeas::updateTable);
    limit()->lineEditSlot(index);
    QCOMPARE(limit()->editIndex(), after);
    QCOMPARE(limit()->editedLine(), limit()->lines().at(after));
    // A negative index is ignored entirely, so the table is not refreshed either.
    QCOMPARE(table.count(), index < 0 ? 0 : 1);
}

void tst_EMILimit::limitFileRoundTrip()
{
    // Makes the QPeak line the edited one; setPoints(), saving, clearing and loading below then
    // act on that line.
    limit()->lineEditSlot(1);
    limit()->setPoints(
        {LimitMarkerBase::makePoint(150e3, -40.0), LimitMarkerBase::makePoint(30e6, -47.5)});
    const QList<QPair<double, double>> saved = pointsOf(limit()->lines().at(1));
    m_dialogs->answer = m_dir->filePath("qpeak.limit");
    limit()->saveLineSlot();
    // With no folder stored the program folder is offered, and then stored.
    QCOMPARE(m_dialogs->offered.section('/', 0, -2), QCoreApplication::applicationDirPath());
    QVERIFY(m_dialogs->offered.section('/', -1).startsWith("EMILimit_"));
    // The folder stored is the one that was offered, not that of the chosen file, which lies in
    // the temporary folder.
    QCOMPARE(SettingsStore::read("EMILimit", "Path").toString(),
             QCoreApplication::applicationDirPath());
    QCOMPARE(m_notices->notices, QStringList{QStringLiteral("保存成功") + m_dialogs->answer});
    {
        QSettings file(m_dialogs->answer, QSettings::IniFormat);
        QCOMPARE(file.childGroups(), QStringList{"EMILimit"});
        // Keys count from 1, so Freq2 is the second point. Its 30e6 Hz is written as plain digits,
        // without an exponent.
        QCOMPARE(file.value("EMILimit/Freq2").toString(), QStringLiteral("30000000"));
    }

    limit()->lineClearLinesSlot();
    // Without this check a load that did nothing could still pass the comparison that follows.
    QVERIFY(limit()->lines().at(1)->isEmpty());
    limit()->loadLineSlot();
    QCOMPARE(pointsOf(limit()->lines().at(1)), saved);
    QVERIFY(limit()->lines().at(0)->isEmpty());
    QCOMPARE(m_notices->notices.last(), QStringLiteral("加载成功"));
}

void tst_EMILimit::analysisLimitFileLoadsNothing()
{
    m_dialogs->answer = m_dir->filePath("analysis.limit");
    {
        // The inner scope matters: QSettings writes its pending values when it is destroyed,
        // before loadLineSlot() reads the file.
        QSettings file(m_dialogs->answer, QSettings::IniFormat);
        file.setValue("Limit/Units", "dBm");
        file.setValue("Limit/Freq1", "1000000");
        file.setValue("Limit/Lev1", "-30");
    }
    limit()->lines().at(0)->setPoints(flatLine(-50.0));
    limit()->loadLineSlot();
    // The file holds one point and the line had two, so a count of 2 shows that the old points
    // were kept.
    QCOMPARE(pointsOf(limit()->lines().at(0)).size(), 2);
    QCOMPARE(m_notices->notices, QStringList{QStringLiteral("加载失败")});
    // A failed load stores no folder.
    QVERIFY(SettingsStore::read("EMILimit", "Path").toString().isEmpty());

    // A cancelled dialog does nothing at all.
    m_dialogs->answer.clear();
    limit()->loadLineSlot();
    limit()->saveLineSlot();
    QCOMPARE(m_notices->notices.size(), 1);
}

void tst_EMILimit::stateBytes()
{
    limit()->setLimitOn(StartNameVariant(true));
    limit()->lines().at(0)->setPoints(flatLine(-50.0));
    limit()->lines().at(2)->setPoints({LimitMarkerBase::makePoint(1e6, -60.0),
                                       LimitMarkerBase::makePoint(1e7, -61.0),
                                       LimitMarkerBase::makePoint(1e8, -62.0)});
    limit()->lineEditSlot(2);
    limit()->lines().at(2)->selectRow(1);

    // The filler makes bytes that saveState() leaves out visible: a count that was never written
    // would read as 0x55555555, not as 0.
    QByteArray record(EMILimit::stateSize, '\x55');
    limit()->saveState(record.data());
    // Copies the bytes out, as a position inside the array need not be aligned for a qint32. The
    // record is captured by reference, so later changes to it are seen.
    auto int32At = [&record](int offset) {
        qint32 v = 0;
        std::memcpy(&v, record.constData() + offset, sizeof v);
        return v;
    };
    QCOMPARE(record.at(0), '\x01');
    QCOMPARE(int32At(4), 2);
    QCOMPARE(int32At(8), 2);                // the Peak line's count
    // The lines start at byte 8 and take 3208 bytes each: a count, the selected row, and from byte
    // 8 on the points of 32 bytes each.
    QCOMPARE(int32At(8 + 3208), 0);         // the empty QPeak line
    QCOMPARE(int32At(8 + 2 * 3208), 3);     // the Average line
    QCOMPARE(int32At(8 + 2 * 3208 + 4), 1); // its selected row
    double level = 0.0;
    // Start of the Average line (8 + 6416), past its 8 byte head and its first point of 32 bytes,
    // then 16 bytes into the second point: offset 6480.
    std::memcpy(&level, record.constData() + 8 + 2 * 3208 + 8 + 32 + 16, sizeof level);
    QCOMPARE(level, -61.0);

    // Restoring into a second fixture proves that the values come from the record and not from the
    // object that saved it.
    EmiModeFixture other;
    EMILimit *restored = other.mode->emiMeasure()->emiLimit();
    QSignalSpy shown(restored, &LimitMeas::showWidget);
    restored->restoreState(record.constData());
    QCOMPARE(restored->limitOn().toInt(), 1);
    // Restoring emits showWidget once, with the restored on state as its argument.
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.at(0).at(0).toBool(), true);
    QCOMPARE(restored->editIndex(), 2);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(pointsOf(restored->lines().at(i)), pointsOf(limit()->lines().at(i)));

    // An edited index outside the lines keeps the edited line.
    qint32 outside = 9;
    std::memcpy(record.data() + 4, &outside, sizeof outside);
    restored->lineEditSlot(1);
    restored->restoreState(record.constData());
    QCOMPARE(restored->editIndex(), 1);

    restored->preset();
    QCOMPARE(restored->editIndex(), 0);
    QCOMPARE(restored->limitOn().toInt(), 0);
    QCOMPARE(shown.last().at(0).toBool(), false);
    for (LimitMarker *line : restored->lines())
        QVERIFY(line->isEmpty());
}

void tst_EMILimit::copyLinesFromAStandard()
{
    NoticeRecorder quiet;
    EMITestStandard standard(m_fixture->bundle());
    QVERIFY(standard.load(
        QStringLiteral(TESTS_SOURCE_DIR "/../src/resources/EMI/Example_9kHz-1GHz.prj")));
    // Guards the loop below, which would compare nothing if the standard had no limits.
    QVERIFY(!standard.limits().isEmpty());
    // Old points that have to give way when the standard brings a third limit.
    limit()->lines().at(2)->setPoints(flatLine(-10.0));
    QSignalSpy table(limit(), &LimitMeas::updateTable);
    limit()->copyLinesFrom(standard);
    // The table is refreshed once for the whole copy, not once per line.
    QCOMPARE(table.count(), 1);
    // Limits go to lines by position. The bound stops at the three lines there are, or earlier if
    // the standard has fewer limits.
    for (int i = 0; i < std::min(3, int(standard.limits().size())); ++i)
        QCOMPARE(pointsOf(limit()->lines().at(i)), pointsOf(standard.limits().at(i)->line()));
}

// The tests paint text and measure fonts, which needs the application object with GUI support that
// this macro creates.
QTEST_MAIN(tst_EMILimit)
#include "tst_emilimit.moc"
