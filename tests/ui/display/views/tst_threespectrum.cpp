/*
 * Drives the 3-D spectrum view and the form around it as real widgets, over a fixture that
 * supplies the mode, the measurement switches and sweeps at a chosen level. A test sets the switch
 * and sweep settings first, then either calls the view's dataHandle slot or emits the renderer's
 * picture signal itself. Results are read back from the timer, the renderer's queue and size, or
 * the pixels of a grabbed image. Each test builds its own fixture; only the grid colour is set
 * once for the whole run.
 */
#include "measure/threeddata.h"
#include "ui/display/views/threedmeanform.h"
#include "ui/display/views/threespectrum.h"
#include "ui/display/plot/plotwidget.h"

#include "viewfixture.h"

#include <QLabel>
#include <QPainter>
#include <QtTest>

// The 3-D view: its timer, what it queues, the size it hands the renderer,
// the pictures it shows or refuses, and its outline and ticks.
class TestThreeSpectrum : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this once before the first test. The colour is static, so it holds for every view
    // built later, and outlineAndTicks compares the outline with these literal numbers.
    void initTestCase() { PlotWidget::setGridColor(QColor(60, 60, 60)); }
    void timerFollowsTheSweepTime_data();
    void timerFollowsTheSweepTime();
    void switchOffStopsTheTimerAndQueuesNothing();
    void singleSweepQueuesNothing();
    void switchingOffDropsThePicture();
    void sizeRules();
    void pictureOfTheWrongSizeIsNotDrawn();
    void outlineAndTicks_data();
    void outlineAndTicks();
    void meanFormLabels_data();
    void meanFormLabels();
    void labelsStandBesideTheirTicks_data();
    void labelsStandBesideTheirTicks();
};

// The period is the sweep time cut to whole milliseconds, so 40.5 gives 40, but it does not go
// under 33, so 10 gives 33.
void TestThreeSpectrum::timerFollowsTheSweepTime_data()
{
    QTest::addColumn<double>("sweepMs");
    QTest::addColumn<int>("period");
    QTest::newRow("2 s") << 2000.0 << 2000;
    QTest::newRow("10 ms") << 10.0 << 33;
    QTest::newRow("33 ms") << 33.0 << 33;
    QTest::newRow("40.5 ms truncated") << 40.5 << 40;
}

// The switch has to be on before dataHandle runs, because with it off that slot stops the timer.
// The row's period is looked for only after that call.
void TestThreeSpectrum::timerFollowsTheSweepTime()
{
    QFETCH(double, sweepMs);
    QFETCH(int, period);
    ViewFixture fixture;
    fixture.measure()->threeSpectrumSwitchSlot(true);
    fixture.mode->sweep()->setTime(TimeVariant(sweepMs, TimeVariant::Ms));
    ThreeSpectrum view(fixture.mode.get());
    QCOMPARE(view.timer()->interval(), 33);
    QVERIFY(!view.timer()->isActive());
    view.show();
    QVERIFY(view.timer()->isActive());
    // The slot is called by name. The view lives in this thread, so the call is direct and has
    // finished when the interval is read.
    QMetaObject::invokeMethod(&view, "dataHandle");
    QCOMPARE(view.timer()->interval(), period);
    view.hide();
    QVERIFY(!view.timer()->isActive());
}

// The fixture leaves the 3-D switch off. A sweep is supplied first, so that an empty queue comes
// from the switch and not from a lack of data.
void TestThreeSpectrum::switchOffStopsTheTimerAndQueuesNothing()
{
    ViewFixture fixture;
    fixture.sweep(-40.0);
    ThreeSpectrum view(fixture.mode.get());
    view.show();
    QMetaObject::invokeMethod(&view, "dataHandle");
    QVERIFY(!view.timer()->isActive());
    QCOMPARE(view.threeDData()->queuedCount(), 0);
}

void TestThreeSpectrum::singleSweepQueuesNothing()
{
    ViewFixture fixture;
    fixture.measure()->threeSpectrumSwitchSlot(true);
    fixture.sweep(-40.0);
    ThreeSpectrum view(fixture.mode.get());
    ThreeDData *renderer = view.threeDData();
    // Not shown: no drawing task takes the queue away under the test.
    QMetaObject::invokeMethod(&view, "dataHandle");
    QCOMPARE(renderer->queuedCount(), 1);
    fixture.mode->sweep()->setSingle(true);
    QMetaObject::invokeMethod(&view, "dataHandle");
    QMetaObject::invokeMethod(&view, "dataHandle");
    QCOMPARE(renderer->queuedCount(), 1);
}

