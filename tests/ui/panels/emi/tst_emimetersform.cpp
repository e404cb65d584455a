/*
 * Renders EMI meter bars off screen and in real windows and checks their pixels, paint counts and
 * texts against the meters behind them. The scene owns an EMI mode with a fixed amplitude scale; a
 * test changes a meter, the configuration or the scale through it and looks at what a bar or the
 * whole panel made of that. Pixel tests lay out an unshown bar and read its box row by row, while
 * repaint tests show a window and count paint events until it falls quiet. The scene is built
 * before the widgets, which show the mode it sets up.
 */
#include "core/values/amptvariant.h"
#include "core/values/emidetectvariant.h"
#include "emi/emifreq.h"
#include "emi/emimeasure.h"
#include "emi/emimeterconfig.h"
#include "emi/emimetermeasure.h"
#include "emi/emimode.h"
#include "model/settings/ampt.h"
#include "support/emidisplayfixture.h"
#include "support/shippedstyle.h"
#include "ui/panels/emi/emimeterform.h"
#include "ui/panels/emi/emimetersform.h"
#include "ui/widgets/inputkeyboardwidget.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// An EMI mode on 0 dBm reference at 10 dB a division, logarithmic.
struct EmimetersformScene
{
    // The tests reckon with 100 dB from the top of the bar to its bottom: 0 dBm is the top row,
    // -50 dBm the middle and -100 dBm the lowest row.
    EmimetersformScene()
    {
        Ampt *ampt = mode()->ampt();
        ampt->setScaleType(SwitchVariant(0));
        ampt->setRefLevel(AmptVariant(0.0, AmptVariant::Dbm));
        ampt->setScaleDiv(DecibelVariant(10.0));
    }
    EMIMode *mode() const { return fixture.mode(); }
    EMIMeterConfig *config() const { return mode()->emiMeasure()->meterConfig(); }
    // The index counts from 0 and must lie within the configured meters; QVector-style at() does
    // not accept one beyond the end.
    EMIMeterMeasure *meter(int i = 0) const { return config()->meters().at(i); }

    // Owns the mode that the accessors above reach into, so their pointers are good for as long as
    // the scene lives.
    EmiDisplayFixture fixture;
};

// Text is drawn antialiased: its strokes come close to the pen's colour.
bool near(const QColor &a, const QColor &b)
{
    // The channel differences are added up and the sum must stay below 60: pure red against (230,
    // 20, 10) gives 25 + 20 + 10 = 55 and counts as near, while a sum of 60 does not.
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 60;
}

// Counts the paints a widget receives.
class PaintCounter : public QObject
{
public:
    // The widget is watched, not owned. Qt drops the filter by itself when the counter is
    // destroyed.
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        // False hands the event on to the widget; true would swallow it and the widget would never
        // paint.
        return false;
    }
    int paints = 0;
};

// One bar at its designer size, rendered, with the geometry of its box.
struct RenderedBar
{
    // The bar is not shown here, so no show event lays it out. The size is set and the layouts are
    // activated by hand, the outer one first because it hands the inner ones their room.
    explicit RenderedBar(EMIMeterMeasure *meter) : bar(meter)
    {
        bar.resize(259, 559);
        bar.layout()->activate();
        for (QWidget *w : bar.findChildren<QWidget *>())
            if (w->layout())
                w->layout()->activate();
        // The box may be nested in other containers, so its corner is mapped into the bar's
        // coordinates, which are those of the rendered image.
        const QWidget *area = bar.findChild<QWidget *>("detectWidget");
        const QRect geometry(area->mapTo(&bar, QPoint(0, 0)), area->size());
        top = geometry.top();
        // The offset of the last row, not the number of rows: a box 401 pixels high gives 400, and
        // the rows 0 to 400 are all inside it.
        height = geometry.height() - 1;
        // Half the box's width, the left half holding the labels and the right half the bar. A box
        // 201 pixels wide gives 100.
        boxWidth = (geometry.width() - 1) / 2.0;
    }

