/*
 * Compares a figure's position with the meeting point and answers in string literals that callers
 * use in animator triggers and flags; nothing is kept between calls.
 */
#include "rally/MeetingPoint.h"

namespace edgeball {

SwingSide SwingSideToward(float position, float reach, float x, bool facesPlayer) {
    const char* left = facesPlayer ? "RF" : "LF";
    const char* right = facesPlayer ? "LF" : "RF";
    // The left edge counts as within reach and the right edge does not: at position 0 with reach
    // 4, x = -4 gives the far left side without a lunge, x = 4 a lunge to the right.
    if (x < position - reach) return {left, true};
    if (x < position + reach) {
        if (x < position - 0.5f * reach) return {left, false};
        if (x < position) return {facesPlayer ? "R" : "L", false};
        if (x < position + 0.5f * reach) return {facesPlayer ? "L" : "R", false};
        return {right, false};
    }
    return {right, true};
}

const char* RunFlagToward(Vec2 position, Vec2 meetingPoint, float deadZone, float runDistance, bool facesPlayer) {
    const bool running = Distance(position, meetingPoint) >= runDistance;
    const char* towardRight = facesPlayer ? (running ? "MoveLF" : "MoveL") : (running ? "MoveRF" : "MoveR");
    const char* towardLeft = facesPlayer ? (running ? "MoveRF" : "MoveR") : (running ? "MoveLF" : "MoveL");
    // Sideways comes first, so the up and down flags wait until x is inside the dead zone.
    if (position.x < meetingPoint.x - deadZone) return towardRight;
    if (position.x > meetingPoint.x + deadZone) return towardLeft;
    if (position.y < meetingPoint.y - 0.2f) return "MoveUp";
    if (position.y > meetingPoint.y + 0.2f) return "MoveDown";
    return nullptr;
}

}  // namespace edgeball
