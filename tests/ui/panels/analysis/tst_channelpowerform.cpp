/*
 * Drives the adjacent channel table through a real measurement hub and compares what its cells
 * show with the state of that hub. Each test starts from a new sandbox, a scene tuned to 1 GHz and
 * a panel. Made-up levels go in through the scene, the hub measures them, and the table's texts
 * are read back. In the other direction, edits in the cell widgets are checked against the hub's
 * offsets. Rows count from 0 in the code and from 1 in the table and in the names of the data
 * rows.
 */
#include "core/device/devicelimits.h"
#include "measure/acprmeasure.h"
#include "support/analysehubscene.h"
#include "support/markingtranslator.h"
#include "support/measurefixture.h"
#include "support/panelactions.h"
#include "support/tabletexts.h"
#include "ui/panels/analysis/channelpowerform.h"
#include "ui/panels/analysis/panelbinding.h"
#include "ui/widgets/combobox.h"
#include "ui/widgets/lineedit.h"

#include <QFile>
#include <QHeaderView>
#include <QTableWidget>
#include <QtTest>

#include <cmath>
#include <memory>

// The adjacent channel table against the real hub: its fresh rows, the
// result formats, the editors of a row reaching that row's offset, the
// frequency formats, the lock while the log runs, and a language change.
namespace {

// Shown in the four result columns before a measurement and again after a reset.
const QStringList noResults = {"--", "--", "--", "--"};

// The scene's sweep: 801 points over 50 MHz about 1 GHz, so that the main
// channel (1 MHz) holds points 392 .. 408 and the bands of an offset at
// 5 MHz, 1 MHz wide, points 312 .. 328 and 472 .. 488: 17 points each.
constexpr int points = 801;
// Levels given per RBW of band; a point reads them over the RBW filter's
// noise bandwidth, which the band's power divides out again.
QVector<double> bandLevels(double main, double lower, double upper)
{
    // Adding the noise bandwidth in dB here cancels its division in the band's power, so the
    // expected results follow from the given levels and the ratio of bandwidth to RBW alone.
    const double noiseBandwidthDb = 10.0 * std::log10(DeviceLimits::RBW_NOISE_BANDWIDTH);
    main += noiseBandwidthDb;
    lower += noiseBandwidthDb;
    upper += noiseBandwidthDb;
    // The floor of -300 dBm adds nothing visible to a band, so each power comes from its own 17
    // points.
    QVector<double> levels(points, -300.0);
    for (int i = 392; i <= 408; ++i)
        levels[i] = main;
    for (int i = 312; i <= 328; ++i)
        levels[i] = lower;
    for (int i = 472; i <= 488; ++i)
        levels[i] = upper;
    return levels;
}

} // namespace

// The slots run against the members built by init, and the private helpers read the table by
// column: 1 the state, 2 the offset, 3 the bandwidth, 4 to 7 the results.
class TestChannelPowerForm : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init and cleanup around each test function and also around each data row, so
    // no row sees the switches or results of the one before.
    void init();
    void cleanup();
    void freshTable();
    void resultFormats_data();
    void resultFormats();
    void offsetOffKeepsItsResultsUntilReset();
    void editsReachTheirRow_data();
    void editsReachTheirRow();
    void frequencyFormats_data();
    void frequencyFormats();
    void tableLockedWhileTheLogRuns();
    void languageChangeShowsTheSelections();
    void renderedPanel();

