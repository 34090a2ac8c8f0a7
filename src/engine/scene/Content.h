#pragma once

#include <string>
#include <string_view>
#include <vector>

// For tests and tools.
namespace Content {

// Reads every scene, prefab and style without running any, and answers one "file:line: message" for each broken file.
// A file counts as a prefab when it lies under "Prefabs" or its root is <Object> or a component with a name.
// A folder narrows the scenes and prefabs to those below it.
std::vector<std::string> CheckAll(std::string_view folder = {});

// Has prefabs and styles read again on their next use, after their files have changed.
void ForgetCached();

}  // namespace Content
