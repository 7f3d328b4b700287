#pragma once
// The standing choices of the quick race's screens: the car CarSelect shows (0..5) and the
// track TrackSelect shows (0..3), named CarSelect::CarIndex and TrackSelect::TrackIndex.
// Independent of GarageChoice; a run the screens launch takes the car as its RunSetup.
namespace cs {

struct AlternateChoice {
    static inline int carIndex = 0;
    static inline int trackIndex = 0;
};

}  // namespace cs
