#include "core/style/translator.h"

#include "core/platform/settingkeys.h"
#include "core/platform/settingsstore.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLibraryInfo>

namespace {

QString g_folder;

const char *const languageFiles[Translator::languageCount] = {
    "zh_CN.qm", "en_US.qm", "de_DE.qm", "it_IT.qm", "fr_FR.qm",
    "ru_RU.qm", "ja_JP.qm", "kr_KR.qm", "es_ES.qm",
};

const char *const toolkitFiles[Translator::languageCount] = {
    "qtbase_zh_CN", "qtbase_en", "qtbase_de", "qtbase_it", "qtbase_fr",
    "qtbase_ru",    "qtbase_ja", "qtbase_ko", "qtbase_es",
};

const QString group = QString::fromLatin1(SettingKeys::LanguageGroup);
const QString key = QString::fromLatin1(SettingKeys::LanguageKey);

} // namespace

Translator::Translator(QObject *parent) : QTranslator(parent) {}

QString Translator::languageFile(int index)
{
    if (index < 0 || index >= languageCount)
        index = 0;
    return QString::fromLatin1(languageFiles[index]);
}

QString Translator::toolkitFile(int index)
{
    if (index < 0 || index >= languageCount)
        index = 0;
    return QString::fromLatin1(toolkitFiles[index]);
}

QString Translator::folder()
{
    if (!g_folder.isEmpty())
        return g_folder;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/translate");
}

void Translator::setFolder(const QString &folder)
{
    g_folder = folder;
}

bool Translator::loadLanguage(int index)
{
    // The choice is the user's whether or not its file loads: a language
    // whose translations are missing today is still the one wanted next time.
    SettingsStore::write(group, key, QString::number(index));
    loadToolkitLanguage(index);

    // The program's own texts are Chinese: its catalogue may be missing or
    // empty, and the source texts show all the same.
    const bool sourceLanguage = languageFile(index) == languageFile(0);

    // Loading empties the translator first; taking it off the application
    // makes the forms retranslate to the program's own texts.
    if (!load(languageFile(index), folder())) {
        QCoreApplication::removeTranslator(this);
        if (sourceLanguage)
            return true;
        qWarning() << "Load translation failure";
        return false;
    }
    // Installing twice would list the translator twice.
    QCoreApplication::removeTranslator(this);
    if (sourceLanguage && isEmpty())
        return true;
    if (!QCoreApplication::installTranslator(this)) {
        qWarning() << "Translation failure";
        return false;
    }
    return true;
}

void Translator::loadToolkitLanguage(int index)
{
    QCoreApplication::removeTranslator(&m_toolkit);
    const QString file = toolkitFile(index);
    if (m_toolkit.load(file, folder()) ||
        m_toolkit.load(file, QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&m_toolkit);
    else
        qDebug() << "No toolkit translation" << file;
}

bool Translator::loadSavedLanguage()
{
    return loadLanguage(SettingsStore::read(group, key).toInt());
}
