/*
 * Drives the EMI antenna panel with user actions and instrument replies, and checks that its
 * table, editors and lists agree with the antenna points held by the model. Each test builds its
 * own scene: a display fixture with an EMI mode, recorders for commands and notices, and the panel
 * on top. Input goes in through the panel's controls, the model or a reply given to the mode. The
 * results are then read from the widgets, the line and the recorded commands. Tests that look at
 * commands clear the record first, because setting up far field may already have sent some.
 */
#include "analysis/limit/limitmarkerbase.h"
#include "core/values/decibelvariant.h"
#include "core/values/freqvariant.h"
#include "emi/antennaeinfo.h"
#include "emi/emimeasure.h"
#include "emi/emimode.h"
#include "link/scpi/scpicommandbuilder.h"
#include "model/settings/settingnotice.h"
#include "support/emidisplayfixture.h"
#include "support/markingtranslator.h"
#include "support/panelactions.h"
#include "support/tabletexts.h"
#include "ui/panels/emi/emiantennaform.h"
#include "ui/widgets/lineedit.h"

#include <QComboBox>
#include <QDateTime>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QtTest>

#include <memory>

namespace {

// Object names looked up in the panel. In near field these are the controls that lose their
// enabled state, while the way box, the file box and the table keep theirs.
const char *const editingControls[] = {
    "freqEdit",       "antennaDivisorEdit", "addLimitBtn", "insertLimitBtn",
    "deleteLimitBtn", "clearAllLimitBtn",   "saveLineBtn", "loadBtn"};

// Point i: 30 MHz + 10 i MHz with a factor of 10 + i dB.
QVector<LimitPoint> antennaPoints(int count, double firstFactor = 10.0)
{
    // Factor and frequency both depend on the index, so a mixed-up row shows in either column.
    // Point 3 with the default factor is 60 MHz and 13 dB. An empty count gives an empty vector.
    QVector<LimitPoint> points;
    for (int i = 0; i < count; ++i)
        points << LimitMarkerBase::makePoint(30e6 + i * 10e6, firstFactor + i);
    return points;
}

// The gain parameters reply of the instrument for these points.
QString gainReply(const QVector<LimitPoint> &points)
{
    // The frequency is written with format 'f' and no decimals, because the default format would
    // turn 30000000 into "3e+07".
    QStringList pairs;
    for (const LimitPoint &p : points)
        pairs << QString::number(p.frequency, 'f', 0) + QLatin1Char(' ') + QString::number(p.level);
    const QString text = pairs.join(QLatin1Char(','));
    // The pairs are preceded by a definite-length block header: "#9", then the text length in nine
    // digits padded with zeros. Two default points give "30000000 10,40000000 11", which is 23
    // characters, so the reply starts with "#9000000023".
    return QStringLiteral("#9%1").arg(text.size(), 9, 10, QLatin1Char('0')) + text;
}

// The EMI mode of a hub without instrument with the antenna panel; every
// command the antenna model and the mode send is written down.
struct EmiantennaformScene
{
    // The recorders are in place before the panel is made, so whatever its construction sends or
    // reports is recorded as well.
    EmiantennaformScene()
    {
        // The handler is shared by the whole program and captures this scene, which is why the
        // destructor has to replace it.
        SettingNotice::setHandler([this](const QString &text) { notices << text; });
        // The mode relays what its measurement's models send.
        QObject::connect(mode(), &SpectrumBase::send,
                         [this](const Content &c) { commands << c.text; });
        QObject::connect(mode(), &SpectrumBase::query,
                         [this](const Content &c) { commands << c.text; });
        panel = std::make_unique<EMIAntennaForm>();
    }
    ~EmiantennaformScene()
    {
        // The panel goes first, while the mode it works on and the notice handler still exist.
        panel.reset();
        // An empty handler takes the place of the one that points into this scene; otherwise a
        // later notice would write to a destroyed list.
        SettingNotice::setHandler({});
    }

