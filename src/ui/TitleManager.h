#pragma once
// The title screen: title, tap-to-start line, version and warning, title music; on the
// first run a sign-up panel asks for a name, a nation and an input scheme.
#include <string>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/SingleInstance.h"
#include "platform/runtime/Contract.h"

namespace edgeball {

class Node;

class TitleManager : public Behaviour, public SingleInstance<TitleManager> {
public:
    explicit TitleManager(World& world);
    ~TitleManager() override;

    void Start() override;
    void Update() override;
    // Forgets the title's screen objects: the next title attaches its own.
    void OnSceneUnloading() override;

    // A tap anywhere on the title: sign-up on the first run, else the game.
    void ScreenClick();
    // A flag button: stores the nation (counted from 1) and repaints the flags.
    void SelectNation(int num);
    // A scheme button: 0 touch control, 1 mouse control.
    void SelectTouchKind(int num);
    // Checks name, nation and scheme in that order, then starts the game.
    void OkBtn();
    void PlayMusic(const std::string& clip);
    void PlayEfx(const std::string& clip);
    // Fills the sign-up panel's texts from the localization table.
    void UpdateText();
    void UpdateFlags();

    // Screen objects of the "Title" scene; they go with it (this object survives into "Main").
    Node* InputText = nullptr;
    Node* TitleText = nullptr;
    Node* TouchText = nullptr;
    Node* VersionText = nullptr;
    Node* InputInfoText = nullptr;
    Node* WarningText = nullptr;
    Node* UserNamePanel = nullptr;
    Node* TitleTextImage = nullptr;
    Node* InfoText01 = nullptr;
    Node* InfoText02 = nullptr;
    Node* InfoText03 = nullptr;
    Node* CheckText01 = nullptr;
    Node* CheckText02 = nullptr;
    Node* OkBtnText = nullptr;
    Node* Check01 = nullptr;
    Node* Check02 = nullptr;
    std::vector<Node*> FlagImage;
    std::vector<Node*> FlagMark;  // the ring shown on the chosen flag button, one per flag
    // Title pictures by language and the flag pictures by nation (sprite names).
    std::string TitleText_KR = "title_kr", TitleText_EN = "title_en", TitleText_JP = "title_jp";
    std::vector<std::string> Flag;
    // Sound clips.
    std::string TitleBGM = "TitleBGM", StartEfx = "StartEfx", BtnNo01Efx = "BtnNo01Efx", SelectEfx = "SelectEfx",
                PanelEfx = "PanelEfx";

    // Attaches this scene's screen objects (a survivor gets the new title's objects).
    void AttachScreen(const TitleManager& source);

private:
    void TextUpdateOnStart();
    void StartGame();
    bool InTitle() const;

    // --- Contract: the operations and dump fields, each named once -------------------
    EDGEBALL_CONTRACT(TitleManager) {
        EDGEBALL_OPERATION(ScreenClick);
        EDGEBALL_OPERATION(SelectNation);
        EDGEBALL_OPERATION(SelectTouchKind);
        EDGEBALL_OPERATION(OkBtn);
        EDGEBALL_FIELD_AS(inTitle, owner.InTitle());
    }
};

}  // namespace edgeball
