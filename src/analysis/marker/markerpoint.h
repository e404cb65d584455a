#pragma once

// The marker point moved down to the traces, whose peak lists are made of it.
#include "model/trace/markerpoint.h"
