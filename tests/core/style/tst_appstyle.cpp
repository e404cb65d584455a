/*
 * Checks how a style choice spreads through the program: to the stored setting, the application's
 * style sheet, the registered colour setters and the global user colours, and how the theme
 * watcher replaces the sheets. Each test works on fresh copies of the shipped sheets in a
 * temporary folder, with a recorder registered for every setter of the dark table. The
 * application's sheet, the current style and the user colours are global and outlive a test, so
 * tests that disturb them set them back or apply a style first. The later tests draw real widgets
 * and measure pixels for contrast and icon size.
 */
#include "core/style/appstyle.h"
#include "core/platform/settingsstore.h"
#include "core/style/themewatcher.h"
#include "core/style/usercolors.h"
#include "core/style/userconfigstyleproxy.h"

#include <QApplication>
#include <QFileDialog>
#include <QToolButton>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The sheets in the source tree serve as the reference; tests change only the copies that init
// makes.
const QString installedSheets = QStringLiteral(TESTS_SOURCE_DIR "/../src/resources/style");

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // QVERIFY returns from this helper only: the failure is recorded, but the calling test runs
    // on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

} // namespace

class TestAppStyle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void darkLightSwitchCallsEverySetter();
    void storedStyleNumber_data();
    void storedStyleNumber();
    void lateSetterGetsTheDarkColour();
    void missingStyleFile();
    void proxyDefaultsAndTraceColors();
    void styleSheetSetsUserColours();
    void widgetsToldOfTheStyleFindItsColours();
    void userColoursReadOnTheStyledGround_data();
    void userColoursReadOnTheStyledGround();
    void parseColorList_data();
    void parseColorList();
    void parseNumberAndByteLists();
    void watcherIdleWithoutThemeFolder();
    void watcherReplacesSheetsAtomically();
    void watcherKeepsSheetWhenThemeFileIsMissing();
    void fileDialogButtonsShowTheirIcons_data();
    void fileDialogButtonsShowTheirIcons();

private:
    // Holds the settings file, the style folder and the theme folders; it lasts for the whole run,
    // so tests use different theme folder names.
    QTemporaryDir m_dir;
    // The setter calls in the order they came in, appended by the functions that init registers.
    QList<ThemeColor> m_calls;
};

void TestAppStyle::initTestCase()
{
    QVERIFY(m_dir.isValid());
    SettingsStore::setFilePath(m_dir.filePath(QStringLiteral("Setting.ini")));
    // The sheets set the user colours through rules for UserConfigStyleProxy, so the proxy has to
    // exist before a style is applied.
    createUserConfigStyleProxy();
}

void TestAppStyle::init()
{
    QFile::remove(SettingsStore::filePath());
    const QString style = m_dir.filePath(QStringLiteral("style"));
    // QFile::copy does not overwrite, so the folder has to go first; otherwise a sheet changed by
    // the test before would stay and the copy would fail.
    QDir(style).removeRecursively();
    QDir().mkpath(style);
    for (const QString name : {"dark-style.qss", "light-style.qss"})
        QVERIFY(QFile::copy(installedSheets + "/" + name, style + "/" + name));
    setStyleFolder(style);
    m_calls.clear();
    for (const ThemeColor &c : darkStyleColors()) {
        const QString name = c.setter;
        // The name is captured by value because the function runs long after this loop has ended.
        ThemeColorRegistry::registerSetter(name, [this, name](const QColor &colour) {
            m_calls.append({name, colour});
        });
    }
}

void TestAppStyle::cleanup()
{
    // One test registers a function that refers to its own local variable, so nothing may stay
    // registered after a test. The exact call counts also rely on remembered colours being dropped
    // here: a setter registered later is handed its colour at once, and init would then record
    // calls that no test made.
    ThemeColorRegistry::clear();
}

