#pragma once
// The process-wide choices of the alternate selection screens: the car CarSelect shows
// (0..5, read by the level scenes' Spawner) and the track TrackSelect shows (0..3). The
// screens name them CarSelect::CarIndex and TrackSelect::TrackIndex; they live here so a
// level scene reads them without reaching into the menu. Independent of GarageChoice.
namespace cs {

struct AlternateChoice {
    static inline int carIndex = 0;
    static inline int trackIndex = 0;
};

}  // namespace cs
