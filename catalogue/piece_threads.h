#pragma once

#include <cstddef>
#include <functional>

namespace tavo {

// Runs work(0) to work(n - 1) at once: the first on the caller's thread,
// each other one on a thread of its own (on the caller's, after the first,
// where no thread can be started), and returns when all have ended.
// `work` must not throw.
void runPieces(std::size_t n, const std::function<void(std::size_t)>& work);

} // namespace tavo
