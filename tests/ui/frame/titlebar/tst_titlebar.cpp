/*
 * Exercises a title bar on a plain host widget, and in two tests inside a real AppWindow. For each
 * test function and each data row, init() builds a fresh settings file, host and bar, and
 * cleanup() destroys them and resets the icon colour, which is shared by all bars. Pointer
 * behaviour is driven through send(), which delivers made-up mouse events synchronously, so
 * positions and signal counts can be compared right after the call. Functions ending in _data fill
 * the table that the test of the same name fetches row by row. The last test only saves pictures,
 * and skips itself unless an environment variable names a folder.
 */
#include "core/platform/settingsstore.h"
#include "core/style/appstyle.h"
#include "core/style/themecolorregistry.h"
#include "ui/frame/appwindow.h"
#include "ui/frame/menu/custommenu.h"
#include "ui/frame/titlebar/titlebar.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

namespace {

// Marks texts of the TitleBar context with a prefix, so a test can tell a retranslated text from
// an old one without a translation file.
class PrefixTranslator : public QTranslator
{
public:
    // A QTranslator with no file loaded reports itself empty, and Qt sends no language change when
    // an empty translator is installed.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *,
                      int) const override
    {
        // A null string means "no translation here": Qt then tries the next translator and at last
        // falls back to the source text, so other contexts keep their wording.
        if (qstrcmp(context, "TitleBar") != 0)
            return QString();
        // The source text arrives as UTF-8 bytes, so "连续" comes back as "EN:连续".
        return QStringLiteral("EN:") + QString::fromUtf8(sourceText);
    }
};

// Finds a button by its object name at any depth below the bar. The result is null when the name
// or the class does not match, and most callers use it unchecked, so a renamed button crashes the
// test instead of failing it.
QPushButton *button(TitleBar *bar, const char *name)
{
    return bar->findChild<QPushButton *>(QString::fromLatin1(name));
}

// A pointer event on the bar at a global position; the bar reads only that.
void send(TitleBar *bar, QEvent::Type type, const QPoint &global,
          Qt::MouseButtons buttons = Qt::LeftButton)
{
    // Worked out anew for each event: once a drag has moved the window, the same global point has
    // another local position.
    const QPointF local = bar->mapFromGlobal(global);
    // The changed button is given as the left one even for moves; whether it is still held is told
    // by `buttons` alone, which callers set to Qt::NoButton for a release and what follows it.
    QMouseEvent event(type, local, local, global, Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &event);
}

// Leaves the button down. The caller may send further moves, and sends the release itself when the
// test needs one.
void drag(TitleBar *bar, const QPoint &from, const QPoint &to)
{
    send(bar, QEvent::MouseButtonPress, from);
    send(bar, QEvent::MouseMove, to);
}

// Whether every visible pixel of the button's icon has `colour`.
bool iconIn(QPushButton *button, const QColor &colour, int *visible)
{
    const QIcon icon = button->icon();
    // An icon that lists no sizes is rendered at 16 x 16 instead.
    const QImage image = icon.pixmap(icon.availableSizes().value(0, QSize(16, 16)))
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    *visible = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() == 0)
                continue;
            // Counted before the comparison, so a mismatch on the first visible pixel still leaves
            // 1 here. A fully transparent icon returns true with a count of 0; a caller that wants
            // proof of a drawn icon must check the count too.
            ++*visible;
            // QColor::rgb() reports full opacity whatever the pixel's alpha, so half-transparent
            // edge pixels pass as long as their colour is right.
            if (pixel.rgb() != colour.rgb())
                return false;
        }
    }
    return true;
}

// Empty when the variable is unset or set to nothing; pictures() treats both as a reason to skip.
QString shotsDir()
{
    return qEnvironmentVariable("SPECAN_SHOTS_DIR");
}

} // namespace

