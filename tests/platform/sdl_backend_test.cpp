// The window backend on SDL's invisible "offscreen" driver: events in, pictures out.
#include "platform/sdl/SdlBackend.h"

#include <filesystem>
#include <tuple>

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "scoped_env.h"

namespace edgeball {
namespace {

namespace fs = std::filesystem;
using Kind = InputEvent::Kind;

// Asking for the x11 driver with no display makes SDL's video start fail, and the factory must
// report that as a null pointer. Both variables have to be in place before the call, since SDL
// reads them while starting.
TEST(SdlBackendNoDisplay, GivesNoBackend) {
    ScopedEnv noDisplay("DISPLAY", nullptr);
    ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    EXPECT_EQ(MakeSdlBackend(BackendOptions{}), nullptr);
}

// Gives each test a fresh backend on a 1000 by 1000 window. The scale there is 1000 / 1920, about
// 0.521, so the picture is 562.5 wide and starts at x 218.75; the expected positions in the tests
// follow from these numbers.
class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend = SdlBackend::Create(BackendOptions{});
        ASSERT_NE(backend, nullptr);
        SDL_SetWindowSize(backend->Window(), 1000, 1000);  // square: bars left and right
        SDL_PumpEvents();
        // Creating and resizing the window queues events of its own. They are collected and
        // dropped so that the exact event counts in the tests cover only what the test pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        int w = 0, h = 0;
        SDL_GetWindowSize(backend->Window(), &w, &h);
        // The coordinates below hold only at this size, so a driver that ignores the request stops
        // the test here.
        ASSERT_EQ(w, 1000);
        ASSERT_EQ(h, 1000);
    }

    // Input hands over events per frame: PumpEvents fills it, and the second BeginFrame makes them
    // visible through FrameEvents. Without that call the new events would not yet be in the
    // returned list.
    std::vector<InputEvent> Pump() {
        input.BeginFrame();  // drop anything older
        backend->PumpEvents(input);
        input.BeginFrame();
        return input.FrameEvents();
    }

    // Positions are window pixels, as SDL delivers them. The which argument tells a real mouse
    // from the copies SDL makes of touches, which carry SDL_TOUCH_MOUSEID.
    static void PushMouse(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        SDL_PushEvent(&e);
    }

    static void PushKey(SDL_Keycode key, SDL_Scancode scancode, Uint16 mod = 0, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = scancode;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        SDL_PushEvent(&e);
    }

    // The environment members come before the backend, so they are set before SetUp creates it and
    // outlive it at destruction.
    ScopedEnv driver{"SDL_VIDEODRIVER", "offscreen"};
    ScopedEnv audioDriver{"SDL_AUDIODRIVER", "dummy"};
    ScopedEnv locale{"SDL_PREFERRED_LOCALES", "ko_KR,en_US"};
    std::unique_ptr<SdlBackend> backend;
    Input input;
};

// Four events go in and two come out. The click at 500 maps to (500 - 218.75) * 1.92 = 540 across
// and 500 * 1.92 = 960 down. The release at x 10 lies on the bar and is clamped to 0, while its y
// of 999 still maps to about 1918. Left is reported as button 0 and right as 1.
TEST_F(SdlBackendTest, MouseMapsThroughTheLetterboxAndSkipsTouchCopies) {
    PushMouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 500, 500);
    PushMouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 10, 999);        // on the left bar
    PushMouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 500, 500);    // not a button the game reads
    PushMouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 500, 500, SDL_TOUCH_MOUSEID);
    auto events = Pump();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, Kind::PointerDown);
    EXPECT_EQ(events[0].button, 0);
    EXPECT_NEAR(events[0].position.x, 540.0f, 0.5f);
    EXPECT_NEAR(events[0].position.y, 960.0f, 0.5f);
    EXPECT_EQ(events[1].kind, Kind::PointerUp);
    EXPECT_EQ(events[1].button, 1);
    EXPECT_FLOAT_EQ(events[1].position.x, 0.0f);
    EXPECT_NEAR(events[1].position.y, 1918.0f, 1.0f);
}

// SDL gives finger positions as fractions of the window, so they are scaled to window pixels
// before the letterbox applies: y 0.25 is pixel 250, which maps to 250 * 1.92 = 480.
TEST_F(SdlBackendTest, FingersBecomeThePrimaryButton) {
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 7;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    SDL_PushEvent(&f);
    f.type = SDL_FINGERUP;
    // SDL_PushEvent copies the event into the queue, so one structure can be changed and pushed
    // again.
    SDL_PushEvent(&f);
    auto events = Pump();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, Kind::PointerDown);
    EXPECT_NEAR(events[0].position.x, 540.0f, 0.5f);
    EXPECT_NEAR(events[0].position.y, 480.0f, 0.5f);
    EXPECT_EQ(events[1].kind, Kind::PointerUp);
}

