#pragma once
// Work that may wait (password checks, reading large bodies, the writes) yields to the server's
// thread and to the reads when they compete for a core: the threads that run it take a lower
// scheduling priority (a per-thread nice value on Linux).

#include <sys/resource.h>
#include <unistd.h>

namespace standin {

inline void lowerThisThread() {
    thread_local bool lowered = false;
    if (!lowered) {
        lowered = true;
        ::setpriority(PRIO_PROCESS, id_t(::gettid()), 5);
    }
}

}  // namespace standin