    EMIMode *mode() const { return fixture.mode(); }
    AntennaeInfo *antennae() const { return mode()->emiMeasure()->antennaeInfo(); }
    LimitMarkerBase *line() const { return antennae()->antennaeLine(); }
    QTableWidget *table() const
    {
        return panel->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    }
    QComboBox *box(const char *name) const
    {
        return panel->findChild<QComboBox *>(QLatin1String(name));
    }
    LineEdit *editor(const char *name) const
    {
        return panel->findChild<LineEdit *>(QLatin1String(name));
    }
    QStringList expectedRow(int r, const LimitPoint &p) const
    {
        // Row numbers shown to the user count from 1, and the units are part of the cell texts.
        // Row 3 with 60 MHz and 13 dB gives "4", "60.000000 MHz" and "13.00 dB".
        return {QString::number(r + 1), FreqVariant(p.frequency, FreqVariant::Hz).toString(true, 0),
                DecibelVariant(p.level).toString()};
    }
    // count points in the line and a row for each.
    void fill(int count)
    {
        // Setting the points changes the line; the signal then makes the panel build its rows from
        // it. Callers read the table right after this, so it relies on the signal being handled at
        // once.
        line()->setPoints(antennaPoints(count));
        emit antennae()->updateTable(line());
    }
    void farField()
    {
        // Goes through the way box as a user would, so the mode and the enabled state of the
        // controls change together.
        actOnPanel(panel.get(), QStringLiteral("measureWayBox"), Choose, QStringLiteral("远场"), 0);
    }
    void mark() const
    {
        // Overwrites the three cells of each row with a text no refresh would produce, so a row
        // written again later gives itself away. The items must exist, so the table has to be
        // filled first.
        for (int r = 0; r < table()->rowCount(); ++r)
            for (int c = 0; c < 3; ++c)
                table()->item(r, c)->setText(QStringLiteral("x"));
    }
    // True only while none of the three cells has been rewritten since mark().
    bool rowMarked(int r) const { return rowTexts(table(), r) == QStringList({"x", "x", "x"}); }
    QStringList loadCommands() const
    {
        return commands.filter(QStringLiteral(":MMEMory:LOAD:ANTennae"));
    }

    // Declared first because the constructor and the panel need its mode, and therefore destroyed
    // last.
    EmiDisplayFixture fixture;
    QStringList commands;
    QStringList notices;
    std::unique_ptr<EMIAntennaForm> panel;
};

} // namespace

// Qt Test runs the private slots in the order declared here and calls a slot ending in _data for
// the rows of the test of that name. No test builds on another, since the scene is made anew in
// each.
class TestEmiAntennaForm : public QObject
{
    Q_OBJECT

private slots:
    void startsAsDesigned();
    void onlyFarFieldEdits();
    void clickShowsThePoint();
    void factorTypedChangesItsRowOnly();
    void factorIsClamped_data();
    void factorIsClamped();
    void pointButtonsReshapeTheTable();
    void fullTableTakesNoPoint();
    void saveNameCarriesTheLocalTime();
    void equalCountLoadRefreshesTheCells();
    void chosenConfigurationSurvivesARefresh();
    void emptyListLoadsNothing();
    void loadedPointsReachTheTable();
    void languageChangeKeepsTheWay();
};

void TestEmiAntennaForm::startsAsDesigned()
{
    EmiantennaformScene scene;
    QCOMPARE(scene.table()->rowCount(), 0);
    QCOMPARE(headerTexts(scene.table()), QStringList({"序号", "频率", "天线因子"}));
    QCOMPARE(scene.editor("freqEdit")->text(), QStringLiteral("0"));
    QCOMPARE(scene.editor("antennaDivisorEdit")->text(), QStringLiteral("0"));
    QCOMPARE(scene.box("measureWayBox")->currentText(), QStringLiteral("近场"));
    QCOMPARE(scene.box("antennaeFilesBox")->count(), 0);
    // Near field is displayed already, yet the controls are still enabled: the panel has not yet
    // been refreshed from the mode. The next test sends that refresh and finds them disabled.
    for (const char *name : editingControls)
        QVERIFY2(scene.panel->findChild<QWidget *>(QLatin1String(name))->isEnabled(), name);
}

void TestEmiAntennaForm::onlyFarFieldEdits()
{
    EmiantennaformScene scene;
    // Emitting the signal by hand makes the panel take over the mode's state, which starts in near
    // field.
    emit scene.mode()->showSignal();
    QVERIFY(!scene.mode()->isRadiationMeasEnabled());
    for (const char *name : editingControls)
        QVERIFY2(!scene.panel->findChild<QWidget *>(QLatin1String(name))->isEnabled(), name);
    // The way box has to stay usable in near field, as it is the control that leads back to far
    // field.
    QVERIFY(scene.box("measureWayBox")->isEnabled());
    QVERIFY(scene.box("antennaeFilesBox")->isEnabled());
    QVERIFY(scene.table()->isEnabled());

    scene.farField();
    QVERIFY(scene.mode()->isRadiationMeasEnabled());
    QCOMPARE(scene.box("measureWayBox")->currentIndex(), 1);
    for (const char *name : editingControls)
        QVERIFY2(scene.panel->findChild<QWidget *>(QLatin1String(name))->isEnabled(), name);

    // Going back must disable the controls again, so the state follows the way in both directions
    // and not just on the first refresh.
    actOnPanel(scene.panel.get(), QStringLiteral("measureWayBox"), Choose, QStringLiteral("近场"),
               0);
    QVERIFY(!scene.mode()->isRadiationMeasEnabled());
    for (const char *name : editingControls)
        QVERIFY2(!scene.panel->findChild<QWidget *>(QLatin1String(name))->isEnabled(), name);
}

