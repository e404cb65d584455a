#include "core/values/amptvariant.h"
#include "emi/emimodefixture.h"
#include "emi/emipeaksignal.h"
#include "emi/emitrace.h"
#include "emi/signalnumberplacement.h"

#include <QFont>
#include <QFontMetricsF>
#include <QtTest>

namespace {

using Number = SignalNumberPlacement::Number;

// The first pair of boxes that overlap, or an empty text.
QString firstOverlap(const QVector<QRectF> &boxes, const QStringList &names)
{
    for (int i = 0; i < boxes.size(); ++i) {
        for (int j = i + 1; j < boxes.size(); ++j) {
            if (!boxes.at(i).isNull() && boxes.at(i).intersects(boxes.at(j)))
                return QStringLiteral("\"%1\" and \"%2\" overlap").arg(names.at(i), names.at(j));
        }
    }
    return QString();
}

} // namespace

// The numbers written beside the marks of found signals: signals close in
// frequency get numbers that do not run into each other, each still in its
// mark's column and inside the plot.
class tst_SignalNumberPlacement : public QObject
{
    Q_OBJECT

private slots:
    void numbersOfNearbySignalsStayApart_data();
    void numbersOfNearbySignalsStayApart();
    void aLoneNumberStandsJustAboveItsMark();
    void signalsCloseInFrequencyOnTheEmiPlot();
    void limitPointsAndSignalsShareThePlot();
    void numbersKeepClearOfTheTextsStandingOnThePlot_data();
    void numbersKeepClearOfTheTextsStandingOnThePlot();
};

void tst_SignalNumberPlacement::numbersOfNearbySignalsStayApart_data()
{
    QTest::addColumn<QVector<QPointF>>("marks");
    QTest::addColumn<bool>("above");
    // A plot of 600 x 300 pixels.
    QTest::newRow("two side by side") << QVector<QPointF>{{300, 150}, {306, 150}} << true;
    QTest::newRow("four in a row")
        << QVector<QPointF>{{300, 150}, {303, 152}, {306, 149}, {309, 150}} << true;
    QTest::newRow("minima, below") << QVector<QPointF>{{300, 150}, {304, 151}} << false;
    QTest::newRow("at the top edge") << QVector<QPointF>{{300, 2}, {305, 2}, {310, 3}} << true;
    QTest::newRow("at the bottom edge") << QVector<QPointF>{{300, 298}, {305, 299}} << false;
    QTest::newRow("one under the other's number")
        << QVector<QPointF>{{300, 150}, {302, 136}} << true;
    QTest::newRow("at the right edge") << QVector<QPointF>{{596, 150}, {600, 151}} << true;
    QTest::newRow("at the left edge") << QVector<QPointF>{{0, 150}, {2, 148}} << true;
}

void tst_SignalNumberPlacement::numbersOfNearbySignalsStayApart()
{
    QFETCH(QVector<QPointF>, marks);
    QFETCH(bool, above);
    QFont font;
    font.setPixelSize(15);
    const QFontMetricsF metrics(font);
    QVector<Number> numbers;
    QStringList names;
    for (int i = 0; i < marks.size(); ++i) {
        names << QString::number(11 + i);
        numbers.append({marks.at(i), names.last(), above});
    }
    const QSizeF area(600, 300);
    const QVector<QRectF> boxes = SignalNumberPlacement::place(numbers, area, metrics);
    QCOMPARE(boxes.size(), marks.size());
    const QString overlap = firstOverlap(boxes, names);
    QVERIFY2(overlap.isEmpty(), qPrintable(overlap));
    for (int i = 0; i < boxes.size(); ++i) {
        const QRectF &box = boxes.at(i);
        // Whole inside the plot, and the number's first digit over its mark.
        QVERIFY2(QRectF(QPointF(0, 0), area).contains(box),
                 qPrintable(QStringLiteral("\"%1\" at %2, %3 leaves the plot")
                                .arg(names.at(i))
                                .arg(box.left())
                                .arg(box.top())));
        QVERIFY(box.left() <= marks.at(i).x() && marks.at(i).x() <= box.left() + box.width());
    }
}

