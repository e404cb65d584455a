/*
 * Checks that choosing a language installs its catalogue, stores the choice and brings the
 * toolkit's own texts along, and that the shipped catalogues are complete. Small test catalogues
 * are compiled once into a temporary folder, and one translator object serves all tests; init
 * removes it and deletes the settings before each of them. The catalogue folder is a static
 * setting of Translator, so tests that point it at another folder set it back before their first
 * check can return. Most tests look up one Chinese text and compare the answer with the source
 * text or a translation.
 */
#include "core/platform/settingsstore.h"
#include "core/style/translator.h"
#include "support/logcapture.h"
#include "support/shippedcatalogue.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The Chinese text is the lookup key itself, and translate returns it unchanged when no installed
// catalogue has an entry.
QString sourceText()
{
    return QString::fromUtf8("频谱");
}

// Looked up anew on each call, so it follows whatever is installed at that moment.
QString shown()
{
    return QCoreApplication::translate("Form", "频谱");
}

QString storedLanguage()
{
    return SettingsStore::read("LanguageTranslator", "Language").toString();
}

// Counts the language-change events on which the forms retranslate.
class LanguageChangeCounter : public QObject
{
public:
    // A filter on the application object sees the events of all objects in its thread; Qt drops
    // the filter when the counter is destroyed.
    LanguageChangeCounter() { QCoreApplication::instance()->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::LanguageChange)
            ++count;
        // The event is only counted and goes on to its receiver.
        return QObject::eventFilter(watched, e);
    }
};

QString shippedTs(const QString &language)
{
    return QStringLiteral(TESTS_SOURCE_DIR "/../src/resources/translations/") + language +
           QStringLiteral(".ts");
}

// Compiles a translation source into folder/<language>.qm.
bool release(const QString &ts, const QString &folder, const QString &language)
{
    // Taken from the Qt installation the test runs with, so its lrelease tool has to be installed.
    const QString lrelease = QLibraryInfo::location(QLibraryInfo::BinariesPath) + "/lrelease";
    QProcess p;
    p.start(lrelease, {"-silent", ts, "-qm", folder + "/" + language + ".qm"});
    // False as well when the tool cannot be started or needs more than a minute.
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

class TestTranslator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void languageFiles_data();
    void languageFiles();
    void switchesLanguageAtRunTime();
    void missingFileStillKeepsTheChoice();
    void fileWithoutTranslationsStillKeepsTheChoice();
    void shippedEnglish_data();
    void shippedEnglish();
    void shippedLanguagesAreComplete_data();
    void shippedLanguagesAreComplete();
    void sourceLanguageNeedsNoCatalogue_data();
    void sourceLanguageNeedsNoCatalogue();
    void savedLanguageOutsideTheTable();
    void toolkitTextsFollowTheLanguage_data();
    void toolkitTextsFollowTheLanguage();

private:
    QTemporaryDir m_dir;
    // Still installed when a test ends, so init has to remove it.
    Translator m_translator;
};

void TestTranslator::initTestCase()
{
    QVERIFY(m_dir.isValid());
    SettingsStore::setFilePath(m_dir.filePath("Setting.ini"));
    const QString folder = m_dir.filePath("translate");
    QVERIFY(QDir().mkpath(folder));
    Translator::setFolder(folder);

    // There is no Italian catalogue among these, and the tests of a missing file rely on that.
    for (const QString lang : {"en_US", "de_DE", "zh_CN", "es_ES"})
        QVERIFY(release(QStringLiteral(TEST_DATA_DIR "/translator/") + lang + ".ts", folder, lang));
}

void TestTranslator::init()
{
    // Before the first test nothing is installed yet, and the call then just returns false.
    QCoreApplication::removeTranslator(&m_translator);
    QFile::remove(SettingsStore::filePath());
}

void TestTranslator::languageFiles_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("file");
    QTest::newRow("Chinese") << 0 << "zh_CN.qm";
    QTest::newRow("Italian") << 3 << "it_IT.qm";
    // The shipped catalogue is named kr_KR too, so the table and the file have to change together.
    QTest::newRow("Korean") << 7 << "kr_KR.qm";
    QTest::newRow("Spanish") << 8 << "es_ES.qm";
    // An index outside the table, on either side, gives the file of index 0.
    QTest::newRow("above the table") << 9 << "zh_CN.qm";
    QTest::newRow("negative") << -1 << "zh_CN.qm";
}

