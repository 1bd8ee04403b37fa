// The login at every start: the form to the game server, its answer (or, offline, the last one
// kept) handled once, the icon strip above the game area and the news dialog.

#include <cctype>

#include "online/login_ranking.h"
#include "platform/http.h"
#include "platform/picture_codec.h"
#include "platform/platform.h"

namespace {

// A list value of the answer: its lines, split at line feeds only (a carriage return stays at
// the end of its line); an empty value is an empty list.
std::vector<std::string> linesOf(const std::string& value) {
    std::vector<std::string> lines;
    // Without this an empty tag would give one empty line, and handleLoginAnswer, which tests the
    // ios list for emptiness, would show a strip with nothing in it.
    if (value.empty()) return lines;
    std::size_t from = 0;
    for (;;) {
        const auto end = value.find('\n', from);
        // On the last line end is npos, so the length is huge and substr stops at the end of the
        // value. "a\nb" gives "a" and "b"; "a\n" gives "a" and an empty line.
        lines.push_back(value.substr(from, end - from));
        if (end == std::string::npos) break;
        from = end + 1;
    }
    return lines;
}

// The picture and link lists can differ in length. A missing picture reads as "" and its slot is
// skipped; a missing link leaves a picture that does nothing when tapped.
std::string lineAt(const std::vector<std::string>& lines, std::size_t i) {
    return i < lines.size() ? lines[i] : std::string();
}

// Only web addresses name pictures: any other text could name another store key.
bool isWebAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// News texts come from the operator's page: a font bigger than the dialog can hold is brought
// down to the largest size that fits.
std::string capFontSizes(const std::string& html, int maxSize) {
    // The cast matters: tolower and isspace are undefined for negative values, which the bytes of
    // Japanese text are wherever char is signed.
    auto lower = [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    std::string out;
    std::size_t i = 0;
    const std::size_t n = html.size();
    while (i < n) {
        // "size", any spaces, "=", any spaces, an optional quote, then the digits.
        std::size_t j = i;
        // The length test comes first, so that the four reads stay inside the text. Letters match
        // in either case.
        bool found = j + 4 <= n && lower(html[j]) == 's' && lower(html[j + 1]) == 'i' &&
                     lower(html[j + 2]) == 'z' && lower(html[j + 3]) == 'e';
        if (found) {
            j += 4;
            while (j < n && space(html[j])) ++j;
            found = j < n && html[j] == '=';
        }
        if (found) {
            ++j;
            while (j < n && space(html[j])) ++j;
            if (j < n && (html[j] == '"' || html[j] == '\'')) ++j;
            found = j < n && digit(html[j]);
        }
        // No size starts at i: one byte is copied and the search goes on from the next, so
        // everything but the digits passes through unchanged.
        if (!found) {
            out += html[i++];
            continue;
        }
        std::size_t k = j;
        while (k < n && digit(html[k])) ++k;
        out.append(html, i, j - i);
        const std::string digits = html.substr(j, k - j);
        // More than nine digits counts as too big without being parsed, which keeps stoll from
        // overflowing. With maxSize 120, size='200' becomes size='120' and size='30' stays.
        out += digits.size() > 9 || std::stoll(digits) > maxSize ? std::to_string(maxSize) : digits;
        i = k;
    }
    return out;
}

}  // namespace

// Can run again: the Login object is kept, its handled mark is cleared and the old strip is
// replaced by a new one.
void GameMain::initLogin() {
    if (!login) login = std::make_shared<Login>();
    login->isHandled = false;

    // The strip first, empty and out of sight, so that the answer always finds it.
    if (login->iconBannerHeader) login->iconBannerHeader->removeFromParent();
    auto strip = std::make_shared<plat::MovieClip>();
    strip->name = "iconBannerHeader";
    strip->y = Login::kHiddenY;
    addChild(strip);
    login->iconBannerHeader = strip;
    if (root2) root2->set("iconBannerHeader", Value(strip));

    // The stored count can read as not a number, so the form below sends 0 for anything that is
    // not finite and drops any fraction.
    const double bootCount = loadLocal("bootCount").toNumber();
    ObjectRef form = plat::record({
        {"isAmazon", _isAmazon},
        {"packageName", getPackageName()},
        {"uid", loadLocal("uid")},
        {"isPopOK", true},
        {"ver", getAppVersion()},
        {"dev", getDevID()},
        {"type", _isIOS ? "ios" : "android"},
        {"isFirstBoot", bootCount == 1},
        {"bootCount", std::isfinite(bootCount) ? std::trunc(bootCount) : 0},
        {"isEnglish", _isEnglish},
    });
    // Asked for only while the store holds no "server_id".
    if (!_so_data->has("server_id")) form->set("isSaveServerID", true);

    // The callbacks hold the state weakly and lock it before they touch self, so an answer that
    // arrives after the Login is gone ends there. The isHandled test lets just the first answer
    // through.
    std::weak_ptr<Login> state = login;
    GameMain* self = this;
    loadTxt(_API_LOGIN, Value::fn([self, state](plat::Args a) {
                auto s = state.lock();
                if (!s || s != self->login || s->isHandled) return;
                self->handleLoginAnswer(a.empty() ? std::string() : a[0].toText());
            }),
            Value::fn([self, state] {
                // With no kept answer nothing is handled: the strip stays empty and hidden, and
                // isHandled stays false.
                auto s = state.lock();
                if (!s || s != self->login || s->isHandled) return;
                const Value cached = self->loadLocal("news_cache");
                if (cached.isText() && !cached.text().empty())
                    self->handleLoginAnswer(cached.text());
            }),
            Value(form));
}

// Live and kept answers take the same path: the tags are cut out of the text, then the icons are
// placed, then the news is shown.
void GameMain::handleLoginAnswer(const std::string& text) {
    if (!login) return;
    login->isHandled = true;
    const std::string trimmed = trim(text);
    // A blank answer leaves the last kept one in place for the next offline start.
    if (!trimmed.empty()) saveLocal("news_cache", trimmed);

    auto tag = [&](const std::string& name) {
        return trim(getBetweenStr(text, "<" + name + ">", "</" + name + ">"));
    };
    const std::string news = tag("news");
    const auto iosLinks = linesOf(tag("ios"));
    const auto androidLinks = linesOf(tag("android"));
    const auto pictures = linesOf(tag("iconUrl"));
    const auto off = linesOf(tag("ios_off"));
    const std::string large = tag("ios_large");

    const std::string package = getPackageName();
    // An app whose package is listed under ios_off gets neither icons nor news. As showLoginNews
    // is not reached, the news is not marked as seen either.
    for (const auto& line : off)
        if (line == package) return;

    // The icons come before the news: showIconBanner sets and remembers the strip's resting place,
    // and showLoginNews then moves the strip and puts it back when its dialog closes.
    if (!iosLinks.empty()) showIconBanner(_isIOS ? iosLinks : androidLinks, pictures, large);
    showLoginNews(news);
}

void GameMain::showIconBanner(const std::vector<std::string>& links,
                              const std::vector<std::string>& pictures, const std::string& large) {
    const auto& strip = login->iconBannerHeader;
    if (!strip) return;
    // The height must be set before InitMat2, since that is the place ResetMat returns to after
    // the news dialog.
    strip->y = Login::kIconY;
    InitMat2(strip);
    // One large picture takes the place of all the slots and uses the first link.
    if (!large.empty()) {
        putIconBannerSlot(0, large, lineAt(links, 0), true);
        return;
    }
    for (int i = 0; i < Login::kSlots; ++i) {
        const std::string picture = lineAt(pictures, i);
        // A blank line keeps its slot empty and the later pictures do not move up, so picture i
        // always goes with link i.
        if (picture.empty()) continue;
        putIconBannerSlot(i, picture, lineAt(links, i), false);
    }
}

// A kept picture is placed at once, a fetched one when it arrives; both go through the same place
// function.
void GameMain::putIconBannerSlot(int slot, const std::string& pictureUrl, const std::string& link,
                                 bool isLarge) {
    if (!isWebAddress(pictureUrl)) return;
    std::weak_ptr<plat::MovieClip> stripRef = login->iconBannerHeader;
    GameMain* self = this;
    auto place = [self, stripRef, slot, link, isLarge](const plat::BitmapDataRef& pixels) {
        auto strip = stripRef.lock();
        // The strip may have been replaced while the picture loaded. The size test also keeps the
        // scale below from dividing by zero.
        if (!strip || !pixels || pixels->width <= 0 || pixels->height <= 0) return;
        auto picture = std::make_shared<plat::Bitmap>(pixels);
        const double w = pixels->width, h = pixels->height;
        ClipRef hit;
        if (isLarge) {
            // Fitted to the full width with its proportions kept: at a root2 scale of 1, a 320 x
            // 50 picture is scaled by 2 and its hit area is 640 x 100.
            const double fullW = 640 * (self->root2 ? self->root2->scaleX : 1);
            const double scale = fullW / w;
            picture->scaleX = picture->scaleY = scale;
            strip->addChild(picture);
            hit = self->Rect(strip, 0, 0, fullW, h * scale, 0);
        } else {
            // The hit area reaches 11 past the picture on the left and right and 1 above and
            // below. In slot 2, x is 212, the picture starts at 234 and the hit area at 223.
            const double x = Login::kSlotStep * slot;
            picture->x = x + 22;
            picture->y = 0;
            hit = self->Rect(strip, x + 11, -1, w + 22, h + 2, 0);
            strip->addChild(picture);
        }
        if (!hit) return;
        hit->name = "iconHit" + std::to_string(slot);
        if (link.empty()) return;
        self->BtnChange(hit, Value::fn([self, slot, link] {
                            self->GetURL(link);
                            self->analiticsEvent("IconBanner", std::to_string(slot) + "/" + link,
                                                 self->getAnalitcsUID());
                        }));
    };

    // A picture already kept is never fetched again; a damaged one is fetched afresh.
    const Value kept = loadLocal(pictureUrl);
    if (auto bytes = kept.bytes()) {
        if (auto pixels = plat::decodePictureBytes(bytes->data(), bytes->size())) {
            place(pixels);
            return;
        }
    }
    loadImg(pictureUrl, Value::fn([self, stripRef, pictureUrl, place](plat::Args a) {
                if (a.empty() || stripRef.expired()) return;
                auto bitmap = a[0].as<plat::Bitmap>();
                if (!bitmap || !bitmap->bitmapData) return;
                auto png = std::make_shared<plat::Bytes>();
                // A picture that cannot be encoded or is too big just goes unkept; it is still
                // placed below and will be fetched again next time.
                if (plat::encodePictureAsPng(*bitmap->bitmapData, *png) &&
                    png->size() <= Login::kMaxCachedPictureBytes)
                    self->saveLocal(pictureUrl, Value(png));
                place(bitmap->bitmapData);
            }));
}

void GameMain::showLoginNews(const std::string& news) {
    const Value stored = loadLocal("news");
    const std::string before = stored.isText() ? stored.text() : std::string();
    const bool isNew = !stored.isText() || before != news;
    // Stored before the early returns, even when empty: news that is withdrawn and later comes
    // back counts as new, and news without a link is remembered though no dialog shows it.
    saveLocal("news", news);
    if (!isNew || news.empty()) return;
    // The text before the first "http" is the message and the rest is the link.
    const auto first = news.find("http");
    if (first == std::string::npos) return;
    const std::string msg = capFontSizes(news.substr(0, first), Login::kMaxNewsFontSize);
    // Starting 4 further on skips the "http" just found; a second address ends the link.
    const auto next = news.find("http", first + 4);
    const std::string link =
        news.substr(first, next == std::string::npos ? std::string::npos : next - first);

    std::weak_ptr<plat::MovieClip> stripRef = login->iconBannerHeader;
    GameMain* self = this;
    auto putBack = [self, stripRef] {
        if (auto strip = stripRef.lock()) self->ResetMat(strip);
    };
    ClipRef d = showDialog2(msg, Value::fn([self, link, msg, putBack] {
                                self->GetURL(link);
                                self->analiticsEvent("newsBannerClicked_" + link, msg,
                                                     self->getAnalitcsUID());
                                putBack();
                            }),
                            Value::fn(putBack));
    if (d) d->set("isNotRem", true);
    // Done after the dialog is made, so that the strip ends up in front of it.
    if (auto strip = stripRef.lock()) {
        setChildIndex(strip.get(), numChildren() - 1);
        strip->y = Login::kNewsY;
    }
    analiticsEvent("newsBannerShowed_" + link, msg, getAnalitcsUID());
}
