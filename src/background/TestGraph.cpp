// Gradient fill effects.
#include "TestGraph.h"
