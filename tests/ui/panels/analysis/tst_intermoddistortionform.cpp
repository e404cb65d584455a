/*
 * Checks a third-order intercept panel in both directions against a real measurement hub. Results
 * travel from a made-up trace through the hub's intermodulation object into a table of four rows:
 * lower product, low tone, high tone, upper product. User actions travel from the controls into
 * the same object, whose state is compared as one string. Tuning the scene makes a preset that
 * resets tones and unit, so whatever a test sets must come after it. The remaining tests cover the
 * refresh of the controls, a language change and the drawn picture.
 */
#include "analysis/mode/analysemode.h"
#include "core/values/amptvariant.h"
#include "measure/intermoddistortion.h"
#include "model/settings/ampt.h"
#include "support/analysehubscene.h"
#include "support/markingtranslator.h"
#include "support/panelactions.h"
#include "support/tabletexts.h"
#include "ui/panels/analysis/intermoddistortionform.h"
#include "ui/panels/analysis/panelbinding.h"
#include "ui/widgets/lineedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QtTest>

#include <memory>

// The third-order intercept panel against the real hub: the fresh panel,
// the result formats, the tone editors, the bindings of its controls, the
// refresh from the model and a language change.
namespace {

// In the order of the table's rows, which is also the order of rising frequency.
const QStringList rowNames = {"低三阶互调频率", "低单音频率", "高单音频率", "高三阶互调频率"};

// Span 10 MHz from 995 MHz over 801 points with F1 = 999 MHz and
// F2 = 1001 MHz: the lower product, F1, F2 and the upper product stand on
// points 160, 320, 480 and 640.
constexpr int intermoddistortionformPoints = 801;
// The points are 12.5 kHz apart: F1 lies 4 MHz above the start, so it stands on 4000 / 12.5 = 320.
// The products are 2 x F1 - F2 = 997 MHz and 2 x F2 - F1 = 1003 MHz.
const int toneIndexes[4] = {160, 320, 480, 640};

} // namespace

// The slots act on a scene and a panel made anew by init; the private helpers find the controls,
// set up a trace and put the model's state into text.
class TestIntermodDistortionForm : public QObject
{
    Q_OBJECT
private slots:
    // Called by Qt Test before each test function and each data row, with cleanup after it.
    void init();
    void cleanup();
    void freshPanel();
    void resultFormats_data();
    void resultFormats();
    void toneEditors_data();
    void toneEditors();
    void bindings_data();
    void bindings();
    void refreshFollowsTheModel();
    void languageChangeKeepsTheValues();
    void renderedPanel();

private:
    // Gives null when no child has both this type and this name, so a renamed control fails the
    // test that uses it.
    template <class T> T *child(const char *name) const
    {
        return panel->findChild<T *>(QLatin1String(name));
    }
    QTableWidget *table() const { return child<QTableWidget>("tableWidget"); }
    // The member hides the free function of the same name, so the global scope has to be named to
    // reach the helper.
    QStringList rowTexts(int row) const { return ::rowTexts(table(), row); }
    QStringList headers() const { return headerTexts(table()); }
    IntermodDistortion *toi() const { return scene->measure()->intermodDistortion(); }
    // Two tones at 999 and 1001 MHz with the levels at the four points.
    void measureTones(const double levels[4])
    {
        // Tuning comes first because its preset would put the tones back to 1 and 1.5 GHz.
        scene->tune(intermoddistortionformPoints, 1e9, 10e6);
        toi()->setLowTone(999e6);
        toi()->setHighTone(1001e6);
        // Other points lie at -100 dBm, well under the levels used by the tests, so a marker on a
        // wrong point shows in the table.
        QVector<double> trace(intermoddistortionformPoints, -100.0);
        for (int k = 0; k < 4; ++k)
            trace[toneIndexes[k]] = levels[k];
        scene->feed(trace);
        // The table is checked after this call, which takes the marker readings from the new
        // trace.
        toi()->refreshMarkers();
    }
    // On, trace number, low auto, high auto, F1, F2. Switches appear as 0 or 1 and the frequencies
    // in the short form of QString::arg, so a fresh preset reads 0/1/0/0/1e+09/1.5e+09.
    QString modelState() const
    {
        IntermodDistortion *t = toi();
        return QStringLiteral("%1/%2/%3/%4/%5/%6")
            .arg(t->isToiOn())
            .arg(t->targetTrace()->index())
            .arg(t->lowMonophonicFreqAuto())
            .arg(t->highMonophonicFreqAuto())
            .arg(t->lowMonophonicFreq())
            .arg(t->highMonophonicFreq());
    }