void TestTranslator::languageFiles()
{
    QFETCH(int, index);
    QFETCH(QString, file);
    QCOMPARE(Translator::languageFile(index), file);
}

void TestTranslator::switchesLanguageAtRunTime()
{
    LanguageChangeCounter counter;
    QCOMPARE(shown(), sourceText());

    QVERIFY(m_translator.loadLanguage(1));
    QCOMPARE(shown(), QStringLiteral("Spectrum"));
    QCOMPARE(storedLanguage(), QStringLiteral("1"));
    // Delivers events that are still queued before the counter is read.
    QCoreApplication::processEvents();
    QVERIFY(counter.count > 0);

    counter.count = 0;
    QVERIFY(m_translator.loadLanguage(2));
    QCOMPARE(shown(), QStringLiteral("Spektrum"));
    QCOMPARE(storedLanguage(), QStringLiteral("2"));
    QCoreApplication::processEvents();
    QVERIFY(counter.count > 0);

    // Installed once however often the language changes.
    QCoreApplication::removeTranslator(&m_translator);
    QCOMPARE(shown(), sourceText());
}

// The user chose the language: it is wanted again at the next start, when
// its file may be there.
void TestTranslator::missingFileStillKeepsTheChoice()
{
    // German is loaded first so that there is a translation to lose: after the failure the source
    // text shows, not the German one.
    QVERIFY(m_translator.loadLanguage(2));
    QTest::ignoreMessage(QtWarningMsg, "Load translation failure");
    QVERIFY(!m_translator.loadLanguage(3)); // no it_IT.qm
    QCOMPARE(storedLanguage(), QStringLiteral("3"));
    QCOMPARE(shown(), sourceText());
}

void TestTranslator::fileWithoutTranslationsStillKeepsTheChoice()
{
    QVERIFY(m_translator.loadLanguage(1));
    QTest::ignoreMessage(QtWarningMsg, "Translation failure");
    // Index 8 is es_ES.qm, which exists but holds no translations; the warning differs from that
    // for a missing file.
    QVERIFY(!m_translator.loadLanguage(8));
    QCOMPARE(storedLanguage(), QStringLiteral("8"));
    QCOMPARE(shown(), sourceText());
}

void TestTranslator::shippedEnglish_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("english");
    QTest::newRow("status") << "Application" << QString::fromUtf8("连接成功") << "Connected";
    // Shown by the prompt, translated under the application's name.
    QTest::newRow("sync time-out box")
        << "Application" << QString::fromUtf8("同步超时") << "Sync Timeout";
    QTest::newRow("with arguments") << "Application" << QString::fromUtf8("步骤：%1/%2，通道：%3")
                                    << "Step: %1/%2, channel: %3";
    QTest::newRow("trace state") << "QObject" << QString::fromUtf8("最大保持") << "Max Hold";
    QTest::newRow("detector") << "QObject" << QString::fromUtf8("准峰值") << "Quasi-Peak";
    QTest::newRow("USB error") << "UsbTmcDevice" << QString::fromUtf8("操作超时")
                               << "Operation timed out";
}

// The English file that the build ships loads, and its texts are in place.
void TestTranslator::shippedEnglish()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, english);

    QTemporaryDir shipped;
    QVERIFY(shipped.isValid());
    // Compiled from the source file on the spot, so the test sees the texts as they are in the
    // tree.
    QVERIFY(release(shippedTs("en_US"), shipped.path(), "en_US"));

    Translator::setFolder(shipped.path());
    const bool loaded = m_translator.loadLanguage(1);
    // Set back before the result is checked: a failed QVERIFY returns at once, and later tests
    // would then look in a temporary folder that is gone.
    Translator::setFolder(m_dir.filePath("translate"));
    QVERIFY(loaded);
    QCOMPARE(QCoreApplication::translate(qPrintable(context), source.toUtf8().constData()),
             english);
}

void TestTranslator::shippedLanguagesAreComplete_data()
{
    QTest::addColumn<QString>("language");
    for (const char *language :
         {"en_US", "de_DE", "it_IT", "fr_FR", "ru_RU", "ja_JP", "kr_KR", "es_ES"})
        QTest::newRow(language) << QString::fromLatin1(language);
}

