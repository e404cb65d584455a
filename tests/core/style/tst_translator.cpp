#include "core/platform/settingsstore.h"
#include "core/style/translator.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString sourceText()
{
    return QString::fromUtf8("频谱");
}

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
    LanguageChangeCounter() { QCoreApplication::instance()->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::LanguageChange)
            ++count;
        return QObject::eventFilter(watched, e);
    }
};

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
    void missingFileKeepsStoredLanguage();
    void fileWithoutTranslations();
    void savedLanguageOutsideTheTable();

private:
    QTemporaryDir m_dir;
    Translator m_translator;
};

void TestTranslator::initTestCase()
{
    QVERIFY(m_dir.isValid());
    SettingsStore::setFilePath(m_dir.filePath("Setting.ini"));
    const QString folder = m_dir.filePath("translate");
    QVERIFY(QDir().mkpath(folder));
    Translator::setFolder(folder);

    const QString lrelease = QLibraryInfo::location(QLibraryInfo::BinariesPath) + "/lrelease";
    for (const QString lang : {"en_US", "de_DE", "zh_CN", "es_ES"}) {
        QProcess p;
        p.start(lrelease, {"-silent", QStringLiteral(TEST_DATA_DIR "/translator/") + lang + ".ts",
                           "-qm", folder + "/" + lang + ".qm"});
        QVERIFY2(p.waitForFinished(30000), qPrintable(lrelease));
        QCOMPARE(p.exitCode(), 0);
    }
}

void TestTranslator::init()
{
    QCoreApplication::removeTranslator(&m_translator);
    QFile::remove(SettingsStore::filePath());
}

void TestTranslator::languageFiles_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("file");
    QTest::newRow("Chinese") << 0 << "zh_CN.qm";
    QTest::newRow("Italian") << 3 << "it_IT.qm";
    QTest::newRow("Korean") << 7 << "kr_KR.qm";
    QTest::newRow("Spanish") << 8 << "es_ES.qm";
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

void TestTranslator::missingFileKeepsStoredLanguage()
{
    QVERIFY(m_translator.loadLanguage(2));
    QTest::ignoreMessage(QtWarningMsg, "Load translation failure");
    QVERIFY(!m_translator.loadLanguage(3)); // no it_IT.qm
    QCOMPARE(storedLanguage(), QStringLiteral("2"));
    QCOMPARE(shown(), sourceText());
}

void TestTranslator::fileWithoutTranslations()
{
    QVERIFY(m_translator.loadLanguage(1));
    QTest::ignoreMessage(QtWarningMsg, "Translation failure");
    QVERIFY(!m_translator.loadLanguage(8));
    QCOMPARE(storedLanguage(), QStringLiteral("1"));
    QCOMPARE(shown(), sourceText());
}

void TestTranslator::savedLanguageOutsideTheTable()
{
    SettingsStore::write("LanguageTranslator", "Language", QStringLiteral("12"));
    QVERIFY(m_translator.loadSavedLanguage());
    QCOMPARE(shown(), QString::fromUtf8("频谱仪"));
    QCOMPARE(storedLanguage(), QStringLiteral("12"));

    QFile::remove(SettingsStore::filePath()); // absent: Chinese, index 0
    QVERIFY(m_translator.loadSavedLanguage());
    QCOMPARE(storedLanguage(), QStringLiteral("0"));
}

QTEST_GUILESS_MAIN(TestTranslator)
#include "tst_translator.moc"