class TestTitleBar : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formNamesAndTexts_data();
    void formNamesAndTexts();
    void maximiseAndRestoreToggle();
    void draggingMovesTheWindow_data();
    void draggingMovesTheWindow();
    void releaseSnapsTheTopEdge_data();
    void releaseSnapsTheTopEdge();
    void doubleClickToggles();
    void menuOpensBelowItsButton_data();
    void menuOpensBelowItsButton();
    void menuPointFollowsTheButton();
    void iconsTakeTheThemeColour();
    void untintedIconsKeepTheStyleColours();
    void languageChangeRetranslates();
    void appWindowMaximisesAndRestores();
    void pictures();

private:
    // Owned by the test and deleted in cleanup(), after the widgets; deleting it removes the
    // folder with the settings file.
    QTemporaryDir *m_dir = nullptr;
    QWidget *m_host = nullptr;
    // A child of m_host, so it is deleted with the host and must not be deleted separately.
    TitleBar *m_bar = nullptr;
};

void TestTitleBar::initTestCase()
{
    // Runs once, before the first init(). The path is built from the tests' source folder, so
    // applyDarkStyle() works on the style files of the source tree.
    setStyleFolder(QStringLiteral(TESTS_SOURCE_DIR "/../src/resources/style"));
}

void TestTitleBar::init()
{
    m_dir = new QTemporaryDir;
    // Set before the bar is built, so that settings touched from then on belong to a throwaway
    // file and no row sees what another one stored.
    SettingsStore::setFilePath(m_dir->filePath(QStringLiteral("Setting.ini")));
    m_host = new QWidget;
    m_bar = new TitleBar(m_host);
    // Each test starts in the normal state: 0 is normal and 1 is maximised throughout these tests.
    m_bar->setMaximizedState(0);
    m_host->resize(1069, 30);
    m_bar->resize(1069, 30);
    // With the host at (100, 100) and the bar at its origin, the global point (400, 110) used by
    // the drag test is (300, 10) on the bar.
    m_host->move(100, 100);
}

void TestTitleBar::cleanup()
{
    delete m_host;
    delete m_dir;
    // The colour is static and outlives the bar. Without this reset the dark theme's colour would
    // reach the tests that follow, and untintedIconsKeepTheStyleColours() expects an invalid one.
    // It stands here because cleanup() also runs after a failed check.
    TitleBar::setIconColor(QColor());
}

void TestTitleBar::formNamesAndTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // Whether the button is visible once the host is shown. The preset menu button and, in the
    // normal state, the restore button stay hidden.
    QTest::addColumn<bool>("shown");
    QTest::newRow("settingMenuBtn") << "settingMenuBtn" << "设备" << true;
    QTest::newRow("fileMenuBtn") << "fileMenuBtn" << "文件" << true;
    QTest::newRow("editMenuBtn") << "editMenuBtn" << "编辑" << true;
    QTest::newRow("presetMenuBtn") << "presetMenuBtn" << "预设" << false;
    QTest::newRow("modeMenuBtn") << "modeMenuBtn" << "模式" << true;
    QTest::newRow("helpMenuBtn") << "helpMenuBtn" << "帮助" << true;
    QTest::newRow("presetBtn") << "presetBtn" << "复位" << true;
    QTest::newRow("continueBtn") << "continueBtn" << "连续" << true;
    QTest::newRow("singleBtn") << "singleBtn" << "单次" << true;
    QTest::newRow("buttonMin") << "buttonMin" << "" << true;
    QTest::newRow("buttonRestore") << "buttonRestore" << "" << false;
    QTest::newRow("buttonMax") << "buttonMax" << "" << true;
    QTest::newRow("buttonClose") << "buttonClose" << "" << true;
}

