/*
 * Feeds the peak table panel lists of marker points and compares the texts, items and pixels that
 * come out. Every test gets its own measurement fixture and a panel built on that fixture's mode,
 * so the fixture must outlive the panel. Lists made by the helpers go straight into showPeaks(),
 * except in the painting test, where a trace finds the peaks itself and its signal fills the
 * table. Whole tables are compared as one string per row, with the cells joined by '|'.
 */
#include "analysis/marker/marker.h"
#include "core/style/usercolors.h"
#include "core/values/amptvariant.h"
#include "model/trace/markerpoint.h"
#include "support/markingtranslator.h"
#include "support/measurefixture.h"
#include "support/panelactions.h"
#include "ui/panels/analysis/peaktableform.h"

#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QTableWidget>
#include <QtTest>

#include <memory>

// The peak table: one row per peak of the peak-list trace, with the
// differences to the first peak of the list.
namespace {

using Peaks = QList<MarkerPoint>;
// Each peak's position (Hz, or ns in zero span) and level in dBm.
using PeakValues = QVector<QPointF>;

// x: Hz, or ns in zero span.
MarkerPoint peakAt(double x, double dbm)
{
    // Both pointers stay null: the position and level set below are what the table is tested on.
    MarkerPoint point(nullptr, nullptr);
    point.setFrequency(x);
    point.setAmplitude(AmptVariant(dbm, AmptVariant::Dbm));
    return point;
}

// count peaks 1 MHz apart from 1 GHz up, each 1 dB below the one before.
Peaks ladder(int count)
{
    // ladder(3) gives 1.000, 1.001 and 1.002 GHz at -10, -11 and -12 dBm; ladder(0) gives an empty
    // list.
    Peaks peaks;
    for (int i = 0; i < count; ++i)
        peaks << peakAt(1e9 + i * 1e6, -10.0 - i);
    return peaks;
}

// Keeps the given order and does not sort, because the first point is the reference for every
// difference.
Peaks peaksOf(const PeakValues &values)
{
    Peaks peaks;
    for (const QPointF &value : values)
        peaks << peakAt(value.x(), value.y());
    return peaks;
}

// Every cell of the row must hold an item, as item() returns null for a cell that was never
// filled.
QStringList peaktableformRowTexts(const QTableWidget *table, int row)
{
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column)
        texts << table->item(row, column)->text();
    return texts;
}

QStringList peaktableformHeaderTexts(const QTableWidget *table)
{
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column)
        texts << table->horizontalHeaderItem(column)->text();
    return texts;
}

// Three peaks of -20, -30 and -40 dBm on a floor that dips between them.
QVector<double> threePeaks(int points)
{
    // With 801 points the step is 100: peaks at 200, 400 and 600, dips at 300 and 500. Fewer than
    // 8 points would make the step 0 and put every value on index 0. The strongest peak is in the
    // middle, so order by level differs from order by position.
    QVector<double> levels(points, -60.0);
    const int step = points / 8;
    levels[2 * step] = -30;
    levels[4 * step] = -20;
    levels[6 * step] = -40;
    levels[3 * step] = -61;
    levels[5 * step] = -61;
    return levels;
}

} // namespace

// Qt Test calls init() and cleanup() around each test and each data row, so no row of a table
// carries over into the next case.
class TestPeakTableForm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void freshTableIsEmpty();
    void rowsFollowThePeakCount_data();
    void rowsFollowThePeakCount();
    void differencesAreToTheFirstPeak_data();
    void differencesAreToTheFirstPeak();
    void anUnchangedCellIsNotWrittenAgain();
    void clearTableDeletesEveryRow();
    void paintedPeakListFillsTheTable();
    void languageChangeKeepsTheRows();
    void renderedTable();

private:
    QTableWidget *table() const { return form->table(); }
    QStringList allRows() const;

    // Declared before the panel, so that even without cleanup() the panel would be destroyed
    // first; it was handed a raw pointer to the fixture's mode.
    std::unique_ptr<MeasureFixture> fixture;
    std::unique_ptr<PeakTableForm> form;
};

