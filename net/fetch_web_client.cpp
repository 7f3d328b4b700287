/*
 * Sends web requests through the browser and keeps their results until the game asks for them.
 * Track puts a shared Request in requests_, while an InFlight with a second reference goes out
 * through the browser as a raw pointer. Answered (for Get) or countersteer_page_reached (for
 * Reach) writes the result, sets finished and deletes the InFlight, but calls no component. Poll
 * later takes the finished requests off the list and runs their callbacks.
 */
#include "net/fetch_web_client.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>

// Defined by web/page_library.js: calls countersteer_page_reached(flight, answered) once.
extern "C" void countersteer_page_reach(const char* url, int timeoutMs, void* flight);

namespace cs {

std::unique_ptr<WebClient> MakeWebClient() { return std::make_unique<FetchWebClient>(); }

struct FetchWebClient::Request {
    Ref<Component> owner;
    Callback done;
    WebResult result;
    bool finished = false;
};

namespace {

constexpr size_t kMaxBody = 4u << 20;  // as on the desktop: a larger reply is cut off

// The browser holds this until it answers: the request outlives a client destroyed meanwhile.
struct InFlight {
    std::shared_ptr<FetchWebClient::Request> request;
};

// The floor of 1 ms keeps a zero or negative timeout from becoming 0, which a browser request
// takes as no limit. 2.5 s gives 2500.
unsigned long TimeoutMs(float seconds) { return static_cast<unsigned long>(std::max(0.001f, seconds) * 1000); }

// Serves as both success and error handler, so it sorts the outcome by status itself: 404 gives
// "HTTP 404" and an empty body, exactly 4 MiB still passes.
void Answered(emscripten_fetch_t* fetch) {
    auto* flight = static_cast<InFlight*>(fetch->userData);
    FetchWebClient::Request& request = *flight->request;
    WebResult& result = request.result;
    result.status = fetch->status;
    if (fetch->status == 0) {
        result.error = fetch->statusText[0] ? fetch->statusText : "no answer";
    } else if (fetch->status >= 400) {
        result.error = "HTTP " + std::to_string(fetch->status);
    } else if (fetch->numBytes > static_cast<uint64_t>(kMaxBody)) {
        result.error = "the reply is larger than 4 MiB";
    } else {
        result.ok = true;
        result.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    }
    request.finished = true;
    // Closing frees the fetch and its data, so the body and status text must have been copied into
    // the result by now.
    emscripten_fetch_close(fetch);
    delete flight;
}

}  // namespace

std::shared_ptr<FetchWebClient::Request> FetchWebClient::Track(Ref<Component> owner, Callback done) {
    auto request = std::make_shared<Request>();
    request->owner = std::move(owner);
    request->done = std::move(done);
    requests_.push_back(request);
    return request;
}

void FetchWebClient::Get(const std::string& url, float timeoutSeconds, Ref<Component> owner, Callback done) {
    auto request = Track(std::move(owner), std::move(done));
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = TimeoutMs(timeoutSeconds);
    attr.onsuccess = Answered;
    attr.onerror = Answered;
    attr.userData = new InFlight{request};
    emscripten_fetch(&attr, url.c_str());
}

void FetchWebClient::Reach(const std::string& url, float timeoutSeconds, Ref<Component> owner, Callback done) {
    // The page holds this pointer until countersteer_page_reached deletes it; a second answer
    // would touch freed memory.
    auto* flight = new InFlight{Track(std::move(owner), std::move(done))};
    countersteer_page_reach(url.c_str(), static_cast<int>(TimeoutMs(timeoutSeconds)), flight);
}

void FetchWebClient::Poll() {
    // The stable partition keeps callbacks in request order: with A and C finished and B open,
    // requests_ keeps B, then A and C are called. They leave the list first, so a callback may
    // start a new request without disturbing the loop.
    auto split = std::stable_partition(requests_.begin(), requests_.end(),
                                       [](const std::shared_ptr<Request>& r) { return !r->finished; });
    std::vector<std::shared_ptr<Request>> finished(split, requests_.end());
    requests_.erase(split, requests_.end());
    for (auto& request : finished)
        if (request->owner && request->done) request->done(request->result);
}

}  // namespace cs

// The page's answer to countersteer_page_reach, once per request.
extern "C" EMSCRIPTEN_KEEPALIVE void countersteer_page_reached(void* answer, int answered) {
    auto* flight = static_cast<cs::InFlight*>(answer);
    cs::WebResult& result = flight->request->result;
    result.ok = answered != 0;
    if (!result.ok) result.error = "no answer";
    flight->request->finished = true;
    delete flight;
}
