#pragma once
// FetchWebClient: the browser's web requests, over emscripten_fetch. The browser answers on
// the main thread between frames; the answer waits for Poll() like a worker's would, so a
// component is called back at the same point of the frame on both platforms.
#include <memory>
#include <string>
#include <vector>

#include "net/web_client.h"

namespace cs {

class FetchWebClient final : public WebClient {
public:
    void Get(const std::string& url, float timeoutSeconds, Ref<Component> owner, Callback done) override;
    void Poll() override;
    size_t pending() const override { return requests_.size(); }

    struct Request;

private:
    std::vector<std::shared_ptr<Request>> requests_;
};

}  // namespace cs
