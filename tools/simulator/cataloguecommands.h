#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The forms in which the application sends a catalogue header.
enum class CatalogueForms
{
    SetOnly,   // an event or a setting written but never read back
    QueryOnly, // a reading: measurement results, versions, status
    Both,      // a setting the application writes and reads back
};

struct CatalogueHeader
{
    QString header;
    CatalogueForms forms;
};

// The command headers of the application's catalogue. Those with a command
// form are accepted as plain stored settings when no dedicated handler claims
// them first; a query-only header without a handler of its own is one the
// simulated analyzer does not model.
const QVector<CatalogueHeader> &catalogueEntries();
const QStringList &catalogueHeaders();
