/*
 * Maps file type numbers to extensions and back, and builds a wildcard list from the same table.
 * Adding a type means extending both the enum and this table, since the lookups and the filter
 * read nothing else.
 */
#include "core/values/filetypevariant.h"

FileTypeVariant::FileTypeVariant() : QVariant() {}

FileTypeVariant::FileTypeVariant(int key) : QVariant(key) {}

const QMap<int, QString> &FileTypeVariant::extensions()
{
    static const QMap<int, QString> map = {
        {Png, QStringLiteral(".png")},       {Csv, QStringLiteral(".csv")},
        {User, QStringLiteral(".user")},     {Sp, QStringLiteral(".sp")},
        {Prj, QStringLiteral(".prj")},       {Ant, QStringLiteral(".ant")},
        {Calkit, QStringLiteral(".calkit")}, {Cal, QStringLiteral(".cal")},
        {S2p, QStringLiteral(".s2p")},
    };
    return map;
}

QString FileTypeVariant::extension(int key)
{
    return extensions().value(key);
}

int FileTypeVariant::typeOfFile(const QString &fileName)
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    // Without a dot the result is 0, which is Png's key too: "notes" and "a.png" give the same
    // number.
    if (dot < 0)
        return 0;
    // The dot stays in the suffix because the table's entries include it.
    const QString suffix = fileName.mid(dot);
    for (auto it = extensions().cbegin(); it != extensions().cend(); ++it) {
        if (it.value() == suffix)
            return it.key();
    }
    return 0;
}

QString FileTypeVariant::nameFilter(const QString &folder)
{
    QString dir = folder.isNull() ? QString(QLatin1String("")) : folder;
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    QString filter;
    // The map is walked in key order. Its entries are put after a space, so the filter also starts
    // with one.
    for (const QString &ext : extensions())
        filter += QLatin1Char(' ') + dir + QLatin1Char('*') + ext;
    return filter;
}