    QImage render()
    {
        // This format reads back as opaque pixels, so they can be compared directly with
        // QColor::rgb(), whose alpha is 255 as well.
        QImage image(bar.size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        bar.render(&image);
        return image;
    }
    // A pixel in the middle of the bar's box, `y` from the box's top.
    QRgb barPixel(const QImage &image, double y) const
    {
        // One and a half half-widths is the middle of the right half: with boxWidth 100 the column
        // is 150. The row is rounded to the nearest one, since levels fall between pixels.
        return image.pixel(int(boxWidth * 1.5), top + int(std::lround(y)));
    }
    // The rows of the box's middle column in that colour.
    QVector<int> rowsOf(const QImage &image, QColor colour) const
    {
        // The match is exact, so a blended edge row is left out. Rows are gathered from top to
        // bottom, which makes last() the lowest one.
        QVector<int> rows;
        for (int y = 0; y <= height; ++y)
            if (barPixel(image, y) == colour.rgb())
                rows << y;
        return rows;
    }
    // The pixels of that colour where the limit label stands, left of the bar.
    int labelPixels(const QImage &image, QColor colour, double y) const
    {
        // Searches a window 30 rows high around the level and 30 columns wide, ending just short
        // of the bar. Rows that fall outside the image are skipped, as happens for a level near
        // the top.
        int count = 0;
        const int right = int(boxWidth) - 1;
        for (int yy = top + int(y) - 15; yy < top + int(y) + 15; ++yy)
            for (int x = right - 30; x < right; ++x)
                if (image.valid(x, yy) && near(QColor(image.pixel(x, yy)), colour))
                    ++count;
        return count;
    }

    // Shows the meter it is given without owning it; the tests declare the scene first, so the bar
    // is destroyed before the meter.
    EMIMeterForm bar;
    int top = 0;
    // A whole number kept as a double, so that fractions of it such as a quarter are not cut off
    // by integer division.
    double height = 0;
    double boxWidth = 0;
};

} // namespace

// Qt Test runs the private slots in the order of their declaration and feeds a slot the rows of
// its namesake ending in _data. Each test builds its own scene, so meter values do not carry over.
class TestEMIMetersForm : public QObject
{
    Q_OBJECT

private slots:
    void barLevels_data();
    void barLevels();
    void barShowsUnderTheApplicationsStyleSheet_data();
    void barShowsUnderTheApplicationsStyleSheet();
    void freshMeterShowsMaxHoldAtTheBottom();
    void limitLabelColour_data();
    void limitLabelColour();
    void linearScalePlacesTheVoltage();
    void detectorChangeRelabelsAtNextPaint();
    void switchingOffHidesTheBarAndStopsItsTimer();
    void barPaintsOnlyWhenItsMeterChanged();
    void aReadingWakesItsOwnBarAlone();
    void panelHasOneBarPerMeter();
    void meterButtonAndKeypad();
    void meterFrequencyReadsInEveryStyle_data();
    void meterFrequencyReadsInEveryStyle();
};

// The fraction is (dbm + 100) / 100, held between 0 and 1: -50 dBm gives 0.5, 15 dBm would give
// 1.15 and stays at 1, -140 dBm would give -0.4 and stays at 0.
void TestEMIMetersForm::barLevels_data()
{
    QTest::addColumn<double>("dbm");
    QTest::addColumn<double>("filledFraction");

    QTest::newRow("at the reference") << 0.0 << 1.0;
    QTest::newRow("above the reference") << 15.0 << 1.0;
    QTest::newRow("half way") << -50.0 << 0.5;
    QTest::newRow("at the bottom") << -100.0 << 0.0;
    QTest::newRow("below the bottom") << -140.0 << 0.0;
}

