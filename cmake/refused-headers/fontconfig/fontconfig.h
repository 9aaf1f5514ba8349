// Stand-in that refuses the fontconfig header in game and runtime code.
#error "fontconfig is the SDL backend's own (src/platform/sdl): game and runtime code draw texts through the draw list"
