/*
 * Builds the application's menus from two tables and carries out what their entries ask. The
 * constructor turns the rows of `entries` into actions, kept per menu under their key, and then
 * assembles the menus from them, so one table sets order, text and target. A click runs a slot,
 * which mostly asks ApplicationServices or the hub, or emits a signal for the window to act on.
 * Slots with a file dialog share one path: read the remembered folder, ask for a name, do the
 * work, store the folder. A language change rewrites the texts in place and keeps the actions.
 */
#include "ui/frame/menu/custommenu.h"

#include "core/platform/settingkeys.h"
#include "core/widgets/filedialogsink.h"
#include "core/widgets/messagesink.h"
#include "hub/spectrum.h"
#include "ui/frame/connect/expandablewindow.h"
#include "ui/frame/menu/applicationservices.h"
#include "ui/frame/menu/drivertool.h"
#include "ui/frame/menu/rememberedfolder.h"
#include "ui/frame/titlebar/logoresource.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// One row of the entry table. createActions, buildMenu and retranslate all walk that table, so a
// new entry needs only a row there and a slot.
struct Entry
{
    // A MenuIndex value. It indexes m_actions directly, so it must stay below MenuCount.
    int menu;
    // Map key within the menu and object name of the action. It must be unique in its menu, as a
    // second insert under the same key would replace the first action.
    const char *key;
    // Source text, looked up in the translation at run time; null makes entryText return "EMI".
    const char *text;
    // "..." after the translation: the entry opens a dialog.
    bool opensDialog;
    // Null for an entry that only opens a submenu; createActions then makes no connection.
    void (CustomMenu::*slot)();
    // Puts a separator directly above this entry, as for "saveImage".
    bool separatorBefore;
};

// Every entry in the order shown. The "EMI" entry and the language names are
// the same in every language and are never translated.
const Entry entries[] = {
    {CustomMenu::DeviceMenu, "getDeviceLog", QT_TRANSLATE_NOOP("CustomMenu", "获取设备日志"), true,
     &CustomMenu::saveDeviceLogSlot, false},
    {CustomMenu::DeviceMenu, "manageDevices", QT_TRANSLATE_NOOP("CustomMenu", "设备管理"), true,
     &CustomMenu::manageDevicesSlot, false},
    {CustomMenu::DeviceMenu, "disconnect", QT_TRANSLATE_NOOP("CustomMenu", "断开连接"), false,
     &CustomMenu::disconnectDeviceSlot, false},
    {CustomMenu::DeviceMenu, "installDriver", QT_TRANSLATE_NOOP("CustomMenu", "安装驱动程序"), false,
     &CustomMenu::installDriversSlot, false},
    {CustomMenu::DeviceMenu, "uninstallDriver", QT_TRANSLATE_NOOP("CustomMenu", "卸载驱动程序"),
     false, &CustomMenu::uninstallDriversSlot, false},
    {CustomMenu::FileMenu, "loadConfig", QT_TRANSLATE_NOOP("CustomMenu", "加载用户配置"), true,
     &CustomMenu::loadUserPresetSlots, false},
    {CustomMenu::FileMenu, "saveConfig", QT_TRANSLATE_NOOP("CustomMenu", "保存用户配置"), true,
     &CustomMenu::saveUserPresetSlot, false},
    {CustomMenu::FileMenu, "saveImage", QT_TRANSLATE_NOOP("CustomMenu", "保存为图片"), true,
     &CustomMenu::saveAsImageSlot, true},
    {CustomMenu::FileMenu, "saveWhiteBg", QT_TRANSLATE_NOOP("CustomMenu", "保存为图片(以白色为底)"),
     true, &CustomMenu::saveImageWhiteSlot, false},
    {CustomMenu::FileMenu, "quickSave", QT_TRANSLATE_NOOP("CustomMenu", "快速保存图片"), false,
     &CustomMenu::quickSaveImageSlot, false},
    {CustomMenu::FileMenu, "creatorMeasReport", QT_TRANSLATE_NOOP("CustomMenu", "生成EMI测试报告"),
     false, &CustomMenu::creatorMeasReportSlot, true},
    {CustomMenu::EditMenu, "defaultLayout", QT_TRANSLATE_NOOP("CustomMenu", "默认布局"), false,
     &CustomMenu::restoreDefaultLayoutSlot, false},
    {CustomMenu::EditMenu, "hidePanels", QT_TRANSLATE_NOOP("CustomMenu", "隐藏控制面板"), false,
     &CustomMenu::hideControlPanelsSlot, false},
    {CustomMenu::EditMenu, "showPanels", QT_TRANSLATE_NOOP("CustomMenu", "显示控制面板"), false,
     &CustomMenu::showControlPanelsSlot, false},
    {CustomMenu::EditMenu, "language", QT_TRANSLATE_NOOP("CustomMenu", "语言"), false, nullptr,
     false},
    {CustomMenu::ModeMenu, "sweep", QT_TRANSLATE_NOOP("CustomMenu", "扫描"), false,
     &CustomMenu::sweepSlot, false},
    {CustomMenu::ModeMenu, "realtime", QT_TRANSLATE_NOOP("CustomMenu", "实时"), false,
     &CustomMenu::realTimeSlot, false},
    {CustomMenu::ModeMenu, "zeroSpan", QT_TRANSLATE_NOOP("CustomMenu", "零扫宽"), false,
     &CustomMenu::zeroSpanSlot, false},
    {CustomMenu::ModeMenu, "modulation", QT_TRANSLATE_NOOP("CustomMenu", "调制分析"), false,
     &CustomMenu::modulationSlot, false},
    {CustomMenu::ModeMenu, "demodulation", QT_TRANSLATE_NOOP("CustomMenu", "模拟解调"), false,
     &CustomMenu::demodulationSlot, false},
    {CustomMenu::ModeMenu, "emi", nullptr, false, &CustomMenu::emiSlot, false},
    {CustomMenu::HelpMenu, "about", QT_TRANSLATE_NOOP("CustomMenu", "关于Kelvanor"), false,
     &CustomMenu::aboutSlot, false},
};