void TestEMIMetersForm::barLevels()
{
    QFETCH(double, dbm);
    QFETCH(double, filledFraction);

    EmimetersformScene s;
    s.meter()->setValue(dbm);
    RenderedBar bar(s.meter());
    const QImage image = bar.render();
    const QVector<int> filled = bar.rowsOf(image, s.meter()->color());
    const double expectedRows = filledFraction * bar.height;
    // Two rows of tolerance take in rounding and the extra row at the ends: a full bar colours the
    // rows 0 to height, which is height + 1 of them, and a bar at the bottom may still show one.
    QVERIFY2(qAbs(filled.size() - expectedRows) <= 2.0,
             qPrintable(QStringLiteral("%1 rows of %2").arg(filled.size()).arg(bar.height)));
    // last() must not be called on an empty vector. Where there is colour it has to reach the
    // lowest row, since a bar of the right length hanging higher up would pass the count alone.
    if (!filled.isEmpty())
        QCOMPARE(filled.last(), int(bar.height));
}

// The application's style gives every widget a background of its own; the
// bar's designer containers and labels must not paint it over the bar, which
// lies on the ground the style gives the meters.
void TestEMIMetersForm::barShowsUnderTheApplicationsStyleSheet_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QColor>("meterGround");
    QTest::newRow("dark") << 0 << QColor("#0e1215");
    QTest::newRow("light") << 1 << QColor(Qt::white);
}

void TestEMIMetersForm::barShowsUnderTheApplicationsStyleSheet()
{
    QFETCH(int, style);
    QFETCH(QColor, meterGround);
    // Declared before the bar, so the style is in force while the bar is built and rendered and is
    // released after it.
    const ShippedStyle shipped(style);
    EmimetersformScene s;
    s.meter()->setValue(-50.0);
    RenderedBar bar(s.meter());
    const QImage image = bar.render();
    const QVector<int> filled = bar.rowsOf(image, s.meter()->color());
    QVERIFY2(qAbs(filled.size() - 0.5 * bar.height) <= 2.0,
             qPrintable(QStringLiteral("%1 rows of %2").arg(filled.size()).arg(bar.height)));
    // A quarter of the way down is -25 dBm, above the reading of -50 dBm, so the ground must show
    // there.
    QCOMPARE(QColor(bar.barPixel(image, bar.height / 4)), meterGround);
}

// Without a style sheet the meter lies on the window colour of the palette.
void TestEMIMetersForm::freshMeterShowsMaxHoldAtTheBottom()
{
    EmimetersformScene s;
    RenderedBar bar(s.meter());
    const QImage image = bar.render();
    const QVector<int> coloured = bar.rowsOf(image, s.meter()->color());
    // No value was set, so there is no filled bar: the single coloured row is the maximum's mark
    // on the lowest row.
    QCOMPARE(coloured, QVector<int>{int(bar.height)});
    QCOMPARE(QColor(bar.barPixel(image, bar.height / 2)),
             bar.bar.palette().color(QPalette::Window));
}

// The limit is -20 dBm in each row. A reading equal to it already counts as reaching it and turns
// the label red.
void TestEMIMetersForm::limitLabelColour_data()
{
    QTest::addColumn<double>("reading");
    QTest::addColumn<bool>("inMeterColour");

    QTest::newRow("limit above the reading") << -50.0 << true;
    QTest::newRow("limit at the reading") << -20.0 << false;
    QTest::newRow("limit below the reading") << -10.0 << false;
}

