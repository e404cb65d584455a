/*
 * Drives the EMI signal list panel through the search configuration of a mode that has no
 * instrument, and checks what the table, boxes and command log show. A test changes the
 * configuration's list in place or calls one of its setters, and a pass, asked for by updateTable
 * or updateRow, brings the table up to date. Expected texts are then worked out from the signals
 * themselves and compared with the cells. Writing "x" into the cells beforehand separates rows a
 * pass rewrote from rows it left alone. The delegate's colours are tested apart from the panel, by
 * counting pixels in a grabbed image.
 */
#include "analysis/limit/limitmarker.h"
#include "core/device/devicelimits.h"
#include "core/values/amptvariant.h"
#include "core/values/switchvariant.h"
#include "emi/emifreq.h"
#include "emi/emimeasure.h"
#include "emi/emimode.h"
#include "emi/emipeaksignal.h"
#include "emi/emisearchconfig.h"
#include "emi/emitrace.h"
#include "link/scpi/scpicommandbuilder.h"
#include "support/emidisplayfixture.h"
#include "support/markingtranslator.h"
#include "support/panelactions.h"
#include "support/tabletexts.h"
#include "ui/panels/emi/emisignallistform.h"
#include "ui/panels/emi/mystyleddelegate.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <memory>

namespace {

// The order carries meaning: four fixed columns, then one level and difference pair per detector
// type, so type t has its titles at 4 + 2t and 5 + 2t. Type 2, the average, is at 8 and 9.
const QStringList allHeaders = {"序号",           "频标",           "迹线",       "频率",
                                "正峰幅度",       "正峰差值△",      "准峰值幅度", "准峰值差值△",
                                "有效值平均幅度", "有效值平均差值△"};

// The EMI mode of a hub without instrument with the signal list panel;
// every command the mode relays is written down.
struct EmisignallistformScene
{
    EmisignallistformScene()
    {
        // Connected before the panel exists, so a command relayed while the panel is being built
        // is recorded as well. The lambda holds this, so a scene has to stay where it was created.
        QObject::connect(mode(), &SpectrumBase::send,
                         [this](const Content &c) { commands << c.text; });
        panel = std::make_unique<EMISignalListForm>();
    }

    EMIMode *mode() const { return fixture.mode(); }
    EMISearchConfig *search() const { return mode()->emiMeasure()->searchConfig(); }
    // This is the configuration's own list, not a copy. Editing it tells the panel nothing; a test
    // has to emit updateTable or updateRow afterwards.
    QList<EMIPeakSignal> &list() const { return *search()->signalList(); }
    QTableWidget *table() const
    {
        return panel->findChild<QTableWidget *>(QStringLiteral("signalListTable"));
    }
    template <class T> T *widget(const char *name) const
    {
        return panel->findChild<T *>(QLatin1String(name));
    }

    // Signal i: 30 MHz + i MHz on trace i % 3 + 1; Peak -10 - i, QPeak
    // -20 - i, Average -30 - i dBm against a limit of 0 dBm, so every
    // difference equals its level.
    EMIPeakSignal makeSignal(int i) const
    {
        EMIPeakSignal signal(mode()->spectrumData());
        signal.setFrequency(30e6 + i * 1e6);
        // Trace numbers count from 1 while the mode's trace() counts from 0: signal 1 has number 2
        // and takes the colour of trace(1).
        signal.traceNumber = i % 3 + 1;
        LimitMarker line(mode()->spectrumData());
        // A flat line from 1 MHz to 10 GHz, wide enough to cover the frequencies made here, so
        // each detector has a limit value at the signal. Signal 1, for example, is at 31 MHz with
        // -11, -21 and -31 dBm.
        line.setPoints({LimitMarkerBase::makePoint(1e6, 0.0), LimitMarkerBase::makePoint(1e10, 0.0)});
        signal.setLimit({&line, &line, &line});
        signal.measured = {{0, true}, {1, true}, {2, true}};
        signal.setLevel(EmiDetector::Peak, AmptVariant(-10.0 - i, AmptVariant::Dbm));
        signal.setLevel(EmiDetector::QPeak, AmptVariant(-20.0 - i, AmptVariant::Dbm));
        signal.setLevel(EmiDetector::Average, AmptVariant(-30.0 - i, AmptVariant::Dbm));
        return signal;
    }
    void append(int count)
    {
        // Read once before the loop, because the size grows with each append. Numbering goes on
        // from the present size: two signals added to three become signals 3 and 4, at 33 and 34
        // MHz.
        const int first = list().size();
        for (int i = first; i < first + count; ++i)
            list().append(makeSignal(i));
    }
    // count signals in the list and a row for each.
    void fill(int count)
    {
        append(count);
        // With false the pass fills new or changed rows only; true asks for a rewrite of each row.
        emit search()->updateTable(false);
    }
    // Writes "x" into every cell, so that a later rewrite shows.
    void mark() const
    {
        // The texts change behind the panel's back: the signals keep their row and shown values,
        // so a pass without refresh still takes these rows as filled.
        for (int r = 0; r < table()->rowCount(); ++r)
            for (int c = 0; c < table()->columnCount(); ++c)
                if (QTableWidgetItem *item = table()->item(r, c))
                    item->setText(QStringLiteral("x"));
    }
    bool rowMarked(int row) const
    {
        const QStringList texts = rowTexts(table(), row);
        // all_of is also true for an empty list of texts, so this says something only for a row
        // that has cells.
        return std::all_of(texts.cbegin(), texts.cend(),
                           [](const QString &t) { return t == QLatin1String("x"); });
    }
    int selectedRow() const
    {
        // selectedRows() lists rows selected across their full width. No selection and a selection
        // of several rows both give -1.
        const QModelIndexList rows = table()->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.first().row() : -1;
    }