void TestThreeSpectrum::switchingOffDropsThePicture()
{
    ViewFixture fixture;
    fixture.measure()->threeSpectrumSwitchSlot(true);
    ThreeSpectrum view(fixture.mode.get());
    ThreeDData *renderer = view.threeDData();
    QPixmap picture(200, 100);
    picture.fill(Qt::red);
    emit renderer->sendThreeDPix(picture);
    QCOMPARE(view.pixmap().size(), QSize(200, 100));
    fixture.measure()->threeSpectrumSwitchSlot(false);
    QVERIFY(view.pixmap().isNull());
}

void TestThreeSpectrum::sizeRules()
{
    ViewFixture fixture;
    fixture.measure()->threeSpectrumSwitchSlot(true);
    ThreeSpectrum view(fixture.mode.get());
    ThreeDData *renderer = view.threeDData();
    QSignalSpy sized(renderer, &ThreeDData::updateSignal);

    // Qt holds back the resize event of a widget not yet shown, and show() delivers it ahead of
    // the show event. These two events make the count of 2 below.
    view.resize(640, 320);
    QCoreApplication::sendPostedEvents();
    view.show(); // a resize to a new size, then the show passes the size again
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(view.imageSize(), QSize(640, 320));
    QCOMPARE(renderer->imageSize(), QSize(640, 320));
    QCOMPARE(sized.count(), 2);

    view.hide();
    view.show();
    QCOMPARE(sized.count(), 3); // a show with an unchanged size still passes it

    QResizeEvent same(QSize(640, 320), QSize(640, 320));
    QCoreApplication::sendEvent(&view, &same);
    QCOMPARE(sized.count(), 3); // a resize to the stored size does not
    QVERIFY(renderer->isRenderTaskRunning());
    view.close();
    QVERIFY(!renderer->isRenderTaskRunning());
}

void TestThreeSpectrum::pictureOfTheWrongSizeIsNotDrawn()
{
    ViewFixture fixture; // 3-D off: no picture of the renderer's comes between
    ThreeSpectrum view(fixture.mode.get());
    view.resize(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QPixmap red(300, 200);
    red.fill(Qt::red);
    emit view.threeDData()->sendThreeDPix(red);
    QImage shot = view.grab().toImage();
    QCOMPARE(QColor(shot.pixel(150, 150)), QColor(Qt::red));

    QPixmap green(200, 200);
    green.fill(Qt::green);
    emit view.threeDData()->sendThreeDPix(green);
    shot = view.grab().toImage();
    // Column 150 lies inside a picture 200 wide whether it is put at the left, centre or right of
    // the view; column 50 also catches one that is centred or stretched.
    QVERIFY(QColor(shot.pixel(150, 150)) != QColor(Qt::green));
    QVERIFY(QColor(shot.pixel(50, 150)) != QColor(Qt::green));
    // The outline is drawn at once all the same.
    QCOMPARE(QColor(shot.pixel(0, 150)), ThreeSpectrum::outlineColor());
}

// The ten rows start at half the height and go down by about a tenth of the lower half: 801 / 2 =
// 400, then steps of 40 to 760; for 300, from 150 by 15 to 285.
void TestThreeSpectrum::outlineAndTicks_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<int>>("tickRows");
    QTest::newRow("801 high") << QSize(1200, 801)
                              << QList<int>{400, 440, 480, 520, 560, 600, 640, 680, 720, 760};
    QTest::newRow("300 high") << QSize(500, 300)
                              << QList<int>{150, 165, 180, 195, 210, 225, 240, 255, 270, 285};
}

void TestThreeSpectrum::outlineAndTicks()
{
    QFETCH(QSize, size);
    QFETCH(QList<int>, tickRows);
    ViewFixture fixture;
    ThreeSpectrum view(fixture.mode.get());
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.resize(size);
    view.setAutoFillBackground(true);
    view.setStyleSheet(QStringLiteral("background:black"));
    const QImage shot = view.grab().toImage();
    const QColor line = ThreeSpectrum::outlineColor();
    QCOMPARE(line, QColor(60, 60, 60)); // the plots' graticule colour
    const int h = size.height();
    // The front face begins at row g, and the back face's top edge is probed just right of column
    // g. At 1200 by 801, g is 400 and the probes are (410, 0), (1199, 200), (0, 405) and (0, 800).
    const int g = h / 2;
    const int right = size.width() - 1;
    for (int y : tickRows) {
        // Columns 3 and 5 are clear of the face's edge at column 0, so they can only meet a tick;
        // two rows lower it must have ended.
        QCOMPARE(QColor(shot.pixel(3, y)), line);
        QCOMPARE(QColor(shot.pixel(5, y)), line);
        QVERIFY(QColor(shot.pixel(3, y + 2)) != line);
    }
    // Corners of the silhouette: the back face's top edge, the right edge,
    // the front face's left edge.
    QCOMPARE(QColor(shot.pixel(g + 10, 0)), line);
    QCOMPARE(QColor(shot.pixel(right, g / 2)), line);
    QCOMPARE(QColor(shot.pixel(0, g + 5)), line);
    QCOMPARE(QColor(shot.pixel(0, h - 1)), line);
    // Off the outline: the middle of the box stays black.
    QCOMPARE(QColor(shot.pixel(size.width() / 2, g)), QColor(Qt::black));
}

