/*
 * Finds a picture by name and hands out a texture for an SDL renderer, looking in the atlas first
 * and then among single PNG and SVG files. A manifest places each atlas picture on a page; pages
 * are decoded at first use or on a background thread, and PageTexture turns the result into a
 * texture on the renderer's thread. Get loads at once, while Warm starts a decode and returns null
 * meanwhile. Atlas pictures share their page's texture and single ones own theirs, which decides
 * who frees what. Backdrop pages are noted as they are used, and KeepNotedBackdrops releases the
 * others.
 */
#include "platform/sdl/SdlPictures.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <system_error>

#include <SDL_image.h>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

namespace edgeball {

namespace {

constexpr int kMinSvgWidth = 64;
constexpr int kMaxSvgWidth = 2048;
// An SVG is rasterized again only when wanted more than this much wider than it is. One made 128
// wide serves requests up to 160; a request for 161 makes it 192 wide.
constexpr float kRedoFactor = 1.25f;

// The name is joined to the art folder, so anything that could lead out of it is refused.
// Subfolders such as "a/b" pass, while "a..b" is refused along with real parent steps.
bool SafeName(const std::string& name) {
    return !name.empty() && name.front() != '/' && name.find("..") == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

// The error code overload makes a missing or unreadable path give false instead of throwing.
bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// Rounds up to a multiple of 64 by integer division, so that small changes of size ask for the
// same width: 100 gives 128, 64 stays 64, 10 gives 64 and 3000 is cut to 2048.
int SvgWidthFor(int wanted) {
    int rounded = (std::max(wanted, kMinSvgWidth) + 63) / 64 * 64;
    return std::min(rounded, kMaxSvgWidth);
}

void UseBlending(SDL_Texture* texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
}

bool HasManifest(const std::filesystem::path& dir) { return FileExists((dir / "manifest.json").string()); }

// A picture drawn opaque over this share of the logical screen or more is a scene's backdrop.
constexpr float kBackdropShare = 0.4f;
// A page whose pictures are this share of backdrops or more is a backdrop page.
constexpr double kBackdropPageShare = 0.6;
constexpr float kScreenArea = 1080.0f * 1920.0f;

// Pixels divided by scale give the logical size. An opaque 540 x 960 picture at scale 0.5 covers
// 1080 x 1920 and counts; the limit is 829440 logical units of area. The negated test also turns
// away a scale that is NaN, besides keeping zero out of the division.
bool Backdrop(int w, int h, float scale, bool opaque) {
    if (!opaque || !(scale > 0.0f)) return false;
    return static_cast<float>(w) / scale * static_cast<float>(h) / scale >= kBackdropShare * kScreenArea;
}

// Manifests read ahead by ReadManifestAhead, by atlas folder, until a PictureCache takes one.
std::mutex manifestsMutex;
// Touched only while manifestsMutex is held. An entry is moved out and erased by its first taker,
// so a second cache on the same folder parses the file itself.
std::map<std::string, std::future<nlohmann::json>> manifestsAhead;

// With exceptions turned off, a missing or broken file gives a discarded value, which LoadManifest
// tests for.
nlohmann::json ParseManifest(const std::string& folder) {
    std::ifstream file(std::filesystem::path(folder) / "manifest.json", std::ios::binary);
    return nlohmann::json::parse(file, nullptr, false);
}

nlohmann::json ManifestOf(const std::string& folder) {
    std::future<nlohmann::json> ahead;
    {
        std::lock_guard<std::mutex> lock(manifestsMutex);
        auto it = manifestsAhead.find(folder);
        if (it != manifestsAhead.end()) {
            ahead = std::move(it->second);
            manifestsAhead.erase(it);
        }
    }
    // The lock is already released here, so waiting for a slow parse does not hold up others who
    // need the map.
    return ahead.valid() ? ahead.get() : ParseManifest(folder);
}

// On a thread of its own where the platform has threads; otherwise when its result is asked for.
template <typename Work>
auto InBackground(Work work) -> std::future<decltype(work())> {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return std::async(std::launch::deferred, work);  // a browser page without threads
#endif
    try {
        // The future of a std::async thread waits for the work in its destructor, so dropping one
        // unread blocks until the work is done.
        return std::async(std::launch::async, work);
    } catch (const std::system_error&) {
        // No thread could be started. The work was passed by copy and is still whole, so it runs
        // when get is called.
        return std::async(std::launch::deferred, work);
    }
}

// Only decodes to a surface, without touching the renderer. Whoever calls get owns the surface and
// must free it; a failed decode gives null.
std::future<SDL_Surface*> DecodeInBackground(const std::string& path) {
    return InBackground([path] { return IMG_Load(path.c_str()); });
}

// A decoded page kept as it is in memory: a header naming the file it was decoded from (its
// size and time) and the surface's size and format, then the rows of pixels.
struct CopyHeader {
    // Change these bytes whenever the layout of the header or the rows changes: SameSource
    // compares them, and old copies would otherwise be read as if they had the new layout.
    char magic[8] = {'e', 'b', 'p', 'a', 'g', 'e', '1', '\0'};
    std::uint64_t sourceSize = 0;
    std::int64_t sourceTime = 0;
    // Zero in the header made by HeaderOf and filled in by WriteCopy, which is why SameSource
    // leaves these and the format out.
    std::int32_t width = 0, height = 0;
    std::uint32_t format = 0;
};

CopyHeader HeaderOf(const std::string& source) {
    CopyHeader h;
    std::error_code ec;
    h.sourceSize = static_cast<std::uint64_t>(std::filesystem::file_size(source, ec));
    h.sourceTime = static_cast<std::int64_t>(std::filesystem::last_write_time(source, ec).time_since_epoch().count());
    return h;
}

// "atlas/p0.png" becomes "p0.png.raw" in the cache folder. Only the file name is used, so pages
// sharing a cache folder need different file names.
std::string CopyPath(const std::string& cacheDir, const std::string& page) {
    return (std::filesystem::path(cacheDir) / (std::filesystem::path(page).filename().string() + ".raw")).string();
}

bool SameSource(const CopyHeader& a, const CopyHeader& b) {
    return std::equal(std::begin(a.magic), std::end(a.magic), std::begin(b.magic)) && a.sourceSize == b.sourceSize &&
           a.sourceTime == b.sourceTime;
}

// Bounds the sides read from a header before memory is reserved for them: at most 8192 x 8192 x 4
// = 268435456 bytes.
constexpr std::int32_t kMaxCopySide = 8192;

// Returns null whenever the copy does not fit the expected source or is not whole, and the caller
// then decodes the source. The surface returned belongs to the caller.
SDL_Surface* ReadCopy(const std::string& copy, const CopyHeader& expected) {
    std::ifstream in(copy, std::ios::binary);
    CopyHeader h;
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h) || !SameSource(h, expected) || h.width <= 0 ||
        h.height <= 0 || h.width > kMaxCopySide || h.height > kMaxCopySide) {
        return nullptr;
    }
    std::error_code ec;
    const std::uintmax_t pixels = static_cast<std::uintmax_t>(h.width) * static_cast<std::uintmax_t>(h.height) * 4;
    // The length must match exactly: a 100 x 50 page needs the header plus 20000 bytes. If the
    // size cannot be read, the error value cannot match either.
    if (std::filesystem::file_size(copy, ec) != sizeof h + pixels) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, h.width, h.height, 32, h.format);
    // The format comes from the file, so it may be unknown or have another pixel size, while the
    // rows below count on four bytes. SDL_FreeSurface accepts null.
    if (!s || s->format->BytesPerPixel != 4) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    const std::size_t row = static_cast<std::size_t>(h.width) * 4;
    for (int y = 0; y < h.height; ++y) {
        // Rows lie in the file without gaps, but the surface's pitch may be longer than a row, so
        // each row is placed by pitch.
        if (!in.read(static_cast<char*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch, static_cast<std::streamsize>(row))) {
            SDL_FreeSurface(s);
            return nullptr;
        }
    }
    return s;
}