    EmiDisplayFixture fixture;
    std::unique_ptr<EMISignalListForm> panel;
    QStringList commands;
};

// What a row shows of a signal with the given detector pairs in the table.
QStringList expectedRow(const EMIPeakSignal &s, const QVector<int> &shown)
{
    // row counts from 0 and is shown from 1. The panel's pass sets it, so call this after the
    // pass, not before.
    QStringList texts = {QString::number(s.row + 1), s.marked ? QStringLiteral("√") : QString(),
                         QString::number(s.traceNumber),
                         FreqVariant(s.frequency(), FreqVariant::Hz).toString(true, 0)};
    // The order of shown is the order of the columns: {0, 2} gives the Peak pair at columns 4 and
    // 5 and the Average pair at 6 and 7.
    for (int type : shown) {
        if (type == 0)
            texts << s.levelText(EmiDetector::Peak) << s.deltaText(EmiDetector::Peak);
        if (type == 1)
            texts << s.levelText(EmiDetector::QPeak) << s.deltaText(EmiDetector::QPeak);
        if (type == 2)
            texts << s.levelText(EmiDetector::Average) << s.deltaText(EmiDetector::Average);
    }
    return texts;
}

QStringList expectedHeaders(const QVector<int> &shown)
{
    // The first four titles stay whatever detectors are on; only the pairs after them come and go.
    QStringList headers = allHeaders.mid(0, 4);
    for (int type : shown)
        headers << allHeaders.at(4 + 2 * type) << allHeaders.at(5 + 2 * type);
    return headers;
}

// A pixel of the pure red the difference cells use, allowing for the
// antialiased edges of the glyphs.
bool isRedPixel(QRgb pixel)
{
    return qRed(pixel) > 180 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
}

// Looser than pure white so that antialiased glyph edges still count. No pixel can pass both this
// test and isRedPixel, as green would have to be above 200 and below 80.
bool isWhitePixel(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) > 200;
}

// The area is in pixels of the image and has to lie inside it. bottom() and right() of a QRect are
// the last row and column within it, hence the <= in both loops.
int countPixels(const QImage &image, const QRect &area, bool (*test)(QRgb))
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += test(image.pixel(x, y)) ? 1 : 0;
    return count;
}

using Switches = QVector<QPair<int, bool>>;

} // namespace

// Needed to pass the type through QFETCH. The alias keeps the comma of QPair<int, bool> out of the
// macro's argument, which the preprocessor would split in two.
Q_DECLARE_METATYPE(Switches)

class TestEMISignalListForm : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slots in the order declared here and pairs each function with the one of
    // the same name ending in _data, so the two have to be renamed together.
    void detectorPairsPackFromColumnFour_data();
    void detectorPairsPackFromColumnFour();
    void headersRetranslateWithAPairOutOfTheTable();
    void passesRewriteOnlyWhatChanged_data();
    void passesRewriteOnlyWhatChanged();
    void deletedRowRenumbersTheRowsAfterIt();
    void rowOfTheListSizeIsNotFilled();
    void newRowCells();
    void traceNumberWithoutTraceShowsInTheTextColour();
    void frequencyReadsAsTimeInZeroSpan();
    void delegatePaintsPositiveDifferencesRed();
    void clicksSelectOtherSignalsOnly();
    void resizeSetsColumnWidthsAndRowHeight();
    void frequencyShowsAllItsDigits();
    void narrowColumnsKeepTheirTitles();
    void controlsCallTheSearchConfiguration_data();
    void controlsCallTheSearchConfiguration();
    void refreshesSendNothingBack();
    void selectorListsTheSignals();
};

