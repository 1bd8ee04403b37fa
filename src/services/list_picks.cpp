// Record search in a list and the random pickers, on the platform's random source.

#include <utility>

#include "app/GameMain.h"
#include "platform/platform.h"

plat::Value GameMain::getArrayData(const plat::ListRef& list, const std::string& field,
                                   const plat::Value& value) const {
    if (!list) return plat::Null{};
    for (const plat::Value& item : list->items)
        if (item.get(field).looseEquals(value)) return item;
    return plat::Null{};
}

plat::ListRef GameMain::Shuffle(const plat::ListRef& list) {
    // Fisher-Yates: every order equally likely. (Sorting with a comparator that answers at
    // random would break the sort's rules, which is undefined behaviour and can crash.)
    if (!list) return list;
    auto& items = list->items;
    for (std::size_t i = items.size(); i > 1; --i) {
        const auto j = static_cast<std::size_t>(P.random().below(i));
        std::swap(items[i - 1], items[j]);
    }
    return list;
}

plat::Value GameMain::RadArray(const plat::ListRef& list) {
    if (!list || list->items.empty()) return plat::Null{};
    const auto index = static_cast<std::size_t>(list->size() * P.random().next());
    return list->at(std::min(index, list->size() - 1));
}

double GameMain::Rad3(double low, double high) {
    return low + (high - low) * P.random().next();
}
