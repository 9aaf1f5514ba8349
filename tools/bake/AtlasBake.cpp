/*
 * Turns a folder of SVG and PNG pictures into atlas pages and a manifest that says where each
 * picture lies. Bake lists the sources, sizes the SVGs, has an external program rasterize those
 * without a cached raster, then loads the pictures, sorts them into groups, packs each group and
 * draws its pages. A Source carries one picture through these steps, and its pixels must live
 * until the last page is drawn. Cached rasters are named by a hash of the SVG's text and target
 * size, so unchanged pictures are not rasterized again. A picture with a problem is reported and
 * left out while the others are still baked.
 */
#include "tools/bake/AtlasBake.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

// POSIX leaves this declaration to the program. Run passes it on, so the rasterizer gets the same
// environment.
extern char** environ;

namespace edgeball::bake {

namespace fs = std::filesystem;

namespace {

// Reads a positive length, plain or in px, and returns 0 for the rest: "24px" gives 24, while
// "50%", "-3" and an empty text give 0. Callers take 0 as "not given", so a percentage width falls
// back to the viewBox. stof throws on text without a number or out of range, hence the catch.
float LeadingNumber(const std::string& text) {
    try {
        std::size_t used = 0;
        float v = std::stof(text, &used);
        if (used < text.size() && text.substr(used) != "px") return 0;
        return std::isfinite(v) && v > 0 ? v : 0;
    } catch (...) {
        return 0;
    }
}

// Accepts commas and blanks alike: "0,0 200,100" gives four numbers. Reading stops at the first
// piece that is no number, so callers check the count before they use the values.
std::vector<float> Numbers(const std::string& text) {
    std::vector<float> out;
    std::istringstream in(std::regex_replace(text, std::regex(","), " "));
    for (float v; in >> v;) out.push_back(v);
    return out;
}

// A file that cannot be opened gives an empty text, which Bake then reports as an SVG without a
// usable size.
std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The second parameter lets one hash continue from another, which is how Bake joins the SVG's text
// and its size in one key. Changing either constant renames every cached raster and forces them
// all to be made again.
std::uint64_t Fnv1a(const std::string& bytes, std::uint64_t h = 1469598103934665603ull) {
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

// Sixteen digits with leading zeros, plus the closing null, fill the buffer exactly.
std::string Hex(std::uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// A stage court's pictures: Bg0N..., Table0N..., Bg_0N_...
std::string StageCourt(const std::string& name) {
    // Only one digit from 1 to 9 is read after the prefix: "Bg03Wall" and "Table03" both give
    // "court03", so a court's pictures share pages. "Bg00" matches nothing and goes on to the
    // other rules.
    for (const char* prefix : {"Bg0", "Table0", "Bg_0"}) {
        const std::size_t n = std::char_traits<char>::length(prefix);
        if (StartsWith(name, prefix) && name.size() > n && name[n] >= '1' && name[n] <= '9') {
            return std::string("court0") + name[n];
        }
    }
    return {};
}

// The opponent figure frames follow the ladder: frames below the ladder's first belong to the
// lobby's training partner; the rest to opponent n, grouped by stage of ten opponents.
std::string OpponentGroup(const std::string& name) {
    // The number after the last underscore is the frame, and the text before it is the part of the
    // body. A name without a frame number goes to the plain "opponents" group.
    const std::size_t cut = name.rfind('_');
    int frame = -1;
    try {
        frame = std::stoi(name.substr(cut + 1));
    } catch (...) {
        return "opponents";
    }
    const std::string part = name.substr(9, cut - 9);  // after "opponent_"
    int n = 0;
    // Each part has its own first ladder frame and its own number of frames per opponent. Body
    // frames come in pairs from 20: 20 and 21 give n = 1, and 40 gives 11. Heads come in fives
    // from 50: 50 to 54 give 1.
    if (part == "body" || part == "lfoot") {
        n = frame >= 20 ? (frame - 18) / 2 : 0;
    } else if (part == "head") {
        n = frame >= 50 ? (frame - 45) / 5 : 0;
    } else if (part == "lhand") {
        n = frame >= 10 ? (frame - 8) / 2 : 0;
    } else {
        n = frame >= 10 ? frame - 9 : 0;
    }
    if (n <= 0) return "partner";
    // Opponents 1 to 10 give "opponents1", and 11 gives "opponents2".
    return "opponents" + std::to_string((n - 1) / 10 + 1);
}

// Starts the program directly, without a shell, so paths with blanks or quotes need no escaping.
// It waits for the end and returns true only for a normal exit with status 0; death by a signal
// counts as failure. args must name at least the program.
bool Run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which outlive the call. The list has to end with
    // a null pointer.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// One picture on its way into the atlas.
struct Source {
    std::string name;
    fs::path path;
    bool svg = false;
    // For a PNG, Bake fills in only the width and height, from the pixels.
    SvgInfo info;
    float scale = 1;   // texture pixels per logical pixel
    int w = 0, h = 0;  // texture pixels
    // Empty for an SVG whose size was unusable or whose rasterizing failed; Bake skips those when
    // loading, as they are already reported.
    fs::path raster;   // rasterized SVG (cache file)
    // Owned by Bake, which frees it after all pages are drawn; null marks a picture left out of
    // the atlas.
    SDL_Surface* pixels = nullptr;
    bool opaque = false;
    std::string group;
};

// Bytes RGBA in memory order, whatever the file was.
SDL_Surface* LoadRgba(const fs::path& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return nullptr;
    // The format names the bits of a 32-bit value from the top down, so on a little-endian machine
    // the bytes lie as R, G, B, A. Coverage relies on alpha being the fourth.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    return rgba;
}

// The pitch counts bytes and may be more than four times the width, so the offset is added before
// the cast to pixels.
Uint32* Row(SDL_Surface* s, int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch); }

// Alpha of every pixel: {any visible, all opaque}.
std::pair<bool, bool> Coverage(SDL_Surface* s) {
    bool any = false, all = true;
    for (int y = 0; y < s->h; ++y) {
        const Uint8* p = reinterpret_cast<const Uint8*>(Row(s, y));
        for (int x = 0; x < s->w; ++x) {
            const Uint8 a = p[4 * x + 3];
            any = any || a > 0;
            all = all && a == 255;
        }
    }
    return {any, all};
}

// Copies the picture to (x, y) of the page and repeats its edge pixels kExtrude pixels outward.
void Place(SDL_Surface* page, SDL_Surface* picture, int x0, int y0) {
    // Clamping the source position repeats the border: column -1 reads column 0, and column w
    // reads w - 1. Filtered sampling at the edge then meets the picture's own colour and not a
    // neighbour's. The page must have kExtrude pixels free on all sides, which Pack provides.
    const int w = picture->w, h = picture->h;
    for (int y = -kExtrude; y < h + kExtrude; ++y) {
        const Uint32* src = Row(picture, std::clamp(y, 0, h - 1));
        Uint32* dst = Row(page, y0 + y);
        for (int x = -kExtrude; x < w + kExtrude; ++x) dst[x0 + x] = src[std::clamp(x, 0, w - 1)];
    }
}

// Needs a positive width and height, which Bake checks first. The SVG's own scale wins; without
// one, large pictures get kLargeScale and the rest 1.
void PrepareSize(Source& s) {
    const float w = s.info.width, h = s.info.height;
    float scale = s.info.scale > 0 ? s.info.scale : (w * h >= static_cast<float>(kLargeArea) ? kLargeScale : 1.0f);
    const float room = static_cast<float>(kMaxPage - 2 * kExtrude);
    // Shrinks the picture as far as needed to fit on one page together with its border.
    scale = std::min({scale, room / w, room / h});
    s.w = std::max(1, static_cast<int>(std::lround(w * scale)));
    s.h = std::max(1, static_cast<int>(std::lround(h * scale)));
    // Taken back from the rounded width, so it matches the real pixels: a width of 10.4 at scale 1
    // becomes 10 pixels and a scale of about 0.9615.
    s.scale = static_cast<float>(s.w) / w;
}

// Rasterizes the SVG sources that have no cached raster yet, `jobs` at a time.
void Rasterize(std::vector<Source*>& todo, const Options& options, std::vector<std::string>& problems) {
    // The workers draw indices from this counter, so each source is handled by one thread and its
    // fields need no lock. Only the shared problem list does.
    std::atomic<std::size_t> next{0};
    std::mutex lock;
    auto work = [&] {
        for (std::size_t i = next++; i < todo.size(); i = next++) {
            Source& s = *todo[i];
            // The raster gets its final name only once it is complete. A run that is cut short
            // therefore leaves no half-written file that the next bake would take for a cached
            // one.
            const fs::path partial = s.raster.string() + ".part";
            const bool ok = Run({options.rasterizer, "-f", "png", "-w", std::to_string(s.w), "-h", std::to_string(s.h),
                                 "-o", partial.string(), s.path.string()});
            std::error_code ec;
            if (ok) fs::rename(partial, s.raster, ec);
            if (!ok || ec) {
                fs::remove(partial, ec);
                // Tells Bake to skip the picture, so it is not reported a second time as
                // unreadable.
                s.raster.clear();
                std::lock_guard<std::mutex> guard(lock);
                problems.push_back(s.name + ": " + options.rasterizer + " could not rasterize " + s.path.string());
            }
        }
    };
    std::vector<std::thread> workers;
    // At least one worker runs, even for a job count of zero or less.
    for (int j = 0; j < std::max(1, options.jobs); ++j) workers.emplace_back(work);
    for (std::thread& t : workers) t.join();
}

// Collects by name in a sorted map, so the result does not depend on the order the folder is read
// in. Subfolders are not searched, and the extensions must be in lower case.
std::vector<Source> ListSources(const fs::path& artDir) {
    std::map<std::string, Source> byName;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(artDir, ec)) {
        if (!entry.is_regular_file()) continue;
        const fs::path& p = entry.path();
        const std::string ext = p.extension().string();
        if (ext != ".svg" && ext != ".png") continue;
        Source s;
        s.name = p.stem().string();
        s.path = p;
        s.svg = ext == ".svg";
        // A PNG wins over an SVG of the same name, as when pictures are loaded one by one.
        auto it = byName.find(s.name);
        if (it == byName.end() || (it->second.svg && !s.svg)) byName[s.name] = s;
    }
    std::vector<Source> out;
    for (auto& [name, s] : byName) out.push_back(std::move(s));
    return out;
}

nlohmann::json PictureEntry(const Source& s, const Placement& at, int page) {
    std::array<int, 4> slice{};
    // Slice insets are in logical pixels and the manifest wants texture pixels: an inset of 12 at
    // scale 2 is written as 24.
    for (std::size_t i = 0; i < 4; ++i) slice[i] = static_cast<int>(std::lround(s.info.slice[i] * s.scale));
    const double scale = std::round(static_cast<double>(s.scale) * 10000.0) / 10000.0;
    return {{"page", page}, {"x", at.x},      {"y", at.y},          {"w", at.w},
            {"h", at.h},    {"slice", slice}, {"opaque", s.opaque}, {"scale", scale}};
}

// Looks only at files directly in the folder, so clearing old pages in the output folder does not
// touch the rasters below it.
void RemoveStale(const fs::path& dir, const std::set<std::string>& keep, const std::string& ext) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string file = entry.path().filename().string();
        if (entry.is_regular_file() && entry.path().extension() == ext && !keep.count(file))
            fs::remove(entry.path(), ec);
    }
}

}  // namespace

