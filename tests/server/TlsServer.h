#pragma once
// A loopback HTTPS server with a certificate it made for itself, which no client trusts: the
// tests use it to see that the HTTP client verifies the server.

#include <memory>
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

  private:
    std::string dir_;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace testsupport