// The modes that exist on the instrument but not yet in this program.
const char *const disabledKeys[] = {"realtime", "zeroSpan", "demodulation"};

// One row of the language submenu. The position of a row is not the translator's index, which
// comes from the slot: "Español" stands at position 6, counted from 0, yet loads index 8.
struct Language
{
    // Held as UTF-8, since createActions decodes it with fromUtf8; a Latin-1 reading would garble
    // a name such as "Русский".
    const char *nativeName;
    void (CustomMenu::*slot)();
};

// Japanese (6) and Korean (7) are loaded only through their slots.
const Language languages[] = {
    {"中文", &CustomMenu::chineseSlot},   {"English", &CustomMenu::englishSlot},
    {"Deutsch", &CustomMenu::germanSlot}, {"Italiano", &CustomMenu::italianSlot},
    {"Français", &CustomMenu::frenchSlot}, {"Русский", &CustomMenu::russianSlot},
    {"Español", &CustomMenu::spanishSlot},
};

// createActions and retranslate both take their texts from here, so a label is formed the same way
// at start-up and after a language change.
QString entryText(const Entry &entry)
{
    if (!entry.text)
        return QStringLiteral("EMI");
    // The context must match the one given to QT_TRANSLATE_NOOP in the table, or the lookup finds
    // nothing and returns the source text.
    QString text = QCoreApplication::translate("CustomMenu", entry.text);
    if (entry.opensDialog)
        text += QStringLiteral("...");
    return text;
}

// Local time down to the second, for default file names. The format holds no colon, which Windows
// forbids in file names, and starting with the year makes the names sort by time.
QString timeStamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss"));
}

// Turns a settings constant into a QString; it serves for keys such as PathKey as well as for
// groups.
QString group(const char *name)
{
    return QString::fromLatin1(name);
}

// Looked up on each call and not kept, so services installed or removed later count from the next
// click on.
ApplicationServices *services()
{
    return ApplicationServices::current();
}

// Null both when no services are installed and when the hub has not been made, so callers need one
// test. A result that is not null also shows that services() was not null.
Spectrum *menuHub()
{
    return services() ? services()->spectrum() : nullptr;
}

} // namespace

