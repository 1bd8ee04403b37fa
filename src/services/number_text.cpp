// Display forms of numbers.

#include <charconv>

#include "app/GameMain.h"

namespace {

// The shortest decimal digits that read back as the number, written out in plain digits
// however large or small it is: 1.5e300 is "15" and 299 zeros, never an exponent.
std::string plainText(double n) {
    if (!std::isfinite(n) || n == 0) return plat::numberToText(n);
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, n, std::chars_format::scientific);
    std::string_view sci(buf, static_cast<std::size_t>(r.ptr - buf));  // "-1.2345e+20"
    std::string sign;
    if (sci.front() == '-') {
        sign = "-";
        sci.remove_prefix(1);
    }
    const auto e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c != '.') digits += c;
    int exponent = 0;
    std::string_view ev = sci.substr(e + 1);
    if (ev.front() == '+') ev.remove_prefix(1);
    std::from_chars(ev.data(), ev.data() + ev.size(), exponent);

    const int length = static_cast<int>(digits.size());
    if (exponent < 0) return sign + "0." + std::string(-exponent - 1, '0') + digits;
    if (exponent >= length - 1) return sign + digits + std::string(exponent - length + 1, '0');
    return sign + digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
}

}  // namespace

std::string GameMain::addComma(double num, bool units) const {
    if (_isE) units = false;
    const std::string text = plainText(num);
    if (!std::isfinite(num)) return text;

    const auto dot = text.find('.');
    std::string whole = text.substr(0, dot);
    const std::string fraction = dot == std::string::npos ? std::string() : text.substr(dot);
    std::string sign;
    if (!whole.empty() && whole.front() == '-') {
        sign = "-";
        whole.erase(0, 1);
    }

    std::string out;
    const std::size_t length = whole.size();
    if (units) {
        static const std::string* const unitWords[] = {nullptr, &_Num_MAN, &_Num_OKU, &_Num_CYOU,
                                                       &_Num_KEI};
        // A unit word for every full group of four with a digit on its left, up to 京; all
        // digits beyond stand left of 京.
        const std::size_t groups = std::min<std::size_t>(4, length ? (length - 1) / 4 : 0);
        out = whole.substr(0, length - 4 * groups);
        for (std::size_t g = groups; g >= 1; --g) {
            out += *unitWords[g];
            out += whole.substr(length - 4 * g, 4);
        }
    } else {
        for (std::size_t i = 0; i < length; ++i) {
            if (i > 0 && (length - i) % 3 == 0) out += _COMMA;
            out += whole[i];
        }
    }
    return sign + out + fraction;
}

std::string GameMain::addZero(double num, int width) const {
    const std::string wholeText = plat::numberToText(std::trunc(num));
    const std::string text = plat::numberToText(num);
    const long missing = width - static_cast<long>(wholeText.size());
    return missing > 0 ? std::string(static_cast<std::size_t>(missing), '0') + text : text;
}
