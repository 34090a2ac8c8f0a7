/*
 * Builds a sidebar of registered debug pages, draws the chosen one into frames and exchanges
 * frames, actions and events with a browser through the server. Messages arrive on the server's
 * thread, which only queues events or marks the browser as ready; the frame hook later runs
 * FrameLoop, which dispatches the queue and draws again. Pages must be registered before the
 * service is constructed, because the sidebar copies the registry once. eventLock guards the event
 * queue, and frameLock guards the last frame, the cached frame and the ready flag that both
 * threads use.
 */
#include "devtools/debugui/DevToolService.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

namespace json = boost::json;

namespace {

struct PageEntry {
    std::string id, name;
    std::function<std::unique_ptr<DevToolUIPage>()> make;
};

// The list is a local static, so it is built on the first call: a page can register from any
// static initialiser, whichever runs first.
std::vector<PageEntry>& Registry() {
    static std::vector<PageEntry> entries;
    return entries;
}

DevToolService* current = nullptr;

void RunService() {
    if (current) Log::Guarded("Debug page", [] { current->FrameLoop(); });
}

const FrameHook hook{FramePhase::Layout, &RunService};

}  // namespace

// The flag is set before Init runs, so an Init that throws or comes back here is not run a second
// time.
void DevToolUIPage::CheckInit() {
    if (inited) return;
    inited = true;
    Init();
}

// Clears the last error first, so an action that succeeds also removes the alert that
// DrawException would show. Only std::exception and what derives from it is kept; anything else
// passes through to the caller.
void DevToolUIPage::SafeExec(const std::function<void()>& action) {
    exception.reset();
    if (!action) return;
    try {
        action();
    } catch (const std::exception& error) {
        exception = error.what();
    }
}

void DevToolUIPage::DrawException() {
    if (exception) Alert(*exception, UIButtonTheme::danger);
}

DevToolUIRegistration::DevToolUIRegistration(std::string pageId, std::string pageName,
                                             std::function<std::unique_ptr<DevToolUIPage>()> make) {
    Registry().push_back({std::move(pageId), std::move(pageName), std::move(make)});
}

// The sidebar's order. Pages register themselves from static initialisers, whose order the linker decides; those
// not named here follow in the order of their ids.
constexpr std::string_view SidebarOrder[] = {"analytics",    "iap",       "login",      "androidPermssion", "basis",
                                             "crashhandler", "nativeapi", "networkmgr", "runtimecfg",       "notice"};

DevToolUIMain::DevToolUIMain() {
    std::vector<PageEntry> entries = Registry();
    // An id that is not in SidebarOrder gets the position past its end, so it sorts after the
    // named ones: "login" ranks 2, while both "alpha" and "zeta" rank 10 and the id decides
    // between them.
    const auto rank = [](const PageEntry& entry) {
        const auto found = std::ranges::find(SidebarOrder, entry.id);
        return std::pair{std::distance(std::begin(SidebarOrder), found), entry.id};
    };
    std::ranges::stable_sort(entries, [&](const PageEntry& a, const PageEntry& b) { return rank(a) < rank(b); });
    for (const auto& entry : entries) {
        for (const auto& page : pages) {
            if (page->pageId == entry.id) throw std::invalid_argument("Two debug pages are called " + entry.id);
        }
        auto page = entry.make();
        page->pageId = entry.id;
        page->pageName = entry.name;
        pages.push_back(std::move(page));
    }
}

const UIFrameData& DevToolUIMain::RefreshFrame() {
    beginFrame();
    OnGUI();
    return endFrame();
}

void DevToolUIMain::OnGUI() {
    FlexBegin();
    FlexItemBegin();
    SidebarBegin("main", "Henhouse", [this](const std::string& id) {
        // Cleared first, so an id that matches no page leaves none chosen and the content area
        // empty.
        page = nullptr;
        for (const auto& candidate : pages) {
            if (candidate->pageId == id) page = candidate.get();
        }
        if (page) page->CheckInit();
    });
    for (const auto& each : pages) {
        auto item = SidebarItem(each->pageId, each->pageName);
        if (each.get() == page) item.ParamUpdateOrAdd("active", true);
    }
    SidebarEnd();
    FlexItemEnd();
    FlexItemBegin({}, 1);
    BeginGroup("3px");
    if (page) {
        page->Attatch(*this);
        SetIdPrefix(page->pageId + "/");
        page->OnGUI();
        SetIdPrefix("");
        // Cleared after drawing, so a flag that the page raises during its own OnGUI is wiped too.
        page->IsDirty = false;
    }
    EndGroup();
    FlexItemEnd();
    FlexEnd();
}

DevToolService::DevToolService(DebugServerOptions options) : server(std::move(options)) {
    // Both callbacks are set before Start, since the server's thread reads them without a lock
    // once it runs.
    server.onReceive = [this](const std::string& text) { OnReceiveMsg(text); };
    server.onOpened = [this] {
        std::lock_guard guard(frameLock);
        return EncodeMessage(UIMessageType::frame, lastFrame ? *lastFrame : json::value(nullptr));
    };
    server.Start();
    // The sidebar is there before the browser's first event.
    SendFrame(main.RefreshFrame());
    // Set last, so the frame hook finds no service that is half built, nor one whose constructor
    // threw because the port was taken.
    current = this;
}

DevToolService::~DevToolService() {
    if (current == this) current = nullptr;
    // The server's thread calls into this service and takes its locks: it ends before any of them goes.
    server.Stop();
    server.onReceive = nullptr;
    server.onOpened = nullptr;
}

