#pragma once
// The characters' state machines as data files (assets/anim/*.json), with a minimal
// built-in machine to fall back on when a file is missing or malformed.
#include <array>
#include <string>
#include <string_view>

#include "platform/runtime/Animator.h"
#include "rally/HitKind.h"

namespace edgeball {

// Reads a controller from the text of a file; false with a reason when the text is no JSON
// or a field is missing or wrong.
bool ParseAnimatorController(std::string_view text, AnimatorController& out, std::string& error);
// Loads a controller file; on any failure logs it and returns the built-in machine.
// `endsPoints`: the point clips end with GameRestart (the player's machine only).
AnimatorController LoadAnimatorController(const std::string& path, bool endsPoints);
// A minimal machine that keeps a rally going: idle, serve, one clip per stroke with its
// impact at the stroke's lead time, a lunge and one point clip.
AnimatorController FallbackAnimatorController(bool endsPoints);
// Seconds from the start of each hit kind's swing to its HitBall event, by hit kind (a serve
// has none: 0), read from the clips "<Kind>L"; a kind without that clip keeps the built-in
// time, the one the built-in clips use.
using LeadTimes = std::array<float, kHitKindCount>;
LeadTimes SwingLeadTimes(const AnimatorController& clips);
const LeadTimes& BuiltInLeadTimes();
// The path of an animation file under the game's asset directory.
std::string AnimationAssetPath(const std::string& fileName);

}  // namespace edgeball
