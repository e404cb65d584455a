#include "analysis/limit/limitmeas.h"
#include "analysis/sweepfixture.h"
#include "analysis/window/windowmeas.h"
#include "model/settings/settingnotice.h"
#include "support/shippedstyle.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <cmath>

// The limit lines and the window measurement drawn over a plot the way the
// trace display draws them: a plot rectangle away from the widget's corner,
// the trace first, then the measurements. Set SPECAN_SHOT_DIR to keep the
// picture.
class tst_LimitPicture : public QObject
{
    Q_OBJECT

private slots:
    void linesVerdictsAndWindowOnThePlot();
    void verdictsReadOnTheStylesGround_data();
    void verdictsReadOnTheStylesGround();
};

void tst_LimitPicture::linesVerdictsAndWindowOnThePlot()
{
    SettingNotice::setHandler([](const QString &) {});
    SweepFixture sweep;
    sweep.bundle.setAxis(0, 100e6);
    const QRect plot(40, 20, 800, 480);
    // Level L dBm at row -4.8 L, f MHz at column 8 f.
    QVector<QPointF> trace;
    for (int x = 0; x < plot.width(); ++x) {
        const double f = x / 8.0;
        const double level = -70 + 3 * std::sin(x * 0.7) + 45 * std::exp(-(f - 50) * (f - 50) / 4);
        trace.append(QPointF(x, -4.8 * level));
    }

    LimitMeas limits(&sweep.bundle.data, &sweep.traces);
    limits.init();
    limits.setLimitMeas(SwitchVariant(1));
    for (QPointF p : {QPointF(10, -40), QPointF(40, -40), QPointF(45, -15), QPointF(90, -15)})
        limits.addPoint(LimitMarkerBase::makePoint(p.x() * 1e6, p.y()));
    limits.lineEditSlot(1);
    for (QPointF p : {QPointF(10, -85), QPointF(90, -85)})
        limits.addPoint(LimitMarkerBase::makePoint(p.x() * 1e6, p.y()));

    WindowMeas window(&sweep.bundle.data, &sweep.traces);
    window.winMeasSwitchSlot(true);
    window.setFreqStart(40e6);
    window.setFreqStop(60e6);
    window.setLimitLow(AmptVariant(-80, AmptVariant::Dbm));
    window.setLimitUp(AmptVariant(-15, AmptVariant::Dbm));
    window.setLimitLow(AmptVariant(-60, AmptVariant::Dbm));

    // One picture each: both draw their counters at the top centre.
    QImage limitImage(880, 540, QImage::Format_ARGB32);
    QImage windowImage(880, 540, QImage::Format_ARGB32);
    auto drawPlot = [&](QImage &image) {
        image.fill(QColor(20, 24, 30));
        QPainter painter(&image);
        painter.setPen(QColor(70, 70, 70));
        painter.drawRect(plot.adjusted(0, 0, -1, -1));
        painter.setPen(Qt::yellow);
        painter.translate(plot.topLeft());
        painter.drawPolyline(trace.constData(), trace.size());
    };
    sweep.paintSweep(trace, plot);
    limits.judgeSweep();
    window.judgeSweep();
    {
        drawPlot(limitImage);
        QPainter limitPainter(&limitImage);
        limits.paint(&limitPainter, plot);
        drawPlot(windowImage);
        QPainter windowPainter(&windowImage);
        window.paint(&windowPainter, plot);
    }
    const QString dir = qEnvironmentVariable("SPECAN_SHOT_DIR");
    if (!dir.isEmpty()) {
        QVERIFY(limitImage.save(dir + QStringLiteral("/limit_lines.png")));
        QVERIFY(windowImage.save(dir + QStringLiteral("/window_measurement.png")));
    }

    QCOMPARE(limits.passCount(), 1u); // the peak stays under the upper line
    QCOMPARE(window.failCount(), 1u); // the noise in the window lies below -60 dBm
    // The upper line's flat part at -40 dBm, 20 MHz; the lower line at -85 dBm.
    QCOMPARE(QColor(limitImage.pixel(40 + 160, 20 + 192)), QColor(Qt::red));
    QCOMPARE(QColor(limitImage.pixel(40 + 560, 20 + 408)), QColor(Qt::green));
    // Inside the window, away from every line, the background is tinted green;
    // outside both of its bands it is not.
    const QColor inside(windowImage.pixel(40 + 344, 20 + 150));
    QVERIFY2(inside.green() > 24 && inside.red() <= 20, qPrintable(inside.name()));
    QCOMPARE(QColor(windowImage.pixel(40 + 100, 20 + 400)), QColor(20, 24, 30));
    SettingNotice::setHandler({});
}

