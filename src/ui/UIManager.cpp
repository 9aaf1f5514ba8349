#include "ui/UIManager.h"

#include <nlohmann/json.hpp>

#include "match/GameManager.h"
#include "match/MatchText.h"
#include "platform/runtime/World.h"
#include "profile/DataCtrl.h"
#include "progression/OpponentManager.h"
#include "rally/BallControll.h"
#include "rally/RaketControll.h"
#include "text/LanguageManager.h"

namespace edgeball {

UIManager* UIManager::instance = nullptr;

namespace {

void SetText(Node* node, const std::string& value) {
    if (node) node->AddText().text = value;
}

std::string Str(int entry) {
    const LanguageManager* lang = LanguageManager::languageManager;
    if (!lang || entry < 0 || static_cast<std::size_t>(entry) >= lang->str.size()) return {};
    return lang->str[static_cast<std::size_t>(entry)];
}

// Coach comment entries by outcome 1..11: the first and the second wording.
constexpr int kCoachTips[2][11] = {{166, 168, 170, 172, 174, 176, 178, 180, 181, 184, 186},
                                   {167, 169, 171, 173, 175, 177, 179, 182, 183, 185, 187}};

}  // namespace

UIManager::UIManager(World& w) : Behaviour(w, "UIManager") {
    ResultText = &fallbackResultText;
    if (instance) {
        Destroy();
        return;
    }
    instance = this;
    Bind("MatchResultPanelOnOff", [this](int) { MatchResultPanelOnOff(); });
    BindMatchResultOperations();
}

UIManager::~UIManager() {
    if (instance == this) instance = nullptr;
}

void UIManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

std::string UIManager::ChangeNumber(const std::string& numberToChange) {
    unit = UnitsFor(DataCtrl::dataCtrl ? DataCtrl::dataCtrl->Language.Get() : 1);
    return edgeball::ChangeNumber(numberToChange, unit);
}

void UIManager::Start() {
    if (exposed.empty()) {
        const std::pair<const char*, Node*> objects[] = {
            {"PlayerScoreText", PlayerScoreText}, {"OpponentScoreText", OpponentScoreText},
            {"DeuceTextObj", DeuceTextObj},       {"GamePointTextObj", GamePointTextObj},
            {"StartTextObj", StartTextObj},       {"CoachTip", CoachTip},
            {"CoachTipText", CoachTipText},       {"TipText", TipText}};
        for (auto [name, node] : objects)
            if (node) Expose(name, node);
    }
    if (!ResultText) ResultText = &fallbackResultText;
    SetText(DeuceTextObj, MatchText(kTextDeuce));
    SetText(GamePointTextObj, MatchText(kTextGamePoint));
    FeverModeOff();
    FeverModeOn();
}

void UIManager::Update() {
    const GameManager* game = GameManager::instance;
    if (game && game->MatchUI && game->MatchUI->activeSelf()) UpdateScore();
}

void UIManager::UpdateScore() {
    const GameManager* game = GameManager::instance;
    const DataCtrl* data = DataCtrl::dataCtrl;
    if (!game || !data) return;
    SetText(PlayerNameText, data->userName);
    const int opponent = data->currentOpponent;
    if (const OpponentManager* ladder = OpponentManager::instance;
        ladder && opponent >= 1 && opponent <= OpponentManager::kOpponentCount)
        SetText(OpponentNameText, ladder->OpponentName[static_cast<std::size_t>(opponent - 1)]);
    SetText(PlayerScoreText, std::to_string(game->PlayerScore));
    SetText(OpponentScoreText, std::to_string(game->OpponentScore));
}

void UIManager::CoachTipOn(int num) {
    const GameManager* game = GameManager::instance;
    if (num == 0 || !game || !game->isMatch) return;
    if (CoachTip) CoachTip->SetActive(true);
    const int wording = world.random.Range(1, 3);
    if (num >= 1 && num <= 11) SetText(CoachTipText, Str(kCoachTips[wording - 1][num - 1]));
    lastCoachTip = num;
}

void UIManager::TipTextUpdate() {
    const RaketControll* raket = RaketControll::instance;
    const BallControll* ball = BallControll::instance;
    if (!raket) return;
    int entry = 0;
    const int kind = raket->tipTextBallKind;
    if (kind == 0) entry = ball && ball->isFastServe ? 402 : ball && ball->isSpinServe ? 403 : 401;
    else if (kind >= 1 && kind <= 6) entry = 403 + kind;
    if (entry != 0) SetText(TipText, "*" + Str(410) + " " + Str(entry));
}

void UIManager::UpdateBannerPos() {}

void UIManager::DumpFields(nlohmann::json& f) const {
    f["UIManager.ResultText"] = ResultText ? ResultText->text : std::string{};
    f["UIManager.isTipTextOn"] = isTipTextOn;
    f["UIManager.isFever"] = isFever;
    f["UIManager.lvTemp"] = lvTemp;
    f["UIManager.lastCoachTip"] = lastCoachTip;
    f["UIManager.DeuceTextObj"] = DeuceTextObj && DeuceTextObj->activeSelf();
    f["UIManager.GamePointTextObj"] = GamePointTextObj && GamePointTextObj->activeSelf();
}

}  // namespace edgeball