    // The scene is declared first so that it is destroyed after the panel.
    std::unique_ptr<AnalyseHubScene> scene;
    std::unique_ptr<IntermodDistortionForm> panel;
};

void TestIntermodDistortionForm::init()
{
    // The panel gets no pointer to the hub, so the scene must exist before the panel is built.
    scene = std::make_unique<AnalyseHubScene>();
    panel = std::make_unique<IntermodDistortionForm>();
}

void TestIntermodDistortionForm::cleanup()
{
    // The panel goes first, while the model it shows is still there.
    panel.reset();
    scene.reset();
}

void TestIntermodDistortionForm::freshPanel()
{
    QCOMPARE(panel->objectName(), QStringLiteral("IntermodDistortionForm"));
    QCOMPARE(headers(), (QStringList{"序号", "频标", "频率", "幅度(dBm)", "幅度(dBc)"}));
    QVERIFY(table()->verticalHeader()->isHidden());
    // Fitted on the next pass of the event loop: every title whole.
    QCoreApplication::processEvents();
    // A section narrower than its size hint would cut off its title; the title is given as the
    // message to tell which one.
    for (int column = 0; column < table()->columnCount(); ++column)
        QVERIFY2(table()->horizontalHeader()->sectionSize(column) >=
                     table()->horizontalHeader()->sectionSizeHint(column),
                 qPrintable(table()->horizontalHeaderItem(column)->text()));
    // The four rows stand from the start with their names, and only the measured columns show
    // dashes.
    QCOMPARE(table()->rowCount(), 4);
    for (int row = 0; row < 4; ++row)
        QCOMPARE(rowTexts(row), (QStringList{QString::number(row + 1), rowNames.at(row), "--",
                                             "--", "--"}));
    const QStringList labels = {"开启",           "目标迹线",   "低单音频率自动",
                                "高单音频率自动", "低单音频率", "高单音频率"};
    // Paired by index with the texts above. The numbers in the object names do not follow the
    // order on the panel: label_6 belongs to the trace selector.
    const char *const labelNames[] = {"label", "label_6", "label_4", "label_5", "label_2", "label_3"};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(child<QLabel>(labelNames[i])->text(), labels.at(i));
    auto *box = child<QComboBox>("targetTraceBox");
    QCOMPARE(box->count(), 5);
    QCOMPARE(box->currentText(), QStringLiteral("迹线1"));
    QCOMPARE(box->itemText(4), QStringLiteral("迹线5"));
    for (const char *name : {"toiCheck", "lowMonFreqCheck", "highMonFreqCheck"}) {
        QVERIFY2(child<QCheckBox>(name) && !child<QCheckBox>(name)->isChecked(), name);
        // The title stands in a separate label, so the check box itself must carry no text.
        QVERIFY(child<QCheckBox>(name)->text().isEmpty());
    }
    for (const char *name : {"lowMonFreqEdit", "highMonFreqEdit"}) {
        // The editors have neither a value nor units before a first refresh from the model, which
        // is why the tone tests begin with a preset.
        QVERIFY2(child<LineEdit>(name)->text().isEmpty(), name);
        QVERIFY(child<LineEdit>(name)->unitNames().isEmpty());
    }
}

