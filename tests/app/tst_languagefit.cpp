#include "application.h"
#include "core/platform/settingsstore.h"
#include "core/widgets/loadingwidget.h"
#include "core/widgets/progressbar.h"
#include "emi/emifixture.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "simulatorthread.h"
#include "support/applicationsession.h"
#include "support/wholewindowsession.h"
#include "support/desktopdisplay.h"
#include "support/editorroom.h"
#include "support/keeppicture.h"
#include "support/oninstrument.h"
#include "support/recordingmessagesink.h"
#include "support/shippedscpiprofile.h"
#include "support/settingsfileguard.h"
#include "support/simulatorsession.h"
#include "ui/display/popup/floatingstackedform.h"
#include "ui/display/popup/traceconfigform.h"
#include "ui/frame/appwindow.h"
#include "ui/frame/connect/connectdialogform.h"
#include "ui/frame/connect/expandablewindow.h"
#include "ui/frame/dialogs/filedownloadswidget.h"
#include "ui/frame/menu/custommenu.h"
#include "ui/frame/titlebar/titlebar.h"
#include "ui/widgets/inputkeyboardwidget.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include <memory>

// Every mode's panels and the dialogs in every language: a text that does not
// fit its label, button or check box is cut off mid-word on the screen, a
// panel narrower than its editors hides them at the window's edge, and a
// Chinese text left in a language that writes none was not translated. The
// widgets are measured on an X display, with the desktop's fonts (off-screen
// ones measure differently); SPECAN_SHOTS_DIR keeps a picture of each.
namespace {
// How wide the widget's text needs to be, with its padding; 0 for a widget
// without a text of one line.
int neededWidth(const QWidget *widget, QString *text)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        *text = label->text();
        if (text->isEmpty() || label->wordWrap() || Qt::mightBeRichText(*text))
            return 0;
        int needed = 0;
        for (const QString &line : text->split(QLatin1Char('\n')))
            needed = qMax(needed, label->fontMetrics().horizontalAdvance(line));
        const int padding = label->width() - label->contentsRect().width() + 2 * label->margin() +
                            qMax(0, label->indent());
        return needed + padding;
    }
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
        *text = button->text();
        if (text->isEmpty())
            return 0;
        // A push button's text has the room its style leaves inside the
        // padding; a check box needs its indicator beside the text.
        if (const auto *push = qobject_cast<const QPushButton *>(widget)) {
            QStyleOptionButton option;
            option.initFrom(push);
            option.text = *text;
            const QRect room =
                push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
            return push->fontMetrics().horizontalAdvance(*text) + push->width() - room.width();
        }
        return button->sizeHint().width();
    }
    // An editor's value must show whole: "1.000000 MH" reads as another value.
    if (const auto *editor = qobject_cast<const QLineEdit *>(widget)) {
        *text = editor->text();
        if (text->isEmpty() || editor->echoMode() != QLineEdit::Normal)
            return 0;
        // A read-only folder path is as long as the machine's folders make
        // it; it reads whole in its tooltip.
        if (editor->isReadOnly() && editor->toolTip() == *text)
            return 0;
        return editorNeededWidth(editor);
    }
    // A choice must read whole whichever entry is chosen: the box is as wide
    // as its longest entry needs.
    if (const auto *combo = qobject_cast<const QComboBox *>(widget)) {
        if (combo->isEditable())
            return 0;
        int needed = 0;
        for (int i = 0; i < combo->count(); ++i) {
            const QString entry = combo->itemText(i);
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.currentText = entry;
            const QRect room = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                              QStyle::SC_ComboBoxEditField, combo);
            const int width =
                combo->fontMetrics().horizontalAdvance(entry) + combo->width() - room.width();
            if (width > needed) {
                needed = width;
                *text = entry;
            }
        }
        return needed;
    }
    if (const auto *group = qobject_cast<const QGroupBox *>(widget)) {
        *text = group->title();
        return text->isEmpty() ? 0 : group->fontMetrics().horizontalAdvance(*text) + 16;
    }
    return 0;
}

bool insideItemView(const QWidget *widget)
{
    for (const QWidget *w = widget->parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<const QAbstractItemView *>(w))
            return true;
    return false;
}

// A line naming the widget when it cuts its text off, or nothing: narrower
// than its text, or pushed out of sight sideways by a panel too narrow for
// it (a table may scroll sideways; a panel does not).
QString cutText(const QWidget *widget)
{
    QString text;
    int needed = neededWidth(widget, &text);
    const bool editor =
        qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QComboBox *>(widget);
    if (needed == 0 && !editor)
        return QString();
    const QRegion visible = widget->visibleRegion();
    if (visible.isEmpty() || insideItemView(widget))
        return QString(); // scrolled out of sight downwards, or covered
    const int shown = qMin(widget->width(), visible.boundingRect().width());
    // An editor pushed sideways out of sight hides its value whatever its text.
    if (editor && needed <= widget->width())
        needed = widget->width();
    if (needed <= shown)
        return QString();
    return QStringLiteral("%1 %2 \"%3\": %4 of %5 px shown, needs %6")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(), text)
        .arg(shown)
        .arg(widget->width())
        .arg(needed);
}

