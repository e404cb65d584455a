/*
 * Checks the spectrogram form and the waterfall picture behind it, from pure functions up to
 * pixels on the screen. The static colour and column functions are tested on tables of values, and
 * the waterfall is tested alone. The form tests share one order of calls: switch the measurement
 * on, show the form, call updateTimeSpec once before the first sweep, then call it again after
 * each sweep to turn that sweep into a line. Line counts, colours, held memory and the timer then
 * show whether a line was added, refused or dropped.
 */
#include "ui/display/views/timespecform.h"
#include "ui/display/views/waterfall.h"

#include "viewfixture.h"

#include <QLabel>
#include <QtTest>

// The spectrogram: its colour scale, labels, column mapping, and a waterfall
// that grows by one line per completed sweep only.
class TestTimeSpecForm : public QObject
{
    Q_OBJECT

private slots:
    void colorOf_data();
    void colorOf();
    void labelsFollowReferenceAndScale_data();
    void labelsFollowReferenceAndScale();
    void columnPoints_data();
    void columnPoints();
    void waterfallKeepsOneLineLessThanItsHeight();
    void linesFollowSweepsNotRepaints();
    void singleSweepFreezesThePicture();
    void emptyTraceDrawsOnlyTheBar();
    void timerStopsWhenSwitchedOffOrHidden();
    void switchingOffReleasesThePicture();
    void timerFollowsTheSweepTime_data();
    void timerFollowsTheSweepTime();
};

// Going down from the reference, the breakpoints lie at 10, 30, 50, 70 and 90 per cent of the
// range, with darker ends beyond them. Levels outside the range, a NaN and a range of zero give
// black.
void TestTimeSpecForm::colorOf_data()
{
    QTest::addColumn<double>("ref");
    QTest::addColumn<double>("bottom");
    QTest::addColumn<double>("level");
    QTest::addColumn<QColor>("expected");

    QTest::newRow("reference is dark red") << 0.0 << -100.0 << 0.0 << QColor(128, 0, 0);
    QTest::newRow("first breakpoint is red") << 0.0 << -100.0 << -10.0 << QColor(255, 0, 0);
    // Halfway from red to yellow, green has risen by 127.5, and the expected value drops the
    // fraction.
    QTest::newRow("between red and yellow") << 0.0 << -100.0 << -20.0 << QColor(255, 127, 0);
    QTest::newRow("yellow") << 0.0 << -100.0 << -30.0 << QColor(255, 255, 0);
    QTest::newRow("green") << 0.0 << -100.0 << -50.0 << QColor(0, 255, 0);
    QTest::newRow("cyan") << 0.0 << -100.0 << -70.0 << QColor(0, 255, 255);
    QTest::newRow("blue") << 0.0 << -100.0 << -90.0 << QColor(0, 0, 255);
    QTest::newRow("between blue and dark blue") << 0.0 << -100.0 << -95.0 << QColor(0, 0, 192);
    QTest::newRow("bottom is dark blue") << 0.0 << -100.0 << -100.0 << QColor(0, 0, 128);
    QTest::newRow("above the reference") << 0.0 << -100.0 << 1.0 << QColor(Qt::black);
    QTest::newRow("below the bottom") << 0.0 << -100.0 << -101.0 << QColor(Qt::black);
    QTest::newRow("not a number") << 0.0 << -100.0 << std::nan("") << QColor(Qt::black);
    // The range is 50 dB and the level is 20 dB down, so 40 per cent: halfway from yellow to
    // green. Red falls by 127.5, taken as 127, which leaves 128.
    QTest::newRow("shifted scale") << -20.0 << -70.0 << -40.0 << QColor(128, 255, 0);
    QTest::newRow("no range at all") << -20.0 << -20.0 << -20.0 << QColor(Qt::black);
}

// colorOf is static but reads a scale that the form's constructor fills, so a form must have been
// built before the call.
void TestTimeSpecForm::colorOf()
{
    QFETCH(double, ref);
    QFETCH(double, bottom);
    QFETCH(double, level);
    QFETCH(QColor, expected);
    ViewFixture fixture;
    TimeSpecForm form(fixture.mode.get()); // fills the colour scale
    QCOMPARE(TimeSpecForm::colorOf(level, ref, bottom), expected);
}