// lupdate adds a new interface text as unfinished; every language the menu
// offers is kept complete. Chinese is the program's own and needs no entry.
void TestTranslator::shippedLanguagesAreComplete()
{
    QFETCH(QString, language);
    const ShippedCatalogue catalogue = ShippedCatalogue::read(language);
    QVERIFY2(catalogue.error.isEmpty(), qPrintable(catalogue.error));
    // A catalogue read as empty would have nothing missing and pass, so a fair number of entries
    // is asked for first.
    QVERIFY(catalogue.entries.size() > 50);
    QStringList missing;
    for (const ShippedCatalogue::Entry &entry : catalogue.entries)
        if (!entry.finished || entry.translation.isEmpty())
            missing << entry.context + QStringLiteral(": ") + entry.source;
    // Gives the full count but names only the first five texts, to keep the message short.
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("%1.ts: %2 unfinished, first: %3")
                                               .arg(language)
                                               .arg(missing.size())
                                               .arg(missing.mid(0, 5).join(QStringLiteral("; ")))));
}

void TestTranslator::sourceLanguageNeedsNoCatalogue_data()
{
    QTest::addColumn<bool>("shipped");
    QTest::newRow("no file") << false;
    QTest::newRow("the shipped catalogue") << true;
}

// Chinese is the language of the program's own texts: starting in it logs no
// failure, whether its catalogue holds nothing or is not there at all.
void TestTranslator::sourceLanguageNeedsNoCatalogue()
{
    QFETCH(bool, shipped);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    if (shipped)
        QVERIFY(release(shippedTs("zh_CN"), folder.path(), "zh_CN"));
    SettingsStore::write("LanguageTranslator", "Language", QStringLiteral("0"));
    Translator::setFolder(folder.path());
    bool loaded = false;
    QStringList warnings;
    {
        // The capture lasts only for this block; the warnings are copied out, to be checked after
        // it has ended.
        LogCapture log;
        loaded = m_translator.loadSavedLanguage();
        warnings = log.warnings();
    }
    Translator::setFolder(m_dir.filePath("translate"));
    QVERIFY(loaded);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    QCOMPARE(shown(), sourceText());
    QCOMPARE(storedLanguage(), QStringLiteral("0"));
}

void TestTranslator::savedLanguageOutsideTheTable()
{
    SettingsStore::write("LanguageTranslator", "Language", QStringLiteral("12"));
    QVERIFY(m_translator.loadSavedLanguage());
    // The test's Chinese catalogue gives a text that differs from the source, which shows that
    // zh_CN.qm was loaded for the unknown index 12. The stored number is kept as it was.
    QCOMPARE(shown(), QString::fromUtf8("频谱仪"));
    QCOMPARE(storedLanguage(), QStringLiteral("12"));

    QFile::remove(SettingsStore::filePath()); // absent: Chinese, index 0
    QVERIFY(m_translator.loadSavedLanguage());
    // Loading the default also writes it, so the setting exists from then on.
    QCOMPARE(storedLanguage(), QStringLiteral("0"));
}

void TestTranslator::toolkitTextsFollowTheLanguage_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("German") << 2 << QString::fromUtf8("Abbrechen");
    // The test folder has no catalogue for Russian or Japanese, so these two rows show that the
    // toolkit's texts do not depend on the program's file.
    QTest::newRow("Russian") << 5 << QString::fromUtf8("Отмена");
    QTest::newRow("Japanese") << 6 << QString::fromUtf8("キャンセル");
    QTest::newRow("Chinese") << 0 << QString::fromUtf8("取消");
    QTest::newRow("English") << 1 << QStringLiteral("Cancel");
}

// The message boxes' standard buttons are the toolkit's texts: they come in
// the interface language too, whether or not the program's own file loads.
void TestTranslator::toolkitTextsFollowTheLanguage()
{
    QFETCH(int, index);
    QFETCH(QString, cancel);
    // The toolkit's files are installed separately from the program, so a machine without them
    // skips the row instead of failing.
    if (!QFile::exists(QLibraryInfo::location(QLibraryInfo::TranslationsPath) + "/" +
                       Translator::toolkitFile(index) + ".qm"))
        QSKIP("The toolkit's translations are not installed (qttranslations5-l10n)");
    m_translator.loadLanguage(index); // the test's own files: only some are there
    // QPlatformTheme is the context under which Qt keeps the texts of its standard buttons.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel);
}

QTEST_GUILESS_MAIN(TestTranslator)
#include "tst_translator.moc"
