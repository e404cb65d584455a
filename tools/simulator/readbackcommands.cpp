#include "commandtable.h"

void CommandTable::addReadBackCommands()
{
    // The antenna factor files stored in the instrument, comma-separated;
    // the simulated receiver ships one.
    addQuery(QStringLiteral(":MMEMory:ANTennae:GAIN:FILe:CONFig"),
             [] { return QStringLiteral("\"DEFAULT\""); });
    // The gain parameters of the antenna in use; none is loaded.
    addQuery(QStringLiteral(":[SENSe]:EMI:MEASure:ANTennae:GAIN:PARameter:CONFig"),
             [] { return QStringLiteral("0"); });
}