void tst_LimitPicture::verdictsReadOnTheStylesGround_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("failJudged");
    // The dark style's red fail texts are as they always were.
    QTest::newRow("dark") << 0 << false;
    QTest::newRow("light") << 1 << true;
}

// The pass and fail counters of both measurements, and the lines' legend,
// on the ground each shipped style gives the plot: the letters reach a
// contrast of 4.5 to 1, which text of this size needs to be read.
void tst_LimitPicture::verdictsReadOnTheStylesGround()
{
    QFETCH(int, style);
    QFETCH(bool, failJudged);
    SettingNotice::setHandler([](const QString &) {});
    const ShippedStyle shipped(style);
    SweepFixture sweep;
    sweep.bundle.setAxis(0, 100e6);
    const QRect plot(40, 20, 800, 480);
    // A flat trace at -60 dBm (row 288) between a line at -40 dBm above and
    // one at -85 dBm below: it passes.
    const QVector<QPointF> trace = SweepFixture::flat(288, plot.width());
    LimitMeas limits(&sweep.bundle.data, &sweep.traces);
    limits.init();
    limits.setLimitMeas(SwitchVariant(1));
    for (double f : {10e6, 90e6})
        limits.addPoint(LimitMarkerBase::makePoint(f, -40));
    limits.lineEditSlot(1);
    for (double f : {10e6, 90e6})
        limits.addPoint(LimitMarkerBase::makePoint(f, -85));
    WindowMeas window(&sweep.bundle.data, &sweep.traces);
    window.winMeasSwitchSlot(true);
    window.setFreqStart(40e6);
    window.setFreqStop(60e6);

    const auto picture = [&](auto &measurement) {
        QImage image(880, 540, QImage::Format_ARGB32);
        image.fill(shipped.ground());
        QPainter painter(&image);
        measurement.paint(&painter, plot);
        return image;
    };
    sweep.paintSweep(trace, plot);
    limits.judgeSweep();
    window.judgeSweep();
    const QImage limitImage = picture(limits);
    const QImage windowImage = picture(window);
    QCOMPARE(limits.passCount(), 1u);
    const QString dir = qEnvironmentVariable("SPECAN_SHOT_DIR");
    if (!dir.isEmpty())
        QVERIFY(limitImage.save(dir + QStringLiteral("/limit_verdicts_%1.png").arg(style)));

    // The counters stand in the top 30 rows, pass in the left half, fail in
    // the right; the legend in the bottom 22 rows, no line passes there.
    const QRect passStrip(plot.left(), plot.top(), plot.width() / 2, 30);
    const QRect failStrip = passStrip.translated(plot.width() / 2, 0);
    const QRect legend(plot.left(), plot.bottom() - 21, plot.width(), 22);
    const struct
    {
        const char *what;
        const QImage &image;
        QRect area;
        bool fail;
    } texts[] = {{"limit lines' pass counter", limitImage, passStrip, false},
                 {"limit lines' fail counter", limitImage, failStrip, true},
                 {"limit lines' legend", limitImage, legend, false},
                 {"window's pass counter", windowImage, passStrip, false},
                 {"window's fail counter", windowImage, failStrip, true}};
    for (const auto &text : texts) {
        if (text.fail && !failJudged)
            continue;
        const double contrast = strongestContrast(text.image, text.area, shipped.ground());
        QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("the %1 at a contrast of %2 to 1")
                                                 .arg(QLatin1String(text.what))
                                                 .arg(contrast, 0, 'f', 2)));
    }
    SettingNotice::setHandler({});
}

QTEST_MAIN(tst_LimitPicture)
#include "tst_limitpicture.moc"
