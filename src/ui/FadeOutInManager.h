#pragma once
// The full-screen fade between lobby and match: once its picture is shown it darkens,
// starts the match while the screen is covered, then clears and hides itself.
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/SingleInstance.h"
#include "platform/runtime/Contract.h"

namespace edgeball {

class FadeOutInManager : public Behaviour, public SingleInstance<FadeOutInManager> {
public:
    // `fadeImage` is the full-screen picture GameManager.FadeOut shows.
    FadeOutInManager(World& world, Node& fadeImage);
    ~FadeOutInManager() override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The screen is covered: starts the match and shows how many points win it.
    void GameStart();
    // The fade has cleared: hides itself and shows the start text.
    void FadeImageOff();

    Node& fadeImage;
    Node* GameInfoText = nullptr;        // the text shown on the fade
    float coverTime = 0.6f;              // seconds until the screen is covered
    float clearTime = 1.6f;              // seconds until the fade is gone
    float elapsed = 0.0f;                // seconds since the fade was shown
    bool running = false;

private:
    void SetOpacity(float alpha);

    // --- Contract: the operations and dump fields, each named once -------------------
    EDGEBALL_CONTRACT(FadeOutInManager) {
        EDGEBALL_FIELD(running);
        EDGEBALL_FIELD(elapsed);
    }
};

}  // namespace edgeball