void TestEMIMetersForm::limitLabelColour()
{
    QFETCH(double, reading);
    QFETCH(bool, inMeterColour);

    EmimetersformScene s;
    s.meter()->setValue(reading);
    s.meter()->setLimitOn(SwitchVariant(1));
    s.meter()->setLimitValue(AmptVariant(-20.0, AmptVariant::Dbm));
    RenderedBar bar(s.meter());
    const QImage image = bar.render();
    // The limit lies 20 dB below the top of a range of 100 dB, hence a fifth of the height down
    // from the top.
    const double limitY = bar.height * 0.2;
    // The limit's line is red whatever the reading. At -10 dBm the bar is filled beyond this row,
    // so the line has to be drawn over the bar.
    QCOMPARE(QColor(bar.barPixel(image, limitY)), QColor(Qt::red));
    const int meterColoured = bar.labelPixels(image, s.meter()->color(), limitY);
    const int red = bar.labelPixels(image, QColor(Qt::red), limitY);
    // More than five pixels prove that the label is there, and none of the other colour proves
    // that it is drawn in one colour, not in both.
    if (inMeterColour) {
        QVERIFY(meterColoured > 5);
        QCOMPARE(red, 0);
    } else {
        QVERIFY(red > 5);
        QCOMPARE(meterColoured, 0);
    }
}

// On 0 V .. the reference in volts a level stands at its voltage's height.
void TestEMIMetersForm::linearScalePlacesTheVoltage()
{
    EmimetersformScene s;
    s.mode()->ampt()->setRefLevel(AmptVariant(-60.0, AmptVariant::Dbm));
    s.mode()->ampt()->setScaleType(SwitchVariant(1));
    // Makes sure that 1 selects the linear scale; otherwise the row count below would fail without
    // telling why.
    QVERIFY(s.mode()->ampt()->scaleType().isLin());
    s.meter()->setValue(-67.0);
    RenderedBar bar(s.meter());
    const QImage image = bar.render();
    // 7 dB below the reference is 10^(-7/20), about 0.45 of its voltage, and an impedance shared
    // by both conversions cancels out. On the logarithmic scale the same reading would stand at
    // 0.93, so the two cannot be confused.
    const double fraction = AmptVariant(-67.0, AmptVariant::Dbm).toUnit(AmptVariant::Volt) /
                            AmptVariant(-60.0, AmptVariant::Dbm).toUnit(AmptVariant::Volt);
    const QVector<int> filled = bar.rowsOf(image, s.meter()->color());
    QVERIFY2(
        qAbs(filled.size() - fraction * bar.height) <= 2.0,
        qPrintable(
            QStringLiteral("%1 rows, %2 expected").arg(filled.size()).arg(fraction * bar.height)));
}

void TestEMIMetersForm::detectorChangeRelabelsAtNextPaint()
{
    EmimetersformScene s;
    RenderedBar bar(s.meter());
    auto *label = bar.bar.findChild<QLabel *>("detectNameLabel");
    // Builds the text with one character a line, after a leading space: a name "QP" becomes a
    // space, Q and P on three lines. Splitting at the empty string also yields empty parts at the
    // ends, which are skipped; the space is not empty and stays.
    const auto vertical = [](int detector) {
        const QString name = QLatin1Char(' ') + EMIDetectVariant::detectVariant(detector).name();
        return name.split(QString(), Qt::SkipEmptyParts).join('\n');
    };
    QCOMPARE(label->text(), vertical(0));
    // The detector slot acts on the selected meter, so the selection has to come first.
    s.config()->meterSelSlot(0);
    s.config()->meterDetectorSelSlot(1);
    QCOMPARE(label->text(), vertical(0));
    // Rendering runs the bar's painting at once, without an event loop, and it is the painting
    // that takes over the new name.
    bar.render();
    QCOMPARE(label->text(), vertical(1));
    QVERIFY(label->text().startsWith(" \n"));
}

void TestEMIMetersForm::switchingOffHidesTheBarAndStopsItsTimer()
{
    EmimetersformScene s;
    EMIMetersForm panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    EMIMeterForm *bar = panel.bars().at(1);
    QVERIFY(bar->isVisible());
    QVERIFY(bar->isRepainting());
    // The switch slot has no meter argument and acts on the selected one, here the second. Its
    // effect is checked straight after the call, so it must not wait for the event loop.
    s.config()->meterSelSlot(1);
    s.config()->meterSwitchSlot(false);
    QVERIFY(!bar->isVisible());
    QVERIFY(!bar->isRepainting());
    QVERIFY(panel.bars().at(0)->isRepainting());
    s.config()->meterSwitchSlot(true);
    QVERIFY(bar->isVisible());
    QVERIFY(bar->isRepainting());
    // Hiding the panel has to stop the bar's repainting too, although its meter is still switched
    // on.
    panel.hide();
    QVERIFY(!bar->isRepainting());
}

