/*
 * Runs one entry slot of a fresh EMIMode per data row and compares everything the mode then sends,
 * text and scope, with the row. The action column picks the slot and the value column is the entry
 * passed to it. Both signals, send and sendSync, feed the same two lists, so entry i of one
 * belongs to entry i of the other and a surplus command fails the row. The catalogue and the
 * profile are loaded once, before the first row.
 */
#include "emi/emibw.h"
#include "emi/emifixture.h"
#include "emi/emifreq.h"
#include "emi/emimode.h"
#include "emi/emisweep.h"
#include "link/scpi/scpicatalogue.h"
#include "support/shippedscpiprofile.h"

#include <QtTest>

#include <memory>

// The commands of the EMI receiver's frequency, bandwidth and sweep groups
// as the mode passes them on: text, and the synchronisation scope of those
// the instrument couples other settings to (-1: plain commands).
class tst_EMICommands : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void commandTexts_data();
    void commandTexts();
};

void tst_EMICommands::initTestCase()
{
    loadScpiCatalogue();
    QVERIFY(loadShippedScpiProfile());
}

void tst_EMICommands::commandTexts_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("texts");
    // The integer value of a SyncScope: in these rows 0 goes with the frequency commands and 2
    // with the bandwidth commands.
    QTest::addColumn<int>("scope");

    QTest::newRow("meter frequency")
        << "meter"
        << "165 MHz" << QStringList{":SENSe:EMI:FREQuency:METer 165000000"} << 0;
    // The fraction has to survive; rounding to whole hertz would send 30000.
    QTest::newRow("meter frequency, a fraction of a hertz")
        << "meter"
        << "30000.25" << QStringList{":SENSe:EMI:FREQuency:METer 30000.25"} << 0;
    QTest::newRow("span") << "span"
                          << "100 MHz" << QStringList{":SENSe:FREQuency:SPAN 100000000"} << 0;
    QTest::newRow("scan RBW") << "rbw"
                              << "120 kHz" << QStringList{":SENSe:BANDwidth:RESolution 120000"}
                              << 2;
    QTest::newRow("meter RBW") << "meterRbw"
                               << "9 kHz" << QStringList{":SENSe:EMI:METer:BANDwidth 9000"} << 2;
    // Dwell times go out with a unit and six decimals, in milliseconds here and in seconds in the
    // next row.
    QTest::newRow("meter dwell") << "meterDwell"
                                 << "10 ms" << QStringList{":SENSe:EMI:METer:DWELltime 10.000000ms"}
                                 << -1;
    QTest::newRow("meter dwell in s")
        << "meterDwell"
        << "1 s" << QStringList{":SENSe:EMI:METer:DWELltime 1.000000s"} << -1;
    QTest::newRow("scan dwell") << "scanDwell"
                                << "5 ms"
                                << QStringList{":SENSe:EMI:SCAN:SEGMent1:DWELltime 5.000000ms"}
                                << -1;
    QTest::newRow("RBW step") << "rbwStep"
                              << "1"
                              << QStringList{":SENSe:EMI:SCAN:SEGMent1:BANDwidth:RESolution:STEP 1"}
                              << -1;
    QTest::newRow("scan single") << "scanSwitch"
                                 << "1" << QStringList{":SENSe:EMI:SCAN:SINGle:STATe SINGLE"} << -1;
    QTest::newRow("scan continuous")
        << "scanSwitch"
        << "0" << QStringList{":SENSe:EMI:SCAN:SINGle:STATe CONT"} << -1;
    // Both copies must be listed, since the lists are compared whole and in order.
    QTest::newRow("meter single goes out twice")
        << "meterSwitch"
        << "1"
        << QStringList{":SENSe:EMI:METer:SINGle:STATe SINGLE",
                       ":SENSe:EMI:METer:SINGle:STATe SINGLE"}
        << -1;
    QTest::newRow("single count") << "count"
                                  << "12" << QStringList{":SENSe:EMI:SCAN:SINGle:COUNt 12"} << -1;
}

void tst_EMICommands::commandTexts()
{
    QFETCH(QString, action);
    QFETCH(QString, value);
    QFETCH(QStringList, texts);
    QFETCH(int, scope);
    // Declared before the mode, so it is in place when the mode is built and is destroyed after
    // it.
    EmiDeviceLimits limits;
    EMIMode mode;
    // Called before the connections are made, so whatever preset() sends is not recorded.
    mode.preset();
    QStringList sent;
    QList<int> scopes;
    // On failure QCOMPARE returns only from the lambda; the command is then absent from both lists
    // as well.
    connect(&mode, &SpectrumBase::send, this, [&](Content c) {
        QCOMPARE(c.code, quint64(0));
        sent << c.text;
        scopes << -1;
    });
    connect(&mode, &SpectrumBase::sendSync, this, [&](Content c, SyncScope s) {
        QCOMPARE(c.code, quint64(0));
        sent << c.text;
        scopes << int(s);
    });

    // An action that no branch names ends in the last one, the count slot, so a new action needs
    // its own branch.
    if (action == QLatin1String("meter"))
        mode.emiFreq()->meterInputSlot(value);
    else if (action == QLatin1String("span"))
        mode.emiFreq()->spanInputSlot(value);
    else if (action == QLatin1String("rbw"))
        mode.emiBw()->rbwInputSlot(value);
    else if (action == QLatin1String("meterRbw"))
        mode.emiBw()->meterRbwInputSlot(value);
    else if (action == QLatin1String("meterDwell"))
        mode.emiSweep()->meterDTInputSlot(value);
    else if (action == QLatin1String("scanDwell"))
        mode.emiSweep()->timeInputSlot(value);
    else if (action == QLatin1String("rbwStep"))
        mode.emiSweep()->rbwStepInputSlot(value);
    else if (action == QLatin1String("scanSwitch"))
        mode.emiSweep()->scanSwitchSlot(value == QLatin1String("1"));
    else if (action == QLatin1String("meterSwitch"))
        mode.emiSweep()->meterSwitchSlot(value == QLatin1String("1"));
    else
        mode.emiSweep()->singleCntInputSlot(value);

    QCOMPARE(sent, texts);
    // The one scope of the row is repeated for each text: two texts and -1 give {-1, -1}.
    QCOMPARE(scopes, QList<int>() << QVector<int>(texts.size(), scope).toList());
}

QTEST_MAIN(tst_EMICommands)
#include "tst_emicommands.moc"