private:
    QTableWidget *table() const { return panel->findChild<QTableWidget *>("tableWidget"); }
    ComboBox *stateBox(int row) const
    {
        // The cast gives null when the cell holds no widget or one of another type, so the fresh
        // table test checks the box before using it.
        return qobject_cast<ComboBox *>(table()->cellWidget(row, 1));
    }
    LineEdit *editor(int row, int column) const
    {
        return qobject_cast<LineEdit *>(table()->cellWidget(row, column));
    }
    // Columns 4 to 7 in order: lower dBc, lower dBm, upper dBc, upper dBm. The expected lists in
    // the tests keep this order.
    QStringList results(int row) const { return rowTexts(table(), row, 4, 7); }
    QStringList headers() const { return headerTexts(table()); }
    // Both measured from the levels now on the trace.
    void measure(const QVector<double> &levels)
    {
        // The levels must be on the trace before the two measurements run. The main channel goes
        // first because the dBc columns refer to its power.
        scene->feed(levels);
        scene->measure()->measChannelPower();
        scene->measure()->measAcprPower();
    }
    void switchOffset(int row, bool on)
    {
        // The switch slot takes a state but no row, so the row has to be selected first. The row
        // stays selected afterwards, which matters to tests that look at selectedAcpr.
        scene->measure()->selectAcprSlot(row);
        scene->measure()->acprSwitchSlot(on ? 1 : 0);
    }

    // Declared in the order of creation, so that destruction in reverse order also takes the panel
    // before the scene and the scene before the sandbox.
    std::unique_ptr<MeasureSandbox> sandbox;
    std::unique_ptr<AnalyseHubScene> scene;
    std::unique_ptr<ChannelPowerForm> panel;
};

void TestChannelPowerForm::init()
{
    // The panel is given no pointer to the hub, so the scene must stand and be tuned before the
    // panel is built.
    sandbox = std::make_unique<MeasureSandbox>();
    scene = std::make_unique<AnalyseHubScene>();
    scene->tune(points, 1e9, 50e6);
    panel = std::make_unique<ChannelPowerForm>();
}

void TestChannelPowerForm::cleanup()
{
    // Reverse order of init: the panel goes while the hub it shows still exists.
    panel.reset();
    scene.reset();
    sandbox.reset();
}

void TestChannelPowerForm::freshTable()
{
    QCOMPARE(panel->objectName(), QStringLiteral("ChannelPowerForm"));
    // The first title is empty because that column holds only the row number.
    QCOMPARE(headers(), (QStringList{"", "状态", "偏移", "带宽", "下邻道(dBc)", "下邻道(dBm)",
                                     "上邻道(dBc)", "上邻道(dBm)"}));
    QVERIFY(table()->verticalHeader()->isHidden());
    QHeaderView *header = table()->horizontalHeader();
    QCOMPARE(header->sectionResizeMode(0), QHeaderView::Fixed);
    QCOMPARE(header->sectionSize(0), 20);
    // The number column and the two editor columns keep a set width; the state and the results
    // share what is left.
    for (int column = 1; column < 8; ++column)
        QCOMPARE(header->sectionResizeMode(column),
                 column == 2 || column == 3 ? QHeaderView::Fixed : QHeaderView::Stretch);
    QCOMPARE(table()->rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(table()->item(row, 0)->text(), QString::number(row + 1));
        ComboBox *box = stateBox(row);
        QVERIFY(box);
        // Index 0 is off and index 1 is on, the same numbers that switchOffset passes to the hub.
        QCOMPARE(box->count(), 2);
        QCOMPARE(box->itemText(1), QStringLiteral("开启"));
        QCOMPARE(box->currentText(), QStringLiteral("禁止"));
        QCOMPARE(editor(row, 2)->text(), QStringLiteral("5.000000 MHz"));
        QCOMPARE(editor(row, 3)->text(), QStringLiteral("1.000000 MHz"));
        QCOMPARE(results(row), noResults);
        // Each cell widget carries its row counted from 0, while the number column shows row + 1:
        // the widgets of the row numbered 3 hold 2.
        for (QWidget *cell : std::initializer_list<QWidget *>{box, editor(row, 2), editor(row, 3)})
            QCOMPARE(cell->property("row").toInt(), row);
        // The position in this list is the unit's index, so Hz is 0 and MHz is 2.
        const QStringList units = {"Hz", "kHz", "MHz", "GHz"};
        QCOMPARE(editor(row, 2)->unitNames(), units);
        QCOMPARE(editor(row, 3)->unitNames(), units);
    }
}