void TestEmiAntennaForm::clickShowsThePoint()
{
    EmiantennaformScene scene;
    // The click below needs real cell positions, so the window is sized, shown and waited for
    // before anything is measured.
    scene.panel->resize(1078, 319);
    scene.panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(scene.panel.get()));
    scene.fill(6);
    QCOMPARE(scene.table()->rowCount(), 6);
    for (int r = 0; r < 6; ++r)
        QCOMPARE(rowTexts(scene.table(), r), scene.expectedRow(r, scene.line()->points().at(r)));
    // Row 3 holds 30 + 3 * 10 = 60 MHz and 10 + 3 = 13 dB, the values both editors must show after
    // the click.
    QTableWidgetItem *item = scene.table()->item(3, 1);
    // The cell's rectangle is in viewport coordinates, so the click is sent to the viewport and
    // not to the table around it.
    QTest::mouseClick(scene.table()->viewport(), Qt::LeftButton, {},
                      scene.table()->visualItemRect(item).center());
    QCOMPARE(scene.line()->selectedRow(), 3);
    QCOMPARE(scene.editor("freqEdit")->text(), QStringLiteral("60.000000 MHz"));
    QCOMPARE(scene.editor("antennaDivisorEdit")->text(), QStringLiteral("13.00"));
    // A row the line lacks selects nothing.
    scene.panel->selectRow(6);
    // Indexes run from 0 to 5 here. An index past them must leave the earlier selection as it was,
    // not clear it.
    QCOMPARE(scene.line()->selectedRow(), 3);
}

void TestEmiAntennaForm::factorTypedChangesItsRowOnly()
{
    EmiantennaformScene scene;
    scene.farField();
    scene.fill(5);
    // The factor editor writes to the selected point, so the selection comes before the typing.
    // The cells are marked after it, so that a redraw caused by selecting cannot pass for one
    // caused by typing.
    scene.antennae()->selectPoint(2);
    scene.mark();
    scene.commands.clear();
    actOnPanel(scene.panel.get(), QStringLiteral("antennaDivisorEdit"), Typed,
               QStringLiteral("12.3"), 0);
    QCOMPARE(scene.line()->points().at(2).level, 12.3);
    // Compared from column 1 on, leaving out the row number. Point 2 keeps its 30 + 2 * 10 = 50
    // MHz while the factor goes from 12 to 12.3.
    QCOMPARE(rowTexts(scene.table(), 2, 1),
             QStringList({FreqVariant(50e6, FreqVariant::Hz).toString(true, 0), "12.30 dB"}));
    for (int r : {0, 1, 3, 4})
        QVERIFY2(scene.rowMarked(r), qPrintable(QString::number(r)));
    QCOMPARE(scene.editor("antennaDivisorEdit")->text(), QStringLiteral("12.30"));
    // Points count from 1 in the commands, so index 2 is ANT3. Exactly one such command may follow
    // from one entry.
    QCOMPARE(scene.commands.filter(QStringLiteral("ANT3")).size(), 1);
}

void TestEmiAntennaForm::factorIsClamped_data()
{
    // The accepted range is 0 to 120 dB. One value lies beyond each end, and the low one is typed
    // with its unit.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("above 120 dB") << "150"
                                  << "120.00 dB";
    QTest::newRow("below 0 dB") << "-3 dB"
                                << "0.00 dB";
}

void TestEmiAntennaForm::factorIsClamped()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    EmiantennaformScene scene;
    scene.farField();
    scene.fill(3);
    // Point 1 starts at 11 dB, so neither expected text can come from a cell that was left alone.
    scene.antennae()->selectPoint(1);
    actOnPanel(scene.panel.get(), QStringLiteral("antennaDivisorEdit"), Typed, typed, 0);
    QCOMPARE(scene.table()->item(1, 2)->text(), shown);
}

