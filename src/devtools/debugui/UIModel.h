#pragma once

#include <boost/json.hpp>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The remote debug page is described afresh on every refresh as a list of draw commands; the browser draws them and
// answers with events naming an element id and an event name.

enum class UIMessageType : int32_t { init = 0, frame = 1, evt = 2, action = 3, define = 4, eval = 5, eval_ret = 6 };
enum class UIActionType : int32_t { Toast = 0, Query = 1, Notify = 2 };
enum class UIButtonTheme : int32_t { none, primary, secondary, success, warning, danger, info, light, dark };
enum class UIInputType : int32_t { text, email, password, number, datetime };
enum class UIVerifyStatus : int32_t { Success, Failed, Pending };
enum class CSS : int32_t {
    background,
    color,
    width,
    height,
    margin,
    padding,
    border,
    border_left,
    border_right,
    border_top,
    border_bottom,
    border_radius,
    transition,
    align_items,
    font_size,
    vertical_align,
    user_select,
    position,
    min_width,
    min_height,
    top,
    left,
    z_index,
    text_align,
    display,
    flex,
    line_height
};
// The numbers are what the browser receives; the names start the element ids.
enum class UIDrawCmdType : int32_t {
    BeginGroup,
    EndGroup,
    Button,
    Text,
    Alert,
    Bandage,
    SidebarBegin,
    SidebarEnd,
    SidebarItem,
    FlexBegin,
    FlexEnd,
    FlexItemBegin,
    FlexItemEnd,
    Input,
    Divider,
    CardBegin,
    CardEnd,
    ListBegin,
    ListItemNext,
    ListEnd,
    CollapseBegin,
    CollapseEnd,
    TabBegin,
    TabEnd,
    FormBegin,
    FormEnd,
    FormSelect,
    FormInput,
    FormCheckbox,
    FormTextArea,
    FormRangeInput,
    FormRadio,
    Element,
    BeginChildren,
    EndChildren,
    HTML
};

std::string_view NameOf(UIDrawCmdType type);
std::string_view NameOf(UIActionType type);
std::string_view NameOf(UIButtonTheme theme);
std::string_view NameOf(UIInputType type);
std::string NameOf(CSS property);  // border_left gives border-left.

struct UIDrawCmd {
    UIDrawCmdType cmd = UIDrawCmdType::BeginGroup;
    boost::json::object parameters;
};

struct UIFrameData {
    int32_t frameid = 0;
    std::vector<UIDrawCmd> draw_commands;
};

struct UIActionData {
    std::string id;
    UIActionType action = UIActionType::Toast;
    boost::json::object data;
};

struct UIEventData {
    std::string id;
    std::string evt;
    boost::json::value data;
    // The frame the browser drew the element in, when it says; an event of an older frame is refused, since its id
    // may name another element now.
    std::optional<int32_t> frame;
};

boost::json::value ToJson(const UIFrameData& frame);
boost::json::value ToJson(const UIActionData& action);
// The whole message with its sending time; a missing frame gives null data.
std::string EncodeMessage(UIMessageType type, const boost::json::value& data);

class UIStyle {
public:
    UIStyle& attr(const std::string& property, const std::string& value);  // A name given twice throws.
    UIStyle& attr(CSS property, const std::string& value);
    boost::json::object data;
};

class UIDrawCmdBuilder {
public:
    explicit UIDrawCmdBuilder(UIDrawCmd& cmd) : cmd(&cmd) {}
    UIDrawCmdBuilder& classes(const std::vector<std::string>& names);
    UIDrawCmdBuilder& theme(UIButtonTheme theme);
    UIDrawCmdBuilder& style(const std::map<std::string, std::string>& table);
    UIDrawCmdBuilder& style(const UIStyle& style);
    const boost::json::value* ParamGet(std::string_view key) const;
    UIDrawCmdBuilder& ParamUpdateOrAdd(std::string_view key, boost::json::value value);
    UIDrawCmd* cmd;
};

// The outcome of a service call, for DrawUIResult.
struct UIResult {
    bool success = false;
    std::string error;  // Its text form, when it failed.
    std::optional<boost::json::value> data;
};

class UIContext {
public:
    using Callback = std::function<void(const boost::json::value&)>;

    UIContext();
    virtual ~UIContext() = default;

    UIDrawCmdBuilder pushCmd(UIDrawCmdType type, boost::json::object parameters = {});
    void pushEventListener(const std::string& id, const std::string& event, Callback callback);

