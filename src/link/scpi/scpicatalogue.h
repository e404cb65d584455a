#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// The command catalogue: every instrument command is named by a 16-bit code
// (high byte = family) carried in a 64-bit field; this turns it into the SCPI
// text that goes on the wire. Built once from the built-in table, then the
// instrument profile file overrides the core texts.
using ScpiCommandMap = QMap<quint64, QString>;

struct ScpiCommandText
{
    const char *text; // long form, optional nodes in square brackets
    quint64 code;
};

extern const ScpiCommandText defaultScpiCommands[];
extern const int defaultScpiCommandCount;

// A text that the instruments whose model name begins with `modelPrefix`
// (case-sensitive) use in place of the built-in one.
struct ScpiFamilyText
{
    const char *modelPrefix;
    const char *text;
    quint64 code;
};

extern const ScpiFamilyText familyScpiCommands[];
extern const int familyScpiCommandCount;

// Filled by loadScpiCatalogue(); read-only afterwards.
extern QStringList emiSignalColumnKeywords;
extern QStringList emiSignalSelectKeywords;
extern QStringList emiMeasSequenceKeywords;

// The text for `code`, or an empty string when the catalogue has none.
QString scpiCommand(quint64 code);

// When `model` belongs to a family of familyScpiCommands, its texts answer
// every later lookup of their codes, for the rest of the run; any other model
// leaves the choice as it is.
void useScpiModelFamily(const QString &model);

// A copy of the whole catalogue as it stands, family texts left out.
ScpiCommandMap scpiCommandMap();

// Builds the catalogue from the built-in table and fills the EMI keyword
// lists. Only the first call in the process does anything.
void loadScpiCatalogue();

// Overlays the 21 core texts of `profileName` from the profile file. When that
// group holds no key at all, `profileName` becomes "Default" and that group
// is read instead. Absent file, group or key are silent: the texts, and the
// queries made of them, become empty.
void loadScpiProfile(QString &profileName);
void loadScpiProfile(QString &profileName, const QString &filePath);

// Program folder + "/config/ScpiCmd.ini".
QString scpiProfileFilePath();

// Optional SCPI nodes are written in square brackets; when a text holds both
// kinds of bracket they are dropped and what they enclosed stays.
QString applyScpiBracketRule(const QString &text);
