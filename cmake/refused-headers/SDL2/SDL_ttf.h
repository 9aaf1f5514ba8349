// Stand-in that refuses the SDL header in game and runtime code.
#error "SDL is the backends' own (src/platform/sdl, headless): game and runtime code reach the window, input, pictures and sound through platform/Backend.h, Audio.h and Device.h"