// At half size a travel of 200 window pixels is 200 / 0.5 = 400 logical ones. For the finger, a
// quarter of 960 is 240 pixels, or 480 logical. Swipe distances therefore mean the same in a
// window of another size.
TEST_F(SdlBackendTest, TravelIsMeasuredInLogicalPixelsWhateverTheWindowSize) {
    SDL_SetWindowSize(backend->Window(), 540, 960);  // half the logical screen, no bars
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    PushMouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 270, 700);
    PushMouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 270, 500);
    auto events = Pump();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_NEAR(events[0].position.y - events[1].position.y, 400.0f, 0.5f) << "200 window pixels up";

    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 3;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.75f;
    SDL_PushEvent(&f);
    f.type = SDL_FINGERMOTION;
    f.tfinger.y = 0.5f;
    SDL_PushEvent(&f);
    f.type = SDL_FINGERUP;
    SDL_PushEvent(&f);
    events = Pump();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, Kind::PointerDown);
    EXPECT_EQ(events[2].kind, Kind::PointerUp);
    EXPECT_NEAR(events[0].position.y - events[2].position.y, 480.0f, 0.5f) << "a quarter of the screen up";
}

// Two overlapping touches must merge into one press and release of button 1. Exactly two events
// are expected, so the first finger must not also be reported as a primary press. The position is
// midway between the fingers: x 0.25 and 0.75 map to 60 and 1020, whose middle is 540.
TEST_F(SdlBackendTest, TwoFingerTapIsTheSecondaryButton) {
    SDL_Event f{};
    f.tfinger.y = 0.5f;
    for (auto [type, finger, x] : {std::tuple{SDL_FINGERDOWN, 1, 0.25f}, std::tuple{SDL_FINGERDOWN, 2, 0.75f},
                                   std::tuple{SDL_FINGERUP, 2, 0.75f}, std::tuple{SDL_FINGERUP, 1, 0.25f}}) {
        f.type = type;
        f.tfinger.fingerId = finger;
        f.tfinger.x = x;
        SDL_PushEvent(&f);
    }
    auto events = Pump();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, Kind::PointerDown);
    EXPECT_EQ(events[0].button, 1);
    EXPECT_EQ(events[1].kind, Kind::PointerUp);
    EXPECT_EQ(events[1].button, 1);
    EXPECT_NEAR(events[0].position.x, 540.0f, 0.5f);
}

// Six events go in and four come out, in the order they were pushed. The repeated A is dropped,
// and Alt+Return shows up only as the window's full-screen flag at the end.
TEST_F(SdlBackendTest, KeysTextFocusAndQuit) {
    PushKey(SDLK_a, SDL_SCANCODE_A);
    PushKey(SDLK_a, SDL_SCANCODE_A, 0, 1);              // key repeat is ignored
    PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);  // full screen, not Return
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    // The event holds its text in a fixed array, so the copy is bounded by the array's size and
    // ends with a zero byte.
    SDL_strlcpy(t.text.text, "가", sizeof(t.text.text));
    SDL_PushEvent(&t);
    SDL_Event w{};
    w.type = SDL_WINDOWEVENT;
    w.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&w);
    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
    auto events = Pump();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, Kind::KeyDown);
    EXPECT_EQ(events[0].key, "A");
    EXPECT_EQ(events[1].kind, Kind::Text);
    EXPECT_EQ(events[1].text, "가");
    EXPECT_EQ(events[2].kind, Kind::FocusLost);
    EXPECT_EQ(events[3].kind, Kind::Quit);
    EXPECT_NE(SDL_GetWindowFlags(backend->Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
}

TEST_F(SdlBackendTest, DeviceAudioAndScreenshot) {
    Device& device = backend->GetDevice();
    // SDL lists preferred locales in order, and the fixture puts ko_KR ahead of en_US, so the
    // first one decides.
    EXPECT_EQ(device.GetSystemLanguage(), SystemLanguage::Korean);
    EXPECT_EQ(device.AppVersion(), EDGEBALL_VERSION);
    EXPECT_FALSE(device.OpenURL("http://example.com"));
    EXPECT_FALSE(device.QuitRequested());
    // Quitting through the device only raises a flag that can be polled; the backend stays usable
    // for the rest of the test.
    device.Quit();
    EXPECT_TRUE(device.QuitRequested());

    backend->GetAudio().PlayEffect("no_such_clip", 1.0f);   // missing clips are ignored
    backend->GetAudio().PlayMusic("no_such_track", 0.5f);
    backend->GetAudio().StopMusic();

    DrawList list;
    list.clearColor = Color::Hex(0x804020);
    backend->Present(list);
    EXPECT_GE(backend->NextFrameDelta(), 0.0f);
    fs::path png = fs::temp_directory_path() / ("edgeball_window_" + std::to_string(::getpid()) + ".png");
    // The file must exist before it is loaded back, so a failed save ends the test here.
    ASSERT_TRUE(backend->Screenshot(list, png.string()));
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 1080);  // the logical screen, whatever the window's size
    EXPECT_EQ(loaded->h, 1920);
    // IMG_Load hands the surface to the caller, who has to free it.
    SDL_FreeSurface(loaded);
    fs::remove(png);
}

}  // namespace
}  // namespace edgeball
