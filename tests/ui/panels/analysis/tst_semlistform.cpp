/*
 * Runs the emission-mask table against a live SEM measurement and compares its cell texts, colours
 * and column widths with expected values. Every test gets its own sandbox, fixture and form, built
 * in that order and released in reverse. Most tests feed made-up sweep points through a
 * SemSweepBench and tick the measurement, while the ignored-row cases emit the table signal
 * themselves. Offsets in the SEM calls and table rows count from 0, but the number shown in column
 * 0 counts from 1.
 */
#include "core/device/devicelimits.h"
#include "measure/sem.h"
#include "support/markingtranslator.h"
#include "support/measurefixture.h"
#include "support/semsweepbench.h"
#include "support/shippedstyle.h"
#include "ui/panels/analysis/semlistform.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QtTest>

#include <memory>

// The emission mask's result table: five rows placed at once, then each
// rewritten by the rows the measurement sends, with the verdicts it holds.
namespace {

QStringList repeated(int count, const QString &text)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << text;
    return out;
}

} // namespace

class TestSemListForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void freshRows();
    void measuredRowsWithTheirVerdicts();
    void verdictsReadInTheLightStyle();
    void ignoredRows_data();
    void ignoredRows();
    void sideWithoutPointsShowsNoVerdict();
    void offsetWithoutWidthEmptiesItsRow();
    void languageChange();

private:
    SEM *sem() const { return f->measure()->sem(); }
    // Searched afresh on each call, so it still finds the right table after a test replaces the
    // form. The lookup depends on the object name "tableWidget".
    QTableWidget *table() const { return form->findChild<QTableWidget *>("tableWidget"); }
    QStringList texts(int r) const;

    // Members are destroyed in reverse order of declaration, so the form goes before the fixture
    // whose SEM it was given, and the sandbox goes last.
    std::unique_ptr<MeasureSandbox> sandbox;
    std::unique_ptr<MeasureFixture> f;
    std::unique_ptr<SemListForm> form;
};

void TestSemListForm::init()
{
    // The limits are static state shared by all tests, so they are reset before the fixture is
    // built.
    DeviceLimits::restoreDefaults();
    sandbox = std::make_unique<MeasureSandbox>();
    f = std::make_unique<MeasureFixture>();
    form = std::make_unique<SemListForm>(sem());
}

void TestSemListForm::cleanup()
{
    form.reset();
    // sem() dereferences f, so the measurement is switched off only if a fixture exists, and
    // before that fixture is destroyed.
    if (f)
        sem()->semSwitchSlot(false);
    f.reset();
    sandbox.reset();
    DeviceLimits::restoreDefaults();
}

QStringList TestSemListForm::texts(int r) const
{
    QStringList out;
    // The index in the returned list equals the table column. Each cell must already hold an item,
    // since its text is read straight through the pointer.
    for (int c = 0; c < table()->columnCount(); ++c)
        out << table()->item(r, c)->text();
    return out;
}

void TestSemListForm::freshRows()
{
    QCOMPARE(form->objectName(), QStringLiteral("SemListForm"));
    QVERIFY(table()->verticalHeader()->isHidden());
    QCOMPARE(table()->columnCount(), 8);
    QCOMPARE(table()->rowCount(), 5);
    // Fitted on the next pass of the event loop: every title whole.
    QCoreApplication::processEvents();
    for (int column = 0; column < table()->columnCount(); ++column)
        QVERIFY2(table()->horizontalHeader()->sectionSize(column) >=
                     table()->horizontalHeader()->sectionSizeHint(column),
                 qPrintable(table()->horizontalHeaderItem(column)->text()));
    const QList<QColor> colours = {Qt::red, Qt::green, Qt::blue, Qt::magenta, Qt::cyan};
    for (int r = 0; r < 5; ++r) {
        // Row 0 should read "1" followed by seven "--", which fills the eight columns.
        QStringList expected = repeated(7, QStringLiteral("--"));
        expected.prepend(QString::number(r + 1));
        QCOMPARE(texts(r), expected);
        QCOMPARE(table()->item(r, 0)->foreground().color(), colours.at(r));
        QCOMPARE(table()->item(r, 3)->textAlignment(), int(Qt::AlignCenter));
    }
}

