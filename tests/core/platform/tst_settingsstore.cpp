/*
 * Checks that settings come back from the INI file as they were written, and that the file has the
 * layout its other readers rely on. SettingsStore keeps its path in static state, so init() points
 * it at a new temporary folder before each test and cleanup() lets go of it afterwards. No test
 * sees values written by another, and each may count on the file being absent at its start.
 */
#include "core/platform/settingkeys.h"
#include "core/platform/settingsstore.h"

#include <QtTest>

class TestSettingsStore : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void absentValuesReadAsDefaults();
    void roundTrip();
    void writeCreatesMissingFolder();
    void iniLayout();

private:
    // A pointer, so that each test can have a new folder; Qt Test uses one object for all of them.
    QTemporaryDir *m_dir = nullptr;
};

void TestSettingsStore::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    // The "config" folder is not created here, so the first write has to do it.
    SettingsStore::setFilePath(m_dir->filePath(QStringLiteral("config/Setting.ini")));
}

void TestSettingsStore::cleanup()
{
    // The path is changed first, so that the store never points into a deleted folder.
    SettingsStore::setFilePath(QString());
    delete m_dir;
    m_dir = nullptr;
}

void TestSettingsStore::absentValuesReadAsDefaults()
{
    const QVariant style = SettingsStore::read(SettingKeys::AppGroup, SettingKeys::StyleKey);
    // An absent value is an invalid QVariant, whose conversions give 0, an empty string and false,
    // so a caller can convert it without checking.
    QVERIFY(!style.isValid());
    QCOMPARE(style.toInt(), 0);
    QCOMPARE(style.toString(), QString());
    QCOMPARE(style.toBool(), false);
    // Reading alone must not create the file.
    QVERIFY(!QFile::exists(SettingsStore::filePath()));
}

void TestSettingsStore::roundTrip()
{
    SettingsStore::write(SettingKeys::AppGroup, SettingKeys::StyleKey, QStringLiteral("1"));
    QCOMPARE(SettingsStore::read(SettingKeys::AppGroup, SettingKeys::StyleKey).toInt(), 1);

    // Window layouts are binary and hold zero bytes.
    QByteArray layout("\x00\x01\xff\xfe geometry\n=[]", 16);
    // The length is given because a C string would end at the leading zero byte. The line break,
    // "=" and "[" have a meaning in INI files and must be escaped to survive.
    SettingsStore::write(SettingKeys::MainWindowLayoutGroup, SettingKeys::GeometryKey, layout);
    QCOMPARE(SettingsStore::read(SettingKeys::MainWindowLayoutGroup, SettingKeys::GeometryKey)
                 .toByteArray(),
             layout);

    const QString folder = QString::fromUtf8("/home/用户/测量 结果");
    SettingsStore::write(SettingKeys::LimitGroup, SettingKeys::PathKey, folder);
    QCOMPARE(SettingsStore::read(SettingKeys::LimitGroup, SettingKeys::PathKey).toString(), folder);

    // A later write of the same key is what the next read sees.
    SettingsStore::write(SettingKeys::AppGroup, SettingKeys::StyleKey, QStringLiteral("0"));
    QCOMPARE(SettingsStore::read(SettingKeys::AppGroup, SettingKeys::StyleKey).toInt(), 0);

    // Not a number where one is expected: 0.
    SettingsStore::write(SettingKeys::LanguageGroup, SettingKeys::LanguageKey,
                         QStringLiteral("abc"));
    QCOMPARE(SettingsStore::read(SettingKeys::LanguageGroup, SettingKeys::LanguageKey).toInt(), 0);
}

void TestSettingsStore::writeCreatesMissingFolder()
{
    SettingsStore::write(SettingKeys::ApplicationModeGroup, SettingKeys::ModeKey,
                         QStringLiteral("3"));
    QVERIFY(QFile::exists(SettingsStore::filePath()));
    QCOMPARE(SettingsStore::read(SettingKeys::ApplicationModeGroup, SettingKeys::ModeKey).toInt(),
             3);
}

void TestSettingsStore::iniLayout()
{
    // Other programs and earlier versions read the same file.
    SettingsStore::write(SettingKeys::AppGroup, SettingKeys::StyleKey, QStringLiteral("1"));
    // The pattern filled with 0 gives "Device_0". QSettings writes the slash in the key as a
    // backslash, so the entry stands under [Protocols] as "Device_0\name".
    SettingsStore::write(SettingKeys::ProtocolsGroup,
                         QString(SettingKeys::DeviceSubgroupPattern).arg(0) + "/name",
                         QStringLiteral("bench"));
    QFile file(SettingsStore::filePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY2(text.contains("[App]\nStyle=1\n"), text);
    QVERIFY2(text.contains("[Protocols]\nDevice_0\\name=bench\n"), text);
}

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
