#pragma once

#include "link/scpi/scpicatalogue.h"

#include <QFile>
#include <QSettings>
#include <QString>
#include <QtTest/QTest>

// The command profile the program ships (config/ScpiCmd.ini). The program
// reads it from its own folder, which a test program has none of; the tests
// take the source tree's. Header-only: TESTS_SOURCE_DIR is the including
// test's.
inline QString shippedScpiProfilePath()
{
    return QStringLiteral(TESTS_SOURCE_DIR "/../config/ScpiCmd.ini");
}

// Lays the "Default" texts of the shipped profile over the command catalogue.
// loadScpiProfile() takes an unreadable file silently and leaves the texts
// empty, which would show up much later as commands the instrument never
// understood; here the running test fails at once, naming the file, and the
// result is false so that a test function can stop with QVERIFY.
inline bool loadShippedScpiProfile()
{
    const QString path = shippedScpiProfilePath();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        QTest::qFail(qPrintable(QStringLiteral("cannot read the command profile %1: %2")
                                    .arg(path, file.errorString())),
                     __FILE__, __LINE__);
        return false;
    }
    file.close();
    QSettings reader(path, QSettings::IniFormat);
    reader.beginGroup(QStringLiteral("Default"));
    if (reader.status() != QSettings::NoError || reader.childKeys().isEmpty()) {
        QTest::qFail(
            qPrintable(QStringLiteral("the command profile %1 holds no [Default] texts").arg(path)),
            __FILE__, __LINE__);
        return false;
    }
    QString profile = QStringLiteral("Default");
    loadScpiProfile(profile, path);
    return true;
}
