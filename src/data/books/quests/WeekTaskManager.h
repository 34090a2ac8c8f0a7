#pragma once

#include <functional>
#include <string>

#include "engine/core/AppStatic.h"

struct TaskItem {
    int id = 0;
    std::string des;
    std::string name;
};

// Looks up the texts of weekly tasks, and can ask an outside time source.
class WeekTaskManager {
public:
    using PageFetcher = std::function<std::string(const std::string& url)>;

    static constexpr const char* path = "WeekTask";
    inline static AppStatic<std::string> timeUrl;

    // Both texts are empty for an unknown id. A malformed task file throws ContentError.
    static TaskItem GetTaskInfo(int id);
    // Requests `timeUrl` in the background with the caller's HTTP client, and drops the page. Nothing without an
    // address.
    static void AnsyGetNetTime(PageFetcher fetch);
};
