// The rows of the curve, single bezier, quadratic curve and continuous bezier commands.
#pragma once

#include "util/CommandIds.h"

#include <QtGlobal>
