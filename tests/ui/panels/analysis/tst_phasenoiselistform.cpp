/*
 * Checks the phase noise result panel against a PhaseNoise model that each test creates for
 * itself. Table rows arrive through the model's updataTable signal, which the tests emit directly
 * with a row number counted from 1 and the row's texts. The progress line follows the model's
 * state and segment instead. A marking translator shows which texts are translated again after a
 * language change. The model is created before the panel and released after it, since the panel is
 * handed a raw pointer.
 */
#include "core/style/usercolors.h"
#include "measure/phasenoise.h"
#include "measure/phasenoisetrace.h"
#include "support/keeppicture.h"
#include "ui/panels/analysis/phasenoiselistform.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTranslator>
#include <QtTest>

#include <memory>

// The phase noise result table: six rows of placeholders that the
// measurement's rows overwrite one at a time.
namespace {

// Marks every text translated in the panel's context.
class PhasenoiselistformMarkingTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // A null string tells Qt that this translator has no answer, so texts of other contexts
        // stay as they are.
        if (qstrcmp(context, "PhaseNoiseListForm") != 0)
            return QString();
        return QStringLiteral("EN:") + QString::fromUtf8(source);
    }
    // A QTranslator with no file loaded reports itself empty, and Qt announces no language change
    // for an empty one.
    bool isEmpty() const override { return false; }
};

// Needs an item in every column; the placeholders provide one from the start.
QStringList phasenoiselistformRowTexts(const QTableWidget *table, int row)
{
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column)
        texts << table->item(row, column)->text();
    return texts;
}

QStringList phasenoiselistformHeaderTexts(const QTableWidget *table)
{
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column)
        texts << table->horizontalHeaderItem(column)->text();
    return texts;
}

} // namespace

class TestPhaseNoiseListForm : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void freshTableHoldsSixEmptyRows();
    void rowsOutsideTheTableAreIgnored_data();
    void rowsOutsideTheTableAreIgnored();
    void rowNeedsExactlyThreeTexts_data();
    void rowNeedsExactlyThreeTexts();
    void rowIsRewrittenInItsColours();
    void languageChangeRetranslatesTheHeaders();
    void saysWhichOffsetsAreMeasuredNow();
    void progressSpeaksTheLanguage();

private:
    QStringList allRows() const;

    // Declared first and so destroyed last, after the panel that points to it.
    std::unique_ptr<PhaseNoise> noise;
    std::unique_ptr<PhaseNoiseListForm> form;
};

void TestPhaseNoiseListForm::init()
{
    installDefaultTraceColors();
    // Null for both arguments: the model runs alone, and the tests emit its signals themselves.
    noise = std::make_unique<PhaseNoise>(nullptr, nullptr);
    form = std::make_unique<PhaseNoiseListForm>(noise.get());
}

void TestPhaseNoiseListForm::cleanup()
{
    form.reset();
    noise.reset();
}

// A fresh row reads "1 -- -- --": the number, the offset and one level for each trace.
QStringList TestPhaseNoiseListForm::allRows() const
{
    QStringList rows;
    for (int row = 0; row < form->table()->rowCount(); ++row)
        rows << phasenoiselistformRowTexts(form->table(), row).join(QLatin1Char(' '));
    return rows;
}

void TestPhaseNoiseListForm::freshTableHoldsSixEmptyRows()
{
    QCOMPARE(form->objectName(), QStringLiteral("PhaseNoiseListForm"));
    QTableWidget *table = form->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    QCOMPARE(table, form->table());
    QCOMPARE(table->columnCount(), 4);
    QCOMPARE(allRows(), (QStringList{"1 -- -- --", "2 -- -- --", "3 -- -- --", "4 -- -- --",
                                     "5 -- -- --", "6 -- -- --"}));
    QCOMPARE(phasenoiselistformHeaderTexts(table), (QStringList{"位置", "频偏", "迹线1", "迹线2"}));
    QVERIFY(table->verticalHeader()->isHidden());
    // The number column keeps its width while the last column takes up the room left over.
    QCOMPARE(table->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    QCOMPARE(table->horizontalHeader()->sectionResizeMode(3), QHeaderView::Stretch);
    QCOMPARE(table->item(4, 1)->textAlignment(), int(Qt::AlignCenter));
}

// Valid rows are 1 to 6, so 0 and 7 are the nearest values on either side.
void TestPhaseNoiseListForm::rowsOutsideTheTableAreIgnored_data()
{
    QTest::addColumn<int>("row");
    QTest::newRow("row 0") << 0;
    QTest::newRow("row 7") << 7;
}

void TestPhaseNoiseListForm::rowsOutsideTheTableAreIgnored()
{
    QFETCH(int, row);
    const QStringList before = allRows();
    // The three texts are well formed, so the row number alone can be the ground for ignoring
    // them.
    emit noise->updataTable(uchar(row), {"10 Hz", "-80.00 dBc/Hz", "-81.00 dBc/Hz"});
    QCOMPARE(allRows(), before);
    QCOMPARE(form->table()->rowCount(), PhaseNoiseListForm::RowCount);
}

// One text too few and one too many; the row number sent with them, 1, is valid.
void TestPhaseNoiseListForm::rowNeedsExactlyThreeTexts_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("two") << QStringList{"10 Hz", "-80.00 dBc/Hz"};
    QTest::newRow("four") << QStringList{"10 Hz", "-80.00 dBc/Hz", "-81.00 dBc/Hz", "x"};
}

