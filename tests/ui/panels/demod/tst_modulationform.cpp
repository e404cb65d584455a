#include "demod/demodam.h"
#include "demod/demodbw.h"
#include "demod/demodfm.h"
#include "demod/demodpm.h"
#include "demod/demodstatistics.h"
#include "support/demoddisplayfixture.h"
#include "ui/display/frames/modulationwaveform.h"
#include "ui/panels/demod/modulationform.h"
#include "ui/panels/demod/modulationresulttext.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QtTest>

#include <memory>

// The demodulation result panel: the waveform frame above a table of the
// current measurement's statistics, which only displays.
class ModulationFormTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void titlesAndEmptyValuesBeforeTheFirstResult();
    void resultTexts_data();
    void resultTexts();
    void valuesOfTheCurrentMeasurement();
    void rateBeyondTheIfReadsDashes();
    void typeRowByType_data();
    void typeRowByType();
    void languageChangeShowsTheDepthTitleUntilTheNextRefresh();
    void tableTakesNoInput();

private:
    QString cell(int row, int column) const { return table()->item(row, column)->text(); }
    QTableWidget *table() const { return form->table(); }

    std::unique_ptr<DemodDisplayFixture> fixture;
    std::unique_ptr<ModulationForm> form;
};

void ModulationFormTest::init()
{
    fixture = std::make_unique<DemodDisplayFixture>();
    form = std::make_unique<ModulationForm>();
}

void ModulationFormTest::cleanup()
{
    form.reset();
    fixture.reset();
}

void ModulationFormTest::titlesAndEmptyValuesBeforeTheFirstResult()
{
    QCOMPARE(form->objectName(), QStringLiteral("ModulationForm"));
    QVERIFY(form->waveForm());
    QCOMPARE(form->waveForm()->objectName(), QStringLiteral("showWidget"));
    QCOMPARE(table()->rowCount(), 5);
    QCOMPARE(table()->columnCount(), 5);
    const QStringList columns{"当前", "最大值", "最小值", "平均"};
    const QStringList rows{"频率", "深度", "失真度", "信纳比"};
    for (int i = 1; i < 5; ++i) {
        QCOMPARE(cell(0, i), columns[i - 1]);
        QCOMPARE(cell(i, 0), rows[i - 1]);
        QVERIFY(table()->item(0, i)->font().bold());
        QVERIFY(table()->item(i, 0)->font().bold());
        for (int column = 1; column < 5; ++column) {
            QTableWidgetItem *item = table()->item(i, column);
            QVERIFY(item);
            QVERIFY(item->text().isEmpty());
            QCOMPARE(item->textAlignment(), int(Qt::AlignCenter));
        }
    }
    QVERIFY(!table()->item(0, 0)->font().bold());
    QVERIFY(cell(0, 0).isEmpty());
}

void ModulationFormTest::resultTexts_data()
{
    QTest::addColumn<bool>("frequency");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("text");
    QTest::newRow("rate 1 kHz") << true << 1000.0 << ""
                                << "1.000 kHz";
    QTest::newRow("rate 400 Hz") << true << 400.0 << ""
                                 << "400 Hz";
    QTest::newRow("fractional rate") << true << 12.5 << ""
                                     << "12.50 Hz";
    QTest::newRow("deviation 75 kHz") << true << 75000.0 << ""
                                      << "75.000 kHz";
    QTest::newRow("no signal") << true << 0.0 << ""
                               << "0 Hz";
    QTest::newRow("rate not measured") << true << qQNaN() << ""
                                       << "--";
    QTest::newRow("depth") << false << 30.5 << "%"
                           << "30.5%";
    QTest::newRow("phase") << false << 1.25 << " rad"
                           << "1.25 rad";
    QTest::newRow("six digits") << false << 0.785398163 << " rad"
                                << "0.785398 rad";
    QTest::newRow("tiny") << false << 1e-5 << " dB"
                          << "1e-05 dB";
    QTest::newRow("large") << false << 1.25e6 << "%"
                           << "1.25e+06%";
}

void ModulationFormTest::resultTexts()
{
    QFETCH(bool, frequency);
    QFETCH(double, value);
    QFETCH(QString, unit);
    QFETCH(QString, text);
    QCOMPARE(frequency ? ModulationResultText::frequency(value)
                       : ModulationResultText::number(value, unit),
             text);
}

void ModulationFormTest::valuesOfTheCurrentMeasurement()
{
    DemodMode *mode = fixture->mode();
    mode->demodBw()->setRbwShown(102400.0, false);
    mode->measureWaveform(amEnvelope());
    mode->measureWaveform(amEnvelope(25));
    const DemodMeasure *am = mode->amMeasure();
    QCOMPARE(am->rateStatistics().count(), 2u);
    const QVector<QStringList> expected{
        ModulationResultText::frequencies(am->rateStatistics()),
        ModulationResultText::numbers(am->valueStatistics(), QStringLiteral("%")),
        ModulationResultText::numbers(am->distortionStatistics(), QStringLiteral("%")),
        ModulationResultText::numbers(am->sinadStatistics(), QStringLiteral(" dB"))};
    for (int row = 1; row < 5; ++row)
        for (int column = 1; column < 5; ++column)
            QCOMPARE(cell(row, column), expected[row - 1][column - 1]);
    // Rates of 20 and 25 periods in 2,048 samples at 102.4 kHz: about 1 kHz
    // and 1.25 kHz, the later one current.
    QVERIFY2(cell(1, 1).startsWith(QLatin1String("1.2")), qPrintable(cell(1, 1)));
    QCOMPARE(cell(1, 2), cell(1, 1));
    QVERIFY(cell(1, 3) != cell(1, 1));
}

