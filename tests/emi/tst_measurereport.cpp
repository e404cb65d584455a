#include "analysis/limit/limitmarker.h"
#include "core/style/colorhelpers.h"
#include "core/style/usercolors.h"
#include "core/values/amptvariant.h"
#include "emi/emilimit.h"
#include "emi/emimeasure.h"
#include "emi/emimodefixture.h"
#include "emi/emipeaksignal.h"
#include "emi/measurereport.h"
#include "model/trace/trace.h"

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Page objects of a PDF ("/Type /Pages" is the page tree, not a page).
int pageCount(const QByteArray &pdf)
{
    const QByteArray page("/Type /Page");
    int count = 0;
    for (int at = pdf.indexOf(page); at >= 0; at = pdf.indexOf(page, at + page.size())) {
        const char next = at + page.size() < pdf.size() ? pdf.at(at + page.size()) : ' ';
        if (!QChar::isLetterOrNumber(uchar(next)))
            ++count;
    }
    return count;
}

// The page size the report's writer gives A4 at 300 dpi, in device pixels.
QSize writerPageSize(const QString &scratch)
{
    QPdfWriter writer(scratch);
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QPageSize::A4));
    return QSize(writer.width(), writer.height());
}

// Columns holding a clearly red pixel in the area.
QVector<int> redColumns(const QImage &image, const QRect &area)
{
    QVector<int> columns;
    const QRect inside = area.intersected(image.rect());
    for (int x = inside.left(); x <= inside.right(); ++x) {
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            const QColor c(image.pixel(x, y));
            if (c.red() > 150 && c.green() < 100 && c.blue() < 100) {
                columns << x;
                break;
            }
        }
    }
    return columns;
}

bool anyInk(const QImage &image, const QRect &area)
{
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) > 0 && qGray(p) < 250)
                return true;
        }
    }
    return false;
}

// Pixels of about the colour in the area: the trace's line, antialiased.
int pixelsNear(const QImage &image, const QRect &area, const QColor &colour)
{
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor p = QColor::fromRgba(image.pixel(x, y));
            if (p.alpha() > 200 && std::abs(p.red() - colour.red()) < 40 &&
                std::abs(p.green() - colour.green()) < 40 &&
                std::abs(p.blue() - colour.blue()) < 40)
                ++count;
        }
    }
    return count;
}

// SPECAN_SHOTS_DIR=<folder> keeps the chart to look at.
void keepReportPicture(const QImage &image, const QString &name)
{
    const QString dir = qEnvironmentVariable("SPECAN_SHOTS_DIR");
    if (!dir.isEmpty())
        image.save(dir + QLatin1Char('/') + name);
}

// The colour the report draws a trace and writes its name in: the screen's
// colour, darkened until it reads on the white page.
QColor reportColour(const QColor &traceColour)
{
    return contrastingShade(scaleColor(traceColour, 0.8), Qt::white, 4.5);
}

// The screen's trace colours of the dark style for as long as it lives.
class DarkStyleTraceColours
{
public:
    DarkStyleTraceColours() : m_kept(userTraceColors)
    {
        userTraceColors = {Qt::yellow, Qt::magenta, Qt::cyan, Qt::blue, Qt::green};
    }
    ~DarkStyleTraceColours() { userTraceColors = m_kept; }
    DarkStyleTraceColours(const DarkStyleTraceColours &) = delete;
    DarkStyleTraceColours &operator=(const DarkStyleTraceColours &) = delete;

private:
    QList<QColor> m_kept;
};

// The contrast against white of the pixel of `area` that stands out most,
// the chart laid on the page (its ground is transparent).
double strongestOnWhite(const QImage &image, const QRect &area)
{
    const auto onWhite = [](QRgb p) {
        const int a = qAlpha(p);
        const auto over = [a](int c) { return (c * a + 255 * (255 - a)) / 255; };
        return qRgb(over(qRed(p)), over(qGreen(p)), over(qBlue(p)));
    };
    const auto luminance = [](QRgb rgb) {
        const auto channel = [](int value) {
            const double c = value / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) +
               0.0722 * channel(qBlue(rgb));
    };
    double darkest = 1.0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            darkest = std::min(darkest, luminance(onWhite(image.pixel(x, y))));
    return 1.05 / (darkest + 0.05);
}

} // namespace

