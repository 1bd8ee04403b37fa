#pragma once
// The collection book's master data: its cards and pages over all characters.

class GameMain;

class ZukanData {
public:
    // The number of characters, and the size of the character index space (0 to 10,037).
    static constexpr int _allCharaCount = 10038;
    // Pages of the book: six cards a page, plus one; set at start-up from the character count.
    static inline int _allZukanPageCount = 0;

    explicit ZukanData(GameMain& main) : main_(main) {}

private:
    [[maybe_unused]] GameMain& main_;
};
