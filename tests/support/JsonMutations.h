/*
 * Turns a JSON text into a damaged one, with every choice drawn from the caller's random stream.
 * Half of the draws work on the raw text and may leave it unparsable. The other half parse it,
 * change one place in the tree and write it out again, so that the result is still valid JSON. An
 * added or reordered draw changes all the variations that follow for the same seed.
 */
#pragma once

#include <boost/json.hpp>

#include <string>
#include <vector>

#include "engine/core/Random.h"

// A variation of a well-formed JSON text, for a reader that must take whatever comes: cut short, a few bytes changed,
// one value of another kind or a member missing, or noise. The same stream gives the same variations.
inline std::string MutateJson(const std::string& text, SeededRandom& random) {
    const auto anyByte = [&] { return static_cast<char>(random.Next(256)); };
    switch (random.Next(6)) {
        // The added one lets the cut fall at the very end: a text of 5 bytes keeps 0 to 5 of them.
        case 0: return text.substr(0, static_cast<size_t>(random.Next(static_cast<int32_t>(text.size()) + 1)));
        case 1: {
            std::string changed = text;
            // An empty text has no position to draw, so it comes back as it is. Two draws may hit
            // the same byte.
            for (int count = random.Next(1, 4); count > 0 && !changed.empty(); --count) {
                changed[static_cast<size_t>(random.Next(static_cast<int32_t>(changed.size())))] = anyByte();
            }
            return changed;
        }
        case 2: {
            std::string noise(static_cast<size_t>(random.Next(64)), '\0');
            for (char& byte : noise) byte = anyByte();
            return noise;
        }
        default: break;
    }
    boost::json::value document;
    try {
        document = boost::json::parse(text);
    } catch (const std::exception&) {
        // A text that does not parse has no values to change.
        return text;
    }
    // Every value of the document, and each object with a member.
    std::vector<boost::json::value*> values;
    // Both lists point into the document, so nothing may alter the tree until one place has been
    // picked, and only one change is made.
    std::vector<boost::json::object*> objects;
    // A lambda cannot name itself, so it is handed itself as `self`. A value goes in before its
    // children: the root is always there, and the draw from `values` below never has an empty
    // range.
    const auto collect = [&](auto& self, boost::json::value& value) -> void {
        values.push_back(&value);
        if (auto* object = value.if_object()) {
            if (!object->empty()) objects.push_back(object);
            for (auto& member : *object) self(self, member.value());
        } else if (auto* array = value.if_array()) {
            for (auto& element : *array) self(self, element);
        }
    };
    collect(collect, document);
    // With no member to remove, this falls through to replacing a value.
    if (random.Next(4) == 0 && !objects.empty()) {
        boost::json::object& object = *objects[static_cast<size_t>(random.Next(static_cast<int32_t>(objects.size())))];
        object.erase(std::next(object.begin(), random.Next(static_cast<int32_t>(object.size()))));
        return boost::json::serialize(document);
    }
    // Other kinds, and numbers just past a limit: 2147483648 is one more than an int32_t holds,
    // and 18446744073709551615 is the largest uint64_t.
    static const char* const Others[] = {"null",
                                         "true",
                                         "0",
                                         "-1",
                                         "2147483648",
                                         "-9223372036854775808",
                                         "18446744073709551615",
                                         "1e308",
                                         "-0.5",
                                         "\"\"",
                                         "\"x\"",
                                         "\"-1\"",
                                         "\"1e999\"",
                                         "[]",
                                         "{}",
                                         "[null]",
                                         "{\"\":null}",
                                         "[[[[[[[[1]]]]]]]]"};
    *values[static_cast<size_t>(random.Next(static_cast<int32_t>(values.size())))] =
        boost::json::parse(Others[random.Next(static_cast<int32_t>(std::size(Others)))]);
    return boost::json::serialize(document);
}
