/*
 * Finds a weekly task's texts by loading and scanning the task XML again on each call, and sends
 * the optional time request from a background thread.
 */
#include "data/books/quests/WeekTaskManager.h"

#include "data/books/BookFormat.h"
#include "engine/core/Threads.h"

TaskItem WeekTaskManager::GetTaskInfo(int id) {
    const XmlNode tasks = XmlNode::Load(path);
    BookFormat::RequireRoot(tasks, "Task");
    TaskItem task{id};
    for (const XmlNode& element : tasks.Children()) {
        // The scan doesn't stop at a match, so the later of two elements with one id wins.
        if (element.Get<int>("ID") != id) continue;
        task.des = element.Get<std::string>("Descript", "");
        task.name = element.Get<std::string>("Name", "");
    }
    return task;
}

void WeekTaskManager::AnsyGetNetTime(PageFetcher fetch) {
    if (timeUrl->empty()) return;
    Threads::RunInBackground([fetch = std::move(fetch), url = *timeUrl] { fetch(url); });
}