// Written beside and then moved in place, so that a copy is whole or missing.
void WriteCopy(const std::string& copy, CopyHeader h, const SDL_Surface* s) {
    // Pages with another pixel size get no copy and are decoded from their source each time.
    if (s->format->BytesPerPixel != 4) return;
    h.width = s->w;
    h.height = s->h;
    h.format = s->format->format;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(copy).parent_path(), ec);
    const std::string part = copy + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        const std::size_t row = static_cast<std::size_t>(s->w) * 4;
        for (int y = 0; y < s->h && out; ++y)
            out.write(static_cast<const char*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch, static_cast<std::streamsize>(row));
        // A full disk or an unwritable folder ends here. The stream is closed before the file is
        // removed, since some platforms refuse to delete an open file.
        if (!out) {
            out.close();
            std::filesystem::remove(part, ec);
            return;
        }
    }
    // The block above has closed the stream, so its last bytes are handed over before the move. A
    // failed move is ignored: the page is just decoded again next time.
    std::filesystem::rename(part, copy, ec);
}

SDL_Surface* DecodeThroughCopy(const std::string& page, const std::string& copy) {
    // Taken before decoding. If the page is replaced meanwhile, the copy carries the old size and
    // time and is refused at the next start instead of passing for the new page.
    const CopyHeader source = HeaderOf(page);
    if (SDL_Surface* s = ReadCopy(copy, source)) return s;
    SDL_Surface* s = IMG_Load(page.c_str());
    if (s) WriteCopy(copy, source, s);
    return s;
}