void TestIntermodDistortionForm::resultFormats_data()
{
    QTest::addColumn<double>("lowProduct");
    QTest::addColumn<double>("highProduct");
    QTest::addColumn<QStringList>("relative");
    QTest::addColumn<QStringList>("levels");
    QTest::addColumn<int>("unit");
    // Relative to tones at -10 dBm: -75.4321 + 10 = -65.4321, shown as -65.43.
    QTest::newRow("products 65.4321 dB below the tones")
        << -75.4321 << -75.4321 << QStringList{"-65.43", "-65.43"}
        << QStringList{"-75.43 dBm", "-10.00 dBm", "-10.00 dBm", "-75.43 dBm"}
        << int(AmptVariant::Dbm);
    // -4.994 shows as -4.99 dBm, and -4.994 + 10 = 5.006 as 5.01: a product above the tones gives
    // a positive value.
    QTest::newRow("an upper product above its tone")
        << -80.0 << -4.994 << QStringList{"-70.00", "5.01"}
        << QStringList{"-80.00 dBm", "-10.00 dBm", "-10.00 dBm", "-4.99 dBm"}
        << int(AmptVariant::Dbm);
    // The page in dBµV: the table's levels and their title in dBµV too, as
    // the amplitude group converts them; the relative levels unchanged.
    const auto dbuv = [](double dbm) {
        // The expected text comes from the program's own conversion, so the table is held to the
        // same value, decimals and unit name.
        return AmptVariant(dbm, AmptVariant::Dbm).toString(AmptVariant::DbuV);
    };
    // A difference of two levels is the same in both units, so the relative texts equal those of
    // the first data row.
    QTest::newRow("the page in dBµV")
        << -75.4321 << -75.4321 << QStringList{"-65.43", "-65.43"}
        << QStringList{dbuv(-75.4321), dbuv(-10.0), dbuv(-10.0), dbuv(-75.4321)}
        << int(AmptVariant::DbuV);
}

void TestIntermodDistortionForm::resultFormats()
{
    QFETCH(double, lowProduct);
    QFETCH(double, highProduct);
    QFETCH(QStringList, relative);
    QFETCH(QStringList, levels);
    QFETCH(int, unit);
    // In the order of toneIndexes: the two products on the outside and the tones, both at -10 dBm,
    // between them.
    const double trace[4] = {lowProduct, -10.0, -10.0, highProduct};
    measureTones(trace);
    // After the preset the tuning makes.
    scene->mode()->ampt()->unitSwitchSlot(unit);
    // The markers are refreshed again so that the levels are written in the unit just chosen.
    toi()->refreshMarkers();
    QCOMPARE(headers().at(3),
             QStringLiteral("幅度(%1)").arg(AmptVariant::unitName(unit)));
    // The unit changes from MHz to GHz at 1 GHz, so the two lower frequencies have 6 decimals and
    // the two upper ones 9.
    const QStringList frequencies = {"997.000000 MHz", "999.000000 MHz", "1.001000000 GHz",
                                     "1.003000000 GHz"};
    // The tones are the reference, so their own relative cells keep the dashes.
    const QStringList relatives = {relative.at(0), "--", "--", relative.at(1)};
    for (int row = 0; row < 4; ++row)
        QCOMPARE(rowTexts(row), (QStringList{QString::number(row + 1), rowNames.at(row),
                                             frequencies.at(row), levels.at(row),
                                             relatives.at(row)}));
}

void TestIntermodDistortionForm::toneEditors_data()
{
    // The low and high columns hold the text expected in both editors, whichever of them was typed
    // in.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("low");
    QTest::addColumn<QString>("high");
    // Nothing typed: the tones as a preset leaves them.
    QTest::newRow("preset") << "" << "" << "1.000000000 GHz"
                            << "1.500000000 GHz";
    // 1.2 GHz is still under the high tone, so only the low one changes.
    QTest::newRow("low tone typed") << "lowMonFreqEdit"
                                    << "1.2 GHz"
                                    << "1.200000000 GHz"
                                    << "1.500000000 GHz";
    // F2 never goes below F1.
    QTest::newRow("high tone typed below the low one") << "highMonFreqEdit"
                                                       << "900 MHz"
                                                       << "1.000000000 GHz"
                                                       << "1.000000000 GHz";
    // Text that is no frequency is refused, and the editor goes back to the value the model still
    // holds.
    QTest::newRow("low tone that is no frequency") << "lowMonFreqEdit"
                                                   << "abc"
                                                   << "1.000000000 GHz"
                                                   << "1.500000000 GHz";
    // A number behind a leading letter does not count either; 1.7 must not be picked out of the
    // text.
    QTest::newRow("high tone that is no frequency") << "highMonFreqEdit"
                                                    << "x1.7"
                                                    << "1.000000000 GHz"
                                                    << "1.500000000 GHz";
}

