/*
 * Makes a one-day self-signed certificate with the openssl program and serves HTTPS with it on a
 * free loopback port. The constructor takes its steps in order and returns early on a failure,
 * which leaves port_ at 0 and so ok() false. The server's threads and the test share movedTo_
 * under mutex_. The destructor ends the listening thread before it deletes the directory.
 */
#include "server/TlsServer.h"

#include <httplib.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>

#include "harness/harness.h"

extern char** environ;

namespace testsupport {
namespace {

// Runs a program with its arguments, no shell; true when it ends with status 0.
bool run(std::vector<std::string> args) {
    std::vector<char*> argv;
    // The pointers lead into args, which is taken by value and so outlives the spawn call.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (rc != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

TlsServer::TlsServer() {
    dir_ = test::makeTempDir("tls-server");
    std::string key = dir_ + "/key.pem", cert = dir_ + "/cert.pem";
    bool made =
        run({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
             "-nodes", "-keyout", key, "-out", cert, "-days", "1", "-subj", "/CN=127.0.0.1",
             "-addext", "subjectAltName=IP:127.0.0.1"});
    if (!made) return;
    server_ = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
    if (!server_->is_valid()) return;
    server_->set_tcp_nodelay(true);
    auto answer = [this](const httplib::Request& req, httplib::Response& res) {
        std::string movedTo;
        {
            // Copied under the lock, because a test may call redirectMovedTo while a request is
            // being answered.
            std::lock_guard lock(mutex_);
            movedTo = movedTo_;
        }
        if (req.path == "/moved" && !movedTo.empty()) {
            res.status = 302;
            res.set_header("Location", movedTo);
        }
        res.set_content("secret", "text/plain");
    };
    server_->Get(".*", answer);
    server_->Post(".*", answer);
    // Binding before the thread starts makes the port known here, whenever the listening begins.
    int port = server_->bind_to_any_port("127.0.0.1");
    if (port <= 0) return;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    for (int i = 0; i < 5000 && !server_->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    port_ = port;
}

TlsServer::~TlsServer() {
    // Not joinable means the constructor returned early, and then server_ may still be null.
    if (thread_.joinable()) {
        server_->stop();
        thread_.join();
    }
    // With an error code, a failed delete does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void TlsServer::redirectMovedTo(const std::string& location) {
    std::lock_guard lock(mutex_);
    movedTo_ = location;
}

std::string TlsServer::root() const {
    return "https://127.0.0.1:" + std::to_string(port_) + "/";
}

}  // namespace testsupport
