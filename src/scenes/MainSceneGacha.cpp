// Layout of the gacha: on the 1040 x 850 panel sheet a probability tab and the level
// slider's anchor under the title, then one row per item kind (name, then the free draw and
// the draws of 1, 11 and 55). The results cover the whole screen, one card per item, each
// revealed after a short roll; the level slider then sits at the top of the screen. A card's
// frame takes its grade colour; its item sprite keeps its own colours.
#include "scenes/MainSceneGacha.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "equipment/GachaManager.h"
#include "equipment/GachaParticleManager.h"
#include "scenes/SceneKit.h"
#include "text/LanguageManager.h"
#include "ui/PanelKit.h"
#include "ui/PanelOnOffManager.h"

namespace edgeball {

namespace {

using namespace palette;
const Color kDim = Color::Hex(0x000000, 0.82f);
constexpr int kKindIconGrade = 7;         // the grade whose item sprite marks a kind's row
constexpr int kOverlayOrder = 70;         // above the panels and their close button
// The slider is a root of its own and not a child of the results, so this order alone keeps it
// visible over them. It has to stay above kOverlayOrder.
constexpr int kSliderOrder = 72;          // above the overlays
constexpr float kSliderTopY = -800.0f;    // the slider's start position, over the results
constexpr float kResultButtonsY = 800.0f;

// Hands MakeButton an empty caption and darkens the label afterwards, because the face is white.
// It counts on MakeButton making a label node even for an empty caption; callers fetch that node
// with ButtonLabel and store it in the GachaManager, which supplies the words.
Node& Button(World& world, Node* parent, const std::string& name, Vec2 at, Vec2 size, const std::string& op,
             int argument, int font) {
    Node& b = MakeButton(world, parent, name, at, size, op, argument, "", panel::kBtnWhite.color, font);
    ButtonLabel(b)->text->color = kInk;
    return b;
}

// A price button: a gem at the left of its label.
Node* GemLabel(World& world, Node& button) {
    // The gem is placed from the button's left edge: on a 234 wide button its centre is at -117 +
    // 30 = -87, so it covers -103 to -71.
    MakeIcon(world, &button, button.name + "Gem", "icon_gem", {-button.size.x * 0.5f + 30.0f, 0}, {32, 32});
    Node* label = ButtonLabel(button);
    // Moves the label right by 14 to make room for the gem.
    label->localPosition = {14, 0};
    return label;
}

// ---- Reveal of a result card and the burst of a better one ------------------------------------

// Grows and fades a burst behind a card, then removes it.
class GachaBurst : public Behaviour {
public:
    // Keeps the node by reference, so the behaviour must not outlive it; Update therefore removes
    // both in the same step.
    GachaBurst(World& w, Node& n) : Behaviour(w, "GachaBurst"), node(n) {}
    void Update() override {
        constexpr float kSeconds = 0.6f;
        age += world.time.deltaTime;
        // The clamp makes a long frame end at exactly t = 1 and not at a negative alpha. At age
        // 0.3, t is 0.5: the scale is 0.9, the disc's alpha 0.425 and the stars' alpha 0.75.
        const float t = std::min(age / kSeconds, 1.0f);
        node.localScale = {0.3f + 1.2f * t, 0.3f + 1.2f * t};
        if (node.image) node.image->color.a = 0.85f * (1.0f - t);
        // The stars are the node's children and fade with the square of t, so they stay bright
        // longer than the disc behind them.
        for (Node* star : node.children())
            if (star->image) star->image->color.a = 1.0f - t * t;
        if (t >= 1.0f) {
            // The behaviour was created through the world beside the node, so both are removed
            // here. Nothing may touch the node or its stars after this.
            world.Destroy(node);
            Destroy();
        }
    }
    Node& node;
    float age = 0.0f;
};

// Returns a factory and builds nothing yet. The diameter is captured by value, so the factory
// stays valid after this function returns, and calling it makes a new burst that runs by itself.
World::Template BurstTemplate(float diameter) {
    return [diameter](World& world, Node* parent) -> Node& {
        Node& n = MakePicture(world, parent, "GachaBurst", {0, 0}, {diameter, diameter}, Color::Hex(0xFFF3B0, 0.85f),
                          ShapeKind::Ellipse);
        n.image->sprite = "gacha_burst";
        constexpr int kStars = 8;
        for (int i = 0; i < kStars; ++i) {
            // The half step keeps the stars off the axes: the first is at 22.5 degrees and the
            // others follow 45 degrees apart.
            const float angle = 6.2831853f * (static_cast<float>(i) + 0.5f) / kStars;
            // Even stars lie further out and are larger than odd ones. With a diameter of 300 they
            // sit 126 from the centre at size 36, the odd ones 90 from it at size 24.
            const float reach = diameter * (i % 2 == 0 ? 0.42f : 0.3f);
            const float side = diameter * (i % 2 == 0 ? 0.12f : 0.08f);
            MakeIcon(world, &n, Num("GachaBurstStar", i), "GachaParticle", Vec2{std::cos(angle), std::sin(angle)} * reach,
                     {side, side});
        }
        // From here the burst needs no owner, since this behaviour animates it and then removes
        // it.
        world.Create<GachaBurst>(n);
        return n;
    };
}

// A card shows its back for a moment after every draw, then its item; the first card of a
// panel carries the roll and result sounds.
class GachaCardReveal : public Behaviour {
public:
    GachaCardReveal(World& w, Node& c, Node& b, GachaParticleManager& p, float at, bool sounds)
        : Behaviour(w, "GachaCardReveal"), card(c), back(b), particle(p), revealAt(at), playsSounds(sounds) {}
    // Watches the manager's drawSerial, so no one has to tell the cards about a draw. While the
    // card is hidden nothing advances; a draw made in that time is noticed at the first Update
    // with the card on screen, and the roll starts from there.
    void Update() override {
        const GachaManager* gacha = GachaManager::instance;
        if (gacha == nullptr || !card.activeInHierarchy()) return;
        // Any difference counts as a new draw, and several draws between two updates give a single
        // restart.
        if (gacha->drawSerial != seenDraw) Restart(gacha->drawSerial);
        // The frame that restarts the card already counts towards its delay. With revealAt 0.35
        // and frames of 0.1 s, the item appears on the fourth update.
        age += world.time.deltaTime;
        if (!revealed && age >= revealAt) Reveal();
    }
    Node& card;
    Node& back;
    GachaParticleManager& particle;
    float revealAt;
    // True for the first card of a result panel. If all 55 cards had it, the same sound would be
    // started 55 times.
    bool playsSounds;

private:
    // Also serves a draw that arrives in the middle of a reveal: the back returns and the delay
    // begins again. Storing the serial keeps the next Update from restarting once more.
    void Restart(int draw) {
        seenDraw = draw;
        age = 0.0f;
        revealed = false;
        back.SetActive(true);
        if (playsSounds) particle.GachaRollEfxOn();
    }
    // Setting revealed first limits this to one run per draw. ParticleOn is called for all cards,
    // unlike the sound, which belongs to the first.
    void Reveal() {
        revealed = true;
        back.SetActive(false);
        if (playsSounds) particle.GachaResultEfxOn();
        particle.ParticleOn();
    }
    // No draw seen yet; a serial other than -1 makes the first visible Update start the roll.
    int seenDraw = -1;
    float age = 0.0f;
    bool revealed = false;
};

// What differs from card to card. BuildResultPanel fills it by position, so a change in the order
// of the fields has to be made there too.
struct CardLook {
    Vec2 at;
    Vec2 size;
    int gradeFont;
    float revealAt;
    bool playsSounds;
};

// Plain pointers to nodes the world made, which BuildResultPanel copies into the manager's fields.
// The card's back is not among them, as GachaCardReveal alone switches it.
struct CardNodes {
    Node* image;
    Node* bg;
    Node* gradeText;
    GachaParticleManager* particle;
};

// The item picture, the grade text and the back are children of the frame, so hiding the frame or
// its panel hides the whole card. The particle manager is created before the reveal, which takes a
// reference to it.
CardNodes BuildCard(World& world, Node* parent, const std::string& name, const CardLook& look) {
    Node& bg = MakePanel(world, parent, name + "BgImage", look.at, look.size, panel::kGreyBg);
    bg.image->raycastTarget = false;
    bg.image->sprite = panel::GradeFrameName(0);
    // The picture takes 62% of the shorter side and so fits cards of any shape: 380 x 460 gives
    // about 236, 128 x 150 about 79.
    const float side = std::min(look.size.x, look.size.y) * 0.62f;
    Node& image = MakePicture(world, &bg, name + "ResultImage", {0, -look.size.y * 0.1f}, {side, side}, Color::White(),
                          ShapeKind::Ellipse);
    Node& gradeText = MakeText(world, &bg, name + "ResultGradeText", {0, look.size.y * 0.34f},
                               {look.size.x, look.size.y * 0.3f}, look.gradeFont, Color::White());
    gradeText.text->bold = true;
    Node& back = MakeIcon(world, &bg, name + "Back", "GachaCardBack", {0, 0}, look.size, ShapeKind::RoundedRect);
    // Hidden until GachaCardReveal sees a draw and turns it on.
    back.SetActive(false);
    GachaParticleManager& particle = world.Create<GachaParticleManager>(bg);
    world.Create<GachaCardReveal>(bg, back, particle, look.revealAt, look.playsSounds);
    return {&image, &bg, &gradeText, &particle};
}

// ---- Result panels ----------------------------------------------------------------------------

struct ResultButtons {
    Node* check;
    Node* autoText;
    // The redraw button's own node and not a child picture, unlike check, which is the tick inside
    // the box.
    Node* reImage;
    Node* reText;
    Node* okText;
};

// The redraw button passes n as its argument, so one operation serves all three panels and learns
// the draw size from it. The auto and OK buttons pass 0 on all panels.
ResultButtons BuildResultButtons(World& world, Node& panel, int n) {
    const std::string prefix = Num("Gacha", n);
    Node& autoBtn = Button(world, &panel, prefix + "AutoBtn", {-345, kResultButtonsY}, {320, 100},
                           "GachaManager.GachaAutoBtn", 0, 30);
    Node& box = MakePicture(world, &autoBtn, prefix + "AutoCheckBox", {-120, 0}, {50, 50}, kInk, ShapeKind::Rect);
    Node& check = MakeIcon(world, &box, prefix + "AutoGachaCheckImage", "icon_check", {0, 0}, {40, 40});
    Node* autoText = ButtonLabel(autoBtn);
    // With a width of 230 around 35 the label covers -80 to 150. The check box ends at -95, which
    // leaves a gap of 15 between them.
    autoText->localPosition = {35, 0};
    autoText->size = {230, 100};
    autoText->text->fontSize = 26;   // long names of the auto draw stay clear of the box
    Node& re = Button(world, &panel, prefix + "ReBtn", {0, kResultButtonsY}, {300, 100}, "GachaManager.ReBtn", n, 36);
    Node& ok = Button(world, &panel, prefix + "OkBtn", {345, kResultButtonsY}, {300, 100},
                      "GachaManager.GachaResultPanelOff", 0, 36);
    // GemLabel does work here as well: it adds the gem to the redraw button, then returns that
    // button's label for reText. The values follow the order of the struct's fields.
    return {&check, autoText, &re, GemLabel(world, re), ButtonLabel(ok)};
}

// Card positions: rows of `columns`, the last row centred, the block centred on `centreY`.
Vec2 CardAt(int j, int count, int columns, Vec2 step, float centreY) {
    // Division rounded up: 11 cards in 4 columns need 3 rows, 55 in 7 columns need 8.
    const int rows = (count + columns - 1) / columns;
    const int row = j / columns;
    // The last row holds what is left over, 3 cards of 11 or 6 of 55, and its x positions are
    // centred on that smaller number.
    const int inRow = row == rows - 1 ? count - row * columns : columns;
    // For j = 8 of 11 in 4 columns with a step of 235 x 275 around -40: row 2 holds 3 cards, so x
    // is (0 - 1) * 235 = -235 and y is -40 + (2 - 1) * 275 = 235.
    const float x = (static_cast<float>(j % columns) - static_cast<float>(inRow - 1) * 0.5f) * step.x;
    const float y = centreY + (static_cast<float>(row) - static_cast<float>(rows - 1) * 0.5f) * step.y;
    return {x, y};
}

// Builds the cards of one draw size and stores their nodes in the manager's fields for that size.
// n has to be 1, 11 or 55: another number would take the last branches and be written into the
// arrays for 55.
Node& BuildResultPanel(World& world, Node& root, GachaManager& gacha, int n) {
    Node& panel = world.CreateUINode(Num("Gacha", n) + "ResultPanel", &root, {0, 0}, {kScreenWidth, kScreenHeight});
    struct Grid {
        int columns;
        Vec2 card;
        Vec2 step;
        int font;
        float stagger;
    };
    // The tallest block has to fit between the slider and the buttons. 55 cards make 8 rows, 7 *
    // 162 + 150 = 1284 high, from -682 to 602; the slider ends at -764 and the buttons begin at
    // 750. The single card has no neighbours, so its step is zero.
    const Grid grid = n == 1 ? Grid{1, {380, 460}, {0, 0}, 64, 0.0f}
                    : n == 11 ? Grid{4, {210, 250}, {235, 275}, 40, 0.04f}
                              : Grid{7, {128, 150}, {140, 162}, 28, 0.012f};
    for (int j = 0; j < n; ++j) {
        // The stagger turns the cards over one after another: the last of 11 waits 0.35 + 0.4 =
        // 0.75 s and the last of 55 just under 1 s.
        const CardLook look{CardAt(j, n, grid.columns, grid.step, -40.0f), grid.card, grid.font,
                            0.35f + grid.stagger * static_cast<float>(j), j == 0};
        const CardNodes c = BuildCard(world, &panel, Num(Num("Gacha", n) + "Card", j), look);
        const auto at = static_cast<std::size_t>(j);
        if (n == 1) {
            gacha.Gacha1ResultImage = c.image;
            gacha.Gacha1BgImage = c.bg;
            gacha.Gacha1ResultGradeText = c.gradeText;
            gacha.Gacha1Particle = c.particle;
        } else if (n == 11) {
            gacha.Gacha11ResultImage[at] = c.image;
            gacha.Gacha11BgImage[at] = c.bg;
            gacha.Gacha11ResultGradeText[at] = c.gradeText;
            gacha.Gacha11Particle[at] = c.particle;
        } else {
            gacha.Gacha55ResultImage[at] = c.image;
            gacha.Gacha55BgImage[at] = c.bg;
            gacha.Gacha55ResultGradeText[at] = c.gradeText;
            gacha.Gacha55Particle[at] = c.particle;
        }
    }
    // Hidden on its own as well as through the root, so that one size can be shown while the other
    // two stay off.
    panel.SetActive(false);
    return panel;
}

void BuildResults(World& world, GachaManager& gacha) {
    Node& root = MakePanel(world, nullptr, "GachaResultPanel", {0, 0}, {kScreenWidth, kScreenHeight}, kDim,
                           ShapeKind::Rect);
    root.uiOrder = kOverlayOrder;
    gacha.GachaResultPanel = &root;
    gacha.Gacha1ResultPanel = &BuildResultPanel(world, root, gacha, 1);
    gacha.Gacha11ResultPanel = &BuildResultPanel(world, root, gacha, 11);
    gacha.Gacha55ResultPanel = &BuildResultPanel(world, root, gacha, 55);
    // These arrays run in parallel in the order 1, 11, 55. The manager has separately named fields
    // for the sizes, so the arrays hold the addresses of those fields and the loop below can fill
    // them.
    Node* panels[] = {gacha.Gacha1ResultPanel, gacha.Gacha11ResultPanel, gacha.Gacha55ResultPanel};
    Node** reImages[] = {&gacha.Gacha1ReBtnImage, &gacha.Gacha11ReBtnImage, &gacha.Gacha55ReBtnImage};
    Node** reTexts[] = {&gacha.Gacha1ReBtnText, &gacha.Gacha11ReBtnText, &gacha.Gacha55ReBtnText};
    Node** okTexts[] = {&gacha.Gacha1OkBtnText, &gacha.Gacha11OkBtnText, &gacha.Gacha55OkBtnText};
    const int sizes[] = {1, 11, 55};
    for (std::size_t i = 0; i < 3; ++i) {
        const ResultButtons b = BuildResultButtons(world, *panels[i], sizes[i]);
        gacha.AutoGachaCheckImage[i] = b.check;
        gacha.GachaAutoText[i] = b.autoText;
        *reImages[i] = b.reImage;
        *reTexts[i] = b.reText;
        *okTexts[i] = b.okText;
    }
    root.SetActive(false);
}

// ---- Probability panel and level slider -------------------------------------------------------

void BuildProbabilityPanel(World& world, GachaManager& gacha) {
    Node& root = MakePanel(world, nullptr, "GachaProbabilityPanel", {0, 0}, {kScreenWidth, kScreenHeight}, kDim,
                           ShapeKind::Rect);
    root.uiOrder = kOverlayOrder;
    Node& card = MakeSheetFace(world, &root, "GachaProbabilityCard", {0, 80}, {880, 1060});
    gacha.GachaProbabilityInfoText01 =
        &MakeText(world, &card, "GachaProbabilityInfoText01", {0, -170}, {800, 620}, 40, kPaper);
    gacha.GachaProbabilityInfoText02 =
        &MakeText(world, &card, "GachaProbabilityInfoText02", {0, 240}, {800, 150}, 30, kTitle);
    Node& off = Button(world, &card, "GachaProbabilityPanelOffBtn", {0, 420}, {320, 110},
                       "GachaManager.GachaProbabilityPanelOnOff", 0, 40);
    // Holds the button's label, not the button, so that its caption can be set.
    gacha.GachaProbabilityPanelOffBtn = ButtonLabel(off);
    gacha.GachaProbabilityPanel = &root;
    root.SetActive(false);
}

// The slider has no parent, so it can be shown over the sheet as well as over the results.
// LvSliderPanelPos in the sheet marks its place there, with the same size of 1000 x 72.
void BuildLvSlider(World& world, GachaManager& gacha) {
    Node& root = MakePanel(world, nullptr, "LvSliderObj", {0, kSliderTopY}, {1000, 72}, Color::Hex(0x0B1622, 0.92f));
    root.uiOrder = kSliderOrder;
    root.image->raycastTarget = false;
    gacha.CurrentLvText = &MakeText(world, &root, "CurrentLvText", {-420, 0}, {150, 60}, 32, kTitle);
    gacha.NextLvText = &MakeText(world, &root, "NextLvText", {420, 0}, {150, 60}, 32, kPaper);
    Node& bar = world.CreateUINode("LvSlider", &root, {0, 0}, {640, 30});
    bar.AddSlider().fillColor = panel::kExpOriginalColor;
    gacha.LvSlider = &bar;
    gacha.LvSliderObj = &root;
    root.SetActive(false);
}

// ---- The sheet --------------------------------------------------------------------------------

constexpr float kColumnX[] = {-375.0f, -125.0f, 125.0f, 375.0f};

// The rows lie at -175, -8, 159 and 326. At a height of 158 that leaves gaps of 9, and the last
// row ends at 405, inside the sheet's lower edge at 425.
float KindRowY(int k) { return -175.0f + 167.0f * static_cast<float>(k); }

// k is the item kind and indexes both the manager's arrays and kindOps. kindOps has four entries,
// so a further kind needs an operation there and room in this layout.
void BuildKindRow(World& world, Node& sheet, GachaManager& gacha, int k) {
    const auto at = static_cast<std::size_t>(k);
    Node& row = MakePanel(world, &sheet, Num("GachaRow", k), {0, KindRowY(k)}, {1000, 158}, kRow);
    MakeIcon(world, &row, Num("GachaKindImage", k), panel::ItemSpriteName(k, kKindIconGrade), {-470, -50}, {56, 56});
    gacha.GachaNameText[at] = &MakeText(world, &row, Num("GachaNameText", k), {-180, -56}, {520, 40}, 28, kTitle,
                                        TextAlign::Left);
    Node* infos[] = {nullptr, nullptr, nullptr, nullptr};
    const char* infoNames[] = {"GachaAdsInfoText", "Gacha1InfoText", "Gacha11InfoText", "Gacha55InfoText"};
    for (int c = 0; c < 4; ++c)
        infos[c] = &MakeText(world, &row, Num(infoNames[c], k), {kColumnX[c], -10}, {244, 52}, 17, kPaper);
    gacha.GachaAdsInfoText[at] = infos[0];
    gacha.Gacha1InfoText[at] = infos[1];
    gacha.Gacha11InfoText[at] = infos[2];
    gacha.Gacha55InfoText[at] = infos[3];

    // The free draw has one operation for all kinds; its argument is the kind counted from
    // kFirstAdsKind.
    Node& ads = Button(world, &row, Num("GachaAdsBtn", k), {kColumnX[0], 46}, {234, 56}, "GachaManager.AdsGachaBtn",
                       GachaManager::kFirstAdsKind + k, 28);
    gacha.GachaAdsBtnImage[at] = &ads;
    gacha.GachaAdsBtnText[at] = ButtonLabel(ads);
    Node& play = MakeIcon(world, &ads, Num("GachaAdsImageObj", k), "icon_ad", {0, 0}, {48, 48});
    gacha.GachaAdsImageObj[at] = &play;

    // The operation chooses the kind and its argument the draw size, so four operations serve the
    // twelve price buttons.
    const char* kindOps[] = {"GachaManager.GachaHairBtn", "GachaManager.GachaShirtBtn", "GachaManager.GachaPantsBtn",
                             "GachaManager.GachaShoseBtn"};
    const int sizes[] = {1, 11, 55};
    Node** images[] = {&gacha.Gacha1BtnImage[at], &gacha.Gacha11BtnImage[at], &gacha.Gacha55BtnImage[at]};
    Node** texts[] = {&gacha.Gacha1BtnText[at], &gacha.Gacha11BtnText[at], &gacha.Gacha55BtnText[at]};
    // Column 0 belongs to the free draw, hence c + 1 for the position.
    for (int c = 0; c < 3; ++c) {
        Node& draw = Button(world, &row, Num(Num("Gacha", sizes[c]) + "Btn", k), {kColumnX[c + 1], 46}, {234, 56},
                            kindOps[k], sizes[c], 28);
        *images[c] = &draw;
        *texts[c] = GemLabel(world, draw);
    }
}

void BuildSheet(World& world, GachaManager& gacha) {
    Node& sheet = MakePanelSheet(world, "GachaPanel", GachaManager::kGachaPanel, GachaManager::kGachaPanel);
    gacha.GachaPanel = &sheet;
    Node& tab = Button(world, &sheet, "GachaProbabilityPanelTabBtn", {-370, -370}, {260, 60},
                       "GachaManager.GachaProbabilityPanelOnOff", 0, 22);
    gacha.GachaProbabilityPanelTabBtnText = ButtonLabel(tab);
    // An empty node that draws nothing and just marks where the level slider goes while the sheet
    // is open.
    gacha.LvSliderPanelPos = &world.CreateUINode("LvSliderPanelPos", &sheet, {0, -298}, {1000, 72});
    for (int k = 0; k < GachaManager::kKindCount; ++k) BuildKindRow(world, sheet, gacha, k);
}

// Copies the pointers as they are at the time of the call, so it has to run after all the builders
// that set them.
void ExposeObjects(GachaManager& g) {
    const std::pair<const char*, Node*> objects[] = {
        {"GachaPanel", g.GachaPanel},
        {"GachaResultPanel", g.GachaResultPanel},
        {"Gacha1ResultPanel", g.Gacha1ResultPanel},
        {"Gacha11ResultPanel", g.Gacha11ResultPanel},
        {"Gacha55ResultPanel", g.Gacha55ResultPanel},
        {"Gacha1ResultGradeText", g.Gacha1ResultGradeText},
        {"GachaProbabilityPanel", g.GachaProbabilityPanel},
        {"GachaProbabilityInfoText01", g.GachaProbabilityInfoText01},
        {"LvSliderObj", g.LvSliderObj},
        {"CurrentLvText", g.CurrentLvText},
        {"NextLvText", g.NextLvText}};
    for (auto [name, node] : objects) g.Expose(name, node);
    for (int k = 0; k < GachaManager::kKindCount; ++k) {
        const auto at = static_cast<std::size_t>(k);
        g.Expose(Num("GachaNameText", k), g.GachaNameText[at]);
        g.Expose(Num("GachaAdsBtnText", k), g.GachaAdsBtnText[at]);
        g.Expose(Num("Gacha1BtnText", k), g.Gacha1BtnText[at]);
    }
}

}  // namespace

// The manager comes first because the builders write their nodes into it, and ExposeObjects comes
// last because it reads them back.
void BuildGacha(World& world) {
    if (GachaManager::instance != nullptr) return;
    GachaManager& gacha = world.Create<GachaManager>();
    BuildSheet(world, gacha);
    BuildResults(world, gacha);
    BuildProbabilityPanel(world, gacha);
    BuildLvSlider(world, gacha);
    gacha.Particle_Big = BurstTemplate(560.0f);
    gacha.Particle_Medium = BurstTemplate(300.0f);
    gacha.Particle_Small = BurstTemplate(180.0f);
    // Without a panel switch the slider is still built and is then known to the GachaManager
    // alone.
    if (PanelOnOffManager* panels = PanelOnOffManager::instance) panels->LvSliderObj = gacha.LvSliderObj;
    ExposeObjects(gacha);
}

}  // namespace edgeball