void TestEMISignalListForm::detectorPairsPackFromColumnFour_data()
{
    // Each switch is a detector type and its new state, applied from left to right. shown lists
    // the types left in the table, in column order from column 4.
    QTest::addColumn<Switches>("switches");
    QTest::addColumn<QVector<int>>("shown");

    QTest::newRow("QPeak off moves the average pair to 6 and 7")
        << Switches{{1, false}} << QVector<int>{0, 2};
    QTest::newRow("QPeak off and on puts its pair back at 6 and 7")
        << Switches{{1, false}, {1, true}} << QVector<int>{0, 1, 2};
    QTest::newRow("Peak off and on puts its pair back at 4 and 5")
        << Switches{{0, false}, {0, true}} << QVector<int>{0, 1, 2};
    QTest::newRow("Peak and Average off leave the QPeak pair at 4 and 5")
        << Switches{{0, false}, {2, false}} << QVector<int>{1};
    // The average comes back before the Peak, yet the Peak pair has to end up at 4 and 5: the
    // place follows the detector type, not the order of switching on.
    QTest::newRow("all off, then Average and Peak on")
        << Switches{{0, false}, {1, false}, {2, false}, {2, true}, {0, true}} << QVector<int>{0, 2};
    // Repeating a state must not move columns again. Were a second pair taken out here, the
    // average would be missing from 6 and 7.
    QTest::newRow("a second switch-off removes nothing more")
        << Switches{{1, false}, {1, false}} << QVector<int>{0, 2};
    QTest::newRow("a switch-on of a shown pair adds nothing")
        << Switches{{2, true}} << QVector<int>{0, 1, 2};
}

// The search configuration announces the switch, then asks for a pass
// without refresh: after a pair's return that pass fills its new cells.
void TestEMISignalListForm::detectorPairsPackFromColumnFour()
{
    QFETCH(Switches, switches);
    QFETCH(QVector<int>, shown);
    EmisignallistformScene s;
    s.fill(3);
    QTableWidget *table = s.table();
    // Pointers to the header items as they stand before any switch. Comparing them later shows
    // that a pair's own items travel with it, which equal texts alone would not prove.
    QVector<QTableWidgetItem *> designerItems;
    for (int c = 0; c < table->columnCount(); ++c)
        designerItems << table->horizontalHeaderItem(c);

    for (const auto &step : switches)
        s.search()->setDetectOn(step.first, SwitchVariant(step.second ? 1 : 0));

    QCOMPARE(headerTexts(table), expectedHeaders(shown));
    for (int k = 0; k < shown.size(); ++k) {
        // With shown {0, 2} and k = 1, columns 6 and 7 have to hold the items that began at 8 and
        // 9.
        QCOMPARE(table->horizontalHeaderItem(4 + 2 * k), designerItems.at(4 + 2 * shown.at(k)));
        QCOMPARE(table->horizontalHeaderItem(5 + 2 * k), designerItems.at(5 + 2 * shown.at(k)));
    }
    for (int r = 0; r < 3; ++r)
        QCOMPARE(rowTexts(table, r), expectedRow(s.list().at(r), shown));
    // item() is null for a cell that was never given an item, so this finds a returned column
    // whose cells were left unfilled.
    for (int c = 0; c < table->columnCount(); ++c)
        QVERIFY2(table->item(0, c), qPrintable(QString::number(c)));
}

void TestEMISignalListForm::headersRetranslateWithAPairOutOfTheTable()
{
    EmisignallistformScene s;
    // Switched off before the translator is installed, so the QPeak titles are out of the table at
    // the moment the language changes.
    s.search()->setDetectOn(1, SwitchVariant(0));
    MarkingTranslator english("EMISignalListForm");
    QCoreApplication::installTranslator(&english);
    // The language change reaches the widgets as posted events, so they have to be processed
    // before any title is read.
    QCoreApplication::processEvents();
    QStringList marked;
    for (const QString &text : expectedHeaders({0, 2}))
        marked << QStringLiteral("EN:") + text;
    QCOMPARE(headerTexts(s.table()), marked);
    QCOMPARE(s.widget<QPushButton>("deleteAllBtn")->text(), QString("EN:删除全部"));
    QCOMPARE(s.widget<QComboBox>("orderBox")->itemText(1), QString("EN:降序"));

    // The pair that was out comes back in the language in force.
    s.search()->setDetectOn(1, SwitchVariant(1));
    // Back at columns 6 and 7, between Peak and Average, with the translated titles although the
    // items were not in the table during the change.
    QCOMPARE(s.table()->horizontalHeaderItem(6)->text(), QString("EN:准峰值幅度"));
    QCOMPARE(s.table()->horizontalHeaderItem(7)->text(), QString("EN:准峰值差值△"));

    // Removed while the translator is still alive; the second round of events then has to bring
    // the source texts back for all ten titles.
    QCoreApplication::removeTranslator(&english);
    QCoreApplication::processEvents();
    QCOMPARE(headerTexts(s.table()), allHeaders);
}

