/*
 * Runs jobs on a pool of worker threads and carries actions back to the main thread. A job goes
 * through the pool's queue to a worker and may post an action, which waits in the mailbox until
 * RunPostedActions takes the whole batch. Pool and mailbox each have their own mutex, and neither
 * holds it while a job or action runs, so both may add more work.
 */
#include "engine/core/Threads.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Services.h"

namespace {

using Action = std::function<void()>;

// Workers are started as jobs arrive, so an app that gives none has no threads.
class Pool {
public:
    ~Pool() { Stop(); }

    void Start(int workerCount) {
        const std::lock_guard lock{mutex};
        size = workerCount;
    }

    void Add(Action job) {
        std::unique_lock lock{mutex};
        if (size == 0) {
            // A save asked for while the app closes must still happen.
            lock.unlock();
            Run(job);
            return;
        }
        jobs.push_back(std::move(job));
        ++unfinished;
        // A thread is added only when unfinished jobs outnumber the workers, up to the pool's
        // size. With a size of 4, a second job given after the first has finished reuses its
        // worker.
        if (std::ssize(workers) < std::min(size, unfinished)) workers.emplace_back([this] { Work(); });
        jobAdded.notify_one();
    }

    void WaitUntilIdle() {
        std::unique_lock lock{mutex};
        // Counts queued and running jobs alike. A job must not wait here, since it is itself
        // unfinished.
        jobFinished.wait(lock, [this] { return unfinished == 0; });
    }

    void Stop() {
        std::unique_lock lock{mutex};
        jobFinished.wait(lock, [this] { return unfinished == 0; });
        // Set under the same lock that saw the pool idle, so no job can slip into the queue in
        // between. Later jobs run on the caller's thread.
        size = 0;
        std::vector<std::thread> leaving = std::exchange(workers, {});
        // The workers need the mutex to wake up and leave, so joining them while holding it would
        // never end.
        lock.unlock();
        jobAdded.notify_all();
        for (std::thread& worker : leaving) worker.join();
    }

private:
    static void Run(const Action& job) { Log::Guarded("background job", job); }

    void Work() {
        std::unique_lock lock{mutex};
        while (true) {
            jobAdded.wait(lock, [this] { return size == 0 || !jobs.empty(); });
            if (jobs.empty()) return;
            Action job = std::move(jobs.front());
            jobs.pop_front();
            lock.unlock();
            Run(job);
            // Whatever the job captured is destroyed before it counts as finished, and outside the
            // lock, as destructors may run any code.
            job = nullptr;
            lock.lock();
            --unfinished;
            jobFinished.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable jobAdded, jobFinished;
    std::deque<Action> jobs;
    std::vector<std::thread> workers;
    int size = 0;
    int unfinished = 0;
};

class Mailbox {
public:
    void SetOpen(bool open) {
        const std::lock_guard lock{mutex};
        isOpen = open;
    }

    void Add(Action action) {
        const std::lock_guard lock{mutex};
        if (isOpen) actions.push_back(std::move(action));
    }

    std::vector<Action> TakeAll() {
        const std::lock_guard lock{mutex};
        // An action that posts another while this batch runs puts it in the next batch, so the
        // batch cannot grow without end.
        return std::exchange(actions, {});
    }

private:
    std::mutex mutex;
    std::vector<Action> actions;
    bool isOpen = false;
};

std::atomic<std::thread::id> mainThread = std::this_thread::get_id();
Mailbox mailbox;
Pool pool;

}  // namespace

void Threads::Post(Action action) {
    mailbox.Add(std::move(action));
}

void Threads::RunInBackground(Action job) {
    pool.Add(std::move(job));
}

bool Threads::IsMainThread() {
    return std::this_thread::get_id() == mainThread;
}

void Detail::StartThreads(int poolSize) {
    mainThread = std::this_thread::get_id();
    mailbox.SetOpen(true);
    pool.Start(poolSize);
}

void Detail::WaitForPool() {
    pool.WaitUntilIdle();
}

void Detail::RunPostedActions() {
    for (const Action& action : mailbox.TakeAll()) Log::Guarded("posted action", action);
}

void Detail::StopThreads() {
    // Closed first, so that what the last jobs post is dropped. The final TakeAll discards actions
    // that came in before that.
    mailbox.SetOpen(false);
    pool.Stop();
    mailbox.TakeAll();
}
