#pragma once
// The "Main" scene with its lobby panels and the shipped text table, on an in-memory
// profile; panels are opened by number and tapped like a player would.
#include <memory>
#include <string>

#include "match/main_scene_fixture.h"
#include "platform/runtime/World.h"
#include "scenes/MainScene.h"
#include "scenes/MainScenePanels.h"
#include "text/LanguageManager.h"
#include "text/LanguageObject.h"
#include "ui/MyInfoManager.h"

namespace edgeball::testing {

class PanelSceneTest : public MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        ASSERT_TRUE(table.SetLangList(ReadShippedTable()));
        table.currentLanguage = [this] { return static_cast<int>(data->Language); };
        table.Register();
        SetLanguage(1);
        // The panels join the scene here unless the scene builds them itself.
        world->RegisterScene("Main", [this](World& w) {
            BuildMainScene(w, options);
            if (MyInfoManager::instance == nullptr) BuildPanels(w);
        });
    }

    void SetLanguage(int language) {
        data->Language = language;
        table.LocalizeChanged();
    }

    // The sheet of a panel number (0 info, 1 training, 2 opponents, 3 items, 6 challenge).
    Node* Sheet(int panel) const {
        switch (panel) {
            case 0: return world->FindNode("MyInfoPanel");
            case 1: return world->FindNode("TrainingPanel");
            case 2: return world->FindNode("OpponentPanel");
            case 3: return world->FindNode("ItemPanel");
            case 6: return world->FindNode("ChallengePanel");
            default: return nullptr;
        }
    }

    // Opens one panel the way its tab does (through the panel switch when the scene has
    // one), then runs a frame so the open panel refreshes.
    void Open(int panel) {
        if (world->operations.Has("PanelOnOffManager.PanelOnOff")) {
            world->operations.Call("PanelOnOffManager.PanelOnOff", panel);
        } else {
            for (int p : {0, 1, 2, 3, 6}) {
                if (Node* s = Sheet(p)) s->SetActive(p == panel);
            }
        }
        Frames(1);
    }

    static const std::string& Text(const Node* node) {
        static const std::string none = "<no text node>";
        return node != nullptr && node->text ? node->text->text : none;
    }

    void Pointer(InputEvent::Kind kind, const Node& node) {
        InputEvent e{};
        e.kind = kind;
        e.position = node.screenRect().center;
        world->input.Push(e);
    }
    void Press(const Node& node) {
        Pointer(InputEvent::Kind::PointerDown, node);
        Frames(1);
    }
    void Release(const Node& node) {
        Pointer(InputEvent::Kind::PointerUp, node);
        Frames(1);
    }
    void Tap(const Node& node) {
        Press(node);
        Release(node);
    }

    LanguageManager table;
};

}  // namespace edgeball::testing
