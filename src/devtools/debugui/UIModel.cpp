/*
 * Turns calls such as Button and Text into a list of draw commands with JSON parameters, and
 * routes browser events back to the callbacks given in those calls. A frame starts with
 * beginFrame, which drops the old commands and restarts the element counters; drawing then appends
 * through pushCmd, and endFrame hands out the result. Controls with a callback take an id first
 * and file the callback under that id and an event name, where dispatchEvent finds it. Toasts and
 * questions travel apart from the frame, in a queue that GetAllActionData empties. Contexts joined
 * by Attatch share all of this state.
 */
#include "devtools/debugui/UIModel.h"

#include <array>
#include <chrono>
#include <stdexcept>

namespace json = boost::json;

namespace {

// The enum value is the index into this table, so the order must match UIDrawCmdType in the
// header. A command added in the middle of one list only would shift the names behind it, and with
// them the element ids.
constexpr std::array drawCmdNames{
    "BeginGroup",     "EndGroup",   "Button",        "Text",          "Alert",        "Bandage",
    "SidebarBegin",   "SidebarEnd", "SidebarItem",   "FlexBegin",     "FlexEnd",      "FlexItemBegin",
    "FlexItemEnd",    "Input",      "Divider",       "CardBegin",     "CardEnd",      "ListBegin",
    "ListItemNext",   "ListEnd",    "CollapseBegin", "CollapseEnd",   "TabBegin",     "TabEnd",
    "FormBegin",      "FormEnd",    "FormSelect",    "FormInput",     "FormCheckbox", "FormTextArea",
    "FormRangeInput", "FormRadio",  "Element",       "BeginChildren", "EndChildren",  "HTML"};
constexpr std::array actionNames{"Toast", "Query", "Notify"};
constexpr std::array themeNames{"none",   "primary", "secondary", "success", "warning",
                                "danger", "info",    "light",     "dark"};
constexpr std::array inputNames{"text", "email", "password", "number", "datetime"};
// Spelled with underscores like the enumerators and in the same order; NameOf puts in the hyphens.
constexpr std::array cssNames{
    "background",  "color",          "width",       "height",        "margin",        "padding",    "border",
    "border_left", "border_right",   "border_top",  "border_bottom", "border_radius", "transition", "align_items",
    "font_size",   "vertical_align", "user_select", "position",      "min_width",     "min_height", "top",
    "left",        "z_index",        "text_align",  "display",       "flex",          "line_height"};

// A value outside the table gives an empty name. A negative one does too, because the cast to
// size_t makes it huge.
template <class Names, class E>
std::string_view Lookup(const Names& names, E value) {
    const auto index = static_cast<size_t>(value);
    return index < names.size() ? names[index] : "";
}

// A string is returned bare, without the quotes that serialize would add; null becomes empty text,
// and other values their JSON form, so 5 gives "5" and true gives "true".
std::string AsText(const json::value& data) {
    if (data.is_string()) return std::string(data.get_string());
    if (data.is_null()) return {};
    return json::serialize(data);
}

// Works character by character on the input, so the ampersand of an entity just written is not
// escaped again: "<" ends up as "&lt;" and not "&amp;lt;".
std::string EscapeHtml(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// Blank text gives an empty string. For " \t<b>\n" first is 2 and last is 4, so 4 - 2 + 1 = 3
// characters remain.
std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n\f\v");
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

std::string_view NameOf(UIDrawCmdType type) {
    return Lookup(drawCmdNames, type);
}
std::string_view NameOf(UIActionType type) {
    return Lookup(actionNames, type);
}
std::string_view NameOf(UIButtonTheme theme) {
    return Lookup(themeNames, theme);
}
std::string_view NameOf(UIInputType type) {
    return Lookup(inputNames, type);
}
std::string NameOf(CSS property) {
    std::string name(Lookup(cssNames, property));
    std::replace(name.begin(), name.end(), '_', '-');
    return name;
}

// The command goes out as its enum number, not its name, so renumbering UIDrawCmdType changes what
// the browser receives.
json::value ToJson(const UIFrameData& frame) {
    json::array commands;
    for (const auto& command : frame.draw_commands) {
        commands.push_back(
            json::object{{"cmd", static_cast<int32_t>(command.cmd)}, {"parameters", command.parameters}});
    }
    return json::object{{"frameid", frame.frameid}, {"draw_commands", std::move(commands)}};
}

json::value ToJson(const UIActionData& action) {
    return json::object{{"id", action.id}, {"action", static_cast<int32_t>(action.action)}, {"data", action.data}};
}

// The time is in whole seconds since the system clock's epoch, taken at the moment of encoding, so
// the same data encoded later gives a different text.
std::string EncodeMessage(UIMessageType type, const json::value& data) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return json::serialize(json::object{{"type", static_cast<int32_t>(type)},
                                        {"ts", std::chrono::duration_cast<std::chrono::seconds>(now).count()},
                                        {"data", data}});
}

// The check comes before the write, so a repeated property throws and leaves the first value in
// place.
UIStyle& UIStyle::attr(const std::string& property, const std::string& value) {
    if (data.contains(property)) throw std::invalid_argument("The style already has " + property);
    data[property] = value;
    return *this;
}

// Goes through the hyphenated name, so CSS::font_size and the string "font-size" count as the same
// property, and giving both throws.
UIStyle& UIStyle::attr(CSS property, const std::string& value) {
    return attr(NameOf(property), value);
}

// New names come first, then those already on the command, with duplicates dropped. A button that
// has "btn-danger" and gets {"wide"} ends with ["wide", "btn-danger"], so a caller adds to the
// built-in class instead of losing it.
UIDrawCmdBuilder& UIDrawCmdBuilder::classes(const std::vector<std::string>& names) {
    json::array merged;
    const auto add = [&](const json::value& name) {
        if (!name.is_null() && std::find(merged.begin(), merged.end(), name) == merged.end()) merged.push_back(name);
    };
    for (const auto& name : names) add(json::value(name));
    if (const auto* old = cmd->parameters.if_contains("class"); old && old->is_array()) {
        for (const auto& name : old->get_array()) add(name);
    }
    // Assigned only after the old list has been read, because old points into this very entry.
    cmd->parameters["class"] = std::move(merged);
    return *this;
}

UIDrawCmdBuilder& UIDrawCmdBuilder::theme(UIButtonTheme theme) {
    cmd->parameters["theme"] = NameOf(theme);
    return *this;
}

// Replaces the whole style of the command, unlike classes, which merges: of two style calls in a
// chain only the second remains.
UIDrawCmdBuilder& UIDrawCmdBuilder::style(const std::map<std::string, std::string>& table) {
    json::object style;
    for (const auto& [key, value] : table) style[key] = value;
    cmd->parameters["style"] = std::move(style);
    return *this;
}

UIDrawCmdBuilder& UIDrawCmdBuilder::style(const UIStyle& style) {
    cmd->parameters["style"] = style.data;
    return *this;
}

// Null when the parameter is absent. The pointer leads into the command's own parameters, so it is
// good only while they stay unchanged.
const json::value* UIDrawCmdBuilder::ParamGet(std::string_view key) const {
    return cmd->parameters.if_contains(key);
}

UIDrawCmdBuilder& UIDrawCmdBuilder::ParamUpdateOrAdd(std::string_view key, json::value value) {
    cmd->parameters[key] = std::move(value);
    return *this;
}

// Each context starts with a state of its own, so it can draw before it is attached to another
// one.
UIContext::UIContext() : state(std::make_shared<State>()) {}

// The builder holds a pointer to the last element of a vector, and the next push may move the
// elements. Finish the chained calls on one command before pushing another, and keep no builder
// across beginFrame.
UIDrawCmdBuilder UIContext::pushCmd(UIDrawCmdType type, json::object parameters) {
    state->frame.draw_commands.push_back({type, std::move(parameters)});
    return UIDrawCmdBuilder(state->frame.draw_commands.back());
}

// An empty callback registers nothing, so the event finds no listener. A second callback for the
// same id and event replaces the first.
void UIContext::pushEventListener(const std::string& id, const std::string& event, Callback callback) {
    if (callback) state->listeners[id][event] = std::move(callback);
}

UIDrawCmdBuilder UIContext::BeginGroup(const std::string& padding) {
    return pushCmd(UIDrawCmdType::BeginGroup, {{"padding", padding}});
}
UIDrawCmdBuilder UIContext::EndGroup() {
    return pushCmd(UIDrawCmdType::EndGroup);
}

UIDrawCmdBuilder UIContext::Button(const std::string& text, std::function<void()> click) {
    return Button(text, UIButtonTheme::primary, std::move(click));
}

UIDrawCmdBuilder UIContext::Button(const std::string& text, UIButtonTheme theme, std::function<void()> click) {
    const auto id = generateItemId(UIDrawCmdType::Button);
    // The browser cannot see the callback, so the command carries a flag saying whether there is
    // one. Input and the form controls do the same.
    const bool wanted = static_cast<bool>(click);
    if (click) pushEventListener(id, "click", [click](const json::value&) { click(); });
    return pushCmd(UIDrawCmdType::Button, {{"text", text}, {"click", wanted}, {"id", id}})
        .classes({"btn-" + std::string(NameOf(theme))});
}

UIDrawCmdBuilder UIContext::Text(const std::string& text, std::optional<std::string> tag) {
    return pushCmd(UIDrawCmdType::Text, {{"text", text}, {"tag", tag ? json::value(*tag) : json::value(nullptr)}});
}

UIDrawCmdBuilder UIContext::Alert(const std::string& text, UIButtonTheme theme) {
    return pushCmd(UIDrawCmdType::Alert, {{"text", text}}).theme(theme);
}

// The caller picks the id here, so neither the counter nor the prefix of generateItemId plays a
// part, and it must differ from the other ids in the frame. The callback receives the event's data
// as text.
UIDrawCmdBuilder UIContext::SidebarBegin(const std::string& id, const std::string& text,
                                         std::function<void(const std::string&)> click) {
    const bool wanted = static_cast<bool>(click);
    if (click) pushEventListener(id, "click", [click](const json::value& data) { click(AsText(data)); });
    return pushCmd(UIDrawCmdType::SidebarBegin, {{"id", id}, {"text", text}, {"click", wanted}});
}
UIDrawCmdBuilder UIContext::SidebarItem(const std::string& key, const std::string& text) {
    return pushCmd(UIDrawCmdType::SidebarItem, {{"key", key}, {"text", text}});
}
UIDrawCmdBuilder UIContext::SidebarEnd() {
    return pushCmd(UIDrawCmdType::SidebarEnd);
}
UIDrawCmdBuilder UIContext::FlexBegin() {
    return pushCmd(UIDrawCmdType::FlexBegin);
}

// A value that is not given is left out of the parameters altogether, not sent as null: ("50%",
// {}) sends just width, and ({}, 1) just flex.
UIDrawCmdBuilder UIContext::FlexItemBegin(std::optional<std::string> width, std::optional<int32_t> flex) {
    json::object parameters;
    if (width) parameters["width"] = *width;
    if (flex) parameters["flex"] = *flex;
    return pushCmd(UIDrawCmdType::FlexItemBegin, std::move(parameters));
}
UIDrawCmdBuilder UIContext::FlexItemEnd() {
    return pushCmd(UIDrawCmdType::FlexItemEnd);
}
UIDrawCmdBuilder UIContext::FlexEnd() {
    return pushCmd(UIDrawCmdType::FlexEnd);
}

UIDrawCmdBuilder UIContext::Input(const std::string& label, const std::string& text,
                                  std::function<void(const std::string&)> onfinish) {
    const auto id = generateItemId(UIDrawCmdType::Input);
    const bool wanted = static_cast<bool>(onfinish);
    if (onfinish) pushEventListener(id, "finish", [onfinish](const json::value& data) { onfinish(AsText(data)); });
    return pushCmd(UIDrawCmdType::Input, {{"label", label}, {"text", text}, {"id", id}, {"finish", wanted}});
}

UIDrawCmdBuilder UIContext::Divider() {
    return pushCmd(UIDrawCmdType::Divider);
}
UIDrawCmdBuilder UIContext::CardBegin(const std::string& title) {
    return pushCmd(UIDrawCmdType::CardBegin, {{"title", title}});
}
UIDrawCmdBuilder UIContext::CardEnd() {
    return pushCmd(UIDrawCmdType::CardEnd);
}
UIDrawCmdBuilder UIContext::ListBegin(bool flush) {
    return pushCmd(UIDrawCmdType::ListBegin, {{"flush", flush}});
}
UIDrawCmdBuilder UIContext::ListItemNext() {
    return pushCmd(UIDrawCmdType::ListItemNext);
}
UIDrawCmdBuilder UIContext::ListEnd() {
    return pushCmd(UIDrawCmdType::ListEnd);
}

// Takes an id although it registers no listener, so the section has the same name in each frame
// that draws the same collapses before it.
UIDrawCmdBuilder UIContext::CollapseBegin(const std::string& title) {
    return pushCmd(UIDrawCmdType::CollapseBegin,
                   {{"id", generateItemId(UIDrawCmdType::CollapseBegin)}, {"title", title}});
}
UIDrawCmdBuilder UIContext::CollapseEnd() {
    return pushCmd(UIDrawCmdType::CollapseEnd);
}

UIDrawCmdBuilder UIContext::TabBegin(std::function<void(int32_t)> click, const std::vector<std::string>& tabs) {
    const auto id = generateItemId(UIDrawCmdType::TabBegin);
    if (click) {
        pushEventListener(id, "click", [click](const json::value& data) {
            // Data that is not a signed integer selects the first tab: 1 gives 1, while "1" as a
            // string gives 0.
            click(data.is_int64() ? static_cast<int32_t>(data.get_int64()) : 0);
        });
    }
    json::array names(tabs.begin(), tabs.end());
    return pushCmd(UIDrawCmdType::TabBegin, {{"id", id}, {"tabs", std::move(names)}});
}
UIDrawCmdBuilder UIContext::TabEnd() {
    return pushCmd(UIDrawCmdType::TabEnd);
}
UIDrawCmdBuilder UIContext::FormBegin() {
    return pushCmd(UIDrawCmdType::FormBegin);
}
UIDrawCmdBuilder UIContext::FormEnd() {
    return pushCmd(UIDrawCmdType::FormEnd);
}

UIDrawCmdBuilder UIContext::FormSelect(const std::string& label,
                                       const std::vector<std::pair<std::string, std::string>>& items,
                                       std::function<void(const std::string&)> change,
                                       const std::optional<std::string>& selected) {
    const auto id = generateItemId(UIDrawCmdType::FormSelect);
    const bool wanted = static_cast<bool>(change);
    if (change) pushEventListener(id, "change", [change](const json::value& data) { change(AsText(data)); });
    // The items become one JSON object from key to text, which keeps the order of insertion. A key
    // given twice appears once, with the later text.
    json::object shown;
    for (const auto& [key, text] : items) shown[key] = text;
    // Without a selected key the value is an explicit null, so the parameter is present either
    // way.
    return pushCmd(UIDrawCmdType::FormSelect, {{"id", id},
                                               {"items", std::move(shown)},
                                               {"label", label},
                                               {"change", wanted},
                                               {"value", selected ? json::value(*selected) : json::value(nullptr)}});
}

// The input type is sent by name, such as "number", whereas themes and types of the finish event's
// data do not affect it: the callback receives text even for a number field and has to convert it
// itself.
UIDrawCmdBuilder UIContext::FormInput(const std::string& label, const std::string& text, UIInputType type,
                                      std::function<void(const std::string&)> finish) {
    const auto id = generateItemId(UIDrawCmdType::FormInput);
    const bool wanted = static_cast<bool>(finish);
    if (finish) pushEventListener(id, "finish", [finish](const json::value& data) { finish(AsText(data)); });
    return pushCmd(UIDrawCmdType::FormInput,
                   {{"id", id}, {"label", label}, {"text", text}, {"type", NameOf(type)}, {"finish", wanted}});
}

UIDrawCmdBuilder UIContext::FormTextArea(const std::string& label, const std::string& text, int32_t rows,
                                         std::function<void(const std::string&)> finish) {
    const auto id = generateItemId(UIDrawCmdType::FormTextArea);
    const bool wanted = static_cast<bool>(finish);
    if (finish) pushEventListener(id, "finish", [finish](const json::value& data) { finish(AsText(data)); });
    return pushCmd(UIDrawCmdType::FormTextArea,
                   {{"id", id}, {"label", label}, {"text", text}, {"rows", rows}, {"finish", wanted}});
}

// Empty text leaves the parameter out, so the browser can tell an element without text from one
// with it.
UIDrawCmdBuilder UIContext::Element(const std::string& tag, const std::string& text) {
    json::object parameters{{"tag", tag}};
    if (!text.empty()) parameters["text"] = text;
    return pushCmd(UIDrawCmdType::Element, std::move(parameters));
}

UIDrawCmdBuilder UIContext::HTML(const std::string& html) {
    return pushCmd(UIDrawCmdType::HTML, {{"html", Trim(html)}});
}

// Queued beside the frame, so beginFrame does not discard it; it waits until GetAllActionData
// takes it.
void UIContext::ActionToast(const std::string& title, const std::string& msg) {
    state->actions.push_back(
        {generateActionId(UIActionType::Toast), UIActionType::Toast, {{"title", title}, {"msg", msg}}});
}

void UIContext::ActionQuery(const std::string& title, const std::string& msg, std::function<void(bool)> result,
                            const std::string& textConfirm, const std::string& textCancel) {
    const auto id = generateActionId(UIActionType::Query);
    const bool wanted = static_cast<bool>(result);
    if (result) {
        // Only a JSON true counts as yes; false, null or data of another type is passed on as no.
        pushEventListener(id, "result",
                          [result](const json::value& data) { result(data.is_bool() && data.get_bool()); });
        // Marks the id as awaited, which is what makes beginFrame keep the listener while the page
        // is redrawn before the answer comes.
        state->questions.insert(id);
    }
    state->actions.push_back({id,
                              UIActionType::Query,
                              {{"title", title},
                               {"msg", msg},
                               {"text_confirm", textConfirm},
                               {"text_cancel", textCancel},
                               {"result", wanted}}});
}

// No result means the call is still running. A success without data prints "null"; one holding 0
// under the message "Counting call" prints "Counting call - success data:0".
void UIContext::DrawUIResult(const std::optional<UIResult>& result, const std::string& msg) {
    if (!result) {
        UIVerifyResult(msg + " - pending", UIVerifyStatus::Pending);
    } else if (!result->success) {
        UIVerifyResult(msg + " - failed error:" + result->error, UIVerifyStatus::Failed);
    } else {
        UIVerifyResult(msg + " - success data:" + (result->data ? json::serialize(*result->data) : "null"),
                       UIVerifyStatus::Success);
    }
}

UIDrawCmdBuilder UIContext::UIVerifyResult(const std::string& msg, UIVerifyStatus status) {
    // Both tables are indexed by UIVerifyStatus: Failed is 1 and picks "danger" and the
    // exclamation icon. A new status needs an entry in each.
    static constexpr std::array colours{"success", "danger", "warning"};
    static constexpr std::array icons{"fa-check-circle", "fa-exclamation-circle", "fa-circle-o-notch fa-spin"};
    const auto index = static_cast<size_t>(status);
    // The message is escaped because it is placed inside markup; the colour and icon come from the
    // tables above and go in as they are.
    return HTML(std::string("<div class=\"border rounded bg-") + colours[index] +
                " text-white\"><span style=\"flex:1\">" + EscapeHtml(msg) + "</span><i class=\"fa " + icons[index] +
                " fa-lg\"></i></div>")
        .style({{"padding", "4px"}, {"display", "flex"}, {"align-items", "center"}, {"margin", "3px"}});
}

// Needs both the element id and the event name to match, otherwise nothing runs and the result is
// false. The frame number in the event is not looked at here, so comparing it is up to the caller.
bool UIContext::dispatchEvent(const UIEventData& evt) {
    const auto entry = state->listeners.find(evt.id);
    if (entry == state->listeners.end()) return false;
    const auto listener = entry->second.find(evt.evt);
    if (listener == entry->second.end()) return false;
    const auto callback = listener->second;  // The callback may draw, which may replace its own entry.
    callback(evt.data);
    // An answered question is forgotten, so a second answer to the same id finds no listener and
    // returns false.
    if (evt.evt == "result") {
        state->questions.erase(evt.id);
        // Looked up afresh by id, because the callback may have changed the map and left the
        // earlier iterators invalid.
        if (const auto again = state->listeners.find(evt.id); again != state->listeners.end()) {
            again->second.erase("result");
            if (again->second.empty()) state->listeners.erase(again);
        }
    }
    return true;
}

// The swap leaves the queue empty, so an action is handed out once and a second call without new
// actions returns an empty list.
std::vector<UIActionData> UIContext::GetAllActionData() {
    std::vector<UIActionData> out;
    out.swap(state->actions);
    return out;
}

UIContext& UIContext::beginFrame() {
    ClearIdBuilder();
    // Only what this frame draws can be clicked: a listener of an element that is gone would answer a click of
    // whatever element takes its id next. Questions wait for their answers whatever is drawn.
    std::erase_if(state->listeners, [&](const auto& entry) { return !state->questions.contains(entry.first); });
    state->frame = {};
    // The number is taken before the increment, so the first frame is 0. It rises with every
    // beginFrame, even when the new frame looks just like the last.
    state->frame.frameid = state->frames++;
    state->idPrefix.clear();
    return *this;
}

// Shares the other context's state by pointer. Whatever this context drew or registered in its
// former state is not carried over, so attach before drawing.
void UIContext::Attatch(UIContext& ctx) {
    state = ctx.state;
}

// Every frame numbers the elements of a kind from 0, so that a control keeps its id from one frame to the next while
// the page above it stays the same; the page's own id in front keeps two pages' ids apart.
std::string UIContext::generateItemId(UIDrawCmdType type) {
    // A kind not seen before starts at 0 through operator[]. With the prefix "p/" the first two
    // buttons are "p/Button-0" and "p/Button-1"; no separator is added, so the prefix has to bring
    // its own.
    const int32_t number = state->idBuilder[type]++;
    return state->idPrefix + std::string(NameOf(type)) + "-" + std::to_string(number);
}

// Leaves the counters running: after "Button-0" a new prefix "p/" gives "p/Button-1". Elements
// already drawn keep their ids.
void UIContext::SetIdPrefix(std::string prefix) {
    state->idPrefix = std::move(prefix);
}

// This counter is not reset between frames, unlike the one for elements. Were it reset, a new
// question could take the id of one still waiting and replace its listener.
std::string UIContext::generateActionId(UIActionType type) {
    auto& counter = state->actionIds[type];
    return std::string(NameOf(type)) + "-" + std::to_string(counter++);
}

// Zeroes the element counters and leaves actionIds alone, so that questions keep distinct ids
// across frames.
void UIContext::ClearIdBuilder() {
    for (auto& [type, counter] : state->idBuilder) counter = 0;
}