void TestIntermodDistortionForm::toneEditors()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, low);
    QFETCH(QString, high);
    // The preset also fills the editors, which are empty on a fresh panel.
    toi()->preset();
    if (!name.isEmpty()) {
        actOnPanel(panel.get(), name, Typed, text, 0);
        // A failed check inside the helper returns only from the helper, so the test has to stop
        // here itself.
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(child<LineEdit>("lowMonFreqEdit")->text(), low);
    QCOMPARE(child<LineEdit>("highMonFreqEdit")->text(), high);
    // The model is compared through the panel's own formatter, which shows that the editor
    // displays the value in force and not just the typed text.
    QCOMPARE(frequencyText(toi()->lowMonophonicFreq()), low);
    QCOMPARE(frequencyText(toi()->highMonophonicFreq()), high);
}

// From the preset: off on trace 1, both tones typed at 1 and 1.5 GHz.
void TestIntermodDistortionForm::bindings_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("argument");
    QTest::addColumn<QString>("state");
    // Switching on also turns both automatic tones on, while the stored frequencies stay as they
    // were.
    QTest::newRow("switched on") << "toiCheck" << int(Click) << "" << 0 << "1/1/1/1/1e+09/1.5e+09";
    // The trace number in the state counts from 1, as the texts of the selector do.
    QTest::newRow("trace 5") << "targetTraceBox" << int(Choose) << "迹线5" << 0
                             << "0/5/0/0/1e+09/1.5e+09";
    // Each automatic switch acts on its own tone and does not switch the measurement on.
    QTest::newRow("low tone auto") << "lowMonFreqCheck" << int(Click) << "" << 0
                                   << "0/1/1/0/1e+09/1.5e+09";
    QTest::newRow("high tone auto") << "highMonFreqCheck" << int(Click) << "" << 0
                                    << "0/1/0/1/1e+09/1.5e+09";
    // Unit 2 is MHz.
    QTest::newRow("low tone keypad") << "lowMonFreqEdit" << int(Keypad) << "1200" << 2
                                     << "0/1/0/0/1.2e+09/1.5e+09";
    // Argument 1 steps up. A step is a tenth of the present value: 1 GHz becomes 1.1 GHz.
    QTest::newRow("low tone step up") << "lowMonFreqEdit" << int(PadStep) << "" << 1
                                      << "0/1/0/0/1.1e+09/1.5e+09";
    // Two notches at one percent of the value each: 1 GHz becomes 1.02 GHz.
    QTest::newRow("low tone wheel") << "lowMonFreqEdit" << int(Wheel) << "" << 2
                                    << "0/1/0/0/1.02e+09/1.5e+09";
    // Unit 3 is GHz, the next after MHz.
    QTest::newRow("high tone keypad") << "highMonFreqEdit" << int(Keypad) << "1.7" << 3
                                      << "0/1/0/0/1e+09/1.7e+09";
    // Argument 0 steps down by a tenth of 1.5 GHz, which is 0.15 GHz, to 1.35 GHz.
    QTest::newRow("high tone step down") << "highMonFreqEdit" << int(PadStep) << "" << 0
                                         << "0/1/0/0/1e+09/1.35e+09";
    // One notch down takes one percent of 1.5 GHz, 0.015 GHz, and leaves 1.485 GHz.
    QTest::newRow("high tone wheel") << "highMonFreqEdit" << int(Wheel) << "" << -1
                                     << "0/1/0/0/1e+09/1.485e+09";
    // Return alone commits the text as it stands.
    QTest::newRow("high tone typed") << "highMonFreqEdit" << int(Typed) << "2 GHz" << 0
                                     << "0/1/0/0/1e+09/2e+09";
}

