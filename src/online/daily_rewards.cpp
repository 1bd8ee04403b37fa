// The login bonus, the event-ranking reward and the daily gift, which come with the server time.

#include "app/GameMain.h"

void GameMain::checkLoginBonus(double) {}
void GameMain::checkEventResult(double) {}
void GameMain::checkDailyEvent(const std::string&) {}
