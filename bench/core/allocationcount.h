#pragma once

// Counts the heap allocations of the whole process, so a benchmark can show
// how many a call makes. QString and QVector take their memory from malloc,
// not from operator new, so malloc itself is replaced here; the memory still
// comes from glibc. Include in exactly one source file of a benchmark.

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>

extern "C" {
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *p, size_t size);
void *__libc_memalign(size_t alignment, size_t size);
void __libc_free(void *p);
}

namespace allocationcount {
inline std::atomic<std::int64_t> allocations{0};

inline std::int64_t now()
{
    return allocations.load(std::memory_order_relaxed);
}

inline void *counted(void *p)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return p;
}
} // namespace allocationcount

extern "C" {
void *malloc(size_t size)
{
    return allocationcount::counted(__libc_malloc(size));
}
void *calloc(size_t count, size_t size)
{
    return allocationcount::counted(__libc_calloc(count, size));
}
void *realloc(void *p, size_t size)
{
    return allocationcount::counted(__libc_realloc(p, size));
}
void *memalign(size_t alignment, size_t size)
{
    return allocationcount::counted(__libc_memalign(alignment, size));
}
void *aligned_alloc(size_t alignment, size_t size)
{
    return allocationcount::counted(__libc_memalign(alignment, size));
}
int posix_memalign(void **out, size_t alignment, size_t size)
{
    if (alignment % sizeof(void *) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    void *p = __libc_memalign(alignment, size);
    if (!p)
        return ENOMEM;
    *out = allocationcount::counted(p);
    return 0;
}
void free(void *p)
{
    __libc_free(p);
}
}
