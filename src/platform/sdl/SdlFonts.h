#pragma once
// The fonts of UI text: a face covering Korean, Japanese and Chinese (and Latin), and a second
// face for what the first lacks (Vietnamese, Cyrillic). Found through fontconfig, opened once
// each with SDL2_ttf and set to the pixel size in use, and split per glyph run between the faces.
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <SDL_ttf.h>

#include "platform/sdl/TextLayout.h"

namespace edgeball {

struct FontFile {
    std::string path;
    int index = 0;   // face inside a collection (.ttc)
};

// The installed faces to use for text, best first; found once per process.
const std::vector<FontFile>& TextFontFiles();

class FontSet : public TextMetrics {
public:
    FontSet();
    ~FontSet() override;
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // Whether any face could be opened; without one no text is drawn.
    bool Available() const { return !files.empty() && ttfReady; }
    // Synthetic bold for the following measurements and fonts.
    void SetBold(bool on) { bold = on; }
    // The face at a pixel size (nullptr if it cannot be opened).
    TTF_Font* Get(int face, int size);
    // Cuts text into pieces, each drawn with the first face that has its glyphs.
    std::vector<LayoutRun> SplitByFace(std::string_view text, int size, Color color);

    float Width(std::string_view text, int size, int face) override;
    LineMetrics Metrics(int size, int face) override;

private:
    int FaceFor(char32_t codePoint, int current);

    struct Face {
        TTF_Font* font = nullptr;
        int size = 0;
        bool bold = false;
    };
    std::vector<FontFile> files;
    std::vector<Face> faces;   // by face index; also tells which face has a glyph
    bool bold = false;
    bool ttfReady = false;
};

}  // namespace edgeball
