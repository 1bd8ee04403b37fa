// The handler table: one line per feature. A feature's endpoints live in its own
// routes_<feature>.cpp, which declares an add...Routes(Routes&) in service.h.

#include "service.h"

namespace gameserver {

void addAllRoutes(Routes& routes) {
    addClockRoutes(routes);
    addBackupRoutes(routes);
    addEventRoutes(routes);
    addRoomRoutes(routes);
    addPresentRoutes(routes);
    addLoginRoutes(routes);
    addRankingRoutes(routes);
    addPrivacyRoutes(routes);
    addSearchRoutes(routes);
    addTransferRoutes(routes);
}

}  // namespace gameserver