void TestTitleBar::formNamesAndTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(bool, shown);
    QCOMPARE(m_bar->objectName(), QStringLiteral("TitleBar"));
    QCOMPARE(m_bar->windowTitle(), QStringLiteral("Form"));
    QCOMPARE(m_bar->maximumHeight(), 30);
    // A plain QWidget subclass paints its style sheet background only with this attribute set.
    QVERIFY(m_bar->testAttribute(Qt::WA_StyledBackground));
    QVERIFY(!m_bar->isWindow());
    auto *found = m_bar->findChild<QPushButton *>(name);
    QVERIFY(found);
    QCOMPARE(found->text(), text);
    // isVisible() is false for every child of an unshown window, so the host has to be shown
    // before the comparison.
    m_host->show();
    QCOMPARE(found->isVisible(), shown);
    // Picks presetBtn, continueBtn and singleBtn, which are 100 px wide; the menu buttons are left
    // out by the "Menu" in their names. Window buttons only have a least size, checked when shown,
    // since a hidden button need not have been laid out.
    if (name.endsWith(QLatin1String("Btn")) && !name.contains(QLatin1String("Menu"))) {
        QCOMPARE(found->width(), 100);
    } else if (name.startsWith(QLatin1String("button")) && shown) {
        QVERIFY(found->width() >= 35);
        QVERIFY(found->height() >= 25);
    }
    QVERIFY(m_bar->findChild<QLabel *>(QStringLiteral("icon")));
    QVERIFY(m_bar->customMenu());
    QCOMPARE(m_bar->customMenu()->parent(), m_bar);
    QVERIFY(m_bar->customMenu()->isHidden());
}

void TestTitleBar::maximiseAndRestoreToggle()
{
    QPushButton *max = button(m_bar, "buttonMax");
    QPushButton *restore = button(m_bar, "buttonRestore");
    // isHidden() tells whether the button itself was hidden, so it works here although the host is
    // never shown.
    QVERIFY(!max->isHidden());
    QVERIFY(restore->isHidden());
    QSignalSpy maxSpy(m_bar, &TitleBar::signalButtonMaxClicked);
    QSignalSpy restoreSpy(m_bar, &TitleBar::signalButtonRestoreClicked);
    QSignalSpy minSpy(m_bar, &TitleBar::signalButtonMinClicked);
    QSignalSpy closeSpy(m_bar, &TitleBar::signalButtonCloseClicked);

    max->click();
    QCOMPARE(maxSpy.count(), 1);
    QVERIFY(max->isHidden());
    QVERIFY(!restore->isHidden());
    restore->click();
    QCOMPARE(restoreSpy.count(), 1);
    QVERIFY(!max->isHidden());
    QVERIFY(restore->isHidden());
    button(m_bar, "buttonMin")->click();
    button(m_bar, "buttonClose")->click();
    QCOMPARE(minSpy.count(), 1);
    QCOMPARE(closeSpy.count(), 1);

    // The previous state is the one held just before the latest call: going 0 to 1 leaves 0, and
    // going back to 0 leaves 1.
    m_bar->setMaximizedState(1);
    QCOMPARE(m_bar->maximizedState(), 1);
    QCOMPARE(m_bar->previousMaximizedState(), 0);
    QVERIFY(max->isHidden());
    m_bar->setMaximizedState(0);
    QCOMPARE(m_bar->previousMaximizedState(), 1);
    QVERIFY(restore->isHidden());

    QPoint position;
    QSize size;
    m_bar->savedNormalGeometry(position, size);
    // Nothing has been stored yet, so the values are those of a default-built QPoint and QSize.
    // The clicks above, on a bar without an AppWindow, have stored no geometry.
    QCOMPARE(position, QPoint(0, 0));
    QCOMPARE(size, QSize(-1, -1));
    m_bar->storeNormalGeometry(QPoint(12, 34), QSize(560, 780));
    m_bar->savedNormalGeometry(position, size);
    QCOMPARE(position, QPoint(12, 34));
    QCOMPARE(size, QSize(560, 780));
}

void TestTitleBar::draggingMovesTheWindow_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QPoint>("moved");
    // The first move adds (10, 3) and the second (5, 4), which makes (15, 7) in all.
    QTest::newRow("normal") << 0 << QPoint(15, 7);
    QTest::newRow("maximised") << 1 << QPoint(0, 0);
}

void TestTitleBar::draggingMovesTheWindow()
{
    QFETCH(int, state);
    QFETCH(QPoint, moved);
    m_bar->setMaximizedState(state);
    const QPoint start = m_host->pos();
    drag(m_bar, QPoint(400, 110), QPoint(410, 113));
    // A second move shows that steps add up: an offset taken from the press and then applied twice
    // would overshoot.
    send(m_bar, QEvent::MouseMove, QPoint(415, 117));
    QCOMPARE(m_host->pos() - start, moved);
    // After the release the pointer moves the window no more.
    send(m_bar, QEvent::MouseButtonRelease, QPoint(415, 117), Qt::NoButton);
    send(m_bar, QEvent::MouseMove, QPoint(450, 150), Qt::NoButton);
    QCOMPARE(m_host->pos() - start, moved);
}

