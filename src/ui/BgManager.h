#pragma once
// Background and table art: the training court in the lobby, the alternative court of
// the gold/experience boost, one court per stage of ten opponents in a match.
#include <string>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/SingleInstance.h"
#include "platform/runtime/Contract.h"

namespace edgeball {

struct SpriteRenderer;

class BgManager : public Behaviour, public SingleInstance<BgManager> {
public:
    explicit BgManager(World& world);
    ~BgManager() override;

    void Start() override;
    void OnDestroy() override;

    SpriteRenderer* BgImage = nullptr;    // background renderer
    SpriteRenderer* TableImage = nullptr; // table renderer
    std::vector<std::string> BgSprite;    // per stage
    std::vector<std::string> TableSprite; // per stage
    std::string TraningTable = "TraningTable", AdsTable = "AdsTable", BgTraning = "BgTraning", BgAds = "BgAds";
    Node* Table_Front_Grass = nullptr;
    Node* Bg_Tranaing_Tree = nullptr;
    Node* Bg_01_BottomTable = nullptr;
    Node* Bg_01_MiddleTable = nullptr;
    Node* Bg_02_BottomPanel = nullptr;
    Node* Bg_04_FrontBg = nullptr;
    bool isAdsBg = false;                 // the alternative lobby court is shown

    // Applies the background for the current state.
    void BgChange();
    // Shows the decor objects of the current court.
    void BgBookSetting();
    // Whether the lobby's training background is shown.
    bool ShowsTrainingBg() const;

    // --- Contract: the operations and dump fields, each named once -------------------
    EDGEBALL_CONTRACT(BgManager) {
        EDGEBALL_FIELD(isAdsBg);
        EDGEBALL_FIELD_AS(BgImage, owner.BgImage ? owner.BgImage->sprite : std::string());
        EDGEBALL_FIELD_AS(TableImage, owner.TableImage ? owner.TableImage->sprite : std::string());
    }
};

}  // namespace edgeball