// Runs once, ahead of the first init(), so the marker factory and the colours are in place before
// any fixture is built.
void TestPeakTableForm::initTestCase()
{
    Marker::installTraceMarkerFactory();
    installDefaultTraceColors();
}

void TestPeakTableForm::init()
{
    fixture = std::make_unique<MeasureFixture>();
    form = std::make_unique<PeakTableForm>(fixture->mode.get());
}

void TestPeakTableForm::cleanup()
{
    form.reset();
    fixture.reset();
}

// Comparing the returned list checks the number of rows as well as their texts.
QStringList TestPeakTableForm::allRows() const
{
    QStringList rows;
    for (int row = 0; row < table()->rowCount(); ++row)
        rows << peaktableformRowTexts(table(), row).join(QLatin1Char('|'));
    return rows;
}

void TestPeakTableForm::freshTableIsEmpty()
{
    QCOMPARE(form->objectName(), QStringLiteral("PeakTableForm"));
    QCOMPARE(form->findChild<QTableWidget *>(QStringLiteral("tableWidget")), table());
    QCOMPARE(table()->rowCount(), 0);
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    QCOMPARE(peaktableformHeaderTexts(table()), (QStringList{"峰值", "频率", "幅度", "频率差值", "幅度差值"}));
    QVERIFY(table()->verticalHeader()->isHidden());
    // Fitted on the next pass of the event loop: every title whole.
    QCoreApplication::processEvents();
    for (int column = 0; column < table()->columnCount(); ++column)
        QVERIFY2(table()->horizontalHeader()->sectionSize(column) >=
                     table()->horizontalHeader()->sectionSizeHint(column),
                 qPrintable(table()->horizontalHeaderItem(column)->text()));
}

// Each step shows a list of that many peaks; the rows that stay keep their
// items, new rows are appended and surplus rows deleted from the end.
void TestPeakTableForm::rowsFollowThePeakCount_data()
{
    QTest::addColumn<QVector<int>>("counts");
    // The first step finds no rows to keep, the second keeps three of five, the third keeps those
    // three and appends two.
    QTest::newRow("5, 3, 5") << QVector<int>{5, 3, 5};
    QTest::newRow("an empty list deletes every row") << QVector<int>{4, 0};
    QTest::newRow("one peak, then more") << QVector<int>{1, 6};
    QTest::newRow("the same count twice") << QVector<int>{3, 3};
}

void TestPeakTableForm::rowsFollowThePeakCount()
{
    QFETCH(QVector<int>, counts);
    for (int count : counts) {
        // Item pointers, not texts, are remembered: equal pointers afterwards prove that the items
        // were reused. Only rows that survive are collected, since the items of surplus rows are
        // deleted.
        QList<QTableWidgetItem *> kept;
        for (int row = 0; row < qMin(count, table()->rowCount()); ++row)
            kept << table()->item(row, 1);
        form->showPeaks(ladder(count), false);
        QCOMPARE(table()->rowCount(), count);
        for (int row = 0; row < kept.size(); ++row)
            QCOMPARE(table()->item(row, 1), kept.at(row));
        for (int row = 0; row < count; ++row) {
            QCOMPARE(table()->item(row, 0)->text(), QString::number(row + 1));
            QCOMPARE(table()->item(row, 1)->text(),
                     FreqVariant(1e9 + row * 1e6, FreqVariant::Hz).toString(true, 0));
        }
    }
}