// Paths are compared as text, so keep must come from CopyPath with this same cacheDir. Files still
// being written end in ".part" and are left alone.
void RemoveCopiesBut(const std::string& cacheDir, const std::vector<std::string>& keep) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(cacheDir, ec)) {
        const std::string path = entry.path().string();
        if (entry.path().extension() == ".raw" && std::find(keep.begin(), keep.end(), path) == keep.end())
            std::filesystem::remove(entry.path(), ec);
    }
}

// Waiting on a future without a state is undefined, hence the first test. Deferred work never
// reports ready; it runs only when get is called, as PageTexture does.
bool Ready(const std::future<SDL_Surface*>& f) {
    return f.valid() && f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace

// For "assets/art" this looks in "assets/atlas". A trailing slash would make it
// "assets/art/atlas". An empty result means there is no atlas.
std::string FindAtlasDir(const std::string& artDir) {
    const std::filesystem::path beside = std::filesystem::path(artDir).parent_path() / "atlas";
    if (HasManifest(beside)) return beside.string();
#ifdef EDGEBALL_ATLAS_DIR
    if (HasManifest(EDGEBALL_ATLAS_DIR)) return EDGEBALL_ATLAS_DIR;
#endif
    return {};
}

void ReadManifestAhead(const std::string& artDir) {
    const std::string folder = FindAtlasDir(artDir);
    if (folder.empty()) return;
    std::lock_guard<std::mutex> lock(manifestsMutex);
    // The test comes first because the argument of emplace would start a parse even if the folder
    // were already there. The key is what FindAtlasDir returns, the same text the PictureCache
    // constructor looks up.
    if (!manifestsAhead.count(folder)) manifestsAhead.emplace(folder, InBackground([folder] { return ParseManifest(folder); }));
}

// The result owns the surfaces being decoded; hand it to Adopt, which keeps or frees each one.
PageDecodes DecodePagesAhead(const std::vector<std::string>& paths, const std::string& cacheDir) {
    // Done once here, before any thread starts, so that the decoders do not each set up the PNG
    // support at the same time.
    IMG_Init(IMG_INIT_PNG);
    PageDecodes decodes;
    std::vector<std::string> copies;
    for (const std::string& path : paths) {
        if (!FileExists(path)) continue;
        if (cacheDir.empty()) {
            decodes.emplace_back(path, DecodeInBackground(path));
            continue;
        }
        const std::string copy = CopyPath(cacheDir, path);
        copies.push_back(copy);
        decodes.emplace_back(path, InBackground([path, copy] { return DecodeThroughCopy(path, copy); }));
    }
    // Must follow the loop, when the list of copies to keep is complete. Copies of pages that no
    // longer exist go too.
    if (!cacheDir.empty()) RemoveCopiesBut(cacheDir, copies);
    return decodes;
}

PictureCache::PictureCache(SDL_Renderer* r, std::string artDir) : PictureCache(r, artDir, FindAtlasDir(artDir)) {}

PictureCache::PictureCache(SDL_Renderer* r, std::string artDir, const std::string& atlasFolder)
    : renderer(r), dir(std::move(artDir)) {
    if (!atlasFolder.empty()) LoadManifest(atlasFolder);
}

// Must run while the renderer still exists. Atlas pictures point at their page's texture, so they
// are passed over in the first loop and the texture is destroyed once, with the page.
PictureCache::~PictureCache() {
    for (auto& entry : pictures) {
        const Picture& picture = entry.second;
        const bool shared =
            std::any_of(pages.begin(), pages.end(), [&](const AtlasPage& p) { return p.texture == picture.texture; });
        if (picture.texture && !shared) SDL_DestroyTexture(picture.texture);
    }
    for (AtlasPage& page : pages) {
        // Waits for a decode still running, since its surface has no other owner.
        if (page.decoding.valid()) SDL_FreeSurface(page.decoding.get());
        if (page.texture) SDL_DestroyTexture(page.texture);
    }
}

// Reads the manifest only; pages wait until a picture on them is asked for.
void PictureCache::LoadManifest(const std::string& folder) {
    const nlohmann::json manifest = ManifestOf(folder);
    if (manifest.is_discarded() || !manifest.is_object() || !manifest.contains("pages") ||
        !manifest.contains("pictures")) {
        spdlog::warn("atlas manifest in {} is unreadable; loading pictures one by one", folder);
        return;
    }
    try {
        for (const auto& page : manifest.at("pages")) {
            pages.emplace_back();
            // Adopt compares this text exactly with the paths given to DecodePagesAhead, so those
            // must be joined in the same way.
            pages.back().file = folder + "/" + page.at("file").get<std::string>();
        }
        for (const auto& [name, e] : manifest.at("pictures").items()) {
            AtlasPlace place;
            place.page = e.at("page").get<int>();
            place.src = {e.at("x").get<int>(), e.at("y").get<int>(), e.at("w").get<int>(), e.at("h").get<int>()};
            place.slice = e.at("slice").get<std::array<int, 4>>();
            place.opaque = e.at("opaque").get<bool>();
            place.scale = e.at("scale").get<float>();
            // A bad entry is left out alone; its name is then looked for among the single files.
            if (place.page < 0 || place.page >= static_cast<int>(pages.size()) || place.src.w <= 0 ||
                place.src.h <= 0) {
                continue;
            }
            AtlasPage& at = pages[static_cast<std::size_t>(place.page)];
            const double area = static_cast<double>(place.src.w) * place.src.h;
            at.usedArea += area;
            if (Backdrop(place.src.w, place.src.h, place.scale, place.opaque)) at.backdropArea += area;
            atlas[name] = place;
        }
        // A page that is mostly one scene's backdrop waits for that scene; one that also holds
        // much else (an interface page with one backdrop among many pictures) is warmed like any other.
        for (AtlasPage& page : pages) page.backdrop = page.backdropArea > kBackdropPageShare * page.usedArea;
    } catch (const nlohmann::json::exception& e) {
        spdlog::warn("atlas manifest in {} is malformed ({}); loading pictures one by one", folder, e.what());
        // Entries read before the error may already be stored, and their places are indices into
        // pages, so both are emptied together.
        pages.clear();
        atlas.clear();
        return;
    }
    atlasDir = folder;
    spdlog::info("{} pictures on {} atlas pages in {}", atlas.size(), pages.size(), folder);
}

SDL_Texture* PictureCache::PageTexture(int index) {
    AtlasPage& page = pages[static_cast<std::size_t>(index)];
    if (page.tried) return page.texture;
    // Set before the work, so that a page that fails is not read again at every request.
    page.tried = true;
    const Uint64 start = SDL_GetPerformanceCounter();
    // Waits if the background decode is still running. get also leaves the future empty, so the
    // destructor does not free the surface a second time.
    SDL_Surface* decoded = page.decoding.valid() ? page.decoding.get() : IMG_Load(page.file.c_str());
    if (SDL_Surface* s = decoded) {
        page.texture = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
    }
    if (page.texture) {
        UseBlending(page.texture);
        const double ms = static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
                          static_cast<double>(SDL_GetPerformanceFrequency());
        spdlog::debug("atlas page {} loaded in {:.1f} ms", page.file, ms);
        loadedPages.push_back(page.file);
    } else {
        spdlog::warn("atlas page {} cannot be read: {}", page.file, IMG_GetError());
    }
    return page.texture;
}

// On false p is untouched, and Load goes on to the single files.
bool PictureCache::FromAtlas(const std::string& name, Picture& p) {
    auto it = atlas.find(name);
    if (it == atlas.end()) return false;
    SDL_Texture* texture = PageTexture(it->second.page);
    if (!texture) return false;
    const AtlasPlace& place = it->second;
    p.texture = texture;
    p.src = place.src;
    p.width = place.src.w;
    p.height = place.src.h;
    p.slice = place.slice;
    p.opaque = place.opaque;
    p.scale = place.scale;
    return true;
}

const Picture* PictureCache::Warm(const std::string& name, int wantedWidth) {
    // Comes first so that a page whose decode has just ended counts as loaded in the test below.
    FinishDecoded();
    auto it = atlas.find(name);
    if (it == atlas.end()) return Get(name, wantedWidth);
    AtlasPage& page = pages[static_cast<std::size_t>(it->second.page)];
    if (page.tried) return Get(name, wantedWidth);  // its page is in memory: no wait
    // A backdrop page is not started here; it is read when Get asks for one of its pictures. A
    // decode already running is not started twice.
    if (!page.decoding.valid() && !page.backdrop) page.decoding = DecodeInBackground(page.file);
    return nullptr;
}

// Pages decoded in the background become textures here, on the renderer's thread.
void PictureCache::FinishDecoded() {
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (!pages[i].tried && Ready(pages[i].decoding)) PageTexture(static_cast<int>(i));
    }
}

