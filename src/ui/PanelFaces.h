#pragma once
// The button faces and bar colours the panels take from the HUD (its defaults without one).
#include "ui/PanelKit.h"
#include "ui/UIManager.h"

namespace edgeball::panel {

inline const ButtonFace& White() { return UIManager::instance ? UIManager::instance->BtnWhite : kBtnWhite; }
inline const ButtonFace& Yellow() { return UIManager::instance ? UIManager::instance->BtnYellow : kBtnYellow; }
inline const ButtonFace& Red() { return UIManager::instance ? UIManager::instance->BtnRed : kBtnRed; }
inline const ButtonFace& Green() { return UIManager::instance ? UIManager::instance->BtnGreen : kBtnGreen; }
inline Color ExpOriginal() { return UIManager::instance ? UIManager::instance->ExpOriginalColor : kExpOriginalColor; }
inline Color ExpMaxLv() { return UIManager::instance ? UIManager::instance->ExpMaxLvColor : kExpMaxLvColor; }

}  // namespace edgeball::panel