// The order matters: both vectors get their MenuCount places first because createActions and
// buildMenu index into them, and the actions must exist before buildMenu fetches them by key.
CustomMenu::CustomMenu(QWidget *parent) : QMainWindow(parent)
{
    // A holder of menus, never a visible part of its parent.
    hide();
    m_menus.resize(MenuCount);
    m_actions.resize(MenuCount);
    createActions();
    createAboutDialog();
    for (int index = 0; index < MenuCount; ++index)
        buildMenu(index);
}

// Menus and actions are children of this object and go with it; only the dialog has to be deleted
// by hand, and it takes its own widgets along.
CustomMenu::~CustomMenu()
{
    // Has no parent, so that it opens as a window of its own.
    delete m_aboutDialog;
}

// Makes one action per table row and files it under menu and key, then builds the language submenu
// and hangs it on the "language" action. The actions are in no menu yet; buildMenu adds them.
void CustomMenu::createActions()
{
    for (const Entry &entry : entries) {
        auto *action = new QAction(entryText(entry), this);
        action->setObjectName(QString::fromLatin1(entry.key));
        // Skipped for "language", whose action opens a submenu and has no slot.
        if (entry.slot)
            connect(action, &QAction::triggered, this, entry.slot);
        m_actions[entry.menu].insert(QString::fromLatin1(entry.key), action);
    }

    m_languageMenu = new QMenu(this);
    m_languageMenu->setObjectName(QStringLiteral("languageMenu"));
    for (const Language &language : languages) {
        QAction *action = m_languageMenu->addAction(QString::fromUtf8(language.nativeName));
        connect(action, &QAction::triggered, this, language.slot);
    }
    // Relies on the first loop having inserted "language" under EditMenu: value() returns null for
    // a missing key, and the result is used untested.
    m_actions[EditMenu].value(QStringLiteral("language"))->setMenu(m_languageMenu);
}

// Builds the dialog once and keeps it as long as the menus live: aboutSlot only opens it, and
// retranslate renews its title and text.
void CustomMenu::createAboutDialog()
{
    m_aboutDialog = new QDialog(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                             | Qt::WindowCloseButtonHint);
    m_aboutDialog->setObjectName(QStringLiteral("aboutDialog"));
    m_aboutDialog->setWindowTitle(tr("关于Kelvanor"));
    auto *layout = new QVBoxLayout(m_aboutDialog);
    layout->setSpacing(0);
    layout->setContentsMargins(5, 5, 5, 5);

    auto *logo = new QLabel(m_aboutDialog);
    logo->setObjectName(QStringLiteral("aboutLogo"));
    // Must come before the QPixmap is made: the ":/logo" path finds nothing until the resource is
    // registered, and the label would stay blank.
    ensureLogoResource();
    logo->setPixmap(QPixmap(QStringLiteral(":/logo/image/logo/topLeftLogo3.png")));
    logo->setContentsMargins(4, 0, 0, 0);
    layout->addWidget(logo);

    m_aboutTextEdit = new QTextEdit(m_aboutDialog);
    m_aboutTextEdit->setObjectName(QStringLiteral("aboutTextEdit"));
    m_aboutTextEdit->setReadOnly(true);
    m_aboutTextEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont font = m_aboutTextEdit->font();
    font.setPointSize(9);
    m_aboutTextEdit->setFont(font);
    layout->addWidget(m_aboutTextEdit);

    // The size is fixed and the vertical scroll bar is off, so more lines in aboutText need a
    // larger height here.
    m_aboutDialog->setFixedSize(300, 160);
    m_aboutTextEdit->setPlainText(aboutText());
}

// Fills eight placeholders as pairs of label and value: %1 takes the translated version label, %2
// the version. A single arg() call replaces them all in one pass, so a percent sign inside a
// translation is not taken for a placeholder. retranslate calls this again because the labels
// depend on the language.
QString CustomMenu::aboutText() const
{
    return QStringLiteral("Kelvanor\n%1: %2\n%3: %4\n%5: %6\n%7: %8\n")
        .arg(tr("软件版本"), QStringLiteral("3.4.5"), tr("发布日期"), QStringLiteral("2024/11/1"),
             tr("支持文档"), QStringLiteral("-"), tr("用户手册"), QStringLiteral("-"));
}

