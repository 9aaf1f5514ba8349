// First use of a screenful of pictures: from baked atlas pages against rasterizing each SVG
// on its own, side by side on the same 64 drawings of figure-part and item size, each with
// about as many shapes as a drawn figure part (a shadow, a shaded body, 24 details).
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include "platform/sdl/SdlPictures.h"
#include "tools/bake/AtlasBake.h"

namespace edgeball {
namespace {

namespace fs = std::filesystem;

constexpr int kPictures = 64;

struct Drawings {
    fs::path root, art, atlas;
    std::vector<std::string> names;

    Drawings() {
        IMG_Init(IMG_INIT_PNG);
        // The process id in the folder name keeps two runs at the same time from writing into, or
        // deleting, each other's drawings.
        root = fs::temp_directory_path() / ("edgeball_picture_bench_" + std::to_string(::getpid()));
        art = root / "art";
        atlas = root / "atlas";
        fs::create_directories(art);
        for (int i = 0; i < kPictures; ++i) {
            // Both sides stay within 80 to 239 pixels. Picture 0 is 80 x 80 and picture 7 is 81 x
            // 207 (161 % 160 = 1, 287 % 160 = 127). The steps 23 and 41 share no factor with 160,
            // so no two of the 64 pictures have the same width or the same height.
            const int w = 80 + (i * 23) % 160, h = 80 + (i * 41) % 160;
            names.push_back("picture_" + std::to_string(i));
            std::ostringstream svg;
            svg << "<svg xmlns='http://www.w3.org/2000/svg' width='" << w << "' height='" << h << "'>"
                << "<defs><linearGradient id='g' x2='0' y2='1'><stop offset='0' stop-color='#4EAAFF'/>"
                << "<stop offset='1' stop-color='#22283A'/></linearGradient></defs>"
                << "<ellipse cx='" << w * 0.55 << "' cy='" << h * 0.6 << "' rx='" << w * 0.4 << "' ry='" << h * 0.35
                << "' fill='#141828' fill-opacity='0.25'/><rect x='8' y='8' width='" << w - 20 << "' height='" << h - 20
                << "' rx='14' fill='url(#g)' stroke='#22283A' stroke-width='4'/><circle cx='" << w / 3 << "' cy='"
                << h / 3 << "' r='" << w / 6 << "' fill='#F7F5EF'/>";
            for (int k = 0; k < 24; ++k) {
                // The remainder keeps each start point inside the picture: at w = 80, detail 8
                // starts at x = 10 + 56 % 60 = 66. The stroke then runs 48 units to the right, so
                // it may cross the edge.
                svg << "<path d='M " << 10 + (k * 7) % (w - 20) << " " << 10 + (k * 11) % (h - 20)
                    << " q 12 -18 24 0 t 24 0'"
                    << " stroke='#22283A' stroke-width='3' fill='#" << (k % 2 ? "B4FF4E" : "FF9F4E") << "'/>";
            }
            svg << "</svg>";
            // The unnamed stream closes its file at the end of this statement, so each SVG is
            // complete on disk before the bake below starts.
            std::ofstream(art / (names.back() + ".svg")) << svg.str();
        }
        bake::Options options;
        options.artDir = art.string();
        options.outDir = atlas.string();
        options.rasterizer = EDGEBALL_RASTERIZER;
        bake::Bake(options);
    }
    ~Drawings() {
        std::error_code ec;
        // The error code overload reports a failed removal through ec instead of throwing, which
        // out of a destructor would end the program.
        fs::remove_all(root, ec);
    }
};

const Drawings& TheDrawings() {
    // Built on the first call and kept until the program exits, so both benchmarks use the same
    // files and the bake happens once, ahead of the timed loop.
    static const Drawings drawings;
    return drawings;
}

void FirstUse(benchmark::State& state, bool fromAtlas) {
    const Drawings& d = TheDrawings();
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    for (auto _ : state) {
        // A new cache every round is what makes each Get a first use; one kept across rounds would
        // measure repeated lookups. Its construction and destruction are therefore part of the
        // time, and it is gone before the renderer is destroyed.
        PictureCache cache(renderer, d.art.string(), fromAtlas ? d.atlas.string() : std::string());
        for (const std::string& name : d.names) benchmark::DoNotOptimize(cache.Get(name, 120));
    }
    state.SetItemsProcessed(state.iterations() * kPictures);
    // The renderer draws into the surface, so it has to go first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

void BM_PicturesFirstUseFromAtlas(benchmark::State& state) { FirstUse(state, true); }
void BM_PicturesFirstUseFromSvg(benchmark::State& state) { FirstUse(state, false); }
BENCHMARK(BM_PicturesFirstUseFromAtlas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PicturesFirstUseFromSvg)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace edgeball
