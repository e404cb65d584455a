#pragma once

#include <QString>

// The amplitude unit the analysis page shows its levels in, read from the
// mode's amplitude group: the tables on the page print their levels in it
// too, so that a page never mixes two units. dBm without a mode.
int pageLevelUnit();
// A column title written for dBm ("幅度(dBm)" as translated), naming the
// page's unit instead.
QString withPageLevelUnit(const QString &dbmTitle);