// Walks the table and not the map, because a QMap hands out its keys sorted and would lose the
// order shown. For FileMenu this gives loadConfig and saveConfig, a separator, the three image
// entries, another separator and the report.
void CustomMenu::buildMenu(int index)
{
    // A menu already built is kept, so a second call cannot double its entries.
    if (m_menus.at(index))
        return;
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("menu%1").arg(index));
    for (const Entry &entry : entries) {
        if (entry.menu != index)
            continue;
        if (entry.separatorBefore)
            menu->addSeparator();
        // The menu shows the action without owning it; the same object is what action() returns.
        menu->addAction(m_actions.at(index).value(QString::fromLatin1(entry.key)));
    }
    // Each key in disabledKeys must name a row of ModeMenu, since the pointer from value() is used
    // untested. A disabled action emits no triggered signal, so the menu does not run its slot.
    if (index == ModeMenu) {
        for (const char *key : disabledKeys)
            m_actions.at(index).value(QString::fromLatin1(key))->setEnabled(false);
    }
    m_menus[index] = menu;
}

// Sets new texts on the existing actions, so pointers, connections and the disabled state survive
// a language change.
void CustomMenu::retranslate()
{
    for (const Entry &entry : entries)
        m_actions.at(entry.menu).value(QString::fromLatin1(entry.key))->setText(entryText(entry));
    m_aboutDialog->setWindowTitle(tr("关于Kelvanor"));
    m_aboutTextEdit->setPlainText(aboutText());
}

// Qt sends LanguageChange when a translator is installed or removed. The base class still receives
// every event, this one included.
void CustomMenu::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QMainWindow::changeEvent(event);
}

void CustomMenu::popupMenu(int index, const QPoint &globalPos)
{
    // QVector::at() does not allow an index out of range, so it is checked first.
    if (index < 0 || index >= MenuCount)
        return;
    m_menus.at(index)->popup(globalPos);
}

// Null for an index outside 0 to 4.
QMenu *CustomMenu::menu(int index) const
{
    return index >= 0 && index < MenuCount ? m_menus.at(index) : nullptr;
}

// Null for a bad index as well as for an unknown key: QMap::value() returns a null pointer then
// and inserts nothing.
QAction *CustomMenu::action(int index, const QString &key) const
{
    return index >= 0 && index < MenuCount ? m_actions.at(index).value(key) : nullptr;
}

// Sorted by key, not in the order shown: EditMenu gives defaultLayout, hidePanels, language,
// showPanels.
QStringList CustomMenu::actionKeys(int index) const
{
    return index >= 0 && index < MenuCount ? m_actions.at(index).keys() : QStringList();
}

// ---- device menu

void CustomMenu::saveDeviceLogSlot()
{
    const QString folder = RememberedFolder::read(group(SettingKeys::FilePathGroup),
                                                  group(SettingKeys::LogPathKey));
    // The name chosen becomes a new folder for the log files.
    const QString path = FileDialogSink::current()->saveFileName(
        tr("日志文件保存目录"), folder + QStringLiteral("/Log") + timeStamp(), QString());
    // An empty path means the dialog was cancelled; no folder is made and the remembered one
    // stays.
    if (path.isEmpty())
        return;
    // A path of 299 characters still passes and one of 300 is refused, before any folder is
    // created.
    if (path.size() > maxPathLength) {
        MessageSink::information(tr("保存日志"), tr("文件路径过长"));
        return;
    }
    // The download would fail file by file into a folder that is not there.
    if (!QDir(path).exists() && !QDir().mkpath(path)) {
        MessageSink::information(tr("保存日志"), tr("无法创建文件夹 %1").arg(path));
        return;
    }
    // One message covers both a missing hub and a download that returned false.
    Spectrum *spectrum = menuHub();
    if (!spectrum || !spectrum->downloadDeviceLog(path)) {
        MessageSink::information(tr("保存日志"), tr("设备未连接"));
        return;
    }
    // Remembers the parent of the new folder, so the next log is offered beside this one and not
    // inside it.
    RememberedFolder::rememberContaining(group(SettingKeys::FilePathGroup),
                                         group(SettingKeys::LogPathKey), path);
}

void CustomMenu::manageDevicesSlot()
{
    // The device manager belongs to the main window that holds this menu's
    // title bar; the window opens it.
    emit manageDevices();
}

void CustomMenu::disconnectDeviceSlot()
{
    if (services())
        services()->disconnectDevice();
}

void CustomMenu::installDriversSlot()
{
    runDriverTool(true);
}

