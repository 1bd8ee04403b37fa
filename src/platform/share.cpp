/*
 * Stands in for a platform's share dialogs by writing each share to an outbox folder as numbered
 * files, then putting the text on the clipboard and opening a page when one is set. The mode, read
 * from GAME_SHARE, decides whether a request is posted, cancelled or failed. The two sheet calls
 * answer later through the loop's timer, whereas shareText() answers at once; all of them go
 * through post() to share.
 */
#include "platform/share.h"

#include <cstdlib>
#include <filesystem>
#include <span>

#include "platform/atomic_file.h"
#include "platform/device.h"
#include "platform/http.h"
#include "platform/library.h"
#include "platform/loop.h"
#include "platform/picture_codec.h"

namespace plat {

namespace fs = std::filesystem;

namespace {

// The number n of a file named share-<n>.<anything>; -1 for any other name.
int shareNumber(const std::string& name) {
    const std::string stem = "share-";
    if (name.rfind(stem, 0) != 0) return -1;
    std::size_t at = stem.size(), end = name.find('.', at);
    // At most nine digits are taken, so n stays within 999999999 and fits an int. share-12.png
    // gives 12, while share-.png and share-1a.txt give -1.
    if (end == std::string::npos || end == at || end - at > 9) return -1;
    int n = 0;
    for (std::size_t i = at; i < end; ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
        n = n * 10 + (name[i] - '0');
    }
    return n;
}

}  // namespace

OutboxShare::Mode OutboxShare::modeFromText(const std::string& text) {
    if (text == "normal") return Mode::Normal;
    if (text == "cancel") return Mode::Cancel;
    if (text == "fail") return Mode::Fail;
    throw LoadError("GAME_SHARE",
                    "\"" + text + "\" is not understood: it takes normal, cancel or fail");
}

OutboxShare::OutboxShare(Loop& loop, Device& device, std::string outboxDir)
    : loop_(loop), device_(device), outbox_(std::move(outboxDir)) {
    // Unset leaves the default mode. Set but empty is not the same: it matches no mode and throws
    // out of the constructor.
    if (const char* m = std::getenv("GAME_SHARE")) mode_ = modeFromText(m);
}

// Answers still waiting in the loop find this false, or the flag gone, and do nothing; they hold a
// plain pointer to this object.
OutboxShare::~OutboxShare() {
    *alive_ = false;
}

void OutboxShare::later(std::function<void()> answer) {
    std::weak_ptr<bool> alive = alive_;
    loop_.setTimeout(
        [alive, answer = std::move(answer)] {
            if (auto a = alive.lock(); a && *a && answer) answer();
        },
        kAnswerMs);
}

int OutboxShare::nextNumber() {
    // The folder is read just once, then the count goes on in memory. With share-3.png and
    // share-7.txt present the next number is 8; other names give -1 and lose to the starting 0, as
    // does a folder that cannot be read.
    if (lastNumber_ < 0) {
        lastNumber_ = 0;
        std::error_code ec;
        for (fs::directory_iterator it(outbox_, ec), end; !ec && it != end; it.increment(ec))
            lastNumber_ = std::max(lastNumber_, shareNumber(it->path().filename().string()));
    }
    return ++lastNumber_;
}

std::string OutboxShare::pageAddress(const std::string& text) const {
    if (page_.empty()) return {};
    std::string base = page_;
    // A query has to stand before the fragment, so the fragment is cut off first. A page of
    // p?a=1#top with the text hi becomes p?a=1&text=hi.
    const std::size_t hash = base.find('#');
    if (hash != std::string::npos) base.resize(hash);
    const char joint = base.find('?') == std::string::npos ? '?' : '&';
    return base + joint + "text=" + Http::percentEncode(text);
}

bool OutboxShare::post(const std::string& text, const BitmapDataRef& picture) {
    std::vector<std::uint8_t> png;
    // Encoded before a number is taken or a file written, so a picture that fails leaves no trace
    // in the outbox.
    if (picture && !encodePictureAsPng(*picture, png)) return false;
    std::error_code ec;
    fs::create_directories(outbox_, ec);
    const std::string stem =
        (fs::path(outbox_) / ("share-" + std::to_string(nextNumber()))).string();
    try {
        // The picture goes first, so a text file written for a share with a picture appears only
        // once that picture is in place.
        if (picture) writeFileAtomically(stem + ".png", png);
        writeFileAtomically(
            stem + ".txt",
            std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    } catch (const std::exception&) {
        return false;
    }
    // Reached only when the writes succeeded; a failed share touches neither this list, the
    // clipboard nor the page.
    if (picture) written.push_back(stem + ".png");
    written.push_back(stem + ".txt");
    device_.setClipboard(text);
    if (std::string address = pageAddress(text); !address.empty()) device_.openUrl(address);
    return true;
}

void OutboxShare::showShareSheet(const std::string& text, const BitmapDataRef& picture,
                                 std::function<void()> onShared,
                                 std::function<void()> onCancelled) {
    later([this, text, picture, onShared = std::move(onShared),
           onCancelled = std::move(onCancelled)] {
        // The mode is looked at when the timer fires, not when the sheet is asked for. A post that
        // fails is reported as a cancel, just like the other two modes.
        if (mode_ == Mode::Normal && post(text, picture)) {
            if (onShared) onShared();
        } else if (onCancelled) {
            onCancelled();
        }
    });
}

void OutboxShare::showPostSheet(PostSheet, const std::string& text, const BitmapDataRef& picture,
                                std::function<void()> onCancelled) {
    // Each sheet remembers its own number. If sheet 1 is released before its answer, postSheet_
    // becomes 2, the numbers differ, and it neither posts nor calls back.
    const std::uint64_t sheet = ++postSheet_;
    later([this, sheet, text, picture, onCancelled = std::move(onCancelled)] {
        if (sheet != postSheet_) return;  // released, or another sheet took its place
        // Success is silent, as this sheet has only a callback for cancelling.
        if (mode_ == Mode::Normal && post(text, picture)) return;
        if (onCancelled) onCancelled();
    });
}

void OutboxShare::releasePostSheet() {
    // Moving the number on is enough to void a waiting sheet; its timer still fires but finds a
    // mismatch.
    ++postSheet_;
}

bool OutboxShare::shareText(const std::string& text, const BitmapDataRef& picture) {
    switch (mode_) {
        case Mode::Normal:
            return post(text, picture);
        case Mode::Cancel:
            return true;  // the player closed the chooser: the game is not told
        case Mode::Fail:
            return false;
    }
    return false;
}

}  // namespace plat
