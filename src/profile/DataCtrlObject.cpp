/*
 * Owns the profile object, makes it the current one on construction, and on each update checks
 * whether the store can save. The first update that finds saving impossible shows a message; a
 * flag then holds further ones back until saving has worked again.
 */
#include "profile/DataCtrlObject.h"

#include "platform/runtime/World.h"
#include "ui/MessageManager.h"

namespace edgeball {

DataCtrlObject::DataCtrlObject(World& w) : Behaviour(w, "DataCtrl"), data(std::make_unique<DataCtrl>(w.store())) {
    data->Register();
    DontDestroyOnLoad();
    data->CreationDuties(w.device(), w.random);
    RegisterContract(*this);
}

const char* DataCtrlObject::NotSavingText(int language) {
    static constexpr const char* kTexts[] = {
        "진행 상황을 저장할 수 없습니다. 계속 다시 시도합니다.",
        "Your progress cannot be saved right now. The game keeps trying.",
        "進行状況を保存できません。保存を再試行しています。",
        "目前无法保存进度。游戏会继续尝试。",
        "Прогресс сейчас не сохраняется. Игра пробует снова.",
        "No se puede guardar tu progreso ahora. El juego lo sigue intentando.",
        "Ta progression ne peut pas être enregistrée. Le jeu réessaie.",
        "Прогрес зараз не зберігається. Гра пробує знову.",
        "Hiện không thể lưu tiến trình. Trò chơi vẫn đang thử lại.",
        "Seu progresso não pode ser salvo agora. O jogo continua tentando.",
    };
    // There are ten texts, indices 0 to 9. A language of -1, not chosen yet, falls back to the
    // English text at index 1.
    return language >= 0 && language < 10 ? kTexts[language] : kTexts[1];
}

void DataCtrlObject::Update() {
    // Only the object whose profile is current reports, so two live objects do not both show the
    // notice.
    if (DataCtrl::dataCtrl != data.get()) return;
    if (world.store().CanSave()) {
        notSavingShown = false;
        return;
    }
    // With no message manager the flag stays false, so the notice is tried again on the next
    // update instead of being lost.
    if (notSavingShown || MessageManager::instance == nullptr) return;
    MessageManager::instance->TextOn(NotSavingText(data->Language), {});
    notSavingShown = true;
    ++notSavingNotices;
}

}  // namespace edgeball