// An FM tone of 10 kHz deviation at 45 kHz takes 110 kHz by Carson's rule,
// more than the 102.4 kHz IF: its rate is not measured. The current column
// says so; the statistics keep the 1 kHz tone measured before.
void ModulationFormTest::rateBeyondTheIfReadsDashes()
{
    DemodMode *mode = fixture->mode();
    mode->modeSwitchSlot(DemodMode::FM);
    const double ifbw = 102400.0;
    mode->demodBw()->setRbwShown(ifbw, false);
    const auto fmTone = [ifbw](double deviation, double rate) {
        QVector<double> increments(2048);
        for (int i = 0; i < increments.size(); ++i)
            increments[i] = 2 * M_PI * deviation / ifbw * std::sin(2 * M_PI * rate * i / ifbw);
        return increments;
    };
    mode->measureWaveform(fmTone(5000.0, 1000.0));
    mode->measureWaveform(fmTone(10000.0, 45000.0));
    const DemodMeasure *fm = mode->fmMeasure();
    QCOMPARE(fm->valueStatistics().count(), 2u);
    QCOMPARE(fm->rateStatistics().count(), 1u);
    form->updateTable();
    QCOMPARE(cell(1, 1), QStringLiteral("--"));
    const DemodStatistics rate = fm->rateStatistics();
    const double kept[] = {rate.max(), rate.min(), rate.average()};
    for (int column = 2; column < 5; ++column) {
        const double hz = kept[column - 2];
        QVERIFY2(std::fabs(hz - 1000.0) <= 1.0, qPrintable(QString::number(hz)));
        QCOMPARE(cell(1, column), ModulationResultText::frequency(hz));
    }
}

void ModulationFormTest::typeRowByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("value");
    QTest::newRow("AM") << int(DemodMode::AM) << "深度"
                        << "0%";
    QTest::newRow("FM") << int(DemodMode::FM) << "偏差"
                        << "0 Hz";
    QTest::newRow("PM") << int(DemodMode::PM) << "相位"
                        << "0 rad";
}

void ModulationFormTest::typeRowByType()
{
    QFETCH(int, type);
    QFETCH(QString, title);
    QFETCH(QString, value);
    DemodMode *mode = fixture->mode();
    mode->modeSwitchSlot(DemodMode::PM);
    mode->modeSwitchSlot(type);
    QCOMPARE(cell(2, 0), title);
    QVERIFY(cell(2, 1).isEmpty());
    // Any measurement's signal refreshes from the current one.
    emit mode->amMeasure()->updateTable();
    for (int column = 1; column < 5; ++column)
        QCOMPARE(cell(2, column), value);
    QCOMPARE(cell(3, 1), QStringLiteral("0%"));
    QCOMPARE(cell(4, 1), QStringLiteral("0 dB"));
}

void ModulationFormTest::languageChangeShowsTheDepthTitleUntilTheNextRefresh()
{
    DemodMode *mode = fixture->mode();
    mode->modeSwitchSlot(DemodMode::FM);
    QCOMPARE(cell(2, 0), QStringLiteral("偏差"));
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(form.get(), &change);
    QCOMPARE(cell(2, 0), QStringLiteral("深度"));
    QCOMPARE(cell(0, 1), QStringLiteral("当前"));
    emit mode->showSignal();
    QCOMPARE(cell(2, 0), QStringLiteral("偏差"));
}

void ModulationFormTest::tableTakesNoInput()
{
    form->resize(802, 600);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QVERIFY(!table()->isEnabled());
    QVERIFY(table()->horizontalHeader()->isHidden());
    QVERIFY(table()->verticalHeader()->isHidden());
    QCOMPARE(table()->editTriggers(), QAbstractItemView::NoEditTriggers);
    const QRect cellRect = table()->visualItemRect(table()->item(2, 2));
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, cellRect.center());
    QTest::mouseDClick(table()->viewport(), Qt::LeftButton, {}, cellRect.center());
    QTest::keyClick(table(), Qt::Key_Down);
    QVERIFY(table()->selectedItems().isEmpty());
    QVERIFY(!table()->selectionModel()->hasSelection());
    QVERIFY(!table()->isPersistentEditorOpen(table()->item(2, 2)));
    // The five columns share the width.
    const int width = table()->columnWidth(0);
    for (int column = 1; column < 5; ++column)
        QVERIFY(qAbs(table()->columnWidth(column) - width) <= 1);
}

QTEST_MAIN(ModulationFormTest)
#include "tst_modulationform.moc"
