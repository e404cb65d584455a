#pragma once

#include <QString>
#include <QTranslator>

// The interface language: one of nine translation files loaded into this
// one translator, which is installed on the application; the choice is
// remembered under "LanguageTranslator"/"Language". The toolkit's own texts
// (standard buttons, file dialogs) follow in the same language from its own
// catalogue. GUI thread only.
class Translator : public QTranslator
{
    Q_OBJECT
public:
    explicit Translator(QObject *parent = nullptr);

    static constexpr int languageCount = 9;
    // "zh_CN.qm", "en_US.qm", ...; "zh_CN.qm" for an index outside 0..8.
    static QString languageFile(int index);

    // The folder of the translation files: the program folder's "translate"
    // unless set otherwise (tests).
    static QString folder();
    static void setFolder(const QString &folder);

    // Remembers the language, then loads and installs it; false when the file
    // is missing or holds no translations (the choice is remembered still).
    // Chinese, the language of the program's own texts, needs no file.
    bool loadLanguage(int index);
    bool loadSavedLanguage();

    // "qtbase_de", ...: the toolkit's catalogue for a language index.
    static QString toolkitFile(int index);

private:
    // Beside the program first, else where the toolkit keeps its own; a
    // language without one keeps the toolkit's English.
    void loadToolkitLanguage(int index);

    QTranslator m_toolkit;
};
