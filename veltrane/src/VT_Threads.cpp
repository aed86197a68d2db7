// The engine's thread count, read from and given to the OpenMP runtime.
#include "VT_Threads.h"

#ifdef _OPENMP
#include <omp.h>
#endif

int VT_Threads::count() {
#ifdef _OPENMP
    return omp_get_max_threads();
#else
    return 1;
#endif
}

void VT_Threads::setCount(int threads) {
#ifdef _OPENMP
    omp_set_num_threads(threads < 1 ? 1 : threads);
#else
    (void)threads;
#endif
}