// Reads only the start tag of the root element, with patterns and not an XML parser. The tag is
// taken to end at its first ">". Without a match the untouched defaults are returned.
SvgInfo ReadSvgInfo(const std::string& svgText) {
    SvgInfo info;
    std::smatch root;
    if (!std::regex_search(svgText, root, std::regex(R"re(<svg(\s[^>]*)?>)re"))) return info;
    const std::string attributes = root[1].str();
    std::map<std::string, std::string> a;
    const std::regex attribute(R"re(([A-Za-z_:][-A-Za-z0-9_:.]*)\s*=\s*(?:"([^"]*)"|'([^']*)'))re");
    for (auto it = std::sregex_iterator(attributes.begin(), attributes.end(), attribute); it != std::sregex_iterator();
         ++it) {
        // The second group holds a value in double quotes and the third one in single quotes.
        a[(*it)[1].str()] = (*it)[2].matched ? (*it)[2].str() : (*it)[3].str();
    }
    // Looking up a missing attribute gives an empty text, which reads as 0, "not given".
    info.width = LeadingNumber(a["width"]);
    info.height = LeadingNumber(a["height"]);
    const std::vector<float> box = Numbers(a["viewBox"]);
    // The viewBox fills in what is missing and keeps its proportions: "0 0 200 100" with only a
    // height of 50 gives a width of 100. Sizes that are both given stay as they are.
    if (box.size() == 4 && box[2] > 0 && box[3] > 0) {
        if (info.width <= 0 && info.height <= 0) {
            info.width = box[2];
            info.height = box[3];
        } else if (info.width <= 0) {
            info.width = info.height * box[2] / box[3];
        } else if (info.height <= 0) {
            info.height = info.width * box[3] / box[2];
        }
    }
    const std::vector<float> slice = Numbers(a["data-slice"]);
    if (slice.size() == 4 && std::all_of(slice.begin(), slice.end(), [](float v) { return v >= 0; })) {
        // Insets are in user units; the viewBox maps them to the picture's size.
        const float unit = box.size() == 4 && box[2] > 0 && info.width > 0 ? info.width / box[2] : 1.0f;
        // With a viewBox 200 wide shown at a width of 400, an inset of 10 becomes 20. The
        // horizontal ratio serves all four sides.
        for (std::size_t i = 0; i < 4; ++i) info.slice[i] = slice[i] * unit;
    }
    info.group = a["data-atlas"];
    const float scale = LeadingNumber(a["data-bake-scale"]);
    // A scale above 4 is dropped like a missing one; 0 leaves the choice to PrepareSize.
    info.scale = scale > 0 && scale <= 4 ? scale : 0;
    return info;
}

// Used for pictures that name no group themselves. The first matching rule wins and the comparison
// is case-sensitive, so "opponent_" figures and "OpponentSprite_" portraits stay apart. Whatever
// matches no rule goes to "ui".
std::string DefaultGroup(const std::string& name) {
    if (std::string court = StageCourt(name); !court.empty()) return court;
    if (StartsWith(name, "BgTraning") || StartsWith(name, "TraningTable") || StartsWith(name, "Bg_Tranaing") ||
        StartsWith(name, "Table_Front")) {
        return "court-lobby";
    }
    if (StartsWith(name, "BgAds") || StartsWith(name, "AdsTable")) return "court-alt";
    if (StartsWith(name, "player_")) return "player";
    if (StartsWith(name, "opponent_")) return OpponentGroup(name);
    if (StartsWith(name, "OpponentSprite_") || StartsWith(name, "OpponentBgSprite_")) return "portraits";
    for (const char* item : {"RacketSprite_", "CostumeSprite_", "ShoseSprite_", "CoachSprite_"}) {
        if (StartsWith(name, item)) return "items";
    }
    if (StartsWith(name, "title_")) return "title-" + name.substr(6);  // one language is shown
    if (name == "TitleBg") return "title-backdrop";  // a page of its own, let go after the title
    if (StartsWith(name, "flag_")) return "flags";
    return "ui";
}

// Packs in shelves: pictures go left to right in a row as high as its tallest cell, then a new row
// starts below, then a new page. Each picture with its border must fit on a page; Bake turns away
// larger ones beforehand.
std::map<std::string, Placement> Pack(const std::map<std::string, std::pair<int, int>>& sizes) {
    std::vector<std::pair<std::string, std::pair<int, int>>> order(sizes.begin(), sizes.end());
    // Tallest first keeps the heights within a row close, so less space is lost. Equal sizes stay
    // in name order, so the same pictures give the same layout every time.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        if (a.second.second != b.second.second) return a.second.second > b.second.second;
        return a.second.first > b.second.first;
    });
    std::map<std::string, Placement> out;
    int page = 0, x = 0, y = 0, shelf = 0;
    for (const auto& [name, size] : order) {
        const int cw = size.first + 2 * kExtrude, ch = size.second + 2 * kExtrude;
        // The row is full: the next one starts below its tallest cell.
        if (x + cw > kMaxPage) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        if (y + ch > kMaxPage) {
            ++page;
            x = y = shelf = 0;
        }
        // The placement points at the picture itself, inside the border of its cell.
        out[name] = {page, x + kExtrude, y + kExtrude, size.first, size.second};
        x += cw;
        shelf = std::max(shelf, ch);
    }
    return out;
}

