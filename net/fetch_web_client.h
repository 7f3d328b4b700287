#pragma once
// FetchWebClient: the browser's web requests, over emscripten_fetch. The browser answers on
// the main thread between frames; the answer waits for Poll() like a worker's would, so a
// component is called back at the same point of the frame on both platforms. Reach asks the
// page (web/page_library.js) for a fetch that reads no answer, so another site's address
// needs no CORS leave: an answer of any kind is ok, a failure or the time running out is not.
#include <memory>
#include <string>
#include <vector>

#include "net/web_client.h"

namespace cs {

class FetchWebClient final : public WebClient {
public:
    void Get(const std::string& url, float timeoutSeconds, Ref<Component> owner, Callback done) override;
    void Reach(const std::string& url, float timeoutSeconds, Ref<Component> owner, Callback done) override;
    void Poll() override;
    size_t pending() const override { return requests_.size(); }

    struct Request;

private:
    std::shared_ptr<Request> Track(Ref<Component> owner, Callback done);

    std::vector<std::shared_ptr<Request>> requests_;
};

}  // namespace cs