void TestEmiAntennaForm::pointButtonsReshapeTheTable()
{
    EmiantennaformScene scene;
    scene.farField();
    actOnPanel(scene.panel.get(), QStringLiteral("addLimitBtn"), Click, QString(), 0);
    actOnPanel(scene.panel.get(), QStringLiteral("addLimitBtn"), Click, QString(), 0);
    QCOMPARE(scene.table()->rowCount(), 2);
    // Nothing was selected by hand, so this shows that the point added last is the one the editors
    // work on.
    actOnPanel(scene.panel.get(), QStringLiteral("freqEdit"), Typed, QStringLiteral("80 MHz"), 0);
    QCOMPARE(scene.table()->item(1, 1)->text(), QStringLiteral("80.000000 MHz"));
    scene.antennae()->selectPoint(0);
    // The 80 MHz point moves from row 1 to row 2, and its number has to follow. The deletion below
    // removes a row ahead of it and brings it back to row 1.
    actOnPanel(scene.panel.get(), QStringLiteral("insertLimitBtn"), Click, QString(), 0);
    QCOMPARE(scene.table()->rowCount(), 3);
    QCOMPARE(rowTexts(scene.table(), 2), scene.expectedRow(2, scene.line()->points().at(2)));
    actOnPanel(scene.panel.get(), QStringLiteral("deleteLimitBtn"), Click, QString(), 0);
    QCOMPARE(scene.table()->rowCount(), 2);
    QCOMPARE(rowTexts(scene.table(), 1, 1, 1), QStringList{"80.000000 MHz"});
    actOnPanel(scene.panel.get(), QStringLiteral("clearAllLimitBtn"), Click, QString(), 0);
    QCOMPARE(scene.table()->rowCount(), 0);
}

void TestEmiAntennaForm::fullTableTakesNoPoint()
{
    EmiantennaformScene scene;
    scene.farField();
    scene.fill(AntennaeInfo::maxPoints);
    for (const char *button : {"addLimitBtn", "insertLimitBtn"}) {
        // Cleared for each button, so comparing the whole list shows that one click gives exactly
        // one notice.
        scene.notices.clear();
        actOnPanel(scene.panel.get(), QLatin1String(button), Click, QString(), 0);
        QCOMPARE(scene.notices, QStringList{QStringLiteral("超过最大点数")});
        QCOMPARE(scene.line()->pointCount(), AntennaeInfo::maxPoints);
        QCOMPARE(scene.table()->rowCount(), AntennaeInfo::maxPoints);
    }
}

void TestEmiAntennaForm::saveNameCarriesTheLocalTime()
{
    EmiantennaformScene scene;
    scene.farField();
    scene.commands.clear();
    actOnPanel(scene.panel.get(), QStringLiteral("saveLineBtn"), Click, QString(), 0);
    const QStringList stores = scene.commands.filter(QStringLiteral(":MMEMory:STORe:ANTennae"));
    QCOMPARE(stores.size(), 1);
    // Everything after the first space is the file name. The real clock is running here, so only
    // its form can be checked: eight digits, an underscore and six digits.
    const QString name = stores.first().section(QLatin1Char(' '), 1);
    QVERIFY2(QRegularExpression(QStringLiteral("^antGain_\\d{8}_\\d{6}$")).match(name).hasMatch(),
             qPrintable(name));

    // A fixed clock makes the whole name predictable. The one-digit month and second show the
    // padding with zeros, and hour 15 shows the 24-hour count.
    const QDateTime fixed(QDate(2024, 1, 31), QTime(15, 45, 2));
    scene.panel->setClock([fixed] { return fixed; });
    scene.commands.clear();
    actOnPanel(scene.panel.get(), QStringLiteral("saveLineBtn"), Click, QString(), 0);
    QCOMPARE(scene.commands.first(),
             scpiStoreAntennaeCmd(QStringLiteral("antGain_20240131_154502")));
    // The instrument's list names it with ".ant": the save is confirmed.
    scene.mode()->applyDeviceValue(0x5061, QStringLiteral("a.ant,antGain_20240131_154502.ant"), 0);
    // The notice comes with the list that contains the new name, not with the click. The list has
    // two names, so the box has two entries.
    QCOMPARE(scene.notices.last(), QStringLiteral("保存天线配置成功"));
    QCOMPARE(scene.box("antennaeFilesBox")->count(), 2);
}

// A configuration of as many points as the table has rows, other factors.
void TestEmiAntennaForm::equalCountLoadRefreshesTheCells()
{
    EmiantennaformScene scene;
    scene.fill(4);
    // Frequencies and row count stay the same while the factors go from 10..13 to 40..43. A table
    // that redraws only when the count changes would keep the old texts.
    const QVector<LimitPoint> loaded = antennaPoints(4, 40.0);
    scene.mode()->applyDeviceValue(0x505E, gainReply(loaded), 0);
    // The model is checked first, 40 + 3 = 43 dB, so a failure below points to the table and not
    // to the reading of the reply.
    QCOMPARE(scene.line()->points().at(3).level, 43.0);
    for (int r = 0; r < 4; ++r)
        QCOMPARE(rowTexts(scene.table(), r), scene.expectedRow(r, loaded.at(r)));
}

