/*
 * Replaces a text file beside the executable in one go.
 */
#include "core/platform/textfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

void writeTextFile(const QString &text, const QString &name)
{
    QFile file(QCoreApplication::applicationDirPath() + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QTextStream stream(&file);
    stream << text;
    // Moves the stream's buffered text into the file before it closes.
    stream.flush();
    file.close();
}