// Makes one texture per call, so a caller can spread the uploads of several finished pages over
// frames, where FinishDecoded takes them all.
bool PictureCache::FinishOneDecoded() {
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (pages[i].tried || !Ready(pages[i].decoding)) continue;
        PageTexture(static_cast<int>(i));
        return true;
    }
    return false;
}

// An empty name asks about all pages, another name about its own page. A page counts until
// PageTexture has taken its result, even when its thread has finished.
bool PictureCache::Decoding(const std::string& name) const {
    auto decoding = [](const AtlasPage& page) { return !page.tried && page.decoding.valid(); };
    if (name.empty()) return std::any_of(pages.begin(), pages.end(), decoding);
    auto it = atlas.find(name);
    return it != atlas.end() && decoding(pages[static_cast<std::size_t>(it->second.page)]);
}

void PictureCache::Adopt(PageDecodes decodes) {
    for (auto& [path, decoding] : decodes) {
        auto page = std::find_if(pages.begin(), pages.end(), [&wanted = path](const AtlasPage& p) { return p.file == wanted; });
        // A page already loaded or being decoded keeps what it has. The surplus surface is waited
        // for and freed, as is one whose path matches no page.
        if (page != pages.end() && !page->tried && !page->decoding.valid()) page->decoding = std::move(decoding);
        else if (decoding.valid()) SDL_FreeSurface(decoding.get());
    }
}