bool holdsChinese(const QString &text)
{
    static const QRegularExpression chinese(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));
    return text.contains(chinese);
}

// A text on screen that holds Chinese characters, for a language that
// writes none: a text the language change did not reach.
QString untranslatedText(const QWidget *widget)
{
    QString text;
    if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        text = combo->currentText();
    else
        neededWidth(widget, &text);
    if (!holdsChinese(text))
        return QString();
    return QStringLiteral("%1 %2 \"%3\" is not translated")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(), text);
}

// Every text widget on screen inside `root` that cuts its text.
QStringList cutTexts(QWidget *root, bool writesChinese = true)
{
    QStringList cut;
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        if (!widget->isVisible() || widget->width() <= 0)
            continue;
        QString line = cutText(widget);
        if (line.isEmpty() && !writesChinese)
            line = untranslatedText(widget);
        if (!line.isEmpty())
            cut << line;
    }
    return cut;
}

// Japanese and Korean may write Chinese characters of their own.
bool writesChinese(const QString &language)
{
    return language == QLatin1String("zh_CN") || language == QLatin1String("ja_JP") ||
           language == QLatin1String("kr_KR");
}

// The menu slot of every language. English first: the application starts in
// Chinese, and the first change away from it is the one that finds a panel
// still sized for the Chinese texts. Chinese last: the next mode's page is
// built in it, so a text that a language change misses stays Chinese and
// shows.
const struct
{
    const char *slot;
    const char *name;
} languages[] = {{"englishSlot", "en_US"}, {"germanSlot", "de_DE"},  {"italianSlot", "it_IT"},
                 {"frenchSlot", "fr_FR"},  {"russianSlot", "ru_RU"}, {"japaneseSlot", "ja_JP"},
                 {"koreanSlot", "kr_KR"},  {"spanishSlot", "es_ES"},   {"chineseSlot", "zh_CN"}};

} // namespace

class TestLanguageFit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyPanelFits_data();
    void everyPanelFits();
    void everyDialogFits_data();
    void everyDialogFits();

private:
    CustomMenu *menu() const { return session.menu(); }

    // Made with the test, before any application object, and gone after
    // the last.
    DesktopDisplay display;
    WholeWindowSession session;
    Application *app = nullptr; // the session's
};

void TestLanguageFit::initTestCase()
{
    if (!display.unusableReason().isEmpty())
        QSKIP(qPrintable(display.unusableReason()));
    const QString failed = session.start();
    app = session.app.get();
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    // The size the window opens with on a 1600-pixel-wide screen (85 % of
    // its width, a height of 55 % of that): the narrowest the docks get
    // without the user's doing.
    app->appWindow()->resize(1360, 748);
    app->appWindow()->show();
}

void TestLanguageFit::cleanupTestCase()
{
    session.finish();
    app = nullptr;
}

void TestLanguageFit::everyPanelFits_data()
{
    QTest::addColumn<QString>("modeSlot");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("languageSlot");
    QTest::addColumn<QString>("language");
    const auto &modes = windowPages;
    for (const auto &mode : modes)
        for (const auto &language : languages)
            QTest::addRow("%s %s", mode.name, language.name)
                << mode.slot << mode.mode << language.slot << language.name;
}

