// The mascot characters' catalogue order, compiled in from the table tools/table_gen wrote.

#include "app/GameMain.h"

namespace {

constexpr GameMain::EnemyDataRow kEnemyData[] = {
#include "catalogue/enemy_data_table.inc"
};
static_assert(std::size(kEnemyData) == 7128, "one row per mascot character");

}  // namespace

std::span<const GameMain::EnemyDataRow> GameMain::enemyDataTable() {
    return kEnemyData;
}

void GameMain::initEnemyData() {
    _enemyDataArray = enemyDataTable();
    _enemyDataArrayIndex = static_cast<int>(_enemyDataArray.size());
}
