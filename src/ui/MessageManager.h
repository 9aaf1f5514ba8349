#pragma once
// Pop-up messages by id: each id has a text made of localized entries, literals and live
// values, and a sound. A new message replaces the one on screen at once.
#include <functional>
#include <map>
#include <string>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/SingleInstance.h"
#include "platform/runtime/Contract.h"

namespace edgeball {

class Node;

class MessageManager : public Behaviour, public SingleInstance<MessageManager> {
public:
    // `popup` is the pop-up's root; `text` its text node. A root with an animator plays the
    // "MessageOn" trigger (its animation shows and hides the pop-up); one without is shown
    // for kShowSeconds.
    MessageManager(World& world, Node* popup, Node* text);
    ~MessageManager() override;

    // Shows message `messageKind` with its sound. Ids outside 1..54 only replay the pop-up.
    void MessageOn(int messageKind);
    // Shows a text of its own in the pop-up (no id: lastMessageKind becomes 0) with a sound.
    void TextOn(const std::string& text, const std::string& sound);
    void Update() override;

    // Live values some messages show ("AdsBuffManager.adsGem", ...), provided by their owners.
    std::map<std::string, std::function<std::string()>> values;
    // Plays a message sound; the title scene routes it to its own effect player.
    std::function<void(const std::string& clip)> playSound;
    // Whether message 8 (a level-up) may show now; owners of the level-up lock set it.
    std::function<bool()> levelUpMessageAllowed;
    // Which hit kind levelled up and its new level, for message 8.
    std::function<std::pair<int, int>()> levelUpKindAndLevel;

    Node* Message;       // the pop-up
    Node* MessageText;   // its text
    int lastMessageKind = 0;
    int shownCount = 0;     // pop-ups started, refused level-up messages not counted
    float shownFor = 0.0f;  // seconds the pop-up has been up (pop-ups without an animator)
    static constexpr float kShowSeconds = 1.6f;
    // Whether the pop-up is on screen (a trigger set this frame shows from the next).
    bool IsShown() const;

    // The text of a message id as the table builds it (empty for unknown ids).
    std::string TextOf(int messageKind) const;
    // The sound of a message id ("" for none).
    static std::string SoundOf(int messageKind);

private:
    void ShowPopUp();
    // Through the audio manager (it honours the sound option); "" plays nothing.
    void PlaySound(const std::string& clip);
    std::string Value(const std::string& name) const;

    // --- Contract: the operations and dump fields, each named once -------------------
    EDGEBALL_CONTRACT(MessageManager) {
        EDGEBALL_OPERATION(MessageOn);
        EDGEBALL_FIELD(lastMessageKind);
        EDGEBALL_FIELD_READ(MessageText, DumpText);
        EDGEBALL_FIELD_AS(shown, owner.IsShown());
        EDGEBALL_FIELD(shownCount);
    }
};

}  // namespace edgeball
