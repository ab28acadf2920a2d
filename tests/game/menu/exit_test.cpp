// The exit button wants a second press within 2 s, so a stray tap keeps the app open.
#include "menu_fixture.hpp"

namespace chitayka {
namespace {

using testing::MenuFixture;

constexpr const char* kMessage = "Нажмите дважды чтобы выйти из приложения";

struct SecondPress {
    double after;  // seconds after the first press
    bool closes;
};

// GoogleTest finds this by argument lookup and names a failing case as "1.9 s" instead of dumping
// its bytes.
void PrintTo(const SecondPress& p, std::ostream* out) { *out << p.after << " s"; }

class ExitButton : public MenuFixture, public ::testing::WithParamInterface<SecondPress> {
protected:
    ExitButton() { advance(8); }
    float popUpScale() const { return menu().gui->localScale().x; }
};

TEST_P(ExitButton, ClosesOnlyOnASecondPressWithinTwoSeconds)
{
    // A tap takes two frames, so the presses lie slightly further apart than the wait: 1.9 gives
    // about 1.93 s, still inside the limit.
    std::string printed = play("tap @exitButton\nwait " + std::to_string(GetParam().after) + "\ntap @exitButton\n");
    EXPECT_EQ(backend.quitRequested(), GetParam().closes) << printed;
    if (GetParam().closes) {
        std::string closedAt = nowAsPrinted();
        // Both lines must stand together and carry the current time, since the script ends with
        // the closing tap.
        EXPECT_NE(printed.find(closedAt + " quit\n" + closedAt + " log closing\n"), std::string::npos) << printed;
    } else {
        // A late press counts as a new first press, so the message and the flag are back.
        advance(0.2);
        EXPECT_EQ(popUpScale(), 1.0f) << "the message shows again";
        EXPECT_TRUE(menu().canClose);
    }
}

INSTANTIATE_TEST_SUITE_P(Menu, ExitButton,
                         ::testing::Values(SecondPress{1.0, true}, SecondPress{1.9, true}, SecondPress{2.1, false}));

TEST_F(ExitButton, TheFirstPressShowsTheMessageForTwoSecondsAndTwoClicksAtOnce)
{
    // The fixture has already run 8 s, and the tap's two frames of 1/60 s make 8.033.
    EXPECT_EQ(play("tap @exitButton\n"),
              "8.033 sound Sounds/Effects/click 0.3\n"
              "8.033 sound Sounds/Effects/click 0.3\n");
    EXPECT_EQ(menu().guiText->text, kMessage);
    advance(0.2);
    EXPECT_EQ(popUpScale(), 1.0f);
    // With the 0.2 s above this is 2.2 s after the press, past the limit.
    advance(2.0);
    EXPECT_EQ(popUpScale(), 0.0f);
    EXPECT_FALSE(menu().canClose);
    EXPECT_FALSE(backend.quitRequested());
}

}  // namespace
}  // namespace chitayka
