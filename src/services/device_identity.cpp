// The texts that identify the player and the device, and the developer-device test.

#include "app/GameMain.h"
#include "platform/platform.h"

std::string GameMain::getAnalitcsUID() {
    return loadLocal(_uid_str).toText() + "_" + loadLocal(_userName_key).toText() + "_" +
           getDeviceID();
}

std::string GameMain::getDevID() const {
    return _devID;
}

GameMain::Value GameMain::getDevRealID() const {
    if (_realID.empty()) return plat::Null{};
    return Value(_realID);
}

std::string GameMain::getDeviceID() const {
    return "MODEL-none";
}

bool GameMain::isMyPhone() const {
    if (!_isMobile || _realID.empty()) return false;
    const std::string& id = _realID;
    for (const std::string& entry : settings.developerDevices) {
        if (entry.empty()) continue;  // an empty entry would match every device
        // The long serial-and-subscriber form must match whole; the others by their length.
        bool match = entry.size() == 30 ? id == entry : id.compare(0, entry.size(), entry) == 0;
        if (match) return true;
    }
    return false;
}
