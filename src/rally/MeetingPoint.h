#pragma once
// What both characters read off the meeting point (where they will meet the ball): the side
// of the swing that reaches it and the running flag that walks them there. Sides are the
// figure's own: the far-end figure faces the player, so its left is the player's right.
#include "platform/runtime/Math.h"

namespace edgeball {

struct SwingSide {
    const char* side;   // "LF", "L", "R" or "RF"
    bool lunge;         // out of reach: a lunge to the far side
};

// The swing of a figure at x `position` with reach `reach` toward a meeting point at x.
SwingSide SwingSideToward(float position, float reach, float x, bool facesPlayer);

// "MoveL"/"MoveR" (or the running "MoveLF"/"MoveRF" from `runDistance` on) while the meeting
// point is sideways outside the dead zone, then "MoveUp"/"MoveDown"; nullptr once there.
const char* RunFlagToward(Vec2 position, Vec2 meetingPoint, float deadZone, float runDistance, bool facesPlayer);

}  // namespace edgeball
