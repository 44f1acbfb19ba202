// Gradient fill effects and the fill style table they are chosen from.
#pragma once
#include "FillStyle.h"
