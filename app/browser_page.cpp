#include "app/browser_page.h"

#include <emscripten.h>

#include <sstream>
#include <string>

#include "app/script_driver.h"
#include "core/display_options.h"
#include "core/input.h"
#include "core/log.h"
#include "core/quality.h"
#include "core/run_report.h"
#include "core/time.h"
#include "engine/advertising_service.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/font_measurer.h"
#include "engine/scene_manager.h"
#include "engine/ui_pointer.h"
#include "net/url_opener.h"
#include "net/web_client.h"
#include "store/profile_store.h"

// Defined by web/page_library.js.
extern "C" void countersteer_page_sync_profile();
extern "C" void countersteer_page_purchased();
extern "C" int countersteer_page_open_url(const char* url);

namespace cs {

namespace {
// The page's one engine: the page reaches the game only through the exported functions
// below, which take no context of their own.
Engine* pageEngine = nullptr;

class PageOpener final : public UrlOpener {
public:
    explicit PageOpener(Log& log) : log_(log) {}
    bool Open(const std::string& url) override {
        if (!IsWebAddress(url)) {
            log_.Write(NotOpeningLine(url));
            return false;
        }
        log_.Write("open URL " + url);
        if (countersteer_page_open_url(url.c_str()) != 0) return true;
        log_.Write("could not open " + url + ": the page has no window to open it in");
        return false;
    }

private:
    Log& log_;
};
}  // namespace

void SaveProfileToPage(ProfileStore& profile) {
    profile.SetOnCommit(countersteer_page_sync_profile);
    profile.SetOnPurchase(countersteer_page_purchased);
}

void ShowEngineToPage(Engine& engine) { pageEngine = &engine; }

std::unique_ptr<UrlOpener> PageUrlOpener(Log& log) { return std::make_unique<PageOpener>(log); }

}  // namespace cs

// What a script's `print <what>` prints after "<what> = " (rect:, text:, active:, key:, scene
// ... as in docs/scripting.md), or "error: <message>". The text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* countersteer_query(const char* what) {
    static std::string answer;
    if (cs::pageEngine == nullptr) return "error: the game has not started";
    std::ostringstream out, err;
    cs::ScriptDriver driver(*cs::pageEngine, out, err);
    const std::string line = std::string("print ") + what;
    if (driver.RunLine(line, 1) != 0) {
        answer = "error: " + err.str();
        return answer.c_str();
    }
    answer = out.str();
    const size_t equals = answer.find(" = ");
    answer = equals == std::string::npos ? answer : answer.substr(equals + 3);
    while (!answer.empty() && answer.back() == '\n') answer.pop_back();
    return answer.c_str();
}
