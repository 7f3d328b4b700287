#pragma once
// CurlWebClient: the desktop's web requests, each GET on a worker thread of its own (libcurl).
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/web_client.h"

namespace cs {

class CurlWebClient final : public WebClient {
public:
    CurlWebClient();
    ~CurlWebClient() override;
    void Get(const std::string& url, float timeoutSeconds, Ref<Component> owner, Callback done) override;
    void Poll() override;
    size_t pending() const override;
    // Blocks until every request has finished (tests, quitting).
    void WaitAll();

private:
    struct Request;
    static WebResult Perform(const std::string& url, float timeoutSeconds);

    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Request>> requests_;
};

}  // namespace cs
