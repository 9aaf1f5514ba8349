#pragma once
// The "Main" scene with the shipped text table (English), its gacha, and helpers to read
// item counts and the cards of the last draw.
#include <string>

#include "equipment/GachaManager.h"
#include "equipment/GachaParticleManager.h"
#include "equipment/ItemManager.h"
#include "panels/panel_fixture.h"
#include "ui/MessageManager.h"

namespace edgeball::testing {

class GachaSceneTest : public PanelSceneTest {
protected:
    void LoadGacha() {
        Load();
        gacha = GachaManager::instance;
        items = ItemManager::instance;
        ASSERT_NE(gacha, nullptr);
        ASSERT_NE(items, nullptr);
    }

    // Saved count of an item kind (0 racket ... 3 coach) and grade; 0 outside the kept grades.
    int Count(int kind, int grade) const {
        const Saved<int>* sum = items->GradeSum(kind, grade);
        return sum != nullptr ? sum->Get() : 0;
    }
    int Total(int kind) const {
        int total = 0;
        for (int g = 0; g < ItemManager::kGradeCount; ++g) total += Count(kind, g);
        return total;
    }
    // Puts the profile at the first gachaSum of a level.
    void SetLevel(int level) {
        data->gachaSum = gacha->gachaLvSum[static_cast<std::size_t>(level - 1)];
        gacha->UpdateGachaLv();
    }
    // The grade label on card j of the last draw of n cards.
    std::string CardLabel(int n, int j) const {
        const Node* text = n == 1 ? gacha->Gacha1ResultGradeText
                         : n == 11 ? gacha->Gacha11ResultGradeText[static_cast<std::size_t>(j)]
                                   : gacha->Gacha55ResultGradeText[static_cast<std::size_t>(j)];
        return Text(text);
    }
    bool CardParticle(int n, int j) const {
        const GachaParticleManager* p = n == 1 ? gacha->Gacha1Particle
                                      : n == 11 ? gacha->Gacha11Particle[static_cast<std::size_t>(j)]
                                                : gacha->Gacha55Particle[static_cast<std::size_t>(j)];
        return p != nullptr && p->isParticle;
    }
    int GradeOf(const std::string& label) const {
        for (int g = 0; g < ItemManager::kGradeCount; ++g)
            if (items->ItemGrade[static_cast<std::size_t>(g)] == label) return g;
        return -1;
    }
    int LastMessage() const { return MessageManager::instance ? MessageManager::instance->lastMessageKind : -1; }
    int MessagesShown() const { return MessageManager::instance ? MessageManager::instance->shownCount : -1; }
    static bool Shown(const Node* node) { return node != nullptr && node->activeSelf(); }

    GachaManager* gacha = nullptr;
    ItemManager* items = nullptr;
};

}  // namespace edgeball::testing
