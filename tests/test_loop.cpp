// The fixed time step, event routing by Game state, and name-entry typing.
#include "app/loop.h"
#include "app/name_entry.h"
#include "data/results.h"
#include "data/settings.h"
#include "puzzle/puzzle.h"
#include "screens/map.h"
#include "text/language.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

SDL_Event key(SDL_Keycode sym, Uint16 mod = 0, Uint8 repeat = 0) {
    SDL_Event e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

SDL_Event button(Uint32 type, Uint8 which, int x = 500, int y = 400) {
    SDL_Event e = {};
    e.type = type;
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event text(const char* t) {
    SDL_Event e = {};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", t);
    return e;
}

class Loop : public ::testing::Test {
protected:
    void SetUp() override {
        loop_init(nullptr, false);
        set_language(0);
        if (name_entry_active()) finish_name_entry();
        set_game_state(STATE_TITLE);
    }
    void enter_name_mode() {
        set_game_state(STATE_PUZZLE);
        remembered_name()[0] = 0;
        start_name_entry(0);
        ASSERT_TRUE(name_entry_active());
    }
};

TEST_F(Loop, OneSecondFrameRunsFifteenStepsAndDropsTheRest) {
    EXPECT_EQ(advance_time(1.0), 15);
    EXPECT_NEAR(accumulated_time(), 0.0, 1e-9);
    EXPECT_EQ(tick_counter(), 15);
    EXPECT_EQ(advance_time(1.0 / 120.0), 0);
    EXPECT_EQ(advance_time(1.0 / 120.0), 1);
    EXPECT_EQ(tick_counter(), 16);
}

TEST_F(Loop, StepsFollowRealTimeNotFrames) {
    int steps = 0;
    for (int i = 0; i < 600; ++i) steps += advance_time(1.0 / 240.0);   // 2.5 s at 240 frames
    EXPECT_NEAR(steps, 150, 1);
}

struct KeyCase {
    const char* what;
    GameState state;
    int paused;
    SDL_Keycode sym;
    Uint16 mod;
    GameState want_state;
    int want_paused;
};

TEST_F(Loop, KeyTableByState) {
    const KeyCase cases[] = {
        {"Return on the title goes to the map", STATE_TITLE, 0, SDLK_RETURN, 0, STATE_MAP, 0},
        {"keypad Enter on the title too", STATE_TITLE, 0, SDLK_KP_ENTER, 0, STATE_MAP, 0},
        {"Alt+Return on the title stays", STATE_TITLE, 0, SDLK_RETURN, KMOD_LALT, STATE_TITLE, 0},
        {"P on the title does nothing", STATE_TITLE, 0, SDLK_p, 0, STATE_TITLE, 0},
        {"P on the map does nothing", STATE_MAP, 0, SDLK_p, 0, STATE_MAP, 0},
        {"P pauses the puzzle", STATE_PUZZLE, 0, SDLK_p, 0, STATE_PUZZLE, 1},
        {"P resumes the puzzle", STATE_PUZZLE, 1, SDLK_p, 0, STATE_PUZZLE, 0},
        {"Escape on the puzzle goes to the map", STATE_PUZZLE, 0, SDLK_ESCAPE, 0, STATE_MAP, 0},
        {"Escape on a paused puzzle too", STATE_PUZZLE, 1, SDLK_ESCAPE, 0, STATE_MAP, 0},
        {"Escape on the map goes to the title", STATE_MAP, 0, SDLK_ESCAPE, 0, STATE_TITLE, 0},
        {"Return on an unfinished puzzle does nothing", STATE_PUZZLE, 0, SDLK_RETURN, 0, STATE_PUZZLE, 0},
        {"Return on the map does nothing", STATE_MAP, 0, SDLK_RETURN, 0, STATE_MAP, 0},
        {"L on the map does nothing", STATE_MAP, 0, SDLK_l, 0, STATE_MAP, 0},
    };
    for (const KeyCase& c : cases) {
        loop_init(nullptr, false);
        set_game_state(c.state);
        set_pause_flag(c.paused);
        set_tick_counter(77);
        handle_event(key(c.sym, c.mod));
        EXPECT_EQ(game_state(), c.want_state) << c.what;
        EXPECT_EQ(pause_flag(), c.want_paused) << c.what;
        if (c.want_state == STATE_TITLE && c.state == STATE_MAP) {
            EXPECT_EQ(tick_counter(), 0) << c.what;
        }
        EXPECT_FALSE(quit_requested()) << c.what;
    }
}

TEST_F(Loop, EscapeOnTheTitleQuits) {
    handle_event(key(SDLK_ESCAPE));
    EXPECT_TRUE(quit_requested());
}

TEST_F(Loop, WindowCloseQuitsFromAnyScreen) {
    for (GameState state : {STATE_TITLE, STATE_MAP, STATE_PUZZLE}) {
        loop_init(nullptr, false);
        set_game_state(state);
        SDL_Event e = {};
        e.type = SDL_QUIT;
        handle_event(e);
        EXPECT_TRUE(quit_requested());
    }
}

TEST_F(Loop, HeldKeyRepeatsAreIgnored) {
    set_game_state(STATE_PUZZLE);
    handle_event(key(SDLK_p));
    handle_event(key(SDLK_p, 0, 1));
    handle_event(key(SDLK_p, 0, 1));
    EXPECT_EQ(pause_flag(), 1);
}

TEST_F(Loop, FullscreenAndMusicWorkOnEveryScreen) {
    for (GameState state : {STATE_TITLE, STATE_MAP, STATE_PUZZLE}) {
        loop_init(nullptr, state == STATE_MAP);   // the map case starts fullscreen
        set_game_state(state);
        bool start = fullscreen_flag();
        handle_event(key(SDLK_F11));
        EXPECT_NE(fullscreen_flag(), start);
        handle_event(key(SDLK_F11));
        EXPECT_EQ(fullscreen_flag(), start);
        handle_event(key(SDLK_RETURN, KMOD_RALT));
        EXPECT_NE(fullscreen_flag(), start);
        EXPECT_EQ(music_flag(), 1);
        handle_event(key(SDLK_m));
        EXPECT_EQ(music_flag(), 0);
        handle_event(key(SDLK_m));
        EXPECT_EQ(music_flag(), 1);
        EXPECT_EQ(game_state(), state);
    }
}

TEST_F(Loop, LanguageKeyStepsOnTheTitleOnly) {
    set_language(0);
    handle_event(key(SDLK_l, KMOD_LSHIFT));
    EXPECT_EQ(current_language(), 31);
    handle_event(key(SDLK_l));
    EXPECT_EQ(current_language(), 0);
    handle_event(key(SDLK_l));
    EXPECT_EQ(current_language(), 1);
    set_game_state(STATE_MAP);
    handle_event(key(SDLK_l));
    EXPECT_EQ(current_language(), 1);
    set_game_state(STATE_PUZZLE);   // L goes to the puzzle there
    handle_event(key(SDLK_l));
    EXPECT_EQ(current_language(), 1);
}

TEST_F(Loop, PointerRouting) {
    handle_event(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT));
    EXPECT_EQ(game_state(), STATE_TITLE) << "right button ignored on the title";
    handle_event(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT));
    EXPECT_EQ(game_state(), STATE_TITLE) << "a release does not leave the title";
    handle_event(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
    EXPECT_EQ(game_state(), STATE_MAP);
}

TEST_F(Loop, PausedPuzzleTakesNoSteps) {
    set_game_state(STATE_PUZZLE);
    set_pause_flag(1);
    advance_time(0.1);
    EXPECT_EQ(tick_counter(), 6) << "the tick counter runs whatever the state";
}

TEST_F(Loop, NameEntryTyping) {
    enter_name_mode();
    handle_event(text("abcdefghij"));   // ten 1-byte characters
    handle_event(text("klmn"));
    handle_event(text("ø"));            // 2 bytes: 16 > 15, dropped
    EXPECT_STREQ(name_buffer(), "abcdefghijklmn");
    handle_event(text("o"));
    EXPECT_STREQ(name_buffer(), "abcdefghijklmno");
    handle_event(text("p"));
    EXPECT_STREQ(name_buffer(), "abcdefghijklmno");
    for (int i = 0; i < 4; ++i) handle_event(key(SDLK_BACKSPACE));
    EXPECT_STREQ(name_buffer(), "abcdefghijk");

    handle_event(key(SDLK_BACKSPACE));
    handle_event(key(SDLK_BACKSPACE));
    handle_event(text("ø"));
    EXPECT_STREQ(name_buffer(), "abcdefghiø");
    handle_event(key(SDLK_BACKSPACE));
    EXPECT_STREQ(name_buffer(), "abcdefghi") << "Backspace removes both bytes of ø";
    handle_event(key(SDLK_BACKSPACE, 0, 1));
    EXPECT_STREQ(name_buffer(), "abcdefghi") << "a held Backspace removes one character only";

    // Keys do nothing else during name entry: P types, F11 and M are ignored.
    handle_event(key(SDLK_p));
    handle_event(key(SDLK_m));
    handle_event(key(SDLK_F11));
    EXPECT_EQ(pause_flag(), 0);
    EXPECT_EQ(music_flag(), 1);
    EXPECT_FALSE(fullscreen_flag());
    EXPECT_TRUE(name_entry_active());
}

TEST_F(Loop, CommitsAreTakenAsFarAsWholeCharactersFit) {
    struct Case { const char* before; const char* commit; const char* after; };
    const Case cases[] = {
        {"", "山田花子", "山田花子"},                       // 12 bytes, whole
        {"", "山田花子桜花", "山田花子桜"},                  // 18 bytes: five characters
        {"Karen ", "Blixen", "Karen Blixen"},
        {"abcdefghijklmn", "e\xCC\x81", "abcdefghijklmn"},  // e stays with its accent
        {"abcdefghijkl", "e\xCC\x81", "abcdefghijkle\xCC\x81"},
        {"abcdefghijklm", "नमस्ते", "abcdefghijklm"},
        {"ab", "नमस्ते", "abनमस्"},                  // 13 bytes left: not before the vowel sign
    };
    for (const Case& c : cases) {
        enter_name_mode();
        handle_event(text(c.before));
        handle_event(text(c.commit));
        EXPECT_STREQ(name_buffer(), c.after) << c.before << " + " << c.commit;
        EXPECT_LE(std::strlen(name_buffer()), 15u);
        finish_name_entry();
    }
    // After a commit taken in part, what follows is not typed until an erase.
    enter_name_mode();
    handle_event(text("山田花子桜花"));
    handle_event(text("x"));
    EXPECT_STREQ(name_buffer(), "山田花子桜");
    handle_event(key(SDLK_BACKSPACE));
    handle_event(text("x"));
    EXPECT_STREQ(name_buffer(), "山田花子x");
}

SDL_Event editing(const char* t) {
    SDL_Event e = {};
    e.type = SDL_TEXTEDITING;
    std::snprintf(e.edit.text, sizeof e.edit.text, "%s", t);
    return e;
}

TEST_F(Loop, CompositionIsShownUntilCommittedAndOwnsTheEditingKeys) {
    enter_name_mode();
    handle_event(text("Yuki "));
    handle_event(editing("さくら"));
    EXPECT_STREQ(name_composition(), "さくら");
    EXPECT_STREQ(name_buffer(), "Yuki ") << "a composition is not part of the name";
    for (SDL_Keycode k : {SDLK_RETURN, SDLK_KP_ENTER, SDLK_BACKSPACE, SDLK_ESCAPE}) handle_event(key(k));
    EXPECT_TRUE(name_entry_active()) << "Enter and Escape are the input method's while it composes";
    EXPECT_STREQ(name_buffer(), "Yuki ");
    // A long composition arrives whole in an extended event, which the loop frees.
    SDL_Event ext = {};
    ext.type = SDL_TEXTEDITING_EXT;
    ext.editExt.text = SDL_strdup("さくらさくらさくらさくら");
    handle_event(ext);
    EXPECT_STREQ(name_composition(), "さくらさくらさくらさくら");
    handle_event(text("桜"));
    EXPECT_STREQ(name_buffer(), "Yuki 桜");
    EXPECT_STREQ(name_composition(), "") << "the commit ends the composition";
    handle_event(editing("か"));
    handle_event(editing(""));
    EXPECT_STREQ(name_composition(), "");
    handle_event(key(SDLK_BACKSPACE));
    EXPECT_STREQ(name_buffer(), "Yuki ");
    handle_event(key(SDLK_RETURN));
    EXPECT_FALSE(name_entry_active());
    EXPECT_STREQ(remembered_name(), "Yuki ");
}

TEST_F(Loop, BackspaceOnContinuationBytesOnlyLeavesThemAlone) {
    enter_name_mode();
    std::strcpy(name_buffer(), "\x80\x80");
    handle_event(key(SDLK_BACKSPACE));
    EXPECT_STREQ(name_buffer(), "\x80\x80");
    name_buffer()[0] = 0;
    handle_event(key(SDLK_BACKSPACE));
    EXPECT_STREQ(name_buffer(), "");
}

TEST_F(Loop, NameEntryEndsOnReturnEnterEscapeOrPress) {
    const SDL_Event enders[] = {key(SDLK_RETURN), key(SDLK_KP_ENTER), key(SDLK_ESCAPE),
                                button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT)};
    for (const SDL_Event& e : enders) {
        enter_name_mode();
        handle_event(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT));
        EXPECT_TRUE(name_entry_active()) << "a release is ignored";
        handle_event(e);
        EXPECT_FALSE(name_entry_active());
        EXPECT_EQ(game_state(), STATE_MAP);
    }
}

