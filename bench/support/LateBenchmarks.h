#pragma once

// Benchmarks whose list is known only once every static initialiser has run, such as one for each registered screen:
// `const bool added = AddLateBenchmarks([] { benchmark::RegisterBenchmark(...); });` at namespace scope.
bool AddLateBenchmarks(void (*add)());

// Registers them all; main calls it before running any.
void RegisterLateBenchmarks();
