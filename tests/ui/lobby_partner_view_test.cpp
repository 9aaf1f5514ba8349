// The training partner at the far end of the lobby stays in view: neither the tip line of
// free training nor the tutorial's goal frame is drawn over any part of the figure (nor of
// the player's), wherever the rally takes them.
#include <sstream>
#include <string>

#include "platform/runtime/DrawList.h"
#include "ui/TutorialManager.h"
#include "ui/hud_fixture.h"
#include "ui/layout_check.h"

namespace edgeball::testing {
namespace {

class LobbyPartnerView : public HudTest {
protected:
    // Every part of the partner (or of the player) drawn this frame that lies under `cover`.
    std::string Covered(const Node* cover) const {
        std::ostringstream out;
        if (cover == nullptr || !cover->activeInHierarchy()) return "the cover is not shown\n";
        DrawList list;
        world->BuildDrawList(list);
        int parts = 0;
        for (const DrawCommand& c : list.commands) {
            const bool figure = c.sprite.rfind("opponent_", 0) == 0 || c.sprite.rfind("player_", 0) == 0;
            if (c.kind != DrawCommand::Kind::Sprite || !figure) continue;
            ++parts;
            if (layout_check::Overlap(c.rect, cover->screenRect()))
                out << cover->name << " covers " << c.sprite << " at y " << c.rect.center.y << "\n";
        }
        if (parts == 0) out << "no part of the partner is drawn\n";
        return out.str();
    }

    // Plays on for a while and reports the first frame with a covered part. A pop-up cover
    // is shown again at every look, as a new tip would show it.
    std::string CoveredDuringPlay(Node* cover) {
        for (int frame = 0; frame < 600; frame += 10) {
            Frames(10);
            cover->SetActive(true);
            if (std::string problem = Covered(cover); !problem.empty()) return problem;
        }
        return "";
    }
};

TEST_F(LobbyPartnerView, TheTipLineLeavesThePartnerInView) {
    for (int banner : {0, 1}) {
        SCOPED_TRACE(banner);
        data->purchaseRemoveBanner = banner;
        data->currentTraining = 6;   // free training shows the tip line
        game = nullptr;
        LoadPastTutorial();
        game->isAuto = true;
        data->adsAutoTouchRemainTime = 600;
        ui->TipText->text->text = Str(401);
        EXPECT_EQ(CoveredDuringPlay(ui->TipText->parent()), "");
    }
}

TEST_F(LobbyPartnerView, TheGoalFrameLeavesThePartnerInView) {
    struct Step {
        int strokeLv, blockLv, cutLv, driveLv, smashLv, training;
    };
    // The first step (Stroke), a middle one (Cut) and the last (Serve).
    for (const Step& step : {Step{2, 0, 0, 0, 0, 3}, Step{4, 4, 2, 0, 0, 2}, Step{4, 4, 4, 4, 4, 0}}) {
        for (int banner : {0, 1}) {
            SCOPED_TRACE(step.training * 10 + banner);
            data->purchaseRemoveBanner = banner;
            data->serveLv = 1;
            data->strokeLv = step.strokeLv;
            data->blockLv = step.blockLv;
            data->cutLv = step.cutLv;
            data->driveLv = step.driveLv;
            data->smashLv = step.smashLv;
            data->currentTraining = step.training;
            Load();
            game->isAuto = true;
            data->adsAutoTouchRemainTime = 600;
            EXPECT_EQ(CoveredDuringPlay(TutorialManager::instance->TutorialGoalFrame), "");
        }
    }
}

}  // namespace
}  // namespace edgeball::testing
