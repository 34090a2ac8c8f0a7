/*
 * Plays the lobby's home screen with scripted taps, keys and touches and checks what the player
 * then sees and what the profile keeps. Offline tests enter the lobby directly, put a state such
 * as tutorial progress or a pending level-up in place first, and use Restart to see what was
 * stored. The online ones talk to a scripted peer, whose rules are set before the request they
 * answer goes out. Naming, version check, tutorial offer and level-up form one queue of greetings,
 * so many checks read its step or see which panel has the back key.
 */
#include <filesystem>

#include "data/GManager.h"
#include "data/text/DataLang.h"
#include "data/text/TextKeys.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/widgets/Controls.h"
#include "playerdata/LastData.h"
#include "support/BackendTest.h"
#include "support/LayoutCheck.h"
#include "support/ScriptedPeer.h"
#include "ui/framework/Screens.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/lobby/LobbyTest.h"
#include "ui/lobby/home/Panel_LevelUp.h"
#include "ui/lobby/home/UIHitFace.h"
#include "ui/lobby/profile/Panel_PlayerName.h"
#include "ui/lobby/social/mail/Panel_Mail.h"

namespace {

using Home = LobbyTest;

TEST_F(Home, ABadNameGetsItsMessageAndChangesNothing) {
    Enter();
    const std::string before = Player()->GetPlayerName();
    // Four messages cover nine names. "  Player  " is answered like an empty field, so the outer
    // spaces do not count and the default name is no name. An inner space has its own message, and
    // the wide U+3000 counts as one too. Hyphens, markup and emoji fall under the letters rule.
    const std::string missing = Lang(LangGroup::selection, 33), spaces = Tr(Txt::string_name_no_spaces),
                      letters = Tr(Txt::string_name_letters_only), refused = Tr(Txt::string_name_refused);
    const std::pair<const char*, std::string> cases[] = {
        {"", missing},      {"   ", missing},        {"  Player  ", missing}, {"Hen-Ny", letters}, {"oldshit", refused},
        {"Hen Ny", spaces}, {"Hen\u3000Ny", spaces}, {"<b>Hen", letters},     {"🐔", letters},
    };
    for (const auto& [name, message] : cases) {
        SCOPED_TRACE(name);
        Scene::Find<InputField>()->SetText(name);
        Drive("tap Show/Btn_Ok");
        EXPECT_TRUE(SaysAnywhere(message));
        EXPECT_EQ(Player()->GetPlayerName(), before);
        // The message must be gone before the next case, since neighbouring cases expect the same
        // words and an old message would answer for the new one.
        Wait(2.1f);
        EXPECT_FALSE(Shows("PanelPlayerName/Show/Error"));
    }

    // The field takes no more than a name may have, so a long one never gets as far as the check.
    Scene::Find<InputField>()->SetText("");
    // Thirteen letters are typed and the field keeps the first twelve.
    Drive("type ThirteenChars");
    EXPECT_EQ(Scene::Find<InputField>()->GetText(), "ThirteenChar");
}

// Progress 3 with the plain Enter gives a player who has no name yet, so the naming panel opens by
// itself. Until a name is given, the back key does not close it and the lobby does not count as
// ready for joining a room.
TEST_F(Home, TheFirstNamingCannotBeDismissedAndIsNotAskedForAgain) {
    Player()->UpdateTutorialProgress(3);
    Enter();
    Drive("key Escape\nkey Escape\nkey Escape");
    EXPECT_TRUE(Lobby()->PanelPlayerName()->IsOpen());
    EXPECT_FALSE(Lobby()->CheakJoinRoomShow());
    Drive("type Still");  // The field still hears the keys.
    EXPECT_EQ(Scene::Find<InputField>()->GetText(), "Still");

    Scene::Find<InputField>()->SetText("");
    // Twelve letters are the longest name the field lets through, so this also checks the limit
    // from its inner side.
    Drive("tap NameInput\ntype TwelveLetter\nkey Enter\nwait 0.5\nexpect-text Show/Name/Text TwelveLetter");
    EXPECT_FALSE(Shows("PanelGameMode/Show")) << "the same Enter pressed the play button";
    EXPECT_TRUE(Lobby()->CheakJoinRoomShow());
    EXPECT_EQ(GameData::GManager::Instance().lastScene, SceneType::selection);

    // The name was stored, so the new run has no greeting left to show.
    Restart();
    Enter();
    EXPECT_FALSE(UIHitFace::Instance()->IsHitFaceTime());

    // Setting the name directly goes round the field's limit. With thirteen characters it is one
    // too long, and the next entry to the lobby asks for a name again.
    Player()->Net_SetPlayerName("ThirteenChars", {});
    Enter();
    EXPECT_TRUE(Lobby()->PanelPlayerName()->IsOpen());
}

// Opens the panel by hand with false, the rename, in three states: without a grant, with a grant
// given before a restart, and after that grant was spent.
TEST_F(Home, ARenameTakesAGrantWhichOutlastsARestartAndIsUsedUp) {
    EnterAsRegular();
    Lobby()->PanelPlayerName()->PanelShow(false);
    // Enter must not get round the hidden Ok button: without a grant the typed name goes nowhere
    // and the old one stays.
    Drive("wait 0.5\ntap NameInput\ntype Sneaky\nkey Enter");
    EXPECT_FALSE(Lobby()->PanelPlayerName()->Show()->Child("Btn_Ad")->ActiveInHierarchy())
        << "no video to show, so no button promises one";
    EXPECT_FALSE(Lobby()->PanelPlayerName()->Show()->Child("Btn_Ok")->ActiveInHierarchy());
    EXPECT_EQ(Player()->GetPlayerName(), "Clucky");
    // The grant is given just before the restart, so the rename that follows can succeed only if
    // the grant was stored.
    Lobby()->PanelPlayerName()->SetChanceNameState(true);

    Restart();
    Enter();
    Lobby()->PanelPlayerName()->PanelShow(false);
    Drive("wait 0.5\ntap NameInput\ntype Peck\ntap Show/Btn_Ok");
    EXPECT_EQ(Player()->GetPlayerName(), "Peck");
    Lobby()->PanelPlayerName()->PanelShow(false);
    Drive("wait 0.5");
    EXPECT_FALSE(Lobby()->PanelPlayerName()->Show()->Child("Btn_Ad")->ActiveInHierarchy());
    // A rename, unlike the first naming, can be left with the back key.
    Drive("key Escape");
    EXPECT_FALSE(Lobby()->PanelPlayerName()->IsOpen());
}

TEST_F(Home, TheProfileOffersARenameOnlyWithAGrant) {
    EnterAsRegular();
    Drive("tap ModuleMain/Show/Name\nwait 0.5");
    EXPECT_FALSE(Shows("PanelPlayerData/Show/Card/Btn_Name")) << "no grant, and no video to earn one";
    Drive("key Escape\nwait 0.3");
    // The profile is closed before the grant is given and opened again after it, so its button is
    // judged on a fresh opening.
    Lobby()->PanelPlayerName()->SetChanceNameState(true);
    Drive("tap ModuleMain/Show/Name\nwait 0.5\ntap Card/Btn_Name\nwait 0.5");
    EXPECT_TRUE(Shows("PanelPlayerName/Show/Btn_Ok"));
}

// Progress 2 adds the tutorial offer to the queue, so three pop-ups are due at once: the naming,
// the offer and the level-up. Each must wait until the one before it is answered.
TEST_F(Home, ThePopUpsComeInTurnAndTheLevelUpHoldsForTwoSeconds) {
    Player()->UpdateTutorialProgress(2);
    PlayerData::LastData::Instance()->levelUp = {true, 1};
    Enter();
    Drive("type Hen\nkey Enter\nwait-for PanelToBeginer/Show 1\nwait 0.5");
    EXPECT_FALSE(Shows("PanelLevelUp/Show"));
    // The record counts levels from 0 and the panel from 1, so a level-up to 1 reads as 2.
    Drive("tap Btn_NotEnter\nwait-for PanelLevelUp/Show 1\nexpect-text level_up_text 2");

    // About one second in, a tap and the back key must both be ignored. After one second more the
    // back key closes the panel.
    Drive("wait 1\ntap PanelLevelUp/Back\nkey Escape");
    EXPECT_TRUE(Shows("PanelLevelUp/Show"));
    Drive("wait 1\nkey Escape\nwait 0.1");
    EXPECT_FALSE(UIHitFace::Instance()->IsHitFaceTime());
    // Closing the panel clears the record, or the same level-up would be told again on the next
    // entry.
    EXPECT_FALSE(PlayerData::LastData::Instance()->levelUp.isUp);
    // With the queue empty the back key reaches the home page itself, which answers with the quit
    // dialog.
    Drive("key Escape\nwait-for PanelAndroidQuit/Show 1");
}

// The first Enter falls within the two seconds' hold and must change nothing. The second closes
// the panel, and the play button beneath, which also takes Enter, must not act on that same press.
TEST_F(Home, TheEnterThatClosesTheLevelUpStartsNothingElse) {
    PlayerData::LastData::Instance()->levelUp = {true, 4};
    EnterAsRegular();
    Drive("key Enter\nwait 2");
    EXPECT_TRUE(LayoutIsSound({}, "level-up"));
    Drive("key Enter\nwait 0.1");
    EXPECT_FALSE(Shows("PanelLevelUp/Show") || Shows("PanelGameMode/Show"));
}

// A greeting that comes while the player is on another screen waits for the home page, rather than lying hidden
// under that screen, where it would take the back key.
TEST_F(Home, TheGreetingsWaitWhileAnotherScreenIsOnTop) {
    EnterAsRegular();
    Screens::Get<Panel_Mail>()->PanelShow();
    PlayerData::LastData::Instance()->levelUp = {true, 4};
    UIHitFace::Instance()->Init(Lobby()->UI_PlayerMain());  // The lobby entered again, with a level up to tell.
    Drive("wait 2");
    // Step 0 means that the queue has not begun. It starts once the back key has closed the mail
    // and the home page is on top again.
    EXPECT_EQ(UIHitFace::Instance()->HitFaceStep(), 0);
    EXPECT_FALSE(Shows("PanelLevelUp/Show"));
    Drive("key Escape\nwait-for PanelLevelUp/Show 3");
    EXPECT_FALSE(Shows("PanelMail/Show"));
}

// A desktop player is told to click or press a key; once a finger has touched the screen, to tap.
TEST_F(Home, TheLevelUpsHintSpeaksToTheMouseAndKeysOrToTheFinger) {
    PlayerData::LastData::Instance()->levelUp = {true, 4};
    EnterAsRegular();
    Drive("wait 2.1\nexpect-text level_up_an/Text_03 Click, or press Space, to go on\nkey Enter\nwait 0.5");
    ASSERT_FALSE(Shows("PanelLevelUp/Show"));

    // The panel is opened a second time because the hint must now follow a touch. The touch comes
    // within the hold, so it changes the words without closing the panel.
    Lobby()->PanelLevelUp()->PanelShow(5);
    Drive("wait 0.5");
    const Vec2 middle = Vec2{Screen::Size()} / 2.0f;
    Input::Feed::PointerDown(0, middle);  // Too early to close it.
    Input::Feed::PointerUp(0, middle);
    Drive("wait 2\nexpect-text level_up_an/Text_03 Tap anywhere to go on");
    EXPECT_TRUE(LayoutIsSound({}, "level-up-touch"));

    // The texts that screens set in code choose their words by the same rule, in every language.
    struct HandsText {
        TextKey mouseAndKeys, finger;
        std::string_view clicked, tapped;  // As each form says it in English.
    };
    const HandsText texts[] = {
        {Txt::string_guide_season01, Txt::string_guide_season01_touch, "Click here", "Tap here"},
        {Txt::string_bulletin_limit_tip, Txt::string_bulletin_limit_tip_touch, "Click a lit day", "Tap a lit day"},
        {Txt::string_prompt_shakeDog, Txt::string_prompt_shakeDog_touch, "Keep pressing Space", "Keep tapping"},
    };
    // Asks for each text by its pair of keys and compares it with the single key that the last
    // input calls for. The English fragments guard against a pair whose two forms say the same.
    const auto expectWordsFor = [&](bool finger) {
        for (const auto language :
             {DataLang::LangType::english, DataLang::LangType::chinese, DataLang::LangType::chinaTrad}) {
            DataLang::SetLanguage(language);
            for (const HandsText& text : texts) {
                SCOPED_TRACE(Format("{0} in {1}", text.mouseAndKeys.key, EnumName(language)));
                const std::string words = Tr(text.mouseAndKeys, text.finger);
                EXPECT_EQ(words, Tr(finger ? text.finger : text.mouseAndKeys));
                if (language == DataLang::LangType::english) {
                    EXPECT_THAT(words, testing::HasSubstr(finger ? text.tapped : text.clicked));
                }
            }
            // Both Chinese scripts write the space key as 空格, so one search serves for the two:
            // the word must be there for the keys and absent for the finger.
            const std::string dog = Tr(Txt::string_prompt_shakeDog, Txt::string_prompt_shakeDog_touch);
            if (language != DataLang::LangType::english) {
                EXPECT_EQ(dog.find("空格") != std::string::npos, !finger);
            }
        }
        DataLang::SetLanguage(DataLang::LangType::english);
    };
    // The last input is still the touch fed above, so the finger's words are due first.
    expectWordsFor(true);
    Drive("key Enter\nwait 0.1");  // A key speaks to the mouse and keys again.
    expectWordsFor(false);
}

TEST_F(Home, TheHeaderShowsTheLevelAndFollowsTheProfile) {
    // 40 points complete the first level and the other 35 are half of the 70 that the second
    // takes, hence level 2 and a bar at 0.5.
    Player()->Net_AddPlayerExp(40 + 35, {});
    EnterAsRegular();
    Drive("expect-text Name/Level Lv. 2");
    EXPECT_FLOAT_EQ(Scene::Find("Name/Level/Bar")->Require<Image>()->fillAmount, 0.5f);

    const auto avatar = Scene::Find("Name/Avatar/Image")->Require<Image>();
    const Sprite before = avatar->sprite;
    // The lobby is not entered again here, so the header has to pick up the new avatar while it is
    // shown.
    Player()->Net_SetPlayerAvatar(1, {});
    EXPECT_FALSE(avatar->sprite == before);
}

class OnlineHome : public BackendTest {
protected:
    // The client's object is kept across scenes, or loading the lobby would take the connection
    // with it. The scene the player comes from is set before the load, because it decides whether
    // the lobby asks for the version.
    void Enter(SceneType from) {
        db->object->KeepAcrossScenes();
        GameData::GManager::Instance().lastScene = from;
        LoadScene("selection");
        Wait(0.5f);
    }
};

TEST_F(OnlineHome, AnOldVersionHoldsTheLobbyUnlessTheStartSceneHasJustChecked) {
    // A text other than "ok" names a newer version. The queue then stays at step 1 and the play
    // button is dead; a step above 1 means that the check is behind.
    peer.When(DBMsgType::CheckVersionReq).Answer(DBMsgType::CheckVersionRes, "too old");
    Enter(SceneType::levelEnd);
    EXPECT_TRUE(Scene::Find("PanelVersion/Show"));
    EXPECT_EQ(UIHitFace::Instance()->HitFaceStep(), 1);
    EXPECT_FALSE(Scene::Find("Btn_PlayGame")->Require<Button>()->interactable);

    Enter(SceneType::start);
    EXPECT_FALSE(Scene::Find("PanelVersion/Show"));
    EXPECT_GT(UIHitFace::Instance()->HitFaceStep(), 1);
}

// Only a text names a newer version: an empty or damaged answer is dropped, fails the check at once, and the check is
// asked again on the working link.
TEST_F(OnlineHome, AnEmptyOrDamagedVersionAnswerTellsOfNoNewVersion) {
    // In turn: nothing at all, bytes that are not UTF-8, a good word followed by a zero byte, and
    // a text with a line break.
    for (const Bytes& answer : {Bytes{}, Hex("FF FE 41"), Utf8("ok") + Hex("00"), Utf8("21\n")}) {
        SCOPED_TRACE(answer.size());
        Restart();
        // Requests of the case before are forgotten, so the count of two below is this case's own:
        // the dropped answer and the repeat that gets "ok".
        peer.ForgetReceived();
        int asked = 0;
        peer.When(DBMsgType::CheckVersionReq).AnswerFrame([&asked, answer](const Bytes&) {
            return ScriptedPeer::Frame{static_cast<int32_t>(DBMsgType::CheckVersionRes),
                                       asked++ == 0 ? answer : Utf8("ok")};
        });
        StartClient();
        Enter(SceneType::levelEnd);
        Wait(2);
        EXPECT_EQ(peer.Payloads(DBMsgType::CheckVersionReq).size(), 2);
        EXPECT_FALSE(Scene::Find("PanelVersion/Show"));
        EXPECT_GT(UIHitFace::Instance()->HitFaceStep(), 1);
    }
}

// No rule answers the version request, so the peer stays silent. The first timeout leads to a
// second request from the lobby; the second loads the first scene, here an empty one written for
// the test, and the client is gone with the restart.
TEST_F(OnlineHome, AVersionCheckThatTimesOutTwiceRestartsTheGame) {
    WriteAsset("Scenes/frist.xml", "<Scene/>");
    Enter(SceneType::levelEnd);
    WaitForTimeout();
    EXPECT_EQ(Scene::Name(), "selection");
    EXPECT_EQ(peer.Payloads(DBMsgType::CheckVersionReq).size(), 2);
    WaitForTimeout();
    EXPECT_EQ(Scene::Name(), "frist");
    EXPECT_FALSE(db);
}

}  // namespace

