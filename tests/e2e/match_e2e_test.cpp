// A whole match through the automation interface: the headless application, the game's
// wiring, a script that goes to the main scene, picks opponent 1, starts the challenge
// fade, turns on auto play and double speed, taps the court for the first serve, plays
// until the match has a result and takes the reward back to the lobby.
#include "e2e/scripted_game.h"

namespace edgeball::testing {
namespace {

class E2EMatch : public ScriptedGame {
protected:
    E2EMatch() { StartGame(); }

    static int Field(const nlohmann::json& dump, const std::string& name) {
        const auto& fields = dump.at("fields");
        return fields.contains(name) ? fields.at(name).get<int>() : -1;
    }

};

TEST_F(E2EMatch, AutoPlayedMatchAgainstOpponentOneEndsWithAConsistentScore) {
    Run("scene Main\n"
        "frames 2\n"
        "set currentOpponent 1\n"
        "set userName Tester\n"
        "call GameManager.FadeOut\n"  // the challenge action of the lobby
        "seconds 2.2\n"               // the fade into the match
        "call GameManager.AutoBtn\n"
        "call GameManager.TimeScaleBtn\n");
    nlohmann::json dump = Dump();
    ASSERT_EQ(dump.at("scene"), "Main");
    ASSERT_EQ(dump.at("fields").at("GameManager.isMatch"), true) << "the challenge did not start a match";
    ASSERT_EQ(Field(dump, "GameManager.maxScore"), 5);
    Run("seconds 5\n");
    ASSERT_EQ(Dump().at("fields").at("BallControll.isStart"), false) << "the first serve of a match waits for a tap";

    Run("tap 540 960\n"  // the court: the player serves
        "seconds 1\n");
    ASSERT_EQ(Dump().at("fields").at("BallControll.isStart"), true) << "the tap did not serve";

    int result = 0;
    for (int chunk = 0; chunk < 400 && result == 0; ++chunk) {  // at most 2000 game seconds
        Run("seconds 2.5\n");
        dump = Dump();
        result = Field(dump, "BallControll.matchResult");
    }
    ASSERT_TRUE(result == 1 || result == 2) << dump.dump(2);
    const int player = Field(dump, "GameManager.PlayerScore");
    const int opponent = Field(dump, "GameManager.OpponentScore");
    const int maxScore = Field(dump, "GameManager.maxScore");
    const int winner = result == 1 ? player : opponent;
    const int loser = result == 1 ? opponent : player;
    const bool plainWin = winner == maxScore && loser <= maxScore - 2;
    const bool deuceWin = winner >= maxScore && winner == loser + 2;
    EXPECT_TRUE(plainWin || deuceWin) << player << ":" << opponent << " of " << maxScore;
    EXPECT_FALSE(dump.at("fields").at("UIManager.ResultText").get<std::string>().empty());

    // The closing animation opens the result panel; taking the reward returns to the lobby.
    Run("seconds 8\n"
        "call UIManager.GetReward\n"
        "frames 2\n");
    dump = Dump();
    EXPECT_EQ(dump.at("fields").at("GameManager.isMatch"), false);
    EXPECT_EQ(dump.at("objects").at("GameManager.LobbyUI").at("active"), true);
    EXPECT_EQ(dump.at("objects").at("GameManager.MatchUI").at("active"), false);
    EXPECT_EQ(Field(dump, "GameManager.PlayerScore") + Field(dump, "GameManager.OpponentScore"), 0);
    EXPECT_TRUE(dump.at("fields").at("UIManager.ResultText").get<std::string>().empty());
    EXPECT_EQ(dump.at("profile").at("challengeRemainTime"), 60);
    EXPECT_EQ(dump.at("profile").at("maxOpponent"), result == 1 ? 2 : 1);
}

}  // namespace
}  // namespace edgeball::testing
