#pragma once
// Counts this program's operator new calls while an AllocationCounter lives (one at a time).

namespace bench {

class AllocationCounter {
public:
    AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;
    ~AllocationCounter();
    long count() const;
};

} // namespace bench