    UIDrawCmdBuilder BeginGroup(const std::string& padding);
    UIDrawCmdBuilder EndGroup();
    UIDrawCmdBuilder Button(const std::string& text, std::function<void()> click);
    UIDrawCmdBuilder Button(const std::string& text, UIButtonTheme theme, std::function<void()> click);
    UIDrawCmdBuilder Text(const std::string& text, std::optional<std::string> tag = {});
    UIDrawCmdBuilder Alert(const std::string& text, UIButtonTheme theme);
    UIDrawCmdBuilder SidebarBegin(const std::string& id, const std::string& text,
                                  std::function<void(const std::string&)> click);
    UIDrawCmdBuilder SidebarItem(const std::string& key, const std::string& text);
    UIDrawCmdBuilder SidebarEnd();
    UIDrawCmdBuilder FlexBegin();
    UIDrawCmdBuilder FlexItemBegin(std::optional<std::string> width = {}, std::optional<int32_t> flex = {});
    UIDrawCmdBuilder FlexItemEnd();
    UIDrawCmdBuilder FlexEnd();
    UIDrawCmdBuilder Input(const std::string& label, const std::string& text,
                           std::function<void(const std::string&)> onfinish);
    UIDrawCmdBuilder Divider();
    UIDrawCmdBuilder CardBegin(const std::string& title);
    UIDrawCmdBuilder CardEnd();
    UIDrawCmdBuilder ListBegin(bool flush);
    UIDrawCmdBuilder ListItemNext();
    UIDrawCmdBuilder ListEnd();
    UIDrawCmdBuilder CollapseBegin(const std::string& title);
    UIDrawCmdBuilder CollapseEnd();
    UIDrawCmdBuilder TabBegin(std::function<void(int32_t)> click, const std::vector<std::string>& tabs);
    UIDrawCmdBuilder TabEnd();
    UIDrawCmdBuilder FormBegin();
    UIDrawCmdBuilder FormEnd();
    // `selected` is the key of the item that the app holds: the page shows it chosen. With none, or one that is not
    // among the items, the page shows a blank, so that choosing any item, the first one too, is a change.
    UIDrawCmdBuilder FormSelect(const std::string& label, const std::vector<std::pair<std::string, std::string>>& items,
                                std::function<void(const std::string&)> change,
                                const std::optional<std::string>& selected = {});
    UIDrawCmdBuilder FormInput(const std::string& label, const std::string& text, UIInputType type,
                               std::function<void(const std::string&)> finish);
    UIDrawCmdBuilder FormTextArea(const std::string& label, const std::string& text, int32_t rows,
                                  std::function<void(const std::string&)> finish);
    UIDrawCmdBuilder Element(const std::string& tag, const std::string& text);
    UIDrawCmdBuilder HTML(const std::string& html);

    void ActionToast(const std::string& title, const std::string& msg);
    void ActionQuery(const std::string& title, const std::string& msg, std::function<void(bool)> result,
                     const std::string& textConfirm = "OK", const std::string& textCancel = "Cancel");
    void DrawUIResult(const std::optional<UIResult>& result, const std::string& msg);
    UIDrawCmdBuilder UIVerifyResult(const std::string& msg, UIVerifyStatus status);

    bool dispatchEvent(const UIEventData& evt);  // True when a listener ran. A failing listener's error goes on.
    std::vector<UIActionData> GetAllActionData();
    UIContext& beginFrame();
    const UIFrameData& endFrame() const { return state->frame; }
    void Attatch(UIContext& ctx);  // Draws into the other context's frame, listeners and counters from now on.

    std::string generateItemId(UIDrawCmdType type);
    // Put before the ids of the elements drawn from now on in this frame, so that the same place on two pages never
    // shares an id: the page's own id.
    void SetIdPrefix(std::string prefix);
    std::string generateActionId(UIActionType type);
    void ClearIdBuilder();

private:
    struct State {
        UIFrameData frame;
        int32_t frames = 0;  // Drawn so far; the next frame's id.
        std::string idPrefix;
        std::set<std::string> questions;  // The action ids whose answers are awaited: their listeners outlive frames.
        std::map<std::string, std::map<std::string, Callback>> listeners;
        std::map<UIDrawCmdType, int32_t> idBuilder;
        std::map<UIActionType, int32_t> actionIds;
        std::vector<UIActionData> actions;
    };
    std::shared_ptr<State> state;
};