// Label i reads ref - i * div without trailing zeros: -23.5 - 1 * 0.5 gives "-24". Ten labels
// cover ten divisions, so the bottom level itself has none.
void TestTimeSpecForm::labelsFollowReferenceAndScale_data()
{
    QTest::addColumn<double>("ref");
    QTest::addColumn<double>("div");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("0 dBm, 10 dB") << 0.0 << 10.0
                                  << QStringList{"0",   "-10", "-20", "-30", "-40",
                                                 "-50", "-60", "-70", "-80", "-90"};
    QTest::newRow("-23.5 dBm, 0.5 dB")
        << -23.5 << 0.5
        << QStringList{"-23.5", "-24", "-24.5", "-25", "-25.5", "-26", "-26.5", "-27", "-27.5", "-28"};
}

void TestTimeSpecForm::labelsFollowReferenceAndScale()
{
    QFETCH(double, ref);
    QFETCH(double, div);
    QFETCH(QStringList, expected);
    ViewFixture fixture;
    fixture.mode->ampt()->setRefLevel(AmptVariant(ref, AmptVariant::Dbm));
    fixture.mode->ampt()->setScaleDiv(DecibelVariant(div));
    TimeSpecForm form(fixture.mode.get());
    form.setRefLevel();
    QStringList texts;
    for (QLabel *label : form.levelLabels())
        texts << label->text();
    QCOMPARE(texts, expected);
}

// On a linear axis the first and last columns meet the first and last points: column * (points -
// 1) / (width - 1), so 100 * 1000 / 200 = 500.
void TestTimeSpecForm::columnPoints_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("points");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("stop");
    QTest::addColumn<bool>("logAxis");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("expected");

    QTest::newRow("linear first column") << 400 << 1001 << 1e6 << 2e6 << false << 0 << 0;
    QTest::newRow("linear last column") << 400 << 1001 << 1e6 << 2e6 << false << 399 << 1000;
    QTest::newRow("linear middle") << 201 << 1001 << 1e6 << 2e6 << false << 100 << 500;
    // With a single column, width - 1 is zero, so this width needs its own answer, point 0.
    QTest::newRow("one column wide") << 1 << 1001 << 1e6 << 2e6 << false << 0 << 0;
    // Column 500 of 1000 stands for 10 * 10^2.5, about 3162 Hz. Points are spaced evenly in
    // frequency, about 1000 Hz apart here, so this is point 3.
    QTest::newRow("log middle of four decades") << 1000 << 1001 << 10.0 << 1e6 << true << 500 << 3;
    QTest::newRow("log first column") << 1000 << 1001 << 10.0 << 1e6 << true << 0 << 0;
    // A log column is divided by the width and not by width - 1: column 999 stands for 10 *
    // 10^4.995, about 988553 Hz, so the map ends at 989 and not at 1000.
    QTest::newRow("log last column in range") << 1000 << 1001 << 10.0 << 1e6 << true << 999 << 989;
    QTest::newRow("log below one hertz of span is linear")
        << 100 << 101 << 5.0 << 5.5 << true << 99 << 100;
}

void TestTimeSpecForm::columnPoints()
{
    QFETCH(int, width);
    QFETCH(int, points);
    QFETCH(double, start);
    QFETCH(double, stop);
    QFETCH(bool, logAxis);
    QFETCH(int, column);
    QFETCH(int, expected);
    const QVector<int> map = TimeSpecForm::columnPoints(width, points, points, start, stop, logAxis);
    // The size is checked first, because a failure leaves the test before at(column) could go past
    // the end.
    QCOMPARE(map.size(), width);
    QCOMPARE(map.at(column), expected);
    for (int i : map)
        QVERIFY(i >= 0 && i < points);
}

// addLine hands out a row of width pixels for the caller to fill, and that row becomes row 0 of
// the picture while older ones move down.
void TestTimeSpecForm::waterfallKeepsOneLineLessThanItsHeight()
{
    Waterfall waterfall;
    waterfall.reset(4, 200);
    QRgb *row = waterfall.addLine();
    QVERIFY(row);
    std::fill(row, row + 4, qRgb(255, 0, 0));
    QCOMPARE(waterfall.visibleLines(), 1);
    QCOMPARE(waterfall.pixel(0, 0), qRgb(255, 0, 0));

    row = waterfall.addLine();
    std::fill(row, row + 4, qRgb(0, 255, 0));
    QCOMPARE(waterfall.pixel(3, 0), qRgb(0, 255, 0));
    QCOMPARE(waterfall.pixel(3, 1), qRgb(255, 0, 0)); // moved down one row

    for (int i = 2; i < 300; ++i)
        std::fill_n(waterfall.addLine(), 4, qRgb(0, 0, i % 256));
    QCOMPARE(waterfall.lineCount(), 200);
    QCOMPARE(waterfall.visibleLines(), 199);
    QCOMPARE(waterfall.pixel(0, 0), qRgb(0, 0, 299 % 256));
    QCOMPARE(waterfall.pixel(0, 198), qRgb(0, 0, (299 - 198) % 256));
    const QImage image = waterfall.toImage();
    QCOMPARE(image.size(), QSize(4, 199));
    QCOMPARE(image.pixel(0, 198), qRgb(0, 0, (299 - 198) % 256));

    // Sizes that leave no row make no picture and no fault.
    for (const QSize size : {QSize(0, 200), QSize(4, 1), QSize(-3, -3)}) {
        waterfall.reset(size.width(), size.height());
        // A height of 1 is refused as well, since the picture shows one line less than its height.
        // Callers must check addLine for null before writing.
        QVERIFY(!waterfall.addLine());
        QCOMPARE(waterfall.visibleLines(), 0);
        QVERIFY(waterfall.toImage().isNull());
    }
}

