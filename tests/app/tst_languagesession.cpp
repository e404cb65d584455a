#include "application.h"
#include "core/platform/settingsstore.h"
#include "support/applicationsession.h"
#include "support/recordingmessagesink.h"
#include "support/shippedcatalogue.h"
#include "ui/frame/appwindow.h"
#include "ui/frame/docks/baseui.h"
#include "ui/frame/docks/mainwindow.h"
#include "ui/frame/docks/spectrumui.h"
#include "ui/frame/menu/custommenu.h"
#include "ui/frame/titlebar/titlebar.h"

#include <QAction>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The interface language switched at run time through the menu's slots, as
// the user switches it: the window's menu, a panel and a message box show the
// texts of the shipped catalogue, and Chinese comes back whole.
namespace {
// The translation the shipped catalogue holds for one text; the source
// itself for Chinese, the program's own language.
QString catalogueText(const QString &language, const QString &context, const QString &source)
{
    if (language == QLatin1String("zh_CN"))
        return source;
    return ShippedCatalogue::read(language).translation(context, source);
}

struct Shown
{
    const char *context;
    const char *source;
};

// What each check reads: the edit menu's entry, the sweep settings dock's
// title and one of its labels, and the report box's title and text.
const Shown menuEntry{"CustomMenu", "默认布局"};
const Shown dockTitle{"AnalyseUI", "扫描设置"};
const Shown panelLabel{"SweepSettingsForm", "中心频率"};
const Shown boxTitle{"CustomMenu", "EMI测量报告"};
const Shown boxText{"CustomMenu", "设备未连接，无法生成报告"};
// The status bar's answer to a mode chosen while no instrument is connected,
// and its connection label.
const Shown statusMessage{"Application", "设备未连接，无法切换模式"};
const Shown statusLabel{"AppWindow", "未连接"};
// How long the application shows that answer.
constexpr int statusMessageMs = 3000;

} // namespace

class TestLanguageSession : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyLanguageReachesWindowPanelAndBox_data();
    void everyLanguageReachesWindowPanelAndBox();

private:
    QString expected(const Shown &text) const
    {
        QFETCH(QString, language);
        return catalogueText(language, QString::fromLatin1(text.context),
                             QString::fromUtf8(text.source));
    }
    QWidget *sweepSettings() const;

    QTemporaryDir dir;
    std::unique_ptr<RecordingMessageSink> sink;
    std::unique_ptr<Application> app;
};

void TestLanguageSession::initTestCase()
{
    QVERIFY(dir.isValid());
    sink = std::make_unique<RecordingMessageSink>();
    app = std::make_unique<Application>(g_argc, g_argv);
    app->init();
    app->start();
    SettingsStore::setFilePath(dir.filePath(QStringLiteral("Setting.ini")));
    QVERIFY(sweepSettings());
}

void TestLanguageSession::cleanupTestCase()
{
    if (app)
        app->quitApp();
    app.reset();
}

QWidget *TestLanguageSession::sweepSettings() const
{
    BaseUI *ui = app->appWindow()->spectrumUI()->currentUI();
    QDockWidget *dock = ui ? ui->dockByName(QStringLiteral("SweepSettingsForm")) : nullptr;
    return dock ? dock->widget() : nullptr;
}

void TestLanguageSession::everyLanguageReachesWindowPanelAndBox_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("index");
    QTest::newRow("English") << "englishSlot"
                             << "en_US" << 1;
    QTest::newRow("German") << "germanSlot"
                            << "de_DE" << 2;
    QTest::newRow("Italian") << "italianSlot"
                             << "it_IT" << 3;
    QTest::newRow("French") << "frenchSlot"
                            << "fr_FR" << 4;
    QTest::newRow("Russian") << "russianSlot"
                             << "ru_RU" << 5;
    QTest::newRow("Japanese") << "japaneseSlot"
                              << "ja_JP" << 6;
    QTest::newRow("Korean") << "koreanSlot"
                            << "kr_KR" << 7;
    QTest::newRow("Spanish") << "spanishSlot"
                             << "es_ES" << 8;
    // Back from the last language to the program's own texts.
    QTest::newRow("Chinese again") << "chineseSlot"
                                   << "zh_CN" << 0;
}

void TestLanguageSession::everyLanguageReachesWindowPanelAndBox()
{
    QFETCH(QString, slot);
    QFETCH(QString, language);
    QFETCH(int, index);

    CustomMenu *menu = app->appWindow()->titleBar()->customMenu();
    // A message in the language of before, still shown when the language changes.
    QElapsedTimer shownFor;
    shownFor.start();
    menu->action(CustomMenu::ModeMenu, QStringLiteral("emi"))->trigger();
    QStatusBar *status = app->appWindow()->modeStatusBar();
    const QString before = status->currentMessage();
    QVERIFY(!before.isEmpty());
    QVERIFY(QMetaObject::invokeMethod(menu, qPrintable(slot)));
    QCoreApplication::processEvents(); // the language-change events
    QCOMPARE(SettingsStore::read(QStringLiteral("LanguageTranslator"), QStringLiteral("Language"))
                 .toString(),
             QString::number(index));

    // Every text checked has a translation of its own in that catalogue.
    for (const Shown &text :
         {menuEntry, dockTitle, panelLabel, boxTitle, boxText, statusMessage, statusLabel}) {
        const QString translation = expected(text);
        QVERIFY2(!translation.isEmpty(), text.source);
        if (language != QLatin1String("zh_CN"))
            QVERIFY2(translation != QString::fromUtf8(text.source), text.source);
    }

    QCOMPARE(menu->action(CustomMenu::EditMenu, QStringLiteral("defaultLayout"))->text(),
             expected(menuEntry));

    // The status bar speaks the new language too, the message for the time it
    // has left (on a busy machine it may have gone in the meantime).
    BaseUI *ui = app->appWindow()->spectrumUI()->currentUI();
    QCOMPARE(ui->mainWindow()->connectStateLabel()->text(), expected(statusLabel));
    if (shownFor.elapsed() < statusMessageMs)
        QCOMPARE(status->currentMessage(), expected(statusMessage));
    else
        QVERIFY2(status->currentMessage() != before, qPrintable(before));

    QCOMPARE(ui->dockByName(QStringLiteral("SweepSettingsForm"))->windowTitle(),
             expected(dockTitle));
    QStringList labels;
    for (const QLabel *label : sweepSettings()->findChildren<QLabel *>())
        labels << label->text();
    QVERIFY2(labels.contains(expected(panelLabel)), qPrintable(labels.join(QLatin1Char('|'))));

    // Not connected: the report entry answers with a box.
    sink->requests.clear();
    menu->action(CustomMenu::FileMenu, QStringLiteral("creatorMeasReport"))->trigger();
    QCOMPARE(sink->requests.size(), 1);
    QCOMPARE(sink->requests.first().title, expected(boxTitle));
    QCOMPARE(sink->requests.first().text, expected(boxText));
}

QTEST_APPLESS_MAIN(TestLanguageSession)
#include "tst_languagesession.moc"