namespace {

// A newcomer's lobby, then a backend that takes the name.
class OnlineNaming : public LobbyTest {
protected:
    void GoOnline() {
        // The rules stand before the client exists, so its first requests already find an answer.
        peer.When(DBMsgType::KeepAliveReq).Answer(DBMsgType::KeepAliveRes, Bytes{1});
        peer.When(DBMsgType::CheckVersionReq).Answer(DBMsgType::CheckVersionRes, "ok");
        peer.When(DBMsgType::GetPlayerDataReq).Answer(DBMsgType::GetPlayerDataRes, "PID=7\nAccount=7\nCoin=500\n");
        peer.KeepPaceWith([this] { return db ? db->GetClient() : nullptr; });
        const Ref<SceneObject> host = SceneObject::Create("DBServer");
        host->tag = DBClient::Tag;
        db = host->Add<DBClient>();
        // The port must be set before Step lets the client run, for it to reach this test's peer.
        db->ServerPort = peer.Port();
        Step(2);
        // Drops the offline player's data and fetches the backend's record, which holds no name,
        // so the naming panel stays open.
        Player()->ResetPDManager();
        Player()->Net_GetPlayerData({});
        Wait(0.5f);
    }

    ScriptedPeer peer;
    Ref<DBClient> db;
};

// A first name typed online and sent with Enter is stored, or refused with a word that says why, the name still in
// the field for another try; a server that stays silent ends the wait with the failure's word.
TEST_F(OnlineNaming, AFirstNameSentWithEnterIsStoredOrRefusedWithAWord) {
    struct Case {
        const char* answer;
        double after;  // Below 0: no answer.
        // Empty when the name must be stored, otherwise the message the player must see.
        std::optional<NumberedText> word;
    };
    const Case cases[] = {
        {"ok", 0, {}},
        {"ok", 1, {}},
        {"the name Henny is taken", 0.5, Txt::selection_30},
        {"error", 0, Txt::selection_31},
        {"", -1, Txt::selection_31},
    };
    for (const auto& [answer, after, word] : cases) {
        SCOPED_TRACE(Format("{0} after {1} s", answer, after));
        // Each case needs a newcomer, so the data of the last one is wiped. The engine goes before
        // its files, and Restart then builds a new one on the empty directory.
        engine.reset();
        std::filesystem::remove_all(options.dataDir);
        Restart();
        Player()->UpdateTutorialProgress(3);
        Enter();
        GoOnline();
        const auto naming = Lobby()->PanelPlayerName();
        ASSERT_TRUE(naming->IsOpen());
        ScriptedPeer::Rule& rule = peer.When(DBMsgType::ChangeNameReq);
        // A negative delay leaves the rule without an answer, which is the silent server.
        if (after >= 0) rule.Answer(DBMsgType::ChangeNameRes, answer).After(after);
        // Counted before Enter is pressed, since the peer is shared by the cases; the name must be
        // sent exactly once.
        const size_t sent = peer.Payloads(DBMsgType::ChangeNameReq).size();
        Drive("tap NameInput\ntype Henny\nkey Enter\nwait 0.2");
        EXPECT_EQ(peer.Payloads(DBMsgType::ChangeNameReq).size(), sent + 1);
        // The limit has to be longer than the client's own timeout, which ends the wait in the
        // silent case.
        EXPECT_TRUE(WaitUntil([] { return !Panel_Delay::Instance()->IsOpen(); }, 17)) << "the wait ends";
        if (!word) {
            EXPECT_EQ(Player()->GetPlayerName(), "Henny");
            EXPECT_FALSE(naming->IsOpen());
            continue;
        }
        EXPECT_TRUE(SaysAnywhere(Tr(*word)));
        EXPECT_TRUE(naming->IsOpen());
        EXPECT_EQ(naming->nameInput->GetText(), "Henny");
        EXPECT_NE(Player()->GetPlayerName(), "Henny");
    }
}

}  // namespace