void TestIntermodDistortionForm::bindings()
{
    QFETCH(QString, name);
    QFETCH(int, action);
    QFETCH(QString, text);
    QFETCH(int, argument);
    QFETCH(QString, state);
    scene->tune(intermoddistortionformPoints, 1e9, 10e6);
    // The starting state is checked first, so that a later difference can only come from the
    // action.
    QCOMPARE(modelState(), QStringLiteral("0/1/0/0/1e+09/1.5e+09"));
    actOnPanel(panel.get(), name, action, text, argument);
    if (QTest::currentTestFailed())
        return;
    // The whole state is compared, so a control that also reached another setting would fail here.
    QCOMPARE(modelState(), state);
}

void TestIntermodDistortionForm::refreshFollowsTheModel()
{
    scene->tune(intermoddistortionformPoints, 1e9, 10e6);
    auto *box = child<QComboBox>("targetTraceBox");
    // QComboBox::activated and QAbstractButton::clicked report user actions and stay silent when
    // code sets an index or a check, so a count above zero would mean that the refresh posed as a
    // user.
    QSignalSpy chosen(box, qOverload<int>(&QComboBox::activated));
    QSignalSpy clicked(child<QCheckBox>("toiCheck"), &QAbstractButton::clicked);
    // The slot counts from 0 and the names from 1: 2 selects the third trace.
    toi()->targetTraceSlot(2);
    QCOMPARE(box->currentText(), QStringLiteral("迹线3"));
    toi()->targetTraceSlot(0);
    toi()->toiSwitchSlot(true);
    QVERIFY(toi()->isToiOn());
    // The one call that switched the measurement on also turned on both automatic tones, and all
    // three boxes must follow.
    for (const char *name : {"toiCheck", "lowMonFreqCheck", "highMonFreqCheck"})
        QVERIFY2(child<QCheckBox>(name)->isChecked(), name);
    // Turning off one automatic tone must leave the other box checked.
    toi()->lowMonophonicFreqAutoSlot(false);
    QVERIFY(!child<QCheckBox>("lowMonFreqCheck")->isChecked());
    QVERIFY(child<QCheckBox>("highMonFreqCheck")->isChecked());
    // The refresh reached nothing back in the model.
    QCOMPARE(chosen.count(), 0);
    QCOMPARE(clicked.count(), 0);
    // The slot was last called with 0, so the model must still be on trace 1.
    QCOMPARE(toi()->targetTrace()->index(), quint16(1));
    // An editor being typed in keeps its text.
    auto *low = child<LineEdit>("lowMonFreqEdit");
    // The press puts the editor into the state of being typed in; the text is then set without
    // Return, so nothing is committed.
    QTest::mousePress(low, Qt::LeftButton);
    low->setText(QStringLiteral("1.25"));
    // A change of the same tone from elsewhere refreshes the panel while the text is unfinished.
    toi()->setLowTone(1.1e9);
    QCOMPARE(low->text(), QStringLiteral("1.25"));
    // The other editor is not being typed in and shows the model's value as usual.
    QCOMPARE(child<LineEdit>("highMonFreqEdit")->text(), QStringLiteral("1.500000000 GHz"));
}

void TestIntermodDistortionForm::languageChangeKeepsTheValues()
{
    const double trace[4] = {-75.4321, -10.0, -10.0, -80.0};
    measureTones(trace);
    // A trace other than the first, so that a selector refilled without restoring its choice would
    // show.
    toi()->targetTraceSlot(2);
    // Read after the trace change, so the comparison starts from what the panel shows at that
    // moment.
    const QStringList before = rowTexts(0);
    MarkingTranslator english("IntermodDistortionForm");
    QCoreApplication::installTranslator(&english);
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(panel.get(), &change);
    // The unit inside the title is kept while the words around it are translated.
    QCOMPARE(headers(), (QStringList{"EN:序号", "EN:频标", "EN:频率", "EN:幅度(dBm)",
                                     "EN:幅度(dBc)"}));
    QCOMPARE(child<QLabel>("label_4")->text(), QStringLiteral("EN:低单音频率自动"));
    auto *box = child<QComboBox>("targetTraceBox");
    QCOMPARE(box->currentText(), QStringLiteral("EN:迹线3"));
    // From column 2 on the cells hold frequency and levels, which carry no language; the name in
    // column 1 is checked separately.
    QCOMPARE(rowTexts(0).mid(2), before.mid(2));
    QCOMPARE(rowTexts(0).at(1), QStringLiteral("EN:低三阶互调频率"));
    QCOMPARE(rowTexts(3).at(1), QStringLiteral("EN:高三阶互调频率"));
    QCOMPARE(child<LineEdit>("lowMonFreqEdit")->text(), QStringLiteral("999.000000 MHz"));
    QCoreApplication::removeTranslator(&english);
    QCoreApplication::sendEvent(panel.get(), &change);
    // Back in the source language the row must equal the earlier one in each cell, including its
    // name.
    QCOMPARE(rowTexts(0), before);
    QCOMPARE(box->currentText(), QStringLiteral("迹线3"));
}