void TestEMISignalListForm::passesRewriteOnlyWhatChanged_data()
{
    // finalCount is the length of the list before the tested pass, starting from three filled
    // rows. rewritten names the rows that must lose their "x"; the others must keep it.
    QTest::addColumn<int>("finalCount");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("refresh");
    QTest::addColumn<QVector<int>>("rewritten");

    QTest::newRow("five signals on three rows create rows 3 and 4")
        << 5 << QString() << false << QVector<int>{3, 4};
    QTest::newRow("five on three, every row asked for")
        << 5 << QString() << true << QVector<int>{0, 1, 2, 3, 4};
    QTest::newRow("two signals on three rows leave two rows")
        << 2 << QString() << false << QVector<int>{};
    QTest::newRow("an empty list leaves no row") << 0 << QString() << false << QVector<int>{};
    QTest::newRow("an unchanged filled list rewrites nothing")
        << 3 << QString() << false << QVector<int>{};
    // After the swap the signals at 0 and 2 carry each other's row number, while the one at 1
    // still matches its place and keeps its cells.
    QTest::newRow("moved signals are refilled") << 3 << "swap" << false << QVector<int>{0, 2};
    QTest::newRow("an unfilled signal is refilled") << 3 << "unfill" << false << QVector<int>{1};
}

void TestEMISignalListForm::passesRewriteOnlyWhatChanged()
{
    QFETCH(int, finalCount);
    QFETCH(QString, change);
    QFETCH(bool, refresh);
    QFETCH(QVector<int>, rewritten);
    EmisignallistformScene s;
    s.fill(3);
    s.search()->selectSignal(1);
    // Added to the list without a pass, so the table still has three rows when the tested pass
    // begins.
    if (finalCount > 3)
        s.append(finalCount - 3);
    // As the read-back of the instrument's list drops signals: no deleteRow.
    while (s.list().size() > finalCount)
        s.list().removeLast();
    if (change == QLatin1String("swap"))
        s.list().swapItemsAt(0, 2);
    // Clears only the flag and leaves the signal's values alone, so the refill of row 1 can come
    // from nothing but shown being false.
    if (change == QLatin1String("unfill"))
        s.list()[1].shown = false;
    // The marks go in before the spy is made, since writing them raises dataChanged too. The
    // selection is cleared so that a selected row afterwards shows that the pass set it again.
    s.mark();
    s.table()->clearSelection();
    QSignalSpy itemChanges(s.table()->model(), &QAbstractItemModel::dataChanged);

    emit s.search()->updateTable(refresh);

    QCOMPARE(s.table()->rowCount(), finalCount);
    int changedRows = 0;
    for (int r = 0; r < finalCount; ++r) {
        if (rewritten.contains(r)) {
            QCOMPARE(rowTexts(s.table(), r), expectedRow(s.list().at(r), {0, 1, 2}));
            ++changedRows;
        } else {
            QVERIFY2(s.rowMarked(r), qPrintable(QString::number(r)));
        }
        // A pass has to leave each signal with its present position in row and with shown set, for
        // rows it skipped as well as for rows it wrote.
        QCOMPARE(s.list().at(r).row, r);
        QVERIFY(s.list().at(r).shown);
    }
    // Stricter than the marks: a pass with nothing to do must not touch the items at all, not even
    // their colour or font.
    if (changedRows == 0)
        QCOMPARE(itemChanges.count(), 0);
    // Signal 1 was selected at the start. With five, three or two signals left row 1 is selected
    // again; with an empty list nothing is.
    QCOMPARE(s.selectedRow(), finalCount > 1 ? 1 : -1);
}

// The search configuration removes the signal, then asks for the row.
void TestEMISignalListForm::deletedRowRenumbersTheRowsAfterIt()
{
    EmisignallistformScene s;
    s.fill(5);
    // A copy taken before the deletion, because the list closes up: the signal at 3, at 33 MHz,
    // moves to 2.
    const EMIPeakSignal third = s.list().at(3);
    s.search()->selectSignal(2);
    s.search()->deleteSignalPressSlot();

    QCOMPARE(s.table()->rowCount(), 4);
    // The numbers are renewed as well as the places: the rows that read 4 and 5 now read 3 and 4.
    QCOMPARE(rowTexts(s.table(), 2, 0, 0), QStringList{"3"});
    QCOMPARE(rowTexts(s.table(), 3, 0, 0), QStringList{"4"});
    QCOMPARE(s.table()->item(2, 3)->text(),
             FreqVariant(third.frequency(), FreqVariant::Hz).toString(true, 0));
    QCOMPARE(s.list().at(3).row, 3);
    // The log was not cleared beforehand, so this also shows that building the panel, filling it
    // and selecting a signal send nothing. The command counts signals from 0.
    QCOMPARE(s.commands, QStringList{scpiEmiSignalDeleteCmd(2)});
}