TEST_F(Loop, TextOutsideNameEntryIsIgnored) {
    name_buffer()[0] = 0;
    handle_event(text("x"));
    EXPECT_STREQ(name_buffer(), "");
}

SDL_Event window_event(Uint8 which) {
    SDL_Event e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    return e;
}

// A finished puzzle of 12 pieces at place 3, elapsed ticks after its last
// piece, with a time that makes the empty list.
void finished_puzzle(int since_last_piece) {
    Puzzle& p = puzzle_for_tests();
    p.place = 3;
    p.piece_count = 12;
    p.completed = true;
    p.finish_ticks = 4000;
    p.elapsed_ticks = since_last_piece;
}

TEST_F(Loop, ClicksConfirmNameEntryOnlyAfterTheFirstSecond) {
    struct Case {
        const char* what;
        int since_last_piece;
        SDL_Event event;
        bool confirms;
    };
    const Case cases[] = {
        {"a click with the last piece", 0, button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), false},
        {"a click half a second on", 30, button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), false},
        {"a click at one second", 60, button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), false},
        {"a click after one second", 61, button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), true},
        {"Return at once", 0, key(SDLK_RETURN), true},
        {"Escape at once", 0, key(SDLK_ESCAPE), true},
    };
    for (const Case& c : cases) {
        read_results("");
        enter_name_mode();
        finished_puzzle(c.since_last_piece);
        handle_event(c.event);
        EXPECT_EQ(name_entry_active(), !c.confirms) << c.what;
        EXPECT_EQ(game_state(), c.confirms ? STATE_MAP : STATE_PUZZLE) << c.what;
    }
}

