#include "engine/platform/Window.h"

#include <SDL2/SDL_clipboard.h>
#include <SDL2/SDL_keyboard.h>
#include <spawn.h>
#include <sys/wait.h>

#include <future>
#include <thread>

#include "engine/core/Strings.h"
#include "engine/core/Threads.h"
#include "engine/platform/Device.h"
#include "engine/widgets/Controls.h"
#include "support/AppTest.h"

using namespace std::chrono_literals;

// Mesa is unloaded with the window and loses two blocks, which no suppression can name by then.
// The address sanitizer's runtime looks this hook up by its reserved name.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace {

// An X server of this test's own, named in DISPLAY while it lives.
class VirtualDisplay {
public:
    VirtualDisplay() {
        std::array<int, 2> ends{};
        if (pipe(ends.data()) != 0) throw std::runtime_error{"cannot make a pipe"};
        const std::string announceTo = ToText(ends[1]);
        std::array<const char*, 8> arguments{"Xvfb", "-displayfd",  announceTo.c_str(), "-screen",
                                             "0",    "1280x720x24", "-noreset"};
        const int error =
            posix_spawnp(&server, "Xvfb", nullptr, nullptr, const_cast<char**>(arguments.data()), environ);
        close(ends[1]);
        std::string name = ":";
        for (char digit = 0; read(ends[0], &digit, 1) == 1 && digit != '\n';) name += digit;
        close(ends[0]);
        if (error != 0 || name == ":") throw std::runtime_error{"cannot start Xvfb"};
        setenv("DISPLAY", name.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
    }

    ~VirtualDisplay() {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
    }

private:
    pid_t server = 0;
};

struct Desktop {
    VirtualDisplay display;
    Window window;
};

// The desktop is the first base, so that it outlasts the app.
class WindowTest : protected Desktop, public AppTest {
protected:
    // Runs the window's loop while `person` works it from another thread.
    void Play(const std::function<void()>& person) {
        const std::jthread thread{[&] {
            person();
            Threads::Post(Device::Quit);
        }};
        window.Run(*engine);
    }

    static void Xdotool(std::string_view commands) {
        const std::string line =
            Format("timeout 60 xdotool search --sync --onlyvisible --name WindowTest {0}", commands);
        EXPECT_EQ(std::system(line.c_str()), 0) << line;
    }

    // Asks on the main thread, once a frame.
    static bool Eventually(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (std::chrono::steady_clock::now() < deadline) {
            const auto question = std::make_shared<std::packaged_task<bool()>>(condition);
            std::future<bool> answer = question->get_future();
            Threads::Post([question] { (*question)(); });
            if (answer.get()) return true;
        }
        return false;
    }
};

TEST_F(WindowTest, TakesClicksTypingPasteAndResizing) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    options.headless = false;
    Restart();
    window.Open("WindowTest", {800, 600}, false);
    LoadScene("Form");
    int clicks = 0;
    Scene::Find<Button>()->onClick.Add(Unowned, [&] { ++clicks; });
    const Ref<InputField> field = Scene::Find<InputField>();
    SDL_SetClipboardText("小鸡");

    Play([&] {
        Xdotool("windowfocus --sync mousemove --window %1 400 200 click 1");
        ASSERT_TRUE(Eventually([&] { return clicks == 1; }));

        Xdotool("mousemove --window %1 400 300 click 1");
        ASSERT_TRUE(Eventually([&] { return field->IsFocused() && SDL_IsTextInputActive(); }));
        Xdotool("key --window 0 H e n s BackSpace ctrl+v");
        ASSERT_TRUE(Eventually([&] { return field->GetText() == "Hen小鸡"; }));

        Xdotool("windowsize %1 400 400");
        ASSERT_TRUE(Eventually([] { return Screen::Size() == Vec2i{400, 400}; }));
        Xdotool("mousemove --window %1 200 100 click 1");
        ASSERT_TRUE(Eventually([&] { return clicks == 2; }));
    });
}

}  // namespace
