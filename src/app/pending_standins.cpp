// Least forms of shared services that start-up calls, until each is built for real. Whoever
// builds one deletes its body here and its line in app/GameMain_pending.inc.

#include "app/GameMain.h"
#include "platform/platform.h"



