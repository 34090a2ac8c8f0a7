#pragma once

#include <benchmark/benchmark.h>

#include "engine/scene/Engine.h"
#include "engine/storage/TemporaryFolder.h"

// A fresh headless app on an empty data folder. Make it before the timed loop.
struct BenchApp {
    TemporaryFolder folder;
    Engine engine{{.dataDir = folder.Path()}};
};