void TestEmiAntennaForm::chosenConfigurationSurvivesARefresh()
{
    EmiantennaformScene scene;
    scene.farField();
    scene.mode()->applyDeviceValue(0x5061, QStringLiteral("a.ant,b.ant,c.ant"), 0);
    QCOMPARE(scene.box("antennaeFilesBox")->currentText(), QStringLiteral("a.ant"));
    actOnPanel(scene.panel.get(), QStringLiteral("antennaeFilesBox"), Choose,
               QStringLiteral("b.ant"), 0);
    emit scene.mode()->showSignal();
    // A refresh must neither add the names a second time nor drop the choice; the load command
    // then proves that the choice still counts.
    QCOMPARE(scene.box("antennaeFilesBox")->count(), 3);
    actOnPanel(scene.panel.get(), QStringLiteral("loadBtn"), Click, QString(), 0);
    QCOMPARE(scene.loadCommands(), QStringList{scpiLoadAntennaeCmd(QStringLiteral("b.ant"))});

    // A list without the chosen entry starts again at its first.
    scene.mode()->applyDeviceValue(0x5061, QStringLiteral("c.ant,d.ant"), 0);
    QCOMPARE(scene.box("antennaeFilesBox")->currentText(), QStringLiteral("c.ant"));
}

void TestEmiAntennaForm::emptyListLoadsNothing()
{
    EmiantennaformScene scene;
    scene.farField();
    // Without an entry there is no file to name, so the click must end with neither a command nor
    // a notice.
    QCOMPARE(scene.box("antennaeFilesBox")->count(), 0);
    scene.commands.clear();
    actOnPanel(scene.panel.get(), QStringLiteral("loadBtn"), Click, QString(), 0);
    QVERIFY(scene.commands.isEmpty());
    QVERIFY(scene.notices.isEmpty());
}

// The instrument's answer to the load's query comes back as a reply to the
// mode; one nobody asked for changes nothing.
void TestEmiAntennaForm::loadedPointsReachTheTable()
{
    EmiantennaformScene scene;
    scene.farField();
    // Two rows against five stored points, so the row count alone tells whether the reply was
    // taken.
    scene.fill(2);
    const QVector<LimitPoint> stored = antennaPoints(5, 20.0);
    scene.mode()->onReceived(Content{0x505E, 0, gainReply(stored)});
    QCOMPARE(scene.table()->rowCount(), 2);

    // The load needs a file to name. The click then sends the query that makes the very same
    // reply, ignored above, acceptable.
    scene.mode()->applyDeviceValue(0x5061, QStringLiteral("a.ant"), 0);
    actOnPanel(scene.panel.get(), QStringLiteral("loadBtn"), Click, QString(), 0);
    scene.mode()->onReceived(Content{0x505E, 0, gainReply(stored)});
    QCOMPARE(scene.table()->rowCount(), 5);
    for (int r = 0; r < 5; ++r)
        QCOMPARE(rowTexts(scene.table(), r), scene.expectedRow(r, stored.at(r)));
    QCOMPARE(scene.notices.last(), QStringLiteral("加载天线成功"));
}

void TestEmiAntennaForm::languageChangeKeepsTheWay()
{
    EmiantennaformScene scene;
    scene.farField();
    scene.fill(2);
    MarkingTranslator translator("EMIAntennaForm");
    QCoreApplication::installTranslator(&translator);
    // Widgets get the language change as a posted event, so the event loop has to run before their
    // texts are compared.
    QCoreApplication::processEvents();
    // Translating the items must not reset the box to near field, as the mode would still be in
    // far field.
    QCOMPARE(scene.box("measureWayBox")->currentIndex(), 1);
    QCOMPARE(scene.box("measureWayBox")->itemText(0), QStringLiteral("EN:近场"));
    QCOMPARE(scene.panel->findChild<QPushButton *>(QStringLiteral("loadBtn"))->text(),
             QStringLiteral("EN:载入天线配置"));
    QCOMPARE(headerTexts(scene.table()).last(), QStringLiteral("EN:天线因子"));
    QCOMPARE(scene.table()->rowCount(), 2);
    QCoreApplication::removeTranslator(&translator);
}

// Supplies main() with a QApplication. The moc include after it is needed because a class with
// Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TestEmiAntennaForm)
#include "tst_emiantennaform.moc"
