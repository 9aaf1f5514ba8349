/*
 * Looks up the live message or audio manager on each call, so callers need no null checks; with no
 * audio manager a sound is simply dropped.
 */
#include "progression/Feedback.h"

#include <spdlog/spdlog.h>

#include "ui/AudioManager.h"
#include "ui/MessageManager.h"

namespace edgeball::feedback {

void Message(int id) {
    if (MessageManager::instance != nullptr) {
        MessageManager::instance->MessageOn(id);
        return;
    }
    spdlog::info("message {}", id);
}

void Efx(const std::string& clip) {
    if (AudioManager::instance != nullptr) AudioManager::instance->PlayEfx(clip);
}

void PanelEfx(const std::string& clip) {
    if (AudioManager::instance != nullptr) AudioManager::instance->PanelEfx(clip);
}

}  // namespace edgeball::feedback
