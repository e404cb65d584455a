#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

// The application's file types, by extension.
class FileTypeVariant : public QVariant
{
public:
    enum FileType
    {
        Png = 0,
        Csv,
        User,
        Sp,
        Prj,
        Ant,
        Calkit,
        Cal,
        S2p
    };

    FileTypeVariant();
    FileTypeVariant(int key);

    static QString extension(int key);
    // The key of a file's extension (letter case counts); 0 for none.
    static int typeOfFile(const QString &fileName);
    // " <folder>/*.png <folder>/*.csv ..." for every type.
    static QString nameFilter(const QString &folder);
    static const QMap<int, QString> &extensions();
};