void TestEMISignalListForm::rowOfTheListSizeIsNotFilled()
{
    EmisignallistformScene s;
    s.fill(3);
    s.mark();
    QSignalSpy itemChanges(s.table()->model(), &QAbstractItemModel::dataChanged);
    // With three signals the valid rows are 0 to 2. One past the end and -1 both have to be
    // ignored without any change to an item.
    emit s.search()->updateRow(3);
    emit s.search()->updateRow(-1);
    QCOMPARE(itemChanges.count(), 0);
    QVERIFY(s.rowMarked(0) && s.rowMarked(1) && s.rowMarked(2));
}

void TestEMISignalListForm::newRowCells()
{
    EmisignallistformScene s;
    s.append(2);
    // Marked before the first pass, so the tick comes from the creation of the row and not from a
    // later rewrite.
    s.list()[1].marked = true;
    emit s.search()->updateTable(false);
    QTableWidget *table = s.table();

    QCOMPARE(rowTexts(table, 1), expectedRow(s.list().at(1), {0, 1, 2}));
    QCOMPARE(table->item(1, 3)->text(), QString("31.000000 MHz"));
    for (int c = 0; c < 10; ++c)
        QCOMPARE(table->item(1, c)->textAlignment(), int(Qt::AlignCenter));
    const QTableWidgetItem *tick = table->item(1, 1);
    QCOMPARE(tick->text(), QString("√"));
    QVERIFY(tick->font().bold());
    QCOMPARE(tick->font().pixelSize(), 20);
    // The tick in the style's accent, the differences in the table's own
    // text colour.
    QCOMPARE(tick->foreground().color(), table->palette().color(QPalette::Highlight));
    QCOMPARE(table->item(1, 2)->foreground().color(), s.mode()->trace(1)->color());
    QCOMPARE(table->item(0, 2)->foreground().color(), s.mode()->trace(0)->color());
    // Every difference is negative: the table's own text colour.
    for (int c : {5, 7, 9})
        QVERIFY(!table->item(1, c)->data(Qt::ForegroundRole).isValid());
}

void TestEMISignalListForm::traceNumberWithoutTraceShowsInTheTextColour()
{
    EmisignallistformScene s;
    s.append(2);
    // No trace has this number, so there is no colour to take: the number still has to be shown,
    // without a foreground of its own.
    s.list()[0].traceNumber = 9;
    emit s.search()->updateTable(false);
    QCOMPARE(s.table()->item(0, 2)->text(), QString("9"));
    QVERIFY(!s.table()->item(0, 2)->data(Qt::ForegroundRole).isValid());

    // A refill takes the colour away from a cell that had one.
    s.list()[1].traceNumber = 0;
    emit s.search()->updateRow(1);
    QCOMPARE(s.table()->item(1, 2)->text(), QString("0"));
    QVERIFY(!s.table()->item(1, 2)->data(Qt::ForegroundRole).isValid());
    // Grabbing renders the panel, so the painting of these two cells is exercised too.
    s.panel->grab();
}

void TestEMISignalListForm::frequencyReadsAsTimeInZeroSpan()
{
    EmisignallistformScene s;
    // The minimum goes to 0 before the span of 0 is set. The two checks make sure that zero span
    // is really in force before any text is compared.
    DeviceLimits::MINFFTSPAN = 0;
    QVERIFY(s.mode()->emiFreq()->setSpan(0.0));
    QVERIFY(s.mode()->emiFreq()->isZeroSpan());
    s.append(1);
    // In zero span the frequency field is read as a time in nanoseconds: 3e6 gives 3 ms and 40e3
    // gives 40 us.
    s.list()[0].setFrequency(3e6);
    emit s.search()->updateTable(false);
    QCOMPARE(s.table()->item(0, 3)->text(), QString("3 ms"));
    s.list()[0].setFrequency(40e3);
    emit s.search()->updateRow(0);
    QCOMPARE(s.table()->item(0, 3)->text(), QString("40 us"));
}