DevToolService* DevToolService::Current() {
    return current;
}

void DevToolService::OnReceiveMsg(const std::string& text) {
    try {
        const auto message = json::parse(text).as_object();
        const auto type = message.at("type").to_number<int32_t>();
        if (type == static_cast<int32_t>(UIMessageType::evt)) {
            const auto& data = message.at("data").as_object();
            UIEventData event{std::string(data.at("id").as_string()), std::string(data.at("evt").as_string()),
                              data.contains("data") ? data.at("data") : json::value(nullptr)};
            // The number is brought into the int32_t range before the cast: 5000000000 becomes
            // 2147483647 and -7 becomes -1.
            if (const auto* frame = data.if_contains("frame"); frame && frame->is_int64()) {
                event.frame = static_cast<int32_t>(std::clamp<int64_t>(frame->get_int64(), -1, INT32_MAX));
            }
            std::lock_guard guard(eventLock);
            eventQueue.push_back(std::move(event));
        } else if (type == static_cast<int32_t>(UIMessageType::init)) {
            std::lock_guard guard(frameLock);
            initd = true;
            // Holds only the newest frame drawn before the init message, as SendFrame overwrites
            // it each time.
            if (frameCache) {
                Log::Info("send init msg");
                server.SendMessage(EncodeMessage(UIMessageType::frame, *frameCache));
                frameCache.reset();
            }
        }
    } catch (const std::exception& error) {
        Log::Warning("Debug page: a message that cannot be read: {}", error.what());
    }
}

namespace {

// An event that names a frame older than these is refused, unless it is a "result".
constexpr size_t KeptFrames = 16;

// An element as the page shows it: its kind and what it says, by its id.
std::map<std::string, std::string> ElementsOf(const UIFrameData& frame) {
    std::map<std::string, std::string> elements;
    for (const UIDrawCmd& command : frame.draw_commands) {
        const auto* id = command.parameters.if_contains("id");
        if (!id || !id->is_string()) continue;
        json::object shown;
        // Only these keys count as what an element shows; a change in another parameter, such as
        // "active", leaves it the same.
        for (const char* key : {"text", "label", "title", "tabs", "items", "type"}) {
            if (const auto* value = command.parameters.if_contains(key)) shown[key] = *value;
        }
        // The kind goes in front, so a label and a button with equal text still differ: kind 3
        // with the text "Buy" gives 3{"text":"Buy"}. If an id occurs twice in a frame, the later
        // command wins.
        elements[std::string(id->get_string())] =
            std::to_string(static_cast<int>(command.cmd)) + json::serialize(shown);
    }
    return elements;
}

}  // namespace

// Compares the element in the frame the event names with the one in the newest frame. A click made
// on frame 7 while frame 9 is the newest passes if the id has equal text in both, and fails if
// frame 7 is no longer kept, never had that id, or frame 9 shows it differently.
bool DevToolService::StillTheSame(const UIEventData& event) const {
    // A question's answer belongs to no frame.
    if (!event.frame || event.evt == "result" || *event.frame == main.endFrame().frameid) return true;
    const auto drawn = std::ranges::find(recentFrames, *event.frame, &decltype(recentFrames)::value_type::first);
    if (drawn == recentFrames.end() || recentFrames.empty()) return false;
    const auto& now = recentFrames.back().second;
    const auto then = drawn->second.find(event.id), current = now.find(event.id);
    if (then == drawn->second.end()) return false;
    return current != now.end() && current->second == then->second;
}

void DevToolService::SendFrame(const UIFrameData& frame) {
    // Done outside frameLock: recentFrames is used by the constructor and FrameLoop, not by the
    // server's callbacks.
    recentFrames.emplace_back(frame.frameid, ElementsOf(frame));
    if (recentFrames.size() > KeptFrames) recentFrames.pop_front();
    auto data = ToJson(frame);
    // Held across SendMessage, which takes the server's own lock inside it. The order must stay
    // this way round: the server releases its lock before it calls onOpened, which takes
    // frameLock.
    std::lock_guard guard(frameLock);
    lastFrame = data;
    if (initd) {
        server.SendMessage(EncodeMessage(UIMessageType::frame, data));
    } else {
        frameCache = std::move(data);
    }
}

void DevToolService::FrameLoop() {
    for (const auto& action : main.GetAllActionData()) {
        std::lock_guard guard(frameLock);
        // Unlike a frame, an action met before the init message is not cached here for later.
        if (initd) server.SendMessage(EncodeMessage(UIMessageType::action, ToJson(action)));
    }
    std::vector<UIEventData> events;
    {
        std::lock_guard guard(eventLock);
        // Swapping keeps the lock short and lets handlers run without it; an event that arrives
        // meanwhile waits for the next FrameLoop.
        events.swap(eventQueue);
    }
    if (!events.empty()) {
        for (const auto& event : events) {
            // An event of a frame that has been drawn again since counts when its element is still the same: a redraw
            // of a page that changed on its own loses no click, and a click on what has gone runs nothing else.
            if (!StillTheSame(event)) {
                Log::Info("Debug page: an event of an element that has changed since was refused: {} {}", event.id,
                          event.evt);
                continue;
            }
            main.dispatchEvent(event);
        }
        // One redraw serves the whole batch, so every event in it is checked against the same
        // newest frame. It happens even when all were refused, which sends the browser the current
        // state.
        SendFrame(main.RefreshFrame());
    } else if (main.IsUIDirty()) {
        SendFrame(main.RefreshFrame());
    }
}
