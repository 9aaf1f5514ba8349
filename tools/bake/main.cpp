// edgeball_bake: bakes the art folder into texture atlases and their manifest.
#include <iostream>
#include <thread>

#include <CLI/CLI.hpp>
#include <SDL_image.h>

#include "tools/bake/AtlasBake.h"

// Turns the command line into Options, runs one Bake, and reports problems on stderr and totals on
// stdout, even when the bake fails; the exit status carries Result::ok.
int main(int argc, char** argv) {
    CLI::App cli{"Bakes <art>/*.svg and *.png into atlas pages and manifest.json"};
    edgeball::bake::Options options;
    // hardware_concurrency() may return 0 when unknown, which becomes 1; 16 threads give 6. An
    // explicit --jobs may exceed 6.
    options.jobs = static_cast<int>(std::max(1u, std::min(6u, std::thread::hardware_concurrency())));
    cli.add_option("--art", options.artDir, "Folder of the pictures")->required();
    cli.add_option("--out", options.outDir, "Folder of the atlas pages and manifest.json")->required();
    cli.add_option("--jobs", options.jobs, "Rasterizers run at once")->check(CLI::Range(1, 64));
    cli.add_option("--rasterizer", options.rasterizer, "SVG rasterizer command (rsvg-convert)");
    // Returns from main on --help or a parse error, before SDL_image is initialised.
    CLI11_PARSE(cli, argc, argv);

    IMG_Init(IMG_INIT_PNG);
    const edgeball::bake::Result result = edgeball::bake::Bake(options);
    for (const std::string& problem : result.problems) std::cerr << "edgeball_bake: " << problem << "\n";
    // Adding half a megabyte rounds to the nearest: 1.5 MB prints 2.
    std::cout << "edgeball_bake: " << result.pictures << " pictures, "
              << (result.atlasBytes + 512 * 1024) / (1024 * 1024) << " MB of atlas pages in " << options.outDir << "\n";
    IMG_Quit();
    return result.ok ? 0 : 1;
}
