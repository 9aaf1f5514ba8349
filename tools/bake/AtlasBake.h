#pragma once
// Bakes the art folder into texture atlases: every <name>.svg (rasterized by rsvg-convert)
// and <name>.png is placed on a PNG page of at most kMaxPage x kMaxPage pixels, grouped by
// what is drawn together, with a 2-pixel ring of repeated edge pixels around each picture so
// linear filtering never reaches a neighbour. manifest.json names each picture's page,
// rectangle, nine-slice insets, opacity and scale. Same sources give the same bytes.
#include <array>
#include <map>
#include <string>
#include <vector>

namespace edgeball::bake {

inline constexpr int kMaxPage = 2048;
inline constexpr int kExtrude = 2;
// Pictures of at least this many logical pixels (full-screen backgrounds) are baked at
// kLargeScale unless their SVG asks for another scale.
inline constexpr long kLargeArea = 1'000'000;
inline constexpr float kLargeScale = 0.75f;

// What the root <svg> element says about baking.
struct SvgInfo {
    float width = 0, height = 0;   // logical size (width/height, else the viewBox)
    std::array<float, 4> slice{};  // data-slice="l t r b", in user units
    std::string group;             // data-atlas="group"
    float scale = 0;               // data-bake-scale; 0: the default for the size
};
SvgInfo ReadSvgInfo(const std::string& svgText);

// The page group of a picture when its source names none: one per court, the characters,
// the portraits, the items, the title, the flags, everything else the interface.
std::string DefaultGroup(const std::string& name);

struct Placement {
    int page = 0, x = 0, y = 0, w = 0, h = 0;  // the picture's own pixels, without the ring
    bool operator==(const Placement&) const = default;
};
// Shelf packing of (name, w, h) rectangles within one group, tallest first, then by name.
// Each rectangle takes w + 2 kExtrude by h + 2 kExtrude. Pages are numbered from 0.
std::map<std::string, Placement> Pack(const std::map<std::string, std::pair<int, int>>& sizes);

struct Options {
    std::string artDir;
    std::string outDir;
    int jobs = 4;
    std::string rasterizer = "rsvg-convert";
};
struct Result {
    bool ok = false;
    std::vector<std::string> problems;  // one line per picture that could not be baked
    int pictures = 0;
    long long atlasBytes = 0;  // texture memory of all pages, 4 bytes a pixel
};
// Bakes every picture of options.artDir into options.outDir (pages and manifest.json).
// Rasters are kept in outDir/raster keyed by their source's content, so a rerun only
// rasterizes what changed.
Result Bake(const Options& options);

}  // namespace edgeball::bake
