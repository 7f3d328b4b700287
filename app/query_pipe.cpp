/*
 * Gives the running game an object whose component reads queries from a named pipe. On each frame
 * Update gathers what has arrived, and Answer runs each full line as a script `print` and puts the
 * result on standard output. The pipe is opened before the object is kept across scene loads, so a
 * failed open can destroy the object and leave nothing behind.
 */
#include "app/query_pipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <iostream>
#include <sstream>

#include "app/script_driver.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"

namespace cs {

namespace {

class QueryPipe : public Component {
    CS_COMPONENT(QueryPipe)
public:
    ~QueryPipe() override {
        if (fd_ >= 0) close(fd_);
    }
    bool Open(const std::string& path) {
        // Read and write, so the pipe never reads as ended between two writers.
        fd_ = open(path.c_str(), O_RDWR | O_NONBLOCK);
        return fd_ >= 0;
    }
    void Update() override {
        char chunk[512];
        // The descriptor is non-blocking, so an empty pipe makes read return -1 and ends the loop
        // instead of stalling the frame.
        for (ssize_t n; fd_ >= 0 && (n = read(fd_, chunk, sizeof chunk)) > 0;)
            pending_.append(chunk, static_cast<size_t>(n));
        // A line whose newline has not arrived yet stays in pending_ for a later frame.
        for (size_t end; (end = pending_.find('\n')) != std::string::npos; pending_.erase(0, end + 1))
            Answer(pending_.substr(0, end));
    }

private:
    void Answer(const std::string& what) {
        if (what.empty()) return;
        std::ostringstream out, err;
        ScriptDriver driver(engine(), out, err);
        if (driver.RunLine("print " + what, 1) != 0) std::cout << what << " = error: " << err.str();
        else std::cout << out.str();
        std::cout.flush();
    }

    int fd_ = -1;
    std::string pending_;
};

}  // namespace

bool AnswerQueriesFrom(Engine& engine, const std::string& pipePath) {
    Scene* scene = engine.scenes().active();
    if (!scene) return false;
    GameObject& object = scene->CreateObject("QueryPipe");
    if (!object.Add<QueryPipe>().Open(pipePath)) {
        scene->Destroy(object);
        return false;
    }
    engine.scenes().DontDestroyOnLoad(object);
    return true;
}

}  // namespace cs