void TestAppStyle::darkLightSwitchCallsEverySetter()
{
    applyDarkStyle();
    QCOMPARE(currentStyle(), 0);
    QCOMPARE(SettingsStore::read("App", "Style").toString(), QStringLiteral("0"));
    QCOMPARE(qApp->styleSheet().toUtf8(), readFile(installedSheets + "/dark-style.qss"));
    const QVector<ThemeColor> table = darkStyleColors();
    QCOMPARE(m_calls.size(), 15);
    for (int i = 0; i < table.size(); ++i) {
        // Compared index by index, so the order of the calls has to be that of the table.
        QCOMPARE(m_calls[i].setter, table[i].setter);
        QCOMPARE(m_calls[i].colour, table[i].colour);
    }
    QCOMPARE(table[7].colour, QColor(29, 33, 34, 200));
    QCOMPARE(table[13].colour, QColor(60, 60, 60));

    m_calls.clear();
    applyLightStyle();
    QCOMPARE(currentStyle(), 1);
    QCOMPARE(SettingsStore::read("App", "Style").toString(), QStringLiteral("1"));
    QCOMPARE(qApp->styleSheet().toUtf8(), readFile(installedSheets + "/light-style.qss"));
    // The light style sets the grid alone, a grey near its ground.
    QCOMPARE(m_calls.size(), 1);
    QCOMPARE(m_calls[0].setter, QStringLiteral("PlotWidget::setGridColor"));
    QCOMPARE(m_calls[0].colour, lightStyleColors().at(0).colour);
    QVERIFY(qGray(m_calls[0].colour.rgb()) > 192);

    applyDarkStyle();
    // The list was not cleared after the light style: its one call and the 15 of the dark style
    // make 16.
    QCOMPARE(m_calls.size(), 16);
}

void TestAppStyle::storedStyleNumber_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("style");
    QTest::newRow("light") << "1" << 1;
    QTest::newRow("dark") << "0" << 0;
    QTest::newRow("absent") << QString() << 0;
    QTest::newRow("not a number") << "abc" << 0;
}

void TestAppStyle::storedStyleNumber()
{
    QFETCH(QString, stored);
    QFETCH(int, style);
    // The null string of the "absent" row leaves the key unwritten. An absent key and "abc" both
    // become 0 in toInt, which is the dark style.
    if (!stored.isNull())
        SettingsStore::write("App", "Style", stored);
    applyStyle(SettingsStore::read("App", "Style").toInt());
    QCOMPARE(currentStyle(), style);
    QCOMPARE(m_calls.size(), style == 0 ? 15 : 1);
}

void TestAppStyle::lateSetterGetsTheDarkColour()
{
    // Without the recorders of init no setter exists while the style is applied, so the colour can
    // only arrive through the registration that follows.
    ThemeColorRegistry::clear();
    applyDarkStyle();
    QColor grid;
    ThemeColorRegistry::registerSetter("PlotWidget::setGridColor",
                                       [&grid](const QColor &c) { grid = c; });
    QCOMPARE(grid, QColor(60, 60, 60));
}

void TestAppStyle::missingStyleFile()
{
    QFile::remove(m_dir.filePath("style/dark-style.qss"));
    applyDarkStyle();
    // No sheet is left over from an earlier style, and the setters still get their colours, as
    // these do not come from the file.
    QVERIFY(qApp->styleSheet().isEmpty());
    QCOMPARE(m_calls.size(), 15);
}

void TestAppStyle::proxyDefaultsAndTraceColors()
{
    qApp->setStyleSheet(QString());
    // The proxy fills in a list only if it is empty. One list is emptied and the other given a
    // colour, to tell the two cases apart; the application's sheet is cleared above so that no
    // rule sets them instead.
    userTraceColors.clear();
    userEmiTraceColors = {Qt::red};
    createUserConfigStyleProxy();
    QCOMPARE(userTraceColors,
             (QList<QColor>{Qt::yellow, Qt::magenta, Qt::cyan, Qt::blue, Qt::green}));
    QCOMPARE(userEmiTraceColors, QList<QColor>{Qt::red}); // kept: not empty
    QCOMPARE(gradientStops, (QVector<double>{0.0, 0.1, 0.3, 0.5, 0.7, 0.9, 1.0}));
    QCOMPARE(gradientAlphas, (QVector<uchar>{255, 220, 190, 160, 130, 100, 70}));

    QCOMPARE(traceColor(0), QColor(Qt::yellow));
    // Index 5 is one past the five colours: the call changes nothing and does not lengthen the
    // list.
    setTraceColor(5, Qt::red);
    QCOMPARE(userTraceColors.size(), 5);
    setTraceColor(1, Qt::red);
    QCOMPARE(traceColor(1), QColor(Qt::red));

    applyDarkStyle();
    // An index outside the list gives a fallback that follows the current style, white on dark and
    // black on light.
    QCOMPARE(traceColor(-1), QColor(Qt::white));
    QCOMPARE(traceColor(5), QColor(Qt::white));
    applyLightStyle();
    QCOMPARE(traceColor(-1), QColor(Qt::black));
    QCOMPARE(traceColor(5), QColor(Qt::black));
}

