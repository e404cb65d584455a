/*
 * Defines the program's single shared rate factor, which starts out neutral.
 */
#include "hub/probe/demodratefactor.h"

double demodRateFactor = 1.0;