void TestLanguageFit::everyPanelFits()
{
    QFETCH(QString, modeSlot);
    QFETCH(int, mode);
    QFETCH(QString, languageSlot);
    QFETCH(QString, language);

    const QString unreached = session.reachMode(modeSlot, mode);
    QVERIFY2(unreached.isEmpty(), qPrintable(unreached));
    QVERIFY(QMetaObject::invokeMethod(menu(), qPrintable(languageSlot)));
    QCoreApplication::processEvents();

    QStringList cut;
    for (QDockWidget *dock : app->appWindow()->findChildren<QDockWidget *>()) {
        if (!dock->widget() || !app->appWindow()->currentPage()->isAncestorOf(dock))
            continue;
        dock->show(); // the result panels too, which open with their measurement
        QCoreApplication::processEvents();
        dock->raise();
        QCoreApplication::processEvents();
        // Texts set since have their layouts still to run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (const QString &line : cutTexts(dock->widget(), writesChinese(language)))
            cut << dock->widget()->objectName() + QStringLiteral(": ") + line;
        keepPicture(dock, QStringLiteral("fit_%1_%2_%3.png")
                              .arg(mode)
                              .arg(language, dock->widget()->objectName()));
    }
    keepPicture(app->appWindow(), QStringLiteral("fit_%1_%2_window.png").arg(mode).arg(language));
    for (const QString &line : cutTexts(app->appWindow()->titleBar(), writesChinese(language)))
        cut << QStringLiteral("title bar: ") + line;
    // The docks' tab bars scroll rather than cut a title: they should not
    // need to.
    for (const QTabBar *tabs : app->appWindow()->currentPage()->findChildren<QTabBar *>()) {
        if (!tabs->isVisible() || tabs->count() == 0)
            continue;
        // Each tab as wide as its title: a narrower one cuts it ("Swe").
        for (int i = 0; i < tabs->count(); ++i) {
            if (language == QLatin1String("zh_CN") && !holdsChinese(tabs->tabText(i)))
                cut << QStringLiteral("tab \"%1\" is not in Chinese").arg(tabs->tabText(i));
            const int title = tabs->fontMetrics().horizontalAdvance(tabs->tabText(i));
            if (tabs->tabRect(i).width() < title)
                cut << QStringLiteral("tab \"%1\": %2 px wide, its title needs %3")
                           .arg(tabs->tabText(i))
                           .arg(tabs->tabRect(i).width())
                           .arg(title);
        }
        const int needed = tabs->tabRect(tabs->count() - 1).right() - tabs->tabRect(0).left();
        if (needed >= tabs->width())
            cut << QStringLiteral("tab bar \"%1\": %2 px wide, needs %3")
                       .arg(tabs->tabText(tabs->currentIndex()))
                       .arg(tabs->width())
                       .arg(needed + 1);
    }
    cut.removeDuplicates();
    QVERIFY2(cut.isEmpty(), qPrintable(QLatin1Char('\n') + cut.join(QLatin1Char('\n'))));
}

void TestLanguageFit::everyDialogFits_data()
{
    QTest::addColumn<QString>("languageSlot");
    QTest::addColumn<QString>("language");
    for (const auto &language : languages)
        QTest::newRow(language.name) << language.slot << language.name;
}

// The dialogs and pop-ups, each made after the language is chosen as the user
// opens them (the about box exists from the start and follows the change).
void TestLanguageFit::everyDialogFits()
{
    QFETCH(QString, languageSlot);
    QFETCH(QString, language);
    QVERIFY(QMetaObject::invokeMethod(menu(), qPrintable(languageSlot)));
    QCoreApplication::processEvents();

    ExpandableWindow devices;
    ConnectDialogForm connection;
    FileDownloadsWidget downloads;
    LoadingWidget loading;
    TraceConfigForm traceSettings;
    FloatingStackedForm floating;
    InputKeyBoardWidget keypad;
    // The keypad is a pop-up, which grabs the X pointer and keyboard when it
    // shows; on a loaded machine such a pop-up now and then went unexposed
    // for the whole wait. Its texts fit or not the same in a plain frameless
    // window, which is all this test looks at.
    keypad.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    ProgressBar progress(QCoreApplication::translate("Spectrum", "存储数据至本地 %1...")
                             .arg(QStringLiteral("C:/data/preset.user")),
                         false);
    const QList<QPair<QString, QWidget *>> dialogs = {
        {QStringLiteral("devices"), &devices},
        {QStringLiteral("connection"), &connection},
        {QStringLiteral("downloads"), &downloads},
        {QStringLiteral("loading"), &loading},
        {QStringLiteral("progress"), &progress},
        {QStringLiteral("trace settings"), &traceSettings},
        {QStringLiteral("floating window"), &floating},
        {QStringLiteral("keypad"), &keypad},
        {QStringLiteral("about"), menu()->aboutDialog()}};
    QStringList cut;
    for (const auto &dialog : dialogs) {
        QWidget *window = dialog.second;
        QVERIFY2(window, qPrintable(dialog.first));
        window->show();
        // A loaded machine may take longer than Qt Test's default five
        // seconds to hand a new window its first expose.
        QVERIFY2(QTest::qWaitForWindowExposed(window, 30000),
                 qPrintable(dialog.first + (window->isVisible()
                                                ? QStringLiteral(" shown but never exposed")
                                                : QStringLiteral(" closed before it was exposed"))));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (const QString &line : cutTexts(window, writesChinese(language)))
            cut << dialog.first + QStringLiteral(": ") + line;
        keepPicture(window, QStringLiteral("fit_dialog_%1_%2.png").arg(language, dialog.first));
        window->hide();
    }
    QVERIFY2(cut.isEmpty(), qPrintable(QLatin1Char('\n') + cut.join(QLatin1Char('\n'))));
}

QTEST_APPLESS_MAIN(TestLanguageFit)

#include "tst_languagefit.moc"
