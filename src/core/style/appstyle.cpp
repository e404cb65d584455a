#include "core/style/appstyle.h"

#include "core/platform/settingkeys.h"
#include "core/platform/settingsstore.h"
#include "core/style/usercolors.h"
#include "core/style/userconfigstyleproxy.h"

#include <QApplication>
#include <QFile>
#include <QTextStream>

namespace {

int g_currentStyle = 0;
QString g_styleFolder;

} // namespace

int currentStyle()
{
    return g_currentStyle;
}

QString styleFolder()
{
    if (!g_styleFolder.isEmpty())
        return g_styleFolder;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/style");
}

void setStyleFolder(const QString &folder)
{
    g_styleFolder = folder;
}

void loadStyleSheet(const QString &name)
{
    QFile file(styleFolder() + QLatin1Char('/') + name);
    QString text;
    if (file.open(QIODevice::ReadOnly)) {
        QTextStream stream(&file);
        text = stream.readAll();
        file.close();
    }
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app)
        return;
    // The widgets that recolour themselves when told of the new sheet, in
    // whatever order they are told, find its user colours already in force.
    readUserColours(text);
    app->setStyleSheet(text);
    // The proxy is never shown, so it takes the sheet's colours only when
    // polished explicitly.
    repolishUserConfigStyleProxy();
}

void applyDarkStyle()
{
    g_currentStyle = 0;
    userTraceFallbackColor = Qt::white;
    loadStyleSheet(QStringLiteral("dark-style.qss"));
    SettingsStore::write(QString::fromLatin1(SettingKeys::AppGroup), QString::fromLatin1(SettingKeys::StyleKey),
                         QStringLiteral("0"));
    ThemeColorRegistry::apply(darkStyleColors());
}

void applyLightStyle()
{
    g_currentStyle = 1;
    userTraceFallbackColor = Qt::black;
    loadStyleSheet(QStringLiteral("light-style.qss"));
    SettingsStore::write(QString::fromLatin1(SettingKeys::AppGroup), QString::fromLatin1(SettingKeys::StyleKey),
                         QStringLiteral("1"));
    ThemeColorRegistry::apply(lightStyleColors());
}

void applyStyle(int style)
{
    if (style != 0)
        applyLightStyle();
    else
        applyDarkStyle();
}

QVector<ThemeColor> darkStyleColors()
{
    return {
        {QStringLiteral("ButtonStep::setNormalColor"), QColor(45, 52, 57)},
        {QStringLiteral("ButtonStep::setHoverColor"), QColor(111, 159, 159)},
        {QStringLiteral("PainterSwitchStep::setColor"), QColor(Qt::white)},
        {QStringLiteral("PainterSwitchCombox::setOnBrushColor"), QColor(Qt::white)},
        {QStringLiteral("PainterSwitchCombox::setOffBrushColor"), QColor(200, 200, 200)},
        {QStringLiteral("PainterSwitchCombox::setOnPenColor"), QColor(200, 200, 200)},
        {QStringLiteral("PainterSwitchCombox::setOffPenColor"), QColor(200, 200, 200)},
        {QStringLiteral("CircularProgressBar::setBackgroundColor"), QColor(29, 33, 34, 200)},
        {QStringLiteral("CircularProgressBar::setInnerColor"), QColor(39, 44, 46, 100)},
        {QStringLiteral("CircularProgressBar::setBorderColor"), QColor(45, 52, 57, 200)},
        {QStringLiteral("CircularProgressBar::setArcColor"), QColor(0xD1, 0x96, 0x18)},
        {QStringLiteral("CircularProgressBar::setTextColor"), QColor(0xDA, 0xDA, 0xDA)},
        {QStringLiteral("TitleBar::setIconColor"), QColor(0xDA, 0xDA, 0xDA)},
        {QStringLiteral("PlotWidget::setGridColor"), QColor(60, 60, 60)},
        {QStringLiteral("TraceConfigForm::setBorderColor"), QColor(0x3d, 0x44, 0x4a)},
    };
}

QVector<ThemeColor> lightStyleColors()
{
    // Only the grid: without a colour of its own the light plot drew it in
    // black at full strength, across the texts and verdicts. This grey
    // stands off the plot's ground about as far as the dark style's grid
    // does from its own.
    return {
        {QStringLiteral("PlotWidget::setGridColor"), QColor(205, 209, 213)},
    };
}