// The EMI test report: the PDF it writes, the pages its signal table
// takes, that the table stays above the bottom rule, the numbers in its
// cells, and the signals and detector names of its graph.
class tst_MeasureReport : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void pagesFollowTheSignalCount_data();
    void pagesFollowTheSignalCount();
    void unwritablePathWritesNothing();
    void tableEndsAboveTheBottomRule_data();
    void tableEndsAboveTheBottomRule();
    void cellsHoldTheNumberOnly_data();
    void cellsHoldTheNumberOnly();
    void eachDetectorIsMarkedAgainstItsOwnLine();
    void signalLabelledOutsideThePlotIsNotMarked();
    void numbersOfCloseSignalsStandApart();
    void nearbyTraceLabelsStayThirtyApart_data();
    void nearbyTraceLabelsStayThirtyApart();
    void chartDrawsTheTraceAsTheScreenDid();
    void detectorNamesStayClearOfTheFrequencyLabels();
    void detectorNamesReadOnTheWhitePage();
    void stopLabelStandsApartFromTheGridLabels_data();
    void stopLabelStandsApartFromTheGridLabels();

private:
    QList<EMIPeakSignal> signalList(int n) const;
    void paintPlot();
    // Three scan bands as below and above 30 MHz, each trace swept at one
    // level a band, the traces given painted as the screen paints them.
    void sweepBands(const QVector<QVector<double>> &levels);

    std::unique_ptr<EmiModeFixture> fixture;
    std::unique_ptr<QTemporaryDir> dir;
};

