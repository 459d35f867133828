#pragma once
// Counts the program's operator new calls while a scope is open.
#include <cstddef>

namespace testsupport {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;
    // Allocations made since this counter was opened.
    size_t count() const;

private:
    size_t start_;
};

}  // namespace testsupport