void CustomMenu::uninstallDriversSlot()
{
    runDriverTool(false);
}

// Shared by both driver entries, which differ only in their texts and in the action passed to the
// tool. The system is tested first and the connection second; either test ends the call with a
// message before the tool starts.
void CustomMenu::runDriverTool(bool install)
{
    if (!DriverTool::isNeededOnThisSystem()) {
        // Said rather than failing silently: the tool is a Windows program.
        MessageSink::information(install ? tr("安装驱动程序") : tr("卸载驱动程序"),
                                 tr("此系统无需安装驱动程序：USB 访问只需一条 udev "
                                    "规则，安装方法见 README。"));
        return;
    }
    if (services() && services()->isDeviceConnected()) {
        MessageSink::information(tr("警告"),
                                 install ? tr("需断开连接才能安装驱动程序")
                                         : tr("当前连接协议为USB，需断开连接才能卸载驱动程序"));
        return;
    }
    // DriverTool logs a failed start itself, so the result is not used here.
    DriverTool::start(install ? QStringLiteral("install") : QStringLiteral("uninstall"));
}

// ---- file menu

void CustomMenu::loadUserPresetSlots()
{
    // Loading and saving share this group and key, so the dialog for one opens in the folder last
    // used for the other.
    const QString groupName = group(SettingKeys::UserConfigGroup);
    const QString key = group(SettingKeys::PathKey);
    const QString path = FileDialogSink::current()->openFileName(
        tr("加载用户配置"), RememberedFolder::read(groupName, key), QStringLiteral("*.user"));
    if (path.isEmpty())
        return;
    Spectrum *spectrum = menuHub();
    // A refused file: the hub shows why.
    const bool loaded = spectrum && spectrum->loadUserParamSlot(path);
    // Stored whether or not the file was accepted, unlike in saveUserPresetSlot, which stores the
    // folder only after success.
    RememberedFolder::rememberContaining(groupName, key, path);
    // `loaded` is true only with a hub, and the hub came from services(), so that pointer needs no
    // test. The path is captured by value because the status bar may call the text again after
    // this slot has returned.
    if (loaded)
        services()->showStatusMessage([path] { return tr("加载成功 %1").arg(path); }, 8000);
}

void CustomMenu::saveUserPresetSlot()
{
    const QString groupName = group(SettingKeys::UserConfigGroup);
    const QString key = group(SettingKeys::PathKey);
    const QString path = FileDialogSink::saveFileNameWithSuffix(
        tr("保存用户配置"),
        RememberedFolder::read(groupName, key) + QStringLiteral("/UserConfig_") + timeStamp(),
        QStringLiteral("Config File(*.user);"));
    if (path.isEmpty())
        return;
    if (path.size() > maxPathLength) {
        MessageSink::information(tr("保存用户配置"), tr("文件路径过长"));
        return;
    }
    Spectrum *spectrum = menuHub();
    // The hub reports a failed write itself; claiming success here as well
    // would contradict it.
    if (!spectrum || !spectrum->saveUserParamSlot(path))
        return;
    RememberedFolder::rememberContaining(groupName, key, path);
    // Reached only with a hub, so services() is not null here.
    services()->showStatusMessage([path] { return tr("保存成功 %1").arg(path); }, 8000);
}

void CustomMenu::saveAsImageSlot()
{
    saveImageAs(false);
}

void CustomMenu::saveImageWhiteSlot()
{
    saveImageAs(true);
}

// isWhite only travels on with the signal; both image entries share the dialog, the default name
// and the remembered folder.
void CustomMenu::saveImageAs(bool isWhite)
{
    const QString groupName = group(SettingKeys::ImageFileGroup);
    const QString key = group(SettingKeys::PathKey);
    const QString path = FileDialogSink::saveFileNameWithSuffix(
        tr("保存为图片"),
        RememberedFolder::read(groupName, key) + QStringLiteral("/SpectrumImage_") + timeStamp(),
        QStringLiteral("Images (*.png *.jpg *.bmp);"));
    if (path.isEmpty())
        return;
    // The window writes the picture inside this call; a folder where that
    // failed is not offered again.
    emit saveImage(path, isWhite);
    if (QFileInfo::exists(path))
        RememberedFolder::rememberContaining(groupName, key, path);
}

