/*
 * Drives toggles, text fields, dropdowns and scroll views with simulated input and checks what
 * they report. Listeners write notes, so one string shows both which events were raised and in
 * what order. Squares are 100 pixels wide, and clicks are measured from the middle of the screen,
 * as the squares' positions are.
 */
#include "engine/testing/engine_fixture.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/toggle.h"

namespace engine {
namespace {

using ControlsTest = EngineTest;

TEST_F(ControlsTest, AToggleReportsChangesOnly) {
    Toggle& toggle = Square("toggle")->Add<Toggle>();
    toggle.on_look = Square("tick");
    toggle.on_changed.Add(owner, [&](bool on) { Note(on ? "on" : "off")(); });
    ClickAt({0, 0});
    toggle.Set(true);
    EXPECT_TRUE(toggle.on_look->Active());
    ClickAt({0, 0});
    EXPECT_FALSE(toggle.on_look->Active());
    EXPECT_EQ(TakeNotes(), "on off");
}

TEST_F(ControlsTest, OnlyTheFieldBeingEditedTakesWhatItAllows) {
    InputField &name = Square("name")->Add<InputField>(), &code = Square("code", {200, 0})->Add<InputField>();
    code.digits_only = true, code.max_length = 3;
    name.on_end_edit.Add(owner, [&](std::string text) { Note(text)(); });
    auto type = [&](const char* text) { Input::FeedText(text), RunFrames(1); };

    type("unheard");
    ClickAt({0, 0});
    type("小明"), Press(Key::Backspace);
    ClickAt({200, 0});
    type("1a2"), Press(Key::Return), type("9");
    EXPECT_EQ(TakeNotes(), "小");
    EXPECT_EQ(code.text, "12");
    // Type works without editing and obeys the same limits: with 12 there and room for 3
    // characters, just the 3 goes in.
    code.Type("345");
    EXPECT_EQ(code.text, "123");
}

TEST_F(ControlsTest, ADropdownClosesOnAChoiceOrAPressElsewhere) {
    auto made = std::make_unique<Dropdown>();
    Dropdown& dropdown = *made;
    const auto node = Square("dropdown");
    dropdown.caption = node->Add<Text>();
    dropdown.list = Square("list", {0, -100}, node);
    for (const int i : {0, 1}) {
        const auto entry = Square("entry", {0, -100 * i}, dropdown.list);
        entry->Add<Button>();
        entry->Add<Text>().Set(20 + 20 * i);
    }
    // Added last, since the dropdown hides its list and collects its entries as it comes to life.
    node->Add(std::move(made));
    dropdown.on_changed.Add(owner, [&](int index) { Note(std::to_string(index))(); });
    dropdown.on_opened.Add(owner, Note("opened"));
    dropdown.on_closed.Add(owner, Note("closed"));

    // Entry 1 lies at -100 in a list at -100, hence at -200 on the screen, but the closed list
    // takes no click.
    ClickAt({0, -200});
    EXPECT_EQ(dropdown.caption->text, "20");
    ClickAt({0, 0}), ClickAt({0, -200});
    ClickAt({0, 0}), ClickAt({500, 0});
    EXPECT_EQ(TakeNotes(), "opened 1 closed opened closed");
    EXPECT_EQ(dropdown.caption->text, "40");
}

TEST_F(ControlsTest, AScrollViewFollowsDragAndWheelAsFarAsItsContentGoes) {
    for (const bool vertical : {false, true}) {
        const Vec2 onward = vertical ? Vec2(0, 1) : Vec2(-1, 0);
        const auto viewport = Square("viewport"), content = Square("content", {}, viewport);
        for (int i = 0; i < 3; ++i) Square("card", {}, content)->Add<Button>().on_click.Add(owner, Note("click"));
        Layout& layout = content->Add<Layout>();
        layout.kind = vertical ? LayoutKind::Column : LayoutKind::Row, layout.align = LayoutAlign::Start;
        auto made = std::make_unique<ScrollView>();
        ScrollView& view = *made;
        view.content = content, view.vertical = vertical;
        viewport->Add(std::move(made));

        Drag({0, 0}, onward * 40.f);
        // Three cards of 100 in a viewport of 100 leave 200 to scroll, so a drag of 40 is 0.2 of
        // the way. The drag must not click the card under it.
        EXPECT_NEAR(view.Position(), 0.2, 1e-3);
        EXPECT_EQ(TakeNotes(), "");
        Input::FeedWheel(-5), RunFrames(1);
        EXPECT_THAT(content->position, IsAt(onward.x * 200, onward.y * 200));
        view.SetPosition(-1);
        EXPECT_THAT(content->position, IsAt(0, 0));
        viewport->DestroyNow();
    }
}

}  // namespace
}  // namespace engine