void PictureCache::NoteBackdrop(const std::string& name) {
    auto it = atlas.find(name);
    if (it == atlas.end()) return;
    AtlasPage& page = pages[static_cast<std::size_t>(it->second.page)];
    if (!page.backdrop || page.noted) return;
    page.noted = true;
    // The first backdrop noted since the last KeepNotedBackdrops is the one reported as on show;
    // later ones are only kept from release.
    if (firstNoted < 0) firstNoted = it->second.page;
}

int PictureCache::KeepNotedBackdrops(bool* released) {
    const int shown = firstNoted;
    bool any = false;
    for (AtlasPage& page : pages) {
        // With nothing noted, shown is -1 and no page is released. If backdrop pages 2 and 5 are
        // loaded and only 5 was noted, page 2 goes and 5 is returned.
        if (shown >= 0 && page.backdrop && !page.noted && page.texture) {
            Release(page);
            any = true;
        }
        page.noted = false;
    }
    firstNoted = -1;
    if (released) *released = any;
    return shown;
}

// The page's pictures are forgotten with it and come back with the page when asked for.
void PictureCache::Release(AtlasPage& page) {
    for (auto it = pictures.begin(); it != pictures.end();) {
        // Entries are found by the texture's address, so this runs before it is destroyed. Picture
        // pointers that Get or Warm gave out for this page are invalid afterwards.
        if (it->second.texture == page.texture) it = pictures.erase(it);
        else ++it;
    }
    SDL_DestroyTexture(page.texture);
    page.texture = nullptr;
    // Lets PageTexture read the file again at the next request.
    page.tried = false;
    spdlog::debug("atlas page {} let go", page.file);
}

