#include "platform/sdl/SdlPictures.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <SDL_image.h>
#include <spdlog/spdlog.h>

namespace edgeball {

namespace {

constexpr int kMinSvgWidth = 64;
constexpr int kMaxSvgWidth = 2048;
constexpr float kRedoFactor = 1.25f;

bool SafeName(const std::string& name) {
    return !name.empty() && name.front() != '/' && name.find("..") == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

int SvgWidthFor(int wanted) {
    int rounded = (std::max(wanted, kMinSvgWidth) + 63) / 64 * 64;
    return std::min(rounded, kMaxSvgWidth);
}

}  // namespace

PictureCache::PictureCache(SDL_Renderer* r, std::string artDir) : renderer(r), dir(std::move(artDir)) {}

PictureCache::~PictureCache() {
    for (auto& [name, picture] : pictures) {
        if (picture.texture) SDL_DestroyTexture(picture.texture);
    }
}

const Picture* PictureCache::Get(const std::string& name, int wantedWidth) {
    auto it = pictures.find(name);
    if (it == pictures.end()) it = pictures.emplace(name, Load(name, wantedWidth)).first;
    Picture& p = it->second;
    if (!p.texture) return nullptr;
    bool tooSmall = static_cast<float>(wantedWidth) > static_cast<float>(p.width) * kRedoFactor;
    if (p.vector && tooSmall && p.width < kMaxSvgWidth && !Rasterize(p, SvgWidthFor(wantedWidth))) {
        p.vector = false;  // keep the picture as it is rather than retrying every frame
    }
    return &p;
}

Picture PictureCache::Load(const std::string& name, int wantedWidth) {
    Picture p;
    std::string base = dir + "/" + name;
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
        p.svg = text.str();
        p.vector = true;
        if (!Rasterize(p, SvgWidthFor(wantedWidth))) spdlog::warn("picture {}.svg cannot be read: {}", base, IMG_GetError());
    } else {
        spdlog::warn("picture '{}' not found in {}; drawing its shape instead", name, dir);
    }
    if (p.texture) {
        SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
    }
    return p;
}

bool PictureCache::Rasterize(Picture& p, int width) {
    SDL_RWops* rw = SDL_RWFromConstMem(p.svg.data(), static_cast<int>(p.svg.size()));
    if (!rw) return false;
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
        SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
    }
    SDL_FreeSurface(s);
    return texture != nullptr;
}

}  // namespace edgeball
