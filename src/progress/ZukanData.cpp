// The collection book's pages and cards, and the per-tier progress indexes.

#include "progress/ZukanData.h"

#include <algorithm>
#include <cmath>

#include "app/GameMain.h"
#include "platform/display.h"

// Builds the book's pages and cards and reads or writes the progress, avatar and favourite records
// through the GameMain given to the constructor. The tables are static, and init fills _allArray
// with pointers to the finished cards. Owned cards follow from the three tier indexes, and
// applyFavourites uses that count to decide which stored marks count. Without a bound GameMain the
// readers return 0 or null, and ownedCount returns 1.
ZukanData::ZukanData(GameMain& main) {
    main_ = &main;
    if (_allZukanPageCount <= 0)
        _allZukanPageCount = static_cast<int>(std::ceil(_allCharaCount / 6.0)) + 1;
    _allArray.clear();
    zukanMaster.clear();
    // Takes off the extra page counted above: 10,038 / 6 gives 1,673 card pages, and the count
    // held is 1,674.
    const int cardPages = _allZukanPageCount - 1;
    zukanMaster.reserve(cardPages + 3);
    for (int p = 0; p < cardPages; ++p) {
        ZukanPage page;
        for (int slot = 0; slot < 6; ++slot) {
            ZukanCard card;
            // Page 1, slot 2 gives card 9; the last card page, 1,672, ends at 6 * 1,672 + 5 + 1 =
            // 10,038.
            card.frame = 6 * p + slot + 1;
            page.a.push_back(card);
        }
        zukanMaster.push_back(std::move(page));
    }
    for (const char* certificate : {"Syouzyou", "Syouzyou2", "Syouzyou3"}) {
        ZukanPage page;
        page.isSyouzyou = true;
        page._this = certificate;
        zukanMaster.push_back(std::move(page));
    }
    init();
}

void ZukanData::init() {
    zukan_page_max = static_cast<int>(zukanMaster.size());
    int id = 0;
    _allArray.reserve(_allCharaCount);
    for (ZukanPage& page : zukanMaster)
        for (ZukanCard& card : page.a) {
            card.id = ++id;
            _allArray.push_back(&card);
        }
}

std::string ZukanData::tierKey(double tier) {
    if (tier <= 1) return "zukanNormalIndex";
    if (tier == 2) return "zukanRareIndex";
    return "zukanSRareIndex";
}

double ZukanData::loadCharaSaveData(double tier) {
    if (!main_) return 0;
    const double stored = main_->loadLocal(tierKey(tier)).toNumber();
    if (!(stored > 0)) return 0;  // NaN and negatives too
    return std::min<double>(std::floor(stored), _allCharaCount - 1);
}

int ZukanData::ownedCount() {
    double highest = 0;
    // Tier indexes 4, 11 and 0 give 12 owned cards; three empty records still give 1.
    for (int tier = 1; tier <= 3; ++tier) highest = std::max(highest, loadCharaSaveData(tier));
    return static_cast<int>(highest) + 1;
}

int ZukanData::avatarFrame() {
    if (!main_) return 0;
    const plat::Value stored = main_->loadLocal("avatar");
    // Values other than numbers and texts become NaN, which fails the range test below.
    const double n = stored.isNumber() || stored.isText() ? stored.toNumber() : NAN;
    if (!(n >= 1 && n <= _allCharaCount) || n != std::floor(n)) return 0;
    return static_cast<int>(n);
}

plat::ObjectRef ZukanData::favoMap(bool create) {
    if (!main_) return nullptr;
    const plat::Value stored = main_->loadLocal("favoMap");
    plat::ObjectRef map = stored.object();
    // A map is a plain record: not a list, not a display object.
    if (map && !stored.list() && !stored.as<plat::DisplayObject>()) return map;
    if (!create) return nullptr;
    map = plat::record();
    main_->saveLocal("favoMap", plat::Value(map));
    return map;
}

void ZukanData::applyFavourites() {
    plat::ObjectRef map = favoMap();
    if (!map) return;
    const int owned = ownedCount();
    for (const auto& [key, value] : map->fields()) {
        if (!value.isSet()) continue;
        const double n = plat::textToNumber(key);
        // Keys that are no whole number, or that name a card not yet owned, are skipped; their
        // entries stay in the map.
        if (!(n >= 1 && n <= owned) || n != std::floor(n)) continue;
        _allArray[static_cast<std::size_t>(n) - 1]->isFavo = true;
    }
}

void ZukanData::saveChara(double index, double tier) {
    if (!main_ || !std::isfinite(index)) return;
    const std::string key = tierKey(tier);
    const plat::Value stored = main_->loadLocal(key);
    const double n = stored.toNumber();
    // Only a higher index replaces a finite one: 5 stored stays when 3 arrives.
    if (stored.isNullish() || !std::isfinite(n) || n < index) main_->saveLocal(key, index);
}
