/*
 * Defines the shared width, which is zero until something writes it.
 */
#include "core/widgets/mainwindowwidth.h"

int mainWindowWidth = 0;
