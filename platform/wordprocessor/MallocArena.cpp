#include "platform/wordprocessor/MallocArena.h"

#include <malloc.h>

namespace wordprocessor {

void ShareOneMallocArena() {
    // Only a hint: a C library without arenas simply ignores it.
    mallopt(M_ARENA_MAX, 1);
}

}  // namespace wordprocessor
