#pragma once

namespace torvex::bench {

// Counts the global heap allocations made between Begin and End, so a benchmark can prove that a hot path
// allocates nothing. Linking the counter replaces the program's global operator new and delete.
class AllocationCounter {
public:
    static void Reset();
    static void Begin();
    static void End();
    static long Count();
};

}  // namespace torvex::bench
