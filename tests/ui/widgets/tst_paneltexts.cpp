#include "core/values/freqvariant.h"
#include "ui/widgets/paneltexts.h"

#include <QtTest>

// The value texts every panel writes into its editors, one copy for the
// analysis and the EMI panels alike.
class TestPanelTexts : public QObject
{
    Q_OBJECT
private slots:
    void frequencyText_data();
    void frequencyText();
    void numberPart_data();
    void numberPart();
};

void TestPanelTexts::frequencyText_data()
{
    QTest::addColumn<QVariant>("hz");
    QTest::addColumn<QString>("text");
    QTest::newRow("number") << QVariant(5e6) << "5.000000 MHz";
    QTest::newRow("FreqVariant") << QVariant(FreqVariant(1.5, FreqVariant::GHz))
                                 << "1.500000000 GHz";
    QTest::newRow("below a kHz") << QVariant(200.0) << "200 Hz";
    // No number is an empty editor, not a made-up 0 Hz.
    QTest::newRow("null FreqVariant") << QVariant(FreqVariant()) << "";
    QTest::newRow("text") << QVariant(QStringLiteral("wide")) << "";
}

void TestPanelTexts::frequencyText()
{
    QFETCH(QVariant, hz);
    QTEST(::frequencyText(hz), "text");
}

void TestPanelTexts::numberPart_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("number");
    QTest::newRow("level") << "-20.00 dBm" << "-20.00";
    QTest::newRow("two blanks") << "10.00  dB" << "10.00";
    QTest::newRow("number alone") << "3" << "3";
    QTest::newRow("empty") << "" << "";
}

void TestPanelTexts::numberPart()
{
    QFETCH(QString, text);
    QTEST(::numberPart(text), "number");
}

QTEST_MAIN(TestPanelTexts)
#include "tst_paneltexts.moc"
