// Least forms of operations that other parts of the game own; see
// services/GameMain_service_seams.inc.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/GameMain.h"
