#pragma once
// MenuScript: the garage. The process-wide choices it hands to the track scene live here:
// the car on display (spawned by the race) and the track shown last.
namespace cs {

class MenuScript {
public:
    // Set to 0 at every menu start; read by the race manager when a track scene starts.
    static int CarIndex;
    static int TrackIndex;
};

}  // namespace cs
