// The scramble codec: a few values travel to and from the server in this form. It hides them
// from a casual look; it is no protection (the key is in every copy of the game).

#include <string_view>

#include "app/GameMain.h"
#include "platform/http.h"
#include "platform/platform.h"
#include "services/base64.h"

namespace {
// The prefix alphabet: a to z, A to Z and 1 to 9 (no 0).
constexpr std::string_view kPrefixChars =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ123456789";
constexpr int kPrefixLength = 7;

// The byte offset after the first n UTF-8 characters (the end when there are fewer).
std::size_t afterCharacters(std::string_view s, int n) {
    std::size_t i = 0;
    for (int k = 0; k < n && i < s.size(); ++k) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}
}  // namespace

std::string GameMain::Encrypt(const Value& plaintext) {
    std::string joined;
    for (int i = 0; i < kPrefixLength; ++i) {
        auto index = static_cast<std::size_t>(P.random().next() * kPrefixChars.size());
        joined += kPrefixChars[std::min(index, kPrefixChars.size() - 1)];
    }
    joined += plaintext.toText();
    joined += _ENCRIPT_KEY;
    return services::base64Encode(joined);
}

std::string GameMain::Decrypt(const std::string& text) const {
    std::string plain = plat::Http::sanitizeUtf8(services::base64Decode(text));
    plain.erase(0, afterCharacters(plain, kPrefixLength));
    if (_ENCRIPT_KEY.empty()) return plain;
    for (std::size_t at = plain.find(_ENCRIPT_KEY); at != std::string::npos;
         at = plain.find(_ENCRIPT_KEY, at))
        plain.erase(at, _ENCRIPT_KEY.size());
    return plain;
}
