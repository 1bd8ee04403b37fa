// Loading the 34 character packages and laying their frames out in one global numbering.

#include <algorithm>

#include "app/GameMain.h"
#include "platform/packages/character_package.h"
#include "platform/packages/package_format.h"
#include "platform/platform.h"

// Holds a fixed table of character packages, loads their files and gives their frames one
// continuous numbering. loadAllLocalSwf turns the table into paths; loadLocalSwf reads each file
// on a later loop turn and passes the bytes to loadSwfBin, which files the classes in _linkageMap
// and counts the package as done. The last one counted triggers onComp_AllLocalSwf and then the
// caller's call-back. That step walks the table, not the loading order, so the order of its
// entries fixes the ranges in _mergeFrameArray.
const std::vector<GameMain::CharaPackage>& GameMain::charaPackages() {
    static const std::vector<CharaPackage> packages = [] {
        // The position in this array is the number in the MC_pomrin name. The thirty counts add up
        // to 7128, so MC_zephal starts at global frame 7129 and a changed count moves every range
        // after it.
        static constexpr int kMascotFrames[30] = {280, 557, 528, 390, 247, 432, 359, 261, 344, 191,
                                                  240, 228, 194, 224, 157, 212, 191, 152, 211, 213,
                                                  169, 215, 138, 119, 115, 140, 111, 122, 116, 272};
        std::vector<CharaPackage> list;
        for (int n = 0; n < 30; ++n) {
            std::string name = "MC_pomrin" + std::to_string(n);
            list.push_back({name, name, kMascotFrames[n]});
        }
        list.push_back({"MC_zephal", "MC_chara_zephal", 1590});
        list.push_back({"MC_zephal_chara2", "MC_chara2", 258});
        list.push_back({"MC_zephal_chara3", "MC_zephal_chara_3", 231});
        list.push_back({"DO_dadi", "MC_chara_mona", 831});
        return list;
    }();
    return packages;
}

void GameMain::loadAllLocalSwf(plat::Value callBack) {
    namespace fmt = plat::package_format;
    std::vector<std::string> urlArray;
    for (const auto& pkg : charaPackages())
        urlArray.push_back(P.assetPath(std::string(fmt::kFolder) + "/" + pkg.fileName +
                                       std::string(fmt::kExtension)));
    auto* self = this;
    loadLocalSwf(urlArray, plat::Value::fn([self, callBack] {
                     self->onComp_AllLocalSwf();
                     callBack();
                 }));
}

void GameMain::loadLocalSwf(const std::vector<std::string>& urlArray, plat::Value callBack) {
    // One record is shared by all the timeouts, so their completions add to the same counter. An
    // empty urlArray schedules nothing, and callBack does not run.
    auto loadCountData = plat::record({{"index", 0}});
    const int totalLoadLen = static_cast<int>(urlArray.size());
    // Every read starts now and ends on a later loop turn, one completion at a time.
    auto* self = this;
    for (const auto& path : urlArray) {
        P.loop().setTimeout(
            [self, path, callBack, totalLoadLen, loadCountData] {
                auto bytes = std::make_shared<plat::Bytes>();
                std::string error;
                // A throw here skips loadSwfBin, so this file is not counted and callBack does not
                // run for the batch.
                if (!plat::readFileBytes(path, *bytes, error))
                    throw plat::LoadError(path, "cannot be read (" + error + ")");
                if (bytes->empty()) throw plat::LoadError(path, "is empty");
                self->loadSwfBin(bytes, callBack, totalLoadLen, loadCountData, path);
            },
            0);
    }
}

void GameMain::loadSwfBin(const plat::BytesRef& ba, plat::Value callBack, int totalLoadLen,
                          const plat::ObjectRef& loadCountData, const std::string& file) {
    static const plat::Bytes none;
    const plat::Bytes& bytes = ba ? *ba : none;
    for (auto& cls : plat::openCharacterPackage(bytes, file)) {
        P.library().registerClass(cls);
        _linkageMap[cls->name] = cls;
    }
    double count = loadCountData->get("index").toNumber() + 1;
    loadCountData->set("index", count);
    // Equality lets callBack run once, on the completion that reaches the total.
    if (count == totalLoadLen) callBack();
}

void GameMain::onComp_AllLocalSwf() {
    namespace fmt = plat::package_format;
    // Without the clear, a second run would append a second set of ranges.
    _mergeFrameArray.clear();
    int total = 0;
    for (const auto& pkg : charaPackages()) {
        const std::string file = pkg.fileName + std::string(fmt::kExtension);
        auto it = _linkageMap.find(pkg.className);
        if (it == _linkageMap.end())
            throw plat::LoadError(file, "does not define the character class " + pkg.className);
        // The character table and the collection book number the frames; another count would
        // show missing or wrong characters.
        const int frames = it->second->totalFrames;
        if (frames != pkg.frames)
            throw plat::LoadError(file, pkg.className + " has " + std::to_string(frames) +
                                            " frames; the game needs " +
                                            std::to_string(pkg.frames));
        // Both ends are inclusive and numbering starts at 1: 280 frames give 1 to 280, and the
        // next 557 give 281 to 837.
        _mergeFrameArray.push_back({total + 1, total + frames});
        total += frames;
    }
}
