#include "demod/demodam.h"
#include "demod/demodbw.h"
#include "demod/demodfm.h"
#include "demod/demodpm.h"
#include "demod/demodstatistics.h"
#include "support/demoddisplayfixture.h"
#include "support/keeppicture.h"
#include "ui/display/frames/modulationwaveform.h"
#include "ui/panels/demod/modulationform.h"
#include "ui/panels/demod/modulationresulttext.h"

#include <QHeaderView>
#include <QLabel>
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
    void recordTooShortReadsDashesAndSaysWhy_data();
    void recordTooShortReadsDashesAndSaysWhy();
    void statisticsRestartWithTheirSettings_data();
    void statisticsRestartWithTheirSettings();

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
    QTest::newRow("AM") << int(DemodMode::AM) << "深度";
    QTest::newRow("FM") << int(DemodMode::FM) << "偏差";
    QTest::newRow("PM") << int(DemodMode::PM) << "相位";
}

void ModulationFormTest::typeRowByType()
{
    QFETCH(int, type);
    QFETCH(QString, title);
    DemodMode *mode = fixture->mode();
    mode->modeSwitchSlot(DemodMode::PM);
    mode->modeSwitchSlot(type);
    QCOMPARE(cell(2, 0), title);
    // The type switch restarted every statistic: none holds a reading, and
    // the table says so at once and after any measurement's signal, which
    // refreshes it from the current one.
    for (int refresh = 0; refresh < 2; ++refresh) {
        for (int row = 1; row < 5; ++row)
            for (int column = 1; column < 5; ++column)
                QCOMPARE(cell(row, column), QStringLiteral("--"));
        emit mode->amMeasure()->updateTable();
    }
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

namespace {

// `periods` of a tone across 2,048 samples: an AM envelope of 50 % depth, or
// the phase increments of an FM signal of 10 kHz deviation at IF bandwidth
// ifbw, a little noise-like second tone on both.
QVector<double> toneRecord(int type, double periods, double ifbw)
{
    QVector<double> values(2048);
    for (int i = 0; i < values.size(); ++i) {
        // Rising through its mean early on, where the trigger fires.
        const double tone = std::sin(2 * M_PI * periods * i / 2048 - 0.3);
        const double hum = 0.001 * std::sin(2 * M_PI * 317.3 * i / 2048);
        values[i] =
            type == DemodMode::AM ? 1.0 + 0.5 * tone + hum : 2 * M_PI * 10e3 / ifbw * (tone + hum);
    }
    return values;
}

} // namespace

// At the widest IF bandwidth, 3 MHz, a record of 2,048 samples is 0.683 ms
// long: a 1 kHz tone fills 0.68 of a period, too little to read a rate from.
// The table reads "--" and the line beneath it says why, until a record
// holds its tone again.
void ModulationFormTest::recordTooShortReadsDashesAndSaysWhy_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("AM") << int(DemodMode::AM);
    QTest::newRow("FM") << int(DemodMode::FM);
}

void ModulationFormTest::recordTooShortReadsDashesAndSaysWhy()
{
    QFETCH(int, type);
    DemodMode *mode = fixture->mode();
    mode->modeSwitchSlot(type);
    constexpr double widest = 3e6;
    mode->demodBw()->setRbwShown(widest, false);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QLabel *note = form->rateNote();
    QVERIFY(note);
    QVERIFY(!note->isVisible());

    mode->measureWaveform(toneRecord(type, 1e3 * 2048 / widest, widest));
    for (int row = 1; row < 5; ++row)
        for (int column = 1; column < 5; ++column)
            QCOMPARE(cell(row, column), QStringLiteral("--"));
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), QStringLiteral("记录不足两个调制周期，无法测量频率：请减小中频带宽"));
    keepPicture(form.get(), QStringLiteral("record-too-short-%1.png").arg(type));

    // Twenty periods a record read the rate; the reason goes.
    mode->measureWaveform(toneRecord(type, 20, widest));
    QVERIFY2(cell(1, 1) != QStringLiteral("--"), "no rate from twenty periods");
    QVERIFY(!note->isVisible());
    QVERIFY(note->text().isEmpty());
}

// The statistics summarise one IF bandwidth and one carrier: a change of
// either restarts them, and the table shows "--" until readings come of the
// new settings, rather than the old ones' extremes beside a current "--".
// The instrument confirming the bandwidth already in force restarts nothing.
void ModulationFormTest::statisticsRestartWithTheirSettings_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("restarts");
    QTest::newRow("IF bandwidth narrowed") << "ifbw" << true;
    QTest::newRow("carrier moved") << "carrier" << true;
    QTest::newRow("same IF bandwidth confirmed") << "same ifbw" << false;
    QTest::newRow("same carrier set") << "same carrier" << false;
}

void ModulationFormTest::statisticsRestartWithTheirSettings()
{
    QFETCH(QString, change);
    QFETCH(bool, restarts);
    DemodMode *mode = fixture->mode();
    mode->modeSwitchSlot(DemodMode::FM);
    const double ifbw = 102400.0;
    mode->demodBw()->setRbwShown(ifbw, false);
    mode->measureWaveform(toneRecord(DemodMode::FM, 20, ifbw));
    mode->measureWaveform(toneRecord(DemodMode::FM, 25, ifbw));
    const DemodMeasure *fm = mode->fmMeasure();
    QCOMPARE(fm->rateStatistics().count(), 2u);
    const QString maximum = cell(1, 2);
    QVERIFY2(maximum.endsWith(QLatin1String("kHz")), qPrintable(maximum));

    if (change == QLatin1String("ifbw"))
        mode->demodBw()->setRbwShown(ifbw / 2, false);
    else if (change == QLatin1String("same ifbw"))
        mode->demodBw()->setRbwShown(ifbw, false);
    else if (change == QLatin1String("carrier"))
        mode->setCarrier(mode->carrier() + 1e6);
    else
        mode->setCarrier(mode->carrier());

    if (!restarts) {
        QCOMPARE(fm->rateStatistics().count(), 2u);
        QCOMPARE(cell(1, 2), maximum);
        return;
    }
    for (const DemodMeasure *measure : mode->measures())
        QCOMPARE(measure->rateStatistics().count(), 0u);
    for (int row = 1; row < 5; ++row)
        for (int column = 1; column < 5; ++column)
            QCOMPARE(cell(row, column), QStringLiteral("--"));
    // A record whose rate cannot be read: "--" throughout, none of the
    // earlier settings' rates beside it.
    mode->measureWaveform(toneRecord(DemodMode::FM, 0.5, mode->demodBw()->rbw().toDouble()));
    QCOMPARE(cell(1, 1), QStringLiteral("--"));
    for (int column = 2; column < 5; ++column)
        QCOMPARE(cell(1, column), QStringLiteral("--"));
}

QTEST_MAIN(ModulationFormTest)
#include "tst_modulationform.moc"
