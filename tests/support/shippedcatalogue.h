/*
 * Parses a Qt .ts file into a flat list of entries and looks up translations in it. read() goes
 * through the XML once, carrying the latest context name and source text forward until a
 * translation element completes an entry.
 */
#pragma once

#include <QFile>
#include <QList>
#include <QString>
#include <QXmlStreamReader>

// The translation source the program ships for one language
// (src/resources/translations/<language>.ts), read as the tests need it.
// Header-only: TESTS_SOURCE_DIR is the including test's.
struct ShippedCatalogue
{
    struct Entry
    {
        QString context;
        QString source;
        QString translation;
        bool finished = false;
    };

    QList<Entry> entries;
    QString error; // empty when the file was read whole

    static ShippedCatalogue read(const QString &language)
    {
        ShippedCatalogue catalogue;
        QFile file(QStringLiteral(TESTS_SOURCE_DIR "/../src/resources/translations/") + language +
                   QStringLiteral(".ts"));
        if (!file.open(QIODevice::ReadOnly)) {
            catalogue.error = file.fileName() + QStringLiteral(": ") + file.errorString();
            return catalogue;
        }
        QXmlStreamReader xml(&file);
        // Reused for the whole loop, because a context's name comes once, ahead of its messages,
        // and has to hold for all of them.
        Entry entry;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("name")) {
                entry.context = xml.readElementText();
            } else if (xml.name() == QLatin1String("source")) {
                entry.source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                const QStringRef type = xml.attributes().value(QLatin1String("type"));
                // Such messages are no longer found in the program's sources and get no entry; the
                // next source element overwrites the text held here.
                if (type == QLatin1String("obsolete") || type == QLatin1String("vanished"))
                    continue;
                // A translation without a type attribute counts as finished.
                entry.finished = type != QLatin1String("unfinished");
                entry.translation = xml.readElementText();
                catalogue.entries << entry;
            }
        }
        // An XML error also ends the loop above, so the entries read before it stay in the list
        // beside the error text.
        if (xml.hasError())
            catalogue.error = file.fileName() + QStringLiteral(": ") + xml.errorString();
        return catalogue;
    }

    // The finished translation of one text, or nothing.
    QString translation(const QString &context, const QString &source) const
    {
        // If a context holds the same source text twice, the first finished entry wins.
        for (const Entry &entry : entries)
            if (entry.finished && entry.context == context && entry.source == source)
                return entry.translation;
        return QString();
    }
};
