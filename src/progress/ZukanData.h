#pragma once
// The collection book's master data: its cards and pages over all characters, built once per
// boot, and the per-tier progress records in the local store.

#include <optional>
#include <string>
#include <vector>

#include "platform/object.h"

class GameMain;

// One card of the book. Card `frame` shows the character of catalogue index frame - 1.
struct ZukanCard {
    int frame = 0;               // the card number, 1 to 10,038
    int id = 0;                  // running number from 1 in page order (equals frame)
    std::string msg;             // caption under a zoomed card; empty for every card
    std::optional<bool> isFavo;  // the book screen's favourite mark; absent at build
};

// One page of the book: six cards, or a certificate page with none.
struct ZukanPage {
    std::vector<ZukanCard> a;  // the page's cards
    bool isSyouzyou = false;   // true on the three certificate pages only
    std::string _this;         // certificate pages: the certificate clip the page shows
};

class ZukanData {
  public:
    // The number of characters, and the size of the character index space (0 to 10,037).
    static constexpr int _allCharaCount_org = 10038;
    static constexpr int _allCharaCount = _allCharaCount_org;
    // Pages of the book: six cards a page, plus one; set at start-up from the character count.
    static inline int _allZukanPageCount = 0;

    // All pages: 1,673 card pages, then the three certificate pages.
    static inline std::vector<ZukanPage> zukanMaster;
    // All cards in card order; they point into zukanMaster, which is not changed after a build.
    static inline std::vector<ZukanCard*> _allArray;
    // The number of pages, 1,676.
    static inline int zukan_page_max = 0;

    // Builds the pages and cards (afresh, so a second boot in the same process starts clean)
    // and keeps `main` for the progress records. Made once per boot by initCom.
    explicit ZukanData(GameMain& main);

    // Raises the tier's stored index to `index` when it is lower; tier <= 1 normal, 2 rare,
    // anything else super-rare. Nothing is flushed. A stored value that is not a finite number
    // counts as 0, so a damaged record can still be raised.
    static void saveChara(double index, double tier);
    // The tier's stored index (the highest 0-based card index reached), as a whole number from
    // 0 to 10,037: absent, negative or not a number reads 0, a fraction is cut, a value past the
    // last card reads as the last card. Totals then stay within 100 %, and no picture index
    // leaves the catalogue, whatever a restore or a push stored.
    static double loadCharaSaveData(double tier);
    // The store key of a tier's progress index.
    static std::string tierKey(double tier);

    // Ownership, for every use that needs a yes or no per card: a card is owned when any tier's
    // index has reached it, so the owned count is the highest index + 1 (1 to 10,038).
    static int ownedCount();
    // The stored avatar's card number, or 0 when "avatar" names no card.
    static int avatarFrame();
    // The stored favourites ("favoMap": card frame as text -> true). A stored value that is no
    // map reads as no favourites; with `create`, a new empty map is stored in its place.
    static plat::ObjectRef favoMap(bool create = false);
    // Marks the owned cards that "favoMap" holds as favourites; clears no mark.
    static void applyFavourites();

    // Lets go of `main` when that game ends, so no record is read from a game that is gone.
    static void forget(const GameMain* main) {
        if (main_ == main) main_ = nullptr;
    }

  private:
    void init();

    // The game whose store holds the records: the one that built the book last.
    static inline GameMain* main_ = nullptr;
};