void TestEMISignalListForm::delegatePaintsPositiveDifferencesRed()
{
    // One positive difference, one negative, exactly zero and a text without a number. Only the
    // first may be painted red.
    const QStringList texts = {"3.50 dB", "-2.10 dB", "0.00 dB", "---"};
    QTableWidget table(texts.size(), 1);
    // A view does not take ownership of its delegate, so the table is given as its parent to
    // delete it.
    table.setItemDelegateForColumn(0, new MyStyledDelegate(&table));
    QPalette palette = table.palette();
    // Black and the dark blue highlight pass neither pixel test, so what gets counted is glyphs
    // and not background.
    palette.setColor(QPalette::Base, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(40, 60, 120));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    table.setPalette(palette);
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.setShowGrid(false);
    table.resize(300, 200);
    table.horizontalHeader()->setStretchLastSection(true);
    QFont font = table.font();
    font.setPixelSize(16);
    table.setFont(font);
    for (int r = 0; r < texts.size(); ++r) {
        auto *item = new QTableWidgetItem(texts.at(r));
        // The form makes them white; the delegate decides the red itself.
        item->setForeground(QBrush(Qt::white));
        table.setItem(r, 0, item);
    }

    // The first grab makes the table lay itself out, so that the cell rectangles read afterwards
    // are the ones painted.
    table.grab();
    const auto cellOf = [&table](int row) {
        // visualRect() is relative to the viewport, but the grabbed image also holds headers and
        // frame, so the rectangle is shifted by the viewport's position in the table.
        return table.visualRect(table.model()->index(row, 0))
            .translated(table.viewport()->mapTo(&table, QPoint()));
    };
    // First with no selection, then with the positive row selected, then with a negative one. The
    // red has to survive the white highlighted text, and a selected negative row must not turn
    // red.
    for (int selected : {-1, 0, 1}) {
        if (selected >= 0)
            table.selectRow(selected);
        const QImage image = table.grab().toImage();
        if (!qEnvironmentVariableIsEmpty("SPECAN_SHOTS_DIR"))
            image.save(qEnvironmentVariable("SPECAN_SHOTS_DIR") +
                       QStringLiteral("/difference_cells_%1.png").arg(selected + 1));
        for (int r = 0; r < texts.size(); ++r) {
            const QRect cell = cellOf(r);
            const int red = countPixels(image, cell, isRedPixel);
            // The lower bounds show that text was painted at all: a blank cell would have no red
            // either, so the other rows also need more than 5 white pixels.
            if (r == 0)
                QVERIFY2(red > 20, qPrintable(QStringLiteral("selected %1").arg(selected)));
            else
                QVERIFY2(red == 0 && countPixels(image, cell, isWhitePixel) > 5,
                         qPrintable(QStringLiteral("row %1 selected %2").arg(r).arg(selected)));
        }
    }
}

void TestEMISignalListForm::clicksSelectOtherSignalsOnly()
{
    EmisignallistformScene s;
    QSignalSpy selections(s.search(), &EMISearchConfig::updateRow);
    // The signal is emitted directly, without a mouse. The list is still empty, so row 0 stands
    // for no signal and the click must have no effect.
    emit s.table()->cellClicked(0, 2);
    QCOMPARE(selections.count(), 0);

    s.fill(3);
    s.search()->selectSignal(1);
    // Row updates raised by the setup must not be counted as results of the click that follows.
    selections.clear();
    emit s.table()->cellClicked(1, 3);
    QCOMPARE(selections.count(), 0);

    emit s.table()->cellClicked(2, 0);
    QCOMPARE(s.search()->selectedSignal(), 2);
    QCOMPARE(s.selectedRow(), 2);
    // Selecting by a click also moves the meter frequency, here to the 32 MHz of signal 2.
    QCOMPARE(s.mode()->emiFreq()->meterFreq().toDouble(), s.list().at(2).frequency());
}

// A signal between whole megahertz reads as the report writes it, not cut
// to "462 MHz".
void TestEMISignalListForm::frequencyShowsAllItsDigits()
{
    EmisignallistformScene s;
    s.append(1);
    s.list()[0].setFrequency(462.1875e6);
    emit s.search()->updateTable(false);
    QCOMPARE(s.table()->item(0, 3)->text(), QString("462.187500 MHz"));
}

// A table so narrow that the number, mark and trace columns' share is less
// than their titles, in a language with longer titles: no title is cut.
void TestEMISignalListForm::narrowColumnsKeepTheirTitles()
{
    EmisignallistformScene s;
    MarkingTranslator marking("EMISignalListForm");
    QCoreApplication::installTranslator(&marking);
    // Sent straight to the panel, which handles it at once, so no event loop is needed before the
    // titles are read.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(s.panel.get(), &change);
    s.table()->resize(600, 300);
    // The panel is not shown, so the resize event is delivered by hand. The table got its width of
    // 600 just before.
    QResizeEvent resize(QSize(700, 327), s.panel->size());
    QCoreApplication::sendEvent(s.panel.get(), &resize);
    const QFontMetrics metrics(s.table()->horizontalHeader()->font());
    QStringList cut;
    for (int c = 0; c < 3; ++c) {
        const QString title = s.table()->horizontalHeaderItem(c)->text();
        // The 8 pixels are room beyond the bare text width. Columns that fail are collected, so
        // that one message names them all.
        if (s.table()->columnWidth(c) < metrics.horizontalAdvance(title) + 8)
            cut << QStringLiteral("%1 in %2 px").arg(title).arg(s.table()->columnWidth(c));
    }
    // Title and translator are dealt with before the checks, because a failing QVERIFY2 returns at
    // once and would skip the removal. The EN: check shows that the longer titles were really in
    // place.
    const QString markTitle = s.table()->horizontalHeaderItem(1)->text();
    QCoreApplication::removeTranslator(&marking);
    QVERIFY2(markTitle.startsWith(QLatin1String("EN:")), qPrintable(markTitle));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
}

