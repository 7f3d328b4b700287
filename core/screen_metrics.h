#pragma once
// ScreenMetrics: what the screen is, as the front end finds it each frame. The UI layout reads
// it so that texts and touch targets keep a size an eye and a thumb can use however small or
// dense the screen, and so that controls stay clear of a phone's notch and home bar.
namespace cs {

struct ScreenMetrics {
    // The phone makers' guides: a touch target at least 44 points square, no text under 12.
    static constexpr float kSmallestTouchTargetPt = 44;
    static constexpr float kSmallestTextPt = 12;

    // Screen pixels in a point: a CSS pixel in the browser, a window coordinate on a desktop.
    float pixelsPerPoint = 1;
    // Screen pixels along each edge that a notch, rounded corners or a home bar cover.
    float safeLeft = 0, safeTop = 0, safeRight = 0, safeBottom = 0;
    // Fingers are the pointer (a phone or tablet): every target grows to a thumb's size.
    bool touch = false;

    float smallestTextPx() const { return kSmallestTextPt * pixelsPerPoint; }
    float smallestTargetPx() const { return touch ? kSmallestTouchTargetPt * pixelsPerPoint : 0; }
    bool operator==(const ScreenMetrics&) const = default;
};

}  // namespace cs