// The five labels name the odd ticks, so label i reads ref - (2i + 1) * div: at -20 and 2, the
// last is -20 - 9 * 2 = -38.00.
void TestThreeSpectrum::meanFormLabels_data()
{
    QTest::addColumn<double>("ref");
    QTest::addColumn<double>("div");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("0 dBm, 10 dB") << 0.0 << 10.0
                                  << QStringList{"-10.00", "-30.00", "-50.00", "-70.00", "-90.00"};
    QTest::newRow("-20 dBm, 2 dB") << -20.0 << 2.0
                                   << QStringList{"-22.00", "-26.00", "-30.00", "-34.00", "-38.00"};
}

void TestThreeSpectrum::meanFormLabels()
{
    QFETCH(double, ref);
    QFETCH(double, div);
    QFETCH(QStringList, expected);
    ViewFixture fixture;
    ThreeDMeanForm form(fixture.mode.get());
    QCOMPARE(form.objectName(), QStringLiteral("ThreeDMeanForm"));
    fixture.mode->ampt()->setRefLevel(AmptVariant(ref, AmptVariant::Dbm));
    fixture.mode->ampt()->setScaleDiv(DecibelVariant(div));
    form.grab(); // the labels follow at the next paint
    QStringList texts;
    for (QLabel *label : form.scaleLabels())
        texts << label->text();
    QCOMPARE(texts, expected);
}

void TestThreeSpectrum::labelsStandBesideTheirTicks_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("as built") << QSize(1216, 561);
    QTest::newRow("low dock") << QSize(700, 330);
    QTest::newRow("tall dock") << QSize(900, 801);
}

// In the picture, the ink of each amplitude label is centred on the row of
// the odd tick of the view's front face that it names.
void TestThreeSpectrum::labelsStandBesideTheirTicks()
{
    QFETCH(QSize, size);
    ViewFixture fixture;
    ThreeDMeanForm form(fixture.mode.get());
    form.setAttribute(Qt::WA_DontShowOnScreen);
    form.resize(size);
    form.show();
    QCoreApplication::processEvents();
    const QImage shot = form.grab().toImage();
    const QRgb background = shot.pixel(1, 1);
    // x() counts from the view's parent, so this is the right column of the form's picture only
    // while that parent starts at the form's left edge.
    const int tickColumn = form.threeSpectrum()->x() + 3;
    const QList<QLabel *> labels = form.scaleLabels();
    QCOMPARE(labels.size(), 5);
    for (int i = 0; i < labels.size(); ++i) {
        // The tick as painted: its row may round either way from the computed one.
        int tick = -1;
        for (int y = form.labelTickRow(i) - 1; y <= form.labelTickRow(i) + 1 && tick < 0; ++y) {
            if (QColor(shot.pixel(tickColumn, y)) == ThreeSpectrum::outlineColor())
                tick = y;
        }
        // QVERIFY2 leaves the test on failure, so the ink search below never starts around row -1.
        QVERIFY2(tick >= 0, qPrintable(QStringLiteral("no tick near row %1").arg(form.labelTickRow(i))));
        int first = -1;
        int last = -1;
        // One pixel off the background marks a row as inked, so first and last end as the top and
        // bottom rows of the text. The window of 25 rows must not reach the next label, two ticks
        // away, or that label's ink would shift the centre.
        for (int y = tick - 12; y <= tick + 12; ++y) {
            for (int x = 0; x < form.threeSpectrum()->x(); ++x) {
                if (shot.pixel(x, y) != background) {
                    if (first < 0)
                        first = y;
                    last = y;
                    break;
                }
            }
        }
        QVERIFY2(first >= 0, qPrintable(QStringLiteral("label %1 has no ink").arg(i)));
        // Dividing by 2.0 keeps half rows: ink on rows 196 to 203 is centred at 199.5, which is
        // 0.5 from a tick at 200 and passes.
        const double centre = (first + last) / 2.0;
        QVERIFY2(qAbs(centre - tick) <= 2.0,
                 qPrintable(QStringLiteral("label %1 centred at %2, tick at %3")
                                .arg(i)
                                .arg(centre)
                                .arg(tick)));
        QVERIFY(labels[i]->isVisible());
    }
}

QTEST_MAIN(TestThreeSpectrum)
#include "tst_threespectrum.moc"
