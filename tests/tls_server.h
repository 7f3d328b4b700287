/*
 * Building the object does all the work in order: a folder of its own, the certificates, one file
 * per response, a free port, then an openssl child process that serves those files. The
 * constructor returns once the server accepts a connection or the start has failed, so a test
 * checks ok() before it uses url(). The child and the folder belong to the object, and caFile()
 * names a file that exists only as long as the object does.
 */
#pragma once
// A loopback HTTPS server for the web client's tests: `openssl s_server -HTTP` on 127.0.0.1,
// with a certificate signed by a throwaway CA made for this server alone (trust it through
// CurlWebClient's test-only trust file). Each path answers with the whole HTTP response given
// for it ("HTTP/1.1 204 No Content\r\n\r\n", a redirect...).
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

namespace cs::testing {

class TlsServer {
public:
    // path (without the leading slash) -> the whole response
    using Responses = std::map<std::string, std::string>;
    explicit TlsServer(const Responses& responses) {
        // Counts the servers of this process, so two alive at once get separate folders, ending in
        // -1 and -2.
        static int serial = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("countersteer-tls-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "www");
        ok_ = MakeCertificates();
        // The path is used as the file name directly inside www, and no subfolders are made for
        // it. Each temporary stream closes at the end of its statement, so the files are complete
        // before the server starts.
        for (const auto& [path, response] : responses) std::ofstream(dir_ / "www" / path, std::ios::binary) << response;
        port_ = FreePort();
        // With no certificates nothing is started, and pid_ stays -1.
        if (ok_) ok_ = Start();
    }
    ~TlsServer() {
        // The check matters because kill with -1 would signal every process the user may signal.
        // Waiting after the kill reaps the child, so it is gone before its folder is removed.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        std::filesystem::remove_all(dir_);
    }
    bool ok() const { return ok_; }
    int port() const { return port_; }
    std::string url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + "/" + path; }
    std::string caFile() const { return (dir_ / "ca.pem").string(); }

private:
    // Commands run inside dir_, which lets them use bare file names. Their output is dropped, and
    // only exit status 0 counts as success.
    bool Run(const std::string& command) const {
        return std::system(("cd '" + dir_.string() + "' && " + command + " >/dev/null 2>&1").c_str()) == 0;
    }
    // Three steps, each needing the files of the one before: a self-signed CA, a key and request
    // for the server, and the CA's signature on that request. The first failure ends the chain.
    bool MakeCertificates() const {
        std::ofstream(dir_ / "san.ext") << "subjectAltName=IP:127.0.0.1\n";
        // -nodes leaves the keys unencrypted, so openssl never stops to ask for a passphrase.
        const std::string ec = "-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
        return Run("openssl req -x509 " + ec + " -keyout ca.key -out ca.pem -days 2 -subj /CN=countersteer-test-ca") &&
               Run("openssl req " + ec + " -keyout server.key -out server.csr -subj /CN=127.0.0.1") &&
               Run("openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out server.pem -days 2 "
                   "-extfile san.ext");
    }
    // Binding to port 0, as the zeroed address does, makes the system pick an unused port, which
    // getsockname then reads back.
    static int FreePort() {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        return ntohs(addr.sin_port);
    }
    bool Start() {
        const std::string www = (dir_ / "www").string(), cert = (dir_ / "server.pem").string(),
                          key = (dir_ / "server.key").string(), accept = "127.0.0.1:" + std::to_string(port_);
        pid_ = ::fork();
        if (pid_ == 0) {
            // -HTTP serves files relative to the working folder. A child that fails leaves through
            // _exit, which skips the exit handlers and stream buffers copied from the test
            // process.
            if (::chdir(www.c_str()) != 0) ::_exit(127);
            ::execlp("openssl", "openssl", "s_server", "-accept", accept.c_str(), "-cert", cert.c_str(), "-key",
                     key.c_str(), "-HTTP", "-quiet", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Ready once it accepts a connection; a minute is only when to give up.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < until) {
            // Each attempt takes a new socket, since one whose connect failed cannot be reliably
            // reused.
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in addr{};
            addr.sin_family = AF_INET;
            addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            addr.sin_port = htons(static_cast<uint16_t>(port_));
            const bool up = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
            ::close(fd);
            if (up) return true;
            // A child that has already exited, for example with 127 when openssl is not found,
            // ends the wait at once. This call has reaped it, so pid_ is reset to keep the
            // destructor from signalling a number the system may reuse.
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // On a timeout the child still runs and pid_ keeps its number, so the destructor ends it.
        return false;
    }

    std::filesystem::path dir_;
    int port_ = 0;
    pid_t pid_ = -1;
    bool ok_ = false;
};

}  // namespace cs::testing