TEST_F(Loop, QuittingDuringNameEntryKeepsTheTime) {
    struct Case {
        const char* what;
        const char* remembered;
        const char* typed;   // the name buffer at the quit
        const char* stored;
    };
    const Case cases[] = {
        {"the name typed so far", "", "Ad", "Ad"},
        {"the remembered name, offered and left", "Karen", nullptr, "Karen"},
        {"nothing: Pibo", "", "", "Pibo"},
    };
    for (const Case& c : cases) {
        read_results("");
        set_game_state(STATE_PUZZLE);
        std::snprintf(remembered_name(), NAME_SIZE, "%s", c.remembered);
        finished_puzzle(10);
        start_name_entry(0);
        if (c.typed) std::snprintf(name_buffer(), NAME_SIZE, "%s", c.typed);
        keep_pending_entry();
        EXPECT_FALSE(name_entry_active()) << c.what;
        EXPECT_EQ(best_entries(3, 0)[0].time, 4000) << c.what;
        EXPECT_STREQ(best_entries(3, 0)[0].name, c.stored) << c.what;
    }
    // Without an open entry nothing is stored.
    read_results("");
    keep_pending_entry();
    EXPECT_EQ(best_entries(3, 0)[0].time, 0);
}

// The results file keeps the mascot where its walk on the map has brought it.
TEST_F(Loop, ResultsKeepWhereTheMascotWalked) {
    char tmpl[] = "/tmp/tavlio_loop_XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    const std::string path = dir + "/resultater.txt";
    read_results(path.c_str());
    set_map_mascot_position(MASCOT_START_X, MASCOT_START_Y);
    set_game_state(STATE_MAP);
    map_preselect(20, 12);
    for (int i = 0; i < 20; ++i) fixed_step();
    ASSERT_TRUE(map_walking());
    ASSERT_NE(map_mascot_x(), MASCOT_START_X);
    write_results();
    char want[64];
    std::snprintf(want, sizeof want, "pibo %.0f %.0f\n", map_mascot_x(), map_mascot_y());
    std::ifstream f(path);
    std::stringstream text;
    text << f.rdbuf();
    EXPECT_EQ(text.str(), want);
    read_results("");
    std::remove(path.c_str());
    rmdir(dir.c_str());
    set_game_state(STATE_TITLE);
}

