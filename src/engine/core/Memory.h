#pragma once

namespace Memory {

// Hands the pages that the heap holds free back to the system, after a large piece of work has freed what it used, so
// that they are not kept resident under what comes next. Does nothing where the C library cannot do it.
void ReturnFreePages();

// From now on every block of `bytes` or more is mapped apart and goes back to the system when it is freed, rather
// than the heap raising that size once such a block is freed and then keeping large blocks among small ones, where the
// pages stay resident after them. Does nothing where the C library has no such setting.
void MapLargeBlocksApart(int bytes);

}  // namespace Memory
