#include "catalogue/piece_threads.h"

#include <system_error>
#include <thread>
#include <vector>

namespace tavo {

void runPieces(std::size_t n, const std::function<void(std::size_t)>& work)
{
    if (n == 0)
        return;
    std::vector<std::thread> threads;
    std::size_t started = 1;
    try {
        threads.reserve(n - 1);
        for (; started < n; ++started)
            threads.emplace_back(work, started);
    } catch (const std::exception&) {
        // Out of threads (or memory for them): the rest run here.
    }
    work(0);
    for (std::size_t k = started; k < n; ++k)
        work(k);
    for (std::thread& t : threads)
        t.join();
}

} // namespace tavo
