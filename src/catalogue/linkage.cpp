// The lookup from a character index to the clip class and frame that show the character.

#include <cmath>

#include "app/GameMain.h"
#include "progress/ZukanData.h"

namespace {

// The four named packages follow the mascot characters in their own frame order.
struct NamedRange {
    const char* className;
    int frames;
};
constexpr NamedRange kNamedRanges[] = {{"MC_chara_zephal", 1590},
                                       {"MC_chara2", 258},
                                       {"MC_zephal_chara_3", 231},
                                       {"MC_chara_mona", 831}};

}  // namespace

GameMain::LinkageFrame GameMain::linkageFrameOf(std::span<const EnemyDataRow> table, double index) {
    const long long count = ZukanData::_allCharaCount;
    // A proper modulo: negative indexes fold into range like any other.
    long long i = std::isfinite(index) && std::fabs(index) < 9e18
                      ? static_cast<long long>(std::trunc(index))
                      : 0;
    i = (i % count + count) % count;
    if (i < static_cast<long long>(table.size())) {
        const auto& row = table[static_cast<std::size_t>(i)];
        return {"MC_pomrin" + std::to_string(row.package), row.frame};
    }
    long long first = static_cast<long long>(table.size());
    for (const auto& range : kNamedRanges) {
        if (i < first + range.frames) return {range.className, static_cast<int>(i - first + 1)};
        first += range.frames;
    }
    // Only a table of another length than the shipped one gets here.
    return {kNamedRanges[3].className, kNamedRanges[3].frames};
}

GameMain::LinkageFrame GameMain::getEnemyLinkageFrame(double index, bool /*flag*/) const {
    return linkageFrameOf(_enemyDataArray, index);
}