// Main channel at -30 dBm per point: -10 dBm in 1 MHz at a 10 kHz RBW.
void TestChannelPowerForm::resultFormats_data()
{
    QTest::addColumn<bool>("channelPowerOn");
    QTest::addColumn<double>("lowerLevel");
    QTest::addColumn<QStringList>("texts");
    // 1 MHz holds 100 RBWs of 10 kHz, which adds 20 dB: -43.456789 gives -23.456789 dBm, shown as
    // -23.46. Less the main channel's -10 dBm that is -13.456789, shown as -13.46 dBc.
    QTest::newRow("lower below the main channel, upper equal to it")
        << true << -43.456789 << QStringList{"-13.46", "-23.46", "0.00", "-10.00"};
    // -25 + 20 = -5 dBm, which is 5 dB above the main channel: a positive dBc value is shown
    // without a plus sign.
    QTest::newRow("lower above the main channel")
        << true << -25.0 << QStringList{"5.00", "-5.00", "0.00", "-10.00"};
    // Adjacent channels switched on alone: no main channel power to refer to.
    QTest::newRow("main channel not measured")
        << false << -43.456789 << QStringList{"--", "-23.46", "--", "-10.00"};
}

void TestChannelPowerForm::resultFormats()
{
    QFETCH(bool, channelPowerOn);
    QFETCH(double, lowerLevel);
    QFETCH(QStringList, texts);
    if (channelPowerOn)
        scene->measure()->channelPowerSwitchSlot(true);
    // Switching the offset on gives no results by itself; the cells must stay at their dashes
    // until a measurement has run.
    switchOffset(0, true);
    QCOMPARE(results(0), noResults);
    measure(bandLevels(-30.0, lowerLevel, -30.0));
    QCOMPARE(results(0), texts);
    // The other two offsets are off, so the same measurement must leave their rows alone.
    QCOMPARE(results(1), noResults);
    QCOMPARE(results(2), noResults);
}

void TestChannelPowerForm::offsetOffKeepsItsResultsUntilReset()
{
    scene->measure()->channelPowerSwitchSlot(true);
    switchOffset(0, true);
    switchOffset(1, true);
    // Main -10, lower -20 and upper -30 dBm after the 20 dB of bandwidth, so -10 and -20 dBc. Both
    // offsets have the same settings and must agree.
    measure(bandLevels(-30.0, -40.0, -50.0));
    const QStringList first = {"-10.00", "-20.00", "-20.00", "-30.00"};
    QCOMPARE(results(0), first);
    QCOMPARE(results(1), first);
    // Row 2 switched off from its selector.
    stateBox(1)->setCurrentIndex(0);
    // QComboBox emits activated for a user's choice but not for setCurrentIndex, so the signal is
    // sent by hand to stand for the click.
    emit stateBox(1)->activated(0);
    QVERIFY(!scene->measure()->acprList().at(1)->isOn());
    QVERIFY(scene->measure()->acprList().at(0)->isOn());
    // Both adjacent levels rise by 5 dB, so a row still measured must change and the row switched
    // off must be seen to keep the old texts.
    measure(bandLevels(-30.0, -35.0, -45.0));
    QCOMPARE(results(0), (QStringList{"-5.00", "-15.00", "-15.00", "-25.00"}));
    QCOMPARE(results(1), first);
    QCOMPARE(stateBox(1)->currentIndex(), 0);
    // The reset clears the kept results and switches off the offset that was still on.
    scene->measure()->resetAcprOffsets();
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(results(row), noResults);
        QCOMPARE(stateBox(row)->currentIndex(), 0);
    }
}

// Every offset is on, so that each takes what it is given.
void TestChannelPowerForm::editsReachTheirRow_data()
{
    // Pressed and typed cells are separate columns so that a row can press into one cell and type
    // into another.
    QTest::addColumn<int>("pressedRow");
    QTest::addColumn<int>("pressedColumn");
    QTest::addColumn<int>("typedRow");
    QTest::addColumn<int>("typedColumn");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // A bare number goes with unit 0: Hz.
    QTest::newRow("row 3 bandwidth pressed")
        << 2 << 3 << 2 << 3 << "2500000"
        << "2.500000 MHz";
    QTest::newRow("row 1 offset pressed, unit typed")
        << 0 << 2 << 0 << 2 << "7 MHz"
        << "7.000000 MHz";
    // Reached by the keyboard after a press into row 3.
    QTest::newRow("row 2 offset without a press")
        << 2 << 3 << 1 << 2 << "6 MHz"
        << "6.000000 MHz";
}

