#pragma once
// The collection book's screen: the panel ZukanPanel of the UI root, showing the book's pages
// six cards at a time in three tier tabs (1 normal, 2 rare, 3 super-rare), with paging by
// button, by holding a button and by flicking, a zoom on one card (favourite, avatar, copy of
// its text art) and the three certificate pages.
//
// Made on the first opening (GameMain::showZukan) and kept for the run: the page shown and the
// open tab live with it. Its touch handlers stay installed for the run and act only while the
// panel is visible. Four states: idle, sliding (isPageAnime), zooming in (isZooming) and zoomed
// (isZoom); a slide or a zoom blocks dragging, flicks and card taps.

#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/object.h"

class GameMain;
struct ZukanCard;

class Zukan {
  public:
    // Binds the panel's parts and draws the page shown; the panel stays as it is (hidden).
    Zukan(plat::ClipRef panel, GameMain& main);
    Zukan(const Zukan&) = delete;
    Zukan& operator=(const Zukan&) = delete;
    ~Zukan();

    // Opens the book on a tab: 1, 2 or 3; anything else opens the normal tab.
    void show(plat::Value tab);
    // A centred bitmap picture of a 0-based catalogue index, its text art in the tier's colour.
    plat::ClipRef getCharaMC(double index, int tier = 1);
    // Draws page `index` (0 to 1,675). With isFavo, the first page from `index` on in the
    // direction `dir` (1 forward, -1 backward) that holds a favourite is drawn instead; with no
    // favourite anywhere a dialog says so and the page shown before the press stays.
    void showPage(int index, bool isFavo = false, int dir = 1);
    // One page step with its sound: forward from the last page to the first and back.
    void nextPage(int dir);
    // A page step with its slide; `btn` is the page button that nudges (null for a flick).
    void animePage(int dir, bool isFavo = false, const plat::DisplayRef& btn = nullptr,
                   bool isHeld = false);

    // The panel, the main object, and the screen's state (see the file comment).
    plat::ClipRef _this;
    GameMain& root;
    int pageIndex = 0;       // the page shown, 0 to 1,675
    int _rare = 1;           // the open tab
    int _saveDataIndex = 0;  // the open tab's tier index, read at each opening
    int _avatar_frame = 0;   // the stored avatar card; 0 when it names no card
    std::string _nameStart_str;
    bool isPageAnime = false;
    bool isZooming = false;
    bool isZoom = false;
    double totalMove = 0;               // finger travel since the press, in px
    double prebX = 0;                   // finger x travel over the last two moves, in px
    std::vector<plat::ClipRef> charas;  // Chara1 to Chara6
    // Holds the six slots and the certificates; slides when the page turns.
    std::shared_ptr<plat::DisplayContainer> pageLayer;
    const std::string TOTAL_STR, TASSEI, PAGE;

  private:
    struct Touch;
    plat::ClipRef part(std::string_view name) const;
    void setUp();
    void bindSlot(const plat::ClipRef& slot);
    void bindPageButton(const std::string& name, int dir, bool isFavo);
    void installStageHandlers();
    void drawSlot(const plat::ClipRef& slot, ZukanCard* card);
    void fitPicture(const plat::ClipRef& picture, const plat::ClipRef& slot, int frame);
    void updatePageTexts();
    void updatePer();
    void moveNob();
    int favouritePage(int index, int dir) const;
    void holdCheck(int dir, bool isFavo, const plat::DisplayRef& btn, int press);
    void earnAndFillCertificates();

    void onSlotRelease(const plat::ClipRef& slot);
    void zoomIn(const plat::ClipRef& slot);
    void zoomOut();
    void onFavo(const plat::ClipRef& slot);
    void onAvatar(const plat::ClipRef& slot);
    void onCopy(const plat::ClipRef& slot);
    void sendArt(const std::string& art, const std::string& target);

    ZukanCard* cardOf(const plat::ClipRef& slot) const;
    bool isVisible() const;

    std::unique_ptr<Touch> touch_;
    std::vector<ZukanCard*> slotCards_ = std::vector<ZukanCard*>(6);  // the card each slot shows
    plat::ClipRef certificates_[3];  // Syouzyou, Syouzyou2, Syouzyou3, in the page layer
    plat::ClipRef zoomed_;           // the zoomed card slot
    double nobStartX_ = 0;
    int slideSerial_ = 0;  // the latest slide; only it ends isPageAnime
    int pagePress_ = 0;    // counts page-button presses (a new press ends a hold)
    int heldSlides_ = 0;   // further slides of the present hold
    plat::ObjectRef holdTimer_, drawTimer_;
};