void TestPhaseNoiseListForm::rowNeedsExactlyThreeTexts()
{
    QFETCH(QStringList, texts);
    const QStringList before = allRows();
    emit noise->updataTable(1, texts);
    QCOMPARE(allRows(), before);
}

void TestPhaseNoiseListForm::rowIsRewrittenInItsColours()
{
    QTableWidget *table = form->table();
    const QColor first = noise->trace1()->color();
    const QColor second = noise->trace2()->color();
    // With equal colours the checks below could not tell the two trace columns apart.
    QVERIFY(first != second);
    // Row 3 of the signal is index 2 in the table.
    emit noise->updataTable(3, {"1.000 kHz", "-95.00 dBc/Hz", "-96.50 dBc/Hz"});
    QCOMPARE(allRows(),
             (QStringList{"1 -- -- --", "2 -- -- --", "3 1.000 kHz -95.00 dBc/Hz -96.50 dBc/Hz",
                          "4 -- -- --", "5 -- -- --", "6 -- -- --"}));
    QCOMPARE(table->item(2, 2)->foreground().color(), first);
    QCOMPARE(table->item(2, 3)->foreground().color(), second);
    QCOMPARE(table->item(2, 1)->textAlignment(), int(Qt::AlignCenter));
    // A row keeps its last texts until the next ones.
    emit noise->updataTable(3, {"1.000 kHz", "-90.00 dBc/Hz", "-91.00 dBc/Hz"});
    QCOMPARE(phasenoiselistformRowTexts(table, 2), (QStringList{"3", "1.000 kHz", "-90.00 dBc/Hz", "-91.00 dBc/Hz"}));
}

void TestPhaseNoiseListForm::languageChangeRetranslatesTheHeaders()
{
    // Row 6 is the last one accepted, and it must come through both language changes unharmed.
    emit noise->updataTable(6, {"1.000000 MHz", "-120.00 dBc/Hz", "-121.00 dBc/Hz"});
    const QStringList before = allRows();
    PhasenoiselistformMarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // Lets the queued change event reach the panel before the titles are read.
    QCoreApplication::processEvents();
    QCOMPARE(phasenoiselistformHeaderTexts(form->table()),
             (QStringList{"EN:位置", "EN:频偏", "EN:迹线1", "EN:迹线2"}));
    QCOMPARE(allRows(), before);
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::processEvents();
    QCOMPARE(phasenoiselistformHeaderTexts(form->table()), (QStringList{"位置", "频偏", "迹线1", "迹线2"}));
}

// A cycle runs for a minute and more with rows of "--": above them stands
// the offset range whose sweeps are under way, from the switch-on, which
// begins with the widest segment (12.5 kHz to 1 MHz), through each step, to
// the switch-off.
void TestPhaseNoiseListForm::saysWhichOffsetsAreMeasuredNow()
{
    // isVisible() is false for every child of a hidden window, so the label's own state shows only
    // once the panel is on screen.
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QLabel *progress = form->progressLabel();
    QVERIFY(progress);
    QVERIFY(!progress->isVisible());

    noise->setState(true);
    QVERIFY(progress->isVisible());
    QCOMPARE(progress->text(), QStringLiteral("正在测量频偏 12.5 kHz 至 1 MHz"));
    keepPicture(form.get(), QStringLiteral("phasenoise_measuring.png"));
    // Segment 0 is the lowest range; the label moves to it on this call alone.
    noise->setSegment(0);
    QCOMPARE(progress->text(), QStringLiteral("正在测量频偏 10 Hz 至 125 Hz"));
    // The texts of the rows stay what they were.
    QCOMPARE(allRows().first(), QStringLiteral("1 -- -- --"));

    noise->setState(false);
    QVERIFY(!progress->isVisible());
    // A panel made while the measurement runs says so at once.
    noise->setState(true);
    noise->setSegment(1);
    // No signal follows the construction, so this panel has to read the running state from the
    // model. It is never shown, which is why its text is checked and not its visibility.
    PhaseNoiseListForm late(noise.get());
    QCOMPARE(late.progressLabel()->text(), QStringLiteral("正在测量频偏 125 Hz 至 1.25 kHz"));
    noise->setState(false);
}

void TestPhaseNoiseListForm::progressSpeaksTheLanguage()
{
    // Switched on before the translator is installed, so a text already on display has to be
    // translated again.
    noise->setState(true);
    PhasenoiselistformMarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    QCoreApplication::processEvents();
    // Copied now and compared last: a failing QCOMPARE returns at once and would skip removing the
    // translator and switching the measurement off.
    const QString marked = form->progressLabel()->text();
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::processEvents();
    noise->setState(false);
    // One mark at the front, with the range's numbers unchanged behind it.
    QCOMPARE(marked, QStringLiteral("EN:正在测量频偏 12.5 kHz 至 1 MHz"));
}

QTEST_MAIN(TestPhaseNoiseListForm)
#include "tst_phasenoiselistform.moc"
