#pragma once
// Player feedback of the progression and equipment screens: pop-up messages by id and
// sound effects, through the message and audio managers when the scene has them.
#include <string>

namespace edgeball::feedback {

// Shows pop-up message `id`; logs it when no message manager is live.
void Message(int id);
// Plays an effect clip of the audio manager by its field name ("BtnNo01Efx", ...).
void Efx(const std::string& clip);
// Plays a panel sound (panel players are separate from effects).
void PanelEfx(const std::string& clip);
// Plays the refusal sound.
inline void Refuse() { Efx("BtnNo01Efx"); }

}  // namespace edgeball::feedback
