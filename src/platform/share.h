#pragma once
// Sharing: the phone's share sheets, their answers delivered on the game thread on a later
// frame, never from inside the call. iOS has a native share sheet (text and picture, answered
// with shared or cancelled) and the social networks' post sheets (launched at once, answered
// only when the player cancels); Android has a plain text share, handed over at once.
//
// The desktop stand-in (OutboxShare) has none of these, so every kind of share does the same
// honest thing: it writes the text and the picture to outbox/share-<n>.txt and .png in the
// user data folder, puts the text on the clipboard and opens the share page (a setting) with
// the text percent-encoded in its address, through the device's opener. GAME_SHARE makes the
// player answer otherwise, for tests:
//   cancel   every sheet is cancelled: nothing is written or opened
//   fail     nothing can be shared: nothing is written, the text share reports a failure and
//            the sheets answer as cancelled
//   normal   (or unset) every share goes through
// Any other value throws LoadError naming it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/display.h"

namespace plat {

class Loop;
class Device;

class Share {
  public:
    enum class PostSheet { Twitter, Facebook };
    virtual ~Share() = default;

    // The native share sheet with the text as its default message and the picture (null: none).
    // Later exactly one of onShared or onCancelled runs.
    virtual void showShareSheet(const std::string& text, const BitmapDataRef& picture,
                                std::function<void()> onShared,
                                std::function<void()> onCancelled) = 0;
    // A social network's post sheet, launched now with the text and the picture (null: none).
    // onCancelled runs later when the player cancels it; a post made runs nothing. Launching
    // another post sheet, or releasePostSheet, ends the listening for the previous one.
    virtual void showPostSheet(PostSheet sheet, const std::string& text,
                               const BitmapDataRef& picture, std::function<void()> onCancelled) = 0;
    virtual void releasePostSheet() = 0;
    // The plain text share, handed over at once; false when it could not be.
    virtual bool shareText(const std::string& text, const BitmapDataRef& picture) = 0;

    // Where a device without share sheets of its own takes the text: an http(s) address that
    // gets "text=" and the percent-encoded text added to its query. Phones ignore it.
    virtual void setSharePage(const std::string& address) { (void)address; }
};

class OutboxShare : public Share {
  public:
    enum class Mode { Normal, Cancel, Fail };
    // The player's answers come this long after a sheet opens.
    static constexpr double kAnswerMs = 300;

    // outboxDir is made when the first share is written. The mode comes from GAME_SHARE.
    OutboxShare(Loop& loop, Device& device, std::string outboxDir);
    ~OutboxShare() override;
    OutboxShare(const OutboxShare&) = delete;
    OutboxShare& operator=(const OutboxShare&) = delete;

    static Mode modeFromText(const std::string& text);
    void setMode(Mode mode) { mode_ = mode; }
    Mode mode() const { return mode_; }

    void showShareSheet(const std::string& text, const BitmapDataRef& picture,
                        std::function<void()> onShared, std::function<void()> onCancelled) override;
    void showPostSheet(PostSheet sheet, const std::string& text, const BitmapDataRef& picture,
                       std::function<void()> onCancelled) override;
    void releasePostSheet() override;
    bool shareText(const std::string& text, const BitmapDataRef& picture) override;
    void setSharePage(const std::string& address) override { page_ = address; }

    const std::string& outboxDir() const { return outbox_; }
    // The files of every share written in this run, in order (tests and benchmarks).
    std::vector<std::string> written;

    // Writes one share: share-<n>.txt and, with a picture, share-<n>.png, n one above the
    // highest number already in the outbox; then the clipboard and the share page. False when
    // the files could not be written (nothing is opened then).
    bool post(const std::string& text, const BitmapDataRef& picture);
    // The page's address for a text.
    std::string pageAddress(const std::string& text) const;

  private:
    int nextNumber();
    void later(std::function<void()> answer);

    Loop& loop_;
    Device& device_;
    std::string outbox_;
    std::string page_;
    Mode mode_ = Mode::Normal;
    int lastNumber_ = -1;          // -1: the outbox is not read yet
    std::uint64_t postSheet_ = 0;  // counts post sheets; an answer for an older one is dropped
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace plat
