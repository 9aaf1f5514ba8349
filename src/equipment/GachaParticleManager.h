#pragma once
// One result card of the gacha: whether its grade beats the equipped one, and the moments
// its reveal animation calls (roll sound, result sound, the burst on a better card).
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Contract.h"

namespace edgeball {

class Node;

class GachaParticleManager : public Behaviour {
public:
    // card: the card's node; bursts spawn on it.
    GachaParticleManager(World& world, Node& card);

    // Spawns the burst of the last draw's size (55 small, 11 medium, 1 big) on the card when
    // isParticle is set.
    void ParticleOn();
    void GachaRollEfxOn();
    void GachaResultEfxOn();

    Node& card;
    bool isParticle = false;

    // --- Contract: the operations and dump fields, each named once -------------------
    EDGEBALL_CONTRACT(GachaParticleManager) {
        EDGEBALL_FIELD_EACH(isParticle);
    }
};

}  // namespace edgeball
