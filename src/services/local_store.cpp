// The game's API over the persistent store.

#include <cmath>
#include <filesystem>

#include "app/GameMain.h"
#include "platform/platform.h"
#include "platform/store.h"

namespace {

// The version the app package declares.
constexpr const char* AppVersion = "1.0.0";

// The store's file name: its name with anything that could leave the data folder replaced.
std::string storeFileName(const std::string& name) {
    std::string out;
    for (char c : name) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '.' || c == '-' || c == '_';
        out += plain ? c : '_';
    }
    // The test for an empty name comes first because front() needs a character. "../x" has become
    // ".._x" by now and ends as "_.._x.store".
    if (out.empty() || out.front() == '.') out.insert(out.begin(), '_');
    return out + ".store";
}

// The map under `key` that an entry goes into: a new one when nothing is stored there. A value
// of another kind (a server push can name any key) is left alone and gets no entry.
plat::ObjectRef mapUnder(plat::Object& data, const std::string& key) {
    plat::Value v = data.get(key);
    if (v.isNullish()) {
        auto map = plat::record();
        // The new map is stored before it is returned, so what the caller puts in it is already
        // part of the data.
        data.set(key, map);
        return map;
    }
    auto map = v.object();
    // Lists and display objects are turned away even when object() yields something for them,
    // since named entries go into plain records only.
    if (!map || v.list() || dynamic_cast<plat::DisplayObject*>(map.get())) return nullptr;
    return map;
}

}  // namespace

std::shared_ptr<plat::Store> GameMain::openLocalStore(const std::string& name) {
    return plat::Store::open(P.dataPath(storeFileName(name)));
}

// With no store the caller gets a new empty record, so later code can read and write entries
// without testing for null; they then live in memory only.
plat::ObjectRef GameMain::localStoreData(const std::shared_ptr<plat::Store>& store) const {
    return store ? store->data() : plat::record();
}

// Changes only the data in memory; the flush argument is ignored here, and flushLocal asks the
// store to write.
void GameMain::saveLocal(const std::string& key, const plat::Value& value, bool /*flush*/) {
    _so_data->set(key, value);
}

void GameMain::saveLocal2(const std::string& key, const plat::Value& value, bool flush, int /*n*/) {
    // Only the first dot divides: "a.b.c" sets the entry "b.c" in the map under "a". A key with no
    // dot is saved as it stands.
    auto dot = key.find('.');
    if (dot == std::string::npos) {
        saveLocal(key, value, flush);
        return;
    }
    saveLocalMap(key.substr(0, dot), key.substr(dot + 1), value);
}

void GameMain::saveLocalMap(const std::string& key, const std::string& name,
                            const plat::Value& value) {
    // When a value of another kind holds the key, there is no map to write to and the call changes
    // nothing.
    if (auto map = mapUnder(*_so_data, key)) map->set(name, value);
}

double GameMain::addLocal(const std::string& key, double n, bool /*flush*/) {
    plat::Value stored = _so_data->get(key);
    // An unset entry counts as 0: adding 3 to it stores 3, while adding 3 to a stored 5 stores 8.
    double value = stored.isSet() ? stored.toNumber() + n : n;
    _so_data->set(key, value);
    return value;
}

// Returns the index of the new item, 0 for the first; -1 means the key holds something other than
// a list, which is left unchanged.
int GameMain::pushLocal(const std::string& key, const plat::Value& item, bool /*flush*/) {
    plat::Value stored = _so_data->get(key);
    if (!stored.isSet()) {
        _so_data->set(key, plat::list({item}));
        return 0;
    }
    auto items = stored.list();
    if (!items) return -1;
    // The stored list itself grows, so no set is needed afterwards.
    items->push(item);
    return static_cast<int>(items->size()) - 1;
}

// Asks whether the key is present, whatever its value: a switch that changeLocal turned off is
// stored as false and still exists.
bool GameMain::isExistLocal(const std::string& key) const {
    return _so_data->has(key);
}

plat::Value GameMain::loadLocal(const std::string& key) const {
    return _so_data->get(key);
}

std::int32_t GameMain::loadNumLocal(const std::string& key) const {
    return _so_data->get(key).toInt32();
}

void GameMain::changeLocal(const std::string& key, const plat::ClipRef& toggle, bool withSound,
                           bool /*flush*/) {
    // A missing entry counts as off, so the first call turns it on. Turning off stores false
    // instead of removing the key.
    const bool on = !_so_data->get(key).isSet();
    _so_data->set(key, on);
    if (toggle) toggle->gotoAndStop(on ? 1 : 2);
    if (withSound) SndSE(on ? _SE_select : _SE_cancel);
}

// Returns the result of the store's flush, or an empty Value when there is no store or the write
// failed. Exceptions other than StoreWriteError pass on to the caller.
plat::Value GameMain::flushLocal() {
    if (!_so) return plat::Value();
    try {
        return plat::Value(_so->flush());
    } catch (const plat::StoreWriteError& e) {
        // The store in memory stays as it is; the next flush writes it again.
        if (_storeDialog) {
            const std::string folder = std::filesystem::path(_so->path()).parent_path().string();
            _storeDialog(e.diskFull() ? lowStorageMessage() : cannotSaveMessage(folder));
        }
        return plat::Value();
    }
}

std::string GameMain::lowStorageMessage() const {
    return _isE ? "Low capacity\n"
                  "For example, please remove unnecessary app's,\n"
                  "move photo's another place.\n"
                  "and plz reboot"
                : "端末の容量が不足しています！\n"
                  "お手数ですが不要なアプリや写真を\n"
                  "削除したり、移動したりした後、\n"
                  "再起動してください。";
}

std::string GameMain::cannotSaveMessage(const std::string& folder) const {
    return _isE ? "The game cannot save in this folder:\n" + folder +
                      "\nPlease check that it is a folder\n"
                      "you may write in, and restart."
                : "このフォルダーにセーブできません：\n" + folder +
                      "\n書き込めるフォルダーか確かめてから、\n"
                      "再起動してください。";
}

std::string GameMain::damagedStoreMessage(bool copyKept) const {
    if (!copyKept)
        return _isE ? "Your save data could not be read,\n"
                      "and no copy of it could be kept.\n"
                      "If you made a backup,\n"
                      "you can restore it."
                    : "セーブデータを読み込めませんでした。\n"
                      "データのコピーも残せませんでした。\n"
                      "バックアップがある場合は、\n"
                      "そこから復元できます。";
    return _isE ? "Your save data could not be read.\n"
                  "A copy of it is kept on this device.\n"
                  "If you made a backup,\n"
                  "you can restore it."
                : "セーブデータを読み込めませんでした。\n"
                  "データのコピーはこの端末に残してあります。\n"
                  "バックアップがある場合は、\n"
                  "そこから復元できます。";
}

void GameMain::noticeDamagedLocalStore() {
    // An empty damagedCopy means that no copy was kept, which picks the text that does not promise
    // one.
    if (_so && _so->takeDamageNotice() && _storeDialog)
        _storeDialog(damagedStoreMessage(!_so->damagedCopy().empty()));
}

std::string GameMain::getPackageName() const {
    return _PACKAGE_NAME;
}

std::string GameMain::getAppVersion() {
    return AppVersion;
}

void GameMain::updateWinCount() {}

double GameMain::getFriendsPow() const {
    return 1;
}