// Readings arrive about 33 times a second, each announced by the meter
// configuration: the same reading again paints nothing, a new reading, a
// new limit or a new scale paints the bar once.
void TestEMIMetersForm::barPaintsOnlyWhenItsMeterChanged()
{
    EmimetersformScene s;
    EMIMeterForm bar(s.meter(0));
    // Installed before the bar is shown, so that the first paint is counted as well.
    PaintCounter counter(&bar);
    bar.resize(259, 559);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QTRY_VERIFY2_WITH_TIMEOUT(counter.paints > 0, "the bar's first paint", 2000);
    // No paint is due: none comes within a tenth of a second, in which the
    // old bar painted twenty times from its timer.
    const auto paintsWithin100Ms = [&counter](int count) {
        // Returns true as soon as one more paint arrives and false once 100 ms have gone by
        // without one; a negated call therefore means that the bar stood still.
        return QTest::qWaitFor([&counter, count] { return counter.paints > count; }, 100);
    };
    // The paints of the first showing (exposure, layout) are over.
    int first = counter.paints;
    // Each round that sees a paint moves the base line up, and the first quiet round ends the
    // loop. It gives up after five rounds, so the check below asks once more.
    for (int rounds = 0; rounds < 5 && paintsWithin100Ms(first); ++rounds)
        first = counter.paints;
    QVERIFY2(!paintsWithin100Ms(first), "a bar whose meter stands still paints on");
    // Feeds the meter its own value back, in the unit setMeterValue takes, so that nothing changes
    // between the rounds.
    for (int i = 0; i < 10; ++i)
        s.mode()->setMeterValue(0, s.meter(0)->value().toUnit(AmptVariant::Dbm));
    QVERIFY2(!paintsWithin100Ms(first), "the same reading painted again");

    s.mode()->setMeterValue(0, -42.0);
    QTRY_VERIFY2_WITH_TIMEOUT(counter.paints > first, "a paint of the new reading", 2000);
    const int afterReading = counter.paints;
    QVERIFY(!paintsWithin100Ms(afterReading));

    s.meter(0)->setLimitValue(AmptVariant(-30.0, AmptVariant::Dbm));
    s.meter(0)->setLimitOn(SwitchVariant(1));
    // Emitted after both setters, so that the bar finds the limit's value and its switch already
    // in place when it looks.
    emit s.config()->showSignal();
    QTRY_VERIFY2_WITH_TIMEOUT(counter.paints > afterReading, "a paint of the new limit", 2000);
    const int afterLimit = counter.paints;

    // A new reference moves a level that has not changed: -42 dBm stood 42 dB below the top and
    // now stands 32 dB below it.
    s.mode()->ampt()->setRefLevel(AmptVariant(-10.0, AmptVariant::Dbm));
    emit s.mode()->ampt()->showSignal();
    QTRY_VERIFY2_WITH_TIMEOUT(counter.paints > afterLimit, "a paint of the new scale", 2000);
}

