/*
 * Gives one result card its reveal effects: a roll sound, a result sound and a particle burst. The
 * burst depends on the card's own flag and on the draw size held by the shared GachaManager, so
 * both must be set before ParticleOn runs. Sounds are skipped when there is no AudioManager.
 */
#include "equipment/GachaParticleManager.h"

#include "equipment/GachaManager.h"
#include "platform/runtime/Node.h"
#include "platform/runtime/World.h"
#include "ui/AudioManager.h"

namespace edgeball {

GachaParticleManager::GachaParticleManager(World& w, Node& c) : Behaviour(w, "GachaParticleManager"), card(c) {
    RegisterContract(*this);
}

void GachaParticleManager::ParticleOn() {
    const GachaManager* gacha = GachaManager::instance;
    if (!isParticle || gacha == nullptr) return;
    const int n = gacha->gachaNumForParticle;
    // Any size other than 55 or 11 gets the big burst.
    const World::Template& burst = n == 55 ? gacha->Particle_Small : n == 11 ? gacha->Particle_Medium
                                                                             : gacha->Particle_Big;
    if (burst) world.Spawn(burst, card.position(), &card);
}

void GachaParticleManager::GachaRollEfxOn() {
    if (AudioManager* audio = AudioManager::instance) audio->PlayGachaEfx(audio->GachaRoll);
}

void GachaParticleManager::GachaResultEfxOn() {
    if (AudioManager* audio = AudioManager::instance) audio->PlayGachaEfx(audio->GachaResult);
}

}  // namespace edgeball
