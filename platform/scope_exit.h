#pragma once

#include <utility>

namespace tavo {

// Runs a function when the scope ends, however it ends: the standard-C++
// form of what Qt code writes with qScopeGuard.
template <typename F>
class ScopeExit {
public:
    explicit ScopeExit(F f)
        : m_f(std::move(f))
    {
    }
    ~ScopeExit() { m_f(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    F m_f;
};

} // namespace tavo