void TestTimeSpecForm::linesFollowSweepsNotRepaints()
{
    ViewFixture fixture;
    fixture.measure()->timeSpectrumSwitchSlot(true);
    TimeSpecForm form(fixture.mode.get());
    form.resize(400, 300);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.updateTimeSpec(); // registers the view with the trace

    const QList<double> levels{-5.0, -50.0, -95.0};
    for (double level : levels) {
        fixture.sweep(level);
        form.updateTimeSpec();
        // Exposes and repaints in between add nothing.
        for (int i = 0; i < 5; ++i)
            form.repaint();
        // No sweep has finished since the last call, so this one must not add a line either.
        form.updateTimeSpec();
    }
    QCOMPARE(form.lineCount(), 3);
    const Waterfall &w = form.waterfall();
    QCOMPARE(w.width(), form.pictureRect().width());
    // Row 0 is the newest sweep, so the levels come back in reverse. The probes use different
    // columns because a flat sweep must colour the whole width.
    QCOMPARE(QColor(w.pixel(0, 0)), TimeSpecForm::colorOf(-95.0, 0, -100));
    QCOMPARE(QColor(w.pixel(w.width() - 1, 1)), TimeSpecForm::colorOf(-50.0, 0, -100));
    QCOMPARE(QColor(w.pixel(10, 2)), TimeSpecForm::colorOf(-5.0, 0, -100));

    // The lines reach the screen at the picture's place.
    const QImage shot = form.grab().toImage();
    const QPoint topLeft = form.pictureRect().topLeft();
    QCOMPARE(QColor(shot.pixel(topLeft + QPoint(5, 0))), TimeSpecForm::colorOf(-95.0, 0, -100));
    QCOMPARE(QColor(shot.pixel(topLeft + QPoint(5, 2))), TimeSpecForm::colorOf(-5.0, 0, -100));

    // A resize starts a new picture.
    form.resize(500, 260);
    // QTRY_COMPARE runs the event loop while it waits, since the resize may reach the form later
    // than the call.
    QTRY_COMPARE(form.lineCount(), 0);
    fixture.sweep(-30.0);
    form.updateTimeSpec();
    QCOMPARE(form.lineCount(), 1);
    QCOMPARE(form.waterfall().width(), form.pictureRect().width());
}

// In single mode finished sweeps add no line and leave the picture as it was, but the timer keeps
// running, unlike when the measurement is switched off.
void TestTimeSpecForm::singleSweepFreezesThePicture()
{
    ViewFixture fixture;
    fixture.measure()->timeSpectrumSwitchSlot(true);
    TimeSpecForm form(fixture.mode.get());
    form.resize(400, 300);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.updateTimeSpec();
    fixture.sweep(-20.0);
    form.updateTimeSpec();
    QCOMPARE(form.lineCount(), 1);
    const QImage before = form.waterfall().toImage();

    fixture.mode->sweep()->setSingle(true);
    for (double level : {-60.0, -70.0}) {
        fixture.sweep(level);
        form.updateTimeSpec();
    }
    QCOMPARE(form.lineCount(), 1);
    QCOMPARE(form.waterfall().toImage(), before);
    QVERIFY(form.timer()->isActive());
}