void tst_MeasureReport::init()
{
    fixture = std::make_unique<EmiModeFixture>();
    fixture->setRange(9e3, 1e9);
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

void tst_MeasureReport::cleanup()
{
    dir.reset();
    fixture.reset();
}

QList<EMIPeakSignal> tst_MeasureReport::signalList(int n) const
{
    QList<EMIPeakSignal> list;
    for (int i = 0; i < n; ++i) {
        EMIPeakSignal signal(fixture->bundle());
        signal.setFrequency(1e6 + 1e5 * i);
        signal.setAmplitude(AmptVariant(-40.0, AmptVariant::Dbm));
        signal.row = i;
        signal.shown = true;
        signal.traceNumber = 1;
        signal.measured[0] = true;
        signal.setLevel(EmiDetector::Peak, AmptVariant(-40.0 - i, AmptVariant::Dbm));
        list << signal;
    }
    return list;
}

// A paint of the plot on 601 x 301 pixels, as the screen last did.
void tst_MeasureReport::paintPlot()
{
    Trace trace(fixture->bundle());
    trace.setState(StateTraceVariant::Refresh);
    QVector<double> data(801, -50.0);
    QImage image = blankPlot();
    QPainter painter(&image);
    trace.paint(&painter, &data, plotRect(), 0.0);
    QCOMPARE(Trace::sharedPlotRect(), plotRect());
}

void tst_MeasureReport::sweepBands(const QVector<QVector<double>> &levels)
{
    fixture->freq()->setBands(
        {scanBand(9e3, 150e3, 101), scanBand(150e3, 30e6, 101), scanBand(30e6, 1e9, 101)});
    for (int i = 0; i < fixture->mode->traces().size(); ++i) {
        EMITrace *trace = fixture->trace(i);
        if (i >= levels.size()) {
            trace->setState(StateTraceVariant::Blank);
            continue;
        }
        trace->setState(StateTraceVariant::Refresh);
        for (int b = 0; b < 3; ++b) {
            fixture->freq()->setCurrentBand(b);
            trace->dataRefresh(QVector<double>(101, levels.at(i).at(b)), 0, true);
        }
        QImage image = blankPlot();
        QPainter painter(&image);
        const QVector<double> data = trace->allBandData();
        trace->paint(&painter, &data, plotRect(), 0.0);
    }
}

// Between 150 kHz and 30 MHz nothing was measured (-180 dBm): the screen
// runs the trace along the plot's bottom edge there, and so does the
// report, rather than a straight line from the last level before the gap
// to the first after it.
void tst_MeasureReport::chartDrawsTheTraceAsTheScreenDid()
{
    // A yellow trace: its line stands apart from the grey grid.
    const DarkStyleTraceColours colours;
    sweepBands({{-40.0, -180.0, -60.0}});
    MeasureReport report(fixture->mode.get());
    const QImage image = report.graphImage();
    QCOMPARE(image.size(), QSize(600 + 161, 300 + 161));
    const QColor line = reportColour(fixture->trace(0)->paintColor());
    // x of 150 kHz and 30 MHz on the axis from 9 kHz to 1 GHz: 145 and 419.
    const QPoint margin(80, 80);
    const QRect gapInside = QRect(QPoint(165, 10), QPoint(400, 285)).translated(margin);
    const QRect gapBottom = QRect(QPoint(165, 290), QPoint(400, 302)).translated(margin);
    const QRect measuredAfter = QRect(QPoint(440, 170), QPoint(590, 190)).translated(margin);
    QVERIFY2(pixelsNear(image, gapInside, line) == 0,
             qPrintable(QStringLiteral("%1 pixels of a line nobody measured")
                            .arg(pixelsNear(image, gapInside, line))));
    QVERIFY(pixelsNear(image, gapBottom, line) > 100);
    QVERIFY(pixelsNear(image, measuredAfter, line) > 100);
    keepReportPicture(image, QStringLiteral("report_chart_gap.png"));
}

// Three traces ending below the scale: their names stay inside the plot's
// height, apart from each other, and off the stop frequency's label.
void tst_MeasureReport::detectorNamesStayClearOfTheFrequencyLabels()
{
    sweepBands({{-40.0, -50.0, -120.0}, {-45.0, -55.0, -130.0}, {-50.0, -60.0, -140.0}});
    MeasureReport report(fixture->mode.get());
    const QImage image = report.graphImage();
    const QPoint margin(80, 80);
    // Right of the stop label ("1G", centred on x = 600) and below the plot.
    const QRect belowPlot = QRect(QPoint(616, 302), QPoint(680, 380)).translated(margin);
    QVERIFY(!anyInk(image, belowPlot));
    // The three names stand right of the plot, one above the other.
    int rowsWithInk = 0;
    bool inName = false;
    for (int y = 0; y <= 300; ++y) {
        const bool ink = anyInk(image, QRect(QPoint(612, y), QPoint(680, y)).translated(margin));
        rowsWithInk += ink && !inName ? 1 : 0;
        inName = ink;
    }
    QCOMPARE(rowsWithInk, 3);
    keepReportPicture(image, QStringLiteral("report_chart_names.png"));
}

// The screen's yellow, magenta and cyan traces of the dark style: on the
// white page each name right of the plot reads as text needs (a contrast of
// 4.5 to 1).
void tst_MeasureReport::detectorNamesReadOnTheWhitePage()
{
    const DarkStyleTraceColours colours;
    sweepBands({{-40.0, -50.0, -60.0}, {-45.0, -55.0, -100.0}, {-50.0, -60.0, -140.0}});
    MeasureReport report(fixture->mode.get());
    const QImage image = report.graphImage();
    keepReportPicture(image, QStringLiteral("report_chart_colours.png"));
    const QPoint margin(80, 80);
    // The names, one above the other, right of the plot.
    QVector<QRect> names;
    bool inName = false;
    for (int y = 0; y <= 300; ++y) {
        const QRect row = QRect(QPoint(612, y), QPoint(680, y)).translated(margin);
        const bool ink = anyInk(image, row);
        if (ink && !inName)
            names << row;
        else if (ink)
            names.last().setBottom(row.bottom());
        inName = ink;
    }
    QCOMPARE(names.size(), 3);
    for (const QRect &name : qAsConst(names)) {
        const double contrast = strongestOnWhite(image, name);
        QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("a name at y %1 at %2 to 1")
                                                 .arg(name.top() - margin.y())
                                                 .arg(contrast, 0, 'f', 2)));
    }
}