TEST_F(Loop, HiddenWindowPausesAPuzzleInPlay) {
    struct Case {
        const char* what;
        GameState state;
        bool completed;
        Uint8 event;
        int paused;
    };
    const Case cases[] = {
        {"minimised on the puzzle", STATE_PUZZLE, false, SDL_WINDOWEVENT_MINIMIZED, 1},
        {"hidden on the puzzle", STATE_PUZZLE, false, SDL_WINDOWEVENT_HIDDEN, 1},
        {"focus lost on the puzzle", STATE_PUZZLE, false, SDL_WINDOWEVENT_FOCUS_LOST, 0},
        {"restored", STATE_PUZZLE, false, SDL_WINDOWEVENT_RESTORED, 0},
        {"minimised on the map", STATE_MAP, false, SDL_WINDOWEVENT_MINIMIZED, 0},
        {"minimised on the title", STATE_TITLE, false, SDL_WINDOWEVENT_MINIMIZED, 0},
        {"minimised on a finished puzzle", STATE_PUZZLE, true, SDL_WINDOWEVENT_MINIMIZED, 0},
    };
    for (const Case& c : cases) {
        loop_init(nullptr, false);
        release_puzzle();
        puzzle_for_tests().completed = c.completed;
        set_game_state(c.state);
        handle_event(window_event(c.event));
        EXPECT_EQ(pause_flag(), c.paused) << c.what;
    }
    // P goes on as usual, and the clock with it.
    set_game_state(STATE_PUZZLE);
    puzzle_for_tests().completed = false;
    handle_event(window_event(SDL_WINDOWEVENT_MINIMIZED));
    handle_event(key(SDLK_p));
    EXPECT_EQ(pause_flag(), 0);
}

TEST_F(Loop, MusicKeyIsSavedAndShown) {
    handle_event(key(SDLK_m));
    EXPECT_EQ(music_flag(), 0);
    EXPECT_EQ(settings_music(), 0);
    handle_event(key(SDLK_m));
    EXPECT_EQ(settings_music(), 1);
    set_music_flag(0);
    EXPECT_EQ(music_flag(), 0);
}

}  // namespace