// Nothing in its way: the number's baseline 10 pixels over the mark, clear
// of the mark's cross with its backing, its first digit starting 4 pixels
// left of it.
void tst_SignalNumberPlacement::aLoneNumberStandsJustAboveItsMark()
{
    QFont font;
    font.setPixelSize(15);
    const QFontMetricsF metrics(font);
    const QVector<QRectF> boxes =
        SignalNumberPlacement::place({Number{{100, 150}, QStringLiteral("7"), true},
                                      Number{{400, 150}, QStringLiteral("8"), false}},
                                     QSizeF(600, 300), metrics);
    QCOMPARE(boxes.at(0).left(), 96.0);
    QCOMPARE(boxes.at(0).top() + metrics.ascent(), 140.0);
    QCOMPARE(boxes.at(1).top() + metrics.ascent(), 160.0);
}

// Three traces found signals 50 kHz apart near 1 MHz on the EMI plot, the
// first trace searched for maxima, the third for minima: the numbers the
// display writes cover none of each other, whatever trace found them.
void tst_SignalNumberPlacement::signalsCloseInFrequencyOnTheEmiPlot()
{
    EmiModeFixture fixture;
    fixture.setRange(9e3, 1e9);
    QList<EMIPeakSignal> list;
    QStringList names;
    for (int i = 0; i < 6; ++i) {
        EMIPeakSignal signal(fixture.bundle());
        signal.setFrequency(1e6 + 5e4 * i);
        signal.setAmplitude(AmptVariant(-40.0 - (i % 2), AmptVariant::Dbm));
        signal.row = 10 + i;
        signal.shown = true;
        signal.traceNumber = 1 + i % 3;
        list << signal;
        names << QString::number(signal.row + 1);
    }
    const QRect plot(0, 0, 601, 301);
    const QVector<QRectF> boxes = EMITrace::placeSignalNumbers(list, plot, {true, true, false},
                                                               EMITrace::signalNumberFont(QFont()));
    QCOMPARE(boxes.size(), list.size());
    const QString overlap = firstOverlap(boxes, names);
    QVERIFY2(overlap.isEmpty(), qPrintable(overlap));
    // The marks lie within a few pixels of each other: the numbers would
    // have run together where they were first wanted.
    QFontMetricsF metrics(EMITrace::signalNumberFont(QFont()));
    QVector<QRectF> wanted;
    for (int i = 0; i < list.size(); ++i)
        wanted << SignalNumberPlacement::wantedBox(
            {list.at(i).plotPoint(plot), names.at(i), i % 3 != 2}, QSizeF(plot.size()), metrics);
    QVERIFY(!firstOverlap(wanted, names).isEmpty());
}

