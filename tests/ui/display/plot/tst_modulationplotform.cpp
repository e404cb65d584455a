#include "demod/demodam.h"
#include "demod/demodbw.h"
#include "demod/demoddepthaxis.h"
#include "demod/demodfm.h"
#include "demod/demodmode.h"
#include "demod/demodtimeaxis.h"
#include "demod/demodtrigger.h"
#include "demod/modulationdata.h"
#include "support/demoddisplayfixture.h"
#include "support/demodwaveformpoints.h"
#include "support/tracepixels.h"
#include "ui/display/plot/modulationplotform.h"

#include <QFile>
#include <QLabel>
#include <QtTest>

#include <memory>

// The demodulation plot: it repaints when there is something new, says
// when the trigger waits, its scale labels follow the vertical axes, and a
// painted AM waveform lies on the graticule where its samples put it.
class ModulationPlotFormTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void repaintsOnlyWhenThereIsSomethingNew();
    void saysWhenTheTriggerWaits();
    void scaleLabelsFollowTheAxesOfTheCurrentType();
    void graticuleAndWaveformWhereTheyBelong_data();
    void graticuleAndWaveformWhereTheyBelong();

private:
    std::unique_ptr<DemodDisplayFixture> fixture;
};

namespace {

class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

QImage renderOnBlack(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

void ModulationPlotFormTest::init()
{
    fixture = std::make_unique<DemodDisplayFixture>();
}

void ModulationPlotFormTest::cleanup()
{
    qApp->setStyleSheet(QString());
    fixture.reset();
}

// A held or idle page owes no repaint; a new waveform costs one, and a
// hidden plot none.
void ModulationPlotFormTest::repaintsOnlyWhenThereIsSomethingNew()
{
    DemodMode *mode = fixture->mode();
    mode->demodBw()->setRbwShown(100000.0, false);
    // A scale of its own: an automatic one moves the scale labels, which
    // lie over the plot and repaint their part of it.
    mode->amMeasure()->depthAxis()->setDivAuto(SwitchVariant(0));
    ModulationPlotForm plot;
    PaintCounter counter;
    plot.installEventFilter(&counter);
    QCOMPARE(plot.repaintTimer()->interval(), 33);
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    QTRY_VERIFY2_WITH_TIMEOUT(counter.paints >= 1 && !plot.repaintTimer()->isActive(),
                              "the first paint, and no repaint owed after it", 5000);

    counter.paints = 0;
    mode->measureWaveform(amEnvelope());
    QVERIFY2(plot.repaintTimer()->isActive(), "no repaint owed for a new waveform");
    // A burst of waveforms within one refresh costs one repaint.
    mode->measureWaveform(amEnvelope());
    QTRY_VERIFY2_WITH_TIMEOUT(!plot.repaintTimer()->isActive() && counter.paints >= 1,
                              "the repaint of the new waveform", 5000);
    QCOMPARE(counter.paints, 1);

    plot.hide();
    mode->measureWaveform(amEnvelope());
    QVERIFY2(!plot.repaintTimer()->isActive(), "a repaint owed while hidden");
}

// A trigger level above the signal holds the picture; the plot says why.
void ModulationPlotFormTest::saysWhenTheTriggerWaits()
{
    DemodMode *mode = fixture->mode();
    mode->demodBw()->setRbwShown(100000.0, false);
    ModulationPlotForm plot;
    plot.resize(520, 276);
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    mode->trigger()->onSwitchSlot(1);
    mode->measureWaveform(amEnvelope());
    QVERIFY(plot.waitingText().isEmpty());
    mode->trigger()->setLevel(200); // 200 % above the mean: never reached
    mode->measureWaveform(amEnvelope());
    QVERIFY(!plot.waitingText().isEmpty());
    QVERIFY2(plot.repaintTimer()->isActive(), "no repaint owed for the waiting note");
    const QImage waiting = plot.grab().toImage();
    // SPECAN_SHOTS_DIR=<folder> keeps the picture of the waiting plot.
    const QString shots = qEnvironmentVariable("SPECAN_SHOTS_DIR");
    if (!shots.isEmpty())
        waiting.save(shots + QStringLiteral("/demod_plot_trigger_waiting.png"));
    mode->trigger()->setLevel(0);
    mode->measureWaveform(amEnvelope());
    QVERIFY(plot.waitingText().isEmpty());
    const QImage fired = plot.grab().toImage();
    // The note stands in the top right corner, where the waveform was
    // drawn alike in both pictures.
    const QRect corner(plot.width() - 160, 0, 160, 24);
    QVERIFY2(waiting.copy(corner) != fired.copy(corner), "the waiting note is not painted");
    mode->trigger()->onSwitchSlot(0);
    QVERIFY(plot.waitingText().isEmpty());
}

void ModulationPlotFormTest::scaleLabelsFollowTheAxesOfTheCurrentType()
{
    DemodMode *mode = fixture->mode();
    ModulationPlotForm plot;
    QCOMPARE(plot.topLabel()->text(), QStringLiteral("100%"));
    QCOMPARE(plot.bottomLabel()->text(), QStringLiteral("-100%"));

    mode->modeSwitchSlot(DemodMode::FM);
    const QString fmTop = mode->fmMeasure()->topLabelText();
    QVERIFY2(fmTop.endsWith(QLatin1String("Hz")), qPrintable(fmTop));
    QCOMPARE(plot.topLabel()->text(), fmTop);
    QCOMPARE(plot.bottomLabel()->text(), mode->fmMeasure()->bottomLabelText());

    // The current measurement's texts, whichever axis refreshed.
    mode->amMeasure()->depthAxis()->setDiv(20);
    QCOMPARE(plot.topLabel()->text(), fmTop);
    mode->modeSwitchSlot(DemodMode::AM);
    QCOMPARE(plot.topLabel()->text(), mode->amMeasure()->topLabelText());
    QCOMPARE(plot.bottomLabel()->text(), mode->amMeasure()->bottomLabelText());
    QVERIFY2(plot.topLabel()->text() != fmTop, qPrintable(fmTop));
}

void ModulationPlotFormTest::graticuleAndWaveformWhereTheyBelong_data()
{
    QTest::addColumn<QString>("styleFile");
    QTest::newRow("no style") << QString();
    // Every widget of the shipped styles has an opaque background.
    QTest::newRow("dark style") << QStringLiteral("dark-style.qss");
    QTest::newRow("light style") << QStringLiteral("light-style.qss");
}

void ModulationPlotFormTest::graticuleAndWaveformWhereTheyBelong()
{
    QFETCH(QString, styleFile);
    if (!styleFile.isEmpty()) {
        QFile style(QStringLiteral(TESTS_SOURCE_DIR "/../src/resources/style/") + styleFile);
        QVERIFY(style.open(QIODevice::ReadOnly));
        qApp->setStyleSheet(QString::fromUtf8(style.readAll()));
    }
    DemodMode *mode = fixture->mode();
    ModulationPlotForm plot;
    plot.resize(520, 276);
    plot.ensurePolished();
    const QColor grid = DemodDisplayFixture::gridColour();

    // Before any waveform: the graticule alone, eleven lines each way over
    // the plot right of the scale labels' band, nothing between them and
    // nothing of it in the band.
    QImage image = renderOnBlack(&plot);
    const QColor ground(mostCommonColour(image));
    const QRect area = plot.plotArea();
    const int band = area.left();
    const int labelRight =
        qMax(plot.topLabel()->fontMetrics().horizontalAdvance(plot.topLabel()->text()),
             plot.bottomLabel()->fontMetrics().horizontalAdvance(plot.bottomLabel()->text()));
    QVERIFY2(
        band > labelRight,
        qPrintable(QStringLiteral("band of %1 px for labels of %2 px").arg(band).arg(labelRight)));
    QCOMPARE(area.right(), plot.width() - 1);
    const double w = area.width() - 1;
    const double h = area.height() - 1;
    const int clearY = int(h / 10 * 4 + 1 + h / 20);
    const int clearX = band + int(w / 10 * 4 + 1 + w / 20);
    for (int i = 0; i <= 10; ++i) {
        const double x = band + (i == 10 ? w - 1 : (i == 0 ? 0 : w / 10 * i + 1));
        const double y = i == 10 ? h - 1 : (i == 0 ? 0 : h / 10 * i + 1);
        QVERIFY2(coveredByLine(image, x, clearY, grid, ground, 1), qPrintable(QString::number(x)));
        QVERIFY2(coveredByLine(image, clearX, y, grid, ground, 1), qPrintable(QString::number(y)));
        if (i == 10)
            continue;
        QCOMPARE(QColor(image.pixel(band + int(w / 10 * i + 1 + w / 20), clearY)), ground);
        QCOMPARE(QColor(image.pixel(clearX, int(h / 10 * i + 1 + h / 20))), ground);
    }
    for (int x = 0; x < band; ++x)
        QVERIFY2(QColor(image.pixel(x, clearY)) == ground,
                 qPrintable(QStringLiteral("grid in the labels' band at x %1").arg(x)));

    // One whole waveform across the plot, from its first sample.
    mode->demodBw()->setRbwShown(100000.0, false);
    DemodTimeAxis *time = mode->timeAxis();
    time->divAutoSwitchSlot(false);
    time->setDiv(mode->modulationData()->captureTime().toDouble() / 10);
    time->setRef(0);
    mode->measureWaveform(amEnvelope());
    QCOMPARE(mode->trigger()->triggerIndex(), 0);
    image = renderOnBlack(&plot);

    // The waveform, where its samples put it between the depth axis' edges
    // as the paint's automatic scale left them.
    const QColor wave = mode->amMeasure()->color();
    const DemodDepthAxis *depth = mode->amMeasure()->depthAxis();
    QVERIFY(depth->top() > depth->bottom());
    QCOMPARE(plot.topLabel()->text(), mode->amMeasure()->topLabelText());
    // The automatic scale's labels set the band anew.
    const QRect waveArea = plot.plotArea();
    QVector<QPointF> points = amEnvelopePoints(mode->amMeasure()->displayData(), 0, depth->top(),
                                               depth->bottom(), waveArea.size());
    QCOMPARE(points.size(), 2048);
    for (QPointF &p : points)
        p.rx() += waveArea.left();
    // The whole waveform, crests and troughs, is in sight beside the labels.
    int checked = 0;
    for (int i = 0; i < points.size(); i += 37) {
        const QPointF p = points[i];
        if (p.y() < 3 || p.y() > h - 3)
            continue;
        ++checked;
        QVERIFY2(coveredByLine(image, p.x(), p.y(), wave, ground, 2),
                 qPrintable(QStringLiteral("sample %1 at (%2, %3)").arg(i).arg(p.x()).arg(p.y())));
    }
    QVERIFY2(checked > 30, qPrintable(QString::number(checked)));
    // Under a crest the middle of the plot holds no waveform.
    const QPointF crest = points[538];
    QVERIFY2(crest.y() < h / 4, qPrintable(QString::number(crest.y())));
    QVERIFY(!coveredByLine(image, crest.x(), h / 2, wave, ground, 2));
    // Nor does the band: the waveform starts at the graticule's edge.
    for (int x = 0; x < waveArea.left(); ++x)
        for (int y = 0; y < plot.height(); ++y)
            QVERIFY2(QColor(image.pixel(x, y)) != wave,
                     qPrintable(
                         QStringLiteral("waveform in the labels' band at (%1, %2)").arg(x).arg(y)));
}

QTEST_MAIN(ModulationPlotFormTest)
#include "tst_modulationplotform.moc"
