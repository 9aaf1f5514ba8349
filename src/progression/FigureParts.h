#pragma once
// The eleven animated body parts of a table-tennis figure. A part's frame index picks the
// look (costume, racket, opponent); the figure's animation reads these indices.
#include <array>
#include <string_view>

namespace edgeball {

enum class FigurePart { Head, Body, Rarm, Larm, Rhand, Lhand, Racket, Rleg, Lleg, Rfoot, Lfoot };

inline constexpr int kFigurePartCount = 11;

// Part names in FigurePart order ("Head", "Body", ...), as the scene prefixes them.
inline constexpr std::array<std::string_view, kFigurePartCount> kFigurePartNames = {
    "Head", "Body", "Rarm", "Larm", "Rhand", "Lhand", "Racket", "Rleg", "Lleg", "Rfoot", "Lfoot"};

// Frame index per part, indexed by FigurePart.
using FigureFrames = std::array<int, kFigurePartCount>;

inline int& FrameOf(FigureFrames& frames, FigurePart part) { return frames[static_cast<int>(part)]; }
inline int FrameOf(const FigureFrames& frames, FigurePart part) { return frames[static_cast<int>(part)]; }

}  // namespace edgeball
