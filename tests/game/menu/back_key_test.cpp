// The back key on the menu presses the exit button, so two presses close the game
// as two taps do; while a side panel is open it closes the panel instead.
#include "menu_fixture.hpp"

namespace chitayka {
namespace {

using testing::MenuFixture;

constexpr const char* kMessage = "Нажмите дважды чтобы выйти из приложения";

class MenuBackKey : public MenuFixture {
protected:
    MenuBackKey() { advance(8); }
    float popUpScale() const { return menu().gui->localScale().x; }
};

TEST_F(MenuBackKey, TwicePressedWithinTwoSecondsClosesTheGame)
{
    EXPECT_EQ(play("back\n"),
              "8.017 sound Sounds/Effects/click 0.3\n"
              "8.017 sound Sounds/Effects/click 0.3\n");
    EXPECT_EQ(menu().guiText->text, kMessage);
    EXPECT_FALSE(backend.quitRequested());

    std::string printed = play("wait 1\nback\n");
    EXPECT_TRUE(backend.quitRequested());
    std::string closedAt = nowAsPrinted();
    EXPECT_NE(printed.find(closedAt + " quit\n" + closedAt + " log closing\n"), std::string::npos) << printed;
}

TEST_F(MenuBackKey, ASecondPressAfterTwoSecondsAsksAgain)
{
    play("back\nwait 2.1\nback\nwait 0.2\n");
    EXPECT_FALSE(backend.quitRequested());
    EXPECT_EQ(popUpScale(), 1.0f);
    EXPECT_TRUE(menu().canClose);
}

TEST_F(MenuBackKey, ClosesAnOpenSidePanelOnceItsTouchesAreBack)
{
    play("tap @InfoButton\n");
    // Touches wait while the panel opens: the key waits with them.
    EXPECT_EQ(play("wait 1\nback\n"), "");
    play("wait 0.5\n");
    EXPECT_EQ(play("back\n"), "9.567 sound Sounds/Effects/click 0.3\n");
    advance(1.5);
    EXPECT_EQ(alphaOf("@InfoPanel"), 0.0f);
    EXPECT_EQ(alphaOf("@menuButtonsHolder"), 1.0f);
    EXPECT_FALSE(menu().canClose) << "the exit button was not pressed";

    play("back\n");
    EXPECT_TRUE(menu().canClose) << "with the panel closed, the key asks to exit";
}

}  // namespace
}  // namespace chitayka
