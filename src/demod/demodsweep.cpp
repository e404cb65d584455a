/*
 * Hands the parent to the Sweep base and does nothing more.
 */
#include "demod/demodsweep.h"

DemodSweep::DemodSweep(QObject *parent) : Sweep(parent) {}
