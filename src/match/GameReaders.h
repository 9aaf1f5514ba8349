#pragma once
// Short, null-safe reads of the state every subsystem asks about: the game mode, fever and
// the profile's current choices. A manager that is missing (a bare test scene) reads as the
// lobby default: no match, no fever, no auto play, the player serving.
#include "equipment/ItemManager.h"
#include "match/GameManager.h"
#include "profile/DataCtrl.h"
#include "ui/UIManager.h"

namespace edgeball {

inline bool IsMatch() { return GameManager::instance != nullptr && GameManager::instance->isMatch; }
inline bool IsAuto() { return GameManager::instance != nullptr && GameManager::instance->isAuto; }
inline bool IsTest() { return GameManager::instance != nullptr && GameManager::instance->isTest; }
inline bool IsPlayerServe() { return GameManager::instance == nullptr || GameManager::instance->isPlayerServe; }
inline bool IsFever() { return UIManager::instance != nullptr && UIManager::instance->isFever; }
inline float FeverBuff() { return UIManager::instance != nullptr ? UIManager::instance->feverBuff : 1.0f; }

inline int CurrentOpponent() { return DataCtrl::dataCtrl != nullptr ? static_cast<int>(DataCtrl::dataCtrl->currentOpponent) : 1; }
inline int MaxOpponent() { return DataCtrl::dataCtrl != nullptr ? static_cast<int>(DataCtrl::dataCtrl->maxOpponent) : 1; }
inline int CurrentTraining() { return DataCtrl::dataCtrl != nullptr ? static_cast<int>(DataCtrl::dataCtrl->currentTraining) : 3; }
inline int ControlKind() { return DataCtrl::dataCtrl != nullptr ? static_cast<int>(DataCtrl::dataCtrl->controlKind) : 1; }
inline int TouchKind() { return DataCtrl::dataCtrl != nullptr ? static_cast<int>(DataCtrl::dataCtrl->touchKind) : -1; }
inline int ServeLv() { return DataCtrl::dataCtrl != nullptr ? static_cast<int>(DataCtrl::dataCtrl->serveLv) : 1; }
// The interface language of the profile (English without one).
inline int ProfileLanguage() { return DataCtrl::dataCtrl != nullptr ? DataCtrl::dataCtrl->Language.Get() : 1; }

inline int Coach() { return ItemManager::instance != nullptr ? static_cast<int>(ItemManager::instance->currentCoach) : 0; }
inline int Costume() { return ItemManager::instance != nullptr ? static_cast<int>(ItemManager::instance->currentCostume) : 0; }

}  // namespace edgeball