void TestTitleBar::releaseSnapsTheTopEdge_data()
{
    QTest::addColumn<int>("inset");
    QTest::addColumn<int>("state");
    // The top of the host when the button is released; `expected` is its top afterwards. With an
    // inset of 20 the visible frame starts 20 px below the window's top, so a window top of -20
    // puts the frame exactly at the screen's edge. Tops below zero go there, 0 and more are kept,
    // and a maximised window is left alone.
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("expected");
    QTest::newRow("far above") << 20 << 0 << -50 << -20;
    QTest::newRow("just above") << 20 << 0 << -5 << -20;
    QTest::newRow("at the top") << 20 << 0 << 0 << 0;
    QTest::newRow("below") << 20 << 0 << 40 << 40;
    QTest::newRow("maximised") << 20 << 1 << -50 << -50;
    // Without a compositor the window has no band: its own top is the
    // visible frame's.
    QTest::newRow("no band, far above") << 0 << 0 << -50 << 0;
    QTest::newRow("no band, just above") << 0 << 0 << -5 << 0;
    QTest::newRow("no band, below") << 0 << 0 << 40 << 40;
}

void TestTitleBar::releaseSnapsTheTopEdge()
{
    QFETCH(int, inset);
    QFETCH(int, state);
    QFETCH(int, y);
    QFETCH(int, expected);
    m_bar->setFrameInset(inset);
    m_bar->setMaximizedState(state);
    m_host->move(70, y);
    // Press and release hit the same point with no move between them, so a changed position can
    // only come from the release.
    send(m_bar, QEvent::MouseButtonPress, QPoint(300, y + 10));
    send(m_bar, QEvent::MouseButtonRelease, QPoint(300, y + 10), Qt::NoButton);
    QCOMPARE(m_host->pos(), QPoint(70, expected));
}

void TestTitleBar::doubleClickToggles()
{
    QSignalSpy maxSpy(m_bar, &TitleBar::signalButtonMaxClicked);
    QSignalSpy restoreSpy(m_bar, &TitleBar::signalButtonRestoreClicked);
    // A top of -50 would be corrected by a plain release, so it shows whether a release was taken
    // as the end of a double click.
    m_host->move(70, -50);
    send(m_bar, QEvent::MouseButtonDblClick, QPoint(300, -40));
    QCOMPARE(maxSpy.count(), 1);
    QVERIFY(button(m_bar, "buttonMax")->isHidden());
    // The release that ends the double click leaves the window where it is.
    send(m_bar, QEvent::MouseButtonRelease, QPoint(300, -40), Qt::NoButton);
    QCOMPARE(m_host->pos(), QPoint(70, -50));

    send(m_bar, QEvent::MouseButtonDblClick, QPoint(300, -40));
    QCOMPARE(restoreSpy.count(), 1);
    QVERIFY(!button(m_bar, "buttonMax")->isHidden());
    send(m_bar, QEvent::MouseButtonRelease, QPoint(300, -40), Qt::NoButton);
    // A later plain release corrects the position again.
    send(m_bar, QEvent::MouseButtonRelease, QPoint(300, -40), Qt::NoButton);
    // No inset was set in this test, so the 20 px come from the value the bar starts with.
    QCOMPARE(m_host->pos(), QPoint(70, -20));
}

void TestTitleBar::menuOpensBelowItsButton_data()
{
    QTest::addColumn<QString>("name");
    // The position of the menu in the bar's CustomMenu. The hidden preset menu button has no row,
    // so "mode" follows "edit" directly with 3.
    QTest::addColumn<int>("index");
    QTest::newRow("device") << "settingMenuBtn" << 0;
    QTest::newRow("file") << "fileMenuBtn" << 1;
    QTest::newRow("edit") << "editMenuBtn" << 2;
    QTest::newRow("mode") << "modeMenuBtn" << 3;
    QTest::newRow("help") << "helpMenuBtn" << 4;
}