void TestAppStyle::styleSheetSetsUserColours()
{
    applyLightStyle();
    // This colour is set by the shipped light sheet, so the two have to change together.
    QCOMPARE(traceColor(0), QColor("#866400"));
    QCOMPARE(userEmiTraceColors.size(), 3);
    QCOMPARE(userMarkerColor, QColor(Qt::black));
    applyDarkStyle();
    QCOMPARE(traceColor(0), QColor(Qt::yellow));
    QCOMPARE(userMarkerColor, QColor(Qt::white));

    // An empty list empties the colours: every trace takes the fallback.
    writeFile(m_dir.filePath("style/dark-style.qss"),
              "UserConfigStyleProxy { qproperty-traceColors: \"\"; }");
    applyDarkStyle();
    QVERIFY(userTraceColors.isEmpty());
    QCOMPARE(traceColor(0), QColor(Qt::white));
    // The proxy gives defaults to empty lists only, so this pair puts the trace colours back for
    // the tests that follow.
    userTraceColors.clear();
    createUserConfigStyleProxy();
}

namespace {
// Luminance from 0 for black to 1 for white: each channel is made linear, then weighted by how
// bright the eye finds it. Alpha plays no part.
double relativeLuminance(QRgb rgb)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) +
           0.0722 * channel(qBlue(rgb));
}

// The order of the colours does not matter. Equal colours give 1, and black on white gives (1 +
// 0.05) / (0 + 0.05) = 21, the largest value.
double contrast(QRgb a, QRgb b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
} // namespace

namespace {
// Notes the first trace colour when the widget is told of a new style, as the
// panels that recolour their tables then do.
class StyleChangeWitness : public QWidget
{
public:
    // Invalid until the first style change, so a widget that was never told differs from the
    // expected colour and counts as stale too.
    QColor seen;

protected:
    void changeEvent(QEvent *event) override
    {
        // The colour is read while the event is being handled; read after the switch it would be
        // right even if the user colours had been set too late.
        if (event->type() == QEvent::StyleChange)
            seen = traceColor(0);
        QWidget::changeEvent(event);
    }
};
} // namespace

// Widgets told of a new style sheet, in whatever order the toolkit tells
// them, find the user colours of the new sheet, not of the one before.
void TestAppStyle::widgetsToldOfTheStyleFindItsColours()
{
    applyDarkStyle();
    const QColor dark = traceColor(0);
    // On a window painted once, as a page is before the style changes.
    QWidget page;
    // The page owns the witnesses as their parent and deletes them; the list only points to them.
    std::vector<StyleChangeWitness *> witnesses;
    for (int i = 0; i < 40; ++i) {
        witnesses.push_back(new StyleChangeWitness);
        witnesses.back()->setParent(&page);
        witnesses.back()->setGeometry(i * 5, 0, 5, 5);
    }
    page.resize(200, 5);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.grab();
    applyLightStyle();
    const QColor light = traceColor(0);
    // If both styles had the same first colour, a stale one could not be told from a new one.
    QVERIFY(light != dark);
    int stale = 0;
    for (const StyleChangeWitness *witness : witnesses)
        stale += witness->seen != light;
    QVERIFY2(stale == 0, qPrintable(QStringLiteral("%1 of 40 widgets saw %2, not %3")
                                        .arg(stale)
                                        .arg(dark.name(), light.name())));
    // init does not reset the style, so the dark one is put back for the tests that follow.
    applyDarkStyle();
}