void TestChannelPowerForm::editsReachTheirRow()
{
    QFETCH(int, pressedRow);
    QFETCH(int, pressedColumn);
    QFETCH(int, typedRow);
    QFETCH(int, typedColumn);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    // The loop leaves the last offset selected, so the press into the first row has to move the
    // selection.
    for (int row = 0; row < 3; ++row)
        switchOffset(row, true);
    // A press alone, before anything is typed, must already select the row of its editor.
    QTest::mousePress(editor(pressedRow, pressedColumn), Qt::LeftButton);
    QCOMPARE(scene->measure()->selectedAcpr(), pressedRow);
    // Key events go straight to this editor, without a mouse press, so the commit itself has to
    // find the right row.
    LineEdit *typed = editor(typedRow, typedColumn);
    typed->clear();
    QTest::keyClicks(typed, text);
    QTest::keyClick(typed, Qt::Key_Return);

    // The model is read for all three offsets: the typed value must arrive in one of them, and the
    // others must keep their defaults.
    const QVector<AcprMeasure *> offsets = scene->measure()->acprList();
    for (int row = 0; row < 3; ++row) {
        QString offset = QStringLiteral("5.000000 MHz");
        QString bandwidth = QStringLiteral("1.000000 MHz");
        // The conditional picks one of the two strings as the target of the assignment, so only
        // the typed column expects the new text.
        if (row == typedRow)
            (typedColumn == 2 ? offset : bandwidth) = shown;
        QCOMPARE(frequencyText(offsets.at(row)->offset()), offset);
        QCOMPARE(frequencyText(offsets.at(row)->bandwidth()), bandwidth);
    }
    QCOMPARE(typed->text(), shown);
    // The commit also moves the selection: in the third data row it goes from 2, the pressed row,
    // to 1, the typed one.
    QCOMPARE(scene->measure()->selectedAcpr(), typedRow);
}

void TestChannelPowerForm::frequencyFormats_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<QString>("shown");
    // GHz, MHz and kHz take 9, 6 and 3 decimals, which reach down to 1 Hz in each unit. In Hz
    // itself a whole number has no decimals and a fraction has two.
    QTest::newRow("2.5 GHz") << 2.5e9 << "2.500000000 GHz";
    QTest::newRow("750 Hz") << 750.0 << "750 Hz";
    QTest::newRow("12.5 Hz") << 12.5 << "12.50 Hz";
    QTest::newRow("kHz") << 12500.0 << "12.500 kHz";
}

void TestChannelPowerForm::frequencyFormats()
{
    QFETCH(double, hz);
    QFETCH(QString, shown);
    AcprMeasure *offset = scene->measure()->acprList().at(1);
    // One value serves as both offset and bandwidth, so both editors of the row are checked
    // against the same text.
    offset->resetValues(hz, hz);
    offset->setOn(true);
    QCOMPARE(editor(1, 2)->text(), shown);
    QCOMPARE(editor(1, 3)->text(), shown);
    QCOMPARE(stateBox(1)->currentIndex(), 1);
    // A neighbouring row must not take over the values.
    QCOMPARE(editor(0, 2)->text(), QStringLiteral("5.000000 MHz"));
}

// The table follows the log only at its next refresh, both ways.
void TestChannelPowerForm::tableLockedWhileTheLogRuns()
{
    // The folder is set before the directory slot and the log starts after it.
    sandbox->dialog.folder = sandbox->dir.path();
    Measure *m = scene->measure();
    m->channelPowerDirectorySlot();
    m->channelPowerRecordSlot();
    QVERIFY(m->isChannelPowerRecording());
    QVERIFY(table()->isEnabled());
    // Switching an offset refreshes the table, and this refresh is what takes over the lock.
    switchOffset(0, true);
    QVERIFY(!table()->isEnabled());
    m->channelPowerRecordSlot();
    QVERIFY(!m->isChannelPowerRecording());
    // The log has ended, yet the table stays locked until the switch below refreshes it.
    QVERIFY(!table()->isEnabled());
    switchOffset(0, false);
    QVERIFY(table()->isEnabled());
}