void tst_MeasureReport::stopLabelStandsApartFromTheGridLabels_data()
{
    QTest::addColumn<double>("stop");
    // A grid line's label would end just left of the stop's from 1.1 GHz on.
    QTest::newRow("1 GHz") << 1e9;
    QTest::newRow("750 MHz") << 750e6;
    QTest::newRow("2.5 GHz") << 2.5e9;
    QTest::newRow("1.1 GHz") << 1.1e9;
    QTest::newRow("1.3 GHz") << 1.3e9;
    QTest::newRow("1.5 GHz") << 1.5e9;
}

// The stop frequency is named under the plot's right edge: the grid label
// before it keeps a gap as wide as a character, or "600" and "1G" read as
// "6001G".
void tst_MeasureReport::stopLabelStandsApartFromTheGridLabels()
{
    QFETCH(double, stop);
    fixture->freq()->setBands({scanBand(9e3, 150e3, 101), scanBand(150e3, stop, 101)});
    QVERIFY(fixture->freq()->setStop(FreqVariant(stop, FreqVariant::Hz)));
    QCOMPARE(fixture->freq()->stop().toDouble(), stop);
    EMITrace *trace = fixture->trace(0);
    trace->setState(StateTraceVariant::Refresh);
    for (int b = 0; b < 2; ++b) {
        fixture->freq()->setCurrentBand(b);
        trace->dataRefresh(QVector<double>(101, -50.0), 0, true);
    }
    {
        QImage image = blankPlot();
        QPainter painter(&image);
        const QVector<double> data = trace->allBandData();
        trace->paint(&painter, &data, plotRect(), 0.0);
    }
    paintPlot();
    MeasureReport report(fixture->mode.get());
    const QImage image = report.graphImage();
    QVERIFY2(!image.isNull(), "a chart drawn");
    keepReportPicture(image, QStringLiteral("report_axis_%1.png").arg(stop, 0, 'g', 3));
    // The labels' line below the plot (its ticks reach 5 pixels down).
    const QPoint margin(80, 80);
    const auto inkAt = [&](int x) {
        return anyInk(image, QRect(QPoint(x, 308), QPoint(x, 330)).translated(margin));
    };
    // The stop label is centred on the plot's right edge (x 600): its
    // letters, and nothing joined to them closer than a few blank columns,
    // reach as far left of 600 as right of it.
    int right = 700;
    while (right > 600 && !inkAt(right))
        --right;
    QVERIFY2(right > 600, "the stop frequency is named under the plot's right edge");
    int left = right;
    for (int x = right; x > 300; --x) {
        if (inkAt(x)) {
            left = x;
            continue;
        }
        if (left - x >= 4)
            break;
    }
    QVERIFY2(left >= 600 - (right - 600) - 3,
             qPrintable(QStringLiteral("the stop label, %1 to %2, joined by a label from %3")
                            .arg(600 - (right - 600))
                            .arg(right)
                            .arg(left)));
}

void tst_MeasureReport::pagesFollowTheSignalCount_data()
{
    QTest::addColumn<int>("signalCount");
    QTest::addColumn<int>("pages");
    QTest::newRow("none") << 0 << 1;
    QTest::newRow("first page full") << 30 << 1;
    QTest::newRow("one more") << 31 << 2;
    QTest::newRow("second page full") << 80 << 2;
    QTest::newRow("third page") << 81 << 3;
}

void tst_MeasureReport::pagesFollowTheSignalCount()
{
    QFETCH(int, signalCount);
    QFETCH(int, pages);
    paintPlot();
    MeasureReport report(fixture->mode.get());
    report.setSignalList(signalList(signalCount));
    const QString file = dir->filePath(QStringLiteral("report.pdf"));
    QVERIFY(report.write(file));
    const QByteArray pdf = bytesOf(file);
    QVERIFY(pdf.startsWith("%PDF"));
    QCOMPARE(pageCount(pdf), pages);
    // SPECAN_SHOTS_DIR=<folder> keeps the reports to look at.
    const QString shots = qEnvironmentVariable("SPECAN_SHOTS_DIR");
    if (!shots.isEmpty())
        QFile::copy(file, QStringLiteral("%1/report_%2.pdf").arg(shots).arg(signalCount));
}

