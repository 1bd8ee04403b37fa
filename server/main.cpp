// game_server: the local game server. It answers every endpoint the game sends, at the server
// root of the game's settings file, with its data in $XDG_DATA_HOME/zephal-idle-server/.
//
//   game_server [--settings FILE] [--data DIR]   serve until SIGINT or SIGTERM
//   game_server --print-root [--settings FILE]   print the server root and exit
//
// The settings file is --settings, else $GAME_SETTINGS, else the game's own default. Exit
// codes: 0 stopped by a signal, 2 bad settings or data folder, 3 the address is taken.

#include <httplib.h>
#include <netdb.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "service.h"

namespace {

namespace fs = std::filesystem;

struct Address {
    std::string host;
    int port = 80;
    std::string path;  // "/" or "/games/"
};

// "http://127.0.0.1:8808/" -> host, port, path. Only plain http: the local server has no
// certificate.
bool parseRoot(const std::string& root, Address& out) {
    const std::string scheme = "http://";
    if (root.rfind(scheme, 0) != 0) return false;
    std::string rest = root.substr(scheme.size());
    std::size_t slash = rest.find('/');
    std::string hostPort = rest.substr(0, slash);
    out.path = slash == std::string::npos ? "/" : rest.substr(slash);
    std::size_t colon = hostPort.rfind(':');
    out.host = hostPort.substr(0, colon);
    if (colon != std::string::npos) {
        try {
            std::size_t used = 0;
            out.port = std::stoi(hostPort.substr(colon + 1), &used);
            if (used != hostPort.size() - colon - 1) return false;
        } catch (const std::exception&) {
            return false;
        }
    }
    return !out.host.empty() && out.port > 0 && out.port < 65536;
}

// cpp-httplib binds with SO_REUSEPORT, so a second server would share the port silently: try
// a plain bind first.
bool portIsFree(const Address& address) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(address.host.c_str(), std::to_string(address.port).c_str(), &hints, &found))
        return false;
    bool free = false;
    for (addrinfo* a = found; a && !free; a = a->ai_next) {
        int fd = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (fd < 0) continue;
        free = bind(fd, a->ai_addr, a->ai_addrlen) == 0;
        close(fd);
    }
    freeaddrinfo(found);
    return free;
}

std::string settingsPath(const std::string& given) {
    if (!given.empty()) return given;
    if (const char* p = std::getenv("GAME_SETTINGS"); p && *p) return p;
    return std::string(GAME_DEFAULT_ASSET_DIR) + "/settings.json";
}

gameserver::Config loadConfig(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot open the settings file");
    std::stringstream ss;
    ss << in.rdbuf();
    auto doc = nlohmann::json::parse(ss.str(), nullptr, false);
    if (!doc.is_object()) throw std::runtime_error(path + ": not a JSON object of settings");
    gameserver::Config config;
    for (auto [key, into] : {std::pair{"serverRoot", &config.serverRoot},
                             std::pair{"encryptKey", &config.encryptKey}}) {
        auto it = doc.find(key);
        if (it == doc.end() || !it->is_string())
            throw std::runtime_error(path + ": the setting \"" + key + "\" must be a text");
        *into = it->get<std::string>();
    }
    return config;
}

std::string dataFolder(const std::string& given) {
    if (!given.empty()) return given;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
        return std::string(x) + "/zephal-idle-server";
    const char* home = std::getenv("HOME");
    if (!home || !*home) throw std::runtime_error("neither XDG_DATA_HOME nor HOME is set");
    return std::string(home) + "/.local/share/zephal-idle-server";
}

}  // namespace

