/*
 * Defines the one rectangle that TraceWidget::resizeEvent() overwrites with its geometry.
 */
#include "ui/display/overlay/plotrectstate.h"

QRect plotRect;