void TestTitleBar::menuOpensBelowItsButton()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    m_host->move(0, 0);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host));
    QPushButton *opener = m_bar->findChild<QPushButton *>(name);
    opener->click();
    QMenu *menu = m_bar->customMenu()->menu(index);
    // Polls while running the event loop, so the test does not depend on the menu being up when
    // click() returns.
    QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 10000);
    // The menu's corner lies at the button's left edge, one pixel below its last row plus one: y +
    // height + 1.
    QCOMPARE(menu->pos(),
             m_bar->mapToGlobal(QPoint(opener->x(), opener->y() + opener->height() + 1)));
    for (int other = 0; other < CustomMenu::MenuCount; ++other)
        QCOMPARE(m_bar->customMenu()->menu(other)->isVisible(), other == index);
    // An open popup would still hold the input and be in the way of the next row.
    menu->close();
}

void TestTitleBar::menuPointFollowsTheButton()
{
    m_host->move(0, 0);
    QPushButton *file = button(m_bar, "fileMenuBtn");
    // Moved by hand after the bar was built, so the menu can only land right if the point is read
    // at the click: x is 60 and y is 2 + 25 + 1 = 28.
    file->setGeometry(60, 2, 50, 25);
    file->click();
    QMenu *menu = m_bar->customMenu()->menu(1);
    QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 10000);
    QCOMPARE(menu->pos(), m_bar->mapToGlobal(QPoint(60, 28)));
    menu->close();
}

void TestTitleBar::iconsTakeTheThemeColour()
{
    // The dark theme sets the bar's colour through the registry; a bar built
    // afterwards tints its window buttons with it.
    applyDarkStyle();
    QCOMPARE(TitleBar::iconColor(), QColor(0xDA, 0xDA, 0xDA));
    // Built on the stack after the theme is applied, because m_bar was already built by init()
    // without the colour.
    TitleBar bar;
    for (const char *name : {"buttonMin", "buttonRestore", "buttonMax", "buttonClose"}) {
        int visible = 0;
        QVERIFY2(iconIn(button(&bar, name), QColor(0xDA, 0xDA, 0xDA), &visible), name);
        // Guards against an icon with no visible pixel, which iconIn() would accept.
        QVERIFY2(visible > 0, name);
    }
    // A later colour leaves the built bar alone.
    TitleBar::setIconColor(Qt::red);
    int visible = 0;
    QVERIFY(iconIn(button(&bar, "buttonClose"), QColor(0xDA, 0xDA, 0xDA), &visible));
}

void TestTitleBar::untintedIconsKeepTheStyleColours()
{
    // An invalid colour means no tint. The check also shows that cleanup() undid the colour of the
    // test before.
    QVERIFY(!TitleBar::iconColor().isValid());
    const QImage own = m_bar->style()
                           ->standardPixmap(QStyle::SP_TitleBarCloseButton)
                           .toImage()
                           .convertToFormat(QImage::Format_ARGB32);
    const QIcon icon = button(m_bar, "buttonClose")->icon();
    // Asked for in the style pixmap's own size and turned into the same format, so the images can
    // be compared pixel by pixel without scaling differences.
    const QImage shown =
        icon.pixmap(own.size()).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shown, own);
}

void TestTitleBar::languageChangeRetranslates()
{
    PrefixTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // Installing a translator makes QApplication post the language change to the top-level
    // widgets. Delivering the posted events here lets the host pass it on to the bar before the
    // texts are read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    const QStringList named{"settingMenuBtn", "fileMenuBtn", "editMenuBtn", "presetMenuBtn",
                            "modeMenuBtn",    "helpMenuBtn", "presetBtn",   "continueBtn",
                            "singleBtn"};
    for (const QString &name : named) {
        const QString text = m_bar->findChild<QPushButton *>(name)->text();
        QVERIFY2(text.startsWith(QLatin1String("EN:")), qPrintable(name));
    }
    QCOMPARE(button(m_bar, "continueBtn")->text(), QStringLiteral("EN:连续"));
    // The window buttons carry icons only. An empty text sent through the translator would come
    // back as "EN:", so this also shows that none is sent.
    for (const char *name : {"buttonMin", "buttonRestore", "buttonMax", "buttonClose"})
        QVERIFY(button(m_bar, name)->text().isEmpty());
    // Done before the local translator goes out of scope; the second delivery then brings the
    // source texts back.
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(button(m_bar, "continueBtn")->text(), QStringLiteral("连续"));
}

