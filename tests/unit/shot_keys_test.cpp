// The key script's words: text with its spaces, clicks that read as two
// numbers and nothing else (finite, within SHOT_CLICK_MAX), key names, the
// cut at 2047 bytes and a zero byte ending the script early.
#include "launcher/shot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct word {
    int kind;
    std::string text;
    float x, y;
    SDL_Keycode key;
    SDL_GamepadButton button;
};

std::vector<word> parse(const std::string &script)
{
    std::vector<word> out;
    int n = shot_keys_parse(script.data(), script.size(), [](const shot_word *w, void *ctx) {
        ((std::vector<word> *)ctx)->push_back({w->kind, w->text, w->x, w->y, w->key, w->button});
    }, &out);
    EXPECT_EQ(n, (int)out.size());
    return out;
}

TEST(ShotKeys, Words)
{
    struct row { const char *script; int kind; const char *text; float x, y; } rows[] = {
        {"text:a_b__c", WORD_TEXT, "a b  c", 0, 0},
        {"text:", WORD_TEXT, "", 0, 0},
        {"text:click:1,2", WORD_TEXT, "click:1,2", 0, 0},
        {"click:480,300", WORD_CLICK, "click:480,300", 480, 300},
        {"click:-1.5,2e2", WORD_CLICK, "click:-1.5,2e2", -1.5f, 200},
        {"click:1,2,3", WORD_KEY, "click:1,2,3", 0, 0},
        {"click:1,", WORD_KEY, "click:1,", 0, 0},
        {"click:,2", WORD_KEY, "click:,2", 0, 0},
        {"click:1;2", WORD_KEY, "click:1;2", 0, 0},
        // numbers that are no point of any window are refused, not cast
        {"click:nan,nan", WORD_BAD_CLICK, "click:nan,nan", 0, 0},
        {"click:100,inf", WORD_BAD_CLICK, "click:100,inf", 0, 0},
        {"click:-INF,5", WORD_BAD_CLICK, "click:-INF,5", 0, 0},
        {"click:1e300,5", WORD_BAD_CLICK, "click:1e300,5", 0, 0},
        {"click:5,-100000.5", WORD_BAD_CLICK, "click:5,-100000.5", 0, 0},
        {"click:-100000,100000", WORD_CLICK, "click:-100000,100000", -100000, 100000},
        {"Return", WORD_KEY, "Return", 0, 0},
    };
    for (auto &r : rows) {
        auto w = parse(r.script);
        ASSERT_EQ(w.size(), 1u) << r.script;
        EXPECT_EQ(w[0].kind, r.kind) << r.script;
        EXPECT_EQ(w[0].text, r.text) << r.script;
        EXPECT_EQ(w[0].x, r.x) << r.script;
        EXPECT_EQ(w[0].y, r.y) << r.script;
    }
    EXPECT_EQ(parse("Return")[0].key, SDLK_RETURN);
    EXPECT_EQ(parse("Down")[0].key, SDLK_DOWN);
    EXPECT_EQ(parse("NoSuchKey")[0].key, SDLK_UNKNOWN);
}

// Pad words: SDL's button names and the four faces by position, in any
// case; a name nobody knows is kept for the log line.
TEST(ShotKeys, PadWords)
{
    struct row { const char *script; const char *text; SDL_GamepadButton b; } rows[] = {
        {"pad:south", "south", SDL_GAMEPAD_BUTTON_SOUTH},
        {"pad:North", "North", SDL_GAMEPAD_BUTTON_NORTH},
        {"pad:west", "west", SDL_GAMEPAD_BUTTON_WEST},
        {"pad:b", "b", SDL_GAMEPAD_BUTTON_EAST},
        {"pad:dpdown", "dpdown", SDL_GAMEPAD_BUTTON_DPAD_DOWN},
        {"pad:start", "start", SDL_GAMEPAD_BUTTON_START},
        {"pad:leftshoulder", "leftshoulder", SDL_GAMEPAD_BUTTON_LEFT_SHOULDER},
        {"pad:nosuch", "nosuch", SDL_GAMEPAD_BUTTON_INVALID},
        {"pad:", "", SDL_GAMEPAD_BUTTON_INVALID},
        {"pad:text:a", "text:a", SDL_GAMEPAD_BUTTON_INVALID},
    };
    for (auto &r : rows) {
        auto w = parse(r.script);
        ASSERT_EQ(w.size(), 1u) << r.script;
        EXPECT_EQ(w[0].kind, WORD_PAD) << r.script;
        EXPECT_EQ(w[0].text, r.text) << r.script;
        EXPECT_EQ(w[0].button, r.b) << r.script;
    }
    EXPECT_EQ(parse("text:pad:south")[0].kind, WORD_TEXT);
}

TEST(ShotKeys, SpacesCutAndZeroBytes)
{
    EXPECT_TRUE(parse("").empty());
    EXPECT_TRUE(parse("   ").empty());
    auto w = parse("  Down  Up ");
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0].text, "Down");
    EXPECT_EQ(w[1].text, "Up");

    // A zero byte ends the script; bytes after it are never read as words.
    std::string with_zero("Down\0Up", 7);
    EXPECT_EQ(parse(with_zero).size(), 1u);

    // The first 2047 bytes are kept: a word across the cut is cut too.
    std::string long_text = "text:" + std::string(3000, 'a');
    w = parse(long_text);
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].text.size(), 2047u - 5);
    std::string tail = std::string(2041, 'x') + " Return"; // 2048 bytes
    w = parse(tail);
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[1].text, "Retur");
    EXPECT_EQ(w[1].key, SDLK_UNKNOWN);

    // Any bytes at all: high bytes, control bytes.
    std::string junk;
    for (int i = 1; i < 256; i++) junk += (char)i;
    EXPECT_GE(parse(junk + junk).size(), 1u);
}

} // namespace
