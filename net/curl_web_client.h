#pragma once
// CurlWebClient: the desktop's web requests, each GET on a worker thread of its own (libcurl).
// HTTPS only, for the request and every redirect, with the system's certificate and host
// checks and at most kMaxRedirects redirects: a plain http:// or file: address fails at once
// (a file: naming a named pipe would block the worker, and quitting joins it).
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/web_client.h"

namespace cs {

class CurlWebClient final : public WebClient {
public:
    static constexpr long kMaxRedirects = 3;

    // Tests only: the certificates to trust instead of the system's (a throwaway CA).
    explicit CurlWebClient(std::string trustFile = {});
    ~CurlWebClient() override;
    void Get(const std::string& url, float timeoutSeconds, Ref<Component> owner, Callback done) override;
    void Poll() override;
    size_t pending() const override;
    // Blocks until every request has finished (tests, quitting).
    void WaitAll();

private:
    struct Request;
    WebResult Perform(const std::string& url, float timeoutSeconds) const;

    const std::string trustFile_;
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Request>> requests_;
};

}  // namespace cs
