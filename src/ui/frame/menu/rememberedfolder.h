#pragma once

#include <QString>

// The last folder a file dialog was used in, kept in the settings file under
// one group and key per dialog.
class RememberedFolder
{
public:
    // The stored folder, or the program folder when none is stored.
    static QString read(const QString &group, const QString &key);
    // Stores the absolute folder that contains `chosenPath`.
    static void rememberContaining(const QString &group, const QString &key,
                                   const QString &chosenPath);
};
