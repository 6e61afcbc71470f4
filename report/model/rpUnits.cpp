/*
 * Rounds a value to eight decimals through rpRound, ties to even.
 */
#include "rpUnits.h"

double rpRoundTo8(double value) { return static_cast<double>(rpRound(value * 1e8)) / 1e8; }
