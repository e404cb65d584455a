#include "commandtable.h"

void CommandTable::addReadBackCommands()
{
    // The antenna table and its stored files are the EMI receiver's
    // (emiscancommands.cpp).
}
