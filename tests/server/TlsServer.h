#pragma once
// A loopback HTTPS server with a certificate it made for itself, which no client trusts: the
// tests use it to see that the HTTP client verifies the server.

#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class SSLServer;
}

namespace testsupport {

class TlsServer {
  public:
    // Makes the certificate with the openssl program; ok() is false when that fails.
    TlsServer();
    ~TlsServer();
    TlsServer(const TlsServer&) = delete;
    TlsServer& operator=(const TlsServer&) = delete;

    bool ok() const { return port_ > 0; }
    // "https://127.0.0.1:<port>/"
    std::string root() const;
    // The server's certificate, for a client that is to trust it.
    std::string certificateFile() const { return dir_ + "/cert.pem"; }
    // From now on "moved" (GET or POST) answers 302 with this "Location".
    void redirectMovedTo(const std::string& location);

  private:
    std::string dir_;
    std::mutex mutex_;
    std::string movedTo_;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace testsupport