// Under either style every trace colour, and so the trace and its label,
// and every line of the emission mask with the offset numbers written in its
// colours, reads on the ground the style paints: a contrast of at least 4.5
// to 1.
void TestAppStyle::userColoursReadOnTheStyledGround_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("light");
    QTest::newRow("dark") << 0 << false;
    QTest::newRow("light") << 1 << true;
}

void TestAppStyle::userColoursReadOnTheStyledGround()
{
    QFETCH(int, style);
    QFETCH(bool, light);
    applyStyle(style);
    QWidget ground;
    ground.setAttribute(Qt::WA_StyledBackground);
    ground.resize(60, 30);
    QImage shot = ground.grab().toImage();
    const QRgb background = shot.pixel(1, 1);
    // Makes sure that the pixel read really is the ground of the wanted style before anything is
    // measured against it.
    QVERIFY2((relativeLuminance(background) > 0.5) == light,
             "the style paints a ground of its own lightness");
    // The loop below would pass on empty lists without checking a colour.
    QVERIFY(userTraceColors.size() >= 5);
    QVERIFY(userMaskColors.size() >= 6);
    const QList<QColor> colours = userTraceColors + userEmiTraceColors + userMaskColors;
    for (const QColor &colour : colours) {
        QPainter painter(&shot);
        painter.fillRect(QRect(5, 10, 50, 3), colour);
        painter.end();
        // The middle row of the strip, which covers rows 10 to 12.
        const QRgb trace = shot.pixel(30, 11);
        QVERIFY2(contrast(trace, background) >= 4.5,
                 qPrintable(QStringLiteral("%1 on %2: %3")
                                .arg(colour.name(QColor::HexArgb), QColor(background).name())
                                .arg(contrast(trace, background))));
    }
    applyDarkStyle();
}

void TestAppStyle::parseColorList_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QColor>>("expected");
    // Spaces around an entry are dropped, and blank or unknown entries are left out rather than
    // kept as invalid colours.
    QTest::newRow("names, hex, gaps and junk")
        << " red, #00ff00 ,, nonsense" << QList<QColor>{Qt::red, Qt::green};
    // Qt reads eight digits with alpha first: 80 is an alpha of 128, and ff0000 is red.
    QTest::newRow("eight hex digits keep alpha")
        << "#80ff0000" << QList<QColor>{QColor(255, 0, 0, 128)};
    QTest::newRow("empty") << "" << QList<QColor>{};
}

void TestAppStyle::parseColorList()
{
    QFETCH(QString, text);
    QFETCH(QList<QColor>, expected);
    QCOMPARE(::parseColorList(text), expected);
}

void TestAppStyle::parseNumberAndByteLists()
{
    QCOMPARE(parseNumberList("1.5, x, 2e3"), (QList<double>{1.5, 2000}));
    // Numbers outside a byte are clamped, 300 to 255 and -5 to 0, while text that is no number is
    // left out and does not become 0.
    QCOMPARE(parseByteList("300,-5,abc, 7"), (QList<uchar>{255, 0, 7}));
    QVERIFY(parseNumberList(",,").isEmpty());
}

void TestAppStyle::watcherIdleWithoutThemeFolder()
{
    const QString target = m_dir.filePath("style/dark-style.qss");
    const QByteArray installed = readFile(target);
    ThemeWatcher watcher(m_dir.filePath("no-such-theme"));
    QVERIFY(!watcher.isActive());
    // Called directly although nothing is watched: the installed sheet has to stay as it is.
    watcher.onThemeFileChanged(QString());
    QCOMPARE(readFile(target), installed);
}