int main(int argc, char** argv) {
    std::string settingsArg, dataArg;
    bool printRoot = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--settings" && i + 1 < argc)
            settingsArg = argv[++i];
        else if (a == "--data" && i + 1 < argc)
            dataArg = argv[++i];
        else if (a == "--print-root")
            printRoot = true;
        else {
            std::cerr << "game_server: unknown argument " << a << "\n";
            return 2;
        }
    }

    gameserver::Config config;
    Address address;
    const std::string path = settingsPath(settingsArg);
    try {
        config = loadConfig(path);
    } catch (const std::exception& e) {
        std::cerr << "game_server: " << e.what() << "\n";
        return 2;
    }
    if (!parseRoot(config.serverRoot, address)) {
        std::cerr << "game_server: " << path
                  << ": \"serverRoot\" must be an http address with a host and a port\n";
        return 2;
    }
    if (printRoot) {
        std::cout << config.serverRoot << "\n";
        return 0;
    }

    std::unique_ptr<gameserver::Service> service;
    std::string folder;
    try {
        folder = dataFolder(dataArg);
        fs::create_directories(folder);
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
        service = std::make_unique<gameserver::Service>(folder + "/game.sqlite3", config);
    } catch (const std::exception& e) {
        std::cerr << "game_server: " << e.what() << "\n";
        return 2;
    }

    // Signals wait for one thread of their own, which stops the server in an orderly way.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    httplib::Server http;
    http.set_tcp_nodelay(true);
    http.set_payload_max_length(gameserver::kMaxBodyBytes);
    http.Get("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(gameserver::kServerName) + "\n", "text/plain");
    });
    // Posts read their body through a content reader: httplib's own reading refuses any form
    // above 8 KB (a backup is about 50 KB); its payload limit still refuses bodies above 1 MB.
    auto handle = [&](const httplib::Request& req, httplib::Response& res,
                      const std::string& body) {
        std::string p = req.path;
        // The server root may carry a path of its own: endpoints lie under it.
        if (address.path.size() > 1) {
            if (p.rfind(address.path, 0) != 0) {
                auto r = gameserver::errorReply(404, "404 Not Found");
                res.status = r.status;
                res.set_content(r.body, r.contentType.c_str());
                return;
            }
            p = p.substr(address.path.size() - 1);
        }
        gameserver::Request request;
        request.method = req.method;
        request.endpoint = gameserver::endpointOf(p);
        request.peer = req.remote_addr;
        std::size_t q = req.target.find('?');
        if (q != std::string::npos)
            request.query = gameserver::parseUrlEncoded(req.target.substr(q + 1));
        if (req.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0)
            request.form = gameserver::parseUrlEncoded(body);
        auto reply = service->handle(request);
        res.status = reply.status;
        res.set_content(reply.body, reply.contentType.c_str());
    };
    http.Get(".*",
             [&](const httplib::Request& req, httplib::Response& res) { handle(req, res, ""); });
    http.Post(".*", [&](const httplib::Request& req, httplib::Response& res,
                        const httplib::ContentReader& reader) {
        std::string body;
        bool fits = true;
        try {
            std::string length = req.get_header_value("Content-Length");
            fits = length.empty() || std::stoull(length) <= gameserver::kMaxBodyBytes;
        } catch (const std::exception&) {
            fits = false;
        }
        if (fits)
            fits = reader([&](const char* data, std::size_t length) {
                body.append(data, length);
                return body.size() <= gameserver::kMaxBodyBytes;
            });
        if (!fits || body.size() > gameserver::kMaxBodyBytes) {
            auto r = gameserver::errorReply(413, "413 Payload Too Large");
            res.status = r.status;
            res.set_header("Connection", "close");
            res.set_content(r.body, r.contentType.c_str());
            return;
        }
        handle(req, res, body);
    });

    if (!portIsFree(address) || !http.bind_to_port(address.host.c_str(), address.port)) {
        std::cerr << "game_server: cannot listen on " << address.host << ":" << address.port
                  << " (taken by another program?)\n";
        return 3;
    }
    std::atomic<bool> stopping = false;
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        stopping = true;
        http.stop();
    });
    std::cerr << "game_server: serving " << config.serverRoot << " with data in " << folder << "\n";
    http.listen_after_bind();
    // A stop that did not come from a signal (a failed listen) must still release the waiter.
    if (!stopping) kill(getpid(), SIGTERM);
    stopper.join();
    return 0;
}
