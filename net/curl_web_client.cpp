/*
 * Runs each GET on its own thread and delivers the result on the thread that calls Poll. Get lists
 * the request and starts its worker, which stores the result and sets finished under the mutex.
 * Poll takes finished requests off the list, joins their threads and runs their callbacks, so
 * callbacks never run on a worker.
 */
#include "net/curl_web_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <utility>

namespace cs {

std::unique_ptr<WebClient> MakeWebClient() { return std::make_unique<CurlWebClient>(); }

struct CurlWebClient::Request {
    Ref<Component> owner;
    Callback done;
    std::thread worker;
    WebResult result;
    bool finished = false;  // guarded by the client's mutex
};

namespace {
size_t AppendBody(char* data, size_t size, size_t count, void* user) {
    constexpr size_t kMaxBody = 4u << 20;  // a reply larger than 4 MiB is cut, not buffered whole
    auto* body = static_cast<std::string*>(user);
    const size_t n = size * count;
    // Returning fewer bytes than were offered makes libcurl abort the transfer, so an oversized
    // reply ends as an error in Perform.
    if (body->size() + n > kMaxBody) return 0;
    body->append(data, n);
    return n;
}
}  // namespace

CurlWebClient::CurlWebClient(std::string trustFile) : trustFile_(std::move(trustFile)) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

CurlWebClient::~CurlWebClient() {
    // Workers use this object and libcurl, so they must end before either is torn down. Callbacks
    // don't run here.
    WaitAll();
    curl_global_cleanup();
}

WebResult CurlWebClient::Perform(const std::string& url, float timeoutSeconds) const {
    WebResult result;
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "could not start a web request";
        return result;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    if (!trustFile_.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, trustFile_.c_str());
    // Stops libcurl from using signals for timeouts, which doesn't suit a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // At least 1 ms, because libcurl reads 0 as no time limit: 2.5 seconds gives 2500, and 0 or
    // less gives 1.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(0.001f, timeoutSeconds) * 1000));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
    const CURLcode code = curl_easy_perform(curl);
    // Read after a failure too; the status is 0 if no response came.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    if (code != CURLE_OK) {
        result.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
    } else if (result.status >= 400) {
        // To libcurl a 404 is a completed transfer, so the status needs its own check.
        result.error = "HTTP " + std::to_string(result.status);
    } else {
        result.ok = true;
    }
    curl_easy_cleanup(curl);
    return result;
}

void CurlWebClient::Get(const std::string& url, float timeoutSeconds, Ref<Component> owner, Callback done) {
    auto request = std::make_shared<Request>();
    request->owner = std::move(owner);
    request->done = std::move(done);
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
    }
    // The worker field is assigned outside the mutex, so call Get and Poll from the same thread.
    // The lambda shares ownership of the request, which keeps it alive while the worker runs.
    request->worker = std::thread([this, request, url, timeoutSeconds] {
        WebResult result = Perform(url, timeoutSeconds);
        std::lock_guard lock(mutex_);
        request->result = std::move(result);
        request->finished = true;
    });
}

void CurlWebClient::Poll() {
    std::vector<std::shared_ptr<Request>> finished;
    {
        std::lock_guard lock(mutex_);
        // Unfinished requests move to the front, and both groups keep the order they were asked
        // in.
        auto split = std::stable_partition(requests_.begin(), requests_.end(),
                                           [](const std::shared_ptr<Request>& r) { return !r->finished; });
        finished.assign(split, requests_.end());
        requests_.erase(split, requests_.end());
    }
    for (auto& request : finished) {
        // The mutex is free by now, so a callback can call Get without a deadlock.
        request->worker.join();
        // If the owner is gone, the thread is still joined but the result is dropped.
        if (request->owner && request->done) request->done(request->result);
    }
}

size_t CurlWebClient::pending() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

void CurlWebClient::WaitAll() {
    std::vector<std::shared_ptr<Request>> all;
    {
        std::lock_guard lock(mutex_);
        // Joins work from a copy, because a worker needs the mutex to finish and would wait
        // forever if it were held here.
        all = requests_;
    }
    for (auto& request : all)
        if (request->worker.joinable()) request->worker.join();
}

}  // namespace cs
