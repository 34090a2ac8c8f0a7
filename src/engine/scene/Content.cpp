/*
 * Checks content by really building it: each file is loaded, built into objects where it describes
 * a scene or prefab, and destroyed at once, and the exceptions thrown on the way become the list
 * of faults.
 */
#include "engine/scene/Content.h"

#include "engine/scene/loader/ContentCache.h"
#include "engine/scene/loader/ObjectBuilder.h"
#include "engine/scene/runtime/Runtime.h"
#include "engine/storage/Resources.h"

using namespace Detail;

namespace {

void CheckFile(const std::string& path) {
    const XmlNode root = XmlNode::Load(path);
    // Find throws when two classes share the root's name, which then counts as a fault of this
    // file.
    const bool holdsObject =
        root.Name() == "Object" || (root.FindAttribute("name") && ComponentType::Find(root.Name()));
    if (root.Name() == "Scene") {
        Runtime::Get().graph.DestroyNow(ObjectBuilder::BuildScene(root));
    } else if (holdsObject || path.starts_with("Prefabs/")) {
        DestroyNow(ObjectBuilder::BuildObject(root));
    }
}

void CheckStyles() {
    for (const auto& [key, entry] : ContentCache::Get().GetStyles().Entries()) {
        if (!ComponentType::Find(entry.Name())) entry.Fail(fmt::format("unknown component \"{}\"", entry.Name()));
    }
}

}  // namespace

std::vector<std::string> Content::CheckAll(std::string_view folder) {
    std::vector<std::string> faults;
    // Each check runs in its own attempt, so a broken file doesn't keep the next from being read.
    const auto attempt = [&](const auto& check) {
        try {
            check();
        } catch (const std::exception& error) {
            // A broken prefab is met again in every file that nests it.
            if (IndexOf(faults, error.what()) < 0) faults.emplace_back(error.what());
        }
    };
    // Styles are checked whatever the folder.
    attempt(CheckStyles);
    for (const std::string& path : Resources::List(folder, ".xml")) attempt([&] { CheckFile(path); });
    return faults;
}

void Content::ForgetCached() {
    ContentCache::Get() = {};
}
