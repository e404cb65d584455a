#pragma once

#include "emi/emiteststandard.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// The example CISPR project the program folder ships: 9 kHz to 1 GHz in
// three segments, limit lines in dBµV.
inline QString exampleProjectPath()
{
    return QStringLiteral(TESTS_SOURCE_DIR "/../src/resources/EMI/Example_9kHz-1GHz.prj");
}

// A copy of the example project in `dir` whose limit lines are field
// strengths in dBµV/m; empty when it cannot be written.
inline QString writeFieldStrengthProject(const QTemporaryDir &dir)
{
    QFile example(exampleProjectPath());
    if (!example.open(QIODevice::ReadOnly))
        return QString();
    QByteArray text = example.readAll();
    text.replace(QByteArray("Units=dB\xc2\xb5V\n"), QByteArray("Units=dB\xc2\xb5V/m\n"));
    const QString path = dir.filePath(QStringLiteral("FieldStrength.prj"));
    QFile copy(path);
    if (!copy.open(QIODevice::WriteOnly) || copy.write(text) != text.size())
        return QString();
    return path;
}
