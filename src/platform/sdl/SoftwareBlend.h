#pragma once
// A translucent colour laid over part of a 32-bit surface, the same pixels SDL's software
// renderer gives for a blended fill, several times faster: the software renderer's own
// blended fill dominates the cost of painting translucent panels.
#include <SDL.h>

namespace edgeball {

// Blends (r, g, b) at alpha a over area (already inside the surface) of an ARGB8888 or
// XRGB8888 surface; false, with nothing drawn, for any other format.
bool BlendFill(SDL_Surface* surface, const SDL_Rect& area, SDL_Color color);

}  // namespace edgeball