void TestIntermodDistortionForm::renderedPanel()
{
    // The sizes and pixels checked below depend on the style sheet, so the program's own one is
    // used.
    QFile style(QStringLiteral(TESTS_SOURCE_DIR "/../src/resources/style/dark-style.qss"));
    QVERIFY(style.open(QIODevice::ReadOnly));
    panel->setStyleSheet(QString::fromUtf8(style.readAll()));
    const double trace[4] = {-75.4321, -10.0, -10.0, -80.0};
    measureTones(trace);
    // Switched on after measureTones, whose tuning would switch it off again.
    toi()->toiSwitchSlot(true);
    panel->resize(912, 300);
    panel->show();
    // Waits until the window is really shown, so that the layout has its final sizes before the
    // picture is taken.
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    const QImage image = panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // A path in this variable saves the picture for a look by eye; the checks run the same without
    // it.
    const QString picture = qEnvironmentVariable("INTERMOD_PICTURE");
    if (!picture.isEmpty())
        image.save(picture);

    // Gives a control's rectangle in the panel's coordinates, the ones the picture uses.
    const auto area = [this](QWidget *w) {
        return QRect(w->mapTo(panel.get(), QPoint()), w->size());
    };
    // Each label stands left of its control, on the same line.
    const QList<QPair<const char *, const char *>> pairs = {
        {"label", "toiCheck"},          {"label_6", "targetTraceBox"},
        {"label_4", "lowMonFreqCheck"}, {"label_5", "highMonFreqCheck"},
        {"label_2", "lowMonFreqEdit"},  {"label_3", "highMonFreqEdit"}};
    for (const auto &pair : pairs) {
        const QRect label = area(child<QWidget>(pair.first));
        const QRect control = area(child<QWidget>(pair.second));
        QVERIFY2(lightPixels(image, label) > 10, pair.first);
        QVERIFY2(label.right() < control.left(), pair.first);
        // Three pixels are allowed between the centres, since a label and its control may differ
        // in height.
        QVERIFY2(qAbs(label.center().y() - control.center().y()) <= 3, pair.first);
    }
    // The tones fit their editors, and the table takes most of the width.
    for (const char *name : {"lowMonFreqEdit", "highMonFreqEdit"}) {
        auto *edit = child<LineEdit>(name);
        // Strictly narrower than the editor, because its frame takes some of the width.
        QVERIFY(edit->fontMetrics().horizontalAdvance(edit->text()) < edit->width());
        QVERIFY(lightPixels(image, area(edit)) > 20);
    }
    QVERIFY(table()->width() > panel->width() / 2);
    // Every cell of the four rows is written.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 5; ++column) {
            const QRect cell = table()->visualRect(table()->model()->index(row, column));
            const QRect shown(table()->viewport()->mapTo(panel.get(), cell.topLeft()),
                              cell.size());
            // One pixel is taken off each side so that grid lines do not count as text. Cells with
            // only dashes have to pass too, hence the low limit of 5.
            QVERIFY2(lightPixels(image, shown.adjusted(1, 1, -1, -1)) > 5,
                     qPrintable(QStringLiteral("row %1 column %2").arg(row).arg(column)));
        }
}

// Supplies the application object that the widgets need; the moc output follows because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestIntermodDistortionForm)
#include "tst_intermoddistortionform.moc"