void TestEMISignalListForm::resizeSetsColumnWidthsAndRowHeight()
{
    EmisignallistformScene s;
    // At a width of 1000, a share of 4 percent is the 40 pixels asked for below.
    s.table()->resize(1000, 300);
    QResizeEvent resize(QSize(1334, 327), s.panel->size());
    QCoreApplication::sendEvent(s.panel.get(), &resize);
    // Their share, or more where a title needs more.
    for (int c = 0; c < 3; ++c)
        QVERIFY2(s.table()->columnWidth(c) >= 40,
                 qPrintable(QString::number(s.table()->columnWidth(c))));
    // A seventh of the table's height in whole pixels: 300 / 7 = 42. Rows created later take this
    // default, as the check on row 1 shows.
    QCOMPARE(s.table()->verticalHeader()->defaultSectionSize(), 42);
    s.fill(2);
    QCOMPARE(s.table()->rowHeight(1), 42);

    // Shown at its designer size, the layout gives the table its width.
    s.fill(5);
    s.list()[1].marked = true;
    // 3.5 dBm over the limit of 0 dBm gives the one positive difference in the picture.
    s.list()[2].setLevel(EmiDetector::Peak, AmptVariant(3.5, AmptVariant::Dbm));
    // Refresh is asked for because both signals are already shown, and a pass without it could
    // leave their old cells.
    emit s.search()->updateTable(true);
    s.search()->selectSignal(2);
    s.panel->resize(1334, 327);
    s.panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(s.panel.get()));
    // The layout is applied through events after the window appears, so the check is retried until
    // the width has settled.
    QTRY_VERIFY(s.table()->width() > 600);
    QVERIFY(s.table()->columnWidth(0) >= int(s.table()->width() * 0.04));
    QCOMPARE(s.table()->verticalHeader()->defaultSectionSize(), s.table()->height() / 7);
    if (!qEnvironmentVariableIsEmpty("SPECAN_SHOTS_DIR"))
        s.panel->grab().save(qEnvironmentVariable("SPECAN_SHOTS_DIR") +
                             QStringLiteral("/emi_signal_list_form.png"));
}

void TestEMISignalListForm::controlsCallTheSearchConfiguration_data()
{
    // choice is the item text to pick in a box, and empty for a button. An empty command means
    // that none is checked. marks has one digit per signal in list order, 1 for marked, and count
    // is the number of rows left.
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<int>("count");

    // Three signals, the second one selected and the third one (the lowest
    // frequency, the highest level) marked.
    QTest::newRow("mark") << "signSignalBtn" << int(Click) << QString()
                          << scpiEmiSignalMarkAddCmd(1) << "011" << 3;
    QTest::newRow("unmark") << "clearSignBtn" << int(Click) << QString()
                            << scpiEmiSignalMarkClearCmd(1) << "001" << 3;
    QTest::newRow("mark all") << "signAllBtn" << int(Click) << QString()
                              << scpiEmiSignalListMarkAllCmd() << "111" << 3;
    QTest::newRow("clear all marks") << "clearAllSignBtn" << int(Click) << QString()
                                     << scpiEmiSignalListUnmarkAllCmd() << "000" << 3;
    QTest::newRow("delete") << "deleteSignalBtn" << int(Click) << QString()
                            << scpiEmiSignalDeleteCmd(1) << "01" << 2;
    // Only the third signal is marked, so it goes and two unmarked ones stay.
    QTest::newRow("delete marked") << "deleteSignBtn" << int(Click) << QString()
                                   << scpiEmiSignalListDeleteMarkedCmd() << "00" << 2;
    QTest::newRow("delete all, on the instrument too")
        << "deleteAllBtn" << int(Click) << QString() << scpiEmiSignalListDeleteAllCmd() << "" << 0;
    // The list starts as 32, 31 and 30 MHz with Peak levels of -12, -11 and -10 dBm. Sorted by
    // level with the highest first, the marked signal moves to the front, hence "100".
    QTest::newRow("sort by detector result 1")
        << "sortSignalBox" << int(Choose) << "检波结果1"
        << scpiEmiSignalListSortCmd(EMISignalSortVariant(1u)) << "100" << 3;
    // Ascending frequency also puts the marked 30 MHz signal first.
    QTest::newRow("ascending") << "orderBox" << int(Choose) << "升序"
                               << scpiEmiSignalListSequenceCmd(SortVariant(0)) << "100" << 3;
    // The box shows numbers from 1, so "3" selects the signal at index 2, which the test checks at
    // its end.
    QTest::newRow("select signal 3")
        << "selectSignalBox" << int(Choose) << "3" << QString() << "001" << 3;
}