// Each reading used to be announced by the meter configuration: every bar
// and every panel that shows the meter settings re-read themselves at each
// of the 180 readings a second. A meter's readings now reach its own bar,
// all those of one cycle in one paint, and no panel else.
void TestEMIMetersForm::aReadingWakesItsOwnBarAlone()
{
    EmimetersformScene s;
    EMIMetersForm panel;
    panel.resize(300, 560);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // A QObject cannot be copied and QVector needs elements that can, hence shared pointers.
    // Counter i watches bar i.
    QVector<std::shared_ptr<PaintCounter>> counters;
    for (EMIMeterForm *bar : panel.bars())
        counters.append(std::make_shared<PaintCounter>(bar));
    // Takes the counts as they are now and waits up to 100 ms for one of them to differ; true
    // means that no bar painted in that time.
    const auto settled = [&counters] {
        QVector<int> before;
        for (const auto &counter : counters)
            before << counter->paints;
        return !QTest::qWaitFor(
            [&] {
                for (int i = 0; i < counters.size(); ++i)
                    if (counters.at(i)->paints != before.at(i))
                        return true;
                return false;
            },
            100);
    };
    // The body is empty because the condition does the waiting, for ten rounds at most.
    for (int rounds = 0; rounds < 10 && !settled(); ++rounds) {
    }
    QVERIFY2(settled(), "the panel's first paints never ended");
    QVector<int> before;
    for (const auto &counter : counters)
        before << counter->paints;
    QSignalSpy settingsShown(s.config(), &SpectrumBase::showSignal);

    // Three readings of one cycle for the second meter: the last, -45, becomes its value and the
    // highest, -40, its maximum, though it is neither the first nor the last.
    s.mode()->setMeterReadings(1, {-50.0, -40.0, -45.0});
    QCOMPARE(s.meter(1)->value().toDouble(), -45.0);
    QCOMPARE(s.meter(1)->maxHold().toDouble(), -40.0);
    QTRY_VERIFY2_WITH_TIMEOUT(counters.at(1)->paints > before.at(1), "the reading's paint", 2000);
    QVERIFY(settled());
    // Exactly one more paint for three readings; checked after the panel has settled, so that a
    // late second paint would be seen.
    QCOMPARE(counters.at(1)->paints, before.at(1) + 1);
    QCOMPARE(counters.at(0)->paints, before.at(0));
    QCOMPARE(counters.at(2)->paints, before.at(2));
    QCOMPARE(settingsShown.count(), 0);

    // A level no instrument measures is no reading: "--", the maximum kept.
    s.mode()->setMeterValue(1, std::numeric_limits<double>::quiet_NaN());
    QCOMPARE(s.meter(1)->value().valueText(s.mode()->ampt()->unitIndex(), true),
             AmptVariant::noValueText());
    QCOMPARE(s.meter(1)->maxHold().toDouble(), -40.0);
    // The readings above already cost one paint, so the one for the missing reading is the second
    // after the base line.
    QTRY_VERIFY2_WITH_TIMEOUT(counters.at(1)->paints > before.at(1) + 1, "the paint of no reading",
                              2000);
    QVERIFY(settled());
    const int afterNoReading = counters.at(1)->paints;
    // NaN is not equal to itself, so a plain comparison with the last value would see a change
    // each time and paint again.
    s.mode()->setMeterValue(1, std::numeric_limits<double>::quiet_NaN());
    QVERIFY2(settled(), "no reading again painted again");
    QCOMPARE(counters.at(1)->paints, afterNoReading);
}

void TestEMIMetersForm::panelHasOneBarPerMeter()
{
    EmimetersformScene s;
    EMIMetersForm panel;
    QCOMPARE(panel.bars().size(), s.config()->meters().size());
    // Equal minimum and maximum widths fix the panel at 300 pixels, whatever room its surroundings
    // offer.
    QCOMPARE(panel.minimumWidth(), 300);
    QCOMPARE(panel.maximumWidth(), 300);
    QCOMPARE(panel.objectName(), QString("EMIMetersForm"));
}

