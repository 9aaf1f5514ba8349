/*
 * Dresses the scene for the current state: a match comes first, then the isAdsBg court, then the
 * training court. BgChange chooses the sprites and ambient volume, then has BgBookSetting choose
 * the decor from the same state, so both must keep the same order of cases. Nothing here watches
 * for changes: after Start, a new state appears only once BgChange is called.
 */
#include "ui/BgManager.h"

#include <algorithm>

#include "match/GameManager.h"
#include "match/GameReaders.h"
#include "platform/runtime/World.h"
#include "profile/DataCtrl.h"
#include "rally/BallControll.h"
#include "ui/AudioManager.h"

namespace edgeball {

namespace {

// Clamps the stage, so 7 in a list of six gives the last entry and -1 the first; an empty list
// gives a static string, since the result is a reference.
const std::string& StageEntry(const std::vector<std::string>& list, int stage) {
    static const std::string none;
    if (list.empty()) return none;
    return list[static_cast<std::size_t>(std::clamp(stage, 0, static_cast<int>(list.size()) - 1))];
}

void SetShown(Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace

BgManager::BgManager(World& w) : Behaviour(w, "BgManager"), SingleInstance(this) {
    RegisterContract(*this);
    for (int stage = 1; stage <= 6; ++stage) {
        BgSprite.push_back("Bg0" + std::to_string(stage));
        TableSprite.push_back("Table0" + std::to_string(stage));
    }
}

BgManager::~BgManager() = default;

void BgManager::OnDestroy() {
    LeaveInstance();
}

void BgManager::Start() { BgChange(); }

void BgManager::BgChange() {
    std::string bg, table;
    float ambient = 0.0f;
    if (IsMatch()) {
        // Opponents 1 to 10 give stage 0, 11 gives 1 and 60 gives 5.
        const int stage = (CurrentOpponent() - 1) / 10;
        bg = StageEntry(BgSprite, stage);
        table = StageEntry(TableSprite, stage);
    } else if (isAdsBg) {
        bg = BgAds;
        table = AdsTable;
    } else {
        bg = BgTraning;
        table = TraningTable;
        ambient = DataCtrl::dataCtrl && DataCtrl::dataCtrl->isEfx == 1 ? 0.2f : 0.0f;
    }
    if (BgImage) BgImage->sprite = bg;
    if (TableImage) TableImage->sprite = table;
    if (AudioManager::instance) AudioManager::instance->SetAmbientVolume(ambient);
    BgBookSetting();
    if (BallControll::instance) BallControll::instance->BallColorSetting();
}

void BgManager::BgBookSetting() {
    // Everything is hidden first so that no decor of the previous court stays behind.
    for (Node* decor : {Table_Front_Grass, Bg_Tranaing_Tree, Bg_01_BottomTable, Bg_01_MiddleTable,
                        Bg_02_BottomPanel, Bg_04_FrontBg})
        SetShown(decor, false);
    if (!IsMatch()) {
        if (!isAdsBg) {
            SetShown(Table_Front_Grass, true);
            SetShown(Bg_Tranaing_Tree, true);
        }
        return;
    }
    switch ((CurrentOpponent() - 1) / 10) {
        case 0:
            SetShown(Bg_01_BottomTable, true);
            SetShown(Bg_01_MiddleTable, true);
            break;
        case 1: SetShown(Bg_02_BottomPanel, true); break;
        case 3: SetShown(Bg_04_FrontBg, true); break;
        default: break;
    }
}

// Goes by the sprite last set, so a changed isAdsBg does not count until BgChange runs.
bool BgManager::ShowsTrainingBg() const { return BgImage && BgImage->sprite == BgTraning; }

}  // namespace edgeball