// A spike in offset 2's lower slice (points 165 to 191 of the 29 MHz
// sweep) fails that side of row 3; its upper side passes.
void TestSemListForm::measuredRowsWithTheirVerdicts()
{
    SemSweepBench bench(*f);
    // The sweep must have more than 175 points, because that index is written directly.
    bench.sweep = [](int n) {
        QVector<double> points(n, -60.0);
        points[175] = -20.0;
        return points;
    };
    QVERIFY2(bench.switchOnAndTick(), "the mask's tick did not end within its bound");
    QCOMPARE(bench.rows.size(), 5);
    // Offset 2 counted from 0 is the row numbered 3, held in table row 2.
    QVERIFY(!sem()->lowerPassFail().value(2).isOn());
    QVERIFY(sem()->upperPassFail().value(2).isOn());
    const QStringList row3 = texts(2);
    QCOMPARE(row3.at(0), QStringLiteral("3"));
    QCOMPARE(row3.mid(1, 3), (QStringList{"7.500 MHz", "8.500 MHz", "10 kHz"}));
    // Column 5 holds the lower side's level and verdict, column 7 the upper side's.
    QCOMPARE(row3.at(5), QStringLiteral("-20.000     F"));
    QCOMPARE(row3.at(7), QStringLiteral("-60.000     P"));
    QCOMPARE(table()->item(2, 5)->foreground().color(), QColor(Qt::red));
    QCOMPARE(table()->item(2, 7)->foreground().color(), QColor(Qt::green));
    // The verdict colours only its own cell: the row number keeps the blue it had before the
    // measurement.
    QCOMPARE(table()->item(2, 0)->foreground().color(), QColor(Qt::blue));
    QCOMPARE(table()->item(0, 5)->foreground().color(), QColor(Qt::green));
}

// The same verdicts in the light style, on the table's white cells: "P" and
// "F" with their levels reach a contrast of 4.5 to 1.
void TestSemListForm::verdictsReadInTheLightStyle()
{
    // The style is applied before the form is rebuilt, so the new form is created under it.
    const ShippedStyle light(1);
    form = std::make_unique<SemListForm>(sem());
    SemSweepBench bench(*f);
    bench.sweep = [](int n) {
        QVector<double> points(n, -60.0);
        points[175] = -20.0;
        return points;
    };
    QVERIFY2(bench.switchOnAndTick(), "the mask's tick did not end within its bound");
    form->resize(1000, 300);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const QImage shot = table()->viewport()->grab().toImage();
    for (int column : {5, 7}) {
        // Trimmed by one pixel on each side to keep the cell's border out of the count.
        const QRect cell = table()->visualItemRect(table()->item(2, column)).adjusted(1, 1, -1, -1);
        // The cell's ground: its most frequent colour.
        QHash<QRgb, int> counts;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                ++counts[shot.pixel(x, y)];
        // A colour not in the hash counts as 0, so the first one visited always replaces this
        // start value. After that only a strictly larger count wins: 900 white pixels beat 40
        // green ones.
        QRgb ground = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > counts.value(ground))
                ground = it.key();
        const double contrast = strongestContrast(shot, cell, ground);
        QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("\"%1\" at %2 to 1")
                                                 .arg(table()->item(2, column)->text())
                                                 .arg(contrast, 0, 'f', 2)));
    }
}

void TestSemListForm::ignoredRows_data()
{
    QTest::addColumn<int>("num");
    QTest::addColumn<int>("count");
    // Row 3 exists, so only the number of texts is wrong here; a valid row carries seven.
    QTest::newRow("six texts") << 3 << 6;
    QTest::newRow("eight texts") << 3 << 8;
    // Seven texts is the right count, so only the row number is wrong: 0 and 6 lie just outside 1
    // to 5.
    QTest::newRow("row 0") << 0 << 7;
    QTest::newRow("row 6") << 6 << 7;
}