void TestEMIMetersForm::meterButtonAndKeypad()
{
    EmimetersformScene s;
    EMIMetersForm panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    auto *button = panel.findChild<QPushButton *>();
    QVERIFY(button);
    QVERIFY(button->text().isEmpty());
    // The 2 is the index of the unit, MHz, counted from Hz as 0. The button stays empty until a
    // frequency is set.
    s.mode()->emiFreq()->meterInputSlot(QStringLiteral("30"), 2);
    QCOMPARE(button->text(), QString("计量频率 30.000000 MHz"));

    button->click();
    // The keypad is a window of its own, so it is sought among the application's top level
    // widgets; a hidden one does not count.
    InputKeyBoardWidget *keypad = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *k = qobject_cast<InputKeyBoardWidget *>(w); k && k->isVisible())
            keypad = k;
    QVERIFY(keypad);
    // The keypad groups the decimals in threes.
    QCOMPARE(keypad->findChild<QLineEdit *>("keyBoardLineEdit")->text().remove(QLatin1Char(' ')),
             QString("30.000000"));
    QStringList keys;
    for (int i = 0; i < keypad->unitKeyCount(); ++i)
        keys << keypad->unitKey(i)->text();
    QCOMPARE(keys, (QStringList{"GHz", "MHz", "kHz", "Hz"}));

    // The text brings its own unit, which goes before the index: 40 MHz arrives as 40e6 Hz
    // although the index is 0.
    emit keypad->input(QStringLiteral("40 MHz"), 0);
    QCOMPARE(s.mode()->emiFreq()->meterFreq().toDouble(), 40e6);
    QCOMPARE(button->text(), QString("计量频率 40.000000 MHz"));
    // The size of a step is a setting of its own, so just the direction is checked, upwards for
    // the key and then downwards for the wheel.
    const double before = s.mode()->emiFreq()->meterFreq().toDouble();
    emit keypad->step(true);
    QVERIFY(s.mode()->emiFreq()->meterFreq().toDouble() > before);
    const double stepped = s.mode()->emiFreq()->meterFreq().toDouble();
    emit keypad->wheel(-1);
    QVERIFY(s.mode()->emiFreq()->meterFreq().toDouble() < stepped);
    // A keypad left open would be found by the search of a later test.
    keypad->close();
}

void TestEMIMetersForm::meterFrequencyReadsInEveryStyle_data()
{
    QTest::addColumn<QString>("styleFile");
    QTest::newRow("dark style") << QStringLiteral("dark-style.qss");
    QTest::newRow("light style") << QStringLiteral("light-style.qss");
}

// The meters' frequency is written on their dark ground: its letters stand
// far apart in brightness from the ground around them.
void TestEMIMetersForm::meterFrequencyReadsInEveryStyle()
{
    QFETCH(QString, styleFile);
    QFile style(QStringLiteral(TESTS_SOURCE_DIR "/../src/resources/style/") + styleFile);
    QVERIFY(style.open(QIODevice::ReadOnly));
    // Set on the whole application before the panel is built, so the button is grabbed with the
    // sheet's colours.
    qApp->setStyleSheet(QString::fromUtf8(style.readAll()));
    EmimetersformScene s;
    EMIMetersForm panel;
    panel.resize(300, 300);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    s.mode()->emiFreq()->meterInputSlot(QStringLiteral("30"), 2);
    auto *button = panel.findChild<QPushButton *>();
    QVERIFY(button);
    const QImage image = button->grab().toImage();
    // Taken back before the final check, because a failing check leaves the function and the sheet
    // would stay on for what runs next.
    qApp->setStyleSheet(QString());
    // Both start at the opposite end of the scale, so that the first pixel already replaces them.
    int darkest = 255;
    int lightest = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGray(image.pixel(x, y));
            darkest = qMin(darkest, grey);
            lightest = qMax(lightest, grey);
        }
    }
    // Half of the 256 grey levels must lie between the extremes: a ground of 18 with letters of
    // 230 gives 212 and passes, letters of 100 give 82 and fail.
    QVERIFY2(lightest - darkest >= 128,
             qPrintable(QStringLiteral("text and ground %1 grey levels apart")
                            .arg(lightest - darkest)));
}

// The test class is declared in a source file, so the moc output has to be included below for its
// slots to be found.
QTEST_MAIN(TestEMIMetersForm)
#include "tst_emimetersform.moc"
