// Stand-in that refuses the libcurl header in game and runtime code.
#error "libcurl is the HTTP backend's own (src/platform/net/CurlHttp): game and runtime code fetch through platform/net/Http.h"
