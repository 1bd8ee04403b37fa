#pragma once
// Deployment settings: what each deployment of the game supplies (the server, store pages,
// titles, service ids, the scramble key, the developers' devices). They are read from one
// settings file at start; the defaults in assets/settings.json are for local play.

#include <string>
#include <vector>

struct Settings {
    std::string serverRoot;        // absolute address ending in "/"
    std::string appleId;           // 10 digits
    std::string tweetPage;         // short address of the store page, for share texts
    std::string uneiUrl;           // the operator's social-network page
    std::string mail;              // inquiry mail recipient
    std::string storeAndroidUrl;   // store pages: the Android store's root, ending in "/"
    std::string storeAmazonUrl;    // the Amazon app store's root, ending in "/"
    std::string storeIosUrl;       // the iOS store's root, without a closing "/"
    std::string storeIosSlug;      // the app's name in its iOS store address
    std::string titleEn, titleJp;  // the game's title in each language
    std::string analyticsIdAndroid, analyticsIdOther;
    std::string admobIosFooter, admobAndroidFooter;
    std::string admobRewardIos, admobRewardOther;
    std::string encryptKey;  // the scramble key shared with the server (19 characters)
    std::vector<std::string> developerDevices;
    // The page a desktop opens with a share's text, in place of a social network's post
    // sheet; optional, by default the server's share page (serverRoot + "share").
    std::string sharePage;

    // Reads and checks a settings file; throws plat::LoadError naming the file and the fault.
    static Settings load(const std::string& path);
    // The file to read: $GAME_SETTINGS when set, else settings.json in the asset folder.
    static std::string defaultPath(const std::string& assetDir);
};
