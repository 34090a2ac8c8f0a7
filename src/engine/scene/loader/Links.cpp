/*
 * Resolves the references written in a content file into objects, ids and handler bindings. Paths
 * start at origin, or at a named id when they begin with '#'. Bindings cuts its text into pieces,
 * and Binding has FindHandler look up each one before it settles the argument. What cannot be
 * resolved throws FormatError.
 */
#include "engine/scene/loader/Links.h"

#include <boost/core/demangle.hpp>

#include "engine/core/Strings.h"

namespace Detail {

Ref<SceneObject> Links::FindObject(std::string_view path) const {
    Ref<SceneObject> found;
    if (path.starts_with('#')) {
        // "#menu/Show/Text" looks up the id "menu" and then searches for "Show/Text" below it.
        const size_t slash = path.find('/');
        const auto entry = ids.find(path.substr(0, slash).substr(1));
        if (entry != ids.end())
            found = slash == path.npos ? entry->second : entry->second->Find(path.substr(slash + 1));
    } else {
        found = origin->Find(path);
    }
    // While a file is read, the only object without a parent is the holder that it is built in.
    if (!found || !found->Parent()) throw FormatError{fmt::format("no object at \"{}\"", path)};
    return found;
}

ObjectId Links::Target(std::string_view path, const std::type_info& pointerType) const {
    // An empty path is no error but stands for no target.
    if (path.empty()) return {};
    const Ref<SceneObject> object = FindObject(path);
    if (pointerType == typeid(SceneObject*)) return object->ObjectId();
    for (const Ref<Component> component : object->Components()) {
        if (component->Type().Is(pointerType)) return component->ObjectId();
    }
    const std::string typeName = Replace(boost::core::demangle(pointerType.name()), "*", "");
    throw FormatError{fmt::format("\"{}\" has no {}", path, typeName)};
}

std::vector<HandlerBinding> Links::Bindings(std::string_view text, ArgumentKind offered) const {
    std::vector<HandlerBinding> bindings;
    while (!text.empty()) {
        size_t end = text.find_first_of(";(");
        // "Play(a;b);Stop" is cut after the bracket, into "Play(a;b)" and "Stop". Without a
        // closing bracket the rest stays one piece, which Binding rejects.
        if (end != text.npos && text[end] == '(') end = text.find(';', text.find(')', end));  // Not in the argument.
        const std::string_view piece = Trim(text.substr(0, end));
        if (!piece.empty()) bindings.push_back(Binding(piece, offered));
        text = end == text.npos ? std::string_view{} : text.substr(end + 1);
    }
    return bindings;
}

HandlerBinding Links::FindHandler(std::string_view name) const {
    // The last dot divides, as the path may hold dots itself: "../Show.Open" means the handler
    // Open on "../Show".
    const size_t dot = name.rfind('.');
    const bool namesObject = dot != name.npos;
    const std::string_view handlerName = namesObject ? name.substr(dot + 1) : name;

    Ref<SceneObject> object = namesObject ? FindObject(name.substr(0, dot)) : origin;
    // A bare name is looked for on origin and then on its ancestors, and the nearest one wins. A
    // named object is searched alone.
    for (; object; object = namesObject ? nullptr : object->Parent()) {
        for (const Ref<Component> component : object->Components()) {
            if (const Handler* handler = component->Type().FindHandler(handlerName)) return {component, handler};
        }
    }
    throw FormatError{fmt::format("unknown handler \"{}\"", name)};
}

HandlerBinding Links::Binding(std::string_view text, ArgumentKind offered) const {
    const size_t open = text.find('(');
    HandlerBinding binding = FindHandler(Trim(text.substr(0, open)));
    const Handler& handler = *binding.handler;

    if (open == text.npos) {
        // Without brackets, a handler that takes an argument must take the kind that is offered.
        if (handler.takes == ArgumentKind::None || handler.takes == offered) return binding;
        throw FormatError{fmt::format("{} needs an argument", handler.name)};
    }
    if (!text.ends_with(')')) throw FormatError{fmt::format("\"{}\" lacks its closing bracket", text)};
    // Leaves out both brackets: for "Play(5)", 7 characters with the bracket at 4, one character
    // remains.
    const std::string_view argument = Trim(text.substr(open + 1, text.size() - open - 2));
    // Empty brackets are accepted for a handler without an argument.
    if (handler.takes == ArgumentKind::None && !argument.empty()) {
        throw FormatError{fmt::format("{} takes no argument", handler.name)};
    }
    binding.argument = handler.parse(argument);
    return binding;
}

}  // namespace Detail
