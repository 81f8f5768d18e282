/*
 * Types lines into a tutorial dialog box and steps the menu world frame by frame to check the pace
 * of the letters, the effect of a skip and the number of completions. The stand counts completions
 * under a lifetime of its own, so one raised while the box is being destroyed would still be
 * counted.
 */
#include "engine/base/Lifetime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Text.h"
#include "game/MainMenu/MenuStand.h"
#include "game/Tutorial/TutorialPages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DialogBox : menutest::MenuStand {
    engine::GameObject& dialog = Make("tutorial/TutorialDialog");
    game::DialogBoxWidget& box = *dialog.GetComponent<game::DialogBoxWidget>();
    engine::ui::Text& text = *dialog.FindChild("Text")->GetComponent<engine::ui::Text>();
    int completions = 0;
    engine::Lifetime listening;  // outlives the box

    DialogBox() {
        Frames(1);
        box.OnDialogCompleted().Subscribe(listening, [this] { ++completions; });
    }
    void Type(std::string line) {
        text.text = std::move(line);
        box.StartTyping();
    }
};

TEST(DialogBoxTyping, ALetterEachTwentiethOfASecondFromTheFirstAtOnce) {
    DialogBox stand;
    stand.Type(std::string(40, 'a'));
    EXPECT_EQ(stand.text.text, "a") << "the first letter at once";
    stand.Frames(30);  // half a second
    EXPECT_NEAR(static_cast<double>(stand.text.text.size()), 11.0, 1.0);
    // Brings the total to 118 frames, about 1.97 s. The fortieth letter is due at 39 / 20 = 1.95
    // s, so completion has to wait out that letter's own twentieth and arrive at 2 s.
    stand.Frames(88);
    EXPECT_EQ(stand.completions, 0) << "40 letters take 2 s";
    stand.Frames(3);
    EXPECT_EQ(stand.completions, 1);
    EXPECT_EQ(stand.text.text, std::string(40, 'a'));
}

TEST(DialogBoxTyping, ASkipShowsTheWholeTextAndCompletesOnceEvenWhenTheBoxGoes) {
    DialogBox stand;
    const std::string line = "Thirty letters of guide speech";
    stand.Type(line);
    stand.Frames(30);
    ASSERT_LT(stand.text.text.size(), line.size());
    stand.box.SkipDialog();
    EXPECT_EQ(stand.text.text, line);
    EXPECT_EQ(stand.completions, 1);
    stand.box.SkipDialog();
    // With the 30 frames before the skip this makes 1.5 s, the time 30 letters need, so typing
    // left running would complete again about here.
    stand.Frames(60);
    stand.dialog.Destroy();
    stand.Frames(1);
    EXPECT_EQ(stand.completions, 1);
}

}  // namespace