void TestEMISignalListForm::controlsCallTheSearchConfiguration()
{
    QFETCH(QString, control);
    QFETCH(int, action);
    QFETCH(QString, choice);
    QFETCH(QString, command);
    QFETCH(QString, marks);
    QFETCH(int, count);
    EmisignallistformScene s;
    // Highest frequency first, as the default sort leaves them.
    s.append(3);
    std::reverse(s.list().begin(), s.list().end());
    s.list()[2].marked = true;
    emit s.search()->updateTable(false);
    s.search()->selectSignal(1);
    // Only commands caused by the control itself may count.
    s.commands.clear();

    actOnPanel(s.panel.get(), control, action, choice, 0);
    // A failed check inside the helper leaves just the helper, so the test has to stop here
    // itself.
    if (QTest::currentTestFailed())
        return;

    if (!command.isEmpty())
        QVERIFY2(s.commands.contains(command), qPrintable(s.commands.join(" | ")));
    QString listMarks;
    for (const EMIPeakSignal &signal : s.list())
        listMarks += signal.marked ? QLatin1Char('1') : QLatin1Char('0');
    // The marks are compared in the list and again in the table, so a change that reached the
    // configuration but not the display fails as well.
    QCOMPARE(listMarks, marks);
    QCOMPARE(s.table()->rowCount(), count);
    QString tableMarks;
    for (int r = 0; r < s.table()->rowCount(); ++r)
        tableMarks += s.table()->item(r, 1)->text().isEmpty() ? QLatin1Char('0') : QLatin1Char('1');
    QCOMPARE(tableMarks, marks);
    if (control == QLatin1String("selectSignalBox"))
        QCOMPARE(s.search()->selectedSignal(), 2);
}

// A refresh sets the boxes and the rows; nothing of it reaches the search
// configuration, nor the instrument.
void TestEMISignalListForm::refreshesSendNothingBack()
{
    EmisignallistformScene s;
    s.fill(4);
    s.search()->setSortType(2);
    s.search()->selectSignal(3);
    s.commands.clear();
    // Held by pointer because a QSignalSpy cannot be copied into a list.
    QList<QSignalSpy *> spies;
    // activated is emitted for a choice made by the user, not for setCurrentIndex(), so a refresh
    // that sets the boxes should leave these spies at 0.
    for (const char *name : {"selectSignalBox", "sortSignalBox", "orderBox"})
        spies << new QSignalSpy(s.widget<QComboBox>(name), qOverload<int>(&QComboBox::activated));
    QSignalSpy configChanges(s.search(), &EMISearchConfig::updateTable);

    emit s.search()->showSignal();
    emit s.search()->updateTable(true);
    emit s.search()->updateRow(2);

    QCOMPARE(s.commands, QStringList());
    // The single count is the test's own emit of updateTable; a second would mean that the refresh
    // had come back to the configuration.
    QCOMPARE(configChanges.count(), 1);
    for (QSignalSpy *spy : spies)
        QCOMPARE(spy->count(), 0);
    qDeleteAll(spies);
    QCOMPARE(s.search()->selectedSignal(), 3);
    QCOMPARE(s.search()->sortType().type(), 2);
    QCOMPARE(s.widget<QComboBox>("sortSignalBox")->currentIndex(), 2);
    // Index 1 is the descending order, which nobody changed here.
    QCOMPARE(s.widget<QComboBox>("orderBox")->currentIndex(), 1);
    QCOMPARE(s.widget<QComboBox>("selectSignalBox")->currentIndex(), 3);
}

void TestEMISignalListForm::selectorListsTheSignals()
{
    EmisignallistformScene s;
    // With no signals the selector has to stay empty, without a placeholder entry.
    emit s.search()->showSignal();
    QCOMPARE(s.widget<QComboBox>("selectSignalBox")->count(), 0);
    s.fill(3);
    s.search()->selectSignal(2);
    QComboBox *box = s.widget<QComboBox>("selectSignalBox");
    QCOMPARE(box->count(), 3);
    // The texts count from 1 and the index from 0: signal 2 is the entry "3" at index 2.
    QCOMPARE(box->itemText(0), QString("1"));
    QCOMPARE(box->itemText(2), QString("3"));
    QCOMPARE(box->currentIndex(), 2);
}

// Supplies main() with the application object that widgets need. The moc output is included after
// it because the Q_OBJECT class is defined in a .cpp file and not in a header.
QTEST_MAIN(TestEMISignalListForm)
#include "tst_emisignallistform.moc"