void TestChannelPowerForm::languageChangeShowsTheSelections()
{
    // Rows 1 and 3 on with row 2 off between them: a refill that lost the selections or shifted
    // them by a row would show.
    switchOffset(0, true);
    switchOffset(2, true);
    MarkingTranslator english("ChannelPowerForm");
    QCoreApplication::installTranslator(&english);
    QEvent change(QEvent::LanguageChange);
    // Sent straight to the panel, so the test need not wait for the event loop to deliver the
    // application's own event.
    QCoreApplication::sendEvent(panel.get(), &change);
    QCOMPARE(headers(), (QStringList{"", "EN:状态", "EN:偏移", "EN:带宽", "EN:下邻道(dBc)",
                                     "EN:下邻道(dBm)", "EN:上邻道(dBc)", "EN:上邻道(dBm)"}));
    const int shown[] = {1, 0, 1};
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(stateBox(row)->count(), 2);
        QCOMPARE(stateBox(row)->itemText(0), QStringLiteral("EN:禁止"));
        QCOMPARE(stateBox(row)->currentIndex(), shown[row]);
        // Values carry no language, and the panel shows what it showed.
        QCOMPARE(editor(row, 2)->text(), QStringLiteral("5.000000 MHz"));
    }
    QCOMPARE(table()->item(2, 0)->text(), QStringLiteral("3"));
    // Removing the translator and sending the event again must bring the source texts back with
    // the selections unchanged.
    QCoreApplication::removeTranslator(&english);
    QCoreApplication::sendEvent(panel.get(), &change);
    QCOMPARE(stateBox(0)->currentText(), QStringLiteral("开启"));
    QCOMPARE(stateBox(1)->currentText(), QStringLiteral("禁止"));
    // The refilled selectors still reach their rows.
    emit stateBox(1)->activated(1);
    // Offset 2 was off until here, so only the signal from its refilled selector can have switched
    // it on.
    QVERIFY(scene->measure()->acprList().at(1)->isOn());
}

void TestChannelPowerForm::renderedPanel()
{
    // The widths and light pixels checked below depend on the style sheet, so the real one is
    // loaded and a missing file ends the test.
    QFile style(QStringLiteral(TESTS_SOURCE_DIR "/../src/resources/style/dark-style.qss"));
    QVERIFY(style.open(QIODevice::ReadOnly));
    panel->setStyleSheet(QString::fromUtf8(style.readAll()));
    scene->measure()->channelPowerSwitchSlot(true);
    switchOffset(0, true);
    scene->measure()->acprList().at(1)->resetValues(2.5e9, 750.0);
    // Emitted by hand after resetValues so that the panel takes over the new settings.
    emit scene->measure()->showAcprSignal();
    measure(bandLevels(-30.0, -43.456789, -30.0));
    panel->resize(848, 310);
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    // One fixed pixel format, whatever the platform's screen uses, before pixels are counted.
    const QImage image = panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // With this variable set to a path, the picture is also saved there to be looked at; the
    // checks do not depend on it.
    const QString picture = qEnvironmentVariable("CHANNEL_POWER_PICTURE");
    if (!picture.isEmpty())
        image.save(picture);

    // Maps a cell from the table's viewport to the panel, whose picture is examined, and takes one
    // pixel off each side to keep the grid lines out of the count.
    const auto cellArea = [this](int row, int column) {
        const QRect cell = table()->visualRect(table()->model()->index(row, column));
        return QRect(table()->viewport()->mapTo(panel.get(), cell.topLeft()), cell.size())
            .adjusted(1, 1, -1, -1);
    };
    // Every row shows its number, its settings and its results in the panel.
    for (int row = 0; row < 3; ++row)
        for (int column : {0, 1, 2, 3, 4, 5, 6, 7})
            QVERIFY2(lightPixels(image, cellArea(row, column)) > 5,
                     qPrintable(QStringLiteral("row %1 column %2").arg(row).arg(column)));
    // The widest offset text fits its cell: its editor is as wide as the column.
    LineEdit *wide = editor(1, 2);
    QCOMPARE(wide->text(), QStringLiteral("2.500000000 GHz"));
    QVERIFY(wide->fontMetrics().horizontalAdvance(wide->text()) < wide->width());
    // The header row lies above the rows.
    QVERIFY(table()->horizontalHeader()->height() > 10);
    QVERIFY(lightPixels(image, QRect(table()->horizontalHeader()->mapTo(panel.get(), QPoint()),
                                     table()->horizontalHeader()->size())) > 50);
}

// QTEST_MAIN supplies the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestChannelPowerForm)
#include "tst_channelpowerform.moc"