// Asks nothing: the picture goes to the folder saveImageAs last stored, or to the program folder
// when there is none. It is a PNG with isWhite false, and the remembered folder is not changed.
void CustomMenu::quickSaveImageSlot()
{
    const QString folder = RememberedFolder::read(group(SettingKeys::ImageFileGroup),
                                                  group(SettingKeys::PathKey));
    emit saveImage(folder + QStringLiteral("/SpectrumImage_") + timeStamp() + QStringLiteral(".png"),
                   false);
}

void CustomMenu::creatorMeasReportSlot()
{
    const QString title = tr("EMI测量报告");
    // Connection and mode are both tested before the file dialog, so no name is asked for when a
    // report cannot be made.
    if (!services() || !services()->isDeviceConnected()) {
        MessageSink::information(title, tr("设备未连接，无法生成报告"));
        return;
    }
    if (services()->currentSystemMode() != SysModeVariant::EMI) {
        MessageSink::information(title, tr("当前系统不在EMI模式，无法生成报告"));
        return;
    }
    const QString groupName = group(SettingKeys::EmiMeasReportGroup);
    const QString key = group(SettingKeys::PathKey);
    const QString path = FileDialogSink::saveFileNameWithSuffix(
        tr("保存EMI测量报告"),
        RememberedFolder::read(groupName, key) + QStringLiteral("/EMI_MEAS_Report_") + timeStamp(),
        QStringLiteral("PDF (*.pdf);"));
    if (path.isEmpty())
        return;
    // A failed report leaves the remembered folder as it was.
    if (!services()->createEmiReport(path)) {
        MessageSink::informWithoutWaiting(title, tr("生成EMI测量报告失败"));
        return;
    }
    RememberedFolder::rememberContaining(groupName, key, path);
    // Without waiting: the box left open beside the window must not hold
    // the menus until it is closed.
    MessageSink::informWithoutWaiting(title,
                                      tr("生成EMI测量报告成功") + QLatin1String(": ") + path);
}

// ---- edit menu

void CustomMenu::restoreDefaultLayoutSlot()
{
    emit restoreDefaultLayout();
}

void CustomMenu::hideControlPanelsSlot()
{
    emit hidePannels();
}

void CustomMenu::showControlPanelsSlot()
{
    emit showPannels();
}

// The language slots come here with a fixed index. Nothing is renamed at this point: the texts
// follow when a LanguageChange event reaches changeEvent.
void CustomMenu::loadLanguage(int index)
{
    if (services())
        services()->loadLanguage(index);
}

void CustomMenu::chineseSlot() { loadLanguage(0); }
void CustomMenu::englishSlot() { loadLanguage(1); }
void CustomMenu::germanSlot() { loadLanguage(2); }
void CustomMenu::italianSlot() { loadLanguage(3); }
void CustomMenu::frenchSlot() { loadLanguage(4); }
void CustomMenu::russianSlot() { loadLanguage(5); }
void CustomMenu::japaneseSlot() { loadLanguage(6); }
void CustomMenu::koreanSlot() { loadLanguage(7); }
void CustomMenu::spanishSlot() { loadLanguage(8); }

// ---- mode menu

void CustomMenu::switchModeIfOther(int mode)
{
    // Choosing the mode already in force sends no request. Before the first mode the current one
    // is -1, so any choice counts as a change and goes out.
    if (!services() || services()->currentSystemMode() == mode)
        return;
    // Callers pass ModeType enumerators as int, which keeps the cast back valid.
    services()->switchMode(static_cast<SysModeVariant::ModeType>(mode));
}

void CustomMenu::sweepSlot()
{
    switchModeIfOther(SysModeVariant::Spectrum);
}

void CustomMenu::realTimeSlot() {}
void CustomMenu::zeroSpanSlot() {}
void CustomMenu::demodulationSlot() {}

void CustomMenu::modulationSlot()
{
    switchModeIfOther(SysModeVariant::Modulation);
}

void CustomMenu::emiSlot()
{
    switchModeIfOther(SysModeVariant::EMI);
}

// ---- help menu

void CustomMenu::aboutSlot()
{
    // exec() is modal and returns once the dialog is closed. Closing only hides it, so the same
    // object opens the next time.
    if (m_aboutDialog)
        m_aboutDialog->exec();
}