void TestPeakTableForm::differencesAreToTheFirstPeak_data()
{
    // Columns of a row: number, position, level, then position and level minus those of the first
    // peak.
    QTest::addColumn<PeakValues>("peaks");
    QTest::addColumn<bool>("zeroSpan");
    QTest::addColumn<QStringList>("rows");
    // The second peak is 2.5 dB higher and still not the reference: 1.0015 GHz - 1 GHz = 1.5 MHz.
    QTest::newRow("higher peaks after the first")
        << PeakValues{{1e9, 0.0}, {1.0015e9, 2.5}} << false
        << QStringList{"1|1.000000000 GHz|0.00 dBm|0 Hz|0.00 dB",
                       "2|1.001500000 GHz|2.50 dBm|1.500000 MHz|2.50 dB"};
    // Row 3 is measured from row 1, giving -250 Hz; from row 2 it would be +1.49975 MHz.
    QTest::newRow("negative differences")
        << PeakValues{{1e9, -10.0}, {998.5e6, -22.3}, {1e9 - 250.0, -10.5}} << false
        << QStringList{"1|1.000000000 GHz|-10.00 dBm|0 Hz|0.00 dB",
                       "2|998.500000 MHz|-22.30 dBm|-1.500000 MHz|-12.30 dB",
                       "3|999.999750 MHz|-10.50 dBm|-250 Hz|-0.50 dB"};
    // Positions are in ns here: 1.5e6 ns reads 1.5 ms, and 0.5e6 - 1.5e6 = -1e6 ns reads -1 ms.
    QTest::newRow("zero span shows times")
        << PeakValues{{1.5e6, -5.0}, {0.5e6, -7.0}} << true
        << QStringList{"1|1.500000 ms|-5.00 dBm|0.000000 ns|0.00 dB",
                       "2|500.000000 us|-7.00 dBm|-1.000000 ms|-2.00 dB"};
}

void TestPeakTableForm::differencesAreToTheFirstPeak()
{
    QFETCH(PeakValues, peaks);
    QFETCH(bool, zeroSpan);
    QFETCH(QStringList, rows);
    form->showPeaks(peaksOf(peaks), zeroSpan);
    QCOMPARE(allRows(), rows);
}

// The table is refreshed at every paint: a cell whose text stays is left
// alone, so the view has nothing to repaint.
void TestPeakTableForm::anUnchangedCellIsNotWrittenAgain()
{
    // Filled before the counter is connected, so that creating the rows is not counted.
    form->showPeaks(ladder(3), false);
    int changed = 0;
    connect(table(), &QTableWidget::itemChanged, this, [&changed] { ++changed; });
    form->showPeaks(ladder(3), false);
    QCOMPARE(changed, 0);
    // The third peak keeps its -12 dBm and moves from 1.002 to 1.5 GHz, so its number, level and
    // level difference keep their texts.
    Peaks moved = ladder(3);
    moved[2] = peakAt(1.5e9, -12.0);
    form->showPeaks(moved, false);
    // Row 3's frequency and its difference.
    QCOMPARE(changed, 2);
    // The lambda holds a reference to the local counter while its context object lives on, so the
    // connection has to end before this function does.
    disconnect(table(), &QTableWidget::itemChanged, this, nullptr);
    QCOMPARE(table()->item(2, 3)->text(), QStringLiteral("500.000000 MHz"));
}

void TestPeakTableForm::clearTableDeletesEveryRow()
{
    form->showPeaks(ladder(4), false);
    form->clearTable();
    QCOMPARE(table()->rowCount(), 0);
    // A cleared table must still take a new list.
    form->showPeaks(ladder(2), false);
    QCOMPARE(table()->rowCount(), 2);
}