void TestSemListForm::ignoredRows()
{
    QFETCH(int, num);
    QFETCH(int, count);
    emit sem()->updateTable(uchar(num), repeated(count, QStringLiteral("x")));
    QCOMPARE(table()->rowCount(), 5);
    // Column 0 is skipped because it holds the row number; an accepted row would show "x" in place
    // of "--".
    for (int r = 0; r < 5; ++r)
        QCOMPARE(texts(r).mid(1), repeated(7, QStringLiteral("--")));
}

// At 101 points the 3GPP base-station mask's 2.5 to 2.7 MHz offset falls
// between two points of the 25 MHz sweep: it has no level and no verdict.
void TestSemListForm::sideWithoutPointsShowsNoVerdict()
{
    sem()->gppDuplexModeSwitchSlot(1);
    sem()->gppTransmissionSwitchSlot(true);
    sem()->threeGppPressSlot();
    // 101 points leave 100 steps of 0.25 MHz over 25 MHz, wider than the 0.2 MHz offset.
    QVERIFY(f->mode->sweep()->setPoints(101));
    SemSweepBench bench(*f);
    QVERIFY2(bench.switchOnAndTick(), "the mask's tick did not end within its bound");
    if (bench.rows.isEmpty())
        QVERIFY2(bench.tick(), "the mask's tick did not end within its bound");
    QVERIFY2(!bench.rows.isEmpty(), "a tick that sends rows");
    const QStringList row1 = texts(0);
    QCOMPARE(row1.mid(1, 2), (QStringList{"2.500 MHz", "2.700 MHz"}));
    QCOMPARE(row1.mid(4), (QStringList{"--", "--", "--", "--"}));
    // The colour is checked as well as the text, since a "--" drawn in green would still look like
    // a pass.
    QVERIFY(table()->item(0, 5)->foreground().color() != QColor(Qt::green));
    QVERIFY(table()->item(0, 7)->foreground().color() != QColor(Qt::green));
}

// A measured row 5, then offset 4 narrowed to nothing: the row keeps only
// its number.
void TestSemListForm::offsetWithoutWidthEmptiesItsRow()
{
    SemSweepBench bench(*f);
    QVERIFY2(bench.switchOnAndTick(), "the mask's tick did not end within its bound");
    QCOMPARE(texts(4).at(7), QStringLiteral("-60.000     P"));
    // setOffsetStopFreq() takes no index, so the offset has to be selected first. Setting its stop
    // equal to its start leaves a width of zero.
    sem()->selectOffset(4);
    sem()->setOffsetStopFreq(sem()->offsets().startOf(4));
    // Drops the rows of the first tick, so that the check below proves new ones arrived.
    bench.rows.clear();
    QVERIFY2(bench.tick(), "the mask's tick did not end within its bound");
    if (bench.rows.isEmpty())
        QVERIFY2(bench.tick(), "the mask's tick did not end within its bound");
    QVERIFY2(!bench.rows.isEmpty(), "a tick that sends rows");
    // The cells become empty strings here, unlike the "--" of a fresh row or of a side without
    // points.
    QStringList expected = repeated(7, QString());
    expected.prepend(QStringLiteral("5"));
    QCOMPARE(texts(4), expected);
    QVERIFY(table()->item(4, 7)->foreground().color() != QColor(Qt::green));
    // The neighbouring row 4 keeps its measured level and verdict.
    QCOMPARE(texts(3).at(7), QStringLiteral("-60.000     P"));
}

void TestSemListForm::languageChange()
{
    MarkingTranslator english("SemListForm");
    QCoreApplication::installTranslator(&english);
    // Lets any posted language-change events reach the form before the headers are read.
    QCoreApplication::processEvents();
    QCOMPARE(table()->horizontalHeaderItem(0)->text(), QStringLiteral("EN:偏移"));
    QCOMPARE(table()->horizontalHeaderItem(7)->text(), QStringLiteral("EN:峰值(dBm P/F)"));
    QCoreApplication::removeTranslator(&english);
    QCoreApplication::processEvents();
    QCOMPARE(table()->horizontalHeaderItem(0)->text(), QStringLiteral("偏移"));
    // Retranslating the headers leaves the placeholders in the rows alone.
    QCOMPARE(texts(0).at(1), QStringLiteral("--"));
}

QTEST_MAIN(TestSemListForm)
#include "tst_semlistform.moc"