void TestTitleBar::appWindowMaximisesAndRestores()
{
    AppWindow window;
    // The off-screen desktop is 800 x 600, smaller than the window's minimum.
    window.setMinimumSize(300, 200);
    window.setGeometry(80, 60, 700, 400);
    TitleBar *bar = window.titleBar();
    QVERIFY(bar);
    QCOMPARE(bar->maximizedState(), 0);
    button(bar, "buttonMax")->click();
    QCOMPARE(bar->maximizedState(), 1);
    const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    // Maximised, the window reaches 3 px past the desktop on each side: a desktop of 800 x 600 at
    // the origin gives 806 x 606 at (-3, -3).
    QCOMPARE(window.geometry(), desktop.adjusted(-3, -3, 3, 3));
    // Maximised: the bar does not drag.
    const QPoint before = window.pos();
    drag(bar, QPoint(300, 10), QPoint(320, 30));
    QCOMPARE(window.pos(), before);
    button(bar, "buttonRestore")->click();
    QCOMPARE(bar->maximizedState(), 0);
    // Exactly the geometry from before the maximising, so the attempted drag has left no trace in
    // it either.
    QCOMPARE(window.geometry(), QRect(80, 60, 700, 400));
}

void TestTitleBar::pictures()
{
    const QString dir = shotsDir();
    if (dir.isEmpty())
        QSKIP("SPECAN_SHOTS_DIR names no folder for the pictures");
    applyDarkStyle();
    AppWindow window;
    window.resize(1200, 300);
    window.move(0, 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    TitleBar *bar = window.titleBar();
    bar->grab().save(dir + QStringLiteral("/titlebar.png"));
    // Indexed by menu number below, so the order must match that of CustomMenu and there must be
    // an entry for each of its menus.
    const char *openers[] = {"settingMenuBtn", "fileMenuBtn", "editMenuBtn", "modeMenuBtn",
                             "helpMenuBtn"};
    for (int index = 0; index < CustomMenu::MenuCount; ++index) {
        button(bar, openers[index])->click();
        QMenu *menu = bar->customMenu()->menu(index);
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 10000);
        menu->grab().save(dir + QStringLiteral("/menu%1.png").arg(index));
        menu->close();
    }
    QMenu *languages = bar->customMenu()->languageMenu();
    // popup() returns at once, where exec() would block the test until somebody closed the menu.
    languages->popup(QPoint(200, 60));
    QTRY_VERIFY_WITH_TIMEOUT(languages->isVisible(), 10000);
    languages->grab().save(dir + QStringLiteral("/languages.png"));
    languages->close();
    window.grab().save(dir + QStringLiteral("/window.png"));

    // The same in English, when the build's translations are at hand.
    QTranslator english;
    // Looked up relative to the test program. When the file is not there load() returns false, the
    // English pictures are left out and the test still passes.
    if (english.load(QStringLiteral("en_US"),
                     QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/translate"))) {
        QCoreApplication::installTranslator(&english);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        // Lets layout work caused by the new text lengths finish before the bar is grabbed.
        QCoreApplication::processEvents();
        bar->grab().save(dir + QStringLiteral("/titlebar-en.png"));
        for (int index = 0; index < CustomMenu::MenuCount; ++index) {
            button(bar, openers[index])->click();
            QMenu *menu = bar->customMenu()->menu(index);
            QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 10000);
            menu->grab().save(dir + QStringLiteral("/menu%1-en.png").arg(index));
            menu->close();
        }
        QCoreApplication::removeTranslator(&english);
    }
}

// Supplies a main() with a QApplication, which widgets need. The moc file is included below
// because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestTitleBar)
#include "tst_titlebar.moc"