// The peaks come from the peak-list trace when a trace with its peak list
// on is painted, whichever trace that is.
void TestPeakTableForm::paintedPeakListFillsTheTable()
{
    AnalyseMode *mode = fixture->mode.get();
    Trace *trace = mode->peakListTrace();
    QVERIFY(trace);
    trace->setState(StateTraceVariant::Refresh);
    trace->setPeakListEnabled(SwitchVariant(1));
    const int points = mode->sweep()->points();
    const QVector<double> levels = threePeaks(points);
    trace->dataRefresh(levels, 0, true);
    // As wide as the sweep has points.
    QImage image(points, 401, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    // No showPeaks() here: the paint has to find the peaks and the panel has to hear of them.
    trace->paint(&painter, trace->dataRef(), image.rect(), 0.0);
    QCOMPARE(table()->rowCount(), 3);
    QCOMPARE(table()->item(0, 3)->text(), QStringLiteral("0 Hz"));
    QCOMPARE(table()->item(0, 4)->text(), QStringLiteral("0.00 dB"));
    // Sorted by level: the strongest first, the weakest last.
    bool ok = false;
    // The part before the first space is the number: "-20.00 dBm" gives -20.00. Half a dB of
    // deviation is accepted.
    const double first = table()->item(0, 2)->text().section(' ', 0, 0).toDouble(&ok);
    QVERIFY(ok);
    QVERIFY2(qAbs(first + 20.0) < 0.5, qPrintable(table()->item(0, 2)->text()));
    // The weakest minus the strongest: -40 - (-20) = -20 dB.
    const double difference = table()->item(2, 4)->text().section(' ', 0, 0).toDouble(&ok);
    QVERIFY(ok);
    QVERIFY2(qAbs(difference + 20.0) < 0.5, qPrintable(table()->item(2, 4)->text()));
    // The -30 dBm peak comes second by level but lies left of the strongest, hence the minus sign.
    QVERIFY(table()->item(1, 3)->text().startsWith('-'));

    // Another trace's paint reads the same list.
    trace->setPeakListSize(2);
    // With its signals blocked the trace can repaint without the table noticing, so the table
    // keeps three rows until another trace speaks.
    trace->blockSignals(true);
    trace->paint(&painter, trace->dataRef(), image.rect(), 0.0);
    trace->blockSignals(false);
    QCOMPARE(table()->rowCount(), 3);
    Trace *other = mode->trace(1);
    QVERIFY(other && other != trace);
    // The signal comes from another trace, yet the two rows are those of the peak-list trace's
    // shortened list.
    emit other->peakDataChanged();
    QCOMPARE(table()->rowCount(), 2);
}

void TestPeakTableForm::languageChangeKeepsTheRows()
{
    form->showPeaks(ladder(3), false);
    const QStringList rows = allRows();
    MarkingTranslator translator("PeakTableForm");
    QCoreApplication::installTranslator(&translator);
    // Installing a translator leaves the change event for top-level widgets in the queue; this
    // delivers events of that type alone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(table()->horizontalHeaderItem(3)->text(), QStringLiteral("EN:频率差值"));
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    // Compared after two language changes, the marked one and the way back.
    QCOMPARE(allRows(), rows);
    QCOMPARE(table()->horizontalHeaderItem(0)->text(), QStringLiteral("峰值"));
}

void TestPeakTableForm::renderedTable()
{
    QFile style(QStringLiteral(TESTS_SOURCE_DIR "/../src/resources/style/dark-style.qss"));
    QVERIFY(style.open(QIODevice::ReadOnly));
    form->setStyleSheet(QString::fromUtf8(style.readAll()));
    form->resize(532, 304);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->showPeaks(ladder(3), false);
    const QImage image = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Setting this variable to a path keeps the picture for a look by eye; the test does not
    // depend on it.
    const QString picture = qEnvironmentVariable("PEAK_TABLE_PICTURE");
    if (!picture.isEmpty())
        image.save(picture);

    QWidget *viewport = table()->viewport();
    // visualItemRect() counts from the viewport, the picture from the panel's corner; this offset
    // joins the two. QRect::right() is the last pixel inside, so the width check further down adds
    // 1.
    const QPoint origin = viewport->mapTo(form.get(), QPoint());
    const auto cell = [&](int row, int column) {
        return table()->visualItemRect(table()->item(row, column)).translated(origin);
    };
    // Every cell of the written rows carries text; the row below them is empty.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 5; ++column)
            QVERIFY2(lightPixels(image, cell(row, column)) > 5,
                     qPrintable(QStringLiteral("%1/%2").arg(row).arg(column)));
    // Two row heights below the last row, clear of its border.
    const QRect below = cell(2, 1).translated(0, 2 * cell(2, 1).height());
    QCOMPARE(lightPixels(image, below), 0);
    // The five columns fill the table's width, none narrower than its title.
    QVERIFY(qAbs(cell(0, 4).right() + 1 - origin.x() - viewport->width()) <= 1);
    for (int column = 0; column < 5; ++column)
        QVERIFY(cell(0, column).width() >= table()->horizontalHeader()->sectionSizeHint(column));
}

// The class is declared in a .cpp file, so its moc output has to be included here.
QTEST_MAIN(TestPeakTableForm)
#include "tst_peaktableform.moc"