void tst_MeasureReport::unwritablePathWritesNothing()
{
    MeasureReport report(fixture->mode.get());
    const QString file = dir->filePath(QStringLiteral("missing/report.pdf"));
    QTest::ignoreMessage(QtDebugMsg, "Unable to create a PDF file.");
    QVERIFY(!report.write(file));
    QVERIFY(!QFile::exists(file));
}

void tst_MeasureReport::tableEndsAboveTheBottomRule_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("end");
    QTest::newRow("first page") << 1 << 0 << 30;
    QTest::newRow("later page") << 2 << 30 << 80;
}

void tst_MeasureReport::tableEndsAboveTheBottomRule()
{
    QFETCH(int, page);
    QFETCH(int, first);
    QFETCH(int, end);
    const QSize size = writerPageSize(dir->filePath(QStringLiteral("scratch.pdf")));
    QVERIFY(size.width() > 2000 && size.height() > 3000);
    MeasureReport report(fixture->mode.get());
    report.setSignalList(signalList(end));
    report.setPageSize(size.width(), size.height());

    QImage image(size, QImage::Format_RGB32);
    // As on the page: the table's 9 pt text at the writer's resolution.
    image.setDotsPerMeterX(qRound(300 / 0.0254));
    image.setDotsPerMeterY(qRound(300 / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(9);
    painter.setFont(font);
    painter.translate(report.tableOrigin(page));
    report.drawTable(painter, first, end);
    painter.end();
    // The header and the first rows, where the column labels meet their borders.
    keepReportPicture(image.copy(0, report.tableOrigin(page).y() - 10, size.width(),
                                 MeasureReport::headerHeight + 3 * report.rowHeight()),
                      QStringLiteral("report_table_page%1.png").arg(page));

    const int rule = report.bottomRuleY();
    const int tableBottom = report.tableOrigin(page).y() + MeasureReport::headerHeight +
                            (end - first) * report.rowHeight();
    QVERIFY2(
        tableBottom < rule - MeasureReport::tableGap / 2,
        qPrintable(
            QStringLiteral("table ends at %1, the rule lies at %2").arg(tableBottom).arg(rule)));
    // The last row holds ink; the band below it, the rule's place and the
    // footer hold none.
    QVERIFY(anyInk(image,
                   QRect(0, tableBottom - report.rowHeight(), size.width(), report.rowHeight())));
    QVERIFY(!anyInk(image, QRect(0, tableBottom + 3, size.width(), size.height())));
}

void tst_MeasureReport::cellsHoldTheNumberOnly_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<bool>("measured");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("expectedDelta");
    QTest::newRow("dBuV") << int(AmptVariant::DbuV) << true << "77.00"
                          << "20.00";
    QTest::newRow("dBm") << int(AmptVariant::Dbm) << true << "-30.00"
                         << "20.00";
    QTest::newRow("not measured") << int(AmptVariant::DbuV) << false << "---"
                                  << "---";
}

void tst_MeasureReport::cellsHoldTheNumberOnly()
{
    QFETCH(int, unit);
    QFETCH(bool, measured);
    QFETCH(QString, expected);
    QFETCH(QString, expectedDelta);
    fixture->mode->ampt()->setUnitIndex(unit);
    const QVector<LimitMarker *> lines = fixture->mode->emiMeasure()->emiLimit()->lines();
    lines[0]->setPoints(
        {LimitMarkerBase::makePoint(1e5, -50.0), LimitMarkerBase::makePoint(1e8, -50.0)});
    EMIPeakSignal signal(fixture->bundle());
    signal.setFrequency(1e6);
    signal.setLimit(lines);
    signal.measured[0] = measured;
    signal.setLevel(EmiDetector::Peak, AmptVariant(-30.0, AmptVariant::Dbm));
    QCOMPARE(MeasureReport::numberOnly(signal.levelText(EmiDetector::Peak)), expected);
    QCOMPARE(MeasureReport::numberOnly(signal.deltaText(EmiDetector::Peak)), expectedDelta);
}

// A steady 50 dBuV emission at 402 MHz reads the same with every detector:
// 2.68 dB under the Peak line, 7.32 dB over the QPeak line and 17.32 dB
// over the Average line (10 and 20 dB under the Peak line). Its QPeak and
// Average cells are marked, its Peak cells are not; a quieter emission's
// row is not marked at all.
void tst_MeasureReport::eachDetectorIsMarkedAgainstItsOwnLine()
{
    const double dbuvPerDbm = 107.0;
    fixture->mode->ampt()->setUnitIndex(AmptVariant::DbuV);
    const QVector<LimitMarker *> lines = fixture->mode->emiMeasure()->emiLimit()->lines();
    for (int d = 0; d < 3; ++d) {
        const double level = 52.68 - 10.0 * d - dbuvPerDbm;
        lines[d]->setPoints(
            {LimitMarkerBase::makePoint(30e6, level), LimitMarkerBase::makePoint(1e9, level)});
    }
    // Peak, QPeak and Average readings in dBuV: a steady emission over the
    // QPeak and Average lines only, a quiet one, an impulsive one over the
    // Peak line only.
    const double readings[][3] = {{50.0, 50.0, 50.0}, {30.0, 30.0, 30.0}, {55.0, 40.0, 30.0}};
    QList<EMIPeakSignal> list;
    for (const auto &dbuv : readings) {
        EMIPeakSignal signal(fixture->bundle());
        signal.setFrequency(402e6);
        signal.setAmplitude(AmptVariant(30.0 - dbuvPerDbm, AmptVariant::Dbm));
        signal.row = list.size();
        signal.setLimit(lines);
        signal.measured = {{0, true}, {1, true}, {2, true}};
        signal.setLevel(EmiDetector::Peak, AmptVariant(dbuv[0] - dbuvPerDbm, AmptVariant::Dbm));
        signal.setLevel(EmiDetector::QPeak, AmptVariant(dbuv[1] - dbuvPerDbm, AmptVariant::Dbm));
        signal.setLevel(EmiDetector::Average, AmptVariant(dbuv[2] - dbuvPerDbm, AmptVariant::Dbm));
        list << signal;
    }
    QCOMPARE(QStringList({MeasureReport::numberOnly(list[0].deltaText(EmiDetector::Peak)),
                          MeasureReport::numberOnly(list[0].deltaText(EmiDetector::QPeak)),
                          MeasureReport::numberOnly(list[0].deltaText(EmiDetector::Average))}),
             QStringList({"-2.68", "7.32", "17.32"}));

    const QSize size = writerPageSize(dir->filePath(QStringLiteral("scratch.pdf")));
    MeasureReport report(fixture->mode.get());
    report.setSignalList(list);
    report.setPageSize(size.width(), size.height());
    const int rh = report.rowHeight();
    QImage image(size.width(), MeasureReport::headerHeight + 3 * rh + 10, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(300 / 0.0254));
    image.setDotsPerMeterY(qRound(300 / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(9);
    painter.setFont(font);
    report.drawTable(painter, 0, list.size());
    painter.end();
    const QString shots = qEnvironmentVariable("SPECAN_SHOTS_DIR");
    if (!shots.isEmpty())
        image.save(shots + QStringLiteral("/report_table_over_limit.png"));

    const auto rowArea = [&](int row) {
        return QRect(0, MeasureReport::headerHeight + row * rh + 2, size.width(), rh - 4);
    };
    const QVector<int> steady = redColumns(image, rowArea(0));
    const QVector<int> impulsive = redColumns(image, rowArea(2));
    QVERIFY2(!steady.isEmpty(), "the emission over its QPeak and Average lines is not marked");
    QVERIFY2(redColumns(image, rowArea(1)).isEmpty(), "an emission under every line is marked");
    QVERIFY2(!impulsive.isEmpty(), "the emission over its Peak line is not marked");
    // The Peak cells lie left of the QPeak and Average cells: the steady
    // emission's marks all lie right of the impulsive one's.
    QVERIFY2(steady.first() > impulsive.last(),
             qPrintable(QStringLiteral("steady marks from x %1, impulsive marks up to x %2")
                            .arg(steady.first())
                            .arg(impulsive.last())));
}

void tst_MeasureReport::signalLabelledOutsideThePlotIsNotMarked()
{
    paintPlot();
    QList<EMIPeakSignal> list = signalList(2);
    // One signal in the middle of the plot, one beyond its stop.
    list[0].setFrequency(1e6);
    list[1].setFrequency(3e9);
    const QRect area(QPoint(0, 0), QPoint(600, 300));
    const QPointF inside = list[0].plotPoint(area);
    const QPointF outside = list[1].plotPoint(area);
    QVERIFY(area.contains(inside.toPoint()));
    QVERIFY2(outside.x() - 4 > 600, qPrintable(QString::number(outside.x())));
    // The signals' trace shows: a blank trace's signals are never marked.
    fixture->trace(0)->setState(StateTraceVariant::Refresh);
    MeasureReport report(fixture->mode.get());
    report.setSignalList(list);

    const QImage image = report.graphImage();
    QCOMPARE(image.size(), QSize(600 + 161, 300 + 161));
    const QPoint margin(80, 80);
    // The mark and number are black; the grid under them only grey.
    const auto black = [&image](const QRect &area) {
        const QRect inside = area.intersected(image.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (qAlpha(image.pixel(x, y)) > 200 && qGray(image.pixel(x, y)) < 60)
                    return true;
        return false;
    };
    QVERIFY(black(QRect(inside.toPoint() + margin - QPoint(6, 20), QSize(20, 30))));
    QVERIFY(!anyInk(image, QRect(outside.toPoint() + margin - QPoint(6, 20), QSize(20, 30))));
}

// Two signals 30 kHz apart at 1 MHz have their marks 2 pixels apart on the
// graph: their numbers ("10", "11") stand one over the other, two separate
// lines of black letters above the marks, not run together into one.
void tst_MeasureReport::numbersOfCloseSignalsStandApart()
{
    paintPlot();
    QList<EMIPeakSignal> list = signalList(2);
    list[0].setFrequency(1e6);
    list[1].setFrequency(1.03e6);
    list[0].row = 9;
    list[1].row = 10;
    fixture->trace(0)->setState(StateTraceVariant::Refresh);
    const QRect area(QPoint(0, 0), QPoint(600, 300));
    const QPointF mark = list[0].plotPoint(area);
    QVERIFY(std::abs(list[1].plotPoint(area).x() - mark.x()) < 4);
    MeasureReport report(fixture->mode.get());
    report.setSignalList(list);
    const QImage image = report.graphImage();
    keepReportPicture(image, QStringLiteral("report_close_signals.png"));
    const QPoint margin(80, 80);
    // The rows above the marks, in the numbers' columns, holding black ink.
    int lines = 0;
    bool inLine = false;
    for (int y = 0; y < int(mark.y()) - 6; ++y) {
        bool ink = false;
        for (int x = int(mark.x()) - 4; x < int(mark.x()) + 24 && !ink; ++x) {
            const QRgb p = image.pixel(QPoint(x, y) + margin);
            ink = qAlpha(p) > 200 && qGray(p) < 60;
        }
        lines += ink && !inLine ? 1 : 0;
        inLine = ink;
    }
    QCOMPARE(lines, 2);
}

void tst_MeasureReport::nearbyTraceLabelsStayThirtyApart_data()
{
    QTest::addColumn<int>("earlier");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("expected");
    QTest::newRow("same place goes down") << 100 << 100 << 130;
    QTest::newRow("10 below") << 100 << 110 << 140;
    QTest::newRow("30 below") << 100 << 130 << 160;
    QTest::newRow("10 above goes up") << 100 << 90 << 60;
    QTest::newRow("30 above") << 100 << 70 << 40;
    QTest::newRow("31 below stays") << 100 << 131 << 131;
    QTest::newRow("31 above stays") << 100 << 69 << 69;
}

void tst_MeasureReport::nearbyTraceLabelsStayThirtyApart()
{
    QFETCH(int, earlier);
    QFETCH(int, y);
    QFETCH(int, expected);
    const int placed = MeasureReport::separatedLabelY(y, {earlier});
    QCOMPARE(placed, expected);
    QVERIFY(qAbs(placed - earlier) >= 30);
}

QTEST_MAIN(tst_MeasureReport)
#include "tst_measurereport.moc"