Result Bake(const Options& options) {
    Result result;
    const fs::path out(options.outDir), rasterDir = out / "raster";
    std::error_code ec;
    fs::create_directories(rasterDir, ec);
    if (ec) {
        result.problems.push_back("cannot create " + rasterDir.string());
        return result;
    }
    std::vector<Source> sources = ListSources(options.artDir);
    // Points into sources, as byName does later, so that vector must not grow or be reordered from
    // here on.
    std::vector<Source*> todo;
    std::set<std::string> rasters;
    for (Source& s : sources) {
        if (!s.svg) continue;
        const std::string text = ReadText(s.path);
        s.info = ReadSvgInfo(text);
        if (s.info.width <= 0 || s.info.height <= 0) {
            result.problems.push_back(s.name + ": the <svg> element has no usable width/height or viewBox");
            continue;
        }
        PrepareSize(s);
        // Covers the size as well as the text, so a changed scale rule also leads to a new raster.
        const std::string key = Hex(Fnv1a(std::to_string(s.w) + "x" + std::to_string(s.h), Fnv1a(text)));
        s.raster = rasterDir / (s.name + "-" + key + ".png");
        // Noted for cached and new rasters alike; RemoveStale deletes the ones left from earlier
        // versions of a picture.
        rasters.insert(s.raster.filename().string());
        if (!fs::exists(s.raster)) todo.push_back(&s);
    }
    Rasterize(todo, options, result.problems);
    RemoveStale(rasterDir, rasters, ".png");

    std::map<std::string, std::map<std::string, std::pair<int, int>>> groups;
    for (Source& s : sources) {
        if (s.svg && s.raster.empty()) continue;
        s.pixels = LoadRgba(s.svg ? s.raster : s.path);
        if (!s.pixels) {
            result.problems.push_back(s.name + ": cannot read " + (s.svg ? s.raster : s.path).string());
            continue;
        }
        // A PNG is used pixel for pixel, so its logical size is its texture size and its scale
        // stays 1.
        if (!s.svg) {
            s.info.width = static_cast<float>(s.pixels->w);
            s.info.height = static_cast<float>(s.pixels->h);
            s.w = s.pixels->w;
            s.h = s.pixels->h;
        }
        const auto [visible, opaque] = Coverage(s.pixels);
        // The size check is there for PNGs, since PrepareSize has already fitted the SVGs.
        if (!visible || s.w + 2 * kExtrude > kMaxPage || s.h + 2 * kExtrude > kMaxPage) {
            result.problems.push_back(s.name +
                                      (visible ? ": larger than an atlas page" : ": every pixel is transparent"));
            SDL_FreeSurface(s.pixels);
            s.pixels = nullptr;
            continue;
        }
        s.opaque = opaque;
        s.group = s.info.group.empty() ? DefaultGroup(s.name) : s.info.group;
        groups[s.group][s.name] = {s.w, s.h};
    }

    std::map<std::string, Source*> byName;
    for (Source& s : sources) {
        if (s.pixels) byName[s.name] = &s;
    }
    nlohmann::json manifest = {
        {"version", 1}, {"pages", nlohmann::json::array()}, {"pictures", nlohmann::json::object()}};
    std::set<std::string> pageFiles;
    for (const auto& [group, sizes] : groups) {
        const std::map<std::string, Placement> placed = Pack(sizes);
        // A page is made only as large as its contents, borders included, and not always kMaxPage
        // square.
        std::map<int, std::pair<int, int>> extent;  // page -> used width, height
        for (const auto& [name, at] : placed) {
            auto& e = extent[at.page];
            e.first = std::max(e.first, at.x + at.w + kExtrude);
            e.second = std::max(e.second, at.y + at.h + kExtrude);
        }
        for (const auto& [k, size] : extent) {
            SDL_Surface* page =
                SDL_CreateRGBSurfaceWithFormat(0, size.first, size.second, 32, SDL_PIXELFORMAT_ABGR8888);
            if (!page) {
                result.problems.push_back("cannot allocate a page for " + group);
                continue;
            }
            // The gaps between pictures must be fully transparent.
            SDL_FillRect(page, nullptr, 0);
            // Counts pages over all groups, while k starts again at 0 in each. If the first group
            // fills two pages, the second group's first page has index 2 but a file name ending in
            // "-0.png".
            const int index = static_cast<int>(manifest["pages"].size());
            for (const auto& [name, at] : placed) {
                if (at.page != k) continue;
                Source& s = *byName[name];
                Place(page, s.pixels, at.x, at.y);
                manifest["pictures"][name] = PictureEntry(s, at, index);
            }
            const std::string file = group + "-" + std::to_string(k) + ".png";
            if (IMG_SavePNG(page, (out / file).c_str()) != 0) result.problems.push_back("cannot write " + file);
            manifest["pages"].push_back({{"file", file}, {"group", group}, {"w", size.first}, {"h", size.second}});
            // The memory the pages take once loaded, four bytes a pixel, and not the size of the
            // files. The 4LL makes the product 64 bits wide.
            result.atlasBytes += 4LL * size.first * size.second;
            pageFiles.insert(file);
            SDL_FreeSurface(page);
        }
    }
    // Only now, since Place read these pixels for every page.
    for (Source& s : sources) {
        if (s.pixels) SDL_FreeSurface(s.pixels);
    }
    // Clears away pages of groups that no longer exist or now need fewer pages.
    RemoveStale(out, pageFiles, ".png");
    result.pictures = static_cast<int>(manifest["pictures"].size());
    const fs::path partial = out / "manifest.json.part";
    // The temporary stream is closed at the end of this statement, so the file is fully written
    // before it is renamed over the old manifest.
    std::ofstream(partial, std::ios::binary) << manifest.dump() << "\n";
    fs::rename(partial, out / "manifest.json", ec);
    if (ec) result.problems.push_back("cannot write manifest.json");
    result.ok = result.problems.empty();
    return result;
}

}  // namespace edgeball::bake