// The limit lines' points bend near 30 MHz, where the search finds signals
// too, and the last point stands at the plot's right edge: the points'
// numbers, placed first, and the signals' numbers cover none of each
// other, and every one lies whole inside the plot.
void tst_SignalNumberPlacement::limitPointsAndSignalsShareThePlot()
{
    EmiModeFixture fixture;
    fixture.setRange(9e3, 1e9);
    const QRect plot(0, 0, 601, 301);
    QList<EMIPeakSignal> list;
    QStringList names;
    for (int i = 0; i < 4; ++i) {
        EMIPeakSignal signal(fixture.bundle());
        signal.setFrequency(29.5e6 + 3e5 * i);
        signal.setAmplitude(AmptVariant(-40.0 - i, AmptVariant::Dbm));
        signal.row = 12 + i;
        signal.shown = true;
        signal.traceNumber = 1;
        list << signal;
        names << QString::number(signal.row + 1);
    }
    const QPointF near30MHz = list.first().plotPoint(plot);
    // Two lines' points over each other at 30 MHz, and each line's last
    // point at the right edge.
    const QVector<Number> points = {{near30MHz + QPointF(0, -4), QStringLiteral("3"), true},
                                    {near30MHz + QPointF(1, -2), QStringLiteral("4"), true},
                                    {QPointF(600, 140), QStringLiteral("15"), true},
                                    {QPointF(600, 150), QStringLiteral("16"), true}};
    QStringList allNames;
    for (const Number &point : points)
        allNames << QStringLiteral("point ") + point.text;
    for (const QString &name : qAsConst(names))
        allNames << QStringLiteral("signal ") + name;
    QVector<QRectF> pointBoxes;
    const QFont font = EMITrace::signalNumberFont(QFont());
    const QVector<QRectF> signalBoxes =
        EMITrace::placeSignalNumbers(list, plot, {true, true, true}, font, points, &pointBoxes);
    QCOMPARE(pointBoxes.size(), points.size());
    const QVector<QRectF> all = pointBoxes + signalBoxes;
    const QString overlap = firstOverlap(all, allNames);
    QVERIFY2(overlap.isEmpty(), qPrintable(overlap));
    for (int i = 0; i < all.size(); ++i)
        QVERIFY2(QRectF(plot).contains(all.at(i)),
                 qPrintable(QStringLiteral("%1 at %2, %3 (%4 wide) leaves the plot")
                                .arg(allNames.at(i))
                                .arg(all.at(i).left())
                                .arg(all.at(i).top())
                                .arg(all.at(i).width())));
}

void tst_SignalNumberPlacement::numbersKeepClearOfTheTextsStandingOnThePlot_data()
{
    QTest::addColumn<QVector<QPointF>>("marks");
    QTest::addColumn<bool>("above");
    QTest::addColumn<QRectF>("standing");
    // A plot of 600 x 300 pixels.
    QTest::newRow("under the marker readout, top right")
        << QVector<QPointF>{{480, 40}, {500, 45}} << true << QRectF(380, 2, 215, 18);
    QTest::newRow("a limit point under the trace names, top left")
        << QVector<QPointF>{{2, 30}, {40, 60}} << true << QRectF(2, 2, 120, 60);
    QTest::newRow("over the verdicts, bottom left, for minima")
        << QVector<QPointF>{{60, 240}, {70, 250}} << false << QRectF(5, 245, 200, 40);
}

// The names, readouts and verdicts standing on the plot stay readable: a
// number that would cover one moves past it, still over its mark.
void tst_SignalNumberPlacement::numbersKeepClearOfTheTextsStandingOnThePlot()
{
    QFETCH(QVector<QPointF>, marks);
    QFETCH(bool, above);
    QFETCH(QRectF, standing);
    QFont font;
    font.setPixelSize(15);
    const QFontMetricsF metrics(font);
    QVector<Number> numbers;
    for (int i = 0; i < marks.size(); ++i)
        numbers.append({marks.at(i), QString::number(i + 1), above});
    const QSizeF area(600, 300);
    const QVector<QRectF> boxes =
        SignalNumberPlacement::place(numbers, area, metrics, {standing});
    for (int i = 0; i < boxes.size(); ++i) {
        const QRectF &box = boxes.at(i);
        QVERIFY2(!box.intersects(standing),
                 qPrintable(QStringLiteral("number %1 at %2, %3 covers the standing text")
                                .arg(i + 1)
                                .arg(box.left())
                                .arg(box.top())));
        QVERIFY(QRectF(QPointF(0, 0), area).contains(box));
        QVERIFY(box.left() <= marks.at(i).x() && marks.at(i).x() <= box.right());
    }
    QVERIFY(firstOverlap(boxes, {QStringLiteral("1"), QStringLiteral("2")}).isEmpty());
}

QTEST_MAIN(tst_SignalNumberPlacement)
#include "tst_signalnumberplacement.moc"
