#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "devtools/debugui/DebugServer.h"
#include "devtools/debugui/UIModel.h"

// One page of the debug UI, listed in its sidebar.
class DevToolUIPage : public UIContext {
public:
    virtual void OnGUI() = 0;
    virtual void Init() = 0;
    void CheckInit();
    void SafeExec(const std::function<void()>& action);  // A failure is kept and shown by DrawException.
    void DrawException();

    std::string pageId, pageName;
    bool IsDirty = false;

private:
    bool inited = false;
    std::optional<std::string> exception;
};

// Pages register themselves from static initialisers: `const DevToolUIRegistration reg{"basis", "App", make};`
struct DevToolUIRegistration {
    DevToolUIRegistration(std::string pageId, std::string pageName,
                          std::function<std::unique_ptr<DevToolUIPage>()> make);
};

// The sidebar with every page, and the chosen page beside it.
class DevToolUIMain : public UIContext {
public:
    DevToolUIMain();  // Makes one of each registered page; a page id given twice throws.
    bool IsUIDirty() const { return page && page->IsDirty; }
    const UIFrameData& RefreshFrame();
    DevToolUIPage* Selected() const { return page; }

private:
    void OnGUI();
    std::vector<std::unique_ptr<DevToolUIPage>> pages;
    DevToolUIPage* page = nullptr;
};

// Joins the debug UI to a server: events from the browser's thread wait here until FrameLoop runs them on the main one.
class DevToolService {
public:
    explicit DevToolService(DebugServerOptions options);
    ~DevToolService();

    void FrameLoop();  // Once per frame; sends frames only when something changed.
    DebugServer& Server() { return server; }
    DevToolUIMain& Main() { return main; }
    static DevToolService* Current();  // The running one, or null.

private:
    void OnReceiveMsg(const std::string& text);
    void SendFrame(const UIFrameData& frame);

    DevToolUIMain main;
    DebugServer server;
    std::mutex eventLock;
    std::vector<UIEventData> eventQueue;
    std::mutex frameLock;
    bool initd = false;
    std::optional<boost::json::value> lastFrame, frameCache;
    // What each element of the last frames was, by id, so that an event of an earlier frame is taken only when its
    // element is still the same. On the main thread.
    std::deque<std::pair<int32_t, std::map<std::string, std::string>>> recentFrames;
    bool StillTheSame(const UIEventData& event) const;
};