void TestTimeSpecForm::emptyTraceDrawsOnlyTheBar()
{
    ViewFixture fixture;
    fixture.measure()->timeSpectrumSwitchSlot(true);
    TimeSpecForm form(fixture.mode.get());
    form.resize(400, 300);
    form.setAutoFillBackground(true);
    // The odd background colour tells an unpainted pixel from a black one, which colorOf gives for
    // levels out of range.
    form.setStyleSheet(QStringLiteral("background:rgb(1,2,3)"));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QImage shot = form.grab().toImage();
    const QRect bar = form.colorBarRect();
    QCOMPARE(QColor(shot.pixel(bar.center().x(), bar.top() + 1)).red() > 100, true);
    QCOMPARE(QColor(shot.pixel(bar.topLeft())), QColor(14, 18, 21));
    const QRect picture = form.pictureRect();
    // Makes sure the picture area is a real one, so that the three probes below are distinct
    // places.
    QVERIFY(picture.width() > 100);
    for (const QPoint p : {picture.topLeft(), picture.center(), picture.bottomRight()})
        QCOMPARE(QColor(shot.pixel(p)), QColor(1, 2, 3));
    QCOMPARE(form.lineCount(), 0);
}

// show() starts the timer even with the switch off, and the next updateTimeSpec stops it. Showing
// the form again restarts it. paintEnabled is static, so its value is shared by all forms and
// follows the last show or hide.
void TestTimeSpecForm::timerStopsWhenSwitchedOffOrHidden()
{
    ViewFixture fixture;
    TimeSpecForm form(fixture.mode.get());
    form.show();
    QVERIFY(form.timer()->isActive());
    form.updateTimeSpec(); // the switch is off
    QVERIFY(!form.timer()->isActive());

    fixture.measure()->timeSpectrumSwitchSlot(true);
    form.hide();
    form.show();
    QVERIFY(form.timer()->isActive());
    QVERIFY(TimeSpecForm::paintEnabled);
    form.hide();
    QVERIFY(!form.timer()->isActive());
    QVERIFY(!TimeSpecForm::paintEnabled);
}

// Switched off, the picture's memory goes back at once; switched on again,
// a new picture starts with the next sweep.
void TestTimeSpecForm::switchingOffReleasesThePicture()
{
    ViewFixture fixture;
    fixture.measure()->timeSpectrumSwitchSlot(true);
    TimeSpecForm form(fixture.mode.get());
    form.resize(400, 300);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.updateTimeSpec();
    for (double level : {-10.0, -40.0}) {
        fixture.sweep(level);
        form.updateTimeSpec();
    }
    QCOMPARE(form.lineCount(), 2);
    const QRect picture = form.pictureRect();
    // Each pixel takes 4 bytes, and at least the visible lines, one less than the height, must be
    // held. The size_t casts keep the product out of int.
    QVERIFY(form.heldBytes() >= size_t(picture.width()) * size_t(picture.height() - 1) * 4);

    fixture.measure()->timeSpectrumSwitchSlot(false);
    // No updateTimeSpec call comes between, so the switch alone must free the memory.
    QCOMPARE(form.heldBytes(), size_t(0));
    QCOMPARE(form.lineCount(), 0);

    fixture.measure()->timeSpectrumSwitchSlot(true);
    form.updateTimeSpec();
    fixture.sweep(-70.0);
    form.updateTimeSpec();
    QCOMPARE(form.lineCount(), 1);
    QCOMPARE(QColor(form.waterfall().pixel(0, 0)), TimeSpecForm::colorOf(-70.0, 0, -100));
}

void TestTimeSpecForm::timerFollowsTheSweepTime_data()
{
    QTest::addColumn<double>("sweepMs");
    QTest::addColumn<int>("period");
    QTest::newRow("2 s") << 2000.0 << 2000;
    QTest::newRow("10 ms") << 10.0 << 33;
    QTest::newRow("33.9 ms truncated") << 33.9 << 33;
    QTest::newRow("250.7 ms truncated") << 250.7 << 250;
}

void TestTimeSpecForm::timerFollowsTheSweepTime()
{
    QFETCH(double, sweepMs);
    QFETCH(int, period);
    ViewFixture fixture;
    fixture.measure()->timeSpectrumSwitchSlot(true);
    fixture.mode->sweep()->setTime(TimeVariant(sweepMs, TimeVariant::Ms));
    // Times are stored in nanoseconds, so 2000 ms reads as 2e9. This check shows that the setting
    // was taken unchanged before the timer's period is judged by it.
    QCOMPARE(fixture.mode->sweep()->time().toDouble(), sweepMs * 1e6);
    TimeSpecForm form(fixture.mode.get());
    form.show();
    form.updateTimeSpec();
    QCOMPARE(form.timer()->interval(), period);
}

QTEST_MAIN(TestTimeSpecForm)
#include "tst_timespecform.moc"
