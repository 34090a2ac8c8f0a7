#pragma once

// What Lifecycle.cpp needs of the other sources of this folder.
namespace Detail {
void RestartTime(bool virtualClock);

void StartThreads(int poolSize);
void WaitForPool();
void RunPostedActions();
void StopThreads();

void StartLog(bool printInfo);
void RaiseQueuedLines();
void StopLog();
}  // namespace Detail