// Counts four bytes a pixel whatever the texture's format, so a 1024 x 1024 page adds 4194304.
// Single pictures are not included.
std::size_t PictureCache::PageBytes() const {
    std::size_t bytes = 0;
    for (const AtlasPage& page : pages) {
        int w = 0, h = 0;
        if (page.texture && SDL_QueryTexture(page.texture, nullptr, nullptr, &w, &h) == 0)
            bytes += static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    }
    return bytes;
}

const Picture* PictureCache::Get(const std::string& name, int wantedWidth) {
    auto it = pictures.find(name);
    // A failed load is stored as well, with no texture, so the disk is searched and the warning
    // written once per name.
    if (it == pictures.end()) it = pictures.emplace(name, Load(name, wantedWidth)).first;
    Picture& p = it->second;
    if (!p.texture) return nullptr;
    bool tooSmall = static_cast<float>(wantedWidth) > static_cast<float>(p.width) * kRedoFactor;
    // Vector pictures only ever grow; a smaller request uses the texture there is.
    if (p.vector && tooSmall && p.width < kMaxSvgWidth && !Rasterize(p, SvgWidthFor(wantedWidth))) {
        p.vector = false;  // keep the picture as it is rather than retrying every frame
    }
    return &p;
}

// The atlas wins over a PNG, and a PNG over an SVG of the same name. On failure the picture comes
// back without a texture.
Picture PictureCache::Load(const std::string& name, int wantedWidth) {
    Picture p;
    std::string base = dir + "/" + name;
    if (FromAtlas(name, p)) return p;
    if (!SafeName(name)) {
        spdlog::warn("picture name '{}' is not a plain name; drawing its shape instead", name);
    } else if (FileExists(base + ".png")) {
        if (SDL_Surface* s = IMG_Load((base + ".png").c_str())) {
            p.texture = SDL_CreateTextureFromSurface(renderer, s);
            p.width = s->w;
            p.height = s->h;
            p.src = {0, 0, s->w, s->h};
            SDL_FreeSurface(s);
        }
        if (!p.texture) spdlog::warn("picture {}.png cannot be read: {}", base, IMG_GetError());
    } else if (FileExists(base + ".svg")) {
        std::ifstream file(base + ".svg", std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        // The text is kept with the picture, so a larger size can be made later without reading
        // the file again.
        p.svg = text.str();
        p.vector = true;
        if (!Rasterize(p, SvgWidthFor(wantedWidth)))
            spdlog::warn("picture {}.svg cannot be read: {}", base, IMG_GetError());
    } else {
        spdlog::warn("picture '{}' is neither in the atlas nor in {}; drawing its shape instead", name, dir);
    }
    if (p.texture) UseBlending(p.texture);
    return p;
}

// On false the picture keeps its old texture and size. On success the old texture is destroyed, so
// a texture pointer must not be held across a call to Get.
bool PictureCache::Rasterize(Picture& p, int width) {
    // SDL reads straight from p.svg without copying it, so the text must not change until the
    // stream is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(p.svg.data(), static_cast<int>(p.svg.size()));
    if (!rw) return false;
    // A height of 0 lets the height follow from the width in the drawing's own proportions.
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, 0);
    SDL_RWclose(rw);
    if (!s) return false;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, s);
    if (texture) {
        if (p.texture) SDL_DestroyTexture(p.texture);
        p.texture = texture;
        p.width = s->w;
        p.height = s->h;
        p.src = {0, 0, s->w, s->h};
        UseBlending(p.texture);
    }
    SDL_FreeSurface(s);
    return texture != nullptr;
}

}  // namespace edgeball
