// The text fonts of the browser build: bundled with the page (there is no fontconfig), the
// CJK face cut to the characters of the text table.
#include "platform/sdl/SdlFonts.h"

namespace edgeball {

const std::vector<FontFile>& TextFontFiles() {
    static const std::vector<FontFile> files = {
        {"/assets/fonts/cjk.otf", 0},
        {"/assets/fonts/latin.ttf", 0},
    };
    return files;
}

}  // namespace edgeball