void TestAppStyle::watcherReplacesSheetsAtomically()
{
    const QString theme = m_dir.filePath("theme");
    // The theme folder keeps each sheet in a subfolder of its own, while the style folder holds
    // both side by side.
    writeFile(theme + "/dark/dark-style.qss", "QWidget { color: #123456; }");
    writeFile(theme + "/light/light-style.qss", "QWidget { color: #654321; }");
    applyDarkStyle();
    ThemeWatcher watcher(theme);
    QVERIFY(watcher.isActive());

    // Has to come before the call that logs the message; the test fails if the message never
    // comes.
    QTest::ignoreMessage(QtDebugMsg, "qss file changed");
    // Calling the slot directly spares the test the wait for a file system notice.
    watcher.onThemeFileChanged(theme + "/light/light-style.qss");
    // Both sheets are refreshed whichever changed, and the style applied again.
    QCOMPARE(readFile(m_dir.filePath("style/dark-style.qss")),
             QByteArray("QWidget { color: #123456; }"));
    QCOMPARE(readFile(m_dir.filePath("style/light-style.qss")),
             QByteArray("QWidget { color: #654321; }"));
    // The light file was reported, but the dark style is the current one, so the new dark sheet is
    // applied.
    QCOMPARE(qApp->styleSheet(), QStringLiteral("QWidget { color: #123456; }"));
    // Just the two sheets: the replacement leaves no temporary file behind.
    QCOMPARE(QDir(m_dir.filePath("style")).entryList(QDir::Files).size(), 2);
}

void TestAppStyle::watcherKeepsSheetWhenThemeFileIsMissing()
{
    const QString theme = m_dir.filePath("theme-partial");
    // Covers two cases at once: the light theme file is there but empty, and the dark one does not
    // exist. Neither may replace its installed sheet.
    writeFile(theme + "/light/light-style.qss", QByteArray()); // being saved: empty
    const QByteArray dark = readFile(m_dir.filePath("style/dark-style.qss"));
    const QByteArray light = readFile(m_dir.filePath("style/light-style.qss"));
    ThemeWatcher watcher(theme);
    QVERIFY(watcher.isActive());
    QTest::ignoreMessage(QtDebugMsg, "qss file changed");
    watcher.onThemeFileChanged(QString());
    QCOMPARE(readFile(m_dir.filePath("style/dark-style.qss")), dark);
    QCOMPARE(readFile(m_dir.filePath("style/light-style.qss")), light);
    // readFile gives an empty array for a file it cannot open, so the comparison above means
    // something only if there was content.
    QVERIFY(!dark.isEmpty());
}

void TestAppStyle::fileDialogButtonsShowTheirIcons_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("dark") << true;
    QTest::newRow("light") << false;
}

// The folder and file dialogs are Qt's own, drawn with the program's style
// sheet: its padding for buttons must leave their small tool buttons room
// for an icon, not a dot.
void TestAppStyle::fileDialogButtonsShowTheirIcons()
{
    QFETCH(bool, dark);
    if (dark)
        applyDarkStyle();
    else
        applyLightStyle();
    QFileDialog dialog(nullptr, QStringLiteral("Open"), m_dir.path());
    // A native dialog would have no QToolButton children to find, so this is set before the dialog
    // is shown.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.resize(700, 420);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    int buttons = 0;
    for (QToolButton *button : dialog.findChildren<QToolButton *>()) {
        if (!button->isVisible() || button->icon().isNull())
            continue;
        ++buttons;
        const QImage picture = button->grab().toImage();
        // The ground is what the middle row shows inside the button's edge.
        const QRgb ground = picture.pixel(3, picture.height() / 2);
        // Starts as a null rectangle and grows to the box around every pixel that differs from the
        // ground. The margin of 3 pixels keeps the button's own edge out of it.
        QRect icon;
        for (int y = 3; y < picture.height() - 3; ++y)
            for (int x = 3; x < picture.width() - 3; ++x)
                if (picture.pixel(x, y) != ground)
                    icon |= QRect(x, y, 1, 1);
        // Drawn at its own size, a 16-pixel icon spans most of it; squeezed
        // by the padding it shrinks to a dot.
        QVERIFY2(icon.width() >= 12 && icon.height() >= 12,
                 qPrintable(QStringLiteral("%1: icon drawn %2 x %3 in a %4 x %5 button")
                                .arg(button->objectName())
                                .arg(icon.width())
                                .arg(icon.height())
                                .arg(picture.width())
                                .arg(picture.height())));
    }
    // Without a lower limit the test would pass if no button had been measured.
    QVERIFY(buttons >= 4);
    qApp->setStyleSheet(QString());
}

// Widgets and style sheets need a full QApplication, which this macro creates.
QTEST_MAIN(TestAppStyle)
#include "tst_appstyle.moc"
