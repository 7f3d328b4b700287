#pragma once
// Web requests: a GET carried out in the background (libcurl's worker threads on the desktop,
// the browser's fetch on the web), with the result handed back on the main thread by Poll(),
// which the engine calls once per frame. A request whose owner was destroyed before it
// finished is dropped without calling back.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/ref.h"

namespace cs {

struct WebResult {
    bool ok = false;
    long status = 0;    // HTTP status, 0 when no answer came
    std::string error;  // empty when ok; a readable reason otherwise
    std::string body;
};

class WebClient {
public:
    using Callback = std::function<void(const WebResult&)>;
    virtual ~WebClient() = default;
    // owner: the component that asked; the callback is dropped once it is gone.
    virtual void Get(const std::string& url, float timeoutSeconds, Ref<Component> owner, Callback done) = 0;
    // Whether the address answers at all (a connectivity check): ok means something answered,
    // and the body may be left unread. The browser may not read another site's answer without
    // that site's CORS leave, and asking to logs an error the page cannot hide.
    virtual void Reach(const std::string& url, float timeoutSeconds, Ref<Component> owner, Callback done) {
        Get(url, timeoutSeconds, std::move(owner), std::move(done));
    }
    virtual void Poll() = 0;
    virtual size_t pending() const = 0;
};

// The platform's client: CurlWebClient on the desktop, FetchWebClient in the browser.
std::unique_ptr<WebClient> MakeWebClient();

}  // namespace cs
